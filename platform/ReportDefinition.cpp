/*
 * Reads a report file into a ReportDefinition. load checks that the path is a file that
 * ReportFileTrust accepts, that the file opened is the one checked, and that it holds no NUL byte,
 * then parse hands the text to FileParser. FileParser walks the lines once: a bracketed header
 * switches the section, and every other line goes to that section's handler, which fills the
 * definition or throws ReportError naming the file and line. A [Query] section's text is gathered
 * until the next header, then tokenised the way SQL Server reads a batch, and refused when it
 * holds a second statement. After the last line, finish checks the groups, the column widths
 * against the page and every {name} in the queries.
 */
#include "platform/ReportDefinition.h"

#include "platform/ReportError.h"
#include "platform/ReportFileTrust.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#include <QRectF>
#include <QSet>
#include <QVector>
#include <QRegularExpression>

namespace {

// A report's query read as SQL Server reads a batch: comments (block comments nest),
// quoted values ('' inside), [names] (]] inside), "names" ("" inside) and the file's
// {fields} are no SQL of their own. A batch runs every statement in it, with or without a
// ";" between them, so a second statement is found by where one may begin: after the
// ";" that ends the first, at a word only a statement begins with (DELETE, EXEC, SET, …),
// at a SELECT that no UNION, EXCEPT or INTERSECT joins to the first, or at a bracketed
// SELECT that follows a whole expression.
//
// A number ends where the server ends it, at the first character that cannot belong to
// it: "1DELETE" is 1 and DELETE. The server's numbers: digits with one optional point
// (12, 1.5, .5, 1.), then an optional exponent, E with an optional sign and digits (1e5,
// 1.5e-3, and 9E, 9E+ alone); 0x and hexadecimal digits (0x1F); a money value is a
// currency sign before a number ($1). Whether an E right after the digits and before a
// letter ("1EXEC") begins the exponent or the word is not known here, so the query is
// read both ways and refused when either finds a second statement.
struct QueryToken {
    // Quoted covers '…', "…", […] and {…} alike, so nothing inside them is ever taken as a word or
    // symbol. Symbol is always one character, ";" and brackets included.
    enum Kind { Word, Quoted, Number, Symbol } kind;
    QString text; // a word in capitals
    // Offset of the token's first character in the query text; readStatements hands it back so a
    // message can quote the query from there.
    qsizetype pos;
    int depth; // brackets around it; "(" and ")" count as outside their own
};

// Whether the E after a number's digits is the exponent's when neither a sign nor a digit follows it.
enum class BareExponent { Taken, Left };

// The tokens of one reading of the query, plus two facts noted while reading them.
struct QueryTokens {
    QVector<QueryToken> tokens;
    bool bareExponentBeforeWord = false; // an E that either reading takes otherwise
    qsizetype unclear = -1;              // where the server's reading is not known here
};

// Only 0–9 count toward a number here; QChar::isDigit would also take the digits of other scripts.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isHexDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// "$" may carry on a word but never begins one, so "$1" is read as the symbol "$" followed by the
// number 1.
bool continuesAWord(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$'; }

// A character that may end a line for a reader but is no line feed: where it stands in
// a "--" comment, whether the server ends the comment there is not known here.
bool endsALineOtherwise(const QString& sql, qsizetype i)
{
    // A "\r" directly followed by "\n" is the ordinary Windows line end and is not counted. A lone
    // "\r" is counted, as are vertical tab, form feed, next line and the Unicode line and
    // paragraph separators.
    const char16_t c = sql[i].unicode();
    if (c == u'\r')
        return i + 1 >= sql.size() || sql[i + 1] != u'\n';
    return c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Walks the text once, skipping spaces and comments, and gives one token per word, number, quoted
// part or symbol, each with its bracket depth. `bare` matters only for an E after a number's
// digits that neither a sign nor a digit follows. The caller reads the text a second time, the
// other way, when bareExponentBeforeWord comes back true.
QueryTokens queryTokens(const QString& sql, BareExponent bare)
{
    QueryTokens read;
    QVector<QueryToken>& out = read.tokens;
    const qsizetype n = sql.size();
    int depth = 0;
    qsizetype i = 0;
    // Past a quoted part that starts at i and closes with `close` (doubled inside).
    const auto pastQuoted = [&](QChar close) {
        // Returns the index just past the closing character, or n when the quote never closes, so
        // an unclosed quote takes the rest of the text as one token.
        qsizetype j = i + 1;
        while (j < n) {
            if (sql[j] == close) {
                // For ' " and ] a doubled closing character is part of the content ('it''s' is one
                // token). A brace has no such escape and closes at the first }.
                if (close != u'}' && j + 1 < n && sql[j + 1] == close) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A "--" comment runs to the next line feed only, or to the end of the text. Any other
        // line break inside it sets `unclear` to the comment's start.
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype eol = sql.indexOf(u'\n', i);
            const qsizetype end = eol < 0 ? n : eol;
            // The loop stops once `unclear` is set, so only the first such comment is recorded.
            for (qsizetype j = i + 2; j < end && read.unclear < 0; ++j)
                if (endsALineOtherwise(sql, j))
                    read.unclear = i;
            i = eol < 0 ? n : eol + 1;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            int open = 1;
            i += 2;
            while (i < n && open > 0) {
                if (sql[i] == u'/' && i + 1 < n && sql[i + 1] == u'*') {
                    ++open;
                    i += 2;
                } else if (sql[i] == u'*' && i + 1 < n && sql[i + 1] == u'/') {
                    --open;
                    i += 2;
                } else {
                    ++i;
                }
            }
            continue;
        }
        const qsizetype start = i;
        // The token keeps its quotes or brackets, so a later check can tell "{Name}" from a word
        // Name.
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'{') {
            i = pastQuoted(c == u'[' ? QChar(u']') : c == u'{' ? QChar(u'}') : c);
            out.push_back({QueryToken::Quoted, sql.mid(start, i - start), start, depth});
            continue;
        }
        // A word begins with a letter, _, @ or #, so @var and #temp are single words. It is stored
        // in capitals, so "delete" matches DELETE in the lists below.
        if (c.isLetter() || c == u'_' || c == u'@' || c == u'#') {
            while (i < n && continuesAWord(sql[i]))
                ++i;
            out.push_back({QueryToken::Word, sql.mid(start, i - start).toUpper(), start, depth});
            continue;
        }
        // A number begins with a digit, or with a point directly followed by a digit (".5"); a
        // lone "." stays a symbol.
        if (isAsciiDigit(c) || (c == u'.' && i + 1 < n && isAsciiDigit(sql[i + 1]))) {
            // "0x1F" is one token. Hex reading stops at the first other character, so "0xZZ" gives
            // the number "0x" and the word ZZ.
            if (c == u'0' && i + 1 < n && (sql[i + 1] == u'x' || sql[i + 1] == u'X')) {
                i += 2;
                while (i < n && isHexDigit(sql[i]))
                    ++i;
            } else {
                // Digits, one optional point, then more digits: "12", "1.5", "1." and ".5". A
                // second point ends the number, so "1.2.3" gives "1.2" and ".3".
                while (i < n && isAsciiDigit(sql[i]))
                    ++i;
                if (i < n && sql[i] == u'.')
                    ++i;
                while (i < n && isAsciiDigit(sql[i]))
                    ++i;
                // With digits after the E, or after the E and a sign, the exponent is taken:
                // "1e5", "1.5e-3". Otherwise the `bare` reading decides.
                if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                    qsizetype j = i + 1;
                    if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
                        ++j;
                    if (j < n && isAsciiDigit(sql[j])) {
                        while (j < n && isAsciiDigit(sql[j]))
                            ++j;
                        i = j;
                    } else {
                        // Only an E directly before a word character makes the two readings split
                        // into different words. "1EXEC" is the number "1E" and the word XEC when
                        // Taken, and 1 and EXEC when Left.
                        if (j == i + 1 && j < n && continuesAWord(sql[j]))
                            read.bareExponentBeforeWord = true;
                        // Taken keeps "9E" and "9E+" whole; Left ends the number before the E,
                        // leaving E (and the sign) as tokens of their own.
                        if (bare == BareExponent::Taken)
                            i = j;
                    }
                }
            }
            out.push_back({QueryToken::Number, sql.mid(start, i - start), start, depth});
            continue;
        }
        // Lowering before the push and raising after it gives "(" and ")" the depth outside them:
        // "(a)" gives "(" at 0, a at 1, ")" at 0. A stray ")" leaves the depth at 0.
        if (c == u')')
            depth = qMax(0, depth - 1);
        // Every other character (";", ",", "*", "$", "=", …) becomes a one-character symbol.
        out.push_back({QueryToken::Symbol, QString(c), start, depth});
        if (c == u'(')
            ++depth;
        ++i;
    }
    return read;
}

// Words that begin a statement and name nothing else: SQL Server reserves them.
bool beginsAStatement(const QString& word)
{
    // Built once; matched against the capitalised token text, so case in the query does not
    // matter.
    static const QSet<QString> words = {
        QStringLiteral("ALTER"),     QStringLiteral("BACKUP"),     QStringLiteral("BEGIN"),      QStringLiteral("BREAK"),
        QStringLiteral("BULK"),      QStringLiteral("CHECKPOINT"), QStringLiteral("CLOSE"),      QStringLiteral("COMMIT"),
        QStringLiteral("CONTINUE"),  QStringLiteral("CREATE"),     QStringLiteral("DBCC"),       QStringLiteral("DEALLOCATE"),
        QStringLiteral("DECLARE"),   QStringLiteral("DELETE"),     QStringLiteral("DENY"),       QStringLiteral("DROP"),
        QStringLiteral("DUMP"),      QStringLiteral("EXEC"),       QStringLiteral("EXECUTE"),    QStringLiteral("GOTO"),
        QStringLiteral("GRANT"),     QStringLiteral("IF"),         QStringLiteral("INSERT"),     QStringLiteral("KILL"),
        QStringLiteral("LOAD"),      QStringLiteral("MERGE"),      QStringLiteral("OPEN"),       QStringLiteral("PRINT"),
        QStringLiteral("RAISERROR"), QStringLiteral("READTEXT"),   QStringLiteral("RECONFIGURE"), QStringLiteral("RESTORE"),
        QStringLiteral("RETURN"),    QStringLiteral("REVERT"),     QStringLiteral("REVOKE"),     QStringLiteral("ROLLBACK"),
        QStringLiteral("SAVE"),      QStringLiteral("SET"),        QStringLiteral("SETUSER"),    QStringLiteral("SHUTDOWN"),
        QStringLiteral("TRUNCATE"),  QStringLiteral("UPDATE"),     QStringLiteral("UPDATETEXT"), QStringLiteral("USE"),
        QStringLiteral("WAITFOR"),   QStringLiteral("WHILE"),      QStringLiteral("WRITETEXT"),
    };
    return words.contains(word);
}

// Statements begun by words SQL Server does not reserve, known by the tokens after them.
bool beginsAStatement(const QString& word, const QueryToken* before, const QueryToken* next, const QueryToken* afterNext)
{
    // The next token's text only when it is a word; otherwise empty, so the comparisons below
    // fail.
    const QString after = next && next->kind == QueryToken::Word ? next->text : QString();
    if (word == QLatin1String("THROW")) {
        // THROW with its error number: a THROW alone rethrows, which the server takes
        // inside a CATCH block only, and a query has none; there it is a name (an alias
        // "Throw" at the end of the query).
        if (!next || (before && before->kind == QueryToken::Symbol && before->text == QLatin1String(".")))
            return false;
        // A number token or a variable (@name) stands for THROW's error number.
        const auto isNumber = [](const QueryToken* t) {
            return t && (t->kind == QueryToken::Number || (t->kind == QueryToken::Word && t->text.startsWith(u'@')));
        };
        // "THROW 50000, …" and "THROW @err, …" begin a statement.
        if (isNumber(next))
            return true;
        // A signed number, as in "THROW -1", arrives as the symbol "-" then a number token.
        return next->kind == QueryToken::Symbol && (next->text == QLatin1String("-") || next->text == QLatin1String("+"))
            && isNumber(afterNext);
    }
    // ENABLE or DISABLE begins a statement only when TRIGGER follows.
    if (word == QLatin1String("ENABLE") || word == QLatin1String("DISABLE"))
        return after == QLatin1String("TRIGGER");
    // GET, MOVE and END begin one only before CONVERSATION, so the END of a CASE is left alone.
    if (word == QLatin1String("GET") || word == QLatin1String("MOVE") || word == QLatin1String("END"))
        return after == QLatin1String("CONVERSATION");
    if (word == QLatin1String("SEND"))
        return after == QLatin1String("ON");
    // RECEIVE begins a statement before TOP or "*".
    if (word == QLatin1String("RECEIVE"))
        return after == QLatin1String("TOP") || (next && next->text == QLatin1String("*"));
    return false;
}

// Words after which a bracketed SELECT is a subquery of the statement.
bool takesASubquery(const QueryToken& before)
{
    // After any symbol but ")" ("(", ",", "=", "+" and so on) a bracketed SELECT is an operand or
    // list item. After ")" it follows a whole expression or table and may begin a statement.
    if (before.kind == QueryToken::Symbol)
        return before.text != QLatin1String(")");
    // Numbers and quoted parts take no subquery after them.
    if (before.kind != QueryToken::Word)
        return false;
    static const QSet<QString> words = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"),   QStringLiteral("JOIN"),      QStringLiteral("APPLY"),
        QStringLiteral("IN"),     QStringLiteral("EXISTS"), QStringLiteral("AS"),        QStringLiteral("UNION"),
        QStringLiteral("ALL"),    QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("WHERE"),
        QStringLiteral("AND"),    QStringLiteral("OR"),     QStringLiteral("NOT"),       QStringLiteral("ON"),
        QStringLiteral("WHEN"),   QStringLiteral("THEN"),   QStringLiteral("ELSE"),      QStringLiteral("CASE"),
        QStringLiteral("ANY"),    QStringLiteral("SOME"),   QStringLiteral("HAVING"),    QStringLiteral("TOP"),
        QStringLiteral("DISTINCT"), QStringLiteral("BY"),   QStringLiteral("LIKE"),      QStringLiteral("BETWEEN"),
        QStringLiteral("ESCAPE"),
    };
    // Any other word, such as a table name or alias, does not take a subquery either.
    return words.contains(before.text);
}

// Positions in the query text; -1 means none was found. afterSemicolon only chooses the wording of
// the error message.
struct QueryStatements {
    qsizetype end = -1;    // the ";" that ends the first statement, when one does
    qsizetype second = -1; // where a second statement begins
    bool afterSemicolon = false;
};

// A single forward pass that returns at the first token beginning a second statement, or after the
// last token with second still -1. `verb` starts as the first token's text ("(" for a bracketed
// query), and three flags track which top-level words still belong to the first statement.
QueryStatements readStatements(const QVector<QueryToken>& t)
{
    QueryStatements out;
    // Both helpers check the index, so looking at i - 1 or i + 1 past either end simply answers
    // false.
    const auto isWord = [&](int i, const char* w) {
        return i >= 0 && i < t.size() && t[i].kind == QueryToken::Word && t[i].text == QLatin1String(w);
    };
    const auto isSymbol = [&](int i, const char* s) {
        return i >= 0 && i < t.size() && t[i].kind == QueryToken::Symbol && t[i].text == QLatin1String(s);
    };
    // What the first statement's own verb takes at its top level that would otherwise begin
    // a statement: the one SELECT of a query (a bracketed query has none there; the SELECT
    // a WITH leads to is its own), an INSERT's one SELECT or EXEC (none after VALUES), an
    // UPDATE's one SET. A WITH's statement is known by the verb after its tables. A MERGE
    // takes every verb, and SQL Server refuses one that no ";" ends.
    QString verb = t.isEmpty() ? QString() : t[0].text;
    // ownSelect true means that an unjoined top-level SELECT from here on begins another
    // statement. It starts false only for WITH and INSERT, whose SELECT is still to come.
    bool ownSelect = !isWord(0, "WITH") && !isWord(0, "INSERT");
    // INSERT's first top-level SELECT, EXEC or EXECUTE is its source rather than a new statement.
    bool ownSource = isWord(0, "INSERT");
    // UPDATE's first top-level SET is its own.
    bool ownSet = isWord(0, "UPDATE");
    for (int i = 0; i < t.size(); ++i) {
        const QueryToken& k = t[i];
        const QueryToken* next = i + 1 < t.size() ? &t[i + 1] : nullptr;
        // Past the first statement's ";", any further token is a second statement. Comments are
        // not tokens, so "SELECT 1; -- done" stays one statement.
        if (out.end >= 0) {
            if (isSymbol(i, ";"))
                continue;
            out.second = k.pos;
            out.afterSemicolon = true;
            return out;
        }
        // Only a ";" at depth 0 ends the statement; one inside brackets stays part of it.
        if (k.depth == 0 && isSymbol(i, ";")) {
            out.end = k.pos;
            // ";;": an empty statement after the first is a second one all the same.
            if (next && isSymbol(i + 1, ";")) {
                out.second = next->pos;
                out.afterSemicolon = true;
                return out;
            }
            continue;
        }
        // The first token is the verb itself. A MERGE is not searched any further: every verb
        // within it is taken as its own.
        if (i == 0 || verb == QLatin1String("MERGE"))
            continue;
        bool begins = false;
        // In a WITH query, the first top-level SELECT, INSERT, UPDATE, DELETE or MERGE after its
        // tables is the real verb. The flags are set as if the statement had begun with it, so
        // after "WITH x AS (…) SELECT …" a further SELECT begins a new statement.
        if (k.kind == QueryToken::Word && k.depth == 0 && verb == QLatin1String("WITH")
            && (k.text == QLatin1String("SELECT") || k.text == QLatin1String("INSERT") || k.text == QLatin1String("UPDATE")
                || k.text == QLatin1String("DELETE") || k.text == QLatin1String("MERGE"))) {
            verb = k.text;
            ownSelect = k.text != QLatin1String("INSERT");
            ownSource = k.text == QLatin1String("INSERT");
            ownSet = k.text == QLatin1String("UPDATE");
            continue;
        }
        if (k.kind == QueryToken::Word) {
            // A top-level VALUES ends an INSERT's source: after "INSERT … VALUES (…)" a SELECT
            // begins another statement, and so does an EXEC, which the reserved list catches.
            if (k.depth == 0 && k.text == QLatin1String("VALUES")) {
                ownSource = false;
                ownSelect = true;
            }
            // "INSERT INTO t EXEC p" and "INSERT INTO t SELECT …" stay one statement. After that,
            // ownSelect makes a second SELECT begin one.
            if (k.depth == 0 && ownSource
                && (k.text == QLatin1String("SELECT") || k.text == QLatin1String("EXEC") || k.text == QLatin1String("EXECUTE"))) {
                ownSource = false;
                ownSelect = true;
                continue;
            }
            // "UPDATE t SET a = 1" keeps its SET. A second top-level SET begins a statement, SET
            // being in the reserved list.
            if (k.depth == 0 && ownSet && k.text == QLatin1String("SET")) {
                ownSet = false;
                continue;
            }
            // FETCH goes with OFFSET … ROWS; elsewhere it begins a statement.
            if (k.text == QLatin1String("FETCH"))
                begins = !(isWord(i - 1, "ROWS") || isWord(i - 1, "ROW"));
            else
                begins = beginsAStatement(k.text)
                    || (k.depth == 0
                        && beginsAStatement(k.text, i > 0 ? &t[i - 1] : nullptr, next, i + 2 < t.size() ? &t[i + 2] : nullptr));
            // A top-level SELECT right after UNION, ALL, EXCEPT or INTERSECT continues the query.
            // "SELECT 1 SELECT 2" gives a second statement at the second SELECT; "SELECT 1 UNION
            // SELECT 2" stays one.
            if (!begins && k.text == QLatin1String("SELECT") && k.depth == 0) {
                const bool joined = isWord(i - 1, "UNION") || isWord(i - 1, "ALL") || isWord(i - 1, "EXCEPT")
                    || isWord(i - 1, "INTERSECT");
                if (!joined && ownSelect)
                    begins = true;
                ownSelect = true;
            }
        } else if (isSymbol(i, "(") && k.depth == 0 && isWord(i + 1, "SELECT")) {
            // After a WITH's last table, the query itself may stand in brackets.
            if (!takesASubquery(t[i - 1])) {
                begins = ownSelect;
                ownSelect = true;
                if (verb == QLatin1String("WITH"))
                    verb = QStringLiteral("SELECT");
            }
        }
        if (begins) {
            // For a bracketed SELECT the position is that of its "(".
            out.second = k.pos;
            return out;
        }
    }
    return out;
}

// The query's statements as the server reads them; where an E after a number's digits
// may be read either way, the reading that finds a second statement.
QueryStatements readStatements(const QString& sql, qsizetype* unclear)
{
    const QueryTokens taken = queryTokens(sql, BareExponent::Taken);
    *unclear = taken.unclear;
    QueryStatements out = readStatements(taken.tokens);
    // The second reading runs only when the first found nothing and an E stood before a word. For
    // "SELECT 1EXEC p", Taken sees "1E" and XEC, while Left sees 1 and EXEC, which begins a
    // statement, so the Left result is kept and the query refused.
    if (out.second < 0 && taken.bareExponentBeforeWord) {
        const QueryStatements left = readStatements(queryTokens(sql, BareExponent::Left).tokens);
        if (left.second >= 0)
            out = left;
    }
    return out;
}

// Holds the state of one parse: the current line (reported by fail), the section, the band or
// group that lines go to, the query being gathered and the headers seen so far. run moves the
// definition out, so a parser is run once.
class FileParser {
public:
    FileParser(const QString& text, const QString& path) : m_path(path)
    {
        m_def.filePath = path;
        // Splits on "\n" alone; run removes a trailing "\r" from each line, so Windows and Unix
        // line ends read alike.
        m_lines = text.split(QLatin1Char('\n'));
    }

