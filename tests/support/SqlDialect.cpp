/*
 * Checks each SQL statement the program runs on the embedded SQLite engine for what SQL Server
 * would refuse, and records what it saw. sqliteOnlyConstruct scans the raw text character by
 * character for SQLite-only words, functions, marks and operators, then hands over to
 * sqliteOnlyStructure. That function works on tokenizeSql's tokens and on QueryBlocks cut from
 * them, looking for row values, ungrouped columns, aliases used too early and ordered subqueries.
 * Separate token walks find three-part names, EXEC targets and tables named without a database,
 * and dialectProblem runs all of these in a fixed order and reports the first problem found.
 * InstallDialectCheck puts dialectProblem behind Connection's statement observer, and the
 * process-wide StatementsSeen keeps every statement under a mutex and writes its sets to files at
 * exit.
 */
#include "tests/support/SqlDialect.h"
#include "tests/support/SqlTokens.h"
#include "tests/support/SaveLocks.h"

#include "data/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Where a quoted value that starts at `open` ends: past its closing quote ('' is a
// quote inside it).
qsizetype pastValue(const QString& sql, qsizetype open)
{
    const qsizetype n = sql.size();
    qsizetype i = open + 1;
    // Example: for "'it''s' x" with open 0, the doubled quote at 3 jumps i to 5, the quote at 6
    // ends the loop, and 7 (the space) is returned. An unclosed value runs i to n and gives n + 1,
    // which ends the caller's loop.
    while (i < n) {
        if (sql[i] == u'\'') {
            if (i + 1 < n && sql[i + 1] == u'\'') {
                i += 2;
                continue;
            }
            break;
        }
        ++i;
    }
    return i + 1;
}

// ---------------------------------------------------------------------------------
// What SQLite takes in a statement's shape and SQL Server refuses: a row value, a
// function with SQLite's arguments, a column neither grouped nor aggregated, an alias
// used before the select list is made, an ordered subquery.

bool isSymbol(const SqlToken& t, const char* s) { return t.kind == SqlToken::Symbol && t.text == QLatin1String(s); }
// Both compare the token's text to a name given in capitals, so they match only when the token's
// text is in capitals. The alias code below makes the same assumption by upper-casing only Name
// tokens.
bool isWord(const SqlToken& t, const char* w) { return t.kind == SqlToken::Word && t.text == QLatin1String(w); }
bool isPlainName(const SqlToken& t)
{
    // A keyword or an @variable is never a column or an alias, so both are left out here.
    return t.kind == SqlToken::Name
        || (t.kind == SqlToken::Word && !isSqlKeyword(t.text) && !t.text.startsWith(u'@'));
}


bool isAggregate(const QString& word)
{
    static const QStringList aggregates = {
        QStringLiteral("COUNT"), QStringLiteral("SUM"),   QStringLiteral("MIN"),  QStringLiteral("MAX"),
        QStringLiteral("AVG"),   QStringLiteral("COUNT_BIG"), QStringLiteral("STDEV"), QStringLiteral("STDEVP"),
        QStringLiteral("VAR"),   QStringLiteral("VARP"),  QStringLiteral("STRING_AGG"), QStringLiteral("GROUPING"),
        QStringLiteral("CHECKSUM_AGG"),
    };
    // Exact match on the capitalised name, so callers pass token text as the tokenizer gives it.
    return aggregates.contains(word);
}

// The columns an expression (tokens [from, to)) names outside aggregates and subqueries,
// in capitals, by their last part; whether it holds an aggregate.
struct ExpressionColumns {
    // Column names in capitals, repeats kept, in the order they appear.
    QStringList columns;
    // Set by any aggregate call other than a bare OVER window.
    bool aggregate = false;
    // Set by a "*" that reads every column, as in "*" alone or "t.*", but not by a multiplication.
    bool star = false;
};

