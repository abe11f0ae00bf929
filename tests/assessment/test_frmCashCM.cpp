#include "assessment/frmCashCM.h"
#include "assessment/rules/CashCreditMemo.h"
#include "data/Formats.h"
#include "reporting/frmReportViewer.h"
#include "reporting/modReports.h"
#include "platform/Report.h"
#include "platform/ReportDocument.h"
#include "rights/frmTransaction_UserValidation.h"
#include "tests/assessment/AssessmentFixture.h"
#include "tests/support/FailedSave.h"
#include "tests/support/ShownReport.h"
#include "ui/FlexGrid.h"
#include "ui/Forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace assessment;

namespace {

ScriptedDialogs::Script signIn(const QString& userCode, const QString& accessCode)
{
    return [=](QWidget* w) {
        auto* d = static_cast<frmTransaction_UserValidation*>(w);
        d->txtUserID->setText(userCode);
        QTest::keyClick(d->txtUserID, Qt::Key_Return);
        d->txtAccessCode->setText(accessCode);
        QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
    };
}

} // namespace

class CashCMTest : public CashAssessmentTest {
protected:
    frmCashCM& open()
    {
        frmCashCM& f = Forms::get<frmCashCM>();
        f.IdNum = QStringLiteral("26004002B");
        f.Patient = QStringLiteral("FLORES, DANIEL");
        f.ORNumber = QStringLiteral("0045123");
        f.LoadCreditMemoItems();
        f.PopupMenu = [this](QMenu* menu, const QPoint&) { popups << menu->title(); };
        return f;
    }
    int rowOf(frmCashCM& f, const QString& code)
    {
        for (int r = 1; r < f.mshFlexCashCM->Rows(); ++r)
            if (f.mshFlexCashCM->TextMatrix(r, CMColumn::Code) == code)
                return r;
        return -1;
    }
    void click(frmCashCM& f, int row)
    {
        f.mshFlexCashCM->setRow(row);
        f.mshFlexCashCM->setCol(4);
        f.mshFlexCashCM_Click();
    }
    // Saves the ticked lines as the cashier does: the access code given, the message
    // confirmed and the printed advice closed.
    void saveTicked(frmCashCM& f)
    {
        dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(QStringLiteral("1002"), QStringLiteral("2468")));
        messages->expect(QStringLiteral("Item(s) Successfully Saved!"));
        dialogs->expect(QStringLiteral("frmReportViewer"),
                        [](QWidget* w) { static_cast<frmReportViewer*>(w)->cmdClose_Click(); });
        f.lblExit_Click(1);
    }
    bool pictureIs(frmCashCM& f, int row, const QString& key)
    {
        return f.mshFlexCashCM->CellPicture(row, CMColumn::Picture).cacheKey()
               == f.ImageList1(frmCashCM::pictureIndex(key)).cacheKey();
    }
    QStringList popups;
};

TEST_F(CashCMTest, TheListShowsThePaidLinesOfTheReceiptWithTheirStates)
{
    frmCashCM& f = open();
    ASSERT_EQ(f.mshFlexCashCM->Rows(), 1 + 4);
    EXPECT_EQ(f.lblPatient[0]->text(), QStringLiteral(" FLORES, DANIEL"));
    EXPECT_EQ(f.lblPatient[1]->text(), QStringLiteral(" 0045123"));
    const int widths[] = {0, 300, 1000, 1000, 4000, 500, 0, 0, 0, 0};
    for (int c = 0; c < kCMColumns; ++c)
        EXPECT_EQ(f.mshFlexCashCM->ColWidth(c), widths[c]) << c;
    const int kub = rowOf(f, QStringLiteral("104"));
    const int chest = rowOf(f, QStringLiteral("101"));
    EXPECT_EQ(f.mshFlexCashCM->TextMatrix(kub, CMColumn::Description), QStringLiteral("KUB"));
    EXPECT_EQ(f.mshFlexCashCM->TextMatrix(kub, CMColumn::Quantity), QStringLiteral("1"));
    EXPECT_EQ(f.mshFlexCashCM->TextMatrix(kub, CMColumn::Amount), QStringLiteral("400.00"));
    EXPECT_TRUE(pictureIs(f, kub, QStringLiteral("Unchecked")));
    EXPECT_EQ(f.mshFlexCashCM->CellForeColor(kub, 4), f.palette().color(QPalette::WindowText));
    // The advice saved before waits for the cashier.
    EXPECT_EQ(f.mshFlexCashCM->TextMatrix(chest, CMColumn::State), QStringLiteral("2"));
    EXPECT_EQ(f.mshFlexCashCM->TextMatrix(chest, CMColumn::AdviceNumber), QStringLiteral("OP15"));
    EXPECT_TRUE(pictureIs(f, chest, QStringLiteral("Pending")));
    EXPECT_EQ(f.mshFlexCashCM->CellForeColor(chest, 2), QColor(192, 192, 0));
    // A processed advice is crossed out in red.
    exec(QStringLiteral("UPDATE Billing..tbCashCMAdvise SET Status = '1'"));
    f.LoadCreditMemoItems();
    EXPECT_TRUE(pictureIs(f, chest, QStringLiteral("Crossed")));
    EXPECT_EQ(f.mshFlexCashCM->CellForeColor(chest, 9), QColor(255, 0, 0));
}

TEST_F(CashCMTest, AClickTicksAndUnticksAMayTickLineOnlyAndAPendingLineOffersTheReprint)
{
    frmCashCM& f = open();
    const int kub = rowOf(f, QStringLiteral("104"));
    click(f, kub);
    EXPECT_EQ(f.mshFlexCashCM->TextMatrix(kub, CMColumn::Tick), QStringLiteral("1"));
    EXPECT_TRUE(pictureIs(f, kub, QStringLiteral("Checked")));
    EXPECT_EQ(f.mshFlexCashCM->CellForeColor(kub, 1), QColor(0, 128, 0));
    EXPECT_EQ(f.mshFlexCashCM->Col(), 1);
    EXPECT_EQ(f.mshFlexCashCM->Row(), kub);
    click(f, kub);
    EXPECT_EQ(f.mshFlexCashCM->TextMatrix(kub, CMColumn::Tick), QString());
    EXPECT_TRUE(pictureIs(f, kub, QStringLiteral("Unchecked")));

    const int chest = rowOf(f, QStringLiteral("101"));
    click(f, chest);
    EXPECT_EQ(popups, QStringList{QStringLiteral("Reprint CM")});
    EXPECT_EQ(f.mshFlexCashCM->TextMatrix(chest, CMColumn::Tick), QString());
    EXPECT_EQ(f.mnuReprintCM->text(), QStringLiteral("Re-print CM"));

    // The popup's item prints the line's own advice again.
    QStringList values;
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("CASH CREDIT MEMO PRINTING"));
        for (const auto& field : G.CurrentReport->parameterFields())
            values << field.value().toString();
        static_cast<frmReportViewer*>(w)->cmdClose_Click();
    });
    f.mnuReprintCM_Click();
    EXPECT_EQ(values, (QStringList{"0045123", "OP15"}));
    EXPECT_TRUE(auditRemarks().isEmpty());
}

