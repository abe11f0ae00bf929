/*
 * Hashes new passwords with Argon2id in its encoded string form. It verifies stored hashes in
 * either that form or the form "pbkdf2-sha256$iterations$salt$hash". Stored parameters are parsed
 * and bounded before any hashing runs. needsRehash reports any stored value that does not use the
 * current Argon2id settings, so the caller can store a fresh value from make.
 */
#include "platform/rules/PasswordHash.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <argon2.h>

namespace PasswordHash {

namespace {

// Below these a stored hash is refused: a short hash matches wrong passwords by chance.
constexpr int kMinHashBytes = 16;
constexpr int kMinSaltBytes = 8;
// Above these a stored hash would hold the login for seconds or exhaust memory.
constexpr qlonglong kMaxMemoryKiB = 256 * 1024;
// These limits are checked in sane before argon2id_verify runs with the parameters read from the
// stored string.
constexpr qlonglong kMaxPasses = 10;
constexpr qlonglong kMaxLanes = 8;
constexpr qlonglong kMaxPbkdf2Iterations = 1000000;

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

struct Argon2Form {
    qlonglong memoryKiB = 0, passes = 0, lanes = 0;
    QByteArray salt, hash;
};

// Argon2's base64 has no padding.
QByteArray fromB64(const QString& text)
{
    return QByteArray::fromBase64(text.toLatin1(), QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals);
}

bool parseArgon2(const QString& stored, Argon2Form& out)
{
    // The version is fixed at 19, and each cost is limited to ten digits, so toLongLong cannot
    // overflow.
    static const QRegularExpression re(
        QStringLiteral("^\\$argon2id\\$v=19\\$m=(\\d{1,10}),t=(\\d{1,10}),p=(\\d{1,10})\\$([A-Za-z0-9+/]+)\\$([A-Za-z0-9+/]+)$"));
    const auto m = re.match(stored);
    if (!m.hasMatch())
        return false;
    out.memoryKiB = m.captured(1).toLongLong();
    out.passes = m.captured(2).toLongLong();
    out.lanes = m.captured(3).toLongLong();
    out.salt = fromB64(m.captured(4));
    out.hash = fromB64(m.captured(5));
    return true;
}

bool sane(const Argon2Form& f)
{
    // The minimum of 8 KiB of memory per lane is Argon2's own lower bound. For example, p=4 needs
    // m of at least 32.
    return f.hash.size() >= kMinHashBytes && f.salt.size() >= kMinSaltBytes && f.passes >= 1 && f.passes <= kMaxPasses
        && f.lanes >= 1 && f.lanes <= kMaxLanes && f.memoryKiB >= 8 * f.lanes && f.memoryKiB <= kMaxMemoryKiB;
}

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Every byte compared, so the time taken does not tell how much matched.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool verifyPbkdf2(const QString& password, const QString& stored)
{
    // A well-formed value splits into exactly four parts: the prefix, the iteration count, the
    // base64 salt and the base64 hash.
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const qlonglong iterations = parts[1].toLongLong(&ok);
    if (!ok || iterations < 1 || iterations > kMaxPbkdf2Iterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    // The derived length is taken from the stored hash, and 64 is its upper bound.
    if (salt.size() < kMinSaltBytes || expected.size() < kMinHashBytes || expected.size() > 64)
        return false;
    return sameBytes(pbkdf2(password.toUtf8(), salt, int(iterations), int(expected.size())), expected);
}

} // namespace

QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, iterations, quint64(length));
}

QString make(const QString& password)
{
    QByteArray salt(kSaltBytes, '\0');
    // Sixteen bytes are filled as four 32-bit words from the system's random source.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    const QByteArray pwd = password.toUtf8();
    // argon2_encodedlen includes the terminating NUL, which fromLatin1(constData()) stops at
    // below.
    QByteArray encoded(int(argon2_encodedlen(kPasses, kMemoryKiB, kLanes, kSaltBytes, kHashBytes, Argon2_id)), '\0');
    const int rc = argon2id_hash_encoded(kPasses, kMemoryKiB, kLanes, pwd.constData(), size_t(pwd.size()), salt.constData(),
                                         size_t(salt.size()), kHashBytes, encoded.data(), size_t(encoded.size()));
    if (rc != ARGON2_OK)
        qFatal("Argon2id failed: %s", argon2_error_message(rc));
    return QString::fromLatin1(encoded.constData());
}

bool verify(const QString& password, const QString& stored)
{
    // Only this prefix selects PBKDF2; anything else must parse as Argon2id.
    if (stored.startsWith(QLatin1String("pbkdf2-sha256$")))
        return verifyPbkdf2(password, stored);
    Argon2Form form;
    // Rejecting malformed or out-of-bounds values here means argon2id_verify never sees costs
    // beyond the limits above.
    if (!parseArgon2(stored, form) || !sane(form))
        return false;
    const QByteArray pwd = password.toUtf8();
    const QByteArray encoded = stored.toLatin1();
    return argon2id_verify(encoded.constData(), pwd.constData(), size_t(pwd.size())) == ARGON2_OK;
}

bool needsRehash(const QString& stored)
{
    Argon2Form form;
    // A PBKDF2 value or any unparsable string always needs a rehash.
    if (!parseArgon2(stored, form))
        return true;
    // A salt shorter than the current size, or any difference in cost or hash length, also calls
    // for a new hash.
    return form.memoryKiB != kMemoryKiB || form.passes != kPasses || form.lanes != kLanes || form.hash.size() != kHashBytes
        || form.salt.size() < kSaltBytes;
}

}
