#include "requests/frmRequestingDoctor.h"

#include "data/Globals.h"
#include "data/KeyCodes.h"
#include "data/Messages.h"
#include "requests/rules/SendRequests.h"
#include "ui/Events.h"
#include "ui/FormParts.h"
#include "ui/KeyFilters.h"
#include "ui/Layout.h"
#include "ui/TypedKeys.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("Notification");
}

frmRequestingDoctor::frmRequestingDoctor()
{
    setObjectName(QStringLiteral("frmRequestingDoctor"));
    setWindowTitle(QStringLiteral("Enter Requesting Doctor"));
    // The close box (and Esc) is the dialog's Cancel: the send that asked goes nowhere.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setCancelAction([this] { close(); });
    txtRequestingDoctor[1] = ui::box(this, "txtRequestingDoctor1", false);
    txtRequestingDoctor[0] = ui::box(this, "txtRequestingDoctor0", false);
    QFont bold = txtRequestingDoctor[0]->font();
    bold.setBold(true);
    for (QLineEdit* b : txtRequestingDoctor)
        b->setFont(bold);
    txtRequestingDoctor[1]->setFixedWidth(ui::twips(1200, this));
    txtRequestingDoctor[0]->setMinimumWidth(ui::twips(4200, this));
    // A code or a name typed or pasted never longer than the send stores.
    ui::limitLength(txtRequestingDoctor[1], requests::TextLimit::DoctorId);
    ui::limitLength(txtRequestingDoctor[0], requests::TextLimit::DoctorName);
    cmdReqDoc = ui::button(this, "cmdReqDoc", QStringLiteral("..."));
    cmdReqDoc->setFixedWidth(ui::twips(450, this));
    cmdOption = ui::button(this, "cmdOption", QStringLiteral("OK"));
    cmdOption->setDefault(true);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(txtRequestingDoctor[1]);
    boxes->addWidget(new QLabel(QStringLiteral("-"), this));
    boxes->addWidget(txtRequestingDoctor[0], 1);
    boxes->addWidget(cmdReqDoc);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Requesting Doctor"), this));
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    // The code first, where the clerk types; Tab from the doctor goes on to "OK".
    ui::tabOrder({txtRequestingDoctor[1], txtRequestingDoctor[0], cmdOption, cmdReqDoc});
    // The lookup, the name written as "LAST, FIRST" and a code typed anew emptying the
    // name are the doctor boxes' part; the checks and keys are the dialog's own.
    patients::DoctorBoxes::Settings doctor;
    doctor.nameFormat = patients::DoctorNameFormat::LastCommaFirst;
    doctor.nameTyped = false;
    doctor.wired = false;
    Doctor = new patients::DoctorBoxes(txtRequestingDoctor[1], cmdReqDoc, txtRequestingDoctor[0], doctor, this);
    for (QLineEdit* b : txtRequestingDoctor)
        connect(b, &QLineEdit::textEdited, this, [this] { m_refusedCode.reset(); });
    ui::onKeyPress(txtRequestingDoctor[1], this, [this](int& k) { txtCode_KeyPress(k); });
    ui::onKeyPress(txtRequestingDoctor[0], this, [this](int& k) { txtName_KeyPress(k); });
    ui::on(cmdReqDoc, &QPushButton::clicked, this, &frmRequestingDoctor::cmdReqDoc_Click);
    ui::on(cmdOption, &QPushButton::clicked, this, &frmRequestingDoctor::cmdOption_Click);
    for (QLineEdit* b : txtRequestingDoctor)
        b->installEventFilter(this);
}

void frmRequestingDoctor::Form_Load()
{
    m_answer.reset();
    txtRequestingDoctor[1]->clear();
    txtRequestingDoctor[0]->clear();
    txtRequestingDoctor[0]->setEnabled(false);
    m_refusedCode.reset();
    txtRequestingDoctor[1]->setFocus();
}

bool frmRequestingDoctor::lookUp() { return Doctor->lookUp(txtRequestingDoctor[1]->text().trimmed()); }

