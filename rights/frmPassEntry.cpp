/*
 * A modal prompt for the administrator password. The typed text goes to
 * rights::checkAdministratorPassword, and only the outcome is kept, in m_canAccess, for callers to
 * read through CanAccess. Enter in the box and the Ok button both reach cmdOk_Click, while Esc and
 * Cancel reach cmdCancel_Click, which hides the prompt without granting anything. Each of these
 * paths empties the box first. AskAdministratorPassword calls Reset before Show, so an acceptance
 * from an earlier showing never answers for a new one.
 */
#include "rights/frmPassEntry.h"

#include "data/KeyCodes.h"
#include "data/Messages.h"
#include "rights/rules/RightsAdministration.h"
#include "ui/Events.h"
#include "ui/Layout.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmPassEntry::frmPassEntry(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmPassEntry"));
    setWindowTitle(QStringLiteral("Password Entry"));

    Frame1 = new QGroupBox(QStringLiteral("Enter Password"), this);
    txtPassword = new QLineEdit(Frame1);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    // Enter and Esc typed in the box are caught by eventFilter before the line edit itself handles
    // them.
    txtPassword->installEventFilter(this);
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(txtPassword);

    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    setFixedWidth(ui::twips(4200, this));

    ui::tabOrder({txtPassword, cmdOk, cmdCancel});
    wireEvents();
}

void frmPassEntry::wireEvents()
{
    ui::on(cmdOk, &QPushButton::clicked, this, &frmPassEntry::cmdOk_Click);
    ui::on(cmdCancel, &QPushButton::clicked, this, &frmPassEntry::cmdCancel_Click);
}

void frmPassEntry::Reset()
{
    m_canAccess = false;
    clearPassword();
}

void frmPassEntry::clearPassword()
{
    // Nothing typed stays behind, whatever the outcome of the try; setting the text
    // also empties the box's undo history, which would keep it.
    txtPassword->setText(QString());
}

void frmPassEntry::cmdOk_Click()
{
    // The text is copied out before the box is emptied, so the password has already left the
    // widget even when the check that follows throws.
    const QString typed = txtPassword->text();
    clearPassword();
    switch (rights::checkAdministratorPassword(typed)) {
    case rights::AdminPasswordCheck::Accepted:
        m_canAccess = true;
        // Hiding the prompt ends the modal Show in AskAdministratorPassword, which then reads
        // m_canAccess as true.
        hide();
        return;
    case rights::AdminPasswordCheck::NotSetUp:
        m_canAccess = false;
        MsgBox(QStringLiteral("No administrator password is set up for this hospital."), vbExclamation,
               QStringLiteral("Password Entry"));
        break;
    case rights::AdminPasswordCheck::Refused:
        m_canAccess = false;
        MsgBox(QStringLiteral("Invalid Password!"), vbInformation | vbQuestion, QStringLiteral("Critical Error"));
        break;
    }
    // After a refusal, or when no password is set up, the prompt stays open with the caret back in
    // the now empty box for another try.
    txtPassword->setFocus();
}

void frmPassEntry::cmdCancel_Click()
{
    clearPassword();
    hide();
}

void frmPassEntry::txtPassword_KeyPress(int& keyAscii)
{
    if (keyAscii != keys::Enter)
        return;
    // The key is zeroed as handled before the check runs, the same way a typed Enter is consumed.
    keyAscii = 0;
    cmdOk_Click();
}

bool frmPassEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPassword && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            int keyAscii = keys::Enter;
            // Return and keypad Enter are both turned into the one Enter code, so a single handler
            // serves them; returning true keeps the line edit from also seeing the key.
            ui::deliver(this, &frmPassEntry::txtPassword_KeyPress, keyAscii);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // Esc in the box cancels exactly as the Cancel button does and is consumed here.
            ui::deliver(this, &frmPassEntry::cmdCancel_Click);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

bool AskAdministratorPassword(QWidget* owner)
{
    auto prompt = Forms::open<frmPassEntry>();
    prompt->Reset();
    prompt->Show(true, owner);
    // Closed through its title bar the prompt is gone, and nothing was accepted.
    return prompt && prompt->CanAccess();
}