TEST_F(CashCMTest, SaveWithNothingTickedSaysSoAndAsksForNoAccessCode)
{
    frmCashCM& f = open();
    messages->expect(QStringLiteral("Please select item(s) to Process Cash Credit Memo!"));
    f.lblExit_Click(1);
    EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Message"));
    EXPECT_EQ(messages->shown()[0].icon(), int(vbInformation));
    EXPECT_EQ(adviceCounter(), 16);
}

TEST_F(CashCMTest, TwoTickedLinesAreSavedUnderOneAdviceNumberAfterTheAccessCodeAndPrintedOnce)
{
    frmCashCM& f = open();
    click(f, rowOf(f, QStringLiteral("1002")));
    click(f, rowOf(f, QStringLiteral("104")));
    // Refused, then the user tries again, then the right code.
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(QStringLiteral("1002"), QStringLiteral("0000")));
    messages->expect(QStringLiteral("Unauthorized User for this department"));
    messages->expect(QStringLiteral("Selected item(s) to be Cash CM will not be saved!"), vbYes);
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(QStringLiteral("1002"), QStringLiteral("2468")));
    messages->expect(QStringLiteral("Item(s) Successfully Saved!"));
    QString slip;
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("CASH CREDIT MEMO PRINTING"));
        slip = G.CurrentReport->render().allText();
        static_cast<frmReportViewer*>(w)->cmdClose_Click();
    });
    f.lblExit_Click(1);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(adviceCounter(), 17);
    Connection::EmbeddedOnlySql fixture;
    const Recordset rs = lookAt(QStringLiteral("SELECT RevenueID, ItemID, ORNumber, PatientName, UnitPrice, Quantity, Amount, UserID, Status "
                                                  "FROM Billing..tbCashCMAdvise WHERE CMAdviceNumber = 'OP16' ORDER BY AdviseID"));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.text(0, QStringLiteral("ItemID")), QStringLiteral("1002"));
    EXPECT_EQ(rs.text(1, QStringLiteral("ItemID")), QStringLiteral("104"));
    EXPECT_EQ(rs.text(1, QStringLiteral("ORNumber")), QStringLiteral("0045123"));
    EXPECT_EQ(rs.text(1, QStringLiteral("PatientName")), QStringLiteral("FLORES, DANIEL"));
    EXPECT_EQ(rs.money(1, QStringLiteral("Amount")), data::Money::fromPesos(400));
    EXPECT_EQ(rs.text(1, QStringLiteral("UserID")), QStringLiteral("1002"));
    EXPECT_EQ(rs.text(1, QStringLiteral("Status")), QStringLiteral("2"));
    EXPECT_TRUE(slip.contains(QStringLiteral("OP16"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("KUB"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("PLATELET COUNT"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("550.00"))) << slip.toStdString();
    // The list comes back with both lines waiting for the cashier; the window stays.
    EXPECT_EQ(f.mshFlexCashCM->TextMatrix(rowOf(f, QStringLiteral("104")), CMColumn::State), QStringLiteral("2"));
    EXPECT_EQ(f.mshFlexCashCM->TextMatrix(rowOf(f, QStringLiteral("104")), CMColumn::AdviceNumber), QStringLiteral("OP16"));
    EXPECT_TRUE(Forms::isLoaded<frmCashCM>());
    // The advices write no audit line of their own (the refused code has its own).
    for (const QString& remark : auditRemarks())
        EXPECT_FALSE(remark.contains(QStringLiteral("OP16"))) << remark.toStdString();
}

// An advice of ten million prints every figure whole on its line, as its PDF reads back:
// the line's quantity, unit price and amount, and the total.
TEST_F(CashCMTest, AnAdviceOfTenMillionPrintsEveryFigureWholeOnItsLine)
{
    exec(QStringLiteral("UPDATE Billing..tbCashAssessment SET Quantity = 25000, Amount = 10000000 "
                        "WHERE ORNumber = '0045123' AND RevenueID = 'XR' AND ItemID = '104'"));
    frmCashCM& f = open();
    click(f, rowOf(f, QStringLiteral("104")));
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(QStringLiteral("1002"), QStringLiteral("2468")));
    messages->expect(QStringLiteral("Item(s) Successfully Saved!"));
    ShownReport shown;
    expectReportPrinted(*dialogs, shown);
    f.lblExit_Click(1);
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(messages->pending(), 0);
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise WHERE CMAdviceNumber = 'OP16' "
                                   "AND Quantity = 25000 AND Amount = 10000000")), 1);
    for (const char* printed : {"^\\s*XR\\s+104\\s+KUB\\s+25,000\\s+400\\.00\\s+10,000,000\\.00\\s*$",
                                "\\bTotal\\s+10,000,000\\.00\\s*$"})
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(printed), QRegularExpression::MultilineOption)
                        .match(shown.pdfText)
                        .hasMatch())
            << printed << "\n" << shown.pdfText.toStdString();
}

TEST_F(CashCMTest, LeavingTheAccessCodeDialogAndAnsweringNoSavesNothing)
{
    frmCashCM& f = open();
    click(f, rowOf(f, QStringLiteral("104")));
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), [](QWidget* w) {
        QTest::keyClick(static_cast<frmTransaction_UserValidation*>(w)->txtUserID, Qt::Key_Escape);
    });
    messages->expect(QStringLiteral("Are you sure you want to save this item(s) for Cash CM?"), vbNo);
    f.lblExit_Click(1);
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(adviceCounter(), 16);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise")), 1);
}

