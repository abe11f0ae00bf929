#include "platform/clsCurrentUser.h"

#include "data/AppError.h"
#include "data/DbError.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "ui/Forms.h"
#include "ui/ProgressWait.h"
#include "platform/rules/PasswordHash.h"
#include "platform/FileCheckWait.h"
#include "platform/dlgLogin.h"

#include <QDir>
#include <QElapsedTimer>

namespace {
QString damagedFileText(const QString& file, const QString& problem)
{
    return QStringLiteral("The database file \"%1\" is damaged (%2). Nothing more can be saved to it. "
                          "Restore it from a backup.")
        .arg(QDir::toNativeSeparators(file), problem);
}

// Hashed when the code is unknown, so a wrong code takes as long as a wrong password.
const QString& dummyHash()
{
    static const QString hash = PasswordHash::make(QStringLiteral("no such user"));
    return hash;
}
}

bool VerifyEmployeeLogin(Connection& c, const QString& code, const QString& password, EmployeeIdentity* who)
{
    const QString trimmed = code.trimmed();
    // The demo hospital's own login: the password hashes live in the embedded file only.
    Connection::EmbeddedOnlySql own;
    const Recordset rs = c.Open(QStringLiteral(
        "SELECT EmployeeID, LastName, FirstName, MiddleName, Right_Code1, PasswordHash "
        "FROM Password..tbPasswordMain WHERE EmployeeID = ? ORDER BY DepartmentID"), {trimmed});
    QString stored;
    int row = -1;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        if (!rs.text(i, QStringLiteral("PasswordHash")).isEmpty()) {
            stored = rs.text(i, QStringLiteral("PasswordHash"));
            row = i;
            break;
        }
    }
    const bool match = PasswordHash::verify(password, row < 0 ? dummyHash() : stored);
    if (row < 0 || !match || trimmed.isEmpty())
        return false;
    // A hash of an earlier form or cost is replaced now that the password is known. A
    // failure here (the file read-only, another program saving) keeps the old hash,
    // which still verifies; the next login tries again.
    if (PasswordHash::needsRehash(stored)) {
        try {
            c.Execute(QStringLiteral("UPDATE Password..tbPasswordMain SET PasswordHash = ? WHERE EmployeeID = ? AND PasswordHash = ?"),
                      {PasswordHash::make(password), rs.text(row, QStringLiteral("EmployeeID")), stored});
        } catch (const DbError&) {
        }
    }
    if (who) {
        who->employeeCode = rs.text(row, QStringLiteral("EmployeeID"));
        const QString first = rs.text(row, QStringLiteral("FirstName")).trimmed();
        const QString middle = rs.text(row, QStringLiteral("MiddleName")).trimmed();
        const QString last = rs.text(row, QStringLiteral("LastName")).trimmed();
        QString name = first;
        if (!middle.isEmpty())
            name += QStringLiteral(" ") + middle.left(1) + QStringLiteral(".");
        if (!last.isEmpty())
            name += QStringLiteral(" ") + last;
        who->name = name.trimmed();
        who->administrator = false;
        for (int i = 0; i < rs.RecordCount(); ++i)
            if (rs.text(i, QStringLiteral("Right_Code1")) == QLatin1String("A"))
                who->administrator = true;
    }
    return true;
}

