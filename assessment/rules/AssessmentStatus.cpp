/*
 * Reads and changes the cash assessment status list. It classifies a row's status cell for the
 * window's click and row-change rules, and pages a user's lines newest first through StatusLines.
 * It calls the procedures that load, search and refresh the list. RevokeAssessment revokes a line
 * and writes its audit line inside one transaction, so the audit line is kept only when the revoke
 * commits. ReprintSlipParameters counts the assessment's lines to choose the copy label.
 */
#include "assessment/rules/AssessmentStatus.h"

#include "data/Connection.h"
#include "data/Formats.h"
#include "data/Money.h"
#include "rights/rules/clsGlobal.h"

#include <QDateTime>

namespace assessment {

StatusKind statusKind(const QString& statusCell)
{
    // Trimmed before comparing, so " PENDING " is pending, but "pending" or a paid date reads as
    // Other.
    const QString s = statusCell.trimmed();
    if (s == QLatin1String("PENDING"))
        return StatusKind::Pending;
    if (s == QLatin1String("REVOKED"))
        return StatusKind::Revoked;
    return StatusKind::Other;
}

bool readsAsDate(const QString& statusCell)
{
    static const char* const formats[] = {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd", "yyyy/MM/dd",
                                          "MM/dd/yyyy hh:mm:ss AP", "MM/dd/yyyy HH:mm:ss", "yyyy-MM-dd HH:mm:ss",
                                          "yyyy-MM-ddTHH:mm:ss"};
    // The formats are tried in order and the first that parses answers true. The cell is not
    // trimmed, so a leading space fails every format.
    for (const char* f : formats) {
        const QString format = QString::fromLatin1(f);
        // A format with an hour letter is parsed as a date-time, since a plain date parse would
        // reject the time part.
        if (format.contains(u'H') || format.contains(u'h')) {
            if (QDateTime::fromString(statusCell, format).isValid())
                return true;
        } else if (QDate::fromString(statusCell, format).isValid()) {
            return true;
        }
    }
    return false;
}

bool canRevoke(const QString& statusCell) { return statusKind(statusCell) == StatusKind::Pending; }

bool CreditMemoAllowed()
{
    const QVariant status =
        CurrentConnection().scalar(QStringLiteral("SELECT [Status] FROM Clinical_Area..tblGenericSettings WHERE [ID] = ?"),
                                   {QStringLiteral("2")});
    // A missing row gives an invalid or null value, and both read as not allowed. So does any
    // status other than 1.
    return status.isValid() && !status.isNull() && status.toInt() == 1;
}

StatusLines::StatusLines(QString employeeCode) : m_employee(std::move(employeeCode)) {}

StatusLines::StatusLines(QString employeeCode, const QString& searchText)
    : m_employee(std::move(employeeCode)), m_search(searchText.trimmed()), m_searching(true)
{
}

const QStringList& StatusLines::columns()
{
    static const QStringList names = {QStringLiteral("TransNum"),     QStringLiteral("Patient Name"),
                                      QStringLiteral("Code"),         QStringLiteral("Description"),
                                      QStringLiteral("Assessment #"), QStringLiteral("Amount"),
                                      QStringLiteral("Status"),       QStringLiteral("ORNumber"),
                                      QStringLiteral("IdNum"),        QStringLiteral("HospNum")};
    return names;
}

bool StatusLines::read(int n, QVector<QVector<QVariant>>& out)
{
    // Once done, or when asked for no lines, nothing is read; the return still says whether more
    // may remain.
    if (m_done || n <= 0)
        return !m_done;
    // The user's lines by transaction number (an index), from after the last one read;
    // the result is let go once the page is read.
    QString sql = QStringLiteral(
        "SELECT TransNum, PatientName, ItemID, Description, RefNum, Amount, RecordStatus, ORDate, ORNumber, IdNum, HospNum "
        "FROM Billing..tbCashAssessment WHERE UserID = ?");
    QVariantList params{m_employee};
    // Keyset paging: the first page has no bound, and each later page asks for transaction numbers
    // below the last one read. This matches the descending order, so pages neither repeat nor skip
    // lines.
    if (!m_after.isNull()) {
        sql += QStringLiteral(" AND TransNum < ?");
        params << m_after;
    }
    if (m_searching) {
        // The search text is a prefix of the patient name, escaped for LIKE by likePrefix, and an
        // exact match for the three numbers.
        sql += QStringLiteral(" AND (PatientName LIKE ? ESCAPE '\\' OR RefNum = ? OR IdNum = ? OR HospNum = ?)");
        params << likePrefix(m_search) << m_search << m_search << m_search;
    }
    sql += QStringLiteral(" ORDER BY TransNum DESC");
    std::unique_ptr<RowStream> stream = CurrentConnection().OpenStream(sql, params);
    QVector<QVariant> v;
    int got = 0;
    while (got < n && stream->next(v)) {
        const QString status = v[6].toString();
        QString shown;
        // RecordStatus "0" shows PENDING and "R" shows REVOKED. Any other status counts as paid:
        // its ORDate is shown, or "PAID" when the date is null or unreadable.
        if (status == QLatin1String("0")) {
            shown = QStringLiteral("PENDING");
        } else if (status == QLatin1String("R")) {
            shown = QStringLiteral("REVOKED");
        } else {
            const QDateTime paid = v[7].isNull() ? QDateTime() : toDateTime(v[7]);
            shown = paid.isValid() ? data::formatDate(paid, data::fmt::ShownDate) : QStringLiteral("PAID");
        }
        // Ten values in columns() order; ORDate (v[7]) only feeds the status text. A null receipt
        // becomes an empty string.
        out.push_back({v[0], v[1], v[2], v[3], v[4], data::formatMoney(data::Money::fromDb(v[5]), data::fmt::Amount), shown,
                       v[8].isNull() ? QVariant(QString()) : v[8], v[9], v[10]});
        // Advanced per row, so the next call continues exactly after the last line appended.
        m_after = v[0];
        ++got;
    }
    // A short page means the query ran out. For example, n = 50 with 30 rows sets done, and later
    // calls return false without a query. A full page leaves done unset, so one more call may read
    // zero rows.
    m_done = got < n;
    return !m_done;
}

Recordset LoadAssessmentStatus(const QString& employeeCode)
{
    return CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_AssessmentStatusLoad"), {employeeCode});
}

Recordset SearchAssessmentStatus(const QString& searchText, const QString& employeeCode)
{
    return CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_AssessmentStatus"),
                                        {searchText.trimmed(), employeeCode});
}

