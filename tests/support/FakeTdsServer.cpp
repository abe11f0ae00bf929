/*
 * Plays SQL Server's side of TDS on a loopback port so tests can see what the program sends. An
 * acceptor thread polls the listener and starts one serve thread per accepted connection. Each
 * serve loop reads a whole client message, answers prelogin and login with fixed token streams,
 * and does the following for batches, procedure calls and transaction requests: it records a text
 * form of the statement in that connection's session, then answers with rows registered through
 * answer() or with a bare done. One mutex guards the sessions, the answers, the sockets and the
 * client threads, which are shared between the test thread and the server threads.
 */
#include "tests/support/FakeTdsServer.h"

#include <QByteArray>
#include <QHash>
#include <QVariant>
#include <QMutex>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The rows the server answers a statement with.
struct FakeTdsAnswer {
    // Column names in order; rowsOf describes a column as int only when the first row's value
    // there is an int.
    QStringList columns;
    QList<QVariantList> rows;
};

namespace {

using Answer = FakeTdsAnswer;

// Message types of the protocol.
constexpr char kBatch = 0x01;
constexpr char kRpc = 0x03;
constexpr char kReply = 0x04;
constexpr char kAttention = 0x06;
constexpr char kTransaction = 0x0E;
constexpr char kLogin = 0x10;
constexpr char kPrelogin = 0x12;

// Little-endian, low byte first: 0x1234 appends 0x34 then 0x12. Packet headers are big-endian and
// are written by hand in reply and preloginReply instead.
void putU16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
}
void putU32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}
void putU64(QByteArray& b, quint64 v)
{
    for (int i = 0; i < 8; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}
// A text with its length in characters in one byte, in UTF-16.
void putBVarchar(QByteArray& b, const QString& s)
{
    // The length byte counts characters, not bytes: "ABC" becomes 03 followed by six bytes.
    b.append(char(s.size()));
    for (const QChar c : s)
        putU16(b, c.unicode());
}

// Reads past the buffer give 0 instead, so a short or malformed payload parses as zeros; u32,
// byteAt and utf16 keep the same rule.
quint16 u16(const QByteArray& b, qsizetype at)
{
    if (at + 2 > b.size())
        return 0;
    return quint16(uchar(b[at])) | quint16(uchar(b[at + 1])) << 8;
}
quint32 u32(const QByteArray& b, qsizetype at)
{
    if (at + 4 > b.size())
        return 0;
    return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16;
}
int byteAt(const QByteArray& b, qsizetype at) { return at < b.size() ? uchar(b[at]) : 0; }
QString utf16(const QByteArray& b, qsizetype at, qsizetype chars)
{
    QString s;
    // Stops at the buffer's end, so a claimed count longer than the data gives a shorter string.
    for (qsizetype i = 0; i < chars && at + 2 * i + 1 < b.size(); ++i)
        s += QChar(u16(b, at + 2 * i));
    return s;
}

// The token's 2-byte length counts the type byte and both texts: type 1 with "Clin" new and
// "master" old is 1 + (1+8) + (1+12) = 23 bytes.
QByteArray envChange(quint8 type, const QString& newValue, const QString& oldValue)
{
    QByteArray body;
    body.append(char(type));
    putBVarchar(body, newValue);
    putBVarchar(body, oldValue);
    QByteArray t;
    t.append(char(0xE3));
    putU16(t, quint16(body.size()));
    return t + body;
}

// The row count is always zero here; serve passes a different status only to answer an attention
// message.
QByteArray done(quint8 token = 0xFD, quint16 status = 0)
{
    QByteArray t;
    t.append(char(token));
    putU16(t, status);
    putU16(t, 0);
    putU64(t, 0);
    return t;
}

// recv may return fewer bytes than asked, so it loops; a peer close (0) or an error returns false,
// which ends serve's loop.
bool readAll(int fd, char* into, size_t n)
{
    while (n > 0) {
        const ssize_t got = ::recv(fd, into, n, 0);
        if (got <= 0)
            return false;
        into += got;
        n -= size_t(got);
    }
    return true;
}

bool writeAll(int fd, const char* from, size_t n)
{
    while (n > 0) {
        // MSG_NOSIGNAL makes a write to a closed socket return -1 instead of raising SIGPIPE in
        // the test program.
        const ssize_t sent = ::send(fd, from, n, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        from += sent;
        n -= size_t(sent);
    }
    return true;
}

// One message of the client's: its type and its packets' payloads joined.
bool readMessage(int fd, char& type, QByteArray& payload)
{
    payload.clear();
    for (;;) {
        char header[8];
        if (!readAll(fd, header, 8))
            return false;
        type = header[0];
        // The length is big-endian in bytes 2 and 3 and includes the 8-byte header: 8 means an
        // empty packet, and anything under 8 drops the connection.
        const int length = (uchar(header[2]) << 8) | uchar(header[3]);
        if (length < 8)
            return false;
        QByteArray part(length - 8, Qt::Uninitialized);
        if (length > 8 && !readAll(fd, part.data(), size_t(part.size())))
            return false;
        payload += part;
        // Bit 0x01 of the status marks the message's last packet; until it arrives, each further
        // packet's payload is appended.
        if (header[1] & 0x01)
            return true;
    }
}

bool reply(int fd, const QByteArray& payload)
{
    // One packet: every answer here is small.
    QByteArray p;
    p.append(kReply);
    p.append(char(0x01));
    // Type, last-packet status, big-endian length with the header, two zero bytes, packet number 1
    // and a zero byte. The whole answer must fit one packet of under 64 KiB.
    const int length = int(payload.size()) + 8;
    p.append(char(length >> 8));
    p.append(char(length & 0xff));
    p.append(char(0));
    p.append(char(0));
    p.append(char(1));
    p.append(char(0));
    p += payload;
    return writeAll(fd, p.constData(), size_t(p.size()));
}

QByteArray preloginReply()
{
    // VERSION 15.0.2000, ENCRYPTION not supported, no instance, no MARS.
    QByteArray b;
    const int options = 4;
    // Each option entry is 5 bytes (token, 2-byte offset, 2-byte length) plus one terminator, so
    // the data starts at 4*5+1 = 21; the second value sits at 27, after the first one's six bytes.
    int offset = options * 5 + 1;
    const QList<std::pair<char, QByteArray>> values = {
        {0x00, QByteArray::fromHex("0f0007d00000")},
        {0x01, QByteArray::fromHex("02")},
        {0x02, QByteArray::fromHex("00")},
        {0x04, QByteArray::fromHex("00")},
    };
    QByteArray data;
    for (const auto& [token, value] : values) {
        b.append(token);
        b.append(char(offset >> 8));
        b.append(char(offset & 0xff));
        b.append(char(value.size() >> 8));
        b.append(char(value.size() & 0xff));
        offset += int(value.size());
        data += value;
    }
    b.append(char(0xFF));
    return b + data;
}

QByteArray loginReply(const QString& database)
{
    // Sent in this order: a change from "master" to the requested database, a second change with
    // "4096" as both values, the login acknowledgement with its length, then done.
    QByteArray b = envChange(1, database, QStringLiteral("master"));
    b += envChange(4, QStringLiteral("4096"), QStringLiteral("4096"));
    QByteArray ack;
    ack.append(char(1));                          // T-SQL
    ack += QByteArray::fromHex("74000004");       // TDS 7.4
    putBVarchar(ack, QStringLiteral("Microsoft SQL Server"));
    ack += QByteArray::fromHex("0f0007d0");       // 15.0.2000
    b.append(char(0xAD));
    putU16(b, quint16(ack.size()));
    b += ack;
    return b + done();
}

// Past the headers every request of TDS 7.2 on starts with.
qsizetype pastHeaders(const QByteArray& payload)
{
    // The first u32 is the headers' total length, itself included; a value under 4 or past the
    // payload yields 0, so parsing starts at the payload's beginning.
    const quint32 total = u32(payload, 0);
    return total >= 4 && total <= quint32(payload.size()) ? qsizetype(total) : 0;
}

// A procedure call: its name (or number) and its text values.
QString rpcText(const QByteArray& p, quint16& procId)
{
    qsizetype at = pastHeaders(p);
    const quint16 nameLength = u16(p, at);
    at += 2;
    QString text;
    procId = 0;
    // 0xFFFF as the name length means the procedure is given by number, which rpcReply uses to
    // spot the prepare calls.
    if (nameLength == 0xFFFF) {
        procId = u16(p, at);
        at += 2;
        text = QStringLiteral("RPC %1").arg(procId);
    } else {
        text = QStringLiteral("RPC ") + utf16(p, at, nameLength);
        at += 2 * nameLength;
    }
    at += 2; // option flags
    // Each parameter has a name prefixed by its character count, a status byte, a type byte, then
    // metadata and value by type; only text values reach the result, and the others are skipped by
    // their sizes.
    while (at < p.size()) {
        const int nameChars = uchar(p[at]);
        at += 1 + 2 * nameChars + 1; // name, status
        if (at >= p.size())
            break;
        const uchar type = uchar(p[at++]);
        switch (type) {
        case 0xE7: case 0xA7: case 0xEF: case 0xAF: case 0xA5: case 0xAD: {
            const quint16 max = u16(p, at);
            // Types other than 0xA5 and 0xAD have five more bytes after the 2-byte maximum, and
            // these are skipped.
            at += 2 + ((type == 0xA5 || type == 0xAD) ? 0 : 5);
            QByteArray value;
            // The value comes after an 8-byte total in chunks, each with a 4-byte length; a zero
            // length or a chunk running past the payload ends it.
            if (max == 0xFFFF) { // in chunks
                at += 8;
                for (;;) {
                    const quint32 chunk = u32(p, at);
                    at += 4;
                    if (chunk == 0 || at + chunk > quint32(p.size()))
                        break;
                    value += p.mid(at, chunk);
                    at += chunk;
                }
            } else {
                const quint16 length = u16(p, at);
                at += 2;
                // An actual length of 0xFFFF is a null: the value stays empty, yet a text type
                // still adds an empty line.
                if (length != 0xFFFF) {
                    value = p.mid(at, length);
                    at += length;
                }
            }
            if (type == 0xE7 || type == 0xEF)
                text += u'\n' + utf16(value, 0, value.size() / 2);
            else if (type == 0xA7 || type == 0xAF)
                text += u'\n' + QString::fromLatin1(value);
            break;
        }
        case 0x63: case 0x23: case 0x22: { // NTEXT, TEXT, IMAGE: a length of four bytes
            // A 4-byte maximum, five more bytes for the two text kinds, then a 4-byte actual
            // length, with 0xFFFFFFFF meaning null.
            at += 4 + (type == 0x22 ? 0 : 5);
            const quint32 length = u32(p, at);
            at += 4;
            if (length != 0xFFFFFFFF) {
                const QByteArray value = p.mid(at, length);
                at += length;
                if (type == 0x63)
                    text += u'\n' + utf16(value, 0, value.size() / 2);
                else if (type == 0x23)
                    text += u'\n' + QString::fromLatin1(value);
            }
            break;
        }
        // One metadata byte, then a length byte and that many value bytes.
        case 0x26: case 0x68: case 0x6D: case 0x6F: case 0x6E:
            at += 1;
            at += 1 + byteAt(p, at);
            break;
        case 0x6A: case 0x6C:
            at += 3;
            at += 1 + byteAt(p, at);
            break;
        case 0x28:
            at += 1 + byteAt(p, at);
            break;
        case 0x29: case 0x2A: case 0x2B:
            at += 1;
            at += 1 + byteAt(p, at);
            break;
        case 0x30: case 0x32: at += 1; break;
        case 0x34: at += 2; break;
        case 0x38: case 0x3B: at += 4; break;
        case 0x7F: case 0x3E: case 0x3D: case 0x3C: at += 8; break;
        default:
            // Since this type's size is unknown, the following parameters can't be located; the
            // type's byte, in hex, ends the text.
            return text + QStringLiteral("\n(type %1)").arg(type, 0, 16); // a type this stand-in does not read: the rest is left out
        }
    }
    return text;
}

// The rows of an answer: their columns' descriptions, then each row.
QByteArray rowsOf(const Answer& a)
{
    QByteArray b;
    b.append(char(0x81));
    putU16(b, quint16(a.columns.size()));
    for (int c = 0; c < a.columns.size(); ++c) {
        // Only the first row decides the column's type: with no rows, every column is described as
        // text.
        const bool number = !a.rows.isEmpty() && a.rows[0].value(c).typeId() == QMetaType::Int;
        putU32(b, 0);    // user type
        putU16(b, 0x01); // nullable
        if (number) {
            b.append(char(0x26));
            b.append(char(4));
        } else {
            b.append(char(0xE7));
            putU16(b, 8000);
            b += QByteArray::fromHex("0904d00034"); // Latin1_General_CI_AS
        }
        putBVarchar(b, a.columns[c]);
    }
    for (const QVariantList& row : a.rows) {
        b.append(char(0xD1));
        for (int c = 0; c < a.columns.size(); ++c) {
            const QVariant v = row.value(c);
            // Each value is written by its own type: an int as a length byte 4 and four bytes;
            // anything else as UTF-16 with a 2-byte byte count, so "AB" gives 4 and then four
            // bytes.
            if (v.typeId() == QMetaType::Int) {
                b.append(char(4));
                putU32(b, quint32(v.toInt()));
            } else {
                const QString text = v.toString();
                putU16(b, quint16(text.size() * 2));
                for (const QChar ch : text)
                    putU16(b, ch.unicode());
            }
        }
    }
    return b;
}

// A fixed status and a fixed second field, then the row count as 8 bytes.
QByteArray doneCount(quint8 token, quint64 rows)
{
    QByteArray t;
    t.append(char(token));
    putU16(t, 0x10);
    putU16(t, 0xC1);
    putU64(t, rows);
    return t;
}

QByteArray rpcReply(quint16 procId, const Answer* answer)
{
    QByteArray b;
    if (answer)
        b += rowsOf(*answer) + doneCount(0xFF, quint64(answer->rows.size()));
    b.append(char(0x79)); // return status 0
    putU32(b, 0);
    // Adds one int output value of 1, so every prepared statement gets the same handle.
    if (procId == 11 || procId == 13) { // sp_prepare, sp_prepexec: the statement's handle
        b.append(char(0xAC));
        putU16(b, 0);
        putBVarchar(b, QString());
        b.append(char(0x01));
        putU32(b, 0);
        putU16(b, 0);
        b.append(char(0x26));
        b.append(char(4));
        b.append(char(4));
        putU32(b, 1);
    }
    return b + done(char(0xFE));
}

QByteArray transactionReply(const QByteArray& p)
{
    // The request's number is the first u16 past the headers.
    const quint16 request = u16(p, pastHeaders(p));
    QByteArray b;
    // Begin answers the transaction's descriptor, commit and rollback end it.
    const quint8 type = request == 5 ? 8 : request == 7 ? 9 : request == 8 ? 10 : 0;
    if (type != 0) {
        QByteArray body;
        body.append(char(type));
        // For this one, the 8-byte descriptor is the new value and the old value is empty; for the
        // others it is the reverse, so the client sees the descriptor go.
        if (type == 8) {
            body.append(char(8));
            body += QByteArray(7, 0) + QByteArray(1, 1);
            body.append(char(0));
        } else {
            body.append(char(0));
            body.append(char(8));
            body += QByteArray(7, 0) + QByteArray(1, 1);
        }
        b.append(char(0xE3));
        putU16(b, quint16(body.size()));
        b += body;
    }
    return b + done();
}

} // namespace

struct FakeTdsServer::Impl {
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread acceptor;
    mutable QMutex lock;
    std::vector<std::thread> clients;
    std::vector<int> sockets;
    QVector<Session> sessions;
    QHash<QString, FakeTdsAnswer> answers;

    // The answer for a statement (a line of what was received), if one was given.
    const FakeTdsAnswer* answerFor(const QString& text) const
    {
        // Matches by any single trimmed line, so a prepared statement's SQL, sent to a procedure
        // as a text value on its own line, finds the answer registered for it. The caller holds
        // the lock.
        for (const QString& line : text.split(u'\n'))
            if (const auto it = answers.constFind(line.trimmed()); it != answers.constEnd())
                return &it.value();
        return nullptr;
    }

    void serve(int fd)
    {
        // Index into sessions, which stays -1 until a login arrives; statements sent before a
        // login are not recorded.
        int session = -1;
        char type = 0;
        QByteArray payload;
        while (readMessage(fd, type, payload)) {
            QByteArray answer;
            if (type == kPrelogin) {
                answer = preloginReply();
            } else if (type == kLogin) {
                // The database name's offset and character count are read from fixed positions in
                // the login; a count of zero records an empty database but logs into "master".
                const quint16 at = u16(payload, 68);
                const quint16 chars = u16(payload, 70);
                const QString database = chars > 0 ? utf16(payload, at, chars) : QStringLiteral("master");
                {
                    const QMutexLocker locked(&lock);
                    session = int(sessions.size());
                    sessions.push_back({chars > 0 ? database : QString(), {}});
                }
                answer = loginReply(database);
            } else if (type == kBatch || type == kRpc || type == kTransaction) {
                quint16 procId = 0;
                // A batch is the rest of the payload read as UTF-16; a transaction request shows
                // as "TM" and its request number.
                const QString text = type == kBatch ? utf16(payload, pastHeaders(payload), (payload.size() - pastHeaders(payload)) / 2)
                                     : type == kRpc ? rpcText(payload, procId)
                                                    : QStringLiteral("TM %1").arg(u16(payload, pastHeaders(payload)));
                {
                    const QMutexLocker locked(&lock);
                    if (session >= 0)
                        sessions[session].statements << text;
                }
                // Held while looking up and building the answer, because answer() may replace
                // entries from the test thread meanwhile.
                const QMutexLocker locked(&lock);
                const FakeTdsAnswer* rows = type == kTransaction ? nullptr : answerFor(text);
                answer = type == kBatch ? (rows ? rowsOf(*rows) + doneCount(0xFD, quint64(rows->rows.size())) : done())
                       : type == kRpc   ? rpcReply(procId, rows)
                                        : transactionReply(payload);
            } else if (type == kAttention) {
                answer = done(char(0xFD), 0x0020);
            } else {
                answer = done();
            }
            // A failed write ends this connection's loop; its socket is closed only by the
            // destructor.
            if (!reply(fd, answer))
                break;
        }
    }
};

FakeTdsServer::FakeTdsServer() : m(std::make_unique<Impl>())
{
    // Port 0 lets the system pick a free loopback port, which getsockname then reads back.
    m->listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(m->listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m->listener, 8);
    socklen_t len = sizeof a;
    ::getsockname(m->listener, reinterpret_cast<sockaddr*>(&a), &len);
    m->port = ntohs(a.sin_port);
    // poll waits at most 50 ms, so the acceptor sees stopping within that time instead of staying
    // blocked in accept.
    m->acceptor = std::thread([this] {
        while (!m->stopping) {
            pollfd p{m->listener, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int fd = ::accept(m->listener, nullptr, nullptr);
            if (fd < 0)
                continue;
            const QMutexLocker locked(&m->lock);
            m->sockets.push_back(fd);
            // Each socket and thread are kept under the lock so the destructor can shut them down
            // and join them.
            m->clients.emplace_back([this, fd] { m->serve(fd); });
        }
    });
}

FakeTdsServer::~FakeTdsServer()
{
    // The acceptor is joined first so no client is added while the list is swapped out; shutdown
    // then makes each blocked recv return, so every join finishes.
    m->stopping = true;
    m->acceptor.join();
    ::close(m->listener);
    std::vector<std::thread> clients;
    {
        const QMutexLocker locked(&m->lock);
        for (const int fd : m->sockets)
            ::shutdown(fd, SHUT_RDWR);
        clients.swap(m->clients);
    }
    for (std::thread& t : clients)
        t.join();
    for (const int fd : m->sockets)
        ::close(fd);
}

void FakeTdsServer::answer(const QString& sql, const QStringList& columns, const QList<QVariantList>& rows)
{
    const QMutexLocker locked(&m->lock);
    // Trimmed to match answerFor's trimmed lines; the same text again replaces its rows, and open
    // connections see the change at their next statement.
    m->answers.insert(sql.trimmed(), {columns, rows});
}

int FakeTdsServer::port() const { return m->port; }

QString FakeTdsServer::connectionString(const QString& attributes) const
{
    return QStringLiteral("DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=%1;TDS_Version=7.4;%2").arg(m->port).arg(attributes);
}

QVector<FakeTdsServer::Session> FakeTdsServer::sessions() const
{
    const QMutexLocker locked(&m->lock);
    // Returns a copy taken under the lock, so the test can read it while connections keep adding
    // statements.
    return m->sessions;
}
