#pragma once
// What a laid-out report must show, for the benchmarks that time one: every page
// numbered of the right count, and the figures of its total line.

#include "platform/ReportDocument.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

/// An empty answer when each page of `doc` ends with "Page n of N", else the first that
/// does not.
inline QString reportPagesWrong(const ReportDocument& doc)
{
    const int n = doc.pageCount();
    if (n == 0)
        return QStringLiteral("no page");
    for (int p = 0; p < n; ++p)
        if (!doc.pageText(p).endsWith(QStringLiteral("Page %1 of %2").arg(p + 1).arg(n)))
            return QStringLiteral("page %1 is not numbered of %2").arg(p + 1).arg(n);
    return QString();
}

/// The texts of the last page's line that holds the text `label` (a total line): empty
/// when no line holds it.
inline QStringList reportTotalLine(const ReportDocument& doc, const QString& label)
{
    if (doc.pageCount() == 0)
        return {};
    for (const QStringList& cells : doc.pageLines(doc.pageCount() - 1))
        if (cells.contains(label))
            return cells;
    return {};
}

/// A printed amount ("12,345.60", "-0.50") as a number.
inline double reportAmount(const QString& text)
{
    return QLocale(QLocale::English).toDouble(text);
}
