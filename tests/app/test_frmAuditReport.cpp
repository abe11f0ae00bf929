// The audit, summary and income report dialog and its six reports over posted and
// cancelled charges.
#include "app/frmAuditReport.h"
#include "charges/posting/ChargeCancel.h"
#include "charges/posting/ChargePosting.h"
#include "charges/rules/ChargeGridRow.h"
#include "data/Globals.h"
#include "platform/clsCurrentUser.h"
#include "pricing/frmSearchRevenue.h"
#include "reporting/frmReportViewer.h"
#include "reporting/modReports.h"
#include "ui/FlexGrid.h"
#include "tests/support/DemoSlip.h"
#include "tests/support/TestSupport.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Fixture over the demo database. It fills the globals the reports print: a current user's code
// and name, and the hospital name.
class AuditReportTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the demo database exists before the globals are filled.
        DemoDbTest::SetUp();
        G.CurrentUser = std::make_shared<clsCurrentUser>();
        G.CurrentUser->employeecode = QStringLiteral("1002");
        G.CurrentUser->Employeename = QStringLiteral("MARIA SANTOS");
        G.HospitalName = QStringLiteral("BREVANTA GENERAL HOSPITAL");
        // Report files such as AllRevenueSummary.rpt are read from the source tree's Reports
        // folder.
        SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    }

    // A slip of two other-revenue rows and a pharmacy row, then the oxygen cancelled.
    void postAndCancel()
    {
        const posting::SlipHeader h = demoWardSlipHeader();
        // Pads each row's cells with empty strings up to PostChargesColumns, so short literal rows
        // fill every grid column.
        auto row = [](int r, QStringList cells) {
            while (cells.size() < ChargeGridRow::PostChargesColumns)
                cells << QString();
            return posting::SlipRow{r, cells, true};
        };
        // Worked totals: 300 + 120 + 55 = 475 posted. Cancelling the 120 oxygen leaves 355, the
        // figures the all-revenue audit and summary expect.
        const QVector<posting::SlipRow> rows = {
            row(1, {"", "GC", "901", "NURSING CARE SERVICE", "150.00", "2", "300.00"}),
            row(2, {"", "GC", "902", "OXYGEN PER HOUR", "120.00", "1", "120.00"}),
            row(3, {"", "PH", "10001", "BIOGESIC 500MG TAB", "5.50", "10", "55.00", "", "", "", "PHARM"})};
        // An empty Money means the slip is saved with no discount; a null slip would mean the save
        // failed.
        ASSERT_TRUE(posting::SaveSlip(h, rows, data::Money()).slip);
        posting::PostedLine oxygen{"GC", "902", "1", "120", "G1042C", "", ""};
        // The cancel is keyed by the slip header's patient, room and user fields, together with
        // the oxygen line's own fields.
        ASSERT_TRUE(posting::CancelLine({h.hospNum, h.idNum, h.room, h.userId}, oxygen));
    }

    Forms::Opened<frmAuditReport> open(const QString& setting)
    {
        // SettingType is set in the callback so it is in place before the test shows the dialog.
        return Forms::open<frmAuditReport>([&](frmAuditReport& w) { w.SettingType = setting; });
    }

    // Ok, and the report shown: its caption, parameters and printed text.
    QString run(frmAuditReport& d, QString* caption = nullptr, QStringList* params = nullptr)
    {
        // The viewer handler must be registered before Ok is clicked, because the click opens the
        // viewer. The handler copies the caption, the current report's parameter values and its
        // rendered text. It then closes the viewer so the click returns.
        QString text;
        dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
            if (caption)
                *caption = w->windowTitle();
            if (params)
                for (const auto& p : G.CurrentReport->parameterFields())
                    *params << p.value().toString();
            text = G.CurrentReport->render().allText();
            static_cast<frmReportViewer*>(w)->cmdClose_Click();
        });
        d.cmdOk->click();
        return text;
    }
};

} // namespace

