/*
 * Rewrites SQL text for the embedded engine: names prefixed with one of the hospital's databases
 * become one flat name, and table-hint lists after WITH are dropped. mapSqlForSqlite walks the
 * text once. It copies quoted text and comments unchanged and reads names through readSegment,
 * with knownDatabase and tableHintEnd deciding what a name becomes. embeddedName and
 * canonicalProcName apply the same mapping to a single name, and likePrefix escapes typed text for
 * a LIKE pattern.
 */
#include "data/SqlNames.h"

const QStringList& hospitalDatabases()
{
    // Built once, on first use; these spellings, not the statement's, appear in every mapped name.
    static const QStringList names = {
        QStringLiteral("Clinical_Area"), QStringLiteral("Patient_Data"), QStringLiteral("Billing"),
        QStringLiteral("Build_File"),    QStringLiteral("Station"),      QStringLiteral("Password"),
        QStringLiteral("Inventory"),     QStringLiteral("Laboratory"),   QStringLiteral("Radiology"),
        QStringLiteral("Hemodialysis"),  QStringLiteral("Reports"),
    };
    return names;
}

namespace {

// Returns the list's own spelling, so "billing..tbX" maps to "Billing__tbX"; an empty string means
// no match.
QString knownDatabase(const QString& name)
{
    for (const QString& db : hospitalDatabases())
        if (db.compare(name, Qt::CaseInsensitive) == 0)
            return db;
    return QString();
}

// A name may begin with # or @, so "@Billing" is read as one segment that matches no database.
bool isIdentStart(QChar c) { return c.isLetter() || c == u'_' || c == u'#' || c == u'@'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'@'; }

struct Segment {
    QString text;    // without brackets
    bool bracketed = false;
};

// Reads one name segment at i (plain or [bracketed]); returns false when none starts there.
bool readSegment(const QString& s, qsizetype& i, Segment& seg)
{
    if (i >= s.size())
        return false;
    // An unclosed bracket yields no segment; "[]" yields one with empty text.
    if (s[i] == u'[') {
        const qsizetype end = s.indexOf(u']', i + 1);
        if (end < 0)
            return false;
        seg.text = s.mid(i + 1, end - i - 1);
        seg.bracketed = true;
        i = end + 1;
        return true;
    }
    if (!isIdentStart(s[i]))
        return false;
    const qsizetype start = i;
    while (i < s.size() && isIdentChar(s[i]))
        ++i;
    seg.text = s.mid(start, i - start);
    seg.bracketed = false;
    return true;
}

// The end of a table-hint list "(HINT, HINT ...)" starting after WITH at i, or 0.
qsizetype tableHintEnd(const QString& s, qsizetype i)
{
    static const QStringList hints = {
        QStringLiteral("UPDLOCK"), QStringLiteral("HOLDLOCK"), QStringLiteral("ROWLOCK"), QStringLiteral("NOLOCK"),
        QStringLiteral("XLOCK"), QStringLiteral("PAGLOCK"), QStringLiteral("TABLOCK"), QStringLiteral("TABLOCKX"),
        QStringLiteral("READPAST"), QStringLiteral("SERIALIZABLE"), QStringLiteral("REPEATABLEREAD"),
        QStringLiteral("READCOMMITTED"), QStringLiteral("READUNCOMMITTED"), QStringLiteral("NOWAIT"),
    };
    const qsizetype n = s.size();
    // Example: after WITH in "WITH (NOLOCK, UPDLOCK) WHERE" this returns the index just past ")".
    // An empty "()", an unclosed list or any word not in hints returns 0, and the text stays as
    // written.
    while (i < n && s[i].isSpace())
        ++i;
    if (i >= n || s[i] != u'(')
        return 0;
    ++i;
    int words = 0;
    while (i < n) {
        while (i < n && (s[i].isSpace() || s[i] == u','))
            ++i;
        if (i < n && s[i] == u')')
            return words > 0 ? i + 1 : 0;
        const qsizetype start = i;
        while (i < n && (s[i].isLetter() || s[i] == u'_'))
            ++i;
        if (i == start || !hints.contains(s.mid(start, i - start), Qt::CaseInsensitive))
            return 0;
        ++words;
    }
    return 0;
}

} // namespace

