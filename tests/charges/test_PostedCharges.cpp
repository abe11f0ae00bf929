// The list of a patient's posted charges: the total, reprinting a slip and cancelling a
// line with its stock or billing reversal.
#include "tests/charges/PostChargesFixture.h"
#include "data/Globals.h"
#include "data/ServerDate.h"
#include "patients/modPatientLookups.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "reporting/frmReportViewer.h"
#include "reporting/modReports.h"
#include "tests/support/FailedSave.h"
#include "tests/support/ShownReport.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "charges/posting/ChargeCancel.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>

using namespace ChargeGridRow;

namespace {


class PostedChargesTest : public PostChargesFixture {
protected:
    void SetUp() override
    {
        PostChargesFixture::SetUp();
        G.CurrentRevenueCode = QStringLiteral("GC");
        useInstalledReports();
        doctorId = QStringLiteral("101");
    }

    // Posts a slip of other-revenue and pharmacy rows through the window's save.
    void post(frmPostCharges& f, const QList<QStringList>& lines)
    {
        FlexGrid& g = *f.grdTable;
        g.setRows(int(lines.size()) + 2);
        for (int i = 0; i < lines.size(); ++i) {
            const int cols[] = {Department, Code, Description, Price, Quantity, Amount, Location, NurseRequest};
            for (int k = 0; k < lines[i].size(); ++k)
                g.setTextMatrix(i + 1, cols[k], lines[i][k]);
        }
        ASSERT_TRUE(f.SaveCharges());
    }

    int listRow(frmPostCharges& f, const QString& item)
    {
        for (int r = 1; r < f.mshflexList->Rows(); ++r)
            if (f.mshflexList->TextMatrix(r, 2) == item)
                return r;
        return -1;
    }
    void pick(frmPostCharges& f, const QString& item)
    {
        f.mshflexList->setRow(listRow(f, item));
        f.mshflexList_Click();
    }
    // A double-click on the line as the clerk makes it: a click, then the double-click.
    void doubleClick(frmPostCharges& f, const QString& item)
    {
        FlexGrid* g = f.mshflexList;
        const int row = listRow(f, item);
        ASSERT_GT(row, 0) << item.toStdString();
        const QPoint p = g->visualItemRect(g->item(row, 2)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
    }
    int count(const QString& sql, const QVariantList& p = {}) { return scalar(sql, p).toInt(); }
    // A click on the line, as the clerk picks it.
    void clickLine(frmPostCharges& f, const QString& item)
    {
        FlexGrid* g = f.mshflexList;
        const int row = listRow(f, item);
        ASSERT_GT(row, 0) << item.toStdString();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(row, 2)).center());
    }

    // NAVARRO's out-patient slip of two rows, each with its senior citizen discount,
    // saved through the window; the window is answered, its list not yet shown.
    frmPostCharges& saveDiscountedSlip(const QStringList& first, const QString& firstDiscount, const QStringList& second,
                                       const QString& secondDiscount)
    {
        select(kNavarro);
        G.IsAllowShowDiscount = true;
        frmPostCharges& f = open();
        f.chkDiscount->setChecked(true);
        f.txtDiscType->setText(QStringLiteral("SCD"));
        f.txtDiscTypeDesc->setText(QStringLiteral("SENIOR CITIZEN DISCOUNT"));
        FlexGrid& g = *f.grdTable;
        g.setRows(4);
        const int cols[] = {Department, Code, Description, Price, Quantity, Amount};
        for (int k = 0; k < 6; ++k) {
            g.setTextMatrix(1, cols[k], first[k]);
            g.setTextMatrix(2, cols[k], second[k]);
        }
        g.setTextMatrix(1, Discount, firstDiscount);
        g.setTextMatrix(2, Discount, secondDiscount);
        EXPECT_TRUE(f.SaveCharges());
        return f;
    }
};

} // namespace

TEST_F(PostedChargesTest, APatientWithoutChargesSeesTheMessageAndANilTotal)
{
    frmPostCharges& f = open();
    f.cmdListofCharges_Click();
    EXPECT_TRUE(f.txtMessage->isVisibleTo(&f));
    EXPECT_FALSE(f.mshflexList->isEnabled());
    EXPECT_EQ(f.lblTotalCharge->text(), QStringLiteral(".00"));
    // Nothing to reprint or cancel: the buttons stay off and do nothing.
    f.mshflexList_Click();
    EXPECT_FALSE(f.cmdReprint->isEnabled());
    f.cmdCancelCharge_Click();
    f.cmdReprint_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs"), 0);
}

TEST_F(PostedChargesTest, TheListShowsThePostedLinesWithTheirTotal)
{
    frmPostCharges& f = open();
    post(f, {{"GC", "901", "NURSING CARE SERVICE", "900.50", "1", "900.50"},
             {"PH", "10001", "BIOGESIC 500MG TAB", "25.00", "10", "250.00", "PHARM"}});
    f.cmdListofCharges_Click();
    EXPECT_FALSE(f.txtMessage->isVisibleTo(&f));
    ASSERT_EQ(f.mshflexList->Rows(), 3);
    EXPECT_EQ(f.mshflexList->TextMatrix(0, 1), QStringLiteral("Dept. "));
    EXPECT_EQ(f.mshflexList->ColWidth(3), 3900);
    EXPECT_EQ(f.lblTotalCharge->text(), QStringLiteral("1,150.50"));
    const int stock = listRow(f, "10001");
    EXPECT_EQ(f.mshflexList->TextMatrix(stock, 6), QStringLiteral("G1042C"));
    EXPECT_EQ(f.mshflexList->TextMatrix(stock, 9), QStringLiteral("PHARM"));
    EXPECT_EQ(f.mshflexList->TextMatrix(listRow(f, "901"), 9), QString());
    EXPECT_EQ(f.mshflexList->Row(), 1);
}

