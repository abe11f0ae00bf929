// A copy of the hospital-size file for the benchmarks that save: their slips never
// reach the file the other benchmarks read.
#include "bench/HospitalSize.h"

#include "data/Connection.h"
#include "db/EmbeddedDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace HospitalSize {

QString scratchCopy()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString source = path();
        {
            // Whatever a run before left in the file's log is folded back first.
            auto c = EmbeddedDb::openForUse(source, false);
            ensureReceivables(*c);
            ensurePendingRequests(*c);
            Connection::EmbeddedOnlySql own;
            c->Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        const QString copy = dir.filePath(QStringLiteral("hospital-copy.db"));
        if (!QFile::copy(source, copy)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
            std::exit(5);
        }
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        return copy;
    }();
    return file;
}

}
