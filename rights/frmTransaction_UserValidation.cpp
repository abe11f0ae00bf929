/*
 * A modal dialog that checks a typed user code and access code against the database for department
 * kDepartment and reports who was accepted. eventFilter routes Enter and Esc in the two boxes to
 * txtUserID_KeyPress and txtAccessCode_KeyPress: Enter in the first box moves on, and Enter in the
 * second runs CheckUserAccess. That method scrambles the code with the connection's key and asks
 * rights::employeeWithAccessCode. Every ending goes through Unload, and Form_Unload emits Answered
 * with m_answer, which Form_Load has reset. ValidateUserAccess listens for that signal during a
 * modal Show and copies the answer into G.
 */
#include "rights/frmTransaction_UserValidation.h"

#include "data/AppError.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "data/KeyCodes.h"
#include "data/Messages.h"
#include "data/modEncryption.h"
#include "platform/clsCurrentUser.h"
#include "rights/rules/RightsAdministration.h"
#include "rights/rules/clsGlobal.h"
#include "ui/Events.h"
#include "ui/Layout.h"

#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The department passed to the access check and used for the refusal's audit line.
const QString kDepartment = QStringLiteral("GC");
}

frmTransaction_UserValidation::frmTransaction_UserValidation(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    // The window title stays empty; the bold heading label carries the caption.
    setWindowTitle(QString());

    lblHeading = new QLabel(QStringLiteral("Access Code Entry"), this);
    QFont heading = lblHeading->font();
    heading.setBold(true);
    // The heading is 1.3 times the base size, so for example 9 pt becomes 11.7 pt.
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    lblHeading->setFont(heading);
    lblPrompt = new QLabel(QStringLiteral("Please sign in to validate user..."), this);
    lblUserID = new QLabel(QStringLiteral("User Code / ID"), this);
    txtUserID = new QLineEdit(this);
    txtUserID->setMaxLength(20);
    lblAccessCode = new QLabel(QStringLiteral("User Password"), this);
    txtAccessCode = new QLineEdit(this);
    txtAccessCode->setEchoMode(QLineEdit::Password);
    txtAccessCode->setMaxLength(50);
    lblUserID->setBuddy(txtUserID);
    lblAccessCode->setBuddy(txtAccessCode);

    auto* form = new QFormLayout;
    form->addRow(lblUserID, txtUserID);
    form->addRow(lblAccessCode, txtAccessCode);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(lblPrompt);
    layout->addLayout(form);
    // Fixed at its natural size, but never narrower than the given width.
    setFixedSize(sizeHint().expandedTo(QSize(ui::twips(5200, this), 0)));

    ui::tabOrder({txtUserID, txtAccessCode});
    wireEvents();
}

void frmTransaction_UserValidation::wireEvents()
{
    txtUserID->installEventFilter(this);
    txtAccessCode->installEventFilter(this);
}

// Each showing starts with nobody accepted, so an earlier answer is never emitted again.
void frmTransaction_UserValidation::Form_Load() { m_answer = {}; }

void frmTransaction_UserValidation::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // Every close emits the current answer, whether it is an accepted user or empty. cancel is
    // left alone, so the close always goes ahead.
    Q_EMIT Answered(m_answer);
}

void frmTransaction_UserValidation::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    // Form_Activate runs on every showing and puts the caret in the user ID box.
    ui::deliver(this, &frmTransaction_UserValidation::Form_Activate);
}

void frmTransaction_UserValidation::Form_Activate() { txtUserID->setFocus(); }