TEST_F(AuditReportTest, EachReportListsThePostedAndCancelledLinesOfThePeriod)
{
    postAndCancel();
    struct Case {
        QString setting;
        bool single;
        QString caption;
        QStringList contains;
    };
    // For the GC-only cases, the GC rows post 300 + 120 = 420, cancel 120 and net 300. Across all
    // revenues the figures are 475, 120 and 355.
    const QList<Case> cases = {
        {"Audit", false, "Audit Report", {"Audit Report", "Entered by MARIA SANTOS only", "G1042C", "DELA CRUZ, JOSE", "OXYGEN PER HOUR", "CANCELLED", "-120.00", "355.00", "MARIA SANTOS"}},
        {"Audit", true, "Audit Report", {"GENERIC CHARGING AUDIT REPORT", "NURSING CARE SERVICE", "300.00", "300.00"}},
        {"Summary", false, "Summary Report", {"Summary Report", "Entered by MARIA SANTOS only", "NURSING CARE SERVICE", "OXYGEN PER HOUR", "475.00", "120.00", "355.00"}},
        {"Summary", true, "Summary Report", {"GENERIC CHARGING SUMMARY REPORT", "420.00", "120.00", "300.00"}},
        {"Income_Detailed", true, "Income Report Detailed", {"INCOME REPORT (DETAILED)", "March 10, 2026", "Total for 03/10/2026", "300.00"}},
        {"Income_Summary", true, "Income Report Summary", {"INCOME REPORT (SUMMARY)", "TOTAL INCOME", "300.00"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE((k.setting + (k.single ? " single" : " all")).toStdString());
        // The Opened handle turns false once the form unloads, which the check at the end of each
        // case relies on.
        auto opened = open(k.setting);
        frmAuditReport& d = *opened;
        // Shown non-modally, so the test keeps control and can drive the dialog.
        d.Show(false);
        EXPECT_EQ(d.windowTitle(), k.setting + QStringLiteral(" Report"));
        if (k.single) {
            d.optSingle->setChecked(true);
            // With a single revenue chosen, Ok stays disabled until takeRevenue fills one in.
            EXPECT_FALSE(d.cmdOk->isEnabled());
            d.takeRevenue(QStringLiteral("GC"), QStringLiteral("GENERIC CHARGING"));
        }
        QString caption;
        const QString text = run(d, &caption);
        EXPECT_EQ(caption, k.caption);
        for (const QString& part : k.contains)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
        // Pending events are processed so the dialog's unload after loading its report has taken
        // place before the check.
        processEvents();
        EXPECT_FALSE(opened) << "the dialog unloads after loading its report";
    }
}

// A discounted slip of two free amounts and a service, one free amount cancelled: the
// discount is posted, not cancelled; what of it comes back with the cancel is a
// cancellation; each free amount keeps its own name.
TEST_F(AuditReportTest, DiscountsAreToldFromCancellationsAndFreeAmountsKeepTheirNames)
{
    posting::SlipHeader h = demoWardSlipHeader();
    h.discount = true;
    h.discType = QStringLiteral("SCD");
    h.discTypeDesc = QStringLiteral("SENIOR CITIZEN DISCOUNT");
    auto row = [](int r, QStringList cells) {
        while (cells.size() < ChargeGridRow::PostChargesColumns)
            cells << QString();
        return posting::SlipRow{r, cells, true};
    };
    const QVector<posting::SlipRow> rows = {
        row(1, {"", "GC", "901", "NURSING CARE SERVICE", "300.00", "1", "300.00"}),
        row(2, {"", "MS", "", "WHEELCHAIR RENTAL", "500.00", "1", "500.00"}),
        row(3, {"", "MS", "", "AMBULANCE SERVICE", "1250.00", "1", "1250.00"})};
    // Worked totals: 300 + 500 + 1250 = 2050, less the 410 discount, posts 1,640. The cancelled
    // ambulance returns 1,250 less a 250 share of the discount, which makes 1,000. That nets 640,
    // and the discount line nets -410 + 250 = -160.
    ASSERT_TRUE(posting::SaveSlip(h, rows, data::Money::fromPesos(410)).slip);
    posting::PostedLine ambulance{"MS", "", "1", "1250", "G1042C", "", ""};
    ASSERT_TRUE(posting::CancelLine({h.hospNum, h.idNum, h.room, h.userId}, ambulance));

    // An empty revenue runs the report over all revenues; otherwise the single-revenue option is
    // chosen and that code is taken as both code and name.
    auto report = [&](const QString& setting, const QString& revenue) {
        auto opened = open(setting);
        opened->Show(false);
        if (!revenue.isEmpty()) {
            opened->optSingle->setChecked(true);
            opened->takeRevenue(revenue, revenue);
        }
        return run(*opened);
    };
    const QString audit = report(QStringLiteral("Audit"), QString());
    // The ambulance's credit and the discount's share given back with it; not the discount.
    EXPECT_EQ(audit.count(QStringLiteral("CANCELLED")), 2) << audit.toStdString();
    // The discount is printed as posted, with a quantity of -1 and the full -410.00; it is not
    // marked as a cancellation.
    EXPECT_TRUE(audit.contains(QStringLiteral("SENIOR CITIZEN DISCOUNT | -1 | -410.00"))) << audit.toStdString();
    const QString summary = report(QStringLiteral("Summary"), QString());
    for (const char* line : {"WHEELCHAIR RENTAL | 1 | 500.00 | 0.00 | 500.00",
                             "AMBULANCE SERVICE | 0 | 1,250.00 | 1,250.00 | 0.00",
                             "SENIOR CITIZEN DISCOUNT | 0 | -410.00 | -250.00 | -160.00",
                             "1,640.00 | 1,000.00 | 640.00"})
        EXPECT_TRUE(summary.contains(QString::fromLatin1(line))) << line << "\n" << summary.toStdString();
    // The MS income covers both free amounts: 500 + 1,250 = 1,750 posted, 1,250 cancelled and 500
    // net.
    const QString income = report(QStringLiteral("Income_Summary"), QStringLiteral("MS"));
    EXPECT_TRUE(income.contains(QStringLiteral("WHEELCHAIR RENTAL | 1 | 500.00 | 0.00 | 500.00"))) << income.toStdString();
    EXPECT_TRUE(income.contains(QStringLiteral("1,750.00 | 1,250.00 | 500.00"))) << income.toStdString();
    const QString daily = report(QStringLiteral("Income_Detailed"), QStringLiteral("MS"));
    EXPECT_TRUE(daily.contains(QStringLiteral("AMBULANCE SERVICE | 0 | 1,250.00 | 1,250.00 | 0.00"))) << daily.toStdString();
}

TEST_F(AuditReportTest, TheParametersGoInEachReportsOwnOrder)
{
    auto opened = open(QStringLiteral("Summary"));
    frmAuditReport& d = *opened;
    d.Show(false);
    // ChooseReport returns the report file and its parameters without running the report; the
    // all-revenue summary begins with the user's employee code.
    const auto all = d.ChooseReport(QStringLiteral("2026/03/01"), QStringLiteral("2026/03/10"));
    EXPECT_EQ(all.file, QStringLiteral("AllRevenueSummary.rpt"));
    EXPECT_EQ(all.parameters.first().toString(), QStringLiteral("1002"));
    d.optSingle->setChecked(true);
    // The description is trimmed before the title is built: "  GENERIC CHARGING " becomes "GENERIC
    // CHARGING SUMMARY REPORT" at index 6.
    d.takeRevenue(QStringLiteral("GC"), QStringLiteral("  GENERIC CHARGING "));
    const auto one = d.ChooseReport(QStringLiteral("2026/03/01"), QStringLiteral("2026/03/10"));
    // In the one-revenue order, the revenue code is at index 2 and the user's name at index 3.
    EXPECT_EQ(one.parameters.at(2).toString(), QStringLiteral("GC"));
    EXPECT_EQ(one.parameters.at(3).toString(), QStringLiteral("MARIA SANTOS"));
    EXPECT_EQ(one.parameters.at(6).toString(), QStringLiteral("GENERIC CHARGING SUMMARY REPORT"));
}

TEST_F(AuditReportTest, ThePeriodMustEndByTheReportDateAndNotStartAfterItsEnd)
{
    auto opened = open(QStringLiteral("Audit"));
    frmAuditReport& d = *opened;
    d.Show(false);
    // The end picker may not go past the report date.
    EXPECT_EQ(d.dtpPeriod[1]->maximumDate(), QDate(2026, 3, 10));
    // The pickers refuse a future day; a day that comes anyway is refused by the check.
    d.reportDate = QDate(2026, 3, 9);
    messages->expect(QStringLiteral("Invalid Report Period..."));
    d.cmdOk->click();
    d.reportDate = QDate(2026, 3, 10);
    // A start after the end is refused in the same way.
    d.dtpPeriod[0]->setDate(QDate(2026, 3, 10));
    d.dtpPeriod[1]->setDate(QDate(2026, 3, 9));
    messages->expect(QStringLiteral("Invalid Report Period..."));
    d.cmdOk->click();
    EXPECT_EQ(messages->shown().back().icon(), 0);
    // After a refusal the dialog stays open for a correction.
    EXPECT_TRUE(opened);
    // A one-day period ending today is a period.
    d.dtpPeriod[1]->setDate(QDate(2026, 3, 10));
    run(d);
}

TEST_F(AuditReportTest, AnIncomeReportAsksForASingleRevenue)
{
    auto opened = open(QStringLiteral("Income_Detailed"));
    frmAuditReport& d = *opened;
    d.Show(false);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Income_Detailed Report"));
    // The all-revenues option is hidden, since an income report takes one revenue only.
    EXPECT_FALSE(d.optAll->isVisibleTo(&d));
    // It opens on the one choice it accepts: a single revenue, Ok waiting for it.
    EXPECT_TRUE(d.optSingle->isChecked());
    EXPECT_TRUE(d.txtRevenueid->isEnabled());
    EXPECT_FALSE(d.cmdOk->isEnabled());
    EXPECT_TRUE(opened);
    // A code typed with a quote is data.
    d.takeRevenue(QStringLiteral("G'C"), QStringLiteral("ODD"));
    const QString text = run(d);
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL INCOME")));
}

// The clerk's charges carry the codes of the departments charged (the laboratory, the
// x-ray), not the department's own: the demo gives the clerk access to the revenues he
// charges, so the revenue search offers each of them and every one-revenue report shows
// what was posted.
TEST_F(AuditReportTest, TheRevenueSearchOffersTheRevenuesTheClerksChargesCarry)
{
    const posting::SlipHeader h = demoWardSlipHeader();
    auto row = [](int r, QStringList cells) {
        while (cells.size() < ChargeGridRow::PostChargesColumns)
            cells << QString();
        return posting::SlipRow{r, cells, true};
    };
    const QVector<posting::SlipRow> rows = {
        row(1, {"", "LB", "1001", "COMPLETE BLOOD COUNT", "200.00", "1", "200.00", "Y", "N", "N", "", "N", "01", "1"}),
        row(2, {"", "XR", "101", "CHEST PA", "350.00", "1", "350.00", "Y", "N", "N", "", "N"})};
    ASSERT_TRUE(posting::SaveSlip(h, rows, data::Money()).slip);
    // Lists every revenue code on the clerk's daily bill lines. Employee 1002 is the fixture's
    // current user.
    const Recordset carried = lookAt(QStringLiteral(
        "SELECT DISTINCT RevenueID FROM Billing..tbBillDailyBill WHERE UserID = '1002' ORDER BY RevenueID"));
    ASSERT_FALSE(carried.isEmpty());

    struct Case {
        QString setting;
        QString revenue;
        QStringList contains;
    };
    const QList<Case> cases = {
        {"Audit", "LB", {"LABORATORY AUDIT REPORT", "COMPLETE BLOOD COUNT", "200.00"}},
        {"Summary", "LB", {"LABORATORY SUMMARY REPORT", "COMPLETE BLOOD COUNT", "200.00"}},
        {"Income_Detailed", "LB", {"INCOME REPORT (DETAILED)", "COMPLETE BLOOD COUNT", "200.00"}},
        {"Income_Summary", "LB", {"INCOME REPORT (SUMMARY)", "COMPLETE BLOOD COUNT", "200.00"}},
        {"Summary", "XR", {"X-RAY SUMMARY REPORT", "CHEST PA", "350.00"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE((k.setting + " " + k.revenue).toStdString());
        auto opened = open(k.setting);
        frmAuditReport& d = *opened;
        d.Show(false);
        d.optSingle->setChecked(true);
        d.txtRevenueid->clear();
        // The handler checks that every carried revenue appears in the search grid, reading from
        // row 1 onward because row 0 is the header. It then selects the case's revenue and clicks
        // Select.
        dialogs->expect(QStringLiteral("frmSearchRevenue"), [&](QWidget* w) {
            auto* f = static_cast<frmSearchRevenue*>(w);
            QStringList listed;
            for (int r = 1; r < f->grdDispWindow->Rows(); ++r)
                listed << f->grdDispWindow->TextMatrix(r, 1);
            for (int i = 0; i < carried.RecordCount(); ++i)
                EXPECT_TRUE(listed.contains(carried.text(i, QStringLiteral("RevenueID"))))
                    << carried.text(i, QStringLiteral("RevenueID")).toStdString() << " not in " << listed.join(' ').toStdString();
            // indexOf counts from 0 over grid rows that begin at 1, so adding 1 gives the grid
            // row. A missing code gives -1 + 1 = 0, which fails the assertion below.
            const int at = int(listed.indexOf(k.revenue)) + 1;
            ASSERT_GT(at, 0);
            f->grdDispWindow->setCurrentCell(at, 1);
            f->cmdSelect->click();
        });
        d.cmdRevenueSearch->click();
        // The selection must fill the revenue box and enable Ok before the report runs.
        ASSERT_EQ(d.txtRevenueid->text(), k.revenue);
        ASSERT_TRUE(d.cmdOk->isEnabled());
        const QString text = run(d);
        for (const QString& part : k.contains)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    }
}