bool VerifyHospitalLogin(Connection& c, const QString& code, const QString& password, const QString& departmentCode,
                         const ScramblerKey& key, EmployeeIdentity* who)
{
    const QString trimmed = code.trimmed();
    const Recordset rs = c.CallProc(QStringLiteral("Clinical_Area..sp_Check_User_Department_Access"),
                                    {trimmed, ScrambledForAccessCheck(key, password), departmentCode});
    if (rs.isEmpty())
        return false;
    if (who) {
        const QString first = rs.text(0, QStringLiteral("FirstName")).trimmed();
        const QString middle = rs.text(0, QStringLiteral("MiddleName")).trimmed();
        const QString last = rs.text(0, QStringLiteral("LastName")).trimmed();
        QString name = first;
        if (!middle.isEmpty())
            name += QStringLiteral(" ") + middle.left(1) + QStringLiteral(".");
        if (!last.isEmpty())
            name += QStringLiteral(" ") + last;
        who->employeeCode = trimmed;
        who->name = name.trimmed();
        // The administrator right is the hospital's employee table's, as on the embedded file.
        const Recordset rights = c.Open(QStringLiteral("SELECT Right_Code1 FROM Password..tbPasswordMain WHERE EmployeeID = ?"),
                                        {trimmed});
        who->administrator = false;
        for (int i = 0; i < rights.RecordCount(); ++i)
            if (rights.text(i, QStringLiteral("Right_Code1")) == QLatin1String("A"))
                who->administrator = true;
    }
    return true;
}

clsCurrentUser::clsCurrentUser() : settings(LoginSettings::load()) {}

clsCurrentUser::~clsCurrentUser() { logOut(); }

void clsCurrentUser::showmain()
{
    // A damaged scrambler entry is told at once, naming the setting; the SQL Server
    // login refuses to run without a sound one.
    if (settings.accessCode.present && !settings.accessCode.key)
        MsgBox(settings.accessCode.problem, vbCritical);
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
    return logIn(connection, code, password,
                 connection && !connection->isSqlite() ? LoginCheck::HospitalProcedure : LoginCheck::EmbeddedHash);
}

bool clsCurrentUser::logIn(std::unique_ptr<Connection>& connection, const QString& code, const QString& password,
                           LoginCheck check)
{
    EmployeeIdentity who;
    if (!connection)
        return false;
    if (check == LoginCheck::HospitalProcedure) {
        QString problem;
        const std::optional<ScramblerKey> key = ScramblerFor(*connection, &problem);
        if (!key)
            throw AppError(problem);
        if (!VerifyHospitalLogin(*connection, code, password, PasswordDeptCode, *key, &who))
            return false;
    } else if (!VerifyEmployeeLogin(*connection, code, password, &who)) {
        return false;
    }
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
    if (m_connection->isSqlite()) {
        const QString file = m_connection->filePath();
        const QStringList uncleanEnds = EmbeddedFileUse::uncleanEnds(file);
        EmbeddedFileUse::begin(file);
        if (checkWholeFileAfterLogin || !uncleanEnds.isEmpty())
            startWholeFileCheck(file, uncleanEnds);
        // Every save asks first: other programs on the file may have ended uncleanly or
        // found it damaged since.
        m_connection->setWriteGate([this, file](Connection::GateCall call) { return embeddedWriteGate(file, call); });
        // A save that waits for another program's save says so after a moment.
        m_connection->setLockWait([](const std::function<bool()>& stillWaiting, int limitSeconds) {
            QElapsedTimer waited;
            waited.start();
            const auto state = [&] {
                const qint64 ms = Connection::kQuietLockWaitMs + waited.elapsed();
                return ui::WaitState{lockWaitText(limitSeconds), int(qMin<qint64>(1000, ms / qMax(1, limitSeconds)))};
            };
            ui::waitWithProgress(lockWaitTitle(), stillWaiting, state, 0);
        });
    }
    checkWholeFileAfterLogin = false;
    return true;
}

void clsCurrentUser::startWholeFileCheck(const QString& file, const QStringList& uncleanEnds)
{
    m_check.reset();
    m_checkCovers = uncleanEnds;
    m_check = std::make_unique<EmbeddedDb::BackgroundCheck>(
        file, [this, file](const QString& problem) { wholeFileChecked(file, problem); });
}

QString clsCurrentUser::lockWaitTitle() { return QStringLiteral("Brevanta - Waiting for another user's save"); }