bool frmTransaction_UserValidation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == txtUserID || watched == txtAccessCode)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Enter and Esc are translated. Any other key leaves keyAscii at 0 and falls through
        // to normal handling, so typing still works.
        int keyAscii = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            keyAscii = keys::Enter;
        else if (key->key() == Qt::Key_Escape)
            keyAscii = keys::Escape;
        if (keyAscii != 0) {
            if (watched == txtUserID)
                ui::deliver(this, &frmTransaction_UserValidation::txtUserID_KeyPress, keyAscii);
            else
                ui::deliver(this, &frmTransaction_UserValidation::txtAccessCode_KeyPress, keyAscii);
            // Consumed: neither box ever handles Enter or Esc itself.
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmTransaction_UserValidation::keyPressEvent(QKeyEvent* e)
{
    // Esc reaching the window itself.
    if (e->key() == Qt::Key_Escape) {
        // Esc that reaches the window clears the answer before closing, so the close reports
        // nobody.
        m_answer = {};
        Unload();
        return;
    }
    Form::keyPressEvent(e);
}

void frmTransaction_UserValidation::txtUserID_KeyPress(int& keyAscii)
{
    if (keyAscii == keys::Enter) {
        keyAscii = 0;
        // With TabFocusReason the password box takes focus as if tabbed into, which selects any
        // text already in it.
        txtAccessCode->setFocus(Qt::TabFocusReason);
    } else if (keyAscii == keys::Escape) {
        // Esc in the user box closes with m_answer as Form_Load left it, so nobody is answered.
        Unload();
    }
}

void frmTransaction_UserValidation::txtAccessCode_KeyPress(int& keyAscii)
{
    if (keyAscii == keys::Escape) {
        Unload();
        return;
    }
    if (keyAscii != keys::Enter)
        return;
    keyAscii = 0;
    // The user code is read here because it serves both the accepted answer and the refusal
    // message.
    const QString tried = txtUserID->text().trimmed();
    std::optional<QString> name;
    try {
        name = CheckUserAccess();
    } catch (...) {
        // Nobody is validated by a check that could not run; the error is shown by the
        // handler boundary.
        m_answer = {};
        Unload();
        // The exception is rethrown only after Unload, so the dialog has already closed with an
        // empty answer when the error moves on.
        throw;
    }
    if (name) {
        // The typed code becomes the answer's id, and the name from the database becomes its name.
        m_answer = {tried, *name};
        Unload();
        return;
    }
    // A refusal closes the dialog too, so each showing gives exactly one try.
    refuse(tried);
}

void frmTransaction_UserValidation::refuse(const QString& triedUserCode)
{
    m_answer = {};
    MsgBox(QStringLiteral("Unauthorized User for this department(") + G.UserDepartmentCode.trimmed() + QStringLiteral("-")
               + triedUserCode + QStringLiteral(")"),
           vbInformation, QStringLiteral("Message"));
    // The refusal is on record under the logged-in user, naming the code that was
    // tried; the access code itself is never written anywhere. The dialog closes
    // whether or not the line could be written.
    const QString loggedIn = platform::loggedInEmployee();
    try {
        AuditTrail().SaveAuditTrail_UserLogFile(kDepartment, loggedIn,
                                                QStringLiteral("Access code refused for user code : ") + triedUserCode);
    } catch (...) {
        Unload();
        throw;
    }
    Unload();
}

std::optional<QString> frmTransaction_UserValidation::CheckUserAccess()
{
    const QString userCode = txtUserID->text().trimmed();
    Connection& c = CurrentConnection();
    QString problem;
    // When no key can be had, ScramblerFor fills problem, and the check stops with that text as an
    // AppError, which txtAccessCode_KeyPress turns into a closed dialog.
    const std::optional<ScramblerKey> key = ScramblerFor(c, &problem);
    if (!key)
        throw AppError(problem);
    const QString scrambled = ScrambledForAccessCheck(*key, txtAccessCode->text());
    // The box is emptied as soon as the scrambled form exists, so the plain code is gone from the
    // widget even when the lookup that follows throws.
    txtAccessCode->clear();
    return rights::employeeWithAccessCode(userCode, scrambled, kDepartment);
}

ValidatedUser ValidateUserAccess(QWidget* owner)
{
    auto opened = Forms::open<frmTransaction_UserValidation>();
    frmTransaction_UserValidation& dialog = *opened;
    // The dialog closes itself and is gone by the time it returns: its answer comes
    // with its closing. A dialog closed any other way validated nobody.
    ValidatedUser who;
    // The lambda writes into the local who, which is filled from Form_Unload during the modal
    // Show.
    const QMetaObject::Connection answered =
        QObject::connect(&dialog, &frmTransaction_UserValidation::Answered, [&who](const ValidatedUser& u) { who = u; });
    dialog.Show(true, owner);
    // The connection is dropped right after Show returns, so the lambda never writes to who once
    // this function has ended.
    QObject::disconnect(answered);
    // These are written even when nobody was accepted: an empty id and name then replace any
    // earlier validated user.
    G.ValidatedUserID = who.id;
    G.ValidatedUserName = who.name;
    return who;
}