TEST_F(CashCMTest, SavedValuesAndRefusalsOfTheSaveItself)
{
    // The two paid lines as the list will show them.
    exec(QStringLiteral("UPDATE Billing..tbCashAssessment SET Quantity = 2, Amount = 300 WHERE RefNum = 'GC1002' AND ItemID = '1002'"));
    exec(QStringLiteral("UPDATE Billing..tbCashAssessment SET Quantity = 3, Amount = 100 WHERE RefNum = 'GC1002' AND ItemID = '1004'"));
    ProcCallRecorder calls(QStringLiteral("BILLING..spCash_SaveCMAdvise"));
    const SavedCreditMemo saved = SaveCreditMemo(
        {{" LB ", " 1002 ", "PLATELET COUNT", " 2 ", " 300.00 "}, {"LB", "1004", "BLOOD TYPING", "3", "100.00"}},
        QStringLiteral(" 26004002B "), QStringLiteral(" 0045123 "), QStringLiteral(" 1002 "));
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.adviceNumber, QStringLiteral("OP16"));
    ASSERT_EQ(calls.calls.size(), 2);
    EXPECT_EQ(calls.calls[0].mid(0, 5), (QVariantList{"LB", "OP16", "0045123", "FLORES, DANIEL", "1002"}));
    EXPECT_DOUBLE_EQ(calls.calls[0][5].toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(calls.calls[0][6].toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(calls.calls[0][7].toDouble(), 300.0);
    EXPECT_EQ(data::plainNumber(calls.calls[1][5].toDouble()), QStringLiteral("33.3333333333333"));
    EXPECT_EQ(calls.calls[1][8].toString(), QStringLiteral("1002"));

    EXPECT_TRUE(messages->shown().isEmpty()) << "the rule shows nothing itself";

    // Each refusal stores nothing and takes no number; it points at the line's row.
    struct Case {
        const char* why;
        CreditMemoItem item;
        const char* message;
        int row;
    };
    const Case cases[] = {
        {"a line credited since the list was read", {"LB", "1002", "PLATELET COUNT", "1", "150.00", 1},
         "PLATELET COUNT is not open for a credit memo any more", 1},
        {"a line with an advice waiting for the cashier", {"XR", "101", "CHEST PA", "1", "350.00", 4},
         "CHEST PA is not open for a credit memo any more", 4},
        {"a line that is not paid under the receipt", {"LB", "1001", "COMPLETE BLOOD COUNT", "1", "250.00", 2},
         "COMPLETE BLOOD COUNT is not open for a credit memo any more", 2},
        {"a line of the receipt paid under another ID number than the list's", {"XR", "105", "HAND AP", "1", "300.00", 5},
         "HAND AP is not open for a credit memo any more", 5},
    };
    exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, HospNum, IdNum, PatientName, RevenueID, "
                        "ItemID, Description, Quantity, Amount, RequestDepartment, UserID, RecordStatus, ORNumber) VALUES "
                        "('GC1099', '2026-03-10 08:45:00', '00012599', '26009999B', 'OTHER, PATIENT', 'XR', '105', "
                        "'HAND AP', 1, 300, 'GC', '1002', '1', '0045123')"));
    for (const Case& c : cases) {
        const SavedCreditMemo r = SaveCreditMemo({{"XR", "104", "KUB", "1", "400.00", 9}, c.item}, "26004002B", "0045123", "1002");
        EXPECT_FALSE(r.saved) << c.why;
        ASSERT_TRUE(r.refusal.has_value()) << c.why;
        EXPECT_TRUE(r.refusal->message.startsWith(QString::fromLatin1(c.message))) << c.why << ": " << r.refusal->message.toStdString();
        EXPECT_EQ(r.refusal->focus, QStringLiteral("mshFlexCashCM")) << c.why;
        EXPECT_EQ(r.refusal->gridRow, c.row) << c.why;
    }
    EXPECT_EQ(adviceCounter(), 17);
    // No counter row: no number, nothing saved.
    exec(QStringLiteral("DELETE FROM Billing..tbAssessmentNum"));
    const SavedCreditMemo noNumber = SaveCreditMemo({{"XR", "104", "KUB", "1", "400.00"}}, "26004002B", "0045123", "1002");
    EXPECT_FALSE(noNumber.saved);
    ASSERT_TRUE(noNumber.refusal.has_value());
    EXPECT_TRUE(noNumber.refusal->message.startsWith(QStringLiteral("No advice number could be taken")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise")), 1 + 2);
}

TEST_F(CashCMTest, APaidDoctorsFeeAssessedWithNoQuantityIsCreditedWholeAndOnce)
{
    // A doctor's fee is assessed by its amount alone: its line carries no quantity.
    exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, HospNum, IdNum, PatientName, RevenueID, "
                        "ItemID, Description, Quantity, Amount, RequestDepartment, UserID, RecordStatus, ORNumber) VALUES "
                        "('GC1002', '2026-03-10 08:45:00', '00012512', '26004002B', 'FLORES, DANIEL', 'MD', '104', "
                        "'(PF) DR. D''ANGELO', 0, 1250.50, 'GC', '1002', '1', '0045123')"));
    frmCashCM& f = open();
    int fee = -1;
    for (int r = 1; r < f.mshFlexCashCM->Rows(); ++r)
        if (f.mshFlexCashCM->TextMatrix(r, CMColumn::Department) == QLatin1String("MD"))
            fee = r;
    ASSERT_GT(fee, 0);
    click(f, fee);
    saveTicked(f);
    EXPECT_EQ(messages->pending(), 0);

    Connection::EmbeddedOnlySql fixture;
    const Recordset rs = lookAt(QStringLiteral("SELECT UnitPrice, Quantity, Amount FROM Billing..tbCashCMAdvise "
                                                  "WHERE CMAdviceNumber = 'OP16' AND RevenueID = 'MD'"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.money(0, QStringLiteral("Amount")), data::Money::fromText(QStringLiteral("1250.50")));
    EXPECT_EQ(rs.money(0, QStringLiteral("UnitPrice")), data::Money::fromText(QStringLiteral("1250.50")));
    EXPECT_DOUBLE_EQ(rs.value(0, QStringLiteral("Quantity")).toDouble(), 1.0);
    EXPECT_EQ(f.mshFlexCashCM->TextMatrix(fee, CMColumn::State), QStringLiteral("2"));

    // A second credit of the same fee is refused as for any other line.
    const SavedCreditMemo again = SaveCreditMemo({{"MD", "104", "(PF) DR. D'ANGELO", "0", "1250.50", fee}}, "26004002B",
                                                 "0045123", "1002");
    EXPECT_FALSE(again.saved);
    ASSERT_TRUE(again.refusal.has_value());
    EXPECT_TRUE(again.refusal->message.contains(QStringLiteral("is not open for a credit memo any more")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise WHERE RevenueID = 'MD'")), 1);
}

TEST_F(CashCMTest, PaidLinesOfOneDepartmentAndCodeAreCreditedOneByOneEachOnItsOwnAdvice)
{
    // Two fees of one doctor and two free amounts alike on the receipt.
    auto paid = [this](const char* department, const char* code, const char* description, const char* amount) {
        exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, HospNum, IdNum, PatientName, "
                            "RevenueID, ItemID, Description, Quantity, Amount, RequestDepartment, UserID, RecordStatus, "
                            "ORNumber) VALUES ('GC1002', '2026-03-10 08:45:00', '00012512', '26004002B', "
                            "'FLORES, DANIEL', ?, ?, ?, ?, ?, 'GC', '1002', '1', '0045123')"),
             {department, code, description, department == QLatin1String("MD") ? 0 : 1, amount});
    };
    paid("MD", "104", "(PF) DR. D'ANGELO", "500.00");
    paid("MD", "104", "(PF) DR. D'ANGELO", "300.00");
    paid("MS", "", "MISCELLANEOUS CHARGES", "250.00");
    paid("MS", "", "MISCELLANEOUS CHARGES", "250.00");
    frmCashCM& f = open();
    QList<int> fees, free;
    for (int r = 1; r < f.mshFlexCashCM->Rows(); ++r) {
        if (f.mshFlexCashCM->TextMatrix(r, CMColumn::Department) == QLatin1String("MD"))
            fees << r;
        if (f.mshFlexCashCM->TextMatrix(r, CMColumn::Department) == QLatin1String("MS"))
            free << r;
    }
    ASSERT_EQ(fees.size(), 2);
    ASSERT_EQ(free.size(), 2);
    auto save = [&](const QList<int>& rows) {
        for (int r : rows)
            click(f, r);
        saveTicked(f);
        EXPECT_EQ(messages->pending(), 0);
        EXPECT_EQ(dialogs->pending(), 0);
    };
    auto state = [&](int row) {
        return f.mshFlexCashCM->TextMatrix(row, CMColumn::State) + u' '
               + f.mshFlexCashCM->TextMatrix(row, CMColumn::AdviceNumber);
    };

    // The second fee alone: the first stays open.
    save({fees[1]});
    EXPECT_EQ(state(fees[1]), QStringLiteral("2 OP16"));
    EXPECT_EQ(state(fees[0]), QStringLiteral("0 "));
    EXPECT_EQ(state(free[0]), QStringLiteral("0 "));
    // Then the first fee and one free amount: each its own line, under the next advice.
    save({fees[0], free[1]});
    EXPECT_EQ(state(fees[0]), QStringLiteral("2 OP17"));
    EXPECT_EQ(state(fees[1]), QStringLiteral("2 OP16"));
    EXPECT_EQ(QStringList({state(free[0]), state(free[1])}).count(QStringLiteral("2 OP17")), 1);
    EXPECT_EQ(QStringList({state(free[0]), state(free[1])}).count(QStringLiteral("0 ")), 1);
    save({f.mshFlexCashCM->TextMatrix(free[0], CMColumn::State) == QLatin1String("0") ? free[0] : free[1]});
    EXPECT_EQ(QStringList({state(free[0]), state(free[1])}).count(QStringLiteral("2 OP18")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise WHERE RevenueID IN ('MD', 'MS')")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise WHERE RevenueID = 'MD' AND Amount = 300 "
                                   "AND CMAdviceNumber = 'OP16'")),
              1);

    // Every line credited: a further credit of either is refused.
    for (const CreditMemoItem& again : {CreditMemoItem{"MD", "104", "(PF) DR. D'ANGELO", "0", "500.00", fees[0]},
                                        CreditMemoItem{"MS", "", "MISCELLANEOUS CHARGES", "1", "250.00", free[0]}}) {
        const SavedCreditMemo refused = SaveCreditMemo({again}, "26004002B", "0045123", "1002");
        EXPECT_FALSE(refused.saved);
        EXPECT_TRUE(refused.listChanged);
    }
    // Two alike ticked in one save take two open lines, not one twice.
    paid("MS", "", "MISCELLANEOUS CHARGES", "250.00");
    const CreditMemoItem one{"MS", "", "MISCELLANEOUS CHARGES", "1", "250.00", 1};
    EXPECT_FALSE(SaveCreditMemo({one, one}, "26004002B", "0045123", "1002").saved);
    EXPECT_TRUE(SaveCreditMemo({one}, "26004002B", "0045123", "1002").saved);
}

