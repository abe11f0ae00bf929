#include "db/StandIns.h"

#include "data/Recordset.h"
#include <QDate>

namespace {

using StandIns::arg;

/// Station..sp_Nurse_Check_Patient_IsSeniorCitizen (ID number): one row when the
/// patient of the admission or visit holds a senior citizen's ID or is 60 or older on
/// the server's date (by birth date, or the recorded age when the birth date is
/// missing); no row otherwise.
Recordset isSeniorCitizen(Connection& c, const QVariantList& args)
{
    const QString id = arg(args, 0);
    const Recordset rs = c.Open(
        QStringLiteral("SELECT M.HospNum, M.BirthDate, M.Age, M.SeniorCitizenID FROM Patient_Data..tbMaster M "
                       "WHERE M.HospNum IN (SELECT HospNum FROM Patient_Data..tbPatient WHERE IDNum = ? "
                       "UNION SELECT HospNum FROM Patient_Data..tbOutPatient WHERE IDNum = ?)"),
        {id, id});
    const QStringList columns = {QStringLiteral("HospNum"), QStringLiteral("SeniorCitizenID")};
    if (rs.isEmpty())
        return Recordset(columns, {});
    bool senior = !rs.text(0, QStringLiteral("SeniorCitizenID")).trimmed().isEmpty();
    if (!senior) {
        const QDate born = rs.date(0, QStringLiteral("BirthDate")).date();
        if (born.isValid()) {
            const QDate today = c.serverNow().date();
            senior = born.addYears(60) <= today;
        } else {
            senior = !rs.isNull(0, QStringLiteral("Age")) && rs.number(0, QStringLiteral("Age")) >= 60;
        }
    }
    if (!senior)
        return Recordset(columns, {});
    return Recordset(columns, {{rs.value(0, 0), rs.value(0, QStringLiteral("SeniorCitizenID"))}});
}

} // namespace

void register_sp_Nurse_Check_Patient_IsSeniorCitizen()
{
    StandIns::addProc(QStringLiteral("Station..sp_Nurse_Check_Patient_IsSeniorCitizen"), isSeniorCitizen);
}