TEST_F(PostedChargesTest, AReprintWritesItsAuditLineAndPrintsTheReprintCopy)
{
    frmPostCharges& f = open();
    post(f, {{"GC", "901", "NURSING CARE SERVICE", "150.00", "1", "150.00"}});
    f.cmdListofCharges_Click();
    pick(f, "901");
    ShownReport shown;
    expectReportShown(*dialogs, shown);
    f.cmdReprint_Click();
    EXPECT_TRUE(shown.text.contains(QStringLiteral("REPRINT COPY")));
    EXPECT_EQ(shown.values.mid(2), (QStringList{"G1042C", "26000123", "0", "REPRINT COPY"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks = 'Re-Print Chargeslip : G1042C'"), 1);

    // A damaged report file is named, and nothing is written.
    QTemporaryDir broken;
    QFile file(broken.filePath(QStringLiteral("ChargeSlipNew.rpt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Detail]\n| {NoSuchField}\n");
    file.close();
    SetReportsFolder(broken.path());
    messages->expect(QStringLiteral("ChargeSlipNew.rpt"));
    f.cmdReprint->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks LIKE 'Re-Print%'"), 1);
}

// A recovery-room slip's drug line is listed under the department's number of its save;
// reprinted from that line, the slip is the one printed after the save, every line on it:
// a drug issued by its quantity, and a package's drug issued by its amount alone.
TEST_F(PostedChargesTest, AReprintFromADrugLineOfARecoveryRoomSlipPrintsThatWholeSlip)
{
    struct Case {
        QStringList drug;
        const char* stockNumber;
        const char* slip;
        const char* footer;
    };
    const Case cases[] = {
        {{"PH", "10001", "BIOGESIC 500MG TAB", "5.50", "2", "11.00", "PHARM"}, "G1042C", "C55R",
         "2 line(s) | TOTAL | 1,811.00"},
        {{"PH", "10004", "CEFTRIAXONE 1G VIAL", "450.00", "0", "450.00", "PHARM", "P02"}, "G1043C", "C56R",
         "2 line(s) | TOTAL | 2,250.00"},
    };
    frmPostCharges& f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slip);
        post(f, {c.drug, {"RR", "904", "RECOVERY ROOM USE", "1800.00", "1", "1800.00"}});
        ASSERT_EQ(f.SavedChargeSlipNo, QString::fromLatin1(c.slip));
        f.cmdListofCharges_Click();
        pick(f, c.drug[1]);
        ASSERT_EQ(f.mshflexList->TextMatrix(f.mshflexList->Row(), 6), QString::fromLatin1(c.stockNumber));
        ShownReport shown;
        expectReportShown(*dialogs, shown);
        f.cmdReprint_Click();
        EXPECT_EQ(shown.values.value(2), QString::fromLatin1(c.slip));
        EXPECT_TRUE(shown.text.contains(QString::fromLatin1(c.footer))) << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(c.drug[2])) << shown.text.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks = ?",
                        {QStringLiteral("Re-Print Chargeslip : ") + QString::fromLatin1(c.slip)}),
                  1);
    }

    // A line of a slip numbered in the department's series reprints under its own number.
    EXPECT_EQ(posting::PrintedSlipNumber(QStringLiteral("26000123"), QStringLiteral("C55R")), QStringLiteral("C55R"));
}

// Recovery-room slips saved in one second by one clerk for one patient and drug: each
// prints the drug line its own save stored, and only that one, however the department's
// numbers run (G999C before G1000C); a drug line reprints its own save's slip.
TEST_F(PostedChargesTest, RecoveryRoomSlipsOfOneSecondEachPrintTheirOwnDrugLine)
{
    exec(QStringLiteral("UPDATE Clinical_Area..tbGenericChargeslip SET ChargeSlip = 999"));
    frmPostCharges& f = open();
    struct Save {
        const char* quantity;
        const char* amount;
        const char* stockNumber;
        const char* slip;
        const char* total;
    };
    const Save saves[] = {
        {"2", "11.00", "G999C", "C55R", "1,811.00"},
        {"5", "27.50", "G1000C", "C56R", "1,827.50"},
        {"2", "11.00", "G1001C", "C57R", "1,811.00"}, // alike the first in every value
    };
    for (const Save& s : saves) {
        post(f, {{"PH", "10001", "BIOGESIC 500MG TAB", "5.50", s.quantity, s.amount, "PHARM"},
                 {"RR", "904", "RECOVERY ROOM USE", "1800.00", "1", "1800.00"}});
        ASSERT_EQ(f.SavedChargeSlipNo, QString::fromLatin1(s.slip));
    }
    f.cmdListofCharges_Click();
    for (const Save& s : saves) {
        SCOPED_TRACE(s.slip);
        int row = -1;
        for (int r = 1; r < f.mshflexList->Rows(); ++r)
            if (f.mshflexList->TextMatrix(r, 2) == QLatin1String("10001")
                && f.mshflexList->TextMatrix(r, 6) == QLatin1String(s.stockNumber))
                row = r;
        ASSERT_GT(row, 0);
        f.mshflexList->setRow(row);
        f.mshflexList_Click();
        ShownReport shown;
        expectReportShown(*dialogs, shown);
        f.cmdReprint_Click();
        EXPECT_EQ(shown.values.value(2), QString::fromLatin1(s.slip));
        EXPECT_TRUE(shown.text.contains(QStringLiteral("2 line(s) | TOTAL | ") + QString::fromLatin1(s.total)))
            << shown.text.toStdString();
        EXPECT_EQ(shown.text.count(QStringLiteral("BIOGESIC 500MG TAB")), 1) << shown.text.toStdString();
    }
}

