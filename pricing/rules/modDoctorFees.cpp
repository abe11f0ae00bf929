/*
 * Both lookups read the doctor-bill table, count only rows with Status 1 and trim the doctor code
 * first, so a padded code finds the same fees.
 */
#include "pricing/rules/modDoctorFees.h"

#include "data/Connection.h"

namespace pricing {

bool doctorHasActiveFees(const QString& doctorCode)
{
    // Existence only: the query selects the constant 1, and the answer is whether the scalar comes
    // back valid.
    return CurrentConnection()
        .scalar(QStringLiteral("SELECT 1 FROM BUILD_FILE..tbCoDoctorBill WHERE DoctorID = ? AND Status = 1"),
                {doctorCode.trimmed()})
        .isValid();
}

QList<DoctorFee> activeFeesOfDoctor(const QString& doctorCode)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT Description, Amount FROM BUILD_FILE..tbCoDoctorBill "
                       "WHERE DoctorID = ? AND Status = 1 ORDER BY Description"),
        {doctorCode.trimmed()});
    QList<DoctorFee> fees;
    fees.reserve(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r)
        fees.append({rs.text(r, QStringLiteral("Description")), data::Money::fromDb(rs.value(r, QStringLiteral("Amount")))});
    return fees;
}

} // namespace pricing
