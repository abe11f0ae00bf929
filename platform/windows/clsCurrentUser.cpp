/*
 * Checks an employee's code and password against tbPasswordMain and holds the logged-in user's
 * session. VerifyEmployeeLogin finds the first row with a stored hash and builds the display name
 * and administrator right. clsCurrentUser::logIn calls it, and only on success ends the old
 * session, takes the connection and makes it the run's current one. logOut and the destructor undo
 * this.
 */
#include "platform/windows/clsCurrentUser.h"

#include "data/DbError.h"
#include "ui/Forms.h"
#include "platform/PasswordHash.h"
#include "platform/windows/dlgLogin.h"

namespace {
// Hashed when the code is unknown, so a wrong code takes as long as a wrong password.
const QString kDummyHash = QStringLiteral(
    "pbkdf2-sha256$120000$AAAAAAAAAAAAAAAAAAAAAA==$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=");
}

bool VerifyEmployeeLogin(Connection& c, const QString& code, const QString& password, EmployeeIdentity* who)
{
    const QString trimmed = code.trimmed();
    const Recordset rs = c.Open(QStringLiteral(
        "SELECT EmployeeID, LastName, FirstName, MiddleName, Right_Code1, PasswordHash "
        "FROM Password..tbPasswordMain WHERE EmployeeID = ? ORDER BY DepartmentID"), {trimmed});
    QString stored;
    int row = -1;
    // Rows come ordered by DepartmentID and the first with a non-empty hash wins, so the lowest
    // department's hash is the one checked.
    for (int i = 0; i < rs.RecordCount(); ++i) {
        if (!rs.text(i, QStringLiteral("PasswordHash")).isEmpty()) {
            stored = rs.text(i, QStringLiteral("PasswordHash"));
            row = i;
            break;
        }
    }
    // The hash is verified before the empty-code and no-row tests, so every failed attempt costs
    // one hash check.
    const bool match = PasswordHash::verify(password, row < 0 ? kDummyHash : stored);
    if (row < 0 || !match || trimmed.isEmpty())
        return false;
    if (who) {
        who->employeeCode = rs.text(row, QStringLiteral("EmployeeID"));
        const QString first = rs.text(row, QStringLiteral("FirstName")).trimmed();
        const QString middle = rs.text(row, QStringLiteral("MiddleName")).trimmed();
        const QString last = rs.text(row, QStringLiteral("LastName")).trimmed();
        QString name = first;
        // The name is first, middle initial and last: "FIRST", "MIDDLE" and "LAST" give "FIRST M.
        // LAST".
        if (!middle.isEmpty())
            name += QStringLiteral(" ") + middle.left(1) + QStringLiteral(".");
        if (!last.isEmpty())
            name += QStringLiteral(" ") + last;
        who->name = name.trimmed();
        who->administrator = false;
        // Any of the employee's rows with right code "A" makes the user an administrator.
        for (int i = 0; i < rs.RecordCount(); ++i)
            if (rs.text(i, QStringLiteral("Right_Code1")) == QLatin1String("A"))
                who->administrator = true;
    }
    return true;
}

clsCurrentUser::clsCurrentUser() : settings(LoginSettings::load()) {}

clsCurrentUser::~clsCurrentUser() { logOut(); }

void clsCurrentUser::showmain()
{
    dlgLogin dialog(*this);
    showModal(&dialog);
}

Connection& clsCurrentUser::sqlconnection()
{
    if (!m_connection)
        throw DbError(QStringLiteral("connect"), QStringLiteral("Not connected to the database."));
    return *m_connection;
}

bool clsCurrentUser::CheckUserSettings() const { return Connected && m_administrator; }

Recordset clsCurrentUser::Openrec(const QString& sql, const QVariantList& params)
{
    return sqlconnection().Open(sql, params);
}

bool clsCurrentUser::logIn(std::unique_ptr<Connection>& connection, const QString& code, const QString& password)
{
    EmployeeIdentity who;
    if (!connection || !VerifyEmployeeLogin(*connection, code, password, &who))
        return false;
    // The old session ends only after the new login is verified, so a failed attempt leaves the
    // current user connected. On success, the caller's pointer is left empty.
    logOut();
    m_connection = std::move(connection);
    SetCurrentConnection(m_connection.get());
    employeecode = who.employeeCode;
    Employeename = who.name;
    m_administrator = who.administrator;
    ServerName = m_connection->serverName();
    Database = m_connection->defaultDatabase();
    UserID = m_connection->isSqlite() ? QString() : settings.sqlServerUser;
    ServerPassword.clear();
    Connected = true;
    return true;
}

void clsCurrentUser::logOut()
{
    // The current connection is unset only when it is this user's, so a connection set elsewhere
    // is left alone.
    if (m_connection && HasCurrentConnection() && &CurrentConnection() == m_connection.get())
        SetCurrentConnection(nullptr);
    m_connection.reset();
    Connected = false;
}