TEST_F(PostedChargesTest, CancellingABilledLineCreditsItOnceAndRecomputesTheTotal)
{
    frmPostCharges& f = open();
    f.show();
    post(f, {{"GC", "901", "NURSING CARE SERVICE", "900.50", "1", "900.50"}, {"GC", "902", "OXYGEN", "250.00", "1", "250.00"}});
    QTest::mouseClick(f.cmdListofCharges, Qt::LeftButton);
    ASSERT_EQ(f.lblTotalCharge->text(), QStringLiteral("1,150.50"));

    // A double-click on the line, then one Enter on the question: No, nothing is written.
    messages->expect(QStringLiteral("Are you sure you want to Cancel this Charge?"), ScriptedMessages::Enter);
    doubleClick(f, "901");
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(messages->shown().back().icon(), vbQuestion);
    // It names the line the clerk is about to cancel.
    EXPECT_TRUE(messages->shown().back().text.endsWith(QStringLiteral("\n\nGC 901 NURSING CARE SERVICE")))
        << messages->shown().back().text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE Amount < 0"), 0);
    EXPECT_EQ(f.lblTotalCharge->text(), QStringLiteral("1,150.50"));
    pick(f, "901");

    messages->expect(QStringLiteral("Are you sure you want to Cancel this Charge?"), vbYes);
    f.cmdCancelCharge_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE ItemID = '901' AND Amount = -900.5 "
                    "AND DRCR = 'C' AND PatientType = 'I' AND RefNum = 'G1042C'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks = 'Cancel Request : G1042C - 901'"), 1);
    EXPECT_EQ(f.mshflexList->Rows(), 4);
    EXPECT_EQ(f.lblTotalCharge->text(), QStringLiteral("250.00"));

    // Again, by the button or by a double-click: refused, nothing more written.
    for (int i = 0; i < 2; ++i) {
        pick(f, "901");
        messages->expect(QStringLiteral("You have already Cancelled this item!"));
        if (i == 0)
            f.cmdCancelCharge_Click();
        else
            f.mshflexList_DblClick();
        EXPECT_EQ(messages->shown().back().title, QStringLiteral("MESSAGE"));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE Amount < 0"), 1);
}

// A cancel the database refuses says first that nothing changed, then the database's
// words; the line stays posted and listed, and can be cancelled once the database takes it.
TEST_F(PostedChargesTest, AFailedCancelSaysFirstThatTheChargeStaysPosted)
{
    frmPostCharges& f = open();
    post(f, {{"GC", "901", "NURSING CARE SERVICE", "900.50", "1", "900.50"}});
    f.cmdListofCharges_Click();
    pick(f, "901");
    {
        const FailingProc failing(QStringLiteral("STATION..OPDRegistration_UpdateCharging"),
                                  QStringLiteral("the daily bill is locked"));
        messages->expect(QStringLiteral("Are you sure you want to Cancel this Charge?"), vbYes);
        messages->expect(QStringLiteral("the daily bill is locked"));
        f.cmdCancelCharge->click();
        const MessageRequest& told = messages->shown().back();
        EXPECT_TRUE(told.text.startsWith(
            QStringLiteral("The charge could not be cancelled; it stays posted, nothing was changed.\n\n")))
            << told.text.toStdString();
        EXPECT_TRUE(told.text.endsWith(QStringLiteral("the daily bill is locked")));
        EXPECT_EQ(told.icon(), vbCritical);
        EXPECT_EQ(told.title, programTitle());
        EXPECT_EQ(failing.failures(), 1);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE Amount < 0"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks LIKE 'Cancel Request%'"), 0);
    EXPECT_EQ(f.lblTotalCharge->text(), QStringLiteral("900.50"));
    pick(f, "901");
    messages->expect(QStringLiteral("Are you sure you want to Cancel this Charge?"), vbYes);
    f.cmdCancelCharge_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE Amount < 0"), 1);
    EXPECT_EQ(messages->pending(), 0);
}