QString clsCurrentUser::lockWaitText(int limitSeconds)
{
    return QStringLiteral("Another user is saving to the database at this moment. This save waits for that one to "
                          "end (up to %1 seconds).")
        .arg(limitSeconds);
}

Connection::GateAnswer clsCurrentUser::embeddedWriteGate(const QString& file, Connection::GateCall call)
{
    using Call = Connection::GateCall;
    // Found by this program's check or another's.
    const QString found = EmbeddedFileUse::damage(file);
    if (!found.isEmpty())
        return {damagedFileText(file, found)};
    // The transaction's lock was looked at when it was taken; a program gone since then
    // held no write lock meanwhile, and the next save looks for it.
    if (call == Call::AtCommit)
        return {};
    // A program gone without closing the file since this one's check began: the file is
    // read whole again before anything more is written to it.
    const QStringList uncleanEnds = EmbeddedFileUse::uncleanEnds(file);
    bool uncovered = false;
    for (const QString& end : uncleanEnds)
        uncovered = uncovered || !m_checkCovers.contains(end);
    if (call == Call::LockHeld) {
        // Nothing is run or waited for with the write lock held (another program's save
        // would wait for it): the lock is given back, and the save meets the check in the
        // question asked before the lock is taken.
        if (uncovered || (m_check && m_check->isRunning()))
            return {QString(), true};
    } else {
        if (uncovered)
            startWholeFileCheck(file, uncleanEnds);
        // Until the check has read the whole file, a save waits for it: nothing is
        // written to a file that may be damaged before the user hears of it.
        if (m_check && m_check->isRunning()) {
            // The check tells what it found once the save has told the user.
            m_check->holdReport(true);
            FileCheckWait::wait(QStringLiteral("The save waits until the database file has been read whole: "
                                               "a run of Brevanta on it did not end cleanly."),
                                [this] { return m_check->isRunning(); }, [this] { return m_check->progress(); });
            m_check->holdReport(false);
        }
    }
    if (!m_check)
        return {};
    const QString problem = m_check->waitForResult();
    return {problem.isEmpty() ? QString() : damagedFileText(file, problem)};
}

bool clsCurrentUser::wholeFileCheckRunning() const { return m_check && m_check->isRunning(); }

void clsCurrentUser::wholeFileChecked(const QString& file, const QString& problem)
{
    if (problem.isEmpty()) {
        // The unclean ends this check read the file after are settled for every program.
        EmbeddedFileUse::checkedWhole(file, m_checkCovers);
        return;
    }
    // Every program on the file refuses to save from now on; the next start reads the
    // file whole before using it, and refuses it.
    EmbeddedFileUse::markDamaged(file, problem);
    if (m_connection && m_connection->filePath() == file) {
        // Nothing more is written to a damaged file: the damage would spread.
        Connection::EmbeddedOnlySql own;
        m_connection->Execute(QStringLiteral("PRAGMA query_only = 1"));
    }
    if (whenFileFoundDamaged)
        whenFileFoundDamaged(damagedFileText(file, problem));
    else
        MsgBox(damagedFileText(file, problem), vbCritical);
}

void clsCurrentUser::logOut()
{
    if (m_connection) {
        m_connection->setWriteGate(nullptr);
        m_connection->setLockWait(nullptr);
    }
    m_check.reset();
    m_checkCovers.clear();
    if (m_connection && HasCurrentConnection() && &CurrentConnection() == m_connection.get())
        SetCurrentConnection(nullptr);
    const QString file = m_connection && m_connection->isSqlite() ? m_connection->filePath() : QString();
    m_connection.reset();
    if (!file.isEmpty())
        EmbeddedFileUse::end(file);
    Connected = false;
}

QString platform::loggedInEmployee() { return G.CurrentUser ? G.CurrentUser->employeecode : QString(); }
QString platform::loggedInEmployeeName() { return G.CurrentUser ? G.CurrentUser->Employeename : QString(); }
