#pragma once

#include <QList>
#include <QString>

/// The request details of one exam (routine or stat, specimen, morning pick-up,
/// portable machine, remarks and reason of procedure), as the request details dialog
/// takes them for every exam a ward orders.
namespace requests {

/// What the caller tells the details dialog before it is set up: one use, nothing
/// carried over from the last.
struct DetailsAsked {
    /// The exam's department ("LB", "XR", "US", "PT", ...). The specimen line is for
    /// the laboratory only: every other department gets it disabled.
    QString deptId;
    /// The laboratory exam's code (read only for "LB": its specimens and stat rule).
    QString examId;
    /// The request window's patient (ID number) and the transplant and dialysis state
    /// it holds for him, which an accept stores for the patient again.
    QString idNum;
    QString transplantCode = QStringLiteral("0");
    QString dialysisCode = QStringLiteral("0");
};

/// The dialog's answer. A cancelled use (Esc) answers nothing else: the caller adds no
/// row, and the next use starts clean.
struct RequestDetails {
    bool cancelled = true;
    QString stat = QStringLiteral("N");  ///< "Y" stat, "N" routine
    QString remarks;
    QString reason;                      ///< reason of the procedure
    QString specimen = QStringLiteral("0"); ///< specimen code, "0" for none
    bool amPickUp = false;
    bool portable = false;
    /// The patient's transplant ("0", "1") and dialysis ("0", "1", "2") state as stored
    /// by the accept and read back.
    QString transplantCode = QStringLiteral("0");
    QString dialysisCode = QStringLiteral("0");
};

/// A specimen of a laboratory exam.
struct LabSpecimen {
    QString code;
    QString description;
};
/// The specimens of a laboratory exam, in the order the ward's lookup gives them.
QList<LabSpecimen> labExamSpecimens(const QString& examId);

/// The specimen a laboratory exam opens with: none ("0", shown "None") without
/// specimens, the only one when it has one, and nothing chosen (both empty) when the
/// user must pick among several.
struct SpecimenChoice {
    QString code;
    QString description;
    bool moreThanOne = false;
};
SpecimenChoice openingSpecimen(const QList<LabSpecimen>& specimens);

} // namespace requests