// The reversal stands from its commit: a list that cannot be read again afterwards is
// told as that, naming the line cancelled and its reversal, and shows no line or total it
// did not read, so nothing on the screen says the line is still posted.
TEST_F(PostedChargesTest, ACancelWhoseListCannotBeReadAgainIsToldAsStored)
{
    frmPostCharges& f = open();
    f.show();
    post(f, {{"GC", "901", "NURSING CARE SERVICE", "120.00", "1", "120.00"}});
    QTest::mouseClick(f.cmdListofCharges, Qt::LeftButton);
    ASSERT_EQ(f.lblTotalCharge->text(), QStringLiteral("120.00"));
    const QString slip = f.mshflexList->TextMatrix(listRow(f, "901"), 6).trimmed();
    clickLine(f, "901");

    bool failing = true;
    const FailingProc reload(QStringLiteral("Clinical_Area..spGeneric_ListAllCharges"), QStringLiteral("interrupted"),
                             [&](const QVariantList&) { return failing; });
    messages->expect(QStringLiteral("Are you sure you want to Cancel this Charge?"), vbYes);
    messages->expect(QStringLiteral("The charge GC 901 NURSING CARE SERVICE on slip %1 was cancelled: its reversal of "
                                    "-120.00 is stored, but the list could not be read again:\ninterrupted\n"
                                    "Press \"List Charges Entered\" to see the charges as they stand.")
                         .arg(slip));
    QTest::mouseClick(f.cmdCancelCharge, Qt::LeftButton);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(reload.failures(), 1);
    EXPECT_EQ(messages->shown().back().icon(), vbExclamation);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE ItemID = '901' AND Amount = -120 AND DRCR = 'C'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks = ?",
                    {QStringLiteral("Cancel Request : %1 - 901").arg(slip)}),
              1);
    EXPECT_EQ(listRow(f, "901"), -1);
    EXPECT_EQ(f.lblTotalCharge->text(), QString());
    EXPECT_FALSE(f.txtMessage->isVisibleTo(&f));
    EXPECT_FALSE(f.cmdCancelCharge->isEnabled());
    EXPECT_FALSE(f.cmdReprint->isEnabled());

    // Read again, the list shows the line with its reversal; a second cancel is refused.
    failing = false;
    QTest::mouseClick(f.cmdListofCharges, Qt::LeftButton);
    EXPECT_EQ(f.lblTotalCharge->text(), QStringLiteral(".00"));
    clickLine(f, "901");
    messages->expect(QStringLiteral("You have already Cancelled this item!"));
    QTest::mouseClick(f.cmdCancelCharge, Qt::LeftButton);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE ItemID = '901' AND Amount < 0"), 1);
}

// A second cancel of the line is refused by its check under lock, made before anything
// is asked and storing nothing: the charge the clerk then types and saves, a save of its
// own, owes that check nothing (the lock check every test runs passes it).
TEST_F(PostedChargesTest, AChargeSavedAfterASecondCancelRefusedIsSavedAsAnyOther)
{
    useStartupComponents();
    frmPostCharges& f = open();
    f.show();
    post(f, {{"GC", "901", "NURSING CARE SERVICE", "120.00", "1", "120.00"}});
    QTest::mouseClick(f.cmdListofCharges, Qt::LeftButton);
    clickLine(f, "901");
    messages->expect(QStringLiteral("Are you sure you want to Cancel this Charge?"), vbYes);
    QTest::mouseClick(f.cmdCancelCharge, Qt::LeftButton);
    clickLine(f, "901");
    messages->expect(QStringLiteral("You have already Cancelled this item!"));
    QTest::mouseClick(f.cmdCancelCharge, Qt::LeftButton);

    clickCell(f.grdTable, 1, Department);
    for (const char* typed : {"gc", "902", "1"}) {
        QTest::keyClicks(f.txtEntry, QString::fromLatin1(typed));
        QTest::keyClick(f.txtEntry, Qt::Key_Return);
    }
    dialogs->expect(QStringLiteral("frmReportViewer"), [](QWidget* w) { static_cast<frmReportViewer*>(w)->cmdClose_Click(); });
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE ItemID = '902' AND Amount > 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE ItemID = '901' AND Amount < 0"), 1);
}

TEST_F(PostedChargesTest, CancellingAStockLinePutsTheStockBack)
{
    frmPostCharges& f = open();
    post(f, {{"PH", "10001", "BIOGESIC 500MG TAB", "5.50", "10", "55.00", "PHARM"}});
    EXPECT_EQ(scalar("SELECT OnHand FROM Inventory..tbInvent WHERE ItemID = '10001' AND LocationID = 'PHARM'").toDouble(), 490.0);
    f.cmdListofCharges_Click();
    pick(f, "10001");
    messages->expect(QStringLiteral("Are you sure you want to Cancel this Charge?"), vbYes);
    f.mshflexList_DblClick();
    EXPECT_EQ(scalar("SELECT OnHand FROM Inventory..tbInvent WHERE ItemID = '10001' AND LocationID = 'PHARM'").toDouble(), 500.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory..tbInvStockCard WHERE Quantity = -10 AND Amount = -55 "
                    "AND PatientType = 'O' AND RevenueID = 'PH'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill"), 0);
    EXPECT_EQ(f.lblTotalCharge->text(), QStringLiteral(".00"));
}

