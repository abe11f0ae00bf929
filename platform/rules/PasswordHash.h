#pragma once

#include <QByteArray>
#include <QString>

/// Salted, slow password hashes as the employees' table stores them. New hashes are
/// Argon2id (libargon2) in the usual encoded form
/// "$argon2id$v=19$m=<KiB>,t=<passes>,p=<lanes>$<salt>$<hash>"; hashes of the earlier
/// form "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>" still verify, and
/// the login replaces them with a new hash.
namespace PasswordHash {

/// Argon2id at the parameters recommended today: 19 MiB, two passes, one lane.
constexpr unsigned kMemoryKiB = 19456;
constexpr unsigned kPasses = 2;
constexpr unsigned kLanes = 1;

QString make(const QString& password);
/// True when the password matches the stored hash. False for any malformed hash, and
/// for a hash too short to mean anything or of a cost that would stall the login.
bool verify(const QString& password, const QString& stored);
/// True when a matching stored hash should be replaced by make(): an earlier form, or
/// Argon2id at other parameters.
bool needsRehash(const QString& stored);
/// PBKDF2 with HMAC-SHA-256 (Qt's), for the earlier form.
QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations, int length);

}