// One receipt pays the same exam for two ID numbers: an advice is of the ID number whose
// list saved it, and each list shows its own line's advice, never the other's.
TEST_F(CashCMTest, AReceiptPayingTwoIdNumbersCreditsEachIdNumbersOwnLine)
{
    exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, HospNum, IdNum, PatientName, RevenueID, "
                        "ItemID, Description, Quantity, Amount, RequestDepartment, UserID, RecordStatus, ORNumber) VALUES "
                        "('GC1004', '2026-03-10 08:50:00', '00012520', '26004003B', 'CASTILLO, ANGELA', 'XR', '101', "
                        "'CHEST PA', 1, 350, 'GC', '1002', '1', '0045123')"));
    frmCashCM& f = Forms::get<frmCashCM>();
    f.PopupMenu = [this](QMenu* menu, const QPoint&) { popups << menu->title(); };
    auto list = [&](const char* idNum, const char* name) {
        f.IdNum = QString::fromLatin1(idNum);
        f.Patient = QString::fromLatin1(name);
        f.ORNumber = QStringLiteral("0045123");
        f.LoadCreditMemoItems();
        const int chest = rowOf(f, QStringLiteral("101"));
        return chest < 0 ? QString()
                         : f.mshFlexCashCM->TextMatrix(chest, CMColumn::State) + u' '
                               + f.mshFlexCashCM->TextMatrix(chest, CMColumn::AdviceNumber);
    };
    // FLORES's chest x-ray waits for the cashier on OP15; CASTILLO's is still open.
    EXPECT_EQ(list("26004002B", "FLORES, DANIEL"), QStringLiteral("2 OP15"));
    EXPECT_EQ(list("26004003B", "CASTILLO, ANGELA"), QStringLiteral("0 "));

    // Credited from CASTILLO's list, it is CASTILLO's line that takes the advice, and
    // the slip names CASTILLO's assessment.
    ASSERT_EQ(f.mshFlexCashCM->Rows(), 2);
    click(f, 1);
    ASSERT_EQ(f.mshFlexCashCM->TextMatrix(1, CMColumn::Tick), QStringLiteral("1"));
    SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(QStringLiteral("1002"), QStringLiteral("2468")));
    messages->expect(QStringLiteral("Item(s) Successfully Saved!"));
    QString slip;
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        slip = G.CurrentReport->render().allText();
        static_cast<frmReportViewer*>(w)->cmdClose_Click();
    });
    f.lblExit_Click(1);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_TRUE(slip.contains(QStringLiteral("Assessment No.: GC1004"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("Patient: CASTILLO, ANGELA"))) << slip.toStdString();
    // FLORES's advice, printed again, names FLORES's assessment.
    const QString flores = LoadReport(ReportPath(QStringLiteral("CashCM_Slip.rpt")), {QStringLiteral("0045123"), QStringLiteral("OP15")})
                               ->render()
                               .allText();
    EXPECT_TRUE(flores.contains(QStringLiteral("Assessment No.: GC1002"))) << flores.toStdString();
    EXPECT_TRUE(flores.contains(QStringLiteral("CHEST PA"))) << flores.toStdString();
    EXPECT_EQ(f.mshFlexCashCM->TextMatrix(1, CMColumn::State) + u' ' + f.mshFlexCashCM->TextMatrix(1, CMColumn::AdviceNumber),
              QStringLiteral("2 OP16"));
    EXPECT_EQ(list("26004002B", "FLORES, DANIEL"), QStringLiteral("2 OP15"));
    EXPECT_EQ(list("26004003B", "CASTILLO, ANGELA"), QStringLiteral("2 OP16"));

    // Each ID number's line is credited once: a second credit of either is refused.
    const CreditMemoItem chest{"XR", "101", "CHEST PA", "1", "350.00", 1};
    EXPECT_FALSE(SaveCreditMemo({chest}, "26004003B", "0045123", "1002").saved);
    EXPECT_FALSE(SaveCreditMemo({chest}, "26004002B", "0045123", "1002").saved);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise WHERE ItemID = '101'")), 2);

    // The other way round: FLORES's line credited first leaves CASTILLO's open.
    exec(QStringLiteral("DELETE FROM Billing..tbCashCMAdvise"));
    ASSERT_TRUE(SaveCreditMemo({chest}, "26004002B", "0045123", "1002").saved);
    EXPECT_EQ(list("26004003B", "CASTILLO, ANGELA"), QStringLiteral("0 "));
    EXPECT_TRUE(SaveCreditMemo({chest}, "26004003B", "0045123", "1002").saved);
}

