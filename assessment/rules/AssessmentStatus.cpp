#include "assessment/rules/AssessmentStatus.h"

#include "data/Connection.h"
#include "rights/rules/clsGlobal.h"

#include <QDateTime>

namespace assessment {

StatusKind statusKind(const QString& statusCell)
{
    const QString s = statusCell.trimmed();
    if (s == QLatin1String("PENDING"))
        return StatusKind::Pending;
    if (s == QLatin1String("REVOKED"))
        return StatusKind::Revoked;
    return StatusKind::Other;
}

bool readsAsDate(const QString& statusCell)
{
    static const char* const formats[] = {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd", "yyyy/MM/dd",
                                          "MM/dd/yyyy hh:mm:ss AP", "MM/dd/yyyy HH:mm:ss", "yyyy-MM-dd HH:mm:ss",
                                          "yyyy-MM-ddTHH:mm:ss"};
    for (const char* f : formats) {
        const QString format = QString::fromLatin1(f);
        if (format.contains(u'H') || format.contains(u'h')) {
            if (QDateTime::fromString(statusCell, format).isValid())
                return true;
        } else if (QDate::fromString(statusCell, format).isValid()) {
            return true;
        }
    }
    return false;
}

bool canRevoke(const QString& statusCell) { return statusKind(statusCell) == StatusKind::Pending; }

bool CreditMemoAllowed()
{
    const QVariant status =
        CurrentConnection().scalar(QStringLiteral("SELECT [Status] FROM Clinical_Area..tblGenericSettings WHERE [ID] = ?"),
                                   {QStringLiteral("2")});
    return status.isValid() && !status.isNull() && status.toInt() == 1;
}

Recordset LoadAssessmentStatus(const QString& employeeCode)
{
    return CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_AssessmentStatusLoad"), {employeeCode});
}

Recordset SearchAssessmentStatus(const QString& searchText, const QString& employeeCode)
{
    return CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_AssessmentStatus"),
                                        {searchText.trimmed(), employeeCode});
}

Recordset RefreshAssessmentStatus()
{
    return CurrentConnection().CallProc(QStringLiteral("STATION..sp_AOPD_AssessmentStatus"));
}

void RevokeAssessment(const QString& transNum, const QString& number, const QString& receipt,
                      const QString& employeeCode)
{
    Connection& c = CurrentConnection();
    Transaction revoking(c);
    c.CallProc(QStringLiteral("BILLING..spAssess_Revoke"), {transNum, number, receipt});
    // The line's own number first, as the audit line has always begun, then what the
    // clerk sees of it: the assessment number and the item.
    const Recordset line = c.Open(QStringLiteral("SELECT RevenueID, ItemID, Description FROM Billing..tbCashAssessment "
                                                 "WHERE TransNum = ?"),
                                  {transNum.trimmed()});
    QString seen = number.trimmed();
    if (!line.isEmpty())
        seen += QStringLiteral(" - ")
            + QStringList{line.text(0, QStringLiteral("RevenueID")), line.text(0, QStringLiteral("ItemID")),
                          line.text(0, QStringLiteral("Description"))}
                  .join(u' ')
                  .simplified();
    AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), employeeCode,
                                            QStringLiteral("Cancel Assessment : ") + transNum + QStringLiteral("; ") + seen);
    revoking.commit();
}

QVariantList ReprintSlipParameters(const QString& number, const QString& hospitalName, const QString& hospitalAddress)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT COUNT(*) AS Lines, SUM(CASE WHEN RecordStatus = 'R' THEN 1 ELSE 0 END) AS Revoked "
                       "FROM Billing..tbCashAssessment WHERE RefNum = ?"),
        {number.trimmed()});
    const int lines = rs.isEmpty() ? 0 : rs.value(0, QStringLiteral("Lines")).toInt();
    const bool revoked = lines > 0 && rs.value(0, QStringLiteral("Revoked")).toInt() == lines;
    return {hospitalName, hospitalAddress, number.trimmed(), QStringLiteral("CASH"), QStringLiteral("1"),
            revoked ? QStringLiteral("REPRINT COPY - REVOKED") : QStringLiteral("REPRINT COPY")};
}

void AuditReprint(const QString& number, const QString& employeeCode)
{
    AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), employeeCode,
                                            QStringLiteral("Re-Print Assessment Slip : ") + number);
}

} // namespace assessment
