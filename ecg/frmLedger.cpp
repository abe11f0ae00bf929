#include "ecg/frmLedger.h"

#include "data/Globals.h"
#include "data/KeyCodes.h"
#include "ecg/rules/EcgRecords.h"
#include "platform/clsCurrentUser.h"
#include "reporting/modReports.h"
#include "ui/Events.h"
#include "ui/FormParts.h"
#include "ui/Layout.h"
#include "ui/TypedKeys.h"
#include "ui/WaitCursor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ecg;

frmLedger::frmLedger(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Patient's Ledger"));
    fraSearch = ui::frame(this, "fraSearch", QStringLiteral("Search Patient"));
    cmbPatientCode = new QComboBox(fraSearch);
    cmbPatientCode->setObjectName(QStringLiteral("cmbPatientCode"));
    cmbPatientCode->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    auto* grid = new QGridLayout(fraSearch);
    ui::labelled(grid, 0, 0, QStringLiteral("Patient &Code:"), cmbPatientCode);
    ui::labelledBoxes(fraSearch, grid,
                      {{&txtIDNum, "txtIDNum", QStringLiteral("&Admission No.:"), 1, 0, false},
                       {&txtHospNum, "txtHospNum", QStringLiteral("Hospital No.:"), 2, 0},
                       {&txtLastName, "txtLastName", QStringLiteral("Last Name:"), 0, 2},
                       {&txtFirstName, "txtFirstName", QStringLiteral("First Name:"), 1, 2},
                       {&txtMiddleName, "txtMiddleName", QStringLiteral("Middle Name:"), 2, 2}});
    ui::limitLength(txtIDNum, 20);
    for (QWidget* w : {static_cast<QWidget*>(cmbPatientCode), static_cast<QWidget*>(txtIDNum),
                       static_cast<QWidget*>(txtHospNum), static_cast<QWidget*>(txtLastName),
                       static_cast<QWidget*>(txtFirstName), static_cast<QWidget*>(txtMiddleName)})
        w->setMinimumWidth(ui::twips(2000, this));

    cmdView = ui::button(this, "cmdView", QStringLiteral("&View"));
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("&Close"));
    setCancelButton(cmdClose);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdView, cmdClose}) {
        b->setMinimumWidth(ui::twips(1300, this));
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSearch);
    layout->addLayout(buttons);
    // Tab cycles only through the code, the admission number and the two buttons; the boxes filled
    // by a lookup are left out.
    ui::tabOrder({cmbPatientCode, txtIDNum, cmdView, cmdClose});
    wireEvents();
}

void frmLedger::wireEvents()
{
    // The list's key presses are filtered instead of connected, so a letter the handler takes can
    // be kept from the list's own key handling.
    cmbPatientCode->installEventFilter(this);
    ui::onKeyPress(txtIDNum, this, [this](int& k) { txtIDNum_KeyPress(k); });
    ui::on(cmdView, &QPushButton::clicked, this, &frmLedger::cmdView_Click);
    ui::on(cmdClose, &QPushButton::clicked, this, &frmLedger::cmdClose_Click);
}

void frmLedger::Form_Load()
{
    cmbPatientCode->setCurrentIndex(0);
    // View stays disabled until a lookup succeeds.
    cmdView->setEnabled(false);
}

bool frmLedger::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == cmbPatientCode && e->type() == QEvent::KeyPress) {
        // typedKeyAscii gives 0 for a key that is not a typed character, and such keys go straight
        // to the base filter.
        int key = ui::typedKeyAscii(static_cast<QKeyEvent*>(e));
        // The handler takes the key by reference; when it ran and set the key to 0, the event is
        // consumed so the list does not also act on the letter or Enter.
        if (key != 0 && ui::deliver(this, &frmLedger::cmbPatientCode_KeyPress, key) && key == 0)
            return true;
    }
    return Form::eventFilter(watched, e);
}

void frmLedger::cmbPatientCode_KeyPress(int& keyAscii)
{
    if (keyAscii == keys::Enter) {
        keyAscii = 0;
        txtIDNum->setFocus();
        return;
    }
    // Letters are compared in upper case, so 'o' and 'O' both select index 1, Outpatient; any
    // other key is left for the list to handle.
    const QChar typed = QChar(keyAscii).toUpper();
    if (typed == QLatin1Char('I') || typed == QLatin1Char('O')) {
        cmbPatientCode->setCurrentIndex(typed == QLatin1Char('I') ? 0 : 1);
        keyAscii = 0;
        txtIDNum->setFocus();
    }
}

void frmLedger::txtIDNum_KeyPress(int& keyAscii)
{
    if (keyAscii != keys::Enter) {
        // Each typed character is replaced by its upper case, e.g. 'a' becomes 'A'; keys with no
        // case pass unchanged.
        keyAscii = QChar(keyAscii).toUpper().unicode();
        return;
    }
    keyAscii = 0;
    lookUp();
}

void frmLedger::lookUp()
{
    const QString typed = txtIDNum->text().trimmed().toUpper();
    std::optional<LedgerAdmission> found;
    // Index 0 is Inpatient; the out-patient branch calls the lookup but leaves found empty, so
    // that choice always ends with View disabled.
    if (cmbPatientCode->currentIndex() == 0)
        found = findLedgerAdmission(typed);
    else
        OutpatientLookup().ValidatePatient(typed); // finds nobody
    // A failed lookup keeps the previous admission, but View is disabled.
    if (!found) {
        cmdView->setEnabled(false);
        return;
    }
    txtIDNum->setText(found->idNumber);
    txtHospNum->setText(found->hospitalNumber);
    txtLastName->setText(found->lastName);
    txtFirstName->setText(found->firstName);
    txtMiddleName->setText(found->middleName);
    m_admission = std::move(found);
    // The ledger prints the patient type of the lookup, whatever the list shows later.
    m_type = cmbPatientCode->currentText().left(1);
    cmdView->setEnabled(true);
    cmdView->setFocus();
}

void frmLedger::cmdView_Click()
{
    // A click with no admission found does nothing.
    if (!m_admission)
        return;
    PrintECGLedger();
}

void frmLedger::PrintECGLedger()
{
    const QString user = platform::loggedInEmployee();
    std::shared_ptr<Report> report;
    {
        const ui::WaitCursor wait(true);
        // The lines are prepared before the report is loaded, so the report reads lines for this
        // admission and user; the admission passed is the number found, not the box's current
        // text.
        prepareLedger(m_type, m_admission->ADMISSION, user);
        report = LoadReportByName(ReportPath(QStringLiteral("ECGLedger.rpt")),
                                  ledgerParameters(*m_admission, installationTexts(), user));
    }
    // The detached viewer stays open beside the window.
    ShowReportViewerDetached(report, false, QStringLiteral("PATIENT'S LEDGER"));
    G.CurrentReport.reset();
}

void frmLedger::cmdClose_Click() { Unload(); }