    ReportDefinition run()
    {
        // m_no is 1-based. finishQuery and finish set it back to the line at fault before failing.
        for (m_no = 1; m_no <= int(m_lines.size()); ++m_no) {
            QString raw = m_lines[m_no - 1];
            if (raw.endsWith(QLatin1Char('\r')))
                raw.chop(1);
            // A byte-order mark before the first line is dropped, so a "[Report]" on that line is
            // still seen as a header.
            if (m_no == 1 && raw.startsWith(QChar(0xFEFF)))
                raw.remove(0, 1);
            const QString line = raw.trimmed();
            // Headers are tested before the query check, so a known section header ends a query.
            if (isSectionHeader(line))
                continue;
            // Query text is kept raw, blank lines included; a line whose trimmed text begins with
            // ";" is dropped as a file comment even here.
            if (m_section == Section::Query) {
                if (line.startsWith(QLatin1Char(';')))
                    continue;
                m_query.sql += raw + QLatin1Char('\n');
                continue;
            }
            // Outside a query, blank lines and ";" comment lines are skipped.
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
                continue;
            handle(line);
        }
        // finishQuery closes a [Query] that is the file's last section; finish then runs the
        // checks that need the whole file.
        finishQuery();
        finish();
        return std::move(m_def);
    }

private:
    enum class Section { None, Report, Parameters, Tables, Query, Formulas, Columns, Group, Band };

