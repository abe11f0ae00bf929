/*
 * Describes the three request-history grids by index and reads a patient's rows for one of them.
 * The grid functions give each grid's title, the kind code the nurse requests component takes, its
 * column count, headers, field names and column widths in twips. Each of them names hgProcessed
 * and hgPending and treats every other index as the results grid. requestHistory passes
 * historyKind to the component held in G on the current connection.
 */
#include "requests/rules/RequestHistory.h"

#include "data/AppError.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "platform/rules/clsRequest.h"

namespace requests {

QString historyTitle(int grid)
{
    switch (grid) {
    case hgProcessed: return QStringLiteral("List of Processed Requests");
    case hgPending: return QStringLiteral("List of Pending Requests");
    default: return QStringLiteral("List of Exams with Results");
    }
}

// Processed gives "1" and pending gives "2". Any other index, hgResults or one out of range, gives
// "3".
QString historyKind(int grid) { return QString::number(grid == hgProcessed ? 1 : grid == hgPending ? 2 : 3); }

int historyCols(int grid) { return grid == hgPending ? 13 : 12; }

const QStringList& historyHeaders()
{
    static const QStringList headers{QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("QTY"),
                                     QStringLiteral("DEPT"), QStringLiteral("REQUEST DATE/TIME"),
                                     QStringLiteral("Code"), QStringLiteral("REQUESTED BY"),
                                     QStringLiteral("PROCESS DATE/TIME"), QStringLiteral("PROCESSED BY"),
                                     QStringLiteral("RESULT DATE/TIME"), QStringLiteral("RESULT BY"),
                                     QStringLiteral("REMARKS")};
    return headers;
}

const QStringList& historyFields()
{
    static const QStringList fields = [] {
        QStringList f = historyHeaders();
        // The field list is the header list with one change: the last entry becomes the
        // component's lower-case "remarks" field.
        f.last() = QStringLiteral("remarks");
        return f;
    }();
    return fields;
}

QVector<int> historyWidths(int grid, int w, int c0)
{
    // Example: a grid 6500 twips wide gives w13 = 500 and w5 = 1300. Column 0 is always 1. The
    // pending list has 13 entries and the other two have 12, matching historyCols.
    const int w13 = qRound(w / 13.0);
    const int w5 = qRound(w / 5.0);
    switch (grid) {
    case hgProcessed: return {1, c0 + 3000, w13, w13, c0 + 2000, w13 + 200, 3000, c0 + 2000, 3000, 0, 0, c0 + 3000};
    case hgPending: return {1, c0 + 3000, w13, w13, c0 + 2000, w13 + 200, w5, 0, 0, 0, 0, c0 + 3000, 1000};
    default: return {1, c0 + 3000, w13, w13, c0 + 2000, w13 + 200, w5, c0 + 2000, w5, c0 + 2000, w5, c0 + 3000};
    }
}

Recordset requestHistory(const QString& idNum, int grid)
{
    // A null component pointer throws here before any call is made, so callers get an AppError
    // rather than a call through null.
    if (!G.NurseRequest)
        throw AppError(QStringLiteral("The nurse requests component is not started."));
    return G.NurseRequest->GetRequests(CurrentConnection(), idNum, historyKind(grid));
}

} // namespace requests
