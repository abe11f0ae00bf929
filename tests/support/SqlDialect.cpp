#include "tests/support/SqlDialect.h"

#include "data/Connection.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

QString sqliteOnlyConstruct(const QString& sql)
{
    // Words SQL Server does not know, alone or as a function ("name(").
    static const QStringList words = {
        QStringLiteral("LIMIT"),     QStringLiteral("GLOB"),        QStringLiteral("RETURNING"),
        QStringLiteral("PRAGMA"),    QStringLiteral("AUTOINCREMENT"), QStringLiteral("TRUE"),
        QStringLiteral("FALSE"),
    };
    static const QStringList functions = {
        QStringLiteral("IFNULL"),  QStringLiteral("STRFTIME"), QStringLiteral("JULIANDAY"), QStringLiteral("DATETIME"),
        QStringLiteral("DATE"),    QStringLiteral("SUBSTR"),   QStringLiteral("INSTR"),     QStringLiteral("PRINTF"),
        QStringLiteral("TYPEOF"),  QStringLiteral("GROUP_CONCAT"), QStringLiteral("TOTAL"),  QStringLiteral("RANDOM"),
        QStringLiteral("LAST_INSERT_ROWID"), QStringLiteral("CHANGES"),
    };
    const qsizetype n = sql.size();
    QString previousWord;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'') { // a value: '' is a quote inside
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
        if (!c.isSpace())
            previousWord.clear();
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