// Example: "SUM(Qty) * 2 + a.Price" skips SUM's bracket and marks aggregate. The "*" follows ")"
// and so multiplies, "a" is a qualifier, and the result is columns [PRICE] with star false.
ExpressionColumns columnsOf(const SqlTokens& t, int from, int to)
{
    static const QStringList dateParts = {
        QStringLiteral("DATEADD"), QStringLiteral("DATEDIFF"), QStringLiteral("DATEPART"), QStringLiteral("DATENAME"),
        QStringLiteral("DATETRUNC"), QStringLiteral("DATEDIFF_BIG"),
    };
    ExpressionColumns out;
    for (int i = from; i < to; ++i) {
        const SqlToken& k = t[i];
        const bool call = i + 1 < to && isSymbol(t[i + 1], "(");
        // A subquery's columns belong to its own QueryBlock, so they are checked there and not
        // against this block's GROUP BY.
        if (isSymbol(k, "(") && i + 1 < to && isWord(t[i + 1], "SELECT")) {
            i = closingBracket(t, i); // a subquery answers for itself
            continue;
        }
        if (k.kind == SqlToken::Word && call && (isAggregate(k.text) || k.text == QLatin1String("OVER"))) {
            // OVER's bracket, with its PARTITION BY and ORDER BY columns, is skipped, but only a
            // real aggregate marks the expression. A windowed SUM(x) OVER (...) is therefore still
            // marked, through SUM.
            out.aggregate = out.aggregate || k.text != QLatin1String("OVER");
            i = closingBracket(t, i + 1);
            continue;
        }
        if (k.kind == SqlToken::Word && call && dateParts.contains(k.text)) {
            // Example: DATEADD(day, 1, d) moves i from DATEADD to "(" and then to "day", and the
            // loop's ++i steps past it, so "day" is never taken for a column.
            ++i; // the "(": its first argument is a date part, no column
            ++i;
            continue;
        }
        if (k.kind == SqlToken::Word && call && k.text == QLatin1String("CONVERT")) {
            // Its first argument is a type.
            const int close = closingBracket(t, i + 1);
            int j = i + 2;
            // The first comma one level inside CONVERT's bracket ends the type, so a comma inside
            // varchar(10) at a deeper depth does not stop it. i is left on that comma, and the
            // loop resumes at the value argument.
            while (j < close && !(isSymbol(t[j], ",") && t[j].depth == t[i + 1].depth + 1))
                ++j;
            i = j;
            continue;
        }
        // An AS deeper than the expression's start can only be CAST's. An alias's AS at the item's
        // own depth has already been cut off by the caller.
        if (isWord(k, "AS") && k.depth > t[from].depth) {
            // CAST(x AS type): the type to its ")".
            int j = i + 1;
            while (j < to && t[j].depth >= k.depth && !isSymbol(t[j], ")"))
                ++j;
            // i is left one before the ")", so the loop's ++i lands on it and the type's words are
            // never counted.
            i = j - 1;
            continue;
        }
        if (isSymbol(k, "*")) {
            // The token before "*" decides: after a value, a name, ")" or a mark it is a product.
            // At the start of the item, or after ",", "(" or a keyword, it reads every column.
            const bool multiplies = i > from && (t[i - 1].kind == SqlToken::Number || isPlainName(t[i - 1])
                                                 || isSymbol(t[i - 1], ")") || t[i - 1].kind == SqlToken::Value
                                                 || t[i - 1].kind == SqlToken::Mark);
            if (!multiplies || (i > from && isSymbol(t[i - 1], ".")))
                out.star = true;
            continue;
        }
        // A name followed by "(" is a function, not a column.
        if (!isPlainName(k) || call)
            continue;
        if (i + 1 < to && isSymbol(t[i + 1], "."))
            continue; // a qualifier: the column follows
        out.columns << k.text.toUpper();
    }
    return out;
}

// One SELECT and its clauses at its own depth.
struct QueryBlock {
    // All fields are indexes into the token vector of the whole statement.
    int select = 0;
    int end = 0; // past its last token
    int depth = 0;
    int listFrom = 0, listTo = 0; // the select list
    // Each is -1 when the block lacks that clause. GROUP and ORDER point at their first word, so
    // their items start two tokens later.
    int where = -1, groupBy = -1, having = -1, orderBy = -1;
    bool top = false, offset = false;
};

// Every SELECT token starts a block, so each subquery and each branch of a UNION gets its own
// block.
QVector<QueryBlock> queryBlocks(const SqlTokens& t)
{
    QVector<QueryBlock> out;
    const int n = int(t.size());
    for (int s = 0; s < n; ++s) {
        if (!isWord(t[s], "SELECT"))
            continue;
        QueryBlock b;
        b.select = s;
        b.depth = t[s].depth;
        int i = s + 1;
        while (i < n && (isWord(t[i], "DISTINCT") || isWord(t[i], "ALL")))
            ++i;
        // TOP n or TOP (expr), with PERCENT and WITH TIES, is stepped over so that the select list
        // starts at its first item.
        if (i < n && isWord(t[i], "TOP")) {
            b.top = true;
            ++i;
            if (i < n && isSymbol(t[i], "("))
                i = closingBracket(t, i) + 1;
            else
                ++i;
            while (i < n && (isWord(t[i], "PERCENT") || isWord(t[i], "WITH") || isWord(t[i], "TIES")))
                ++i;
        }
        b.listFrom = i;
        b.listTo = -1;
        int j = i;
        for (; j < n; ++j) {
            const SqlToken& k = t[j];
            // Tokens deeper than the SELECT belong to nested subqueries and are skipped, so their
            // WHERE or GROUP BY is never taken as this block's.
            if (k.depth < b.depth) // the ")" that closes the subquery
                break;
            if (k.depth != b.depth)
                continue;
            if (isWord(k, "UNION") || isWord(k, "EXCEPT") || isWord(k, "INTERSECT") || isSymbol(k, ";"))
                break;
            const bool by = j + 1 < n && isWord(t[j + 1], "BY");
            // The select list ends at the first of these at the block's own depth. Without any of
            // them, as in "SELECT 1", it runs to the block's end.
            if (b.listTo < 0 && (isWord(k, "FROM") || isWord(k, "WHERE") || (isWord(k, "GROUP") && by)
                                 || (isWord(k, "ORDER") && by) || isWord(k, "INTO")))
                b.listTo = j;
            // WHERE keeps its first position, while GROUP BY, HAVING and ORDER BY keep their last.
            if (isWord(k, "WHERE") && b.where < 0)
                b.where = j;
            else if (isWord(k, "GROUP") && by)
                b.groupBy = j;
            else if (isWord(k, "HAVING"))
                b.having = j;
            else if (isWord(k, "ORDER") && by)
                b.orderBy = j;
            else if (isWord(k, "OFFSET"))
                b.offset = true;
        }
        b.end = j;
        if (b.listTo < 0)
            b.listTo = j;
        out << b;
    }
    return out;
}