// A drug line of a recovery-room slip stands under the department's number of its save;
// its cancel finds the slip it was printed on (whose discount it would give back) inside
// the cancel's transaction, and puts the stock back under the line's own number.
TEST_F(PostedChargesTest, CancellingADrugLineOfARecoveryRoomSlipPutsTheStockBack)
{
    frmPostCharges& f = open();
    post(f, {{"PH", "10001", "BIOGESIC 500MG TAB", "5.50", "2", "11.00", "PHARM"},
             {"RR", "904", "RECOVERY ROOM USE", "1800.00", "1", "1800.00"}});
    ASSERT_EQ(f.SavedChargeSlipNo, QStringLiteral("C55R"));
    f.cmdListofCharges_Click();
    pick(f, "10001");
    ASSERT_EQ(f.mshflexList->TextMatrix(f.mshflexList->Row(), 6), QStringLiteral("G1042C"));
    messages->expect(QStringLiteral("Are you sure you want to Cancel this Charge?"), vbYes);
    f.cmdCancelCharge_Click();
    EXPECT_EQ(scalar("SELECT OnHand FROM Inventory..tbInvent WHERE ItemID = '10001' AND LocationID = 'PHARM'").toDouble(), 500.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory..tbInvStockCard WHERE RefNum = 'G1042C' AND Quantity = -2 AND Amount = -11"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks = 'Cancel Request : G1042C - 10001'"),
              1);
    EXPECT_EQ(f.lblTotalCharge->text(), QStringLiteral("1,800.00"));
}

TEST_F(PostedChargesTest, ALineWithNothingLeftIsNotAsked)
{
    frmPostCharges& f = open();
    post(f, {{"GC", "901", "NURSING CARE SERVICE", "150.00", "1", "150.00"}});
    // Taken off the bill elsewhere, without a negative line of this revenue.
    exec(QStringLiteral("UPDATE Billing..tbBillDailyBill SET Amount = 0"));
    f.cmdListofCharges_Click();
    pick(f, "901");
    messages->expect(QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!"));
    f.cmdCancelCharge_Click();
    EXPECT_EQ(messages->shown().back().icon(), vbCritical);
    EXPECT_EQ(messages->shown().back().title, QStringLiteral("Message"));
}

TEST_F(PostedChargesTest, AnOutPatientsDiscountedSlipHasItsDiscountRecomputedBeforeTheCredit)
{
    frmPostCharges& f = saveDiscountedSlip({"GC", "901", "NURSING CARE SERVICE", "100.00", "1", "100.00"}, "20.00",
                                           {"GC", "902", "OXYGEN", "100.00", "1", "100.00"}, "20.00");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE DRCR = 'C' AND Amount = -40"), 1);

    ProcCallRecorder recompute(QStringLiteral("Patient_Data..opd_autorecompute_discount"));
    f.cmdListofCharges_Click();
    pick(f, "901");
    messages->expect(QStringLiteral("Are you sure you want to Cancel this Charge?"), vbYes);
    f.cmdCancelCharge_Click();
    ASSERT_EQ(recompute.calls.size(), 1);
    // The out-patient's bill: the credit, and half the discount charged back.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE ItemID = '901' AND Amount = -100 "
                    "AND PatientType = 'O'"),
              1);
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(Amount) FROM Billing..tbBillOPDailyOut").toDouble(), 80.0);
}

TEST_F(PostedChargesTest, ACancelledFreeAmountOfADiscountedSlipGivesBackOnlyItsShareOfTheDiscount)
{
    frmPostCharges& f = saveDiscountedSlip({"GC", "901", "NURSING CARE SERVICE", "200.00", "1", "200.00"}, "20.00",
                                           {"MS", "", "WHEELCHAIR RENTAL", "800.00", "1", "800.00"}, "80.00");
    ASSERT_FALSE(HasFailure());

    f.cmdListofCharges_Click();
    int wheelchair = -1;
    for (int r = 1; r < f.mshflexList->Rows(); ++r)
        if (f.mshflexList->TextMatrix(r, 1) == QLatin1String("MS"))
            wheelchair = r;
    ASSERT_GT(wheelchair, 0);
    f.mshflexList->setRow(wheelchair);
    f.mshflexList_Click();
    messages->expect(QStringLiteral("Are you sure you want to Cancel this Charge?"), vbYes);
    f.cmdCancelCharge_Click();
    // The free amount was four fifths of the slip: four fifths of the discount come back,
    // and the nursing care keeps its own share.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE RevenueID = 'SCD' AND DRCR = 'D' AND Amount = 80"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE RevenueID = 'MS' AND Amount = -800 "
                    "AND Description = 'WHEELCHAIR RENTAL'"),
              1);
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(Amount) FROM Billing..tbBillOPDailyOut").toDouble(), 180.0);
}

