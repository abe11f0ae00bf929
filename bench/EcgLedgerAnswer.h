#pragma once
// What an admission's ECG ledger must print, for the benchmarks that time it: every ECG
// request of the admission on one line of its own, none twice and none of another
// admission, each page numbered of the right count, and the footer's count of the
// requests.

#include "data/Connection.h"
#include "data/Recordset.h"
#include "platform/ReportDocument.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

/// An empty answer when the ledger `doc` of the admission `admission` is right, else
/// what is wrong with it.
inline QString ecgLedgerWrong(Connection& c, const ReportDocument& doc, const QString& admission)
{
    QStringList expected;
    {
        Connection::EmbeddedOnlySql benchmarkRead;
        const Recordset rs =
            c.Open(QStringLiteral("SELECT RequestNum FROM Clinical_Area..tbECGMaster WHERE IdNum = ?"), {admission});
        for (int r = 0; r < rs.RecordCount(); ++r)
            expected << rs.text(r, QStringLiteral("RequestNum"));
    }
    const int pages = doc.pageCount();
    if (pages == 0)
        return QStringLiteral("no page");
    // A detail line: its number, its date, its request number, ...
    static const QRegularExpression lineNumber(QStringLiteral("^\\d+$"));
    QStringList printed;
    for (int p = 0; p < pages; ++p) {
        const std::vector<QStringList> lines = doc.pageLines(p);
        if (lines.empty() || !lines.back().join(u' ').endsWith(QStringLiteral("page %1 of %2").arg(p + 1).arg(pages)))
            return QStringLiteral("page %1 is not numbered of %2").arg(p + 1).arg(pages);
        for (const QStringList& cells : lines)
            if (cells.size() >= 3 && lineNumber.match(cells[0]).hasMatch())
                printed << cells[2];
    }
    std::sort(expected.begin(), expected.end());
    std::sort(printed.begin(), printed.end());
    if (printed != expected)
        return QStringLiteral("%1 request lines printed for the admission's %2 requests").arg(printed.size()).arg(expected.size());
    const QString counts = QStringLiteral("Requests: %1").arg(expected.size());
    if (!doc.pageText(pages - 1).contains(counts))
        return QStringLiteral("the last page does not say \"%1\"").arg(counts);
    return QString();
}