    // [[noreturn]] lets callers such as yesNo end without a return after it.
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(QStringLiteral("The report file \"%1\" is not a valid report: line %2: %3")
                              .arg(QDir::toNativeSeparators(m_path))
                              .arg(m_no)
                              .arg(what));
    }
    // Same message without a line, for checks on the file as a whole.
    [[noreturn]] void failFile(const QString& what) const
    {
        throw ReportError(QStringLiteral("The report file \"%1\" is not a valid report: %2")
                              .arg(QDir::toNativeSeparators(m_path), what));
    }

    bool isSectionHeader(const QString& line)
    {
        // Matches "[Word]" or "[Word name]", with spaces allowed inside the brackets: "[ Group
        // Department ]" gives the word Group and the name Department.
        static const QRegularExpression re(QStringLiteral("^\\[\\s*([A-Za-z]+)(?:\\s+([^\\]]*?))?\\s*\\]$"));
        const auto m = re.match(line);
        if (!m.hasMatch())
            return false;
        const QString word = m.captured(1).toLower();
        const QString arg = m.captured(2).trimmed();
        static const QStringList known = {
            QStringLiteral("report"),      QStringLiteral("parameters"),  QStringLiteral("tables"),
            QStringLiteral("query"),       QStringLiteral("formulas"),    QStringLiteral("columns"),
            QStringLiteral("group"),       QStringLiteral("reportheader"), QStringLiteral("pageheader"),
            QStringLiteral("groupheader"), QStringLiteral("detail"),      QStringLiteral("groupfooter"),
            QStringLiteral("reportfooter"), QStringLiteral("pagefooter"),
        };
        // An unknown word is an error outside a query; inside one the line stays SQL.
        if (!known.contains(word)) {
            // Inside a query a bracketed line is the query's own ([dbo].[tbX]).
            if (m_section == Section::Query)
                return false;
            fail(QStringLiteral("there is no section called [%1]").arg(m.captured(1)));
        }
        // The open query is checked and stored before this header is handled, and the current band
        // and group are cleared, so lines never land in the previous section.
        finishQuery();
        m_band = nullptr;
        m_group = -1;
        const bool takesName = word == QLatin1String("query") || word == QLatin1String("group") ||
                               word == QLatin1String("groupheader") || word == QLatin1String("groupfooter");
        if (!takesName && !arg.isEmpty())
            fail(QStringLiteral("the section [%1] takes no name").arg(m.captured(1)));
        // Word and name in lower case, so "[Query]" and "[query ]" are the same section while
        // "[Query Sub]" is another; a second one fails.
        const QString key = word + QLatin1Char(' ') + arg.toLower();
        if (m_seen.contains(key))
            fail(QStringLiteral("the section [%1] is written twice").arg(line.mid(1, line.size() - 2).trimmed()));
        m_seen << key;

        if (word == QLatin1String("report"))
            m_section = Section::Report;
        else if (word == QLatin1String("parameters"))
            m_section = Section::Parameters;
        else if (word == QLatin1String("tables"))
            m_section = Section::Tables;
        else if (word == QLatin1String("formulas"))
            m_section = Section::Formulas;
        else if (word == QLatin1String("columns"))
            m_section = Section::Columns;
        else if (word == QLatin1String("query")) {
            m_section = Section::Query;
            // The header's line is kept so every error about the query points at its header.
            m_query = ReportDefinition::Query{arg, QString(), m_no};
            m_inQuery = true;
        } else if (word == QLatin1String("group")) {
            if (arg.isEmpty())
                fail(QStringLiteral("a [Group] needs a name, as in [Group Department]"));
            for (const auto& g : m_def.groups)
                if (g.name.compare(arg, Qt::CaseInsensitive) == 0)
                    fail(QStringLiteral("the group %1 is written twice").arg(arg));
            m_section = Section::Group;
            ReportDefinition::Group g;
            g.name = arg;
            g.line = m_no;
            m_def.groups.push_back(std::move(g));
            // The index groupKey writes the group's settings to.
            m_group = int(m_def.groups.size()) - 1;
        } else {
            // m_band points into m_def. It is cleared at every header, before a [Group] can add to
            // groups, and set again only here.
            m_section = Section::Band;
            if (word == QLatin1String("reportheader"))
                m_band = &m_def.reportHeader;
            else if (word == QLatin1String("pageheader"))
                m_band = &m_def.pageHeader;
            else if (word == QLatin1String("detail"))
                m_band = &m_def.detail;
            else if (word == QLatin1String("reportfooter"))
                m_band = &m_def.reportFooter;
            else if (word == QLatin1String("pagefooter"))
                m_band = &m_def.pageFooter;
            else {
                if (arg.isEmpty())
                    fail(QStringLiteral("[%1] needs the name of its group").arg(m.captured(1)));
                // The group is looked up in any case and must be declared earlier in the file.
                const int gi = m_def.groupIndex(arg);
                if (gi < 0)
                    fail(QStringLiteral("there is no [Group %1] before this section").arg(arg));
                m_band = word == QLatin1String("groupheader") ? &m_def.groups[gi].header : &m_def.groups[gi].footer;
            }
        }
        return true;
    }

