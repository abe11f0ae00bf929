#include "platform/PasswordHash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace PasswordHash {

namespace {

// SHA-256 on whole 64-byte blocks. PBKDF2 spends all its time in the HMAC of one
// 32-byte value; keeping the HMAC's keyed inner and outer states and hashing that value
// in place needs two block compressions an iteration instead of the four, with their
// allocations, of a general-purpose HMAC. The login must stay slow for an attacker, not
// for the user.
struct Sha256State {
    quint32 h[8];
};

constexpr quint32 kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr Sha256State kInitial = {{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c,
                                   0x1f83d9ab, 0x5be0cd19}};

inline quint32 rotr(quint32 x, int n) { return (x >> n) | (x << (32 - n)); }

void compress(Sha256State& s, const quint32 block[16])
{
    quint32 w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = block[i];
    for (int i = 16; i < 64; ++i) {
        const quint32 s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const quint32 s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    quint32 a = s.h[0], b = s.h[1], c = s.h[2], d = s.h[3], e = s.h[4], f = s.h[5], g = s.h[6], h = s.h[7];
    for (int i = 0; i < 64; ++i) {
        const quint32 t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const quint32 t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    s.h[0] += a; s.h[1] += b; s.h[2] += c; s.h[3] += d;
    s.h[4] += e; s.h[5] += f; s.h[6] += g; s.h[7] += h;
}

// The state after one 64-byte block of the key xor-ed with a pad byte.
Sha256State keyedState(const QByteArray& key64, char pad)
{
    quint32 block[16];
    for (int i = 0; i < 16; ++i) {
        quint32 v = 0;
        for (int k = 0; k < 4; ++k)
            v = (v << 8) | quint8(key64[i * 4 + k] ^ pad);
        block[i] = v;
    }
    Sha256State s = kInitial;
    compress(s, block);
    return s;
}

// Finishes a keyed state over a 32-byte message (one more block: the message, the end
// bit and the length of 64 + 32 bytes in bits).
void finish32(const Sha256State& keyed, const quint32 message[8], quint32 out[8])
{
    quint32 block[16] = {};
    for (int i = 0; i < 8; ++i)
        block[i] = message[i];
    block[8] = 0x80000000u;
    block[15] = (64 + 32) * 8;
    Sha256State s = keyed;
    compress(s, block);
    for (int i = 0; i < 8; ++i)
        out[i] = s.h[i];
}

}

QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    QByteArray key = password.size() > 64 ? QCryptographicHash::hash(password, QCryptographicHash::Sha256) : password;
    key.append(QByteArray(64 - key.size(), '\0'));
    const Sha256State inner = keyedState(key, 0x36);
    const Sha256State outer = keyedState(key, 0x5c);

    QByteArray out;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    for (quint32 block = 1; out.size() < length; ++block) {
        QByteArray counter(4, '\0');
        counter[0] = char((block >> 24) & 0xFF);
        counter[1] = char((block >> 16) & 0xFF);
        counter[2] = char((block >> 8) & 0xFF);
        counter[3] = char(block & 0xFF);
        mac.reset();
        mac.addData(salt);
        mac.addData(counter);
        const QByteArray first = mac.result();
        quint32 u[8], t[8];
        for (int i = 0; i < 8; ++i) {
            u[i] = (quint32(quint8(first[i * 4])) << 24) | (quint32(quint8(first[i * 4 + 1])) << 16)
                | (quint32(quint8(first[i * 4 + 2])) << 8) | quint32(quint8(first[i * 4 + 3]));
            t[i] = u[i];
        }
        for (int i = 1; i < iterations; ++i) {
            quint32 innerHash[8];
            finish32(inner, u, innerHash);
            finish32(outer, innerHash, u);
            for (int k = 0; k < 8; ++k)
                t[k] ^= u[k];
        }
        for (int i = 0; i < 8; ++i)
            for (int k = 0; k < 4; ++k)
                out += char((t[i] >> (24 - 8 * k)) & 0xFF);
    }
    return out.left(length);
}

QString make(const QString& password, int iterations)
{
    QByteArray salt(16, '\0');
    for (char& c : salt)
        c = char(QRandomGenerator::system()->bounded(256));
    const QByteArray hash = pbkdf2(password.toUtf8(), salt, iterations, 32);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool verify(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.isEmpty() || expected.isEmpty())
        return false;
    const QByteArray actual = pbkdf2(password.toUtf8(), salt, iterations, int(expected.size()));
    // Compare every byte, so the time taken does not tell how much matched.
    unsigned char diff = 0;
    for (int i = 0; i < expected.size(); ++i)
        diff |= static_cast<unsigned char>(actual[i] ^ expected[i]);
    return diff == 0;
}

}
