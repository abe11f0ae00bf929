#pragma once

#include "charges/rules/ChargeRowRule.h"
#include "data/Refusal.h"

#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

/// Saving a cash assessment: the grid's lines stored under one assessment number,
/// without widgets. The window reads its boxes and grid into these values and shows
/// the outcome.
namespace assessment {

/// One line of the assessment grid, as typed (grid columns 1 to 6 and 12).
struct AssessmentLine {
    QString department;
    QString code;
    QString description;
    QString price;
    QString quantity;
    QString amount;
    QString specimen;
    /// A line a package put in, with the quantity and amount the package gave it.
    std::optional<charges::PackageFigures> package;
    /// The department's kind as its validation wrote it (a department whose items are
    /// coded takes no free amount); unknown when not read from a grid.
    std::optional<bool> departmentTakesCodes;
    /// The quantity shown was refused (above the stock) and not mended.
    bool quantityRefused = false;
};

/// The window's header boxes, as typed.
struct AssessmentPatient {
    QString name;       ///< "LAST, FIRST" (txtSname)
    QString idNum;      ///< admission or visit number (txtIDNum)
    QString hospNum;    ///< hospital number (txtHospNum)
    QString doctorId;   ///< requesting doctor's code; "0" for a doctor given by name only
    QString doctorName; ///< requesting doctor's name (txtDoctor)
};

/// Who saves, and the session values every line carries.
struct AssessmentContext {
    QString employeeCode;      ///< the logged-in user
    QString requestDepartment; ///< "GC" unless a ward request window changed it
    QString packageCode;       ///< the package last chosen in the package picker
};

/// The longest text each header box may hold: the length of the column it is stored
/// in (Billing..tbCashAssessment). The window limits its boxes to these; the save
/// refuses a longer text (a pasted one) before it writes anything.
namespace TextLimit {
constexpr int PatientName = 120;
constexpr int IdNum = 20;
constexpr int HospNum = 20;
constexpr int DoctorId = 20;
constexpr int DoctorName = 120;
}

/// What a save did: `saved` false means nothing was stored (no number was spent
/// either), and `refusal` says why for the window to show.
struct SavedAssessment {
    bool saved = false;
    QString number;
    /// "I" or "O": the series a number of the tax authority's series came from.
    QString slipPatientType;
    std::optional<data::Refusal> refusal;
};

/// The text's value when the whole text reads as a number ("2", " 1,250.00 ", "-3.5"),
/// else 0 ("", "12abc", "abc").
double ToNumber(const QString& text);
/// The lines the save stores: those with a department code, in grid order.
QVector<AssessmentLine> AssessedLines(const QVector<AssessmentLine>& grid);

/// Checks the assessment and stores it: the number ("GC" + the assessment counter, or
/// the tax authority's series when the hospital keeps it), every line and one audit
/// line per line, in one transaction. A refusal stores nothing and is returned with the
/// box to correct (the window shows it under the title "Assessment"); a database error
/// rolls everything back and reaches the caller.
SavedAssessment SaveAssessment(const AssessmentPatient& patient, const QVector<AssessmentLine>& grid,
                               const AssessmentContext& context);

/// The slip lines of Save/Print: the user's earlier slip lines cleared, two slip-line
/// statements per stored line and the audit line of the print, in one transaction.
void DumpAssessmentSlip(const QVector<AssessmentLine>& grid, const QString& patientName, const QString& number,
                        const QString& employeeCode);

/// The six values of the charge slip report for an assessment: hospital name and
/// address, the number, the patient's ID number, kind "1" and the copy label.
QVariantList AssessmentSlipParameters(const QString& hospitalName, const QString& hospitalAddress,
                                      const QString& number, const QString& patientId, const QString& copyLabel);

} // namespace assessment
