#include "data/DbError.h"
#include "db/StandIns.h"

namespace {

// BILLING..spAssess_Revoke (TransNum, assessment number, receipt number): marks one
// assessed line revoked. Only a line still waiting for payment can be: a paid or
// already revoked line, or one that is not there, is refused with an error, so the
// window never reports a revoke that did not happen. The receipt number is not needed.
Recordset revokeAssessmentLine(Connection& c, const QVariantList& args)
{
    const int changed = c.Execute(QStringLiteral("UPDATE Billing..tbCashAssessment SET RecordStatus = 'R', RevokedDate = GETDATE() "
                                                 "WHERE TransNum = ? AND RefNum = ? AND RecordStatus = '0'"),
                                  {StandIns::arg(args, 0).trimmed(), StandIns::arg(args, 1).trimmed()});
    if (changed == 0)
        throw DbError(QStringLiteral("BILLING..spAssess_Revoke"),
                      QStringLiteral("Only an assessment that is still pending can be revoked."));
    return {};
}

} // namespace

void register_spAssess_Revoke() { StandIns::addProc(QStringLiteral("BILLING..spAssess_Revoke"), revokeAssessmentLine); }