TEST_F(CashCMTest, ALineCreditedElsewhereSinceTheListWasReadIsRefusedAndTheListReadAgain)
{
    frmCashCM& f = open();
    const int kub = rowOf(f, QStringLiteral("104"));
    click(f, kub);
    // Another workstation credits the same line meanwhile.
    ASSERT_TRUE(SaveCreditMemo({{"XR", "104", "KUB", "1", "400.00"}}, "26004002B", "0045123", "1001").saved);
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(QStringLiteral("1002"), QStringLiteral("2468")));
    messages->expect(QStringLiteral("KUB is not open for a credit memo any more"));
    f.lblExit_Click(1);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(messages->shown().last().title, QStringLiteral("Message"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise WHERE ItemID = '104'")), 1);
    EXPECT_EQ(adviceCounter(), 17);
    EXPECT_EQ(f.mshFlexCashCM->TextMatrix(kub, CMColumn::State), QStringLiteral("2"));
    EXPECT_EQ(f.mshFlexCashCM->Row(), kub);
}

TEST_F(CashCMTest, EveryShownColumnFitsAtTheOpeningSize)
{
    // A long doctor's name among the lines, as the list brings them.
    exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, IdNum, PatientName, RevenueID, ItemID, "
                        "Description, Quantity, Amount, UserID, RecordStatus, ORNumber) VALUES ('GC1002', "
                        "'2026-03-10 08:45:00', '26004002B', 'FLORES, DANIEL', 'MD', '104', "
                        "'(PF) DR. D''ANGELO, FRANCESCA MARIA DE LOS SANTOS-VILLANUEVA', 0, 1250, '1002', '1', '0045123')"));
    frmCashCM& f = open();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_LE(f.frameGeometry().width(), 1366);
    const int quantity = CMColumn::Quantity;
    const int right = f.mshFlexCashCM->mapTo(&f, QPoint(f.mshFlexCashCM->columnViewportPosition(quantity)
                                                        + f.mshFlexCashCM->columnWidth(quantity), 0)).x();
    EXPECT_LE(f.mshFlexCashCM->columnViewportPosition(quantity) + f.mshFlexCashCM->columnWidth(quantity),
              f.mshFlexCashCM->viewport()->width());
    EXPECT_FALSE(f.mshFlexCashCM->horizontalScrollBar()->isVisible());
    EXPECT_LE(right, f.width()) << "the list itself lies wholly in the window";
}

// The window shows the name its opener hands it, but what pairs a line with its advices
// is the assessment's own: a wrong name handed over neither stores an advice the list
// cannot find again nor lets the same line be credited twice.
TEST_F(CashCMTest, AWrongNameHandedToTheWindowNeverCreditsALineTwice)
{
    frmCashCM& f = open();
    f.Patient = QStringLiteral("PATIENT");
    f.LoadCreditMemoItems();
    ASSERT_EQ(f.lblPatient[0]->text(), QStringLiteral(" PATIENT"));
    const int kub = rowOf(f, QStringLiteral("104"));
    click(f, kub);
    saveTicked(f);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(f.mshFlexCashCM->TextMatrix(kub, CMColumn::State) + u' ' + f.mshFlexCashCM->TextMatrix(kub, CMColumn::AdviceNumber),
              QStringLiteral("2 OP16"))
        << "the advice shows on its line";
    // A second try from the window: the line waits for the cashier and takes no tick.
    click(f, kub);
    messages->expect(QStringLiteral("Please select item(s) to Process Cash Credit Memo!"));
    f.lblExit_Click(1);
    EXPECT_EQ(messages->pending(), 0);
    Connection::EmbeddedOnlySql fixture;
    const Recordset rs = lookAt(QStringLiteral("SELECT PatientName FROM Billing..tbCashCMAdvise WHERE ItemID = '104'"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("PatientName")), QStringLiteral("FLORES, DANIEL"));
}

// One receipt pays two ID numbers of one name: one patient's two visits, or two patients
// of one name. An advice names the receipt, department, code, amount and name, and the
// program records which paid line it credits: each visit's line is credited once, shows
// credited in its own list right after the save, and an alike line of the other visit
// stays open until it is credited itself. The printed advice names every assessment
// holding a line alike to its own, and no other.
class CreditPoolTest : public CashCMTest {
protected:
    static constexpr const char* kVisitA = "26004012B";
    static constexpr const char* kVisitB = "26004013B";