// A cancel on a discounted slip gives back the discount its own line received, to the
// centavo, whatever else the slip holds: drugs and supplies (a stock return gives back
// its share too), a fee that received none. Recorded line by line (the senior-citizen
// discount details) or not, the charge-backs add up to the slip's discount.
TEST_F(PostedChargesTest, EachCancelGivesBackTheDiscountItsLineReceived)
{
    struct Line {
        QStringList cells; // department, code, description, price, quantity, amount, location
        const char* discount;
        const char* givenBack; // by its cancel, in the order of the lines
    };
    struct Case {
        const char* why;
        bool details;
        QList<Line> lines;
        const char* discount;
        bool lastFirst = false; // cancelled from the last line up
    };
    const Case cases[] = {
        {"services beside a drug, not recorded line by line", false,
         {{{"GC", "901", "NURSING CARE SERVICE", "150.00", "1", "150.00", ""}, "30.00", "30.00"},
          {{"PH", "10001", "BIOGESIC 500MG TAB", "30.00", "10", "300.00", "PHARM"}, "60.00", "60.00"},
          {{"GC", "902", "OXYGEN", "120.00", "1", "120.00", ""}, "24.00", "24.00"}},
         "114.00"},
        {"drugs and supplies returned whole", false,
         {{{"PH", "10001", "BIOGESIC 500MG TAB", "25.00", "2", "50.00", "PHARM"}, "10.00", "10.00"},
          {{"CS", "20001", "SYRINGE 3CC", "100.00", "2", "200.00", "CSR"}, "40.00", "40.00"}},
         "50.00"},
        {"an undiscounted fee beside a service and a supply, recorded line by line", true,
         {{{"GC", "901", "NURSING CARE SERVICE", "150.00", "1", "150.00", ""}, "30.00", "30.00"},
          {{"MD", "104", "(PF) DR. D'ANGELO, MARCO", "", "1", "500.00", ""}, "0.00", "0.00"},
          {{"CS", "20001", "SYRINGE 3CC", "33.33", "1", "33.33", "CSR"}, "6.67", "6.67"}},
         "36.67"},
        // The procedure is told the slip, the ID number and the amount only: of two charges
        // of one amount it takes the first posted, so the fee's cancel gives back what the
        // service received, and the service's cancel what is left, nothing. The slip's whole
        // discount comes back once both are cancelled.
        {"a discounted service and an undiscounted fee of one amount, the fee cancelled first", true,
         {{{"GC", "901", "NURSING CARE SERVICE", "500.00", "1", "500.00", ""}, "100.00", "0.00"},
          {{"MD", "104", "(PF) DR. D'ANGELO, MARCO", "", "1", "500.00", ""}, "0.00", "100.00"}},
         "100.00", true},
    };
    int slips = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        select(kNavarro);
        G.IsAllowShowDiscount = c.details;
        frmPostCharges& f = open();
        f.chkDiscount->setChecked(true);
        f.txtDiscType->setText(QStringLiteral("SCD"));
        f.txtDiscTypeDesc->setText(QStringLiteral("SENIOR CITIZEN DISCOUNT"));
        FlexGrid& g = *f.grdTable;
        g.setRows(int(c.lines.size()) + 2);
        const int cols[] = {Department, Code, Description, Price, Quantity, Amount, Location};
        for (int i = 0; i < c.lines.size(); ++i) {
            for (int k = 0; k < 7; ++k)
                g.setTextMatrix(i + 1, cols[k], c.lines[i].cells[k]);
            g.setTextMatrix(i + 1, Discount, QString::fromLatin1(c.lines[i].discount));
        }
        ASSERT_TRUE(f.SaveCharges());
        const QString slip = f.SavedChargeSlipNo;
        const QString stockSlip = f.PostingSlipNo;
        ++slips;
        const auto givenBack = [&] {
            return data::Money::fromDb(scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM Billing..tbBillOPDailyOut "
                                                             "WHERE RefNum = ? AND RevenueID = 'SCD' AND DRCR = 'D'"),
                                              {slip}));
        };
        EXPECT_EQ(-data::Money::fromDb(scalar(QStringLiteral("SELECT SUM(Amount) FROM Billing..tbBillOPDailyOut "
                                                             "WHERE RefNum = ? AND RevenueID = 'SCD'"),
                                              {slip})),
                  data::Money::fromText(QString::fromLatin1(c.discount)));
        for (int n = 0; n < c.lines.size(); ++n) {
            const Line& l = c.lines[c.lastFirst ? c.lines.size() - 1 - n : n];
            SCOPED_TRACE(l.cells.join(u' ').toStdString());
            f.cmdListofCharges_Click();
            int row = -1;
            for (int r = 1; r < f.mshflexList->Rows(); ++r)
                if (f.mshflexList->TextMatrix(r, 1) == l.cells[0] && f.mshflexList->TextMatrix(r, 2) == l.cells[1]
                    && f.mshflexList->TextMatrix(r, 6) == (l.cells[6].isEmpty() ? slip : stockSlip)
                    && !data::Money::fromText(f.mshflexList->TextMatrix(r, 5)).isNegative())
                    row = r;
            ASSERT_GT(row, 0);
            f.mshflexList->setRow(row);
            f.mshflexList_Click();
            const data::Money before = givenBack();
            messages->expect(QStringLiteral("Are you sure you want to Cancel this Charge?"), vbYes);
            f.cmdCancelCharge_Click();
            EXPECT_EQ(givenBack() - before, data::Money::fromText(QString::fromLatin1(l.givenBack)));
        }
        // Every line cancelled: the discount came back whole, and nothing of the slip is owed.
        EXPECT_EQ(givenBack(), data::Money::fromText(QString::fromLatin1(c.discount)));
        const data::Money owed = data::Money::fromDb(scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM Billing..tbBillOPDailyOut "
                                                                           "WHERE RefNum = ?"),
                                                            {slip}))
            + data::Money::fromDb(scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM Inventory..tbInvStockCard "
                                                        "WHERE RefNum = ?"),
                                         {stockSlip}));
        EXPECT_TRUE(owed.isZero()) << owed;
        f.Unload();
    }
    EXPECT_EQ(slips, 4);
}