    // Runs at each header and at the end; does nothing unless a [Query] is open. It trims the
    // text, refuses empty text, an unclear comment or a second statement, cuts the ending ";" and
    // what follows, and refuses a second query of the same name.
    void finishQuery()
    {
        if (!m_inQuery)
            return;
        m_inQuery = false;
        m_query.sql = m_query.sql.trimmed();
        if (m_query.sql.isEmpty()) {
            // Errors about a query report its header's line.
            m_no = m_query.line;
            fail(QStringLiteral("the query has no SQL text"));
        }
        // A query is one statement: on SQL Server a batch runs every statement in it, with
        // or without a ";" between them (the embedded engine would stop at the first).
        qsizetype unclear = -1;
        const QueryStatements read = readStatements(m_query.sql, &unclear);
        if (unclear >= 0) {
            m_no = m_query.line;
            fail(QStringLiteral("a \"--\" comment of the query (\"%1\") holds a line break other than a line feed (a "
                                "carriage return alone, a form feed), after which the server's reading is not known here; "
                                "end the comment's line with a line feed")
                     .arg(m_query.sql.mid(unclear).simplified().left(40)));
        }
        if (read.second >= 0) {
            m_no = m_query.line;
            fail(QStringLiteral("the query holds more than one statement (\"%1\" %2); a report's query is one statement")
                     .arg(m_query.sql.mid(read.second).simplified().left(40),
                          read.afterSemicolon ? QStringLiteral("follows a \";\"") : QStringLiteral("begins another")));
        }
        // The ";" that ends the one statement, and what follows it, go: the embedded
        // engine takes no text after a statement, a comment included.
        if (read.end >= 0)
            m_query.sql = m_query.sql.left(read.end).trimmed();
        // Names compare in any case; two unnamed queries clash as well.
        for (const auto& q : m_def.queries)
            if (q.name.compare(m_query.name, Qt::CaseInsensitive) == 0) {
                m_no = m_query.line;
                fail(m_query.name.isEmpty() ? QStringLiteral("there are two [Query] sections without a name")
                                            : QStringLiteral("there are two queries called %1").arg(m_query.name));
            }
        // A copy is stored; m_query is replaced at the next [Query].
        m_def.queries.push_back(m_query);
    }