    // Visit A (GC1006): a chest x-ray, a free amount and a count at 200; visit B (GC1007,
    // of the hospital number given): a chest x-ray alike to A's and a count at 250.
    void pays(const char* hospNumB)
    {
        auto paid = [this](const char* refNum, const char* hospNum, const char* idNum, const char* department,
                           const char* code, const char* description, int amount) {
            exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, HospNum, IdNum, PatientName, "
                                "RevenueID, ItemID, Description, Quantity, Amount, RequestDepartment, UserID, "
                                "RecordStatus, ORNumber) VALUES (?, '2026-03-11 08:00:00', ?, ?, 'FLORES, DANIEL', ?, ?, "
                                "?, 1, ?, 'GC', '1002', '1', '0045300')"),
                 {refNum, hospNum, idNum, department, code, description, amount});
        };
        paid("GC1006", "00012512", kVisitA, "XR", "101", "CHEST PA", 350);
        paid("GC1006", "00012512", kVisitA, "MS", "", "MISCELLANEOUS CHARGES", 1250);
        paid("GC1006", "00012512", kVisitA, "LB", "1001", "COMPLETE BLOOD COUNT", 200);
        paid("GC1007", hospNumB, kVisitB, "XR", "101", "CHEST PA", 350);
        paid("GC1007", hospNumB, kVisitB, "LB", "1001", "COMPLETE BLOOD COUNT", 250);
    }

    void showList(frmCashCM& f, const char* idNum)
    {
        f.PopupMenu = [this](QMenu* menu, const QPoint&) { popups << menu->title(); };
        if (!f.isVisible()) {
            f.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        }
        f.IdNum = QString::fromLatin1(idNum);
        f.Patient = QStringLiteral("FLORES, DANIEL");
        f.ORNumber = QStringLiteral("0045300");
        f.LoadCreditMemoItems();
        QCoreApplication::processEvents();
    }
    frmCashCM& list(const char* idNum)
    {
        frmCashCM& f = Forms::get<frmCashCM>();
        showList(f, idNum);
        return f;
    }
    // Each line of a window's list as "department code state advice|description".
    static QStringList linesOf(frmCashCM& f)
    {
        QStringList out;
        for (int r = 1; r < f.mshFlexCashCM->Rows(); ++r) {
            auto cell = [&](int c) { return f.mshFlexCashCM->TextMatrix(r, c); };
            out << cell(CMColumn::Department) + u' ' + cell(CMColumn::Code) + u' ' + cell(CMColumn::State) + u' '
                       + cell(CMColumn::AdviceNumber) + u'|' + cell(CMColumn::Description);
        }
        return out;
    }
    QStringList lines(const char* idNum) { return linesOf(list(idNum)); }
    // Clicks the first line of the department in the list, as the clerk does.
    void clickLine(frmCashCM& f, const QString& department)
    {
        FlexGrid* g = f.mshFlexCashCM;
        for (int r = 1; r < g->Rows(); ++r) {
            if (g->TextMatrix(r, CMColumn::Department) != department)
                continue;
            g->scrollTo(g->model()->index(r, CMColumn::Description));
            const QRect cell = g->visualRect(g->model()->index(r, CMColumn::Description));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
        ADD_FAILURE() << "no line of " << department.toStdString();
    }
    // Ticks the first line of the department the list shows open.
    void tickLine(frmCashCM& f, const QString& department)
    {
        FlexGrid* g = f.mshFlexCashCM;
        for (int r = 1; r < g->Rows(); ++r) {
            if (g->TextMatrix(r, CMColumn::Department) != department || g->TextMatrix(r, CMColumn::State) != "0")
                continue;
            g->scrollTo(g->model()->index(r, CMColumn::Description));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                              g->visualRect(g->model()->index(r, CMColumn::Description)).center());
            EXPECT_EQ(g->TextMatrix(r, CMColumn::Tick), QStringLiteral("1")) << department.toStdString();
            return;
        }
        ADD_FAILURE() << "no open line of " << department.toStdString();
    }
    // Save/Print clicked with the access code given; the message and the printed advice
    // as expected.
    void saveExpecting(frmCashCM& f, const QString& message, ShownReport* printed)
    {
        dialogs->expect(QStringLiteral("frmTransaction_UserValidation"),
                        signIn(QStringLiteral("1002"), QStringLiteral("2468")));
        messages->expect(message);
        if (printed)
            expectReportPrinted(*dialogs, *printed);
        QTest::mouseClick(f.lblExit[1], Qt::LeftButton);
        EXPECT_EQ(messages->pending(), 0);
        EXPECT_EQ(dialogs->pending(), 0);
    }
    // The line's advice printed again from its list: a click on it offers "Re-print CM".
    QStringList reprinted(frmCashCM& f, const QString& department)
    {
        popups.clear();
        clickLine(f, department);
        EXPECT_EQ(popups, QStringList{QStringLiteral("Reprint CM")}) << department.toStdString();
        if (popups.isEmpty())
            return {};
        ShownReport shown;
        expectReportPrinted(*dialogs, shown);
        f.mnuReprintCM->trigger();
        EXPECT_EQ(dialogs->pending(), 0);
        return shown.values;
    }

    void creditsEachVisitsLineOnce(const char* hospNumB)
    {
        pays(hospNumB);
        // Another workstation's window on visit A's list, read before anything is credited.
        Forms::Opened<frmCashCM> earlier = Forms::open<frmCashCM>([](frmCashCM&) {});
        showList(*earlier, kVisitA);
        const QString xrOpen = QStringLiteral("XR 101 0 |CHEST PA");
        const QString ms = QStringLiteral("MS  2 OP16|MISCELLANEOUS CHARGES");
        const QString lbA = QStringLiteral("LB 1001 2 OP17|COMPLETE BLOOD COUNT");
        const QString lbB = QStringLiteral("LB 1001 0 |COMPLETE BLOOD COUNT");
        struct Step {
            const char* what;
            const char* list;       ///< whose list the clerk ticks the line in
            bool earlierWindow;     ///< ticked in the window read before the first step
            const char* line;       ///< the ticked line's department
            const char* meanwhile;  ///< another workstation credits this ID number's chest x-ray first
            bool meanwhileStored;   ///< and that credit is stored
            const char* outcome;    ///< the advice saved, or the refusal shown
            const char* printed;    ///< the printed advice's assessment line
            QStringList a, b;       ///< both lists afterwards
        };
        const Step steps[] = {
            {"a line only visit A holds", kVisitA, false, "MS", nullptr, false, "OP16", "Assessment No.: GC1006",
             {xrOpen, ms, "LB 1001 0 |COMPLETE BLOOD COUNT"}, {xrOpen, lbB}},
            {"a count at another amount than B's", kVisitA, false, "LB", nullptr, false, "OP17",
             "Assessment No.: GC1006", {xrOpen, ms, lbA}, {xrOpen, lbB}},
            {"A's chest x-ray, alike to B's", kVisitA, false, "XR", nullptr, false, "OP18",
             "Assessment No.: GC1006, GC1007", {"XR 101 2 OP18|CHEST PA", ms, lbA}, {xrOpen, lbB}},
            {"A's chest x-ray again, from a list read before its credit", kVisitA, true, "XR", nullptr, false,
             "CHEST PA is not open for a credit memo any more: this ID number's CHEST PA on receipt 0045300 has its "
             "credit memo advice OP18 already. No item was saved",
             nullptr, {"XR 101 2 OP18|CHEST PA", ms, lbA}, {xrOpen, lbB}},
            {"B's chest x-ray, while another workstation credits A's again", kVisitB, false, "XR", kVisitA, false,
             "OP19", "Assessment No.: GC1006, GC1007", {"XR 101 2 OP18|CHEST PA", ms, lbA},
             {"XR 101 2 OP19|CHEST PA", lbB}},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            frmCashCM& f = s.earlierWindow ? *earlier : list(s.list);
            tickLine(f, QString::fromLatin1(s.line));
            if (s.meanwhile)
                ASSERT_EQ(SaveCreditMemo({{"XR", "101", "CHEST PA", "1", "350.00"}}, QString::fromLatin1(s.meanwhile),
                                         "0045300", "1001")
                              .saved,
                          s.meanwhileStored);
            const qlonglong counter = adviceCounter();
            const int advices = count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise"));
            ShownReport shown;
            saveExpecting(f, s.printed ? QStringLiteral("Item(s) Successfully Saved!") : QString::fromLatin1(s.outcome),
                          s.printed ? &shown : nullptr);
            if (s.printed) {
                EXPECT_EQ(shown.values, (QStringList{"0045300", QString::fromLatin1(s.outcome)}));
                const QRegularExpression line(QStringLiteral("^\\s*%1\\s*$").arg(QRegularExpression::escape(s.printed)),
                                              QRegularExpression::MultilineOption);
                EXPECT_TRUE(line.match(shown.pdfText).hasMatch()) << shown.pdfText.toStdString();
                // Right after its save the line shows its advice in the window's own list,
                // and the advice prints again from there.
                EXPECT_EQ(reprinted(f, QString::fromLatin1(s.line)),
                          (QStringList{"0045300", QString::fromLatin1(s.outcome)}));
            } else {
                EXPECT_EQ(adviceCounter(), counter) << "a refused save takes no number";
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise")), advices);
                EXPECT_EQ(linesOf(f), QString::fromLatin1(s.list) == QLatin1String(kVisitA) ? s.a : s.b)
                    << "the refusing window reads its list again";
            }
            EXPECT_EQ(lines(kVisitA), s.a);
            EXPECT_EQ(lines(kVisitB), s.b);
            messages->clear();
            ASSERT_FALSE(HasFailure()) << "each step builds on the ones before";
        }
        // The receipt is credited for the two chest x-rays it paid, each visit's once.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise WHERE ORNumber = '0045300' "
                                       "AND ItemID = '101'")),
                  2);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise WHERE ORNumber = '0045300'")), 4);
        // Either advice of the pool, printed again from the list, names both assessments.
        frmCashCM& f = list(kVisitB);
        f.mshFlexCashCM->setRow(1);
        ShownReport again;
        expectReportPrinted(*dialogs, again);
        f.mnuReprintCM_Click();
        EXPECT_EQ(again.values, (QStringList{"0045300", "OP19"}));
        EXPECT_TRUE(again.pdfText.contains(QStringLiteral("Assessment No.: GC1006, GC1007"))) << again.pdfText.toStdString();
    }
};

