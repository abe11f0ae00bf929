/*
 * Splits SQL text into tokens and provides helpers that read those tokens: matching a bracket,
 * recognising a keyword, reading a dotted object name and counting a call's arguments. For each
 * token, tokenizeSql records its kind, a text to compare (words upper-cased, [names] without
 * brackets), the original spelling, its offset and how many open brackets enclose it.
 * closingBracket and argumentsAt rely on that depth to pair brackets and to count only the commas
 * of one level. Spaces and comments produce no token.
 */
#include "tests/support/SqlTokens.h"

#include <QSet>

SqlTokens tokenizeSql(const QString& sql)
{
    SqlTokens out;
    const qsizetype n = sql.size();
    int depth = 0;
    qsizetype i = 0;
    // A null text means the compared text is derived from the source: upper-cased for a Word,
    // unchanged for the other kinds, so keyword checks ignore the case the statement was written
    // in.
    auto add = [&](SqlToken::Kind kind, qsizetype start, qsizetype end, QString text = QString()) {
        const QString original = sql.mid(start, end - start);
        if (text.isNull())
            text = kind == SqlToken::Word ? original.toUpper() : original;
        out.push_back({kind, text, original, start, depth});
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A line comment runs to the newline, or to the end of the text when there is none.
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        // An unterminated quote runs to the end of the text and still becomes one Value token.
        if (c == u'\'') { // '' is a quote inside
            const qsizetype start = i++;
            while (i < n) {
                if (sql[i] == u'\'') {
                    if (i + 1 < n && sql[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            add(SqlToken::Value, start, i);
            continue;
        }
        if (c == u'[') {
            const qsizetype end = sql.indexOf(u']', i);
            const qsizetype stop = end < 0 ? n : end + 1;
            add(SqlToken::Name, i, stop, sql.mid(i + 1, qMax<qsizetype>(0, stop - i - 2)));
            i = stop;
            continue;
        }
        // A word may start with # or @ and continue with $, so "#tmp", "@p1" and "@@ROWCOUNT" each
        // become a single Word.
        if (c.isLetter() || c == u'_' || c == u'#' || c == u'@') {
            const qsizetype start = i;
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$' || sql[i] == u'#' || sql[i] == u'@'))
                ++i;
            add(SqlToken::Word, start, i);
            continue;
        }
        // Digits and dots are read together, so "1.5" and "1.2.3" each form one Number token.
        if (c.isDigit()) {
            const qsizetype start = i;
            while (i < n && (sql[i].isDigit() || sql[i] == u'.'))
                ++i;
            add(SqlToken::Number, start, i);
            continue;
        }
        if (c == u'?') {
            add(SqlToken::Mark, i, i + 1);
            ++i;
            continue;
        }
        // The opening bracket is added before the depth rises and the closing one after it falls,
        // so both brackets of a pair carry the same depth and their contents are one level deeper.
        if (c == u'(') {
            add(SqlToken::Symbol, i, i + 1);
            ++depth;
            ++i;
            continue;
        }
        if (c == u')') {
            // A stray closing bracket leaves the depth at zero rather than going negative.
            depth = qMax(0, depth - 1);
            add(SqlToken::Symbol, i, i + 1);
            ++i;
            continue;
        }
        // These two-character operators become one Symbol; any other character, such as a lone "="
        // or ".", becomes a Symbol of its own.
        static const QStringList pairs = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                          QStringLiteral("!="), QStringLiteral("||"), QStringLiteral("==")};
        const QString two = sql.mid(i, 2);
        if (pairs.contains(two)) {
            add(SqlToken::Symbol, i, i + 2);
            i += 2;
            continue;
        }
        add(SqlToken::Symbol, i, i + 1);
        ++i;
    }
    return out;
}

// If no ")" at the opening bracket's depth follows it, the index of the last token is returned.
int closingBracket(const SqlTokens& t, int open)
{
    const int depth = t[open].depth;
    for (int i = open + 1; i < t.size(); ++i)
        if (t[i].kind == SqlToken::Symbol && t[i].text == QLatin1String(")") && t[i].depth == depth)
            return i;
    return int(t.size()) - 1;
}

// The comparison is exact and case-sensitive, so callers pass the upper-cased text of a Word
// token.
bool isSqlKeyword(const QString& word)
{
    static const QSet<QString> words = [] {
        const char* list[] = {
            "SELECT", "FROM", "WHERE", "GROUP", "BY", "HAVING", "ORDER", "ASC", "DESC", "AND", "OR", "NOT", "NULL",
            "IS", "IN", "LIKE", "ESCAPE", "BETWEEN", "EXISTS", "AS", "ON", "JOIN", "INNER", "LEFT", "RIGHT", "FULL",
            "OUTER", "CROSS", "APPLY", "UNION", "ALL", "EXCEPT", "INTERSECT", "DISTINCT", "TOP", "PERCENT", "WITH",
            "TIES", "CASE", "WHEN", "THEN", "ELSE", "END", "INSERT", "INTO", "VALUES", "UPDATE", "SET", "DELETE",
            "MERGE", "USING", "MATCHED", "OUTPUT", "EXEC", "EXECUTE", "CREATE", "TABLE", "INDEX", "DROP", "ALTER",
            "PRIMARY", "KEY", "FOREIGN", "REFERENCES", "DEFAULT", "CONSTRAINT", "UNIQUE", "CHECK", "COLLATE", "OVER",
            "PARTITION", "ROWS", "ROW", "RANGE", "FETCH", "NEXT", "ONLY", "OFFSET", "FIRST", "LAST", "NULLS", "CAST",
            "CONVERT", "IDENTITY", "CURRENT_TIMESTAMP", "DECLARE", "IF", "BEGIN", "COMMIT", "ROLLBACK", "TRANSACTION",
            "TRAN", "RETURN", "SOME", "ANY", "NOLOCK", "UPDLOCK", "HOLDLOCK", "ROWLOCK", "READPAST", "XLOCK",
            "TABLOCK", "TABLOCKX", "SERIALIZABLE", "PAGLOCK", "NOWAIT", "READCOMMITTED", "REPEATABLEREAD",
            "READUNCOMMITTED", "INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT", "BIT", "DECIMAL", "NUMERIC",
            "MONEY", "SMALLMONEY", "FLOAT", "REAL", "DATE", "DATETIME", "DATETIME2", "SMALLDATETIME", "TIME",
            "CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "TEXT", "NTEXT", "VARBINARY", "BINARY", "UNIQUEIDENTIFIER",
            "MAX", "CONFLICT", "DO", "NOTHING", "REPLACE", "IGNORE", "EXCLUDED", "GO",
        };
        QSet<QString> s;
        for (const char* w : list)
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return words.contains(word);
}

QString DottedName::objectName() const
{
    // The database is the third part from the end, so "Db..Name", "Db.dbo.Name" and
    // "srv.Db.dbo.Name" all give "Db..Name", while "dbo.Name" gives just "Name".
    if (parts.size() >= 3)
        return parts[parts.size() - 3] + QStringLiteral("..") + parts.last();
    return parts.isEmpty() ? QString() : parts.last();
}

DottedName readDottedName(const SqlTokens& t, int i)
{
    DottedName out;
    const int n = int(t.size());
    while (i < n && (t[i].kind == SqlToken::Word || t[i].kind == SqlToken::Name)) {
        // A word keeps its written case, and a bracketed name is stored without its brackets.
        out.parts << (t[i].kind == SqlToken::Word ? t[i].original : t[i].text);
        ++i;
        if (i < n && t[i].kind == SqlToken::Symbol && t[i].text == QLatin1String(".")) {
            ++i;
            // ".." leaves the owner out.
            if (i < n && t[i].kind == SqlToken::Symbol && t[i].text == QLatin1String(".")) {
                out.parts << QString();
                ++i;
            }
            continue;
        }
        break;
    }
    // end is the index of the first token after the name, which lets the caller continue reading
    // from there.
    out.end = i;
    return out;
}

// For "f(a, g(b, c))" with open at "(", the only comma at depth 1 is the one after a, so the
// result is 2; the commas inside g are one level deeper and are not counted.
int argumentsAt(const SqlTokens& t, int open)
{
    const int close = closingBracket(t, open);
    if (close == open + 1)
        return 0;
    int args = 1;
    for (int i = open + 1; i < close; ++i)
        if (t[i].kind == SqlToken::Symbol && t[i].text == QLatin1String(",") && t[i].depth == t[open].depth + 1)
            ++args;
    return args;
}

// open is a character offset that should point at "(", because the text is tokenized from that
// offset and its first token is treated as the opening bracket.
int argumentsAt(const QString& sql, qsizetype open) { return argumentsAt(tokenizeSql(sql.mid(open)), 0); }