Recordset RefreshAssessmentStatus()
{
    return CurrentConnection().CallProc(QStringLiteral("STATION..sp_AOPD_AssessmentStatus"));
}

void RevokeAssessment(const QString& transNum, const QString& number, const QString& receipt,
                      const QString& employeeCode)
{
    Connection& c = CurrentConnection();
    Transaction revoking(c);
    // The procedure runs first; if it throws, commit is never reached and no audit line is
    // written.
    c.CallProc(QStringLiteral("BILLING..spAssess_Revoke"), {transNum, number, receipt});
    // The line's own number first, as the audit line has always begun, then what the
    // clerk sees of it: the assessment number and the item.
    const Recordset line = c.Open(QStringLiteral("SELECT RevenueID, ItemID, Description FROM Billing..tbCashAssessment "
                                                 "WHERE TransNum = ?"),
                                  {transNum.trimmed()});
    QString seen = number.trimmed();
    // With no row found, only the number is kept. simplified() closes the gap an empty field
    // leaves: "XR", "", "CHEST" joins to "XR  CHEST" and becomes "XR CHEST".
    if (!line.isEmpty())
        seen += QStringLiteral(" - ")
            + QStringList{line.text(0, QStringLiteral("RevenueID")), line.text(0, QStringLiteral("ItemID")),
                          line.text(0, QStringLiteral("Description"))}
                  .join(u' ')
                  .simplified();
    AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), employeeCode,
                                            QStringLiteral("Cancel Assessment : ") + transNum + QStringLiteral("; ") + seen);
    revoking.commit();
}

QVariantList ReprintSlipParameters(const QString& number, const QString& hospitalName, const QString& hospitalAddress)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT COUNT(*) AS Lines, SUM(CASE WHEN RecordStatus = 'R' THEN 1 ELSE 0 END) AS Revoked "
                       "FROM Billing..tbCashAssessment WHERE RefNum = ?"),
        {number.trimmed()});
    const int lines = rs.isEmpty() ? 0 : rs.value(0, QStringLiteral("Lines")).toInt();
    // Revoked only when every line is: 3 lines with 3 revoked gives the revoked label. 3 lines
    // with 2 revoked, or no lines at all, give "REPRINT COPY".
    const bool revoked = lines > 0 && rs.value(0, QStringLiteral("Revoked")).toInt() == lines;
    return {hospitalName, hospitalAddress, number.trimmed(), QStringLiteral("CASH"), QStringLiteral("1"),
            revoked ? QStringLiteral("REPRINT COPY - REVOKED") : QStringLiteral("REPRINT COPY")};
}

void AuditReprint(const QString& number, const QString& employeeCode)
{
    AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), employeeCode,
                                            QStringLiteral("Re-Print Assessment Slip : ") + number);
}

} // namespace assessment
