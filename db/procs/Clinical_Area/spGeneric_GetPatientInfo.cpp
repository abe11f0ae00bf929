/*
 * Builds one patient's header for the given type from an admission, an out-patient visit or the
 * master row alone, and reshapes it into sixteen fixed columns. getPatientInfo sends one of three
 * queries that start with the same master columns and end with the same column names, so the loop
 * after them reads any result the same way. dateOrNull turns each date into a date or a null, and
 * the loop builds the Doctor and Account columns itself.
 */
#include "db/StandIns.h"

#include "data/Recordset.h"
#include <QDateTime>

namespace {

using StandIns::arg;

// A value that toDateTime does not turn into a valid date and time comes back as null, so a caller
// never receives an invalid date.
QVariant dateOrNull(const QVariant& v)
{
    const QDateTime d = toDateTime(v);
    return d.isValid() ? QVariant(d) : QVariant();
}

/// Clinical_Area..spGeneric_GetPatientInfo (patient type, hospital number, ID number):
/// the patient header. "I" reads the admission, "O" the out-patient visit (room "OPD",
/// rate class "A"), any other type the patient's master row alone (rate class "A"), with
/// the room "OPD" when the ID number is an out-patient visit's (it ends in "B": a paid
/// cash exam of an out-patient) and no room otherwise.
/// Account is the company's name, "PERSONAL" when the account is no company's.
/// RoomClassID is the room's class only when the room classification knows it (null
/// otherwise, which leaves the patient without a rate class).
Recordset getPatientInfo(Connection& c, const QVariantList& args)
{
    // Only the type is trimmed. The hospital and ID numbers reach the queries as given, and the ID
    // number is trimmed only for the "B" test below.
    const QString type = arg(args, 0).trimmed();
    const QString hosp = arg(args, 1);
    const QString id = arg(args, 2);

    // Each query adds its own columns after this list, then its FROM. CivilStatus is the status's
    // name when the build file knows the stored code, and the master's own value otherwise.
    const QString common = QStringLiteral(
        "SELECT M.LastName, M.FirstName, M.MiddleName, M.Sex, COALESCE(CS.CivilStatus, M.CivilStatus) AS CivilStatus, "
        "M.BirthDate, M.Age, M.Barangay, M.HospNum, ");
    Recordset rs;
    // Both visit queries match the ID number and the hospital number together. An ID number that
    // belongs to another patient therefore gives no row, and the answer is an empty recordset with
    // the sixteen columns.
    if (type == QLatin1String("I")) {
        rs = c.Open(common + QStringLiteral(
                        "P.IDNum, P.RoomID AS Room, P.AccountNum, CO.Company, P.AdmDate, RC.RoomClassID AS RoomClassID, "
                        "D.LastName AS DrLast, D.FirstName AS DrFirst "
                        "FROM Patient_Data..tbPatient P "
                        "INNER JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum "
                        "LEFT JOIN Build_File..tbCoCivilStatus CS ON CS.CivilStatusID = M.CivilStatus "
                        "LEFT JOIN Build_File..tbCoCompany CO ON CO.AccountNum = P.AccountNum "
                        "LEFT JOIN Build_File..TbCoRoom R ON R.RoomID = P.RoomID "
                        "LEFT JOIN Build_File..tbCoRoomClass RC ON RC.RoomClassID = R.RoomClassID "
                        "LEFT JOIN Build_File..tbCoDoctor D ON D.DoctorID = P.AttendingDr1 "
                        "WHERE P.IDNum = ? AND P.HospNum = ?"),
                    {id, hosp});
    } else if (type == QLatin1String("O")) {
        rs = c.Open(common + QStringLiteral(
                        "P.IDNum, 'OPD' AS Room, P.AccountNum, CO.Company, P.AdmDate, 'A' AS RoomClassID, "
                        "D.LastName AS DrLast, D.FirstName AS DrFirst "
                        "FROM Patient_Data..tbOutPatient P "
                        "INNER JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum "
                        "LEFT JOIN Build_File..tbCoCivilStatus CS ON CS.CivilStatusID = M.CivilStatus "
                        "LEFT JOIN Build_File..tbCoCompany CO ON CO.AccountNum = P.AccountNum "
                        "LEFT JOIN Build_File..tbCoDoctor D ON D.DoctorID = P.DoctorID1 "
                        "WHERE P.IDNum = ? AND P.HospNum = ?"),
                    {id, hosp});
    } else {
        // The test ignores letter case, so an ID number ending in "b" also counts as a visit.
        const bool visit = id.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
        // IDNum and Room are the bound values and are not read from any table. IDNum echoes the
        // argument even when no such visit exists, and the room is an empty text rather than a
        // null. An unknown hospital number gives no row.
        rs = c.Open(common + QStringLiteral(
                        "? AS IDNum, ? AS Room, '' AS AccountNum, NULL AS Company, NULL AS AdmDate, 'A' AS RoomClassID, "
                        "NULL AS DrLast, NULL AS DrFirst "
                        "FROM Patient_Data..tbMaster M "
                        "LEFT JOIN Build_File..tbCoCivilStatus CS ON CS.CivilStatusID = M.CivilStatus "
                        "WHERE M.HospNum = ?"),
                    {id, visit ? QStringLiteral("OPD") : QString(QLatin1String("")), hosp});
    }

    const QStringList columns = {
        QStringLiteral("HospNum"), QStringLiteral("IDNum"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
        QStringLiteral("MiddleName"), QStringLiteral("Sex"), QStringLiteral("CivilStatus"), QStringLiteral("BirthDate"),
        QStringLiteral("Age"), QStringLiteral("Room"), QStringLiteral("Account"), QStringLiteral("AccountNum"),
        QStringLiteral("AdmDate"), QStringLiteral("Barangay"), QStringLiteral("Doctor"), QStringLiteral("RoomClassID")};
    QVector<QVector<QVariant>> rows;
    // Each value is read by its column name, so the order of each query's select list does not
    // matter here.
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const QString company = rs.text(i, QStringLiteral("Company")).trimmed();
        // Doctor stays null when no doctor was joined, and the master-only query always selects
        // NULL for it. Otherwise both name parts are trimmed and the result reads "DR. LAST,
        // FIRST".
        QVariant doctor;
        if (!rs.isNull(i, QStringLiteral("DrLast")))
            doctor = QStringLiteral("DR. %1, %2")
                         .arg(rs.text(i, QStringLiteral("DrLast")).trimmed(), rs.text(i, QStringLiteral("DrFirst")).trimmed());
        // Only BirthDate and AdmDate pass through dateOrNull. A blank or missing company becomes
        // "PERSONAL", and every other column goes out as it was read.
        rows.push_back({rs.value(i, QStringLiteral("HospNum")), rs.value(i, QStringLiteral("IDNum")),
                        rs.value(i, QStringLiteral("LastName")), rs.value(i, QStringLiteral("FirstName")),
                        rs.value(i, QStringLiteral("MiddleName")), rs.value(i, QStringLiteral("Sex")),
                        rs.value(i, QStringLiteral("CivilStatus")), dateOrNull(rs.value(i, QStringLiteral("BirthDate"))),
                        rs.value(i, QStringLiteral("Age")), rs.value(i, QStringLiteral("Room")),
                        company.isEmpty() ? QVariant(QStringLiteral("PERSONAL")) : QVariant(company),
                        rs.value(i, QStringLiteral("AccountNum")), dateOrNull(rs.value(i, QStringLiteral("AdmDate"))),
                        rs.value(i, QStringLiteral("Barangay")), doctor, rs.value(i, QStringLiteral("RoomClassID"))});
    }
    return Recordset(columns, std::move(rows));
}

} // namespace

void register_spGeneric_GetPatientInfo()
{
    // Binds the procedure's name to getPatientInfo.
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_GetPatientInfo"), getPatientInfo);
}
