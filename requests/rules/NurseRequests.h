#pragma once

#include "data/Money.h"
#include "data/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

/// The department's side of the wards' requests: the pending-requests list, revoking a
/// request, its printed request form, and the hand-over of a patient's requests to
/// Post Charges as charge-grid rows. No widgets.
namespace requests {

/// The pending-requests list's columns (column 0 is the grid's fixed column, empty).
namespace PendingColumn {
enum : int {
    IdNum = 1,
    PatientName = 2,
    HospNum = 3,
    RevenueId = 4,
    ItemId = 5,
    Description = 6,
    RequestDate = 7,
    Status = 8,
    Nurse = 9,
    RequestNum = 10,
    StationId = 11,
    Type = 12,
    DoctorId = 13,
};
}
constexpr int kPendingColumns = 14;

/// Every ward request still pending (an empty or null status: what the charge save's
/// close-out and the main window's poll count as pending) in a revenue the employee has
/// any access row for, whatever ward or station sent it; one row per distinct request,
/// newest request date first. The fields, in the list's column order from column 1,
/// are named as the list's captions ("ID No.", "Patient Name", ... "DoctorID"). A
/// patient not in the patient master shows an empty name; an item without a billing
/// listing shows the description the ward sent.
Recordset pendingRequests(const QString& employeeCode);

/// How a revoke from the list ended.
enum class DepartmentRevoke {
    Revoked,
    AlreadyCharged, ///< a charge save posted it meanwhile: nothing changed
    AlreadyRevoked, ///< revoked meanwhile, here or on the ward: nothing changed
    NotFound,       ///< no such request (an empty number included)
};

/// Revokes a pending request (RADIOLOGY..spRadio_RevokeNurseRequest) and writes its
/// audit line "Revoke Communication Request : <ID No.>( <Item ID> ) " in one
/// transaction; a request no longer pending is left alone, with no audit line.
DepartmentRevoke revokePendingRequest(const QString& requestNum, const QString& employeeCode, const QString& idNum,
                                      const QString& itemId);

/// The nine parameters of the request form (GenericNurseRequestForm.rpt), in order.
struct RequestFormRow {
    QString idNum, requestNum, patientName, hospNum, requestDate, nurse;
};
QVariantList requestFormParameters(const RequestFormRow& row, const QString& hospitalName,
                                   const QString& hospitalAddress, const QString& userName);
/// The audit line of a printed request form.
void auditRequestFormPrint(const QString& patientName, const QString& employeeCode);

/// The account number of the patient's admission (any type but "O") or out-patient
/// visit ("O"); "" when there is none.
QString accountNumber(const QString& idNum, const QString& patientType);

/// One charge-grid row of a handed-over request: the cells 0 .. 17 of ChargeGridRow
/// (column 15 the request number).
using ChargeCells = QStringList;

/// The patient's pending requests in the employee's revenues as charge-grid rows
/// (CLinical_Area..spGeneric_LoadExamEntry): the request's quantity, its amount and the
/// unit price it makes. With a company account whose company lets extra items be
/// charged (`companyAccount` not empty), a row whose item has an agreed rate is priced
/// at that rate (the amount its quantity times it, as the save checks every row); an
/// item without one keeps the request's amount, never a charge of 0.00.
///
/// A slip is saved under one requesting doctor, so only the requests of `doctorId` (the
/// handed-over request's doctor, compared trimmed) are loaded: the patient's requests of
/// other doctors stay pending for their own hand-over. A medicine from home has nothing
/// to charge and is never loaded.
QVector<ChargeCells> requestedExams(const QString& idNum, const QString& employeeCode, const QString& doctorId,
                                    const QString& companyAccount = {});

/// Handed-over rows as the charge side charges them: in whole units.
struct WholeUnitRows {
    QVector<ChargeCells> rows;
    /// One line per request that asked for a fraction of a unit: its number, its item,
    /// what was asked and what its row now charges.
    QStringList rounded;
};
/// A request stored with a fraction of a unit (sent before the wards' grids took whole
/// units only) would hold up the clerk's whole slip: its row takes the whole units that
/// cover what was asked, its amount the row's unit price times them, and `rounded`
/// names it. Every other row stays as it was.
WholeUnitRows inWholeUnits(QVector<ChargeCells> rows);
/// What the clerk is told of the rows `inWholeUnits` rounded; empty when it rounded none.
QString wholeUnitsNotice(const QStringList& rounded);

} // namespace requests
