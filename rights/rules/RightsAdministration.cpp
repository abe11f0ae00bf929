/*
 * Reads and writes the rights data of the hospital database through CurrentConnection(). Lookups
 * hand the Recordset from Open or CallProc straight back to the caller. Each save opens a
 * Transaction, writes its rows and its audit line through logRightsEvent on the same connection,
 * and commits only as its last step. A DbError thrown anywhere before that commit, the audit write
 * included, is rethrown as NothingSaved or NothingChanged. The administrator password is read as
 * two columns, joined here, compared with constantTimeEquals, and every copy of it is then wiped.
 */
#include "rights/rules/RightsAdministration.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "rights/rules/AccessRights.h"
#include "rights/rules/clsGlobal.h"

namespace rights {

namespace {

// logRightsEvent writes under this department code and userLogLines reads by it, so the log view
// lists the lines that this file writes.
const QString kAuditDepartment = QStringLiteral("GC");

// Overwrites a text in place before it is released.
void wipe(QString& s)
{
    // A text that shares its buffer with another copy is only released here, because filling it
    // would detach it into a new buffer and leave the shared one as it was. A text that owns its
    // buffer alone is overwritten with zeros before clear() empties it.
    if (!s.isEmpty() && !s.isDetached())
        s = QString(); // someone else holds it: let go of our reference only
    else
        s.fill(QChar(0));
    s.clear();
}

// Zeroes and empties the UTF-8 copies that checkAdministratorPassword builds, once the comparison
// no longer needs them.
void wipe(QByteArray& b)
{
    b.fill('\0');
    b.clear();
}

} // namespace

// Walks the longer length and reads 0 past the end of the shorter array. Every XOR is ORed into
// diff with no early exit, so each position is visited. Because padding reads as 0, "ab" and
// "ab\0" differ at no position; only the length flag set before the loop keeps them from matching.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    const qsizetype n = qMax(a.size(), b.size());
    unsigned int diff = a.size() == b.size() ? 0u : 1u;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff |= static_cast<unsigned int>(x ^ y);
    }
    return diff == 0;
}

AdminPasswordCheck checkAdministratorPassword(const QString& typed)
{
    QString client;
    QString password;
    bool stored = false;
    {
        // Read as two columns and joined here: the two engines join texts differently.
        Recordset rs = CurrentConnection().Open(
            QStringLiteral("SELECT ClientName, OPDPassword FROM Patient_Data..tbHospitalInfo"));
        // With no hospital row there is nothing to compare, so NotSetUp comes back before any text
        // is built.
        if (rs.isEmpty())
            return AdminPasswordCheck::NotSetUp;
        // A missing part leaves no password to match, as the server's joining of a null gives null.
        stored = !rs.isNull(0, QStringLiteral("ClientName")) && !rs.isNull(0, QStringLiteral("OPDPassword"));
        client = rs.text(0, QStringLiteral("ClientName"));
        password = rs.text(0, QStringLiteral("OPDPassword"));
    }
    // The client name comes first and the OPD password follows, with nothing between them. A
    // client "AB" with password "12" needs "AB12" typed, in that letter case.
    QByteArray expected = (client + password).toUtf8();
    QByteArray given = typed.toUtf8();
    // `equal` alone is not enough: the return also needs `stored`. A row with a null part is
    // therefore Refused whatever is typed, even when the joined texts happen to match.
    const bool equal = constantTimeEquals(given, expected);
    // Wiped only after the comparison has used them, and before the result is returned.
    wipe(expected);
    wipe(given);
    wipe(client);
    wipe(password);
    return stored && equal ? AdminPasswordCheck::Accepted : AdminPasswordCheck::Refused;
}

// The start is trimmed and upper-cased so that it meets UPPER(M.LastName) in the same case. The
// pattern comes from likePrefix, and the ESCAPE clause lets that pattern mark wildcard characters
// with a backslash. DISTINCT keeps one line per ID and name when the join matches several main
// rows.
Recordset rightsEmployees(const QString& lastNameStart)
{
    return CurrentConnection().Open(
        QStringLiteral("SELECT DISTINCT P.EmployeeID, UPPER(Patient_Data.dbo.fn_GetEmployeeName(P.EmployeeID)) AS [Employee Name] "
                       "FROM Password..tbPasswordMaster P "
                       "INNER JOIN Password..tbPasswordMain M ON P.EmployeeID = M.EmployeeID "
                       "WHERE UPPER(M.LastName) LIKE ? ESCAPE '\\' AND (M.DepartmentID = '00' OR M.DepartmentID = 'GC') "
                       "ORDER BY [Employee Name]"),
        {likePrefix(lastNameStart.trimmed().toUpper())});
}