// The parts of [from, to) between commas at `depth`.
QVector<std::pair<int, int>> listItems(const SqlTokens& t, int from, int to, int depth)
{
    // Example: "a, f(b, c), d" at depth 0 gives three ranges, because f's comma is deeper. An
    // empty range gives no items, and a trailing empty part is not added.
    QVector<std::pair<int, int>> items;
    int start = from;
    for (int i = from; i < to; ++i)
        if (isSymbol(t[i], ",") && t[i].depth == depth) {
            items.push_back({start, i});
            start = i + 1;
        }
    if (start < to)
        items.push_back({start, to});
    return items;
}

// The clause of a block that starts at `at` runs to the next clause of the block.
int clauseEnd(const QueryBlock& b, int at)
{
    // Example: with where 5, groupBy 9, orderBy 14 and end 20, the WHERE clause at 5 ends at 9.
    int end = b.end;
    for (const int next : {b.where, b.groupBy, b.having, b.orderBy})
        if (next > at && next < end)
            end = next;
    return end;
}

// Tokens joined with single spaces, so a select item and a GROUP BY item compare equal whatever
// spacing the statement used.
QString itemText(const SqlTokens& t, int from, int to)
{
    QStringList parts;
    for (int i = from; i < to; ++i)
        parts << t[i].text;
    return parts.join(u' ');
}

