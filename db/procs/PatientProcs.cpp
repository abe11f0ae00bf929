// Stand-ins of the patient procedures: the patient search, the patient header, the
// senior-citizen check and the ward notes update.
#include "db/procs/PatientProcs.h"

#include "data/Connection.h"
#include "data/Recordset.h"
#include "db/StandIns.h"

#include <QDateTime>

namespace {

using StandIns::arg;

// Highest character there is: every text that begins with a prefix sorts below the
// prefix followed by it, so a prefix match is a range on the (case-blind) index.
const QString kAfterEverything = QString::fromUcs4(U"\U0010FFFF");

QString joinName(const QString& last, const QString& first, const QString& middle)
{
    QString name = last.trimmed();
    const QString given = (first.trimmed() + u' ' + middle.trimmed()).trimmed();
    if (!given.isEmpty())
        name += QStringLiteral(", ") + given;
    return name;
}

QVariant dateOrNull(const QVariant& v)
{
    const QDateTime d = toDateTime(v);
    return d.isValid() ? QVariant(d) : QVariant();
}

/// Clinical_Area..spGeneric_GetPatient (patient type, last name, hospital number,
/// admission number). Type "I" searches the admissions, any other type the out-patient
/// visits. Each criterion is trimmed; a blank one is left out, and every other one
/// matches the beginning of its column, whatever the letter case (the last name, the
/// hospital number, the admission or visit number). With every criterion blank the list
/// holds the patients still in the hospital (no discharge date). Rows come in the order
/// of what was searched, so that the first of a long result come at once from the
/// index: by name for a name (and for the patients in the hospital), by hospital number
/// for a hospital number, by admission number for an admission number; a patient's
/// latest admission first. The dates come as the database holds them (null when
/// missing).
std::unique_ptr<RowStream> getPatientStream(Connection& c, const QVariantList& args)
{
    const bool inPatient = arg(args, 0).trimmed() == QLatin1String("I");
    const QString last = arg(args, 1).trimmed();
    const QString hosp = arg(args, 2).trimmed();
    const QString adm = arg(args, 3).trimmed();

    QString sql = inPatient
        ? QStringLiteral("SELECT M.HospNum, P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.AdmDate, P.BillingDate "
                         "FROM Patient_Data..tbPatient P INNER JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum ")
        : QStringLiteral("SELECT M.HospNum, P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.AdmDate, P.BillingDate "
                         "FROM Patient_Data..tbOutPatient P INNER JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum ");
    QStringList where;
    QVariantList params;
    auto prefix = [&](const QString& column, const QString& value) {
        if (value.isEmpty())
            return;
        where << column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?");
        params << value << value + kAfterEverything;
    };
    prefix(QStringLiteral("M.LastName"), last);
    prefix(QStringLiteral("P.HospNum"), hosp);
    prefix(QStringLiteral("P.IDNum"), adm);
    if (where.isEmpty())
        where << QStringLiteral("P.DcrDate IS NULL");
    QString order = QStringLiteral(" ORDER BY M.LastName, M.FirstName, M.MiddleName, P.AdmDate DESC, P.IDNum");
    if (last.isEmpty() && !hosp.isEmpty())
        order = QStringLiteral(" ORDER BY P.HospNum, P.AdmDate DESC, P.IDNum");
    else if (last.isEmpty() && !adm.isEmpty())
        order = QStringLiteral(" ORDER BY P.IDNum");
    sql += QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND ")) + order;

    return std::make_unique<MappedRowStream>(
        c.OpenStream(sql, params),
        QStringList{QStringLiteral("hospital #"), QStringLiteral("Admission #"), QStringLiteral("Patient Name"),
                    QStringLiteral("admission date"), QStringLiteral("Billing Date")},
        [](const QVector<QVariant>& in, QVector<QVariant>& out) {
            out.resize(5);
            out[0] = in[0];
            out[1] = in[1];
            out[2] = joinName(in[2].toString(), in[3].toString(), in[4].toString());
            out[3] = in[5];
            out[4] = in[6];
        });
}

Recordset getPatient(Connection& c, const QVariantList& args)
{
    std::unique_ptr<RowStream> stream = getPatientStream(c, args);
    QVector<QVector<QVariant>> rows;
    QVector<QVariant> row;
    while (stream->next(row))
        rows.push_back(row);
    return Recordset(stream->columns(), std::move(rows));
}

/// Clinical_Area..spGeneric_GetPatientInfo (patient type, hospital number, ID number):
/// the patient header. "I" reads the admission, "O" the out-patient visit (room "OPD",
/// rate class "A"), any other type the patient's master row alone (rate class "A").
/// Account is the company's name, "PERSONAL" when the account is no company's.
/// RoomClassID is the room's class only when the room classification knows it (null
/// otherwise, which leaves the patient without a rate class).
Recordset getPatientInfo(Connection& c, const QVariantList& args)
{
    const QString type = arg(args, 0).trimmed();
    const QString hosp = arg(args, 1);
    const QString id = arg(args, 2);

    const QString common = QStringLiteral(
        "SELECT M.LastName, M.FirstName, M.MiddleName, M.Sex, COALESCE(CS.CivilStatus, M.CivilStatus) AS CivilStatus, "
        "M.BirthDate, M.Age, M.Barangay, M.HospNum, ");
    Recordset rs;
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
        rs = c.Open(common + QStringLiteral(
                        "? AS IDNum, '' AS Room, '' AS AccountNum, NULL AS Company, NULL AS AdmDate, 'A' AS RoomClassID, "
                        "NULL AS DrLast, NULL AS DrFirst "
                        "FROM Patient_Data..tbMaster M "
                        "LEFT JOIN Build_File..tbCoCivilStatus CS ON CS.CivilStatusID = M.CivilStatus "
                        "WHERE M.HospNum = ?"),
                    {id, hosp});
    }