    bool splitKey(const QString& line, QString& key, QString& value) const
    {
        // Splits at the first "=", so a value may hold "=": "Title = a = b" gives the key Title
        // and the value "a = b".
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq < 0)
            return false;
        key = line.left(eq).trimmed();
        value = line.mid(eq + 1).trimmed();
        return true;
    }

    static QString unquote(const QString& v)
    {
        // One pair of surrounding double quotes is removed and each "" inside becomes ": "Say
        // ""hi""" gives Say "hi". Any other text is returned as it is.
        if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
            return v.mid(1, v.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
        return v;
    }

    // A value without a trailing comment (";" outside quotes).
    static QString stripComment(const QString& v)
    {
        // A ";" begins a comment only outside quotes and at the start or after a space, so "a;b"
        // keeps its ";" while "a ;b" gives "a".
        bool inQuote = false;
        for (int i = 0; i < v.size(); ++i) {
            if (v[i] == QLatin1Char('"'))
                inQuote = !inQuote;
            else if (v[i] == QLatin1Char(';') && !inQuote && (i == 0 || v[i - 1].isSpace()))
                return v.left(i).trimmed();
        }
        return v.trimmed();
    }

    bool yesNo(const QString& v)
    {
        // Compared in any case; anything other than the six words fails.
        const QString s = v.toLower();
        if (s == QLatin1String("yes") || s == QLatin1String("true") || s == QLatin1String("1"))
            return true;
        if (s == QLatin1String("no") || s == QLatin1String("false") || s == QLatin1String("0"))
            return false;
        fail(QStringLiteral("\"%1\" should be yes or no").arg(v));
    }

    double number(const QString& v, const QString& what)
    {
        bool ok = false;
        const double d = v.trimmed().toDouble(&ok);
        if (!ok || d < 0)
            fail(QStringLiteral("%1 should be a number, not \"%2\"").arg(what, v));
        return d;
    }

    ReportExpression expression(const QString& text)
    {
        // ReportExpression's own message is thrown again with the file name and line.
        try {
            return ReportExpression::parse(text);
        } catch (const ReportError& e) {
            fail(e.message());
        }
    }

    ReportTemplate templ(const QString& text)
    {
        try {
            return ReportTemplate::parse(text);
        } catch (const ReportError& e) {
            fail(e.message());
        }
    }

    static bool isName(const QString& s)
    {
        // ASCII letters, digits and _, not starting with a digit.
        static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        return re.match(s).hasMatch();
    }

    void handle(const QString& line)
    {
        // Only non-blank, non-comment lines outside a query reach here. Section::None means text
        // came before any header.
        switch (m_section) {
        case Section::None:
            fail(QStringLiteral("text before the first section (a report file starts with [Report])"));
        case Section::Report: return reportKey(line);
        case Section::Parameters: return parameterLine(line);
        case Section::Tables: return tableLine(line);
        case Section::Formulas: return formulaLine(line);
        case Section::Columns: return columnLine(line);
        case Section::Group: return groupKey(line);
        case Section::Band: return bandLine(line);
        case Section::Query: return;
        }
    }

    void reportKey(const QString& line)
    {
        QString key, value;
        if (!splitKey(line, key, value))
            fail(QStringLiteral("\"%1\" should be written as a setting = value").arg(line));
        // The comment is stripped before unquoting, so a ";" inside a quoted title stays.
        value = stripComment(value);
        const QString k = key.toLower();
        if (k == QLatin1String("title")) {
            m_def.title = unquote(value);
        } else if (k == QLatin1String("paper")) {
            const QString v = value.toLower();
            if (v == QLatin1String("letter"))
                m_def.paper = QPageSize::Letter;
            else if (v == QLatin1String("legal"))
                m_def.paper = QPageSize::Legal;
            else if (v == QLatin1String("a4"))
                m_def.paper = QPageSize::A4;
            else if (v == QLatin1String("a5"))
                m_def.paper = QPageSize::A5;
            else
                fail(QStringLiteral("the paper \"%1\" is not known (Letter, Legal, A4 or A5)").arg(value));
        } else if (k == QLatin1String("orientation")) {
            const QString v = value.toLower();
            if (v == QLatin1String("portrait"))
                m_def.orientation = QPageLayout::Portrait;
            else if (v == QLatin1String("landscape"))
                m_def.orientation = QPageLayout::Landscape;
            else
                fail(QStringLiteral("the orientation should be Portrait or Landscape, not \"%1\"").arg(value));
        } else if (k == QLatin1String("margins")) {
            // One number sets all four margins: "10" gives 10 mm each. "15, 10, 15, 10" sets left,
            // top, right, bottom in that order; two or three numbers fail.
            const QStringList parts = value.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
            if (parts.size() == 1) {
                const double m = number(parts[0], QStringLiteral("Margins"));
                for (double& x : m_def.margins)
                    x = m;
            } else if (parts.size() == 4) {
                for (int i = 0; i < 4; ++i)
                    m_def.margins[i] = number(parts[i], QStringLiteral("Margins"));
            } else {
                fail(QStringLiteral("Margins takes one number or four (left, top, right, bottom) in millimetres"));
            }
        } else if (k == QLatin1String("font")) {
            // The last comma splits the family from the size: "DejaVu Sans, 9" gives family DejaVu
            // Sans and size 9.
            const int comma = int(value.lastIndexOf(QLatin1Char(',')));
            if (comma < 0)
                fail(QStringLiteral("Font should be written as family, size (DejaVu Sans, 9)"));
            m_def.fontFamily = unquote(value.left(comma).trimmed());
            m_def.fontSize = number(value.mid(comma + 1), QStringLiteral("The font size"));
            if (m_def.fontSize < 4 || m_def.fontSize > 72)
                fail(QStringLiteral("the font size should be between 4 and 72 points"));
        } else {
            fail(QStringLiteral("[Report] has no setting called %1").arg(key));
        }
    }

    // A line is "Name[: type] [= value]": "Ward: text = "North"" gives the name Ward, type Text
    // and value North. The value is kept as written and not checked against the type here.
    void parameterLine(const QString& line)
    {
        QString head = line, value;
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq >= 0) {
            head = line.left(eq).trimmed();
            value = unquote(stripComment(line.mid(eq + 1)));
        }
        ReportDefinition::Parameter p;
        p.line = m_no;
        const int colon = int(head.indexOf(QLatin1Char(':')));
        p.name = (colon < 0 ? head : head.left(colon)).trimmed();
        if (!isName(p.name))
            fail(QStringLiteral("\"%1\" is not a parameter name (letters, digits and _)").arg(p.name));
        if (colon >= 0) {
            const QString t = head.mid(colon + 1).trimmed().toLower();
            if (t == QLatin1String("text"))
                p.type = ReportDefinition::ParamType::Text;
            else if (t == QLatin1String("number"))
                p.type = ReportDefinition::ParamType::Number;
            else if (t == QLatin1String("date"))
                p.type = ReportDefinition::ParamType::Date;
            else
                fail(QStringLiteral("the parameter type should be text, number or date, not \"%1\"").arg(t));
        }
        // A second parameter of the same name, in any case, fails.
        if (m_def.parameter(p.name))
            fail(QStringLiteral("the parameter %1 is written twice").arg(p.name));
        p.value = value;
        m_def.parameters.push_back(p);
    }

    void tableLine(const QString& line)
    {
        QString key, value;
        // Written as "Name = location"; the location is only required to be non-empty.
        if (!splitKey(line, key, value) || !isName(key))
            fail(QStringLiteral("a table is written as name = database.owner.table"));
        value = stripComment(value);
        if (value.isEmpty())
            fail(QStringLiteral("the table %1 has no location").arg(key));
        if (m_def.table(key))
            fail(QStringLiteral("the table %1 is written twice").arg(key));
        m_def.tables.push_back({key, value});
    }

    void formulaLine(const QString& line)
    {
        QString key, value;
        // The whole text after "=" is the expression; no ";" comment is cut from it.
        if (!splitKey(line, key, value) || !isName(key))
            fail(QStringLiteral("a formula is written as name = expression"));
        if (m_def.formula(key))
            fail(QStringLiteral("the formula %1 is written twice").arg(key));
        // The line is kept with the formula so later errors can point at it.
        m_def.formulas.push_back({key, expression(value), m_no});
    }

    void columnLine(const QString& line)
    {
        // Written as "name width [left|center|right] [format]": "Amount 25 right #,##0.00" gives
        // width 25, right alignment and format "#,##0.00".
        const QStringList parts = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (parts.size() < 2)
            fail(QStringLiteral("a column is written as name width [left|center|right] [format]"));
        ReportDefinition::Column c;
        c.name = parts[0];
        if (!isName(c.name))
            fail(QStringLiteral("\"%1\" is not a column name").arg(c.name));
        c.widthMm = number(parts[1], QStringLiteral("The width of column %1").arg(c.name));
        int next = 2;
        // The alignment is optional: a third word that is not one of them begins the format
        // instead.
        if (parts.size() > 2) {
            const QString a = parts[2].toLower();
            if (a == QLatin1String("left"))
                c.align = Qt::AlignLeft, next = 3;
            else if (a == QLatin1String("right"))
                c.align = Qt::AlignRight, next = 3;
            else if (a == QLatin1String("center") || a == QLatin1String("centre"))
                c.align = Qt::AlignHCenter, next = 3;
        }
        // The format's words are joined again with single spaces, then a ";" comment is cut off.
        c.format = QStringList(parts.mid(next)).join(QLatin1Char(' '));
        c.format = stripComment(c.format);
        for (const auto& o : m_def.columns)
            if (o.name.compare(c.name, Qt::CaseInsensitive) == 0)
                fail(QStringLiteral("the column %1 is written twice").arg(c.name));
        m_def.columns.push_back(c);
    }

    void groupKey(const QString& line)
    {
        QString key, value;
        if (!splitKey(line, key, value))
            fail(QStringLiteral("\"%1\" should be written as a setting = value").arg(line));
        // Settings go to the group most recently declared.
        auto& g = m_def.groups[m_group];
        const QString k = key.toLower();
        // By and Tree are parsed as expressions exactly as written; the other settings take ";"
        // comments.
        if (k == QLatin1String("by")) {
            g.by = expression(value);
        } else if (k == QLatin1String("tree")) {
            g.tree = expression(value);
        } else if (k == QLatin1String("newpage")) {
            g.newPage = yesNo(stripComment(value));
        } else if (k == QLatin1String("repeatheader")) {
            g.repeatHeader = yesNo(stripComment(value));
        } else if (k == QLatin1String("sort")) {
            const QString v = stripComment(value).toLower();
            if (v == QLatin1String("original"))
                g.sort = ReportDefinition::GroupSort::Original;
            else if (v == QLatin1String("ascending"))
                g.sort = ReportDefinition::GroupSort::Ascending;
            else if (v == QLatin1String("descending"))
                g.sort = ReportDefinition::GroupSort::Descending;
            else
                fail(QStringLiteral("Sort should be original, ascending or descending"));
        } else {
            fail(QStringLiteral("[Group] has no setting called %1").arg(key));
        }
    }

    // Splits at "|" outside braces and quoted texts.
    QStringList splitCells(const QString& line)
    {
        // Quotes count only inside braces, so an apostrophe in plain cell text ("Patient's") does
        // not hide a "|". A "|" inside {…}, or inside a quoted text within them, stays in the
        // cell.
        QStringList out;
        QString cur;
        int depth = 0;
        QChar quote;
        for (const QChar c : line) {
            if (!quote.isNull()) {
                cur += c;
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (depth > 0 && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
                quote = c;
            } else if (c == QLatin1Char('{')) {
                ++depth;
            } else if (c == QLatin1Char('}')) {
                --depth;
            } else if (c == QLatin1Char('|') && depth == 0) {
                out << cur;
                cur.clear();
                continue;
            }
            // The braces and quote characters themselves stay in the cell text.
            cur += c;
        }
        out << cur;
        return out;
    }

    void bandLine(const QString& line)
    {
        // The first part holds the line's options and each part after it is a cell: "bold | {Name}
        // | {Ward} |" gives the option bold and two cells.
        const QStringList parts = splitCells(line);
        if (parts.size() < 2)
            fail(QStringLiteral("a line of a band is written as [options] | cell | cell ... (it has no \"|\")"));
        ReportDefinition::Line l;
        l.line = m_no;
        lineOptions(parts[0], l);
        for (int i = 1; i < parts.size(); ++i)
            l.cells.push_back(templ(parts[i].trimmed()));
        // A line that ends with "|" has no last cell.
        if (l.cells.size() > 1 && parts.last().trimmed().isEmpty())
            l.cells.pop_back();
        // A line with a single cell needs no columns; a line with several needs a [Columns]
        // section earlier in the file and no more cells than it lists.
        if (l.cells.size() > 1) {
            if (m_def.columns.empty())
                fail(QStringLiteral("a line with several cells needs a [Columns] section before it"));
            if (l.cells.size() > m_def.columns.size())
                fail(QStringLiteral("the line has %1 cells but [Columns] lists %2")
                         .arg(l.cells.size())
                         .arg(m_def.columns.size()));
        }
        m_band->lines.push_back(std::move(l));
    }

    // Everything after the first free-standing "when" (any case) is the condition. The text before
    // it is a list of options split on commas and spaces, each checked in order, so a later
    // alignment replaces an earlier one.
    void lineOptions(const QString& text, ReportDefinition::Line& l)
    {
        QString rest = text.trimmed();
        static const QRegularExpression whenRe(QStringLiteral("(^|\\s)when(\\s|$)"), QRegularExpression::CaseInsensitiveOption);
        const auto m = whenRe.match(rest);
        if (m.hasMatch()) {
            const QString cond = rest.mid(m.capturedEnd()).trimmed();
            if (cond.isEmpty())
                fail(QStringLiteral("\"when\" needs a condition after it"));
            l.when = expression(cond);
            rest = rest.left(m.capturedStart()).trimmed();
        }
        const QStringList opts = rest.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
        for (const QString& o : opts) {
            const QString k = o.toLower();
            if (k == QLatin1String("bold"))
                l.bold = true;
            else if (k == QLatin1String("italic"))
                l.italic = true;
            else if (k == QLatin1String("underline"))
                l.underline = true;
            else if (k == QLatin1String("left"))
                l.align = Qt::AlignLeft;
            else if (k == QLatin1String("right"))
                l.align = Qt::AlignRight;
            else if (k == QLatin1String("center") || k == QLatin1String("centre"))
                l.align = Qt::AlignHCenter;
            else if (k == QLatin1String("rule-above"))
                l.ruleAbove = true;
            else if (k == QLatin1String("rule-below"))
                l.ruleBelow = true;
            else if (k.startsWith(QLatin1String("size="))) {
                // The number is read from the option as written; only its name was lowered.
                l.size = number(o.mid(5), QStringLiteral("size"));
                if (l.size < 4 || l.size > 72)
                    fail(QStringLiteral("size should be between 4 and 72 points"));
            } else if (k.startsWith(QLatin1String("gap=")))
                l.gapMm = number(o.mid(4), QStringLiteral("gap"));
            else
                fail(QStringLiteral("the line option \"%1\" is not known").arg(o));
        }
    }

    // Checks that need the whole file: every group has By, and the margins and column widths fit
    // the page.
    void finish()
    {
        for (const auto& g : m_def.groups)
            if (g.by.isEmpty()) {
                m_no = g.line;
                fail(QStringLiteral("[Group %1] needs By = the field the rows are grouped on").arg(g.name));
            }
        double width = 0;
        for (const auto& c : m_def.columns)
            width += c.widthMm;
        // Zero margins here make fullRect the paper's whole size, turned for landscape.
        const QPageLayout layout(QPageSize(m_def.paper), m_def.orientation, QMarginsF());
        const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
        // A4 portrait is 210 mm wide; with 15 mm margins each side 180 mm are usable, so columns
        // totalling 181 mm fail. The 0.05 mm allows for decimal rounding of the widths.
        const double usable = paper.width() - m_def.margins[0] - m_def.margins[2];
        if (usable <= 10 || paper.height() - m_def.margins[1] - m_def.margins[3] <= 10)
            failFile(QStringLiteral("the margins leave no room on the page"));
        if (width > usable + 0.05)
            failFile(QStringLiteral("the columns are %1 mm wide but the page has room for %2 mm")
                         .arg(width, 0, 'f', 1)
                         .arg(usable, 0, 'f', 1));
        // Names in the queries must be parameters or tables.
        static const QRegularExpression brace(QStringLiteral("\\{([^{}]*)\\}"));
        for (const auto& q : m_def.queries) {
            for (auto it = brace.globalMatch(q.sql); it.hasNext();) {
                QString name = it.next().captured(1).trimmed();
                // "{?ToDate + 1}": a date parameter some days on.
                static const QRegularExpression daysAfter(QStringLiteral("^(\\?\\w+)\\s*\\+\\s*\\d+$"));
                // "{?ToDate + 1}" is checked as the parameter ToDate, which must then be a date.
                if (const auto d = daysAfter.match(name); d.hasMatch()) {
                    name = d.captured(1);
                    const auto* p = m_def.parameter(name.mid(1));
                    // A missing parameter passes here and fails in the general check below.
                    if (p && p->type != ReportDefinition::ParamType::Date) {
                        m_no = q.line;
                        fail(QStringLiteral("the query adds days to {%1}, which is not a date parameter").arg(name));
                    }
                }
                const bool ok = name.startsWith(QLatin1Char('?')) ? m_def.parameter(name.mid(1)) != nullptr
                                                                   : m_def.table(name) != nullptr;
                if (!ok) {
                    m_no = q.line;
                    fail(QStringLiteral("the query uses {%1}, which is neither a parameter nor a table of the report")
                             .arg(name));
                }
            }
        }
    }

    QString m_path;
    QStringList m_lines;
    int m_no = 0;
    Section m_section = Section::None;
    ReportDefinition m_def;
    ReportDefinition::Band* m_band = nullptr;
    int m_group = -1;
    ReportDefinition::Query m_query;
    bool m_inQuery = false;
    QStringList m_seen;
};

} // namespace

