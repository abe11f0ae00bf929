#include "assessment/rules/AssessmentSave.h"

#include "charges/rules/ChargeGridRow.h"
#include "charges/rules/ChargeRowRule.h"
#include "charges/rules/ChargeValues.h"
#include "charges/rules/PostChargesRules.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Doctors.h"
#include "data/Formats.h"
#include "data/Globals.h"
#include "data/Money.h"
#include "pricing/rules/modChargeSlip.h"
#include "pricing/rules/modHospitalSettings.h"
#include "pricing/rules/modPricingLookups.h"
#include "rights/rules/clsGlobal.h"

#include <QRegularExpression>

namespace assessment {

namespace {

const QString kDepartment = QStringLiteral("GC");

// The amount of a line as the save reads it: the whole cell as a number, 0 otherwise.
data::Money amountOf(const AssessmentLine& line)
{
    return data::Money::parse(line.amount).value_or(data::Money());
}

bool isNumericId(const QString& idNum)
{
    bool ok = false;
    idNum.trimmed().toDouble(&ok);
    return ok;
}

// The next "GC" number, taken inside the save: a second client waits for it and then
// gets the next number; the number is spent only when the save commits.
QString takeAssessmentNumber(Connection& c)
{
    const std::optional<qlonglong> counter = TakeCounter(c, "BILLING..tbAssessmentNum", "AssessmentNum");
    return counter ? QStringLiteral("GC") + data::formatNumber(double(*counter), data::fmt::Whole) : QString();
}

} // namespace

double ToNumber(const QString& text)
{
    // Blanks around the number, a sign, thousands grouped by commas, one decimal point
    // and an exponent, as the grid's cells may hold them.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+|\\d{1,3}(,\\d{3})+)?(\\.\\d*)?([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (t.isEmpty() || !t.contains(QRegularExpression(QStringLiteral("\\d"))) || !number.match(t).hasMatch())
        return 0.0;
    QString plain = t;
    plain.remove(u',');
    bool ok = false;
    const double v = plain.toDouble(&ok);
    return ok ? v : 0.0;
}

QVector<AssessmentLine> AssessedLines(const QVector<AssessmentLine>& grid)
{
    QVector<AssessmentLine> out;
    for (const AssessmentLine& line : grid)
        if (!line.department.trimmed().isEmpty())
            out.append(line);
    return out;
}

namespace {

SavedAssessment refused(const QString& message, const QString& focus, int gridRow = 0, int gridCol = 0)
{
    SavedAssessment r;
    r.refusal = data::Refusal{message, focus, gridRow, gridCol};
    return r;
}

// The first header text longer than its column, as a refusal.
std::optional<data::Refusal> tooLongText(const AssessmentPatient& p)
{
    struct Box {
        const QString& text;
        int limit;
        const char* what;
        const char* control;
    };
    const Box boxes[] = {
        {p.name, TextLimit::PatientName, "patient's name", "txtSname"},
        {p.idNum, TextLimit::IdNum, "admission number", "txtIDNum"},
        {p.hospNum, TextLimit::HospNum, "hospital number", "txtHospNum"},
        {p.doctorId, TextLimit::DoctorId, "doctor's code", "txtDoctorID"},
        {p.doctorName, TextLimit::DoctorName, "doctor's name", "txtDoctor"},
    };
    for (const Box& b : boxes) {
        if (b.text.trimmed().size() > b.limit)
            return data::Refusal{QStringLiteral("The %1 has %2 characters; at most %3 can be stored. "
                                                "Please shorten it. Nothing was saved.")
                                     .arg(QString::fromLatin1(b.what))
                                     .arg(b.text.trimmed().size())
                                     .arg(b.limit),
                                 QString::fromLatin1(b.control)};
    }
    return std::nullopt;
}

} // namespace

namespace {
SavedAssessment storeAssessment(const AssessmentPatient& patient, const QVector<AssessmentLine>& grid,
                                const AssessmentContext& context);
}

SavedAssessment SaveAssessment(const AssessmentPatient& patient, const QVector<AssessmentLine>& grid,
                               const AssessmentContext& context)
{
    try {
        return storeAssessment(patient, grid, context);
    } catch (const DbError& e) {
        throw NothingSaved(e);
    }
}

namespace {

SavedAssessment storeAssessment(const AssessmentPatient& patient, const QVector<AssessmentLine>& grid,
                                const AssessmentContext& context)
{
    if (patient.name.trimmed() == QLatin1String(","))
        return refused(QStringLiteral("Please enter the patient's lastname."), QStringLiteral("txtSname"));
    if (patient.doctorId != QLatin1String("0") && !DoctorExists(patient.doctorId))
        return refused(QStringLiteral("Please enter patient's requesting doctor"), QStringLiteral("txtDoctor"));
    if (const std::optional<data::Refusal> tooLong = tooLongText(patient)) {
        SavedAssessment r;
        r.refusal = tooLong;
        return r;
    }
    // Grid rows count from 1 (row 0 is the header).
    for (int i = 0; i < grid.size(); ++i) {
        const AssessmentLine& line = grid[i];
        if (line.department.trimmed().isEmpty())
            continue;
        // The charge grids' one row rule, the numbers read as Enter reads them: an item
        // is its price times its quantity, a fee is charged once, a package's line keeps
        // the package's figures; a value pasted and never entered is refused here too,
        // before anything is written.
        charges::ChargeLine charge{line.department, line.code,   line.description,
                                   line.price,      line.quantity, line.amount};
        charge.departmentTakesCodes = line.departmentTakesCodes;
        charge.package = line.package;
        charge.quantityRefused = line.quantityRefused;
        const std::optional<charges::RowNumberFault> bad = charges::chargeLineFault(charge);
        const auto refusedLine = [&] {
            return refused(bad->message + QStringLiteral("\n\n") + line.department.trimmed() + QLatin1Char(' ')
                               + line.code.trimmed() + QLatin1Char(' ') + line.description,
                           QStringLiteral("grdTable"), i + 1, bad->column);
        };
        // A quantity or a price without an item is named as such, not asked a quantity for,
        // and so is a package's line that lost the package's figures.
        if (bad && (charges::holdsNoItem(charge) || charges::packageLineFault(charge)))
            return refusedLine();
        // An item's amount comes of its quantity; a fee or a free amount is typed.
        if (amountOf(line).isZero())
            return refused(QStringLiteral("Please enter the quantity for the exam ") + line.description + QStringLiteral("."),
                           QStringLiteral("grdTable"), i + 1,
                           charges::takesQuantity(line.department, line.code) ? ChargeGridRow::Quantity
                                                                              : ChargeGridRow::Amount);
        if (bad)
            return refusedLine();
    }
    const QVector<AssessmentLine> lines = AssessedLines(grid);
    // Nothing to store: no number is spent on an empty assessment.
    if (lines.isEmpty())
        return refused(QStringLiteral("Please enter the exams of the assessment first."), QStringLiteral("grdTable"), 1);

    Connection& c = CurrentConnection();
    const bool birSeries = LoadHospitalSettings().IsForBIR;
    const QString slipType = isNumericId(patient.idNum) ? QStringLiteral("I") : QStringLiteral("O");

    Transaction saving(c);
    QString number;
    if (birSeries) {
        // The series' counter row stays locked until the save ends, so no other client
        // is handed the same number meanwhile.
        c.Open(QStringLiteral("SELECT IPDSlip, OPDSlip FROM CLINICAL_AREA..tbChargeSlipSetUp WITH (UPDLOCK, HOLDLOCK) "
                              "WHERE DepartmentCode = ?"),
               {kDepartment});
        number = GenerateChargeSlipNo(kDepartment, slipType);
    } else {
        number = takeAssessmentNumber(c);
    }
    if (number.trimmed().isEmpty())
        return refused(QStringLiteral("No assessment number could be taken: the number counter is not set up. "
                                      "The assessment was not saved."),
                       QString());

    // The names are bound values: stored as typed, without the blanks around them.
    const QString patientName = patient.name.trimmed();
    const QString doctorName = patient.doctorName.trimmed();
    for (const AssessmentLine& line : lines) {
        c.CallProc(QStringLiteral("Patient_Data..spPatient_data_Assessment"),
                   {number, patientName, line.code, line.department, data::plainNumber(ToNumber(charges::storedQuantity(line.quantity))),
                    amountOf(line).plainText(), context.requestDepartment, context.employeeCode, patient.idNum,
                    patient.hospNum, patient.doctorId, doctorName, line.specimen, context.packageCode});
        AuditTrail().SaveAuditTrail_UserLogFile(kDepartment, context.employeeCode,
                                                QStringLiteral("Save Assessment for Patient: ") + patient.name
                                                    + QStringLiteral("( ") + number + QStringLiteral(" - ") + line.code
                                                    + QStringLiteral(" ) "));
    }
    if (birSeries) {
        if (slipType == QLatin1String("I"))
            c.Execute(QStringLiteral("UPDATE CLINICAL_AREA..tbChargeSlipSetUp SET IPDSlip = IPDSlip + 1 WHERE DepartmentCode = ?"),
                      {kDepartment});
        else
            c.Execute(QStringLiteral("UPDATE CLINICAL_AREA..tbChargeSlipSetUp SET OPDSlip = OPDSlip + 1 WHERE DepartmentCode = ?"),
                      {kDepartment});
    }
    saving.commit();

    SavedAssessment saved;
    saved.saved = true;
    saved.number = number;
    if (birSeries)
        saved.slipPatientType = slipType;
    return saved;
}

} // namespace

void DumpAssessmentSlip(const QVector<AssessmentLine>& grid, const QString& patientName, const QString& number,
                        const QString& employeeCode)
{
    Connection& c = CurrentConnection();
    Transaction printing(c);
    ClearChargeSlipReport(employeeCode);
    for (const AssessmentLine& line : AssessedLines(grid)) {
        const QString item = line.department + line.code;
        c.CallProc(QStringLiteral("Hemodialysis..spKidney_GlobalDumpChargeSlip"),
                   {item, line.description, line.quantity, line.price, line.amount, employeeCode});
        c.CallProc(QStringLiteral("Hemodialysis..spkidney_DumpChargeSlip"),
                   {item, line.description, line.quantity, line.amount});
    }
    AuditTrail().SaveAuditTrail_UserLogFile(kDepartment, employeeCode,
                                            QStringLiteral("Save/Print Assessment for Patient: ") + patientName
                                                + QStringLiteral("( ") + number + QStringLiteral(" ) "));
    printing.commit();
}

QVariantList AssessmentSlipParameters(const QString& hospitalName, const QString& hospitalAddress,
                                      const QString& number, const QString& patientId, const QString& copyLabel)
{
    return {hospitalName, hospitalAddress, number, patientId, QStringLiteral("1"), copyLabel};
}

} // namespace assessment