QString sqliteOnlyStructure(const QString& sql)
{
    const SqlTokens t = tokenizeSql(sql);
    const int n = int(t.size());
    for (int i = 0; i < n; ++i) {
        const SqlToken& k = t[i];
        const bool call = i + 1 < n && isSymbol(t[i + 1], "(");
        // SQL Server's SUBSTRING needs all three arguments, where SQLite lets the length go.
        if (call && isWord(k, "SUBSTRING") && argumentsAt(t, i + 1) < 3)
            return QStringLiteral("SUBSTRING() without its length");
        // SQLite's scalar MAX(a, b) and MIN(a, b). SQL Server has only the one-argument
        // aggregates.
        if (call && (isWord(k, "MAX") || isWord(k, "MIN")) && argumentsAt(t, i + 1) > 1)
            return k.text + QStringLiteral("() of several values");
        if (isSymbol(k, "(") && !(i + 1 < n && isWord(t[i + 1], "SELECT")) && argumentsAt(t, i) > 1) {
            // A list in brackets compared as one value: "(a, b) IN (...)", "(a, b) = (...)".
            // Not the arguments of a function, a table's columns or a list of values.
            static const QStringList before = {QStringLiteral("WHERE"), QStringLiteral("AND"), QStringLiteral("OR"),
                                               QStringLiteral("ON"), QStringLiteral("NOT"), QStringLiteral("HAVING"),
                                               QStringLiteral("WHEN"), QStringLiteral("THEN"), QStringLiteral("ELSE"),
                                               QStringLiteral("SELECT"), QStringLiteral("SET"), QStringLiteral("CASE")};
            // Example: "WHERE (a, b) IN (...)" has WHERE before its bracket, so it is not named.
            // "IN (1, 2)", "VALUES (1, 2)" and "f(x, y)" all have a non-listed word or a name
            // before them, so they pass.
            const bool named = i > 0 && (t[i - 1].kind == SqlToken::Name
                                         || (t[i - 1].kind == SqlToken::Word && !before.contains(t[i - 1].text)));
            const int close = closingBracket(t, i);
            static const QStringList compares = {QStringLiteral("IN"), QStringLiteral("NOT"), QStringLiteral("="),
                                                 QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<"),
                                                 QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
            if (!named && close + 1 < n && compares.contains(t[close + 1].text))
                return QStringLiteral("a row value (a, b) ") + t[close + 1].text;
        }
    }
    for (const QueryBlock& b : queryBlocks(t)) {
        // SQL Server takes ORDER BY in a derived table, a subquery or a CTE only together with TOP
        // or OFFSET.
        if (b.depth > 0 && b.orderBy >= 0 && !b.top && !b.offset)
            return QStringLiteral("ORDER BY in a subquery without TOP");
        const auto items = listItems(t, b.listFrom, b.listTo, b.depth);
        // The aliases the select list makes, other than a column's own name.
        QStringList aliases;
        // Any GROUP BY, or any aggregate in the list, makes every plain column of the list have to
        // be grouped.
        bool aggregated = b.groupBy >= 0;
        QVector<ExpressionColumns> columns;
        QVector<std::pair<int, int>> expressions;
        for (const auto& [from, to] : items) {
            int exprTo = to;
            QString alias;
            // Example: "Qty * 2 AS Twice", "a.b Label", "CASE … END Kind" and "f(x) Total" all end
            // in an alias. A lone "Name" is too short, and in "a.Name" the "." before it is not an
            // alias sign.
            if (to - from >= 2 && isPlainName(t[to - 1])) {
                const SqlToken& before = t[to - 2];
                if (isWord(before, "AS") || isPlainName(before) || isWord(before, "END") || isSymbol(before, ")")
                    || before.kind == SqlToken::Value || before.kind == SqlToken::Number) {
                    alias = t[to - 1].kind == SqlToken::Word ? t[to - 1].text : t[to - 1].text.toUpper();
                    exprTo = isWord(before, "AS") ? to - 2 : to - 1;
                }
            }
            const ExpressionColumns c = columnsOf(t, from, exprTo);
            // An alias that repeats a column of its own expression, as "Ward AS Ward", still names
            // that column in WHERE, so it is not held against the statement.
            if (!alias.isEmpty() && !c.columns.contains(alias))
                aliases << alias;
            aggregated = aggregated || c.aggregate;
            columns << c;
            expressions.push_back({from, exprTo});
        }
        if (aggregated) {
            QStringList grouped;
            QStringList groupedTexts;
            if (b.groupBy >= 0) {
                const int to = clauseEnd(b, b.groupBy);
                grouped = columnsOf(t, b.groupBy + 2, to).columns;
                for (const auto& [from, end] : listItems(t, b.groupBy + 2, to, b.depth))
                    groupedTexts << itemText(t, from, end);
            }
            for (int k = 0; k < columns.size(); ++k) {
                // An item written exactly as a GROUP BY item, such as an expression grouped whole,
                // is accepted without looking at its columns.
                if (groupedTexts.contains(itemText(t, expressions[k].first, expressions[k].second)))
                    continue;
                if (columns[k].star)
                    return QStringLiteral("SELECT * beside an aggregate");
                // Example: "SELECT Ward, COUNT(*) FROM T" has no GROUP BY. COUNT marks it
                // aggregated, and WARD is refused, while COUNT's own "*" was skipped with its
                // bracket.
                for (const QString& column : columns[k].columns)
                    if (!grouped.contains(column))
                        return QStringLiteral("the column %1 neither grouped nor aggregated").arg(column);
            }
        }
        // SQL Server makes the select list's aliases after WHERE, GROUP BY and HAVING.
        for (const int clause : {b.where, b.groupBy, b.having}) {
            // ORDER BY is not walked here, because SQL Server does resolve select-list aliases
            // there.
            if (clause < 0 || aliases.isEmpty())
                continue;
            // GROUP BY's items start after both of its words.
            const int from = clause + (clause == b.groupBy ? 2 : 1);
            const int to = clauseEnd(b, clause);
            for (int i = from; i < to; ++i) {
                if (isSymbol(t[i], "(") && i + 1 < to && isWord(t[i + 1], "SELECT")) {
                    i = closingBracket(t, i);
                    continue;
                }
                if (!isPlainName(t[i]) || (i > 0 && isSymbol(t[i - 1], ".")))
                    continue;
                // A qualifier or a function name is not an alias use.
                if (i + 1 < to && (isSymbol(t[i + 1], ".") || isSymbol(t[i + 1], "(")))
                    continue;
                const QString word = t[i].kind == SqlToken::Word ? t[i].text : t[i].text.toUpper();
                // Example: "SELECT Qty * 2 AS Twice FROM T WHERE Twice > 4" gives "the alias Twice
                // in WHERE", spelled as the statement wrote it.
                if (aliases.contains(word))
                    return QStringLiteral("the alias %1 in %2").arg(t[i].original,
                                                                    clause == b.where    ? QStringLiteral("WHERE")
                                                                    : clause == b.having ? QStringLiteral("HAVING")
                                                                                         : QStringLiteral("GROUP BY"));
            }
        }
    }
    return QString();
}

} // namespace

// Answers the first select-list item, in any block, that reads every column, as its original token
// texts joined with nothing between them. Example: "t.*" comes back as "t.*". COUNT(*) is not such
// an item, because columnsOf skips aggregate brackets.
QString everyColumnRead(const QString& sql)
{
    const SqlTokens t = tokenizeSql(sql);
    for (const QueryBlock& b : queryBlocks(t))
        for (const auto& [from, to] : listItems(t, b.listFrom, b.listTo, b.depth))
            if (columnsOf(t, from, to).star) {
                QString written;
                for (int i = from; i < to; ++i)
                    written += t[i].original;
                return written;
            }
    return QString();
}

