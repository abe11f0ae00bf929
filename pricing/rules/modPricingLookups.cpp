/*
 * Answers pricing questions about a patient, an item or a revenue, each with one query or
 * procedure call through CurrentConnection and its inputs bound as parameters. Yes-or-no lookups
 * turn a missing row or a NULL into false, and the rate lookups take the first row through
 * firstMoney. The functions in the pricing namespace either hand back the recordset as it came,
 * for the search and package lists, or turn its rows into a name or a specimen list.
 */
#include "pricing/rules/modPricingLookups.h"

#include "data/Connection.h"

#include <cmath>

namespace {

// T-SQL's ISNUMERIC, as far as an ER number goes: a plain number, blanks around allowed.
bool isNumericText(const QString& text)
{
    // Example: " 12 " passes, while "", "ER-1" and "12a" fail, because the whole trimmed text must
    // convert.
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok && std::isfinite(d); // "inf" and "nan" are words, not numbers
}

data::Money firstMoney(const Recordset& rs, const QString& column)
{
    // Only the first row counts; with no row the result is a default-constructed Money.
    return rs.isEmpty() ? data::Money() : rs.money(0, column);
}

const QString kYes = QStringLiteral("Y");

} // namespace

bool IsHMOAccount(const QString& idNum)
{
    const Recordset rs = CurrentConnection().Open(QStringLiteral("SELECT Clinical_Area.dbo.fn_IsHMO(?) AS IsHmo"),
                                                  {idNum.trimmed()});
    // A missing row, a NULL or any answer other than exactly "Y" (so "y" as well) counts as not
    // HMO.
    return !rs.isEmpty() && !rs.isNull(0, QStringLiteral("IsHmo")) && rs.text(0, QStringLiteral("IsHmo")) == kYes;
}

bool IsERPatient(const QString& idNum)
{
    // ISNUMERIC is the server's own; the test runs here so the statement suits both engines.
    const Recordset rs =
        CurrentConnection().Open(QStringLiteral("SELECT ERNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {idNum});
    // A patient with no out-patient row or a NULL ERNum is not an ER patient.
    return !rs.isEmpty() && !rs.isNull(0, QStringLiteral("ERNum")) && isNumericText(rs.text(0, QStringLiteral("ERNum")));
}

data::Money GetOtherRevenueHMORate(const QString& itemId, const QString& rateLetter, const QString& sectionId)
{
    // Only "A" to "J" name a column; the name is built from that fixed set, never from input.
    static const QString letters = QStringLiteral("ABCDEFGHIJ");
    // Example: "C" reads HMORateC; "c", "K", "" or "AB" return a default Money without any query.
    if (rateLetter.size() != 1 || !letters.contains(rateLetter[0]))
        return {};
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT HMORateA, HMORateB, HMORateC, HMORateD, HMORateE, HMORateF, HMORateG, HMORateH, "
                       "HMORateI, HMORateJ FROM Build_File..tbCootherRevenue WHERE OtherRevenueID = ? AND OtherSectionid = ?"),
        {itemId, sectionId.trimmed()});
    // The appended letter always names one of the ten selected columns, since it passed the check
    // above.
    return firstMoney(rs, QStringLiteral("HMORate") + rateLetter);
}

bool IsPatientInICU(const QString& idNum)
{
    const Recordset rs = CurrentConnection().Open(QStringLiteral("SELECT B.StationID FROM PATIENT_DATA..tbPatient A "
                                                                 "INNER JOIN BUILD_FILE..TbCoRoom B ON A.RoomID = B.RoomID "
                                                                 "WHERE A.IdNum = ?"),
                                                  {idNum});
    if (rs.isEmpty() || rs.isNull(0, QStringLiteral("StationID")))
        return false;
    const QString station = rs.text(0, QStringLiteral("StationID"));
    // The station code is compared exactly, without trimming.
    return station == QLatin1String("ICU") || station == QLatin1String("NUR") || station == QLatin1String("PICU");
}

data::Money GetPTHMOIcuRate(const QString& examId, const QString& columnName)
{
    Q_UNUSED(columnName);
    return firstMoney(CurrentConnection().Open(
                           QStringLiteral("SELECT HMOIcuRate FROM Build_File..tbcoPTExam WHERE PTExamID = ?"), {examId}),
                       QStringLiteral("HMOIcuRate"));
}

data::Money GetPTIcuRate(const QString& examId, const QString& columnName)
{
    Q_UNUSED(columnName);
    return firstMoney(
        CurrentConnection().Open(QStringLiteral("SELECT IcuRate FROM Build_File..tbcoPTExam WHERE PTExamID = ?"), {examId}),
        QStringLiteral("IcuRate"));
}

