#pragma once

#include <QString>

/// Salted, slow password hashes as the employees' table stores them:
/// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
namespace PasswordHash {

constexpr int kDefaultIterations = 120000;

QString make(const QString& password, int iterations = kDefaultIterations);
/// True when the password matches the stored hash; false for any malformed hash.
bool verify(const QString& password, const QString& stored);
/// PBKDF2 with HMAC-SHA-256.
QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations, int length);

}
