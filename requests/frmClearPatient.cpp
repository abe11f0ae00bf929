/*
 * Shows the discharge notice of one admission and lets the logged-in employee clear the patient
 * for discharge. ShowFor sets IdNum and shows the window over its owner. Form_Load then reads the
 * notice through the current revenue code and that IdNum and fills every box. Save is possible
 * only for a notice that was found and is not yet cleared. cmdSave_Click stores the clearing with
 * the shown admission number, the remarks typed and the loaded names, reports the outcome in a
 * message, and closes the window either way.
 */
#include "requests/frmClearPatient.h"

#include "data/Formats.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "platform/clsCurrentUser.h"
#include "requests/rules/DischargeNotices.h"
#include "ui/Events.h"
#include "ui/FormParts.h"
#include "ui/Layout.h"
#include "ui/WaitCursor.h"
#include "ui/SavedInput.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Tab leaves the box instead of typing a tab, and the vertical scroll bar always shows.
QPlainTextEdit* textArea(QWidget* parent, const char* name, bool readOnly)
{
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setReadOnly(readOnly);
    t->setTabChangesFocus(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return t;
}

} // namespace

// IdNum is set through the callback that Forms::open takes; Form_Load uses it to find the notice.
void frmClearPatient::ShowFor(QWidget* owner, const QString& idNum)
{
    auto w = Forms::open<frmClearPatient>([&](frmClearPatient& f) { f.IdNum = idNum; });
    w->Show(true, owner);
}

frmClearPatient::frmClearPatient(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmClearPatient"));
    setWindowTitle(QStringLiteral("Clear Patient"));
    lblTitle = new QLabel(QStringLiteral("Clear Patient for Discharge"), this);
    QFont title = lblTitle->font();
    title.setBold(true);
    // The title is drawn bold, at 1.4 times the window's font size.
    title.setPointSizeF(title.pointSizeF() * 1.4);
    lblTitle->setFont(title);

    fraHospital = ui::frame(this, "fraHospital", QStringLiteral("Hospital Information"));
    txtHospNo = ui::box(fraHospital, "txtHospNo");
    txtAdmNo = ui::box(fraHospital, "txtAdmNo");
    txtAdmDate = ui::box(fraHospital, "txtAdmDate");
    txtRoomNo = ui::box(fraHospital, "txtRoomNo");
    txtDoctor = ui::box(fraHospital, "txtDoctor");
    // A date and time shown whole, and the admission and room numbers (ten characters
    // each at most) beside them: the date's column would otherwise squeeze them to a few
    // digits.
    txtAdmDate->setMinimumWidth(txtAdmDate->fontMetrics().horizontalAdvance(QStringLiteral("00 Mmm 0000 00:00:00 ")) + 12);
    for (QLineEdit* number : {txtAdmNo, txtRoomNo})
        number->setMinimumWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 12);
    auto* hospital = new QGridLayout(fraHospital);
    ui::labelled(hospital, 0, 0, QStringLiteral("Hospital No."), txtHospNo);
    ui::labelled(hospital, 0, 2, QStringLiteral("Admission No."), txtAdmNo);
    ui::labelled(hospital, 1, 0, QStringLiteral("Admission Date"), txtAdmDate);
    ui::labelled(hospital, 1, 2, QStringLiteral("Room No."), txtRoomNo);
    ui::labelled(hospital, 2, 0, QStringLiteral("Attending Doctor"), txtDoctor, 3);

    // The names only show: the audit line names the patient as loaded.
    fraName = ui::frame(this, "fraName", QStringLiteral("Patient's Name"));
    txtSname = ui::box(fraName, "txtSname");
    txtFname = ui::box(fraName, "txtFname");
    txtMname = ui::box(fraName, "txtMname");
    auto* name = new QGridLayout(fraName);
    ui::labelled(name, 0, 0, QStringLiteral("Last Name "), txtSname);
    ui::labelled(name, 1, 0, QStringLiteral("First Name  "), txtFname);
    ui::labelled(name, 2, 0, QStringLiteral("Middle Name "), txtMname);

    fraNotice = ui::frame(this, "fraNotice", QStringLiteral("Notice Information"));
    txtNoticeDate = ui::box(fraNotice, "txtNoticeDate");
    txtOrderDate = ui::box(fraNotice, "txtOrderDate");
    txtDischargeNurse = ui::box(fraNotice, "txtDischargeNurse");
    // The notice's remarks can only be read; with click focus only, Tab passes over them.
    txtRemarks = textArea(fraNotice, "txtRemarks", true);
    txtRemarks->setFocusPolicy(Qt::ClickFocus);
    auto* notice = new QGridLayout(fraNotice);
    ui::labelled(notice, 0, 0, QStringLiteral("Notice Date/Time "), txtNoticeDate);
    ui::labelled(notice, 1, 0, QStringLiteral("Order Date/Time "), txtOrderDate);
    ui::labelled(notice, 2, 0, QStringLiteral("Discharge Nurse"), txtDischargeNurse);
    ui::labelled(notice, 3, 0, QStringLiteral("Remarks"), txtRemarks);

    fraClearing = ui::frame(this, "fraClearing", QStringLiteral("Clearing Information"));
    txtClearDate = ui::box(fraClearing, "txtClearDate");
    txtClearedBy = ui::box(fraClearing, "txtClearedBy");
    txtClearRemarks = textArea(fraClearing, "txtClearRemarks", false);
    // The clearing remarks accept no more than kClearRemarksLength characters.
    ui::limitLength(txtClearRemarks, requests::kClearRemarksLength);
    auto* clearing = new QGridLayout(fraClearing);
    ui::labelled(clearing, 0, 0, QStringLiteral("Cleared Date:"), txtClearDate);
    ui::labelled(clearing, 1, 0, QStringLiteral("Cleared by:"), txtClearedBy);
    ui::labelled(clearing, 2, 0, QStringLiteral("Remarks"), txtClearRemarks);

    cmdSave = ui::button(this, "cmdSave", QStringLiteral("&Save"));
    cmdIgnore = ui::button(this, "cmdIgnore", QStringLiteral("&Ignore"));
    // Esc acts as Ignore.
    setCancelButton(cmdIgnore);

    auto* top = new QHBoxLayout;
    top->addWidget(fraHospital, 3);
    top->addWidget(fraName, 2);
    auto* middle = new QHBoxLayout;
    middle->addWidget(fraNotice, 1);
    middle->addWidget(fraClearing, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdIgnore);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(ui::twips(11000, this), ui::twips(6600, this));

    // Only the clearing remarks, Save and Ignore take part in the tab chain, in that order.
    ui::tabOrder({txtClearRemarks, cmdSave, cmdIgnore});
    ui::on(cmdSave, &QPushButton::clicked, this, &frmClearPatient::cmdSave_Click);
    ui::on(cmdIgnore, &QPushButton::clicked, this, &frmClearPatient::cmdIgnore_Click);
}

