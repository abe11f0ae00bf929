/*
 * Builds the report dialog for a period and a revenue scope, then opens the chosen report.
 * Form_Load takes the server's day, caps both date pickers at it and sets the scope buttons for
 * SettingType. The radio buttons switch m_revenueScope between "A" and "B" and enable the revenue
 * fields. In the one-revenue scope, Ok stays disabled until the revenue search calls back through
 * takeRevenue. cmdOk_Click checks the period, and ChooseReport maps setting and scope to a file,
 * caption and parameter list. The report is then loaded, the dialog unloaded and the viewer shown.
 */
#include "app/frmAuditReport.h"

#include "data/Globals.h"
#include "data/KeyCodes.h"
#include "data/Messages.h"
#include "data/ServerDate.h"
#include "platform/clsCurrentUser.h"
#include "reporting/modReports.h"
#include "ui/Events.h"
#include "ui/KeyFilters.h"
#include "ui/Layout.h"
#include "ui/TypedKeys.h"
#include "ui/WaitCursor.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Zero-padded year/month/day text compares as strings in the same order as the dates, which the
// period check in cmdOk_Click depends on.
const QString kDay = QStringLiteral("yyyy/MM/dd");
}

frmAuditReport::frmAuditReport(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAuditReport"));
    Frame1 = new QGroupBox(this);
    for (int i = 0; i < 2; ++i) {
        dtpPeriod[i] = new QDateEdit(Frame1);
        dtpPeriod[i]->setObjectName(QStringLiteral("dtpPeriod%1").arg(i));
        dtpPeriod[i]->setCalendarPopup(true);
        dtpPeriod[i]->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    }
    optSingle = new QRadioButton(QStringLiteral("Single Revenue"), Frame1);
    optSingle->setObjectName(QStringLiteral("optSingle"));
    optAll = new QRadioButton(QStringLiteral("All Revenues"), Frame1);
    optAll->setObjectName(QStringLiteral("optAll"));
    txtRevenueid = new QLineEdit(Frame1);
    txtRevenueid->setObjectName(QStringLiteral("txtRevenueid"));
    cmdRevenueSearch = new QPushButton(QStringLiteral("..."), Frame1);
    cmdRevenueSearch->setObjectName(QStringLiteral("cmdRevenueSearch"));
    cmdRevenueSearch->setAutoDefault(false);
    cmdRevenueSearch->setFixedWidth(ui::twips(400, this));
    txtDescription = new QLineEdit(Frame1);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOk->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(new QLabel(QStringLiteral("Report Date"), Frame1), 0, 0);
    grid->addWidget(dtpPeriod[0], 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("to"), Frame1), 0, 2);
    grid->addWidget(dtpPeriod[1], 0, 3, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Category"), Frame1), 1, 0);
    grid->addWidget(optSingle, 1, 1);
    grid->addWidget(optAll, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("RevenueID"), Frame1), 2, 0);
    grid->addWidget(txtRevenueid, 2, 1);
    grid->addWidget(cmdRevenueSearch, 2, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Description"), Frame1), 3, 0);
    grid->addWidget(txtDescription, 3, 1, 1, 4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    resize(ui::twips(7245, this), ui::twips(3100, this));

    setCancelButton(cmdCancel);
    // Tab order follows the layout top to bottom: period, scope, revenue, then the buttons.
    ui::tabOrder({dtpPeriod[0], dtpPeriod[1], optSingle, optAll, txtRevenueid, cmdRevenueSearch, txtDescription, cmdOk,
                  cmdCancel});
    wireEvents();
}

void frmAuditReport::wireEvents()
{
    // Both buttons emit toggled when the choice changes. Only the one turning on runs its handler,
    // so each switch runs one handler.
    ui::on(optAll, &QRadioButton::toggled, this, [this](bool on) { if (on) optAll_Click(); });
    ui::on(optSingle, &QRadioButton::toggled, this, [this](bool on) { if (on) optSingle_Click(); });
    ui::on(cmdRevenueSearch, &QPushButton::clicked, this, &frmAuditReport::cmdRevenueSearch_Click);
    ui::on(cmdOk, &QPushButton::clicked, this, &frmAuditReport::cmdOk_Click);
    ui::on(cmdCancel, &QPushButton::clicked, this, &frmAuditReport::cmdCancel_Click);
    ui::onKeyPress(txtRevenueid, this, [this](int& k) { txtRevenueid_KeyPress(k); });
}

void frmAuditReport::Form_Load()
{
    // The server's day, not the local clock, bounds the period.
    reportDate = LoadCurrentDate().date();
    const QDate today = reportDate;
    for (QDateEdit* d : dtpPeriod) {
        d->setMaximumDate(today);
        d->setDate(today);
    }
    m_revenueScope = QStringLiteral("A");
    optAll->setChecked(true);
    // Called directly so the fields and Ok are set for all-revenue scope whether or not a toggled
    // signal arrives.
    optAll_Click();
    setWindowTitle(SettingType + QStringLiteral(" Report"));
    // For the "Income_" settings the all-revenues button is hidden. Checking optSingle runs
    // optSingle_Click through toggled, which disables Ok and focuses the revenue code.
    const bool income = SettingType.startsWith(QLatin1String("Income_"));
    optAll->setVisible(!income);
    // An income report is of one revenue: open on the choice it accepts, with the
    // cursor in the revenue code and Ok waiting for a revenue from the search.
    if (income)
        optSingle->setChecked(true);
}

void frmAuditReport::optAll_Click()
{
    // All revenues need no revenue code, so the revenue fields are disabled and Ok can run at
    // once.
    m_revenueScope = QStringLiteral("A");
    txtRevenueid->setEnabled(false);
    txtDescription->setEnabled(false);
    cmdRevenueSearch->setEnabled(false);
    cmdOk->setEnabled(true);
}

void frmAuditReport::optSingle_Click()
{
    m_revenueScope = QStringLiteral("B");
    txtRevenueid->setEnabled(true);
    txtDescription->setEnabled(true);
    cmdRevenueSearch->setEnabled(true);
    // Ok is re-enabled only by takeRevenue once a revenue is chosen, or by switching back to all
    // revenues.
    cmdOk->setEnabled(false);
    txtRevenueid->setFocus();
}

void frmAuditReport::txtRevenueid_KeyPress(int& keyAscii)
{
    // Enter is consumed by setting the code to 0: focus moves on and the revenue search opens.
    // Every other key is passed through UpperCaseKey.
    if (keyAscii == keys::Enter) {
        keyAscii = 0;
        focusNextChild();
        cmdRevenueSearch_Click();
        return;
    }
    keyAscii = UpperCaseKey(keyAscii);
}

// Pick receives this dialog as a RevenueSearchTarget; revenueIdText and takeRevenue are this
// dialog's side of that exchange.
void frmAuditReport::cmdRevenueSearch_Click() { frmSearchRevenue::Pick(*this); }

QString frmAuditReport::revenueIdText() const { return txtRevenueid->text(); }

void frmAuditReport::takeRevenue(const QString& revenueId, const QString& revenueName)
{
    txtRevenueid->setText(revenueId);
    txtDescription->setText(revenueName);
    // Filling in a chosen revenue is what enables Ok; typing a code by hand does not.
    cmdOk->setEnabled(true);
}

frmAuditReport::ReportChoice frmAuditReport::ChooseReport(const QString& from, const QString& to) const
{
    const QString code = platform::loggedInEmployee();
    const QString name = platform::loggedInEmployeeName();
    const QString revenue = txtRevenueid->text().trimmed();
    const QString description = txtDescription->text().trimmed();
    // Parameters are positional and their order differs by report file. Audit over all revenues
    // passes from, to, then the user's code. Summary over all revenues passes the code before the
    // period. The one-revenue reports put the revenue code third and the employee name fourth.
    const bool all = m_revenueScope == QLatin1String("A");
    if (SettingType == QLatin1String("Audit"))
        return all ? ReportChoice{QStringLiteral("AllRevenueTransactions.rpt"), QStringLiteral("Audit Report"),
                                  {from, to, code, G.HospitalName, G.HospitalAddress, QStringLiteral("Audit Report"), name}}
                   : ReportChoice{QStringLiteral("PerRevenueTransactions.rpt"), QStringLiteral("Audit Report"),
                                  {from, to, revenue, name, G.HospitalName, G.HospitalAddress,
                                   description + QStringLiteral(" AUDIT REPORT")}};
    if (SettingType == QLatin1String("Summary"))
        return all ? ReportChoice{QStringLiteral("AllRevenueSummary.rpt"), QStringLiteral("Summary Report"),
                                  {code, from, to, G.HospitalName, G.HospitalAddress, QStringLiteral("Summary Report"), name}}
                   : ReportChoice{QStringLiteral("PerRevenueSummary.rpt"), QStringLiteral("Summary Report"),
                                  {from, to, revenue, name, G.HospitalName, G.HospitalAddress,
                                   description + QStringLiteral(" SUMMARY REPORT")}};
    // From here on, all-revenue scope has no report. A setting not named here gets no report in
    // either scope.
    if (all)
        return {};
    if (SettingType == QLatin1String("Income_Detailed"))
        return {QStringLiteral("IncomeReport_Detailed.rpt"), QStringLiteral("Income Report Detailed"),
                {from, to, revenue, G.HospitalName, G.HospitalAddress}};
    if (SettingType == QLatin1String("Income_Summary"))
        return {QStringLiteral("IncomeReport_Summary.rpt"), QStringLiteral("Income Report Summary"),
                {from, to, revenue, G.HospitalName, G.HospitalAddress}};
    return {};
}

void frmAuditReport::cmdOk_Click()
{
    const QString today = reportDate.toString(kDay);
    const QString from = dtpPeriod[0]->date().toString(kDay);
    const QString to = dtpPeriod[1]->date().toString(kDay);
    // Because kDay text sorts like the dates, this rejects an end after the server's day or a
    // start after the end. Equal dates make a one-day period.
    if (to > today || from > to) {
        MsgBox(QStringLiteral("Invalid Report Period..."), vbOKOnly);
        return;
    }
    const ReportChoice choice = ChooseReport(from, to);
    // An empty file means ChooseReport found no report for this setting and scope.
    if (choice.file.isEmpty()) {
        // The income reports are of one revenue: say so instead of doing nothing.
        MsgBox(QStringLiteral("Please choose a single revenue for the income report."), vbInformation, windowTitle());
        return;
    }
    std::shared_ptr<Report> report;
    {
        // The wait cursor covers only the loading and is restored before the dialog closes and the
        // viewer opens.
        ui::WaitCursor wait(true);
        report = LoadReport(ReportPath(choice.file), choice.parameters);
    }
    // The dialog unloads only after the report has loaded; the shared pointer keeps the report for
    // the viewer.
    Unload();
    ShowReportViewer(report, false, choice.caption, false);
}

void frmAuditReport::cmdCancel_Click() { Unload(); }