// Scans the text once and returns the first SQLite-only construct it meets, in text order. Only
// when there is none does it go on to the token-level shape checks, so a text finding always wins
// over a structural one.
QString sqliteOnlyConstruct(const QString& sql)
{
    // Words SQL Server does not know, alone or as a function ("name("): SQLite's own
    // keywords, and its core, date, aggregate, maths and JSON functions that SQL Server
    // lacks or names otherwise (LENGTH is LEN there, SUBSTR is SUBSTRING, POW is POWER).
    static const QStringList words = {
        QStringLiteral("LIMIT"),     QStringLiteral("GLOB"),        QStringLiteral("RETURNING"),
        QStringLiteral("PRAGMA"),    QStringLiteral("AUTOINCREMENT"), QStringLiteral("TRUE"),
        QStringLiteral("FALSE"),     QStringLiteral("REGEXP"),
        QStringLiteral("NOTNULL"),   QStringLiteral("VACUUM"),      QStringLiteral("ATTACH"),
        QStringLiteral("DETACH"),    QStringLiteral("REINDEX"),     QStringLiteral("STRICT"),
        QStringLiteral("WITHOUT"),   QStringLiteral("CURRENT_DATE"), QStringLiteral("CURRENT_TIME"),
    };
    static const QStringList functions = {
        QStringLiteral("IFNULL"),  QStringLiteral("STRFTIME"), QStringLiteral("JULIANDAY"), QStringLiteral("DATETIME"),
        QStringLiteral("DATE"),    QStringLiteral("TIME"),     QStringLiteral("UNIXEPOCH"), QStringLiteral("TIMEDIFF"),
        QStringLiteral("SUBSTR"),  QStringLiteral("INSTR"),    QStringLiteral("PRINTF"),    QStringLiteral("FORMAT"),
        QStringLiteral("TYPEOF"),  QStringLiteral("GROUP_CONCAT"), QStringLiteral("TOTAL"),  QStringLiteral("RANDOM"),
        QStringLiteral("RANDOMBLOB"), QStringLiteral("ZEROBLOB"), QStringLiteral("HEX"),     QStringLiteral("UNHEX"),
        QStringLiteral("QUOTE"),   QStringLiteral("LENGTH"),   QStringLiteral("OCTET_LENGTH"), QStringLiteral("LIKE"),
        QStringLiteral("LIKELY"),  QStringLiteral("UNLIKELY"), QStringLiteral("LIKELIHOOD"), QStringLiteral("LAST_INSERT_ROWID"),
        QStringLiteral("CHANGES"), QStringLiteral("TOTAL_CHANGES"), QStringLiteral("SQLITE_VERSION"),
        QStringLiteral("LN"),      QStringLiteral("LOG2"),     QStringLiteral("POW"),       QStringLiteral("MOD"),
        QStringLiteral("TRUNC"),   QStringLiteral("JSON"),     QStringLiteral("JSON_EXTRACT"), QStringLiteral("JSON_ARRAY"),
        QStringLiteral("JSON_OBJECT"), QStringLiteral("JSON_GROUP_ARRAY"), QStringLiteral("MEDIAN"),
    };
    // SQL Server's reserved words that SQLite takes as plain names.
    static const QStringList reservedNames = {
        QStringLiteral("KEY"),  QStringLiteral("FILE"),   QStringLiteral("PLAN"),   QStringLiteral("RULE"),
        QStringLiteral("PUBLIC"), QStringLiteral("LINENO"), QStringLiteral("USER"),
    };
    static const QStringList sqliteCollations = {
        QStringLiteral("NOCASE"), QStringLiteral("RTRIM"), QStringLiteral("BINARY"),
    };
    const qsizetype n = sql.size();
    QString previousWord;
    // After IS (or IS NOT) SQL Server takes only NULL: SQLite's "a IS b" and
    // "IS [NOT] DISTINCT FROM" compare values.
    int afterIs = 0; // 1 after IS, 2 after IS NOT
    // SQLite's OFFSET goes with LIMIT; SQL Server knows OFFSET only in OFFSET … ROWS FETCH.
    const bool fetches = sql.contains(QRegularExpression(QStringLiteral("\\bFETCH\\b"),
                                                         QRegularExpression::CaseInsensitiveOption));
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'') { // a value: '' is a quote inside
            // Example: "x IS 'a'" is refused here, because only NULL may follow IS.
            if (afterIs > 0)
                return QStringLiteral("IS with a value");
            i = pastValue(sql, i);
            previousWord.clear();
            continue;
        }
        if (c == u'[') {
            const qsizetype end = sql.indexOf(u']', i);
            // Bracketed names are skipped whole, so "[Key]" or "[User]" never counts as a word. An
            // unclosed bracket ends the scan.
            i = end < 0 ? n : end + 1;
            previousWord.clear();
            continue;
        }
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
        // Only a double quote outside values, brackets and comments reaches this point.
        if (c == u'"')
            return QStringLiteral("a double-quoted text");
        if (c == u'`')
            return QStringLiteral("a name in backticks");
        // SQLite's named marks; SQL Server takes only the program's "?".
        if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_'))
            return QStringLiteral("a named mark :name");
        if (c == u'|' && i + 1 < n && sql[i + 1] == u'|')
            return QStringLiteral("||");
        if (c == u'=' && i + 1 < n && sql[i + 1] == u'=')
            return QStringLiteral("==");
        if (c == u'?' && i + 1 < n && sql[i + 1].isDigit())
            return QStringLiteral("a numbered mark ?NNN");
        if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            // A word runs over letters, digits, "_" and "$", so a digit inside a name never counts
            // as a value after IS.
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$'))
                ++i;
            // A name after a dot is a column or table, not a keyword.
            const bool qualified = start > 0 && sql[start - 1] == u'.';
            const QString word = sql.mid(start, i - start).toUpper();
            if (!qualified && afterIs > 0) {
                // Example: "x IS NOT NULL" moves afterIs from 1 to 2 at NOT. NULL then passes, and
                // the next word resets it to 0.
                if (word == QLatin1String("NOT") && afterIs == 1) {
                    afterIs = 2;
                    previousWord = word;
                    continue;
                }
                if (word != QLatin1String("NULL"))
                    return afterIs == 2 ? QStringLiteral("IS NOT ") + word : QStringLiteral("IS ") + word;
            }
            // afterIs lasts one word: it is set only by IS and cleared by any other word.
            afterIs = (!qualified && word == QLatin1String("IS")) ? 1 : 0;
            if (!qualified && word == QLatin1String("OFFSET") && !fetches)
                return word;
            if (!qualified) {
                if (words.contains(word))
                    return word;
                // Names SQL Server keeps as keywords: a column so named must be [bracketed].
                if (reservedNames.contains(word) && !(word == QLatin1String("KEY")
                                                      && (previousWord == QLatin1String("PRIMARY")
                                                          || previousWord == QLatin1String("FOREIGN"))))
                    return QStringLiteral("the name ") + word;
                if (previousWord == QLatin1String("COLLATE") && sqliteCollations.contains(word))
                    return QStringLiteral("COLLATE ") + word;
                qsizetype j = i;
                // Spaces between a name and "(" are allowed, so "LENGTH (x)" is still caught as
                // LENGTH().
                while (j < n && sql[j].isSpace())
                    ++j;
                if (j < n && sql[j] == u'(' && functions.contains(word))
                    return word + QStringLiteral("()");
                // SQL Server's ROUND needs its length argument.
                if (j < n && sql[j] == u'(' && word == QLatin1String("ROUND") && argumentsAt(sql, j) < 2)
                    return QStringLiteral("ROUND() with one argument");
                // Covers INSERT OR REPLACE and INSERT OR IGNORE.
                if (previousWord == QLatin1String("INSERT") && word == QLatin1String("OR"))
                    return QStringLiteral("INSERT OR");
                if (previousWord == QLatin1String("ON") && word == QLatin1String("CONFLICT"))
                    return QStringLiteral("ON CONFLICT");
                if (previousWord == QLatin1String("NULLS") && (word == QLatin1String("FIRST") || word == QLatin1String("LAST")))
                    return QStringLiteral("NULLS ") + word;
                // REPLACE is refused only as the statement's first word. The REPLACE() string
                // function further on passes.
                if (previousWord.isEmpty() && start == sql.indexOf(QRegularExpression(QStringLiteral("\\S")))
                    && word == QLatin1String("REPLACE"))
                    return QStringLiteral("REPLACE INTO");
                if (word.startsWith(QLatin1String("SQLITE_")))
                    return word;
            }
            // previousWord is kept for qualified names too, and comments do not clear it.
            previousWord = word;
            continue;
        }
        // Any other character, a digit included, ends the previous word, and after IS it counts as
        // a value.
        if (!c.isSpace()) {
            if (afterIs > 0)
                return QStringLiteral("IS with a value");
            previousWord.clear();
        }
        ++i;
    }
    return sqliteOnlyStructure(sql);
}

