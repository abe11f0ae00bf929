/*
 * Reads what the ECG ledger prints from the hospital database: one in-patient admission with its
 * master name and company, and the hospital's name, address and tax number. It also runs the
 * procedure that prepares the ledger's lines. frmLedger calls findLedgerAdmission on Enter. On
 * View it calls prepareLedger, then loads the report with ledgerParameters, which pairs
 * installationTexts and the admission's header values with the report's parameter names.
 */
#include "ecg/rules/EcgLedger.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Formats.h"

namespace ecg {

std::optional<LedgerAdmission> findLedgerAdmission(const QString& idNum)
{
    // The master join is inner, so an admission whose hospital number has no master row is not
    // found; the company join is left, so an admission without a company account is still found,
    // with an empty company.
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT P.IDNum, P.HospNum, M.LastName, M.FirstName, M.MiddleName, M.Barangay, P.AccountNum, "
                       "C.Company, P.RoomID, P.AdmDate, P.DcrDate "
                       "FROM Patient_Data..tbPatient P "
                       "JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum "
                       "LEFT JOIN Build_File..tbCoCompany C ON C.AccountNum = P.AccountNum "
                       "WHERE P.IDNum = ?"),
        {idNum.trimmed()});
    // Only the first row is read; an empty result means no such admission.
    if (rs.isEmpty())
        return std::nullopt;
    auto text = [&](const char* column) { return rs.text(0, QString::fromLatin1(column)); };
    LedgerAdmission a;
    a.idNumber = text("IDNum");
    a.hospitalNumber = text("HospNum");
    a.lastName = text("LastName");
    a.firstName = text("FirstName");
    a.middleName = text("MiddleName");
    // Last name, comma, first and middle: Santos, Ana and Cruz give "Santos, Ana Cruz"; an empty
    // middle name leaves a trailing space.
    a.PATIENT = a.lastName + QStringLiteral(", ") + a.firstName + QLatin1Char(' ') + a.middleName;
    // The patients' master keeps the address as one line, the barangay's; the house and
    // street, the town and the province are not kept apart.
    a.ADDRESS1 = QString() + QStringLiteral(", ") + text("Barangay");
    a.ADDRESS2 = QStringLiteral(", ");
    a.ACCTNO = text("AccountNum");
    a.COMPANY = text("Company");
    // The same values as idNumber and hospitalNumber, under the report's parameter names.
    a.ADMISSION = a.idNumber;
    a.HOSPITALNO = a.hospitalNumber;
    a.ROOM = text("RoomID");
    // Each stored date is read once and formatted twice, as the shown date and as the 12-hour
    // time.
    const QDateTime admitted = rs.date(0, QStringLiteral("AdmDate"));
    a.ADMITTED = data::formatDate(admitted, data::fmt::ShownDate);
    a.ADMITTEDTIME = data::formatDate(admitted, data::fmt::ShortTime12);
    const QDateTime discharged = rs.date(0, QStringLiteral("DcrDate"));
    a.DISCHARGED = data::formatDate(discharged, data::fmt::ShownDate);
    a.DISCHARGEDTIME = data::formatDate(discharged, data::fmt::ShortTime12);
    return a;
}

InstallationTexts installationTexts()
{
    Connection& c = CurrentConnection();
    const Recordset rs = c.Open(QStringLiteral("SELECT Company, Address1, Address2 FROM Patient_Data..tbHospitalInfo"));
    InstallationTexts t;
    // With no hospital row every text stays empty.
    if (rs.isEmpty())
        return t;
    t.hospital = rs.text(0, QStringLiteral("Company"));
    t.address = rs.text(0, QStringLiteral("Address1"));
    const QString line2 = rs.text(0, QStringLiteral("Address2")).trimmed();
    if (!line2.isEmpty())
        t.address += (t.address.isEmpty() ? QString() : QStringLiteral(", ")) + line2;
    // A hospital information without the tax number column prints no tax number line:
    // the read of the column alone fails there, and is let go.
    QString tin;
    try {
        // The tax number is read in a query of its own, so a missing column fails only this read
        // and not the name and address above.
        tin = c.scalar(QStringLiteral("SELECT TIN FROM Patient_Data..tbHospitalInfo")).toString().trimmed();
    } catch (const DbError&) {
    }
    if (!tin.isEmpty())
        t.tin = QStringLiteral("TIN: ") + tin;
    return t;
}

void prepareLedger(const QString& patientType, const QString& admission, const QString& employeeCode)
{
    // The procedure's arguments go by position: patient type, admission number, then the employee
    // code.
    CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spECG_Ledger"), {patientType, admission, employeeCode});
}

QString ledgerTitle() { return QStringLiteral("PATIENT'S ELECTROCARDIOGRAM LEDGER"); }

QList<std::pair<QString, QVariant>> ledgerParameters(const LedgerAdmission& a, const InstallationTexts& t,
                                                     const QString& employeeCode)
{
    // Seventeen name and value pairs: five for the hospital, the title and the user, then the
    // admission's twelve header values.
    return {{QStringLiteral("HOSPITAL"), t.hospital},     {QStringLiteral("ADDRESS"), t.address},
            {QStringLiteral("TIN"), t.tin},               {QStringLiteral("TITLE"), ledgerTitle()},
            {QStringLiteral("USERID"), employeeCode},     {QStringLiteral("PATIENT"), a.PATIENT},
            {QStringLiteral("ADDRESS1"), a.ADDRESS1},     {QStringLiteral("ADDRESS2"), a.ADDRESS2},
            {QStringLiteral("ACCTNO"), a.ACCTNO},         {QStringLiteral("COMPANY"), a.COMPANY},
            {QStringLiteral("ADMISSION"), a.ADMISSION},   {QStringLiteral("HOSPITALNO"), a.HOSPITALNO},
            {QStringLiteral("ROOM"), a.ROOM},             {QStringLiteral("ADMITTED"), a.ADMITTED},
            {QStringLiteral("ADMITTEDTIME"), a.ADMITTEDTIME}, {QStringLiteral("DISCHARGED"), a.DISCHARGED},
            {QStringLiteral("DISCHARGEDTIME"), a.DISCHARGEDTIME}};
}

} // namespace ecg
