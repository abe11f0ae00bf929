#pragma once

#include "data/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QVariantList>

/// The assessment status list's rules and reads, without widgets.
namespace assessment {

/// The list's columns (column 0 is the grid's fixed column).
namespace StatusColumn {
enum : int {
    TransNum = 1,
    PatientName = 2,
    Code = 3,
    Description = 4,
    Number = 5,
    Amount = 6,
    Status = 7,
    Receipt = 8, ///< the official receipt number of a paid line
    IdNum = 9,
    HospNum = 10,
};
}
constexpr int kStatusColumns = 11;

/// What a row's status cell says, for the click rule: the trimmed cell compared exactly.
enum class StatusKind { Pending, Revoked, Other };
StatusKind statusKind(const QString& statusCell);

/// The row-change rule's test: the cell, untrimmed, reads as a date ("03/10/2026",
/// "2026-03-10", with or without a time).
bool readsAsDate(const QString& statusCell);

/// Whether a row's line may be revoked: only a line still pending. Clicks and keyboard
/// moves both follow it.
bool canRevoke(const QString& statusCell);

/// Whether the department allows cash credit memo advices (settings row '2' with the
/// status 1). A missing row or status reads as not allowed.
bool CreditMemoAllowed();

/// The user's assessment lines, newest first, read a page at a time as the list shows
/// them: each page starts after the last line read (by its transaction number), so the
/// list opens as soon over a clerk's years of lines as over a day's, and holds only the
/// lines read. The fields are those of the status list: transaction number, patient
/// name, code, description, assessment number, amount ("0.00"), status ("PENDING",
/// "REVOKED", or the date it was paid, "PAID" without one), receipt number, ID number,
/// hospital number.
class StatusLines {
public:
    /// The user's own lines.
    explicit StatusLines(QString employeeCode);
    /// The user's lines found by a search text (trimmed here): the patient name begins
    /// with it, or the assessment, ID or hospital number is it.
    StatusLines(QString employeeCode, const QString& searchText);
    /// The fields' names, the list's captions.
    static const QStringList& columns();
    /// Appends up to n more lines to `out`; false once the last line was read.
    bool read(int n, QVector<QVector<QVariant>>& out);

private:
    QString m_employee;
    QString m_search;
    bool m_searching = false;
    QVariant m_after; // the transaction number of the last line read; null before the first
    bool m_done = false;
};

/// The user's own assessments (the list when it opens and after a revoke).
Recordset LoadAssessmentStatus(const QString& employeeCode);
/// The user's assessments found by a search text (trimmed here).
Recordset SearchAssessmentStatus(const QString& searchText, const QString& employeeCode);
/// Every user's assessments of the day.
Recordset RefreshAssessmentStatus();

/// Revokes a pending line and writes the audit line "Cancel Assessment : <TransNum>; "
/// followed by the assessment number and the line's item ("GC1001 - XR 101 CHEST PA"),
/// in one transaction. A line that is not pending any more is refused by the database
/// (DbError) and nothing is written.
void RevokeAssessment(const QString& transNum, const QString& number, const QString& receipt,
                      const QString& employeeCode);

/// The six values of a reprinted assessment slip: hospital name and address, the number,
/// "CASH" for the patient's ID number, kind "1" and the copy label, "REPRINT COPY", or
/// "REPRINT COPY - REVOKED" when every line of the assessment is revoked (the slip then
/// lists them marked revoked, with nothing to pay).
QVariantList ReprintSlipParameters(const QString& number, const QString& hospitalName, const QString& hospitalAddress);

/// The audit line of a reprint, naming the logged-in user.
void AuditReprint(const QString& number, const QString& employeeCode);

} // namespace assessment