namespace {

QString canonicalObject(const DottedName& name)
{
    // Takes the third-from-last part as the database and the last part as the object, dropping any
    // schema. Callers pass names of at least three parts.
    const QString db = name.parts[name.parts.size() - 3];
    // Example: "ward.dbo.Beds" becomes "Ward..Beds" when hospitalDatabases() spells the database
    // "Ward", so the list's spelling is used whatever case the statement used.
    for (const QString& known : hospitalDatabases())
        if (known.compare(db, Qt::CaseInsensitive) == 0)
            return known + QStringLiteral("..") + name.parts.last();
    return db + QStringLiteral("..") + name.parts.last();
}

// True for the token right after EXEC or EXECUTE, the name of a called procedure.
bool isCall(const SqlTokens& t, int i) { return i > 0 && (isWord(t[i - 1], "EXEC") || isWord(t[i - 1], "EXECUTE")); }

} // namespace

QStringList serverObjectsNamed(const QString& sql)
{
    QStringList out;
    const SqlTokens t = tokenizeSql(sql);
    for (int i = 0; i < t.size();) {
        if (t[i].kind != SqlToken::Word && t[i].kind != SqlToken::Name) {
            ++i;
            continue;
        }
        const DottedName name = readDottedName(t, i);
        // Three-part names not called through EXEC; the call targets are proceduresCalled's.
        if (name.parts.size() >= 3 && !isCall(t, i))
            out << canonicalObject(name);
        // Jumps past the whole dotted name, and by at least one token, so no part of it is read
        // again as a name of its own.
        i = qMax(name.end, i + 1);
    }
    return out;
}

