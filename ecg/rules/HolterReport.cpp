/*
 * Reads, saves and prints the Holter report of an ECG request. Saving goes through saveReport,
 * whose callback calls the Holter procedure with an update flag and the backquoted texts. The
 * patient's master record and the composed address supply the print values passed to
 * prepareHolterPrint.
 */
#include "ecg/rules/HolterReport.h"

#include "data/Connection.h"
#include "data/Formats.h"

namespace ecg {

std::optional<HolterReport> loadHolterReport(const QString& requestNum)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT Height, Weight, BP, FinalReport, ExamTime FROM Clinical_Area..tbECGHolterReport "
                       "WHERE RequestNum = ?"),
        {requestNum.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    // Fields are taken by name into the struct's own order (height, weight, bp, examTime,
    // finalReport), not in the column order of the query.
    return HolterReport{rs.text(0, QStringLiteral("Height")), rs.text(0, QStringLiteral("Weight")),
                        rs.text(0, QStringLiteral("BP")), rs.text(0, QStringLiteral("ExamTime")),
                        rs.text(0, QStringLiteral("FinalReport"))};
}

ReportSaved saveHolterReport(const ReportSave& save, const HolterReport& r)
{
    // The lambda captures save and r by reference; saveReport calls it directly before returning,
    // so both stay alive while it runs.
    return saveReport(save, [&](Connection& c, bool update) {
        c.CallProc(QStringLiteral("Clinical_Area..spECG_SaveHolterReport"),
                   {update ? QStringLiteral("1") : QStringLiteral("0"), save.requestNum, backquoted(r.height),
                    backquoted(r.weight), backquoted(r.bp), backquoted(r.examTime), backquoted(r.finalReport)});
    });
}

std::optional<MasterPatient> masterPatient(const QString& hospNum)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT LastName, FirstName, MiddleName, BirthDate, Age, Sex FROM Patient_Data..tbMaster "
                       "WHERE HospNum = ?"),
        {hospNum});
    if (rs.isEmpty())
        return std::nullopt;
    const QDateTime born = rs.date(0, QStringLiteral("BirthDate"));
    return MasterPatient{rs.text(0, QStringLiteral("LastName")), rs.text(0, QStringLiteral("FirstName")),
                         rs.text(0, QStringLiteral("MiddleName")),
                         born.isValid() ? data::formatDate(born, data::fmt::ShownDate) : QString(),
                         rs.text(0, QStringLiteral("Age")), rs.text(0, QStringLiteral("Sex"))};
}

// For example ("A", "", "C", "") builds "A, C, ", which trims to "A, C," and loses the last comma,
// giving "A, C"; with a province the text is returned untrimmed.
QString composeAddress(const QString& houseStreet, const QString& barangay, const QString& town, const QString& province)
{
    QString address;
    for (const QString& part : {houseStreet, barangay, town})
        if (!part.isEmpty())
            address += part + QStringLiteral(", ");
    address += province;
    const QString trimmed = address.trimmed();
    if (!address.isEmpty() && trimmed.endsWith(QLatin1Char(',')))
        address = trimmed.chopped(1);
    return address;
}

void prepareHolterPrint(const HolterPrint& p)
{
    // The result date goes as midnight of its day; the address and the encoder are passed without
    // backquoting.
    CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spECG_PrintHolter"),
                                 {backquoted(p.patientName), p.address, QDateTime(p.resultDate.date(), QTime(0, 0)),
                                  backquoted(p.age), backquoted(p.sex), backquoted(p.height), backquoted(p.weight),
                                  backquoted(p.bp), backquoted(p.finalReport), backquoted(p.readerName + QStringLiteral(", M.D.")),
                                  p.encoder});
}

} // namespace ecg
