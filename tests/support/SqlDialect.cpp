#include "tests/support/SqlDialect.h"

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

// The arguments of the call whose "(" is at `open`: commas outside nested brackets and
// quotes, plus one (none for "()").
int topLevelArguments(const QString& sql, qsizetype open)
{
    int depth = 0;
    int commas = 0;
    bool any = false;
    for (qsizetype i = open; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'') {
            const qsizetype end = sql.indexOf(u'\'', i + 1);
            i = end < 0 ? sql.size() : end;
            any = true;
            continue;
        }
        if (c == u'(') {
            ++depth;
            if (depth > 1)
                any = true;
            continue;
        }
        if (c == u')') {
            if (--depth == 0)
                break;
            continue;
        }
        if (depth == 1 && c == u',')
            ++commas;
        else if (!c.isSpace())
            any = true;
    }
    return any ? commas + 1 : 0;
}

// Where a quoted value that starts at `open` ends: past its closing quote ('' is a
// quote inside it).
qsizetype pastValue(const QString& sql, qsizetype open)
{
    const qsizetype n = sql.size();
    qsizetype i = open + 1;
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

} // namespace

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
        QStringLiteral("WITHOUT"),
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
        QStringLiteral("PUBLIC"), QStringLiteral("LINENO"),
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
            if (afterIs > 0)
                return QStringLiteral("IS with a value");
            i = pastValue(sql, i);
            previousWord.clear();
            continue;
        }
        if (c == u'[') {
            const qsizetype end = sql.indexOf(u']', i);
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
        if (c == u'"')
            return QStringLiteral("a double-quoted text");
        if (c == u'|' && i + 1 < n && sql[i + 1] == u'|')
            return QStringLiteral("||");
        if (c == u'=' && i + 1 < n && sql[i + 1] == u'=')
            return QStringLiteral("==");
        if (c == u'?' && i + 1 < n && sql[i + 1].isDigit())
            return QStringLiteral("a numbered mark ?NNN");
        if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$'))
                ++i;
            // A name after a dot is a column or table, not a keyword.
            const bool qualified = start > 0 && sql[start - 1] == u'.';
            const QString word = sql.mid(start, i - start).toUpper();
            if (!qualified && afterIs > 0) {
                if (word == QLatin1String("NOT") && afterIs == 1) {
                    afterIs = 2;
                    previousWord = word;
                    continue;
                }
                if (word != QLatin1String("NULL"))
                    return afterIs == 2 ? QStringLiteral("IS NOT ") + word : QStringLiteral("IS ") + word;
            }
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
                while (j < n && sql[j].isSpace())
                    ++j;
                if (j < n && sql[j] == u'(' && functions.contains(word))
                    return word + QStringLiteral("()");
                if (j < n && sql[j] == u'(' && word == QLatin1String("ROUND") && topLevelArguments(sql, j) < 2)
                    return QStringLiteral("ROUND() with one argument");
                if (previousWord == QLatin1String("INSERT") && word == QLatin1String("OR"))
                    return QStringLiteral("INSERT OR");
                if (previousWord == QLatin1String("ON") && word == QLatin1String("CONFLICT"))
                    return QStringLiteral("ON CONFLICT");
                if (previousWord.isEmpty() && start == sql.indexOf(QRegularExpression(QStringLiteral("\\S")))
                    && word == QLatin1String("REPLACE"))
                    return QStringLiteral("REPLACE INTO");
                if (word.startsWith(QLatin1String("SQLITE_")))
                    return word;
            }
            previousWord = word;
            continue;
        }
        if (!c.isSpace()) {
            if (afterIs > 0)
                return QStringLiteral("IS with a value");
            previousWord.clear();
        }
        ++i;
    }
    return QString();
}