QStringList proceduresCalled(const QString& sql)
{
    QStringList out;
    const SqlTokens t = tokenizeSql(sql);
    for (int i = 1; i < t.size(); ++i)
        if (isCall(t, i)) {
            const DottedName name = readDottedName(t, i);
            if (!name.parts.isEmpty())
                out << (name.parts.size() >= 3 ? canonicalObject(name) : name.parts.join(u'.'));
        }
    return out;
}

// Answers each table, EXEC target or owner-qualified function that is named with fewer than three
// parts, as the statement wrote it.
QStringList objectsWithoutDatabase(const QString& sql)
{
    const SqlTokens t = tokenizeSql(sql);
    const int n = int(t.size());
    // The names a statement makes for itself: its common table expressions ("x AS (")
    // and the aliases of its tables.
    QStringList own;
    // A CTE's name ("x AS (") becomes one of the statement's own names, and a single-part
    // reference to it is not reported.
    for (int i = 0; i + 2 < n; ++i)
        if (isPlainName(t[i]) && isWord(t[i + 1], "AS") && isSymbol(t[i + 2], "("))
            own << t[i].text.toUpper();
    QVector<std::pair<int, DottedName>> tables; // where a table is named, and how
    // One table of a FROM list or a JOIN at `i`: a name or a derived table, its hints
    // and its alias. Answers the index past it.
    auto tableAt = [&](int i) {
        if (i < n && isSymbol(t[i], "(")) {
            // A derived table is stepped over. Only its alias, taken below, matters.
            i = closingBracket(t, i) + 1;
        } else {
            const DottedName name = readDottedName(t, i);
            if (name.parts.isEmpty())
                return i;
            tables.push_back({i, name});
            i = name.end;
        }
        // Table hints may come before or after the alias, so both places are stepped over.
        if (i + 1 < n && isWord(t[i], "WITH") && isSymbol(t[i + 1], "("))
            i = closingBracket(t, i + 1) + 1;
        if (i < n && isWord(t[i], "AS"))
            ++i;
        if (i < n && isPlainName(t[i])) {
            own << t[i].text.toUpper();
            ++i;
        }
        if (i + 1 < n && isWord(t[i], "WITH") && isSymbol(t[i + 1], "("))
            i = closingBracket(t, i + 1) + 1;
        return i;
    };
    for (int i = 0; i < n; ++i) {
        const SqlToken& k = t[i];
        if (isWord(k, "FROM")) {
            // A comma-separated FROM list is followed only at FROM's own depth, so commas in a
            // select list or a function call deeper down do not start tables.
            int j = tableAt(i + 1);
            while (j < n && isSymbol(t[j], ",") && t[j].depth == k.depth)
                j = tableAt(j + 1);
        } else if (isWord(k, "JOIN") || isWord(k, "INTO") || isWord(k, "UPDATE") || isWord(k, "MERGE")
                   || isWord(k, "USING") || (isWord(k, "DELETE") && !(i + 1 < n && isWord(t[i + 1], "FROM")))) {
            if (isWord(k, "MERGE") && i + 1 < n && isWord(t[i + 1], "INTO"))
                continue;
            tableAt(i + 1);
        } else if (isCall(t, i)) {
            const DottedName name = readDottedName(t, i);
            if (!name.parts.isEmpty())
                tables.push_back({i, name});
        } else if (k.kind == SqlToken::Word && i + 1 < n && isSymbol(t[i + 1], ".") && !(i > 0 && isSymbol(t[i - 1], "."))) {
            // A function named with its owner only: "dbo.fn_X(".
            const DottedName name = readDottedName(t, i);
            // Only an owner and name directly followed by "(" count: "dbo.fn_X(" is a function,
            // while "a.Col" is a column.
            if (name.parts.size() == 2 && name.end < n && isSymbol(t[name.end], "("))
                tables.push_back({i, name});
        }
    }
    QStringList out;
    for (const auto& [at, name] : tables) {
        if (name.parts.size() >= 3)
            continue;
        const QString last = name.parts.last();
        if (last.startsWith(u'#') || last.startsWith(u'@'))
            continue; // the session's own temporary table or table variable
        // Only single-part names can be the statement's own CTEs or aliases. Owner-qualified names
        // are always reported.
        if (name.parts.size() == 1 && own.contains(last.toUpper()))
            continue;
        out << name.parts.join(u'.');
    }
    return out;
}

namespace {

// The list of server objects the program uses directly and of the procedures and
// functions it calls, one "| `Db..Name` | ..." row each, as the database administrators
// read it.
QStringList readServerObjectList(const QString& path)
{
    QFile f(path);
    // A missing file gives an empty list, and with it every three-part name is unlisted.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList names;
    // Only the first cell of a row counts, and only when it is a backquoted "Db..Name".
    static const QRegularExpression row(QStringLiteral("^\\|\\s*`([A-Za-z_]+\\.\\.[A-Za-z0-9_]+)`\\s*\\|"));
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch())
            names << m.captured(1);
    }
    return names;
}

// Counts the TestsOwnSql objects alive on this thread. Nested ones stack, and statements count as
// the tests' own while any is alive.
thread_local int t_testsOwn = 0;