QString mapSqlForSqlite(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // A quoted value or name: copied through untouched ('' is a quote inside).
            const qsizetype start = i++;
            // Without a closing quote the loop runs to the end, so the rest of the text is copied
            // as it stands.
            while (i < n) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            out += QStringView(sql).mid(start, i - start);
            continue;
        }
        // The comment is copied up to its newline but not including it; the newline then goes
        // through the plain-character branch.
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
            continue;
        }
        // A name is read only where no name character or dot precedes it, so later segments of a
        // dotted name are copied character by character and never remapped.
        const bool prevIsIdent = i > 0 && (isIdentChar(sql[i - 1]) || sql[i - 1] == u'.');
        if (!prevIsIdent && (isIdentStart(c) || c == u'[')) {
            const qsizetype start = i;
            Segment first;
            // Only an unclosed "[" fails here; it is copied as a plain character and scanning
            // resumes after it.
            if (!readSegment(sql, i, first)) {
                out += c;
                ++i;
                continue;
            }
            // A table hint ("WITH (UPDLOCK, HOLDLOCK)") is SQL Server's locking; the embedded
            // file's transaction holds its lock from the start, so the hint is dropped.
            if (!first.bracketed && first.text.compare(QLatin1String("WITH"), Qt::CaseInsensitive) == 0) {
                const qsizetype after = tableHintEnd(sql, i);
                if (after > 0) {
                    // Blanks already written before WITH are chopped, so "FROM t WITH (NOLOCK)
                    // WHERE" becomes "FROM t WHERE".
                    while (!out.isEmpty() && out.back().isSpace())
                        out.chop(1);
                    i = after;
                    continue;
                }
            }
            // Look for db..name or db.schema.name
            const QString db = knownDatabase(first.text);
            if (!db.isEmpty() && i < n && sql[i] == u'.') {
                qsizetype j = i + 1;
                Segment middle, last;
                bool ok = false;
                // Both forms keep only the last segment, without brackets: "[Billing].[dbo].[tbX]"
                // gives "Billing__tbX". "Billing.tbX" has no second dot, so ok stays false and it
                // is copied unchanged.
                if (j < n && sql[j] == u'.') {
                    ++j;
                    ok = readSegment(sql, j, last);
                } else if (readSegment(sql, j, middle) && j < n && sql[j] == u'.') {
                    ++j;
                    ok = readSegment(sql, j, last);
                }
                if (ok && !last.text.isEmpty()) {
                    out += db + QLatin1String("__") + last.text;
                    i = j;
                    continue;
                }
            }
            out += QStringView(sql).mid(start, i - start);
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString embeddedName(const QString& prefixedName)
{
    return mapSqlForSqlite(prefixedName.trimmed());
}

QString canonicalProcName(const QString& prefixedName)
{
    const QString mapped = embeddedName(prefixedName);
    const qsizetype sep = mapped.indexOf(QLatin1String("__"));
    // Empty when the mapping changed nothing, so "Billing__spX" does not count. The first "__"
    // splits, which works because no listed database name holds one: "Billing.dbo.spX" gives
    // "billing..spx".
    if (sep < 0 || mapped == prefixedName.trimmed())
        return QString();
    return (mapped.left(sep) + QLatin1String("..") + mapped.mid(sep + 2)).toLower();
}

QString likePrefix(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar ch : text) {
        // Example: "5%_a" becomes "5\%\_a%".
        if (ch == u'\\' || ch == u'%' || ch == u'_' || ch == u'[')
            escaped += u'\\';
        escaped += ch;
    }
    return escaped + u'%';
}