// Unlike rightsEmployees, this query has no DISTINCT: each matching department-18 row of
// tbPasswordMain gives its own line, and DepartmentID is returned as a column.
Recordset departmentStaff(const QString& lastNameStart)
{
    return CurrentConnection().Open(
        QStringLiteral("SELECT P.EmployeeID, UPPER(Patient_Data.dbo.fn_GetEmployeeName(P.EmployeeID)) AS [Employee Name], M.DepartmentID "
                       "FROM Password..tbPasswordMaster P "
                       "LEFT OUTER JOIN Password..tbPasswordMain M ON P.EmployeeID = M.EmployeeID "
                       "WHERE UPPER(M.LastName) LIKE ? ESCAPE '\\' AND M.DepartmentID = '18' "
                       "ORDER BY UPPER(M.LastName)"),
        {likePrefix(lastNameStart.trimmed().toUpper())});
}

// Makes two reads. The procedure lists the items of one list, with the type and group sent as
// Latin-1 text (kFiles sends "A" and "2"). StoredMenuRights reads the employee's stored rows.
// EditorMenuRights merges the two.
Recordset userMenus(const QString& employeeId, MenuList list)
{
    const Recordset listed = CurrentConnection().CallProc(
        QStringLiteral("Clinical_Area..spGeneric_GetUserMenu"),
        {employeeId.trimmed(), QString::fromLatin1(list.type), QString::fromLatin1(list.group)});
    // The editor shows a right as the main window applies it, and a right the main
    // window does not read as it is stored: what it saves unchanged is what the
    // employee has.
    return EditorMenuRights(listed, StoredMenuRights(employeeId));
}

// The employee ID is trimmed here. accessibleRevenues calls the same procedure through its dbo
// name and passes the code untrimmed.
Recordset revenueAccess(const QString& employeeId)
{
    return CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_GetRevenueAccess"), {employeeId.trimmed()});
}

// Matching is exact and case-sensitive. "can access" is not recognised and goes back unchanged, as
// does a code that was already stored, such as "Y".
QString settingCode(const QString& settingName)
{
    if (settingName == QLatin1String("Default"))
        return QStringLiteral("D");
    if (settingName == QLatin1String("Can Access"))
        return QStringLiteral("Y");
    if (settingName == QLatin1String("Immediate"))
        return QStringLiteral("I");
    if (settingName == QLatin1String("No Access"))
        return QStringLiteral("N");
    return settingName;
}

// Runs on the caller's connection, so inside saveRights and similar functions the line becomes
// part of their open transaction.
void logRightsEvent(const QString& byUser, const QString& remark)
{
    AuditTrail().SaveAuditTrail_UserLogFile(kAuditDepartment, byUser, remark);
}

void saveRights(const QString& employeeId, const QString& employeeName, const QList<MenuRight>& menus,
                const QList<RevenueRight>& revenues, const QString& byUser)
{
    try {
        Connection& c = CurrentConnection();
        const QString id = employeeId.trimmed();
        Transaction tx(c);
        // A right left as having no row already gives it gets no row: an unchanged save
        // leaves the employee's rows as they were.
        const Recordset stored = StoredMenuRightsForSave(id);
        // Menu rights are filtered: only those for which MenuRightNeedsRow says a row is needed
        // get written.
        for (const MenuRight& m : menus)
            if (MenuRightNeedsRow(MenuNumber(m.menuId), m.granted, stored))
                c.CallProc(QStringLiteral("Clinical_Area..spGeneric_SaveUserRights"), {id, m.menuId, m.granted ? 1 : 0});
        // Revenue rights have no filter: every one in the list is sent to the save procedure on
        // each save, with its setting name turned into its stored code.
        for (const RevenueRight& r : revenues)
            c.CallProc(QStringLiteral("Clinical_Area..spGeneric_SaveAccessRights"),
                       {id, r.revenueId, r.revenueName, settingCode(r.setting), r.granted ? 1 : 0});
        // The outer trim drops the trailing space left by an empty name. For example, ID "E1" with
        // a blank name logs "Saved Access Rights : E1".
        logRightsEvent(byUser, QStringLiteral("Saved Access Rights : %1 %2").arg(id, employeeName.trimmed()).trimmed());
        // Commit is the last step, so a failure in any write or in the audit line leaves it
        // unreached.
        tx.commit();
    } catch (const DbError& e) {
        throw NothingSaved(e, QStringLiteral("The rights"));
    }
}

