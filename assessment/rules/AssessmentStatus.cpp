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
    AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), employeeCode,
                                            QStringLiteral("Cancel Assessment : ") + transNum + QStringLiteral(";"));
    revoking.commit();
}

void AuditReprint(const QString& number, const QString& employeeCode)
{
    AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), employeeCode,
                                            QStringLiteral("Re-Print Assessment Slip : ") + number);
}

} // namespace assessment