// Every distinct statement and call this test program saw, the program's apart from the
// tests' own, and those the check refused, kept for the suite's count.
struct StatementsSeen {
    // Sets, so a statement run many times is kept once.
    QMutex lock; // a check on a thread of its own may run statements too
    QSet<QString> program;
    QSet<QString> tests;
    QSet<QString> refused; // "program\t…" or "tests\t…"
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Each non-empty set goes to "<program>-<pid>.<suffix>" in the BREVANTA_STATEMENTS_SEEN
    // folder, one statement a line, in no set order. A file that cannot be opened is skipped
    // without notice.
    void write(const QString& suffix, const QSet<QString>& texts) const
    {
        if (texts.isEmpty())
            return;
        QDir().mkpath(QStringLiteral(BREVANTA_STATEMENTS_SEEN));
        QFile f(QStringLiteral(BREVANTA_STATEMENTS_SEEN "/%1-%2.%3")
                    .arg(name.isEmpty() ? QStringLiteral("test") : name)
                    .arg(QCoreApplication::applicationPid())
                    .arg(suffix));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        for (const QString& t : texts)
            f.write(t.toUtf8() + '\n');
    }
    // Runs when static objects are destroyed at program exit, after the last test.
    ~StatementsSeen()
    {
        write(QStringLiteral("program"), program);
        write(QStringLiteral("tests"), tests);
        write(QStringLiteral("refused"), refused);
    }
};

StatementsSeen& statementsSeen()
{
    // Made on first call and destroyed at exit in reverse order of construction.
    static StatementsSeen seen;
    return seen;
}

} // namespace

TestsOwnSql::TestsOwnSql() { ++t_testsOwn; }
TestsOwnSql::~TestsOwnSql() { --t_testsOwn; }
bool TestsOwnSql::active() { return t_testsOwn > 0; }

const QStringList& serverObjectList()
{
    // Read once per program, from the source tree's copy of the list.
    static const QStringList names = readServerObjectList(QStringLiteral(BREVANTA_SOURCE_DIR "/ServerObjects.md"));
    return names;
}

QString unlistedServerObject(const QString& sql)
{
    const QStringList& listed = serverObjectList();
    // Only canonical "Db..Name" forms are tested, case-insensitively, and the first name missing
    // from the list is answered.
    for (const QString& name : serverObjectsNamed(sql) + proceduresCalled(sql))
        if (name.contains(QLatin1String("..")) && !listed.contains(name, Qt::CaseInsensitive))
            return name;
    return QString();
}

QString dialectProblem(const QString& sql, bool testsOwn)
{
    // The dialect check holds for the tests' own statements as well, because they too run on the
    // engine in place of SQL Server.
    const QString found = sqliteOnlyConstruct(sql);
    if (!found.isEmpty())
        return QStringLiteral("A statement uses %1, which only the embedded engine accepts").arg(found);
    // A test's own tables are its own: only the program is held to the list.
    if (testsOwn)
        return QString();
    const QStringList bare = objectsWithoutDatabase(sql);
    if (!bare.isEmpty())
        return QStringLiteral("A statement names %1 without its database, which SQL Server would look for in "
                              "the login's default database")
            .arg(bare.first());
    const QString unlisted = unlistedServerObject(sql);
    if (unlisted.isEmpty()) {
        // The embedded copy of a hospital table holds only the columns the list gives, so
        // "*" there reads no column the list leaves out, where the hospital's table has
        // more (and a column added later would come along unseen).
        const QString star = everyColumnRead(sql);
        if (!star.isEmpty())
            return QStringLiteral("A statement reads every column of a row (%1): name the columns it needs, as the "
                                  "list of server objects (ServerObjects.md) gives them")
                .arg(star);
        return QString();
    }
    // The part before "..", to tell an unknown database from a known database's unlisted object.
    const QString db = unlisted.section(QStringLiteral(".."), 0, 0);
    if (!hospitalDatabases().contains(db, Qt::CaseInsensitive))
        return QStringLiteral("A statement uses %1, of the database %2, which is not one of the hospital's")
            .arg(unlisted, db);
    return QStringLiteral("A statement uses %1, which the list of server objects (ServerObjects.md) does not name")
        .arg(unlisted);
}

void InstallDialectCheck()
{
    // Made before the first statement, so that it is written out after the last.
    statementsSeen();
    Connection::setStatementObserver([](const QString& sql) {
        // Read on the thread that runs the statement, so a TestsOwnSql alive on another thread
        // does not excuse it.
        const bool testsOwn = t_testsOwn > 0;
        const QString problem = dialectProblem(sql, testsOwn);
        {
            StatementsSeen& seen = statementsSeen();
            const QMutexLocker locked(&seen.lock);
            // Whitespace is collapsed, so the same statement laid out differently is kept once.
            const QString text = sql.simplified();
            (testsOwn ? seen.tests : seen.program).insert(text);
            if (!problem.isEmpty())
                seen.refused.insert((testsOwn ? QStringLiteral("tests\t") : QStringLiteral("program\t")) + text);
        }
        // Reported after the lock is released, on the thread that ran the statement.
        if (!problem.isEmpty())
            ADD_FAILURE() << problem.toStdString() << ":\n" << sql.toStdString();
    });
    InstallSaveLockCheck();
}