// Checks run in order: the path exists, it is a file, ReportFileTrust accepts it, the opened file
// is the one checked (on Unix), and its bytes hold no NUL. Only then is the text decoded as UTF-8
// and parsed.
ReportDefinition ReportDefinition::load(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFileInfo fi(path);
    if (!fi.exists())
        throw ReportError(QStringLiteral("The report file \"%1\" cannot be opened: it does not exist.").arg(shown));
    if (!fi.isFile())
        throw ReportError(QStringLiteral("The report file \"%1\" cannot be opened: it is not a file.").arg(shown));
    // A report's queries run on the user's own connection, with the user's rights: a
    // file that another account may change, or put another in place of, is not run.
    const ReportFileTrust::Verdict trust =
        ReportFileTrust::check(fi.absoluteFilePath(), ReportFileTrust::configuredAdministratorsGroup());
    // A path the trust check finds missing gets the same message as one that is not a file.
    if (trust.missing)
        throw ReportError(QStringLiteral("The report file \"%1\" cannot be opened: it is not a file.").arg(shown));
    if (!trust.refusal.isEmpty())
        throw ReportError(QStringLiteral("The report file \"%1\" is not opened: %2, and a report reads the database with "
                                         "your rights. Ask the hospital's administrators to let only themselves change "
                                         "the Reports folder, its files and the folders above it.")
                              .arg(shown, trust.refusal));
    // The file checked is the file read: opened where the links lead, and compared.
    QFile f(trust.resolved);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report file \"%1\" cannot be opened: %2.").arg(shown, f.errorString()));