QStringList serverObjectsNamed(const QString& sql)
{
    QStringList out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    QString previousWord;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'') { // a value: '' is a quote inside
            i = pastValue(sql, i);
            previousWord.clear();
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (c.isLetter() || c == u'_' || c == u'[') {
            // A dotted name: "Db..Name", "Db.dbo.Name", "[Db].[dbo].[Name]".
            QStringList parts;
            qsizetype j = i;
            while (j < n) {
                QString part;
                if (sql[j] == u'[') {
                    const qsizetype end = sql.indexOf(u']', j);
                    if (end < 0)
                        break;
                    part = sql.mid(j + 1, end - j - 1);
                    j = end + 1;
                } else {
                    const qsizetype start = j;
                    while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                        ++j;
                    part = sql.mid(start, j - start);
                }
                parts << part;
                if (j < n && sql[j] == u'.')
                    ++j;
                else
                    break;
                if (j < n && sql[j] == u'.') { // ".." : the owner left out
                    parts << QString();
                    ++j;
                }
            }
            i = qMax(j, i + 1);
            const bool called = previousWord == QLatin1String("EXEC") || previousWord == QLatin1String("EXECUTE");
            previousWord = parts.size() == 1 ? parts[0].toUpper() : QString();
            if (parts.size() < 3 || called)
                continue;
            for (const QString& db : hospitalDatabases())
                if (db.compare(parts[0], Qt::CaseInsensitive) == 0)
                    out << db + QStringLiteral("..") + parts[2];
            continue;
        }
        if (!c.isSpace())
            previousWord.clear();
        ++i;
    }
    return out;
}

namespace {

// The list of server objects the program uses directly, one "| `Db..Name` | ..." row
// each, as the database administrators read it.
QStringList readServerObjectList(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList names;
    static const QRegularExpression row(QStringLiteral("^\\|\\s*`([A-Za-z_]+\\.\\.[A-Za-z0-9_]+)`\\s*\\|"));
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch())
            names << m.captured(1);
    }
    return names;
}

// Every distinct statement and call this test program saw, kept for the suite's count.
struct StatementsSeen {
    QMutex lock; // a check on a thread of its own may run statements too
    QSet<QString> texts;
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    ~StatementsSeen()
    {
        if (texts.isEmpty())
            return;
        QDir().mkpath(QStringLiteral(BREVANTA_STATEMENTS_SEEN));
        QFile f(QStringLiteral(BREVANTA_STATEMENTS_SEEN "/%1-%2.sql")
                    .arg(program.isEmpty() ? QStringLiteral("test") : program)
                    .arg(QCoreApplication::applicationPid()));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        for (const QString& t : texts)
            f.write(t.toUtf8() + '\n');
    }
};

StatementsSeen& statementsSeen()
{
    static StatementsSeen seen;
    return seen;
}

} // namespace

const QStringList& serverObjectList()
{
    static const QStringList names = readServerObjectList(QStringLiteral(BREVANTA_SOURCE_DIR "/ServerObjects.md"));
    return names;
}

QString unlistedServerObject(const QString& sql)
{
    // Tables and functions a test makes for itself to drive the connection; the program
    // never names them.
    static const QStringList testsOwn = {
        QStringLiteral("Clinical_Area..tbNote"),    QStringLiteral("Clinical_Area..tbSlip"),
        QStringLiteral("Clinical_Area..tbCounter"), QStringLiteral("Clinical_Area..tbTestCharge"),
        QStringLiteral("Clinical_Area..fn_TestNested"), QStringLiteral("Clinical_Area..tbTestLine"),
    };
    const QStringList& listed = serverObjectList();
    for (const QString& name : serverObjectsNamed(sql))
        if (!listed.contains(name, Qt::CaseInsensitive) && !testsOwn.contains(name, Qt::CaseInsensitive))
            return name;
    return QString();
}

void InstallDialectCheck()
{
    // Made before the first statement, so that it is written out after the last.
    statementsSeen();
    Connection::setStatementObserver([](const QString& sql) {
        {
            StatementsSeen& seen = statementsSeen();
            const QMutexLocker locked(&seen.lock);
            seen.texts.insert(sql.simplified());
        }
        const QString found = sqliteOnlyConstruct(sql);
        if (!found.isEmpty())
            ADD_FAILURE() << "A statement uses " << found.toStdString()
                          << ", which only the embedded engine accepts:\n" << sql.toStdString();
        const QString unlisted = unlistedServerObject(sql);
        if (!unlisted.isEmpty())
            ADD_FAILURE() << "A statement uses " << unlisted.toStdString()
                          << ", which the list of server objects (ServerObjects.md) does not name:\n" << sql.toStdString();
    });
}
