#pragma once

#include <QString>
#include <QVariantList>
#include <QVector>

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

/// What a save did: `saved` false means a message told the user why and nothing was
/// stored (no number was spent either).
struct SavedAssessment {
    bool saved = false;
    QString number;
    /// "I" or "O": the series a number of the tax authority's series came from.
    QString slipPatientType;
};

/// The text's value when the whole text reads as a number ("2", " 1,250.00 ", "-3.5"),
/// else 0 ("", "12abc", "abc").
double ToNumber(const QString& text);
/// The text without blanks around it and each apostrophe doubled. The patient's and
/// the doctor's names are stored this way, as the hospital's other programs read them.
QString SqlQuote(const QString& text);

/// The lines the save stores: those with a department code, in grid order.
QVector<AssessmentLine> AssessedLines(const QVector<AssessmentLine>& grid);

/// Checks the assessment and stores it: the number ("GC" + the assessment counter, or
/// the tax authority's series when the hospital keeps it), every line and one audit
/// line per line, in one transaction. A refusal shows its message ("Assessment" title)
/// and stores nothing; a database error rolls everything back and reaches the caller.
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
