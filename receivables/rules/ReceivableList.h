#pragma once

#include "data/Globals.h"
#include "data/Recordset.h"

#include <QString>

/// The receivables list: the patients on the hospital's receivables list found by last
/// name or ID number, and the hand-over of the patient picked there to the receivable
/// charge window.
namespace receivables {

/// The list's columns, from grid column 1 on (column 0 is the blank fixed column).
namespace ListColumn {
enum : int { HospNum = 1, IdNum = 2, PatientName = 3, AdmDate = 4, DcrDate = 5, PatientType = 6 };
constexpr int Count = 10;
}

/// What the search is by: "A" the beginning of the last name, "B" the beginning of the
/// ID number (`ReceivableSearchMode`).
QString searchModeOf(bool byLastName);

/// The receivable patients the list procedure answers for the text and mode, one row per
/// admission or visit: hospital number, ID number, name, admission and discharge dates
/// (shown as "mm/dd/yyyy hh:mmAM/PM", empty when missing) and the patient type. The
/// text goes to the procedure as typed, as a bound value.
Recordset LoadReceivablePatients(const QString& searchText, const QString& searchMode);

/// The patient a double-click on the list hands to the charge window.
struct HandOver {
    QString hospNum;
    QString idNum;
    QString patientType;
    /// A row that holds a patient: a double-click on anything else opens nothing.
    bool isPatient() const { return !idNum.trimmed().isEmpty() && !hospNum.trimmed().isEmpty(); }
};

/// Writes the hand-over values (`ReceivablePatientHospNum`, `ReceivablePatientIdNum`,
/// `ReceivablePatientType`): the one place they are written.
void handOver(const HandOver& patient);

/// The patient the hand-over values name, as a patient window takes it (the name is the
/// header's to read).
SelectedPatient handedOverPatient();

}
