#pragma once

#include "data/Connection.h"

#include <QFile>
#include <QString>

/// The pages of an embedded database file as it is written.
struct FilePages {
    int count = 0;
    int size = 0;
};

/// A table of the test's own filled with 400 rows of 300 characters in one transaction:
/// filled last, it owns the file's last page, far from the schema an ordinary start reads.
inline void fillBulkTable(Connection& c)
{
    c.Execute(QStringLiteral("CREATE TABLE Clinical_Area..tbBulk (Text TEXT)"));
    Transaction tx(c);
    for (int i = 0; i < 400; ++i)
        c.Execute(QStringLiteral("INSERT INTO Clinical_Area..tbBulk VALUES (?)"), {QString(300, QChar(u'a' + i % 26))});
    tx.commit();
}

inline FilePages pagesOf(Connection& c)
{
    return {c.scalar(QStringLiteral("PRAGMA page_count")).toInt(), c.scalar(QStringLiteral("PRAGMA page_size")).toInt()};
}

/// Writes over the header of the file's last page (the file closed): the whole-file
/// check then finds the file damaged. False when the file could not be written.
inline bool damageLastPage(const QString& path, FilePages pages)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    f.seek(qint64(pages.count - 1) * pages.size + 8);
    return f.write(QByteArray(64, '\xff')) == 64;
}