TEST_F(PostedChargesTest, AfterACancelTheSelectionStaysOnTheCancelledLineSoASecondClickCancelsNothingElse)
{
    frmPostCharges& f = open();
    post(f, {{"GC", "901", "NURSING CARE SERVICE", "900.50", "1", "900.50"}, {"GC", "902", "OXYGEN", "250.00", "1", "250.00"}});
    f.cmdListofCharges_Click();
    pick(f, "902");
    messages->expect(QStringLiteral("Are you sure you want to Cancel this Charge?"), vbYes);
    f.cmdCancelCharge_Click();
    EXPECT_EQ(f.mshflexList->TextMatrix(f.mshflexList->Row(), 2), QStringLiteral("902"));
    EXPECT_EQ(f.mshflexList->TextMatrix(f.mshflexList->Row(), 5), QStringLiteral("250"));
    // Shown as the entry grid and the total show amounts.
    EXPECT_EQ(f.mshflexList->shownText(f.mshflexList->Row(), 5), QStringLiteral("250.00"));
    for (int r = 1; r < f.mshflexList->Rows(); ++r)
        if (f.mshflexList->TextMatrix(r, 2) == QLatin1String("901"))
            EXPECT_EQ(f.mshflexList->shownText(r, 5), QStringLiteral("900.50"));
    f.grdTable->setTextMatrix(1, Price, QStringLiteral("1800"));
    EXPECT_EQ(f.grdTable->shownText(1, Price), QStringLiteral("1,800.00"));
    // The second click finds the same line cancelled: the nursing care stays charged.
    messages->expect(QStringLiteral("You have already Cancelled this item!"));
    f.cmdCancelCharge_Click();
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE ItemID = '901' AND Amount < 0"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE ItemID = '902' AND Amount < 0"), 1);
}

