/*
 * Builds the login dialog and carries out the login through clsCurrentUser. The database box
 * offers the embedded file at index 0, and SQL Server at index 1 only when the settings name one.
 * The server-password row shows only for SQL Server. On OK, openConnection opens a connection into
 * m_connection or reuses the one it has, and logIn takes it over on success. After a wrong code or
 * password the connection stays with the dialog for the next try.
 */
#include "platform/dlgLogin.h"

#include "platform/rules/LoginSettings.h"
#include "ui/Events.h"
#include "ui/WaitCursor.h"

#include "data/DbError.h"
#include "data/Messages.h"
#include "db/EmbeddedDatabase.h"
#include "platform/FileCheckWait.h"
#include "platform/clsCurrentUser.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("Log In");
}

dlgLogin::dlgLogin(clsCurrentUser& user, QWidget* parent) : QDialog(parent), m_user(user)
{
    setWindowTitle(QStringLiteral("Brevanta - Log In"));
    setObjectName(QStringLiteral("dlgLogin"));

    txtUserCode = new QLineEdit(this);
    txtUserCode->setMaxLength(20);
    txtPassword = new QLineEdit(this);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(100);
    cboDatabase = new QComboBox(this);
    cboDatabase->addItem(QStringLiteral("Demo hospital (embedded file)"));
    // The tooltip shows the embedded file's path in the platform's own separators.
    cboDatabase->setItemData(0, QDir::toNativeSeparators(m_user.settings.embeddedPath), Qt::ToolTipRole);
    if (m_user.settings.hasSqlServer())
        cboDatabase->addItem(QStringLiteral("SQL Server"));
    lblServerPassword = new QLabel(QStringLiteral("Server password:"), this);
    txtServerPassword = new QLineEdit(this);
    txtServerPassword->setEchoMode(QLineEdit::Password);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&User code:"), txtUserCode);
    form->addRow(QStringLiteral("&Password:"), txtPassword);
    form->addRow(QStringLiteral("&Database:"), cboDatabase);
    form->addRow(lblServerPassword, txtServerPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("<b>Brevanta GC</b><br>Generic charging"), this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addLayout(buttons);

    setTabOrder(txtUserCode, txtPassword);
    setTabOrder(txtPassword, cboDatabase);
    setTabOrder(cboDatabase, txtServerPassword);
    setTabOrder(txtServerPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    ui::on(cmdOK, &QPushButton::clicked, this, &dlgLogin::cmdOK_Click);
    ui::on(cmdCancel, &QPushButton::clicked, this, &dlgLogin::cmdCancel_Click);
    ui::on(cboDatabase, &QComboBox::currentIndexChanged, this, &dlgLogin::cboDatabase_Click);
    // Called once here so the server-password row's visibility matches the first choice before any
    // change signal arrives.
    cboDatabase_Click();
    txtUserCode->setFocus();
}

dlgLogin::~dlgLogin() = default;

// Index 1 exists only when the settings have a SQL Server, so without one this is always false.
bool dlgLogin::sqlServerChosen() const { return cboDatabase->currentIndex() == 1; }

void dlgLogin::cboDatabase_Click()
{
    lblServerPassword->setVisible(sqlServerChosen());
    txtServerPassword->setVisible(sqlServerChosen());
}

void dlgLogin::openConnection()
{
    const int choice = cboDatabase->currentIndex();
    // An embedded connection kept from a failed try is reused when the choice has not changed. SQL
    // Server always reopens, because its password box was cleared on the last try and the user
    // types it again.
    if (m_connection && m_connectionChoice == choice && !sqlServerChosen())
        return;
    // The choice is cleared before opening, so if opening throws, the next OK opens afresh rather
    // than reusing a half-made state.
    m_connection.reset();
    m_connectionChoice = -1;
    if (sqlServerChosen()) {
        // The typed password goes to the driver once and leaves the box, whatever the outcome.
        const QString password = txtServerPassword->text();
        txtServerPassword->clear();
        m_connection = Connection::openOdbc(m_user.settings.sqlServerConnection, m_user.settings.sqlServerUser, password);
    } else {
        // The demo file is made on first use at its default place; a file named in the
        // settings must exist. It is read whole before use when the user asked or a
        // check found it damaged before; after a run that ended uncleanly it is read
        // whole beside the work, once the user is in (the login does not wait for it).
        const QString& path = m_user.settings.embeddedPath;
        const bool damageFoundBefore = EmbeddedFileUse::damageFound(path);
        const bool checkNow = m_user.settings.checkWholeFileRequested || damageFoundBefore;
        // Other programs on the file that ended uncleanly before this check began.
        const QStringList uncleanEnds = EmbeddedFileUse::uncleanEnds(path);
        // The later background check is set only when no check runs now and some program ended
        // uncleanly. The ends are gathered before opening, so the check covers exactly those.
        m_user.checkWholeFileAfterLogin = !checkNow && !uncleanEnds.isEmpty();
        // The check reads on a thread of its own; the login shows how far it has come.
        auto showCheck = [damageFoundBefore](const std::function<bool()>& running,
                                             const std::function<EmbeddedDb::CheckProgress()>& progress,
                                             EmbeddedDb::CheckReason reason) {
            // An upgrade takes precedence in the wait text. Otherwise the text says whether an
            // earlier damage finding or the user's request caused the check.
            const QString why =
                reason == EmbeddedDb::CheckReason::Upgrade
                    ? QStringLiteral("The database file is read whole before it is upgraded for this version of Brevanta.")
                : damageFoundBefore
                    ? QStringLiteral("The database file is read whole before it is used: a check found it damaged "
                                     "in an earlier run.")
                    : QStringLiteral("The database file is read whole before it is used, as asked.");
            FileCheckWait::wait(why, running, progress);
        };
        m_connection = EmbeddedDb::openForUse(path, !m_user.settings.embeddedPathSet, checkNow, showCheck);
        // This is reached only once openForUse has returned after its check. The earlier damage
        // note is then cleared, and the unclean ends seen before the check are marked settled for
        // every program.
        if (checkNow) {
            EmbeddedFileUse::clearDamage(path);
            EmbeddedFileUse::checkedWhole(path, uncleanEnds);
        }
    }
    // This is recorded only after a connection attempt completes, so the next OK can reuse the
    // connection.
    m_connectionChoice = choice;
}

void dlgLogin::cmdOK_Click()
{
    // An empty code is refused before any connection is opened or checked.
    if (txtUserCode->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please enter your user code."), vbExclamation, kTitle);
        txtUserCode->setFocus();
        return;
    }
    bool ok = false;
    {
        // The cursor is scoped to the block, so it is restored before any message box appears.
        ui::WaitCursor wait;
        openConnection();
        // On success logIn moves the connection out, which leaves m_connection empty. On failure
        // the connection stays here for the reuse test in openConnection.
        ok = m_user.logIn(m_connection, txtUserCode->text(), txtPassword->text());
    }
    if (!ok) {
        // The same text serves an unknown code and a wrong password.
        MsgBox(QStringLiteral("The user code or password is not correct. Please try again."), vbExclamation, kTitle);
        txtPassword->clear();
        txtPassword->setFocus();
        return;
    }
    // Accepting ends the modal run in showmain; Connected then reports the login.
    accept();
}

void dlgLogin::cmdCancel_Click() { reject(); }