#ifdef Q_OS_UNIX
    // The device and inode of the open handle must equal those the trust check saw; if the file
    // was swapped in between, loading stops.
    struct stat opened {};
    if (::fstat(f.handle(), &opened) != 0 || quint64(opened.st_dev) != trust.device
        || quint64(opened.st_ino) != trust.inode)
        throw ReportError(QStringLiteral("The report file \"%1\" is not opened: it was replaced while it was being "
                                         "opened. Try again, and tell the hospital's administrators.")
                              .arg(shown));
#endif
    const QByteArray bytes = f.readAll();
    // A file with a NUL byte is refused before decoding.
    if (bytes.contains('\0'))
        throw ReportError(QStringLiteral("The report file \"%1\" is not a valid report: it is not a text file.").arg(shown));
    // The path as given goes to parse, so messages and filePath show it as the user named it.
    return parse(QString::fromUtf8(bytes), path);
}

ReportDefinition ReportDefinition::parse(const QString& text, const QString& path)
{
    FileParser p(text, path);
    // The lines are parsed first, so a faulty line is reported before a missing [Report] is.
    ReportDefinition d = p.run();
    // Needs a line that begins, after spaces, with "[Report]" in any case.
    if (!text.contains(QRegularExpression(QStringLiteral("^\\s*\\[\\s*Report\\s*\\]"), QRegularExpression::MultilineOption |
                                                                                       QRegularExpression::CaseInsensitiveOption)))
        throw ReportError(QStringLiteral("The report file \"%1\" is not a valid report: it has no [Report] section.")
                              .arg(QDir::toNativeSeparators(path)));
    return d;
}

// The [Query] written without a name.
const ReportDefinition::Query* ReportDefinition::mainQuery() const { return query(QString()); }

// Linear search in file order; the first match in any case is returned. The pointer points into
// the vector and stays valid while the vector is not changed.
const ReportDefinition::Query* ReportDefinition::query(const QString& name) const
{
    for (const auto& q : queries)
        if (q.name.compare(name, Qt::CaseInsensitive) == 0)
            return &q;
    return nullptr;
}

const ReportDefinition::Formula* ReportDefinition::formula(const QString& name) const
{
    for (const auto& f : formulas)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const ReportDefinition::Parameter* ReportDefinition::parameter(const QString& name) const
{
    for (const auto& p : parameters)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const ReportDefinition::Table* ReportDefinition::table(const QString& name) const
{
    for (const auto& t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Index of the first group with that name in any case, or -1 when there is none.
int ReportDefinition::groupIndex(const QString& name) const
{
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Only the last part of the path, with no folders.
QString ReportDefinition::fileName() const { return QFileInfo(filePath).fileName(); }