bool frmRequestingDoctor::checkCode()
{
    m_checking = true;
    const auto done = qScopeGuard([this] { m_checking = false; });
    m_refusedCode.reset();
    if (txtRequestingDoctor[1]->text().trimmed() == QLatin1String("0")) {
        txtRequestingDoctor[0]->setEnabled(true);
        if (txtRequestingDoctor[0]->text().isEmpty()) {
            m_refusedCode = txtRequestingDoctor[1]->text();
            MsgBox(QStringLiteral("Please Enter the Name of the requesting Doctor!"), vbExclamation, kTitle);
            txtRequestingDoctor[0]->setFocus();
            return false;
        }
        return true;
    }
    txtRequestingDoctor[0]->setEnabled(false);
    if (lookUp())
        return true;
    m_refusedCode = txtRequestingDoctor[1]->text();
    MsgBox(QStringLiteral("Doctor code not exist!"), vbInformation, kTitle);
    return false;
}

bool frmRequestingDoctor::refusedByTheCheck() const
{
    return m_refusedCode && *m_refusedCode == txtRequestingDoctor[1]->text();
}

void frmRequestingDoctor::txtCode_KeyPress(int& keyAscii)
{
    if (keyAscii == 39) {
        keyAscii = 0;
        return;
    }
    if (keyAscii == keys::Enter) {
        keyAscii = 0;
        txtRequestingDoctor[0]->clear();
        // Enter before any code is "OK" on an empty dialog (the dialog opened with the
        // focus on "OK"): its own message, not the whole doctors' list.
        if (txtRequestingDoctor[1]->text().trimmed().isEmpty()) {
            m_refusedCode.reset();
            cmdOption_Click();
            txtRequestingDoctor[1]->setFocus();
            return;
        }
        if (checkCode() && txtRequestingDoctor[0]->isEnabled())
            txtRequestingDoctor[0]->setFocus();
        else if (txtRequestingDoctor[1]->text().trimmed() != QLatin1String("0"))
            txtRequestingDoctor[1]->setFocus();
        return;
    }
    keyAscii = AllUppers(keyAscii);
}

void frmRequestingDoctor::txtName_KeyPress(int& keyAscii)
{
    if (keyAscii == 39) {
        keyAscii = 0;
        return;
    }
    if (keyAscii == keys::Enter) {
        keyAscii = 0;
        focusNextChild();
        return;
    }
    keyAscii = AllUppers(keyAscii);
}

bool frmRequestingDoctor::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a box runs the code check; a failed check keeps the focus there. Only the
    // user's moves count: a message box taking the focus is no leaving.
    if (event->type() == QEvent::FocusOut && !m_checking && !isUnloading()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) {
            auto* box = static_cast<QLineEdit*>(watched);
            bool ok = true;
            ui::deliver([&] { ok = checkCode(); });
            if (!ok) {
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
                return false;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

void frmRequestingDoctor::cmdReqDoc_Click()
{
    // A click that left a box whose check failed does nothing: the box keeps the focus.
    if (refusedByTheCheck())
        return;
    if (!lookUp())
        MsgBox(QStringLiteral("Doctor code does not exist!"), vbInformation, kTitle);
}

void frmRequestingDoctor::cmdOption_Click()
{
    // The code check the click ran as it left a box refused the doctor: nothing more is
    // said, and no doctor is answered.
    if (refusedByTheCheck())
        return;
    const QString code = txtRequestingDoctor[1]->text();
    const QString name = txtRequestingDoctor[0]->text();
    if (code.isEmpty() || name.isEmpty()) {
        MsgBox(QStringLiteral("Please provide requesting doctor."), vbInformation, kTitle);
        return;
    }
    m_answer = requests::RequestingDoctor{code, name};
    Unload();
}

void frmRequestingDoctor::closeEvent(QCloseEvent* e)
{
    // The close box or Esc: the dialog goes without a doctor, and the send that asked
    // says that nothing was sent.
    Form::closeEvent(e);
}

std::optional<requests::RequestingDoctor> requests::AskRequestingDoctor(QWidget* owner)
{
    auto f = Forms::open<frmRequestingDoctor>([](frmRequestingDoctor&) {});
    f->Show(true, owner);
    return f ? f->answer() : std::nullopt;
}
