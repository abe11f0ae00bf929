#include "platform/rules/clsRequest.h"

#include "data/Connection.h"
#include "data/Formats.h"

namespace {

QString shown(const QVariant& v)
{
    const QDateTime d = toDateTime(v);
    return d.isValid() ? data::formatDate(d, u"mm/dd/yyyy hh:mm AM/PM") : QString();
}

QString person(const Recordset& rs, int row, const char* prefix, const QString& userId)
{
    const QString last = rs.text(row, QLatin1String(prefix) + QStringLiteral("Last")).trimmed();
    const QString first = rs.text(row, QLatin1String(prefix) + QStringLiteral("First")).trimmed();
    if (last.isEmpty() && first.isEmpty())
        return userId;
    return first.isEmpty() ? last : last + QStringLiteral(", ") + first;
}

} // namespace

Recordset clsRequest::GetRequests(Connection& c, const QString& idNum, const QString& kind) const
{
    QString which;
    if (kind == QLatin1String("1"))
        which = QStringLiteral("N.RecordStatus = 'X' AND N.ResultDate IS NULL");
    else if (kind == QLatin1String("2"))
        which = QStringLiteral("COALESCE(N.RecordStatus, '') = ''");
    else if (kind == QLatin1String("3"))
        which = QStringLiteral("N.RecordStatus = 'X' AND N.ResultDate IS NOT NULL");
    QStringList fields{QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("QTY"),
                       QStringLiteral("DEPT"),             QStringLiteral("REQUEST DATE/TIME"),
                       QStringLiteral("Code"),             QStringLiteral("REQUESTED BY"),
                       QStringLiteral("PROCESS DATE/TIME"), QStringLiteral("PROCESSED BY"),
                       QStringLiteral("RESULT DATE/TIME"), QStringLiteral("RESULT BY"),
                       QStringLiteral("remarks")};
    const bool pending = kind == QLatin1String("2");
    if (pending)
        fields << QStringLiteral("RequestNum");
    if (which.isEmpty())
        return Recordset(fields, {});

    // Names by correlated reads: an employee may hold a row per department.
    const QString name = QStringLiteral("(SELECT MAX(P.%1) FROM Password..tbPasswordMain P WHERE P.EmployeeID = N.%2) AS %3");
    const Recordset rs = c.Open(
        QStringLiteral("SELECT N.RequestNum, N.Description, N.Quantity, N.RevenueID, N.RequestDate, N.ItemID, N.UserID, "
                       "N.ProcessDate, N.ProcessedBy, N.ResultDate, N.ResultBy, N.Remarks, ")
            + name.arg(QStringLiteral("LastName"), QStringLiteral("UserID"), QStringLiteral("ReqLast")) + u','
            + name.arg(QStringLiteral("FirstName"), QStringLiteral("UserID"), QStringLiteral("ReqFirst")) + u','
            + name.arg(QStringLiteral("LastName"), QStringLiteral("ProcessedBy"), QStringLiteral("ProcLast")) + u','
            + name.arg(QStringLiteral("FirstName"), QStringLiteral("ProcessedBy"), QStringLiteral("ProcFirst")) + u','
            + name.arg(QStringLiteral("LastName"), QStringLiteral("ResultBy"), QStringLiteral("ResLast")) + u','
            + name.arg(QStringLiteral("FirstName"), QStringLiteral("ResultBy"), QStringLiteral("ResFirst"))
            + QStringLiteral(" FROM Station..tbNurseCommunicationFile N WHERE N.IDNum = ? AND ") + which
            + QStringLiteral(" ORDER BY N.RequestDate, N.RequestNum"),
        {idNum.trimmed()});

    QVector<QVector<QVariant>> rows;
    rows.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const double qty = rs.number(i, QStringLiteral("Quantity"));
        QVector<QVariant> row{rs.value(i, QStringLiteral("Description")),
                              rs.isNull(i, QStringLiteral("Quantity")) ? QVariant() : QVariant(data::plainNumber(qty)),
                              rs.value(i, QStringLiteral("RevenueID")),
                              shown(rs.value(i, QStringLiteral("RequestDate"))),
                              rs.value(i, QStringLiteral("ItemID")),
                              person(rs, i, "Req", rs.text(i, QStringLiteral("UserID"))),
                              shown(rs.value(i, QStringLiteral("ProcessDate"))),
                              person(rs, i, "Proc", rs.text(i, QStringLiteral("ProcessedBy"))),
                              shown(rs.value(i, QStringLiteral("ResultDate"))),
                              person(rs, i, "Res", rs.text(i, QStringLiteral("ResultBy"))),
                              rs.value(i, QStringLiteral("Remarks"))};
        if (pending)
            row << rs.value(i, QStringLiteral("RequestNum"));
        rows.push_back(std::move(row));
    }
    return Recordset(fields, std::move(rows));
}