    const QStringList columns = {
        QStringLiteral("HospNum"), QStringLiteral("IDNum"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
        QStringLiteral("MiddleName"), QStringLiteral("Sex"), QStringLiteral("CivilStatus"), QStringLiteral("BirthDate"),
        QStringLiteral("Age"), QStringLiteral("Room"), QStringLiteral("Account"), QStringLiteral("AccountNum"),
        QStringLiteral("AdmDate"), QStringLiteral("Barangay"), QStringLiteral("Doctor"), QStringLiteral("RoomClassID")};
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const QString company = rs.text(i, QStringLiteral("Company")).trimmed();
        QVariant doctor;
        if (!rs.isNull(i, QStringLiteral("DrLast")))
            doctor = QStringLiteral("DR. %1, %2")
                         .arg(rs.text(i, QStringLiteral("DrLast")).trimmed(), rs.text(i, QStringLiteral("DrFirst")).trimmed());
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

/// STATION..sp_Nurse_Update_OtherInfo (ID number, transplant code, dialysis code,
/// patient type): keeps the admission's or visit's transplant and dialysis state in its
/// ward notes row, adding the row when the patient has none yet. Answers no rows.
Recordset updateOtherInfo(Connection& c, const QVariantList& args)
{
    const QString id = arg(args, 0);
    Transaction tx(c);
    const int n = c.Execute(QStringLiteral("UPDATE Patient_Data..tbPatient2 SET transplantID = ?, dialysisID = ? WHERE IDNum = ?"),
                            {arg(args, 1), arg(args, 2), id});
    if (n == 0)
        c.Execute(QStringLiteral("INSERT INTO Patient_Data..tbPatient2 (IDNum, transplantID, dialysisID, VIP, PatientsMed) "
                                 "VALUES (?, ?, ?, 0, 0)"),
                  {id, arg(args, 1), arg(args, 2)});
    tx.commit();
    return Recordset();
}

} // namespace

void registerPatientProcs()
{
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_GetPatient"), getPatient);
    ProcRegistry::addStream(QStringLiteral("Clinical_Area..spGeneric_GetPatient"), getPatientStream);
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_GetPatientInfo"), getPatientInfo);
    StandIns::addProc(QStringLiteral("Station..sp_Nurse_Check_Patient_IsSeniorCitizen"), isSeniorCitizen);
    StandIns::addProc(QStringLiteral("Station..sp_Nurse_Update_OtherInfo"), updateOtherInfo);
}
