#include "tests/support/SqlDialect.h"

#include "data/Connection.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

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
            ++i;
            while (i < n) {
                if (sql[i] == u'\'') {
                    if (i + 1 < n && sql[i + 1] == u'\'') { i += 2; continue; }
                    break;
                }
                ++i;
            }
            ++i;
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
                qsizetype j = i;
                while (j < n && sql[j].isSpace())
                    ++j;
                if (j < n && sql[j] == u'(' && functions.contains(word))
                    return word + QStringLiteral("()");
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

void InstallDialectCheck()
{
    Connection::setStatementObserver([](const QString& sql) {
        const QString found = sqliteOnlyConstruct(sql);
        if (!found.isEmpty())
            ADD_FAILURE() << "A statement uses " << found.toStdString()
                          << ", which only the embedded engine accepts:\n" << sql.toStdString();
    });
}