TEST_F(CreditPoolTest, OnePatientsTwoVisitsOnOneReceiptCreditEachVisitsAlikeLineOnce)
{
    creditsEachVisitsLineOnce("00012512");
}

TEST_F(CreditPoolTest, TwoPatientsOfOneNameOnOneReceiptCreditEachOnesAlikeLineOnce)
{
    creditsEachVisitsLineOnce("00012599");
}

// Advices stored before the program recorded their lines keep the pool's reading: a pool
// of three counts, two of visit A and one of visit B, with one such advice. Each list
// shows as credited only the lines that advice must cover, the others open with how many
// of the pool are credited; a new credit is recorded for its own line, and the advice
// stored before then covers one of the lines left.
TEST_F(CreditPoolTest, AdvicesStoredBeforeTheirLinesWereRecordedKeepThePoolsReading)
{
    for (const char* idNum : {kVisitA, kVisitA, kVisitB})
        exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, HospNum, IdNum, PatientName, "
                            "RevenueID, ItemID, Description, Quantity, Amount, RequestDepartment, UserID, RecordStatus, "
                            "ORNumber) VALUES (?, '2026-03-11 08:00:00', '00012512', ?, 'FLORES, DANIEL', 'LB', '1001', "
                            "'COMPLETE BLOOD COUNT', 1, 200, 'GC', '1002', '1', '0045300')"),
             {idNum == kVisitA ? "GC1006" : "GC1007", idNum});
    exec(QStringLiteral("INSERT INTO Billing..tbCashCMAdvise (CMAdviceNumber, TransDate, RevenueID, ItemID, ORNumber, "
                        "PatientName, UnitPrice, Quantity, Amount, UserID, Status) VALUES ('OP9', '2026-03-11 09:00:00', "
                        "'LB', '1001', '0045300', 'FLORES, DANIEL', 200, 1, 200, '1001', '2')"));
    const QString one = QStringLiteral("LB 1001 0 |COMPLETE BLOOD COUNT (1 of 3 alike on this receipt credited)");
    EXPECT_EQ(lines(kVisitA), QStringList({one, one}));
    EXPECT_EQ(lines(kVisitB), QStringList{one});

    // B's count credited from B's list: B's own, and OP9 now covers A's first.
    frmCashCM& f = list(kVisitB);
    tickLine(f, QStringLiteral("LB"));
    ShownReport shown;
    saveExpecting(f, QStringLiteral("Item(s) Successfully Saved!"), &shown);
    EXPECT_EQ(linesOf(f), QStringList{"LB 1001 2 OP16|COMPLETE BLOOD COUNT"});
    EXPECT_EQ(lines(kVisitA),
              QStringList({"LB 1001 2 OP9|COMPLETE BLOOD COUNT", "LB 1001 0 |COMPLETE BLOOD COUNT"}));
    // A list of B's read before: refused, naming B's advice.
    const SavedCreditMemo again = SaveCreditMemo({{"LB", "1001", "COMPLETE BLOOD COUNT", "1", "200.00", 1}}, kVisitB,
                                                 "0045300", "1002");
    EXPECT_FALSE(again.saved);
    ASSERT_TRUE(again.refusal.has_value());
    EXPECT_TRUE(again.refusal->message.contains(QStringLiteral("has its credit memo advice OP16 already")))
        << again.refusal->message.toStdString();

    // A's last open count, from A's list: every count has its advice.
    frmCashCM& a = list(kVisitA);
    tickLine(a, QStringLiteral("LB"));
    saveExpecting(a, QStringLiteral("Item(s) Successfully Saved!"), &shown);
    EXPECT_EQ(linesOf(a), QStringList({"LB 1001 2 OP9|COMPLETE BLOOD COUNT", "LB 1001 2 OP17|COMPLETE BLOOD COUNT"}));
    EXPECT_EQ(lines(kVisitB), QStringList{"LB 1001 2 OP16|COMPLETE BLOOD COUNT"});
    const SavedCreditMemo fourth = SaveCreditMemo({{"LB", "1001", "COMPLETE BLOOD COUNT", "1", "200.00", 1}}, kVisitA,
                                                  "0045300", "1002");
    EXPECT_FALSE(fourth.saved);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise WHERE ORNumber = '0045300'")), 3);
}

// On a hospital's database without the program's table of credited lines, the save
// records nothing and reads every advice by its pool, as before the table; the receipt is
// never credited more than it paid. Its advices read as stored before the record once the
// table is added.
TEST_F(CreditPoolTest, WithoutTheTableOfCreditedLinesTheSaveReadsThePoolAsBefore)
{
    pays("00012512");
    exec(QStringLiteral("DROP TABLE Clinical_Area..tbGenericCMAdviseLine"));
    const CreditMemoItem chest{"XR", "101", "CHEST PA", "1", "350.00", 1};
    EXPECT_TRUE(SaveCreditMemo({chest}, kVisitA, "0045300", "1002").saved);
    EXPECT_TRUE(SaveCreditMemo({chest}, kVisitB, "0045300", "1002").saved);
    const SavedCreditMemo third = SaveCreditMemo({chest}, kVisitA, "0045300", "1002");
    EXPECT_FALSE(third.saved);
    ASSERT_TRUE(third.refusal.has_value());
    EXPECT_TRUE(third.refusal->message.startsWith(QStringLiteral("CHEST PA cannot be credited: receipt 0045300 pays 2 "
                                                                 "alike CHEST PA at 350.00")))
        << third.refusal->message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise WHERE ORNumber = '0045300'")), 2);

    exec(QStringLiteral("CREATE TABLE Clinical_Area..tbGenericCMAdviseLine (AdviseID INTEGER NOT NULL PRIMARY KEY, "
                        "TransNum INTEGER NOT NULL)"));
    EXPECT_EQ(lines(kVisitA).first(), QStringLiteral("XR 101 2 OP16|CHEST PA (2 of 2 alike on this receipt credited)"));
    EXPECT_EQ(lines(kVisitB).first(), QStringLiteral("XR 101 2 OP17|CHEST PA (2 of 2 alike on this receipt credited)"));
}