// Only the employee ID is trimmed; revenueId is matched as given.
void removeRevenueAccess(const QString& employeeId, const QString& revenueId, const QString& revenueName,
                         const QString& byUser)
{
    try {
        Connection& c = CurrentConnection();
        const QString id = employeeId.trimmed();
        Transaction tx(c);
        // The count of deleted rows is not checked, so removing a revenue the employee did not
        // have still writes and logs a removal.
        c.Execute(QStringLiteral("DELETE FROM Clinical_Area..tbGenericAccess WHERE UserID = ? AND RevenueID = ?"), {id, revenueId});
        logRightsEvent(byUser, QStringLiteral("Removed Revenue Access : %1 %2 %3").arg(id, revenueId, revenueName.trimmed()).trimmed());
        tx.commit();
    } catch (const DbError& e) {
        throw NothingChanged(e, QStringLiteral("The access could not be removed; nothing was changed."));
    }
}

// Keeps rows whose Setting is exactly "Can Access" (the procedure returns settings by name) and
// whose MenuID is not empty. Their order is the procedure's order.
QList<RevenueChoice> accessibleRevenues(const QString& employeeCode)
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area.dbo.spGeneric_GetRevenueAccess"), {employeeCode});
    QList<RevenueChoice> out;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const QString code = rs.text(i, QStringLiteral("MenuID"));
        if (rs.text(i, QStringLiteral("Setting")) == QLatin1String("Can Access") && !code.isEmpty())
            out.append({code, rs.text(i, QStringLiteral("Menu"))});
    }
    return out;
}

// The LEFT JOIN keeps a department ID that has no row in tbPasswordDepartment, so such a row has
// no Department name.
Recordset userDepartments(const QString& employeeCode)
{
    return CurrentConnection().Open(
        QStringLiteral("SELECT m.DepartmentID AS [Code], d.Department, m.Right_Code1 AS [Right1], m.Right_Code2 AS [Right2], m.Position "
                       "FROM Password..tbPasswordMain m "
                       "LEFT JOIN Password..tbPasswordDepartment d ON m.DepartmentID = d.DepartmentID "
                       "WHERE m.EmployeeID = ?"),
        {employeeCode});
}

void setDefaultDepartment(const QString& employeeCode, const QString& departmentName)
{
    try {
        Connection& c = CurrentConnection();
        Transaction tx(c);
        // Held to the end of the save: two saves at once never both add the employee's row.
        const Recordset rs = c.Open(QStringLiteral("SELECT EmployeeID, Department FROM Password..tbPasswordWoms WITH (UPDLOCK, HOLDLOCK) "
                                                   "WHERE EmployeeID = ?"),
                                    {employeeCode});
        // An employee without a row gets a new one with the rights code "U1"; otherwise only
        // Department changes and UserRights keeps its value.
        if (rs.isEmpty())
            c.Execute(QStringLiteral("INSERT INTO Password..tbPasswordWoms (EmployeeID, Department, UserRights) VALUES (?, ?, 'U1')"),
                      {employeeCode, departmentName});
        else
            c.Execute(QStringLiteral("UPDATE Password..tbPasswordWoms SET Department = ? WHERE EmployeeID = ?"),
                      {departmentName, employeeCode});
        // Logged under the employee's own code as the user, since the user sets the default
        // department for themselves.
        logRightsEvent(employeeCode, QStringLiteral("Set Default Department : %1").arg(departmentName.trimmed()));
        tx.commit();
    } catch (const DbError& e) {
        throw NothingSaved(e, QStringLiteral("The default department"));
    }
}


// Limited to kAuditDepartment, the department the rights events are written under.
Recordset userLogLines(const QDate& from, const QDate& to, const QString& userId)
{
    return CurrentConnection().CallProc(QStringLiteral("Clinical_area..LoadUserLogs"),
                                        {from, to, kAuditDepartment, userId});
}

// Passes no department, unlike userLogLines.
Recordset userLogList(const QDate& from, const QDate& to, const QString& userId)
{
    return CurrentConnection().CallProc(QStringLiteral("Clinical_Area..sp_Load_Generic_UserLogs"), {from, to, userId});
}

std::optional<QString> employeeWithAccessCode(const QString& userCode, const QString& scrambledCode,
                                              const QString& department)
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area..sp_Check_User_Department_Access"),
                                                      {userCode, scrambledCode, department});
    // No row means the procedure accepted no one. Only the first row is read when there are
    // several.
    if (rs.isEmpty())
        return std::nullopt;
    // The parts are joined as they come, so an empty middle name leaves a trailing space: "Last,
    // First ".
    return rs.text(0, QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(0, QStringLiteral("FirstName"))
           + QStringLiteral(" ") + rs.text(0, QStringLiteral("MiddleName"));
}

}
