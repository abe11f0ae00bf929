// Holds Module1's laboratory-profile procedures (LoadProfileList, CheckProfileInOrders,
// RemoveProfileExams, CheckExamInProfile, RemoveProfileRows) and its maximum quantities
// (GetLabMaxQty, GetXrayMaxQty, GetUltraMaxQty).
#include "requests/rules/ExamProfiles.h"

#include "data/Connection.h"
#include "data/Messages.h"
#include "requests/rules/OrdersGrid.h"

namespace requests {

namespace {

// The title of every warning box raised in this file.
const QString kProfileTitle = QStringLiteral("Notification");

// Both sides are trimmed, and a blank code never matches, so blank grid rows never count as
// profile members.
bool sameCode(const QString& a, const QString& b) { return !a.trimmed().isEmpty() && a.trimmed() == b.trimmed(); }

// The trimmed code is the query's only parameter. No row, or a null MaxQty, gives 1. Example: an
// open-quantity procedure with MaxQty 5 gives 5, and a code the catalogue lacks gives 1.
double maxQty(const QString& sql, const QString& code)
{
    const Recordset rs = CurrentConnection().Open(sql, {code.trimmed()});
    if (rs.isEmpty())
        return 1;
    return rs.isNull(0, QStringLiteral("MaxQty")) ? 1 : rs.number(0, QStringLiteral("MaxQty"));
}

// An exam open to quantities without a maximum is ordered one at a time.
#define MAX_QTY_SQL(table, key)                                                                                          \
    QStringLiteral("SELECT CASE WHEN COALESCE(Isprocedure, 0) = 1 AND COALESCE(Openquantity, 0) = 1 "                    \
                   "THEN COALESCE(MaxQty, 1) ELSE 1 END AS MaxQty FROM " table " WHERE " key " = ?")

} // namespace

// Row 0 is the header. A member goes into row 1 while that row's exam cell is blank; otherwise it
// goes into a newly added last row. The grid is touched only after the procedure has returned
// rows.
bool LoadProfileList(const QString& profileCode, data::GridRows& profiles)
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("STATION..sp_Nurse_Get_ProfileList"),
                                                      {profileCode.trimmed()});
    if (rs.isEmpty())
        return false;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        int row = 1;
        if (!profiles.text(1, pcExamID).isEmpty()) {
            profiles.addRow();
            row = profiles.rows() - 1;
        }
        profiles.setText(row, pcExamID, rs.text(i, QStringLiteral("ExamID")));
        profiles.setText(row, pcExamName, rs.text(i, QStringLiteral("ExamName")));
        profiles.setText(row, pcProfileID, rs.text(i, QStringLiteral("ProfileID")));
        profiles.setText(row, pcProfileName, rs.text(i, QStringLiteral("ProfileName")));
    }
    return true;
}

bool CheckProfileInOrders(const data::GridCells& profiles, const data::GridCells& orders, int codeCol)
{
    // Order rows form the outer loop, so the warning names the match on the earliest order row,
    // then the earliest profile row. Only one warning is shown.
    for (int i = 1; i < orders.rows(); ++i)
        for (int j = 1; j < profiles.rows(); ++j)
            if (sameCode(profiles.text(j, pcExamID), orders.text(i, codeCol))) {
                MsgBox(QStringLiteral("The Exam %1 in the ORDER LIST is included in this Profile(%2)")
                           .arg(profiles.text(j, pcExamName).trimmed(), profiles.text(j, pcProfileName).trimmed()),
                       vbExclamation | vbOKOnly, kProfileTitle);
                return true;
            }
    return false;
}

// An order row is reported for unticking only on the orders grid, and only when it names both its
// list and its index; ocString supplies the item text.
QVector<TickedItem> RemoveProfileExams(const data::GridCells& profiles, data::GridRows& orders, int codeCol)
{
    QVector<TickedItem> unticked;
    const bool ordersGrid = codeCol == ocCode;
    bool removed = true;
    // Each removal restarts the scan from row 1, since the rows below have moved up.
    while (removed) {
        removed = false;
        for (int i = 1; i < orders.rows() && !removed; ++i) {
            for (int j = 1; j < profiles.rows(); ++j) {
                if (!sameCode(profiles.text(j, pcExamID), orders.text(i, codeCol)))
                    continue;
                if (ordersGrid && !orders.text(i, ocList).isEmpty() && !orders.text(i, ocIndex).isEmpty())
                    unticked.push_back({orders.text(i, ocList), orders.text(i, ocString), orders.text(i, ocIndex).toInt()});
                const bool onlyRow = orders.rows() <= 2;
                removeRow(orders, i);
                // A removed row shifts the rest up: scan again from the top. The only row,
                // blanked, matches nothing more.
                removed = !onlyRow;
                break;
            }
        }
    }
    return unticked;
}

bool CheckExamInProfile(const QString& examCode, const data::GridCells& profiles)
{
    for (int i = 1; i < profiles.rows(); ++i)
        if (sameCode(profiles.text(i, pcExamID), examCode)) {
            MsgBox(QStringLiteral("This Exam %1 is included in this Profile(%2)")
                       .arg(profiles.text(i, pcExamName).trimmed(), profiles.text(i, pcProfileName).trimmed()),
                   vbExclamation | vbOKOnly, kProfileTitle);
            return true;
        }
    return false;
}

// Rows with a blank exam are skipped, and the profile code is compared trimmed. The loop uses the
// same restart after each removal, and the same stop at the last row, as RemoveProfileExams.
void RemoveProfileRows(const QString& profileCode, data::GridRows& profiles)
{
    bool removed = true;
    while (removed) {
        removed = false;
        for (int i = 1; i < profiles.rows(); ++i) {
            if (profiles.text(i, pcExamID).isEmpty() || !sameCode(profiles.text(i, pcProfileID), profileCode))
                continue;
            const bool onlyRow = profiles.rows() <= 2;
            removeRow(profiles, i);
            removed = !onlyRow;
            break;
        }
    }
}

double GetLabMaxQty(const QString& examCode)
{
    // Each department reads its own catalogue table by its own key column through the shared CASE
    // query.
    return maxQty(MAX_QTY_SQL("BUILD_FILE..tbCoLabExam", "LabexamID"), examCode);
}

double GetXrayMaxQty(const QString& examCode)
{
    return maxQty(MAX_QTY_SQL("BUILD_FILE..tbCoXrayExam", "XrayexamID"), examCode);
}

double GetUltraMaxQty(const QString& examCode)
{
    return maxQty(MAX_QTY_SQL("BUILD_FILE..tbCoultraExam", "UltraexamID"), examCode);
}

// The department must match exactly; any other department answers 1 without a query.
double maxQuantity(const QString& department, const QString& examCode)
{
    if (department == QLatin1String("LB"))
        return GetLabMaxQty(examCode);
    if (department == QLatin1String("XR"))
        return GetXrayMaxQty(examCode);
    if (department == QLatin1String("US"))
        return GetUltraMaxQty(examCode);
    return 1;
}

} // namespace requests