// Miscellaneous charges have no item code, so one slip may carry several lines of one
// department and item: each is cancelled once, by its amount, and none stays stuck. The
// reprint then still shows the slip as it was saved.
TEST_F(PostedChargesTest, LinesOfOneItemOnASlipAreEachCancelledOnceAndTheReprintShowsTheSlipAsSaved)
{
    frmPostCharges& f = open();
    post(f, {{"MS", "", "MISCELLANEOUS CHARGES", "100.00", "1", "100.00"},
             {"MS", "", "MISCELLANEOUS CHARGES", "200.00", "1", "200.00"},
             {"GC", "901", "NURSING CARE SERVICE", "150.50", "1", "150.50"}});
    f.cmdListofCharges_Click();
    auto pickAmount = [&](const char* amount) {
        for (int r = 1; r < f.mshflexList->Rows(); ++r)
            if (f.mshflexList->TextMatrix(r, 1) == QLatin1String("MS")
                && data::Money::fromText(f.mshflexList->TextMatrix(r, 5)) == data::Money::fromText(QString::fromLatin1(amount))) {
                f.mshflexList->setRow(r);
                f.mshflexList_Click();
                return true;
            }
        return false;
    };
    auto credits = [&] { return count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'MS' AND Amount < 0"); };
    fixClock(GetServerDate().addSecs(3600));   // the cancels come later in the day
    for (const char* amount : {"100", "200"}) {
        ASSERT_TRUE(pickAmount(amount)) << amount;
        messages->expect(QStringLiteral("Are you sure you want to Cancel this Charge?"), vbYes);
        f.cmdCancelCharge_Click();
        EXPECT_EQ(messages->pending(), 0) << amount;
    }
    EXPECT_EQ(credits(), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE RevenueID = 'MS'").toDouble(), 0.0);
    for (const char* amount : {"100", "200"}) {
        ASSERT_TRUE(pickAmount(amount)) << amount;
        messages->expect(QStringLiteral("You have already Cancelled this item!"));
        f.cmdCancelCharge_Click();
    }
    EXPECT_EQ(credits(), 2);

    QString slip;
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        slip = G.CurrentReport->render().allText();
        static_cast<frmReportViewer*>(w)->cmdClose_Click();
    });
    pickAmount("100");
    f.cmdReprint_Click();
    EXPECT_FALSE(slip.contains(QStringLiteral("LESS"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("450.50"))) << slip.toStdString();
}

TEST_F(PostedChargesTest, TheCancelsAlreadyCancelledCheckReadsUnderUpdateLocksInsideItsTransaction)
{
    frmPostCharges& f = open();
    post(f, {{"GC", "901", "NURSING CARE SERVICE", "150.00", "1", "150.00"}});
    QStringList sent;
    QList<int> depths;
    Connection::StatementObserver previous;
    previous = Connection::setStatementObserver([&](const QString& sql) {
        previous(sql);
        sent << sql;
        depths << db().transactionDepth();
    });
    const bool cancelled = posting::CancelLine({"00012345", "26000123", "306", "1002"},
                                               {"GC", "901", "1", "150.00", "G1042C", QString(), QString()});
    Connection::setStatementObserver(previous);
    ASSERT_TRUE(cancelled);
    int checks = 0;
    for (int i = 0; i < sent.size(); ++i) {
        if (!sent[i].contains(QStringLiteral("SELECT Amount FROM Billing..tbBillOPDailyOut WITH (UPDLOCK")))
            continue;
        ++checks;
        EXPECT_GT(depths[i], 0) << "inside the cancel's transaction";
        for (const char* table : {"Billing..tbBillOPDailyOut", "Billing..tbBillDailyBill", "Inventory..tbInvStockCard"})
            EXPECT_TRUE(sent[i].contains(QString::fromLatin1(table) + QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)")))
                << table << ": " << sent[i].toStdString();
    }
    EXPECT_EQ(checks, 1) << sent.join(u'\n').toStdString();
}

TEST_F(PostedChargesTest, TheDiscountChargedBackOverEveryCancelOfASlipAddsUpToTheDiscountPosted)
{
    struct Case {
        const char* why;
        QList<double> lines;
        double discount;
    };
    const Case cases[] = {
        {"a slip of 1,000 cancelled in two halves", {500, 500}, 200},
        {"three equal lines, a discount in thirds", {100, 100, 100}, 100},
        {"uneven lines", {1000, 250.5, 0.75}, 125.05},
    };
    int slipNo = 0;
    for (const Case& c : cases) {
        const QString slip = QStringLiteral("T%1").arg(++slipNo);
        const QString id = QStringLiteral("26004001B");
        for (int i = 0; i < c.lines.size(); ++i)
            exec(QStringLiteral("INSERT INTO Billing..tbBillOPDailyOut (HospNum, IDNum, ItemID, RevenueID, Description, Quantity, "
                                "Amount, DRCR, UserID, PatientType, RefNum) VALUES ('00012500', ?, ?, 'GC', 'ITEM', 1, ?, 'D', "
                                "'1002', 'O', ?)"),
                 {id, QStringLiteral("I%1").arg(i), c.lines[i], slip});
        exec(QStringLiteral("INSERT INTO Billing..tbBillOPDailyOut (HospNum, IDNum, ItemID, RevenueID, Description, Quantity, "
                            "Amount, DRCR, UserID, PatientType, RefNum) VALUES ('00012500', ?, '', 'SCD', 'SENIOR CITIZEN', 1, "
                            "?, 'C', '1002', 'O', ?)"),
             {id, -c.discount, slip});
        for (int i = 0; i < c.lines.size(); ++i)
            ASSERT_TRUE(posting::CancelLine({"00012500", id, QString(), "1002"},
                                            {"GC", QStringLiteral("I%1").arg(i), "1", QString::number(c.lines[i], 'f', 2), slip,
                                             QString(), QString()}))
                << c.why;
        // Every charge cancelled: the discount is charged back whole, and nothing is owed.
        EXPECT_NEAR(scalar(QStringLiteral("SELECT SUM(Amount) FROM Billing..tbBillOPDailyOut WHERE RefNum = ? AND ItemID = '' "
                                          "AND DRCR = 'D'"),
                           {slip})
                        .toDouble(),
                    c.discount, 0.001)
            << c.why;
        EXPECT_NEAR(scalar(QStringLiteral("SELECT SUM(Amount) FROM Billing..tbBillOPDailyOut WHERE RefNum = ?"), {slip}).toDouble(),
                    0.0, 0.001)
            << c.why;
    }
}

// In the work area of a 1366 by 768 screen, the posted charges show a whole slip of eight
// lines, each through its slip number, beside the entry grid, with the buttons in view.
TEST_F(PostedChargesTest, OnA1366ScreenTheListShowsEightWholeLinesBesideTheEntry)
{
    frmPostCharges& f = open();
    QList<QStringList> lines;
    for (int i = 0; i < 8; ++i)
        lines << QStringList{"GC", "901", "NURSING CARE SERVICE", "1,200.00", "1", "1,200.00"};
    post(f, lines);
    f.resize(1360, 550);   // the window's room in the main window's work area
    f.show();
    f.cmdListofCharges_Click();
    processEvents();

    FlexGrid* list = f.mshflexList;
    ASSERT_EQ(list->Rows(), 9);
    EXPECT_GE(list->viewport()->height(), 9 * list->rowHeight(1)) << "header and eight lines";
    EXPECT_LE(list->columnViewportPosition(6) + list->columnWidth(6), list->viewport()->width())
        << "department to slip number";
    for (QWidget* w : std::initializer_list<QWidget*>{f.grdTable, f.txtGross, f.cmdSave, f.cmdExit, f.cmdCancelCharge})
        EXPECT_LE(w->mapTo(&f, QPoint(0, 0)).y() + w->height(), f.height()) << w->objectName().toStdString();
    EXPECT_GE(f.grdTable->viewport()->height(), 3 * f.grdTable->rowHeight(1));
}