bool IsNonFixRate(const QString& revenueId, const QString& itemId)
{
    // These two revenues return before any query; any other gives true only for a FixRate of
    // exactly "N".
    if (revenueId == QLatin1String("CS") || revenueId == QLatin1String("PH"))
        return false;
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT FixRate FROM Billing..tbBillExamListing WHERE RevenueID = ? AND ItemID = ?"),
        {revenueId, itemId});
    return !rs.isEmpty() && !rs.isNull(0, QStringLiteral("FixRate")) && rs.text(0, QStringLiteral("FixRate")) == QLatin1String("N");
}

data::Money GetItemRate(const QString& accountNum, const QString& revenueId, const QString& itemId)
{
    // The agreed rate is the RateA column of the procedure's first row.
    return firstMoney(
        CurrentConnection().CallProc(QStringLiteral("Build_File..spBuild_GetItemRate"), {accountNum, revenueId, itemId}),
        QStringLiteral("RateA"));
}

bool CanAddItems(const QString& accountNum)
{
    // Any row from the procedure means yes; its contents are not looked at.
    return CurrentConnection().CallProc(QStringLiteral("Build_File..spBuild_CanAddItems"), {accountNum}).RecordCount() > 0;
}

QString GetLabSectionID(const QString& labExamId)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT COALESCE(LabSectionID, '') AS LabSectionID FROM Build_File..tbcoLabExam WHERE LabExamID = ?"),
        {labExamId});
    // COALESCE turns a NULL section into '' in the statement, and a missing exam gives "" here, so
    // the result is an empty string rather than a null one in both cases.
    return rs.isEmpty() ? QString(QLatin1String("")) : rs.text(0, QStringLiteral("LabSectionID")).trimmed();
}

QString pricing::labExamName(const QString& labExamId)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT LabExam FROM Build_File..tbCoLabExam WHERE LabExamID = ?"), {labExamId});
    // Only the first row's name is used, trimmed.
    return rs.RecordCount() > 0 ? rs.text(0, QStringLiteral("LabExam")).trimmed() : QString();
}

QList<pricing::Specimen> pricing::specimensOfExam(const QString& labExamId)
{
    // A specimen without a name in the specimen master shows its ID instead.
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT A.SpecimenID, COALESCE(NULLIF(B.Specimen, ''), A.SpecimenID) AS Specimen "
                       "FROM Build_File..tbcoLabSpecimenExam A "
                       "LEFT OUTER JOIN Build_File..tbcoLabSpecimen B ON A.SpecimenID = B.SpecimenID "
                       "WHERE A.LabExamID = ? ORDER BY Specimen"),
        {labExamId});
    QList<Specimen> out;
    // Rows keep the statement's order by display name, so a specimen without a name sorts by its
    // ID among the names.
    for (int i = 0; i < rs.RecordCount(); ++i)
        out.push_back({rs.text(i, QStringLiteral("SpecimenID")), rs.text(i, QStringLiteral("Specimen"))});
    return out;
}

namespace {

// The package type of admission packages in the build file.
const int kAdmissionPackageType = 18;

}

Recordset pricing::searchRevenues(const QString& text, const QString& employeeCode)
{
    // The first argument is always "0"; the recordset goes back unread.
    return CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_SearchRevenue"),
                                        {QStringLiteral("0"), text, employeeCode});
}

Recordset pricing::userRevenues(const QString& employeeCode, const QString& text)
{
    // Only access rows with Status 1 count and DISTINCT drops repeated grants; the name matches
    // through a LIKE pattern with backslash as its escape character, the code only when it equals
    // the untrimmed text.
    return CurrentConnection().Open(
        QStringLiteral("SELECT DISTINCT RevenueID, RevenueName FROM Clinical_Area..tbGenericAccess "
                       "WHERE UserID = ? AND Status = 1 AND (RevenueName LIKE ? ESCAPE '\\' OR RevenueID = ?) "
                       "ORDER BY RevenueID"),
        {employeeCode, likePrefix(text), text});
}

Recordset pricing::admissionPackages()
{
    return CurrentConnection().CallProc(QStringLiteral("STATION..sp_Get_AdmPackages"), {kAdmissionPackageType});
}

Recordset pricing::packageItems(const QString& packageCode)
{
    // The package code is trimmed before the call.
    return CurrentConnection().CallProc(QStringLiteral("STATION..sp_Get_ADMPackage_Items"), {packageCode.trimmed()});
}