// After a save the list is read again, and a description may have grown: here how many
// of its pool's lines are credited, once the cashier's program stored an advice of the
// pool without the line it credits. The window, shown modally at the size it opened at,
// widens with its list as far as its screen has room: no scroll bar, Exit whole, every
// column of the list in view.
TEST_F(CreditPoolTest, TheWindowWidensWithItsListWhenTheSaveReadsItAgain)
{
    pays("00012512");
    frmCashCM& f = Forms::get<frmCashCM>();
    f.IdNum = QString::fromLatin1(kVisitA);
    f.Patient = QStringLiteral("FLORES, DANIEL");
    f.ORNumber = QStringLiteral("0045300");
    f.LoadCreditMemoItems();
    ui::keepDialogSize(&f); // as the dialog runner keeps every modal window
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    exec(QStringLiteral("INSERT INTO Billing..tbCashCMAdvise (CMAdviceNumber, TransDate, RevenueID, ItemID, ORNumber, "
                        "PatientName, UnitPrice, Quantity, Amount, UserID, Status) VALUES ('OP9', '2026-03-11 09:00:00', "
                        "'XR', '101', '0045300', 'FLORES, DANIEL', 350, 1, 350, '1001', '2')"));
    tickLine(f, QStringLiteral("MS"));
    ShownReport shown;
    saveExpecting(f, QStringLiteral("Item(s) Successfully Saved!"), &shown);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(linesOf(f).contains(
        QStringLiteral("XR 101 0 |CHEST PA (1 of 2 alike on this receipt credited)")))
        << linesOf(f).join(u'\n').toStdString();

    auto* content = f.findChild<QScrollArea*>(QStringLiteral("scrollingContent"));
    ASSERT_TRUE(content);
    EXPECT_FALSE(content->horizontalScrollBar()->isVisible());
    const QRect exit(f.imgOption[0]->mapTo(&f, QPoint(0, 0)), f.imgOption[0]->size());
    EXPECT_TRUE(f.rect().contains(exit)) << "Exit at " << exit.x() << "+" << exit.width() << " in " << f.width();
    FlexGrid* g = f.mshFlexCashCM;
    EXPECT_LE(g->columnViewportPosition(CMColumn::Quantity) + g->columnWidth(CMColumn::Quantity), g->viewport()->width());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    if (QScreen* screen = f.screen())
        EXPECT_TRUE(screen->availableGeometry().contains(f.frameGeometry())) << "whole on its screen";
}

// The printed advice of a pool held by one to four assessments (revoked and unpaid lines
// alike to it hold none of it): the first two named, the last, and how many beyond three.
TEST_F(CreditPoolTest, ThePrintedAdviceNamesTheAssessmentsHoldingItsPool)
{
    exec(QStringLiteral("INSERT INTO Billing..tbCashCMAdvise (CMAdviceNumber, TransDate, RevenueID, ItemID, ORNumber, "
                        "PatientName, UnitPrice, Quantity, Amount, UserID, Status) VALUES ('OP9', '2026-03-11 09:00:00', "
                        "'XR', '101', '0045300', 'FLORES, DANIEL', 350, 1, 350, '1001', '2')"));
    auto holds = [this](const char* refNum, const char* status, int amount) {
        exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, HospNum, IdNum, PatientName, "
                            "RevenueID, ItemID, Description, Quantity, Amount, RequestDepartment, UserID, RecordStatus, "
                            "ORNumber) VALUES (?, '2026-03-11 08:00:00', '00012512', ?, 'FLORES, DANIEL', 'XR', '101', "
                            "'CHEST PA', 1, ?, 'GC', '1002', ?, '0045300')"),
             {refNum, QStringLiteral("2600%1B").arg(QString::fromLatin1(refNum).right(4)), amount, status});
    };
    holds("GC1005", "R", 350);
    holds("GC1006", "1", 300);
    const struct {
        const char* refNum;
        const char* printed;
    } cases[] = {
        {"GC1010", "Assessment No.: GC1010"},
        {"GC1011", "Assessment No.: GC1010, GC1011"},
        {"GC1012", "Assessment No.: GC1010, GC1011, GC1012"},
        {"GC1013", "Assessment No.: GC1010, GC1011, ... GC1013 (4 assessments)"},
    };
    for (const auto& c : cases) {
        holds(c.refNum, "1", 350);
        const QString slip = pdfTextOf(LoadReport(ReportPath(QStringLiteral("CashCM_Slip.rpt")),
                                                  {QStringLiteral("0045300"), QStringLiteral("OP9")})
                                           ->render());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\s*%1\\s*$").arg(QRegularExpression::escape(c.printed)),
                                       QRegularExpression::MultilineOption)
                        .match(slip)
                        .hasMatch())
            << c.printed << "\n" << slip.toStdString();
    }
}

// The advice stands once it is saved: a list that cannot be read again afterwards is told
// as that, naming the advice, and the advice is printed all the same.
TEST_F(CashCMTest, AListThatCannotBeReadAgainAfterTheSaveStillPrintsTheAdvice)
{
    frmCashCM& f = open();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    click(f, rowOf(f, QStringLiteral("104")));
    bool failing = false;
    FailingProc reload(QStringLiteral("PATIENT_DATA..sp_AOPD_Get_CreditMemo_Details"),
                       QStringLiteral("The connection was interrupted."), [&](const QVariantList&) { return failing; });
    failing = true;
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(QStringLiteral("1002"), QStringLiteral("2468")));
    messages->expect(QStringLiteral("Item(s) Successfully Saved!"));
    messages->expect(QStringLiteral("The credit memo advice OP16 was saved, but the list could not be read again"));
    QStringList printed;
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        for (const auto& field : G.CurrentReport->parameterFields())
            printed << field.value().toString();
        static_cast<frmReportViewer*>(w)->cmdClose_Click();
    });
    QTest::mouseClick(f.lblExit[1], Qt::LeftButton);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(reload.failures(), 1);
    ASSERT_GE(messages->shown().size(), 2);
    EXPECT_TRUE(messages->shown().last().text.endsWith(QStringLiteral("The connection was interrupted.\nExit and open the "
                                                                      "credit memo again to see its lines as they stand.")))
        << messages->shown().last().text.toStdString();
    EXPECT_EQ(printed, (QStringList{"0045123", "OP16"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise WHERE CMAdviceNumber = 'OP16'")), 1);
}