void frmClearPatient::Form_Load()
{
    // No notice for this revenue code and IdNum gives an empty result.
    const std::optional<requests::NoticePatient> p = requests::noticePatient(G.CurrentRevenueCode, IdNum);
    // Without the notice there is nothing to clear.
    if (!p) {
        // The window still opens, with empty boxes and nothing to save.
        cmdSave->setEnabled(false);
        txtClearRemarks->setReadOnly(true);
        return;
    }
    txtHospNo->setText(p->hospNum);
    // The admission number box holds the notice's idNum, and Save sends that text back.
    txtAdmNo->setText(p->idNum);
    txtAdmDate->setText(data::generalDate(p->admDate));
    txtRoomNo->setText(p->roomId);
    txtDoctor->setText(p->doctor);
    txtSname->setText(p->lastName);
    txtFname->setText(p->firstName);
    txtMname->setText(p->middleName);
    txtNoticeDate->setText(data::generalDate(p->noticeDate));
    txtOrderDate->setText(data::generalDate(p->orderedDate));
    txtDischargeNurse->setText(p->dischargeNurse);
    txtRemarks->setPlainText(p->remarks);
    // A clearer already on the notice is shown as stored. Otherwise the box shows the logged-in
    // employee, code in brackets and then name, for example "(1042) " followed by the name.
    txtClearedBy->setText(p->hasClearedBy ? p->clearedBy
                                          : QStringLiteral("(") + platform::loggedInEmployee() + QStringLiteral(") ")
                                                + platform::loggedInEmployeeName());
    if (!p->cleared()) {
        // An open notice shows "For clearing" in place of a date, with empty remarks that can be
        // typed.
        txtClearDate->setText(QStringLiteral("For clearing"));
        txtClearRemarks->clear();
    } else {
        // An already cleared notice can only be viewed: its date and remarks show, Save is off,
        // and Ignore reads "&Close".
        txtClearDate->setText(data::generalDate(p->clearDate));
        txtClearRemarks->setPlainText(p->clearRemarks);
        txtClearRemarks->setReadOnly(true);
        cmdSave->setEnabled(false);
        cmdIgnore->setText(QStringLiteral("&Close"));
    }
    txtClearRemarks->setFocus();
}

// Called while Save is disabled, with no notice or one already cleared, it stores nothing.
void frmClearPatient::cmdSave_Click()
{
    if (!cmdSave->isEnabled())
        return;
    bool cleared = false;
    {
        // The wait cursor lasts only for this block, so it is gone before either message box
        // shows.
        ui::WaitCursor wait(true);
        // The last and first names come from the boxes loaded from the notice. They are shown
        // only, so they are the names as loaded.
        cleared = requests::clearPatientForDischarge(G.CurrentRevenueCode, txtAdmNo->text(), platform::loggedInEmployee(),
                                                     txtClearRemarks->toPlainText(), txtSname->text(), txtFname->text());
    }
    // Either way the window closes after its box, and takes nothing before it.
    ui::closeInput(this);
    if (!cleared) {
        // A false result means nothing was cleared; the window closes after this message all the
        // same.
        MsgBox(QStringLiteral("The patient was not cleared for discharge: the notice is no longer open, or it was "
                              "cleared meanwhile."),
               vbExclamation);
        Unload();
        return;
    }
    MsgBox(QStringLiteral("Patient has been cleared for discharge."), vbInformation);
    Unload();
}

// Closes without storing anything.
void frmClearPatient::cmdIgnore_Click() { Unload(); }
