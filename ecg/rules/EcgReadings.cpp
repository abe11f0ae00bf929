/*
 * Drives the ECG readings' load, save and print from one table of values. Each row names a window
 * value and gives the tbHrtECG column it loads from, its place among the 23 arguments of
 * spECG_ResultSave and the 21 of spECG_PrintResult, whether its apostrophes are backquoted, and
 * its width. inOrder walks the table for either procedure and puts each value at its place.
 * loadEcgResult builds its column list and reads back by the same rows. saveEcgResult adds the
 * request number, cardiologist and update flag before the save runs.
 */
#include "ecg/rules/EcgReadings.h"

#include "data/Connection.h"
#include "data/Doctors.h"

#include <QStringList>

namespace ecg {

// Save places 1 to 23 and print places 1 to 21 each appear exactly once below, so every argument
// of both procedures gets a value; a place of 0 leaves the row out of that call.
const std::vector<EcgValue>& ecgValues()
{
    // name, column of tbHrtECG, place in the save, escaped, place in the print, width
    static const std::vector<EcgValue> values = {
        {"UpdateFlag", nullptr, 1, false, 0, 0},
        {"txtRequestNum", nullptr, 2, false, 0, 0},
        {"txtArate", "atrial", 3, true, 7, 50},
        {"txtVrate", "ventric", 4, true, 8, 50},
        {"txtRhythm", "Rhythm", 12, true, 9, 50},
        {"txtAxis", "axis", 18, true, 10, 50},
        {"txtPwave", "pwave", 5, true, 11, 50},
        {"txtPR", "pr_inter", 6, true, 12, 50},
        {"txtQRS", "qrs", 7, true, 15, 50},
        {"txtDuration", "qt_inter", 10, true, 13, 50},
        {"txtQT", "QT", 17, true, 14, 50},
        {"txtST_Twave", "st_seg", 8, true, 16, 50},
        {"txtTwave", "twave", 9, true, 17, 50},
        {"txtTransitionalZone", "TransitionalZone", 19, true, 18, 50},
        {"txtEPosition", "Position", 20, true, 0, 50},
        {"txtInterpretation", "interpret", 11, true, 19, 250},
        {"txtDiagnosis", "diagnosis", 22, true, 0, 1000},
        {"txtBP", "BP", 13, true, 0, 20},
        {"txtWeight", "WT", 16, false, 0, 20},
        {"txtExamTime", "ExamTime", 15, false, 6, 20},
        {"txtResidentID", "ResidentID", 14, false, 0, 10},
        {"ResultDateTime", "resultdate", 21, false, 0, 0},
        {"txtCardiologistID", nullptr, 23, false, 0, 10},
        {"PatientName", nullptr, 0, false, 1, 0},
        {"txtAge", nullptr, 0, false, 2, 0},
        {"ResultDate", nullptr, 0, false, 3, 0},
        {"txtRoom", nullptr, 0, false, 4, 0},
        {"txtDoctor", nullptr, 0, false, 5, 0},
        {"ReaderName", nullptr, 0, false, 20, 0},
        {"Encoder", nullptr, 0, false, 21, 0},
    };
    return values;
}

namespace {

QVariant valueOf(const EcgReading& reading, const EcgValue& v, bool escape)
{
    // A name missing from the reading becomes empty text.
    const QVariant value = reading.value(QString::fromLatin1(v.name), QString());
    // Only text values of rows marked escaped are backquoted, and only when the save asks; dates
    // and the print pass as they are.
    if (escape && v.escaped && value.metaType().id() == QMetaType::QString)
        return backquoted(value.toString());
    return value;
}

QVariantList inOrder(const EcgReading& reading, int count, int EcgValue::*place, bool escape)
{
    // The list starts with count empty values and each row fills slot place minus one: txtRhythm,
    // save place 12, fills index 11. Places of 0 or above count are skipped.
    QVariantList out(count);
    for (const EcgValue& v : ecgValues())
        if (const int at = v.*place; at > 0 && at <= count)
            out[at - 1] = valueOf(reading, v, escape);
    return out;
}

} // namespace

QVariantList resultSaveValues(const EcgReading& reading)
{
    return inOrder(reading, kEcgSaveValues, &EcgValue::saveAt, true);
}

QVariantList printValues(const EcgReading& reading)
{
    return inOrder(reading, kEcgPrintValues, &EcgValue::printAt, false);
}

std::optional<EcgReading> loadEcgResult(const QString& requestNum)
{
    QStringList columns;
    for (const EcgValue& v : ecgValues())
        if (v.column)
            columns << QString::fromLatin1(v.column);
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT %1 FROM Clinical_Area..tbHrtECG WHERE RequestNum = ?").arg(columns.join(QStringLiteral(", "))),
        {requestNum.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    EcgReading reading;
    for (const EcgValue& v : ecgValues()) {
        if (!v.column)
            continue;
        const QString column = QString::fromLatin1(v.column);
        // Width 0 marks ResultDateTime, the one loaded row with that width, which is read as a
        // date; every other column is read as text.
        if (v.width == 0)
            reading.insert(QString::fromLatin1(v.name), rs.date(0, column));
        else
            reading.insert(QString::fromLatin1(v.name), rs.text(0, column));
    }
    return reading;
}

ReportSaved saveEcgResult(const ReportSave& save, EcgReading reading)
{
    // These come from the save, not from the window, and replace any values given under those
    // names.
    reading.insert(QStringLiteral("txtRequestNum"), save.requestNum.trimmed());
    reading.insert(QStringLiteral("txtCardiologistID"), save.cardioId);
    return saveReport(save, [&](Connection& c, bool update) {
        // Set inside the callback because only saveReport knows whether a report is saved already:
        // "1" for an update, "0" for a first save.
        reading.insert(QStringLiteral("UpdateFlag"), update ? QStringLiteral("1") : QStringLiteral("0"));
        c.CallProc(QStringLiteral("Clinical_Area..spECG_ResultSave"), resultSaveValues(reading));
    });
}

std::optional<data::Refusal> checkResident(const QString& residentId)
{
    const QString id = residentId.trimmed();
    // An empty code is not checked and passes; only a code that is given but unknown is refused.
    if (id.isEmpty() || DoctorExists(id))
        return std::nullopt;
    return data::Refusal{QStringLiteral("No doctor has the code %1. Please enter the resident again "
                                        "(\"...\" searches the doctors).")
                             .arg(id),
                         QStringLiteral("txtResidentID")};
}

void prepareEcgPrint(const EcgReading& reading)
{
    CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spECG_PrintResult"), printValues(reading));
}

} // namespace ecg
