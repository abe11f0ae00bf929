#pragma once

#include "charges/rules/RequestHandOver.h"
#include "data/Money.h"
#include "data/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <optional>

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
/// newest request date first (see PendingRequestRows for the order within a date). The fields, in the list's column order from column 1,
/// are named as the list's captions ("ID No.", "Patient Name", ... "DoctorID"). A
/// patient not in the patient master shows an empty name; an item without a billing
/// listing shows the description the ward sent.
Recordset pendingRequests(const QString& employeeCode);

/// The same list as the window shows it, read a page at a time as the list is scrolled:
/// the first page is the newest requests however many wait, each page read from the
/// index of the pending requests by date, after the last date shown (a date's requests
/// stay on one page). Requests of one date: the newest request number first, then by
/// the values shown; requests without a date come last. The rows and their order are
/// those of pendingRequests.
class PendingRequestRows {
public:
    explicit PendingRequestRows(QString employeeCode);
    /// The fields' names, the list's captions.
    static const QStringList& columns();
    /// Appends up to n more rows to `out` (more when a date's requests run on); false
    /// once the last row was read.
    bool read(int n, QVector<QVector<QVariant>>& out);

private:
    enum class Stage { Dated, Undated, Done };
    QString m_employee;
    Stage m_stage = Stage::Dated;
    QVariant m_after; // the request date of the last row read; null before the first
};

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

/// The requesting doctor a ward sent with a request: his code and the name the nurse
/// typed for him ("0" and a typed name for a doctor outside the doctors' list; the name
/// of a listed doctor as the dialog wrote it).
struct RequestDoctor {
    QString code;
    QString typedName;
    RequestDoctor(const QString& code = QString(), const QString& typedName = QString())
        : code(code), typedName(typedName)
    {
    }
    /// The same doctor: the same code, and for a doctor typed by name ("0") the same
    /// name (as the hospital's server compares text).
    bool sameAs(const RequestDoctor& other) const;
};
/// The doctor of a stored request (by its number); none when the request is not on file.
std::optional<RequestDoctor> requestDoctor(const QString& requestNum);

/// The patient's pending requests in the employee's revenues as the ward stored them
/// (CLinical_Area..spGeneric_LoadExamEntry), oldest first: what the ward asked and the
/// amount it stored. Post Charges prices them (`charges::chargeWardRequest`).
///
/// A slip is saved under one requesting doctor, so only the requests of `doctor` (the
/// handed-over request's doctor: his code compared trimmed, and for a doctor typed by
/// name his name) are loaded: the patient's requests of other doctors stay pending for
/// their own hand-over. A medicine from home has nothing to charge and is never loaded.
QVector<charges::WardRequest> requestedExams(const QString& idNum, const QString& employeeCode, const RequestDoctor& doctor);

} // namespace requests
