#pragma once

#include "data/Connection.h"
#include "data/modEncryption.h"
#include "db/EmbeddedDatabase.h"
#include "platform/rules/LoginSettings.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

/// Who is logged in: an employee whose code and password were checked against the
/// employees' table.
struct EmployeeIdentity {
    QString employeeCode;
    QString name;      // "FIRST M. LAST"
    bool administrator = false;
};

/// Checks a user code and password on a connection. Answers false for an unknown
/// code and for a wrong password alike, taking the same time for both.
bool VerifyEmployeeLogin(Connection& c, const QString& code, const QString& password, EmployeeIdentity* who);

/// The hospital's own check on its server: the user code (trimmed), the password
/// scrambled with the hospital's access-code key, and the department go to
/// `Clinical_Area..sp_Check_User_Department_Access`, which answers the employee's names
/// when the user may work for that department. Answers false otherwise.
bool VerifyHospitalLogin(Connection& c, const QString& code, const QString& password, const QString& departmentCode,
                         const ScramblerKey& key, EmployeeIdentity* who);

/// How a login is checked: against the embedded file's salted hashes, or by the
/// hospital's procedure on its server.
enum class LoginCheck { EmbeddedHash, HospitalProcedure };

/// The current-user component: logs the user in, owns the run's one connection and
/// describes the user and the server.
class clsCurrentUser {
public:
    clsCurrentUser();
    ~clsCurrentUser();

    /// The department the login is checked for.
    QString PasswordDeptCode = QStringLiteral("GC");

    /// Runs the login dialog; returns when it closes. Connected tells the outcome.
    void showmain();
    bool Connected = false;

    /// The open connection (throws DbError before a login).
    Connection& sqlconnection();

    QString employeecode;
    QString Employeename;
    QString ServerName;
    /// Report log-on members. Reports read through the program's own connection, so
    /// neither is needed there; the server password is never kept after connecting.
    QString UserID;
    QString ServerPassword;
    QString Database;

    /// True when the user may open the module settings: the administrator right.
    bool CheckUserSettings() const;

    /// Runs a query on the connection for a window that edits what it reads; the
    /// window writes its changes back with statements of its own.
    Recordset Openrec(const QString& sql, const QVariantList& params = {});

    struct QuavenClasses {
        bool UseClasses = false;
        bool initialised = false;
        /// Switches the shared classes on for this connection.
        void InitWithDB() { initialised = UseClasses; }
    } quavenclasses;

    /// The login itself, as the dialog performs it: checks the user on the connection
    /// and, on success, takes the connection for the run. Answers false, leaving the
    /// connection with the caller, when the code or password is wrong.
    /// The check is the one the connection's database uses (the hospital's procedure on
    /// SQL Server, the hashes on the embedded file).
    bool logIn(std::unique_ptr<Connection>& connection, const QString& code, const QString& password);
    bool logIn(std::unique_ptr<Connection>& connection, const QString& code, const QString& password, LoginCheck check);
    /// Ends the session (closes the connection).
    void logOut();

    /// Where the dialog may connect (read from the user's settings by default).
    LoginSettings settings;
    /// Set by the login dialog when a run on the embedded file ended uncleanly: the
    /// next login reads the whole file beside the work (the login does not wait for
    /// it), and a save waits for that check. A program that ends uncleanly while this
    /// one works is noticed at this one's next save, which waits for a check likewise.
    bool checkWholeFileAfterLogin = false;
    /// Whether that check is still reading (tests).
    bool wholeFileCheckRunning() const;
    /// What the check found: "" when the file is whole. Damage is noted for every
    /// program on the file, and nothing more is written to it; `whenFileFoundDamaged`
    /// then tells the user.
    void wholeFileChecked(const QString& file, const QString& problem);
    /// What the program does once a check finds its file damaged, given the message
    /// that says so (the program shows it and ends). Unset, the message is shown alone.
    std::function<void(const QString& told)> whenFileFoundDamaged;
    /// What a save shows once it has waited a moment for another program's write lock
    /// on the embedded file (the window's title and text).
    static QString lockWaitTitle();
    static QString lockWaitText(int limitSeconds);

private:
    Connection::GateAnswer embeddedWriteGate(const QString& file, Connection::GateCall call);
    void startWholeFileCheck(const QString& file, const QStringList& uncleanEnds);

private:
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<EmbeddedDb::BackgroundCheck> m_check;
    // The unclean ends of other programs the check reads the file after.
    QStringList m_checkCovers;
    bool m_administrator = false;
};

namespace platform {

/// The logged-in user's employee code (`G.CurrentUser`'s `employeecode`; "" before a
/// login): every window reads it here.
QString loggedInEmployee();
/// The logged-in user's name as the login read it ("" before a login).
QString loggedInEmployeeName();

}
