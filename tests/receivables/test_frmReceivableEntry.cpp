// The receivable charge window as the demo clerk uses it: a patient found in the
// receivables list, keys typed into the real window, the slip saved and printed, the
// list searched again; reprint and cancel from the posted list.
#include "receivables/frmReceivable.h"
#include "receivables/frmReceivableEntry.h"
#include "receivables/rules/ReceivableList.h"

#include "charges/rules/ChargeGridRow.h"
#include "data/Globals.h"
#include "platform/Report.h"
#include "platform/SearchListForm.h"
#include "reporting/frmReportViewer.h"
#include "tests/support/ChargeWindowKeys.h"
#include "tests/support/FailedSave.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEngine.h"
#include "ui/ListGrid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace ChargeGridRow;

namespace {

ScriptedDialogs::Script pickInList(const QString& code)
{
    return [code](QWidget* w) {
        auto* f = static_cast<SearchListForm*>(w);
        for (int i = 0; i < f->lvwList->topLevelItemCount(); ++i)
            if (f->lvwList->topLevelItem(i)->data(0, Qt::UserRole).toString() == code)
                f->lvwList->setCurrentItem(f->lvwList->topLevelItem(i));
        ASSERT_NE(f->lvwList->currentItem(), nullptr) << code.toStdString();
        f->cmdSelect_Click();
    };
}

class ReceivableEntryTest : public ChargeWindowTest {
protected:
    void SetUp() override
    {
        ChargeWindowTest::SetUp();
        G.CurrentRevenueCode = QStringLiteral("GC");

        // The list, found by last name; DELA CRUZ, JOSE's discharged admission double-clicked.
        list = &Forms::get<frmReceivable>();
        list->Option1[0]->click();
        list->txtSearch->setText(QStringLiteral("DELA CRUZ"));
        list->cmdSearch_Click();
        ASSERT_EQ(list->mshflexList->TextMatrix(1, 2), QStringLiteral("25009876"));
        list->mshflexList->setRow(1);
        list->mshflexList_DblClick();
        ASSERT_TRUE(Forms::isLoaded<frmReceivableEntry>());
        f = &Forms::get<frmReceivableEntry>();
        f->show();
        f->txtDoctorID->setText(QStringLiteral("104"));
        const QPoint p = f->grdTable->visualRect(f->grdTable->model()->index(1, Department)).center();
        QTest::mouseClick(f->grdTable->viewport(), Qt::LeftButton, {}, p);
    }

    void keys(const QString& typed)
    {
        QTest::keyClicks(f->txtEntry, typed);
        QTest::keyClick(f->txtEntry, Qt::Key_Return);
    }
    QString at(int row, int col) const { return f->grdTable->TextMatrix(row, col); }
    /// Enter until the editor reaches the next row.
    void nextRow()
    {
        const int row = f->grdTable->Row();
        for (int i = 0; i < 4 && f->grdTable->Row() == row; ++i)
            QTest::keyClick(f->txtEntry, Qt::Key_Return);
    }
    /// Save/Print with the slip's viewer closed at once; answers the slip's parameters.
    QVariantList saveAndPrint()
    {
        QVariantList values;
        dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
            for (const auto& p : G.CurrentReport->parameterFields())
                values << p.value();
            slipText = G.CurrentReport->render().allText();
            static_cast<frmReportViewer*>(w)->cmdClose_Click();
        });
        f->cmdSave_Click();
        return values;
    }
    /// A GC 901 posted for the patient, whose window is then opened again from the list.
    void postsAGc901AndOpensThePatientAgain()
    {
        keys(QStringLiteral("gc"));
        keys(QStringLiteral("901"));
        keys(QStringLiteral("1"));
        saveAndPrint();
        processEvents();
        list->mshflexList->setRow(1);
        list->mshflexList_DblClick();
        f = &Forms::get<frmReceivableEntry>();
    }

    frmReceivable* list = nullptr;
    frmReceivableEntry* f = nullptr;
    QString slipText;
};

} // namespace

// The demo clerk's receivable slip: an exam, a service, a drug with its dosage, a supply
// above its stock (refused, then corrected) and a doctor's fee; saved, printed with this
// patient's ID and total, and the list searched again.
TEST_F(ReceivableEntryTest, TheClerksSlipIsTypedSavedAndPrintedForThePatientPicked)
{
    keys(QStringLiteral("lb"));
    keys(QStringLiteral("1001"));
    keys(QStringLiteral("1"));
    EXPECT_EQ(at(1, Amount), QStringLiteral("200.00")); // the company's agreed rate
    nextRow();
    keys(QStringLiteral("gc"));
    keys(QStringLiteral("901"));
    keys(QStringLiteral("2"));
    // A company patient is priced at rate class H while the hospital's isHmoRate is on;
    // services take no company rate.
    EXPECT_EQ(at(2, Amount), QStringLiteral("380.00"));
    nextRow();
    keys(QStringLiteral("ph"));
    dialogs->expect(QStringLiteral("frmCodeSearch"), pickInList(QStringLiteral("TID")));
    keys(QStringLiteral("10002"));
    EXPECT_EQ(at(3, DosageID), QStringLiteral("TID"));
    keys(QString()); // the dosage's quantity, 3
    EXPECT_EQ(at(3, Amount), QStringLiteral("54.00")); // 3 x 18.00, the in-patient price
    nextRow();
    keys(QStringLiteral("cs"));
    keys(QStringLiteral("20006"));
    keys(QStringLiteral("30"));
    nextRow();
    keys(QStringLiteral("md"));
    keys(QStringLiteral("104"));
    keys(QStringLiteral("1500"));
    ASSERT_EQ(f->txtGross->text(), QStringLiteral("7,534.00")); // 200 + 380 + 54 + 30 x 180 + 1500

    // The supply above its stock is refused at the save, before a number is taken.
    messages->expect(QStringLiteral("Only 25 left in stock"));
    f->cmdSave_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbBillReceivable")).toInt(), 6);
    f->grdTable->setRow(4);
    f->grdTable->setCol(Quantity);
    f->Entry->PutTextBox();
    f->txtEntry->selectAll();
    keys(QStringLiteral("5"));
    ASSERT_EQ(f->txtGross->text(), QStringLiteral("3,034.00"));

    // Meanwhile the clerk double-clicks another patient: the window keeps this one, whose
    // charges are not saved yet, and so does the slip.
    list->txtSearch->setText(QStringLiteral("SANTOS"));
    list->cmdSearch_Click();
    list->mshflexList->setRow(1);
    messages->expect(QStringLiteral("with charges not saved yet"));
    list->mshflexList_DblClick();
    ASSERT_EQ(G.ReceivablePatientIdNum, QStringLiteral("25010442"));
    EXPECT_EQ(f->txtId->text(), QStringLiteral("25009876"));

    ProcCallRecorder searches(QStringLiteral("Clinical_Area..spGeneric_LoadReceivable_Patient"));
    const QVariantList slip = saveAndPrint();
    ASSERT_GE(slip.size(), 5);
    EXPECT_EQ(slip[3].toString(), QStringLiteral("25009876"));
    EXPECT_EQ(slip[4].toString(), QStringLiteral("0"));
    for (const char* part : {"COMPLETE BLOOD COUNT", "NURSING CARE SERVICE", "AMOXIL 500MG CAP", "FOLEY CATHETER FR16",
                             "(PF) DR.", "5 line(s)", "3,034.00"})
        EXPECT_TRUE(slipText.contains(QString::fromUtf8(part))) << part << "\n" << slipText.toStdString();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmReceivableEntry>());
    ASSERT_EQ(searches.calls.size(), 1);
    EXPECT_EQ(searches.calls[0], (QVariantList{QStringLiteral("SANTOS"), QStringLiteral("A")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE IDNum = '25009876'"))
                  .toInt(), 5);
    EXPECT_EQ(messages->pending(), 0);
}

// A code typed over a row's item and never entered stops the save: what the box shows
// is never silently replaced, and nothing is saved until the clerk enters it or leaves
// it (the cell then shows the row's own code again, which is what is posted).
TEST_F(ReceivableEntryTest, ACodeTypedWithoutEnterStopsTheSaveUntilItIsEnteredOrLeft)
{
    keys(QStringLiteral("lb"));
    keys(QStringLiteral("1001"));
    keys(QStringLiteral("1"));
    const QPoint code = f->grdTable->visualRect(f->grdTable->model()->index(1, Code)).center();
    QTest::mouseClick(f->grdTable->viewport(), Qt::LeftButton, {}, code);
    QTest::keyClicks(f->txtEntry, QStringLiteral("1002"));
    ASSERT_EQ(at(1, Code), QStringLiteral("1002"));

    messages->expect(QStringLiteral("Nothing was saved: the Code \"1002\" is not entered yet."));
    f->cmdSave_Click();
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE IDNum = '25009876'")).toInt(), 0);
    EXPECT_EQ(f->txtEntry->text(), QStringLiteral("1002"));
    EXPECT_EQ(at(1, Code), QStringLiteral("1002"));
    EXPECT_EQ(f->Entry->editCol(), Code);

    // Left for another cell, the code shows the row's own again, and that is posted.
    const QPoint quantity = f->grdTable->visualRect(f->grdTable->model()->index(1, Quantity)).center();
    QTest::mouseClick(f->grdTable->viewport(), Qt::LeftButton, {}, quantity);
    EXPECT_EQ(at(1, Code), QStringLiteral("1001"));
    saveAndPrint();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ItemID FROM Clinical_Area..tbGenericMaster WHERE IDNum = '25009876'"))
                  .toString(),
              QStringLiteral("1001"));
    EXPECT_TRUE(slipText.contains(QStringLiteral("LB | 1001 | COMPLETE BLOOD COUNT"))) << slipText.toStdString();
    EXPECT_TRUE(slipText.contains(QStringLiteral("1 line(s) | TOTAL | 200.00"))) << slipText.toStdString();
}

// A company patient's exam without an agreed rate is priced 0.00 by the company's rates,
// and the clerk is told so when it is typed, not first by the save's refusal.
TEST_F(ReceivableEntryTest, AnExamWithoutTheCompanysAgreedRateIsToldAtEntry)
{
    keys(QStringLiteral("lb"));
    messages->expect(QStringLiteral("PLATELET COUNT has no rate agreed with the patient's company"));
    keys(QStringLiteral("1002"));
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(at(1, Price), QStringLiteral("0.00"));
    EXPECT_EQ(messages->shown().last().icon(), vbExclamation);
    // The editor goes on to the price the clerk must type, then to the quantity.
    EXPECT_EQ(f->grdTable->Col(), Price);
    keys(QStringLiteral("150"));
    EXPECT_EQ(f->grdTable->Col(), Quantity);

    // An exam the company agreed a rate for is priced without a word.
    keys(QStringLiteral("1"));
    nextRow();
    keys(QStringLiteral("lb"));
    keys(QStringLiteral("1001"));
    EXPECT_EQ(at(2, Price), QStringLiteral("200.00"));
}

// A refused save (no requesting doctor) and a failed one (the database refuses a
// statement) both keep the rows, and both still search the list again.
TEST_F(ReceivableEntryTest, ARefusedOrFailedSaveKeepsTheRowsAndStillSearchesTheList)
{
    keys(QStringLiteral("lb"));
    keys(QStringLiteral("1001"));
    keys(QStringLiteral("1"));
    ProcCallRecorder searches(QStringLiteral("Clinical_Area..spGeneric_LoadReceivable_Patient"));

    f->txtDoctorID->setText(QString());
    messages->expect(QStringLiteral("Please enter patient's requesting doctor"));
    f->cmdSave_Click();
    EXPECT_EQ(messages->shown().last().title, QStringLiteral("Assessment"));
    EXPECT_EQ(searches.calls.size(), 1);

    f->txtDoctorID->setText(QStringLiteral("0"));
    exec(QStringLiteral("DROP TABLE Clinical_Area..tbGenericMaster"));
    messages->expect(QStringLiteral("Nothing was saved"));
    f->cmdSave_Click();
    EXPECT_EQ(messages->shown().last().icon(), vbCritical);
    EXPECT_EQ(searches.calls.size(), 2);
    EXPECT_TRUE(Forms::isLoaded<frmReceivableEntry>());
    EXPECT_EQ(at(1, Code), QStringLiteral("1001"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The save refuses a supply's quantity after a doctor's fee has shut the quantity column:
// OK leads to that quantity, where the clerk types the correction. A click on a cell the
// editor cannot take picks its row but never leaves the editor typing into another cell.
TEST_F(ReceivableEntryTest, ARefusedQuantityIsCorrectedWhereItStandsAndTheHighlightFollowsTheEditor)
{
    // An exam, the supply above its stock, then a doctor's fee, whose rule shuts the
    // quantity column.
    const QList<QStringList> rows = {{"lb", "1001", "1"}, {"cs", "20006", "30"}, {"md", "104", "1500"}};
    for (const QStringList& row : rows) {
        if (&row != &rows.first())
            nextRow();
        for (const QString& typed : row)
            keys(typed);
    }
    ASSERT_TRUE(f->Entry->Locked[Quantity]);

    messages->expect(QStringLiteral("Only 25 left in stock"));
    f->cmdSave_Click();
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_TRUE(f->txtEntry->isVisibleTo(f));
    EXPECT_EQ(f->Entry->focus(), GridEntryEngine::Focus::Editor);
    EXPECT_EQ(f->Entry->editRow(), 2);
    EXPECT_EQ(f->Entry->editCol(), Quantity);
    EXPECT_EQ(f->grdTable->Row(), 2);
    EXPECT_EQ(f->grdTable->Col(), Quantity);
    EXPECT_EQ(f->txtEntry->text(), QStringLiteral("30"));
    keys(QStringLiteral("20"));
    EXPECT_EQ(at(2, Quantity), QStringLiteral("20"));
    EXPECT_EQ(at(2, Department), QStringLiteral("CS"));

    // A click on a cell the editor cannot take (the exam's description): the row is
    // picked, the editor steps aside, and nothing typed lands in the cell it stood on.
    const int editRow = f->Entry->editRow();
    const int editCol = f->Entry->editCol();
    const QString typedOver = at(editRow, editCol);
    const QPoint description = f->grdTable->visualRect(f->grdTable->model()->index(1, Description)).center();
    QTest::mouseClick(f->grdTable->viewport(), Qt::LeftButton, {}, description);
    EXPECT_EQ(f->grdTable->Row(), 1);
    EXPECT_EQ(f->grdTable->Col(), Description);
    EXPECT_FALSE(f->txtEntry->isVisibleTo(f));
    EXPECT_TRUE(f->grdTable->selectionModel()->isSelected(f->grdTable->model()->index(1, Department)));
    EXPECT_EQ(f->lblEntryStatus->text(), QStringLiteral("The description comes with the code: enter another code to change it."));
    QTest::keyClicks(f->grdTable, QStringLiteral("2"));
    EXPECT_EQ(at(editRow, editCol), typedOver);
    EXPECT_EQ(at(1, Department), QStringLiteral("LB"));
    EXPECT_EQ(at(2, Quantity), QStringLiteral("20"));

    // The slip saves with the quantity corrected.
    saveAndPrint();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Quantity FROM Clinical_Area..tbGenericMaster WHERE IDNum = '25009876' "
                                    "AND ItemID = '20006'"))
                  .toInt(),
              20);
}

// The clerk's slip of the receivables list: a supply above its stock is refused at the
// save and corrected on its row, above the last one. Enter then goes back where entry
// stood, the blank row at the end, never onto the doctor's fee below the correction; and
// a department typed over a complete row drops it only when the clerk says so (No by
// default).
TEST_F(ReceivableEntryTest, ACorrectionGoesBackWhereEntryStoodAndNoChargeIsDroppedUnasked)
{
    const QList<QStringList> rows = {{"lb", "1001", "1"}, {"gc", "901", "1"}, {"cs", "20006", "30"}, {"md", "104", "1500"}};
    for (const QStringList& row : rows) {
        for (const QString& typed : row)
            keys(typed);
        nextRow();
    }
    ASSERT_EQ(f->Entry->editRow(), 5);
    ASSERT_EQ(f->Entry->editCol(), Department);

    messages->expect(QStringLiteral("Only 25 left in stock"));
    f->cmdSave_Click();
    ASSERT_EQ(f->Entry->editRow(), 3);
    ASSERT_EQ(f->Entry->editCol(), Quantity);
    keys(QStringLiteral("2"));
    EXPECT_EQ(f->Entry->editRow(), 5);
    EXPECT_EQ(f->Entry->editCol(), Department);
    EXPECT_EQ(f->txtEntry->text(), QString());
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("2,250.00"));

    // The next department goes on the blank row: the fee stays.
    keys(QStringLiteral("gc"));
    EXPECT_EQ(at(4, Department), QStringLiteral("MD"));
    EXPECT_EQ(at(4, Code), QStringLiteral("104"));
    EXPECT_EQ(at(5, Department), QStringLiteral("GC"));
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("2,250.00"));

    // Over the fee row itself, the clerk is asked, No by default; No keeps the charge.
    f->grdTable->scrollTo(f->grdTable->model()->index(4, Department));
    const QPoint fee = f->grdTable->visualRect(f->grdTable->model()->index(4, Department)).center();
    QTest::mouseClick(f->grdTable->viewport(), Qt::LeftButton, {}, fee);
    messages->expect(QStringLiteral("Row 4 is a charge already: MD 104"), vbNo);
    keys(QStringLiteral("gc"));
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(messages->shown().last().style & vbDefaultButton2, vbDefaultButton2);
    EXPECT_EQ(at(4, Department), QStringLiteral("MD"));
    EXPECT_EQ(at(4, Code), QStringLiteral("104"));
    EXPECT_EQ(f->txtEntry->text(), QStringLiteral("MD"));
    EXPECT_EQ(f->Entry->editCol(), Department);
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("2,250.00"));

    // Yes: the fee goes, as the clerk chose.
    f->txtEntry->selectAll();
    messages->expect(QStringLiteral("Row 4 is a charge already: MD 104"), vbYes);
    keys(QStringLiteral("gc"));
    EXPECT_EQ(at(4, Department), QStringLiteral("GC"));
    EXPECT_EQ(at(4, Code), QString());
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("750.00"));
}

// Far to the right on a new row the grid scrolls down to, the frozen department and code
// stand on the line of the amount typed into, and that cell is in view.
TEST_F(ReceivableEntryTest, TheFrozenKeysStandBesideTheAmountTypedIntoOnANewRow)
{
    f->resize(1366, 570);
    QCoreApplication::processEvents();
    const QList<QStringList> rows = {{"lb", "1001", "1"}, {"xr", "101", "1"}, {"gc", "901", "1"},
                                     {"cs", "20006", "1"}, {"cs", "20001", "1"}, {"md", "104"}};
    for (const QStringList& row : rows) {
        if (&row != &rows.first())
            nextRow();
        for (const QString& typed : row)
            keys(typed);
        QCoreApplication::processEvents();
    }
    FlexGrid* g = f->grdTable;
    ASSERT_EQ(f->Entry->editRow(), 6);
    ASSERT_EQ(f->Entry->editCol(), Amount);
    ASSERT_GT(g->verticalScrollBar()->value(), 0) << "the grid shows every row at this size";
    QTest::keyClicks(f->txtEntry, QStringLiteral("1500"));
    QCoreApplication::processEvents();
    const QRect cell = g->visualRect(g->model()->index(6, Amount));
    EXPECT_TRUE(g->viewport()->rect().contains(cell));
    auto* frozen = g->findChild<QTableView*>(QStringLiteral("FrozenCols"));
    ASSERT_NE(frozen, nullptr);
    ASSERT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->geometry().top(), g->viewport()->geometry().top());
    EXPECT_EQ(frozen->visualRect(frozen->model()->index(6, Department)).top(), cell.top());
    EXPECT_EQ(frozen->indexAt(QPoint(2, cell.center().y())).row(), 6);
}

// The posted charges: listed with their total, a slip reprinted (marked a reprint), a
// line cancelled after the question.
TEST_F(ReceivableEntryTest, APostedChargeIsReprintedAndCancelledFromTheList)
{
    postsAGc901AndOpensThePatientAgain();
    f->cmdListofCharges_Click();
    ASSERT_EQ(f->mshflexList->TextMatrix(1, 2), QStringLiteral("901"));
    EXPECT_EQ(f->lblTotalCharge->text(), QStringLiteral("190.00")); // class H
    f->mshflexList_Click();
    ASSERT_TRUE(f->cmdReprint->isEnabled());

    QVariantList values;
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        for (const auto& p : G.CurrentReport->parameterFields())
            values << p.value();
        static_cast<frmReportViewer*>(w)->cmdClose_Click();
    });
    f->cmdReprint_Click();
    ASSERT_EQ(values.size(), 6);
    EXPECT_EQ(values[3].toString(), QStringLiteral("25009876"));
    EXPECT_EQ(values[5].toString(), QStringLiteral("REPRINT COPY"));
    EXPECT_TRUE(Forms::isLoaded<frmReceivableEntry>());

    messages->expect(QStringLiteral("Are you sure you want to Cancel this Charge?"), vbYes);
    f->mshflexList_DblClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '25009876' "
                                    "AND ItemID = '901' AND Amount < 0")).toInt(), 1);
    EXPECT_EQ(f->lblTotalCharge->text(), QStringLiteral(".00"));
    EXPECT_EQ(messages->pending(), 0);
}

// The cancel of the frame Post Charges shares: the reversal stands from its commit, and a
// list that cannot be read again afterwards is told as that, never as a cancel that failed.
TEST_F(ReceivableEntryTest, ACancelWhoseListCannotBeReadAgainIsToldAsStored)
{
    postsAGc901AndOpensThePatientAgain();
    QTest::mouseClick(f->cmdListofCharges, Qt::LeftButton);
    ASSERT_EQ(f->mshflexList->TextMatrix(1, 2), QStringLiteral("901"));
    QTest::mouseClick(f->mshflexList->viewport(), Qt::LeftButton, {},
                      f->mshflexList->visualItemRect(f->mshflexList->item(1, 2)).center());

    const FailingProc reload(QStringLiteral("Clinical_Area..spGeneric_ListAllCharges"), QStringLiteral("interrupted"));
    messages->expect(QStringLiteral("Are you sure you want to Cancel this Charge?"), vbYes);
    messages->expect(QStringLiteral("was cancelled: its reversal of -190.00 is stored, but the list could not be read "
                                    "again:\ninterrupted\n"));
    QTest::mouseClick(f->cmdCancelCharge, Qt::LeftButton);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_TRUE(messages->shown().back().text.startsWith(QStringLiteral("The charge GC 901 ")))
        << messages->shown().back().text.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '25009876' "
                                    "AND ItemID = '901' AND Amount = -190")).toInt(), 1);
    EXPECT_EQ(f->lblTotalCharge->text(), QString());
    EXPECT_FALSE(f->cmdCancelCharge->isEnabled());
}

// The frame Post Charges shares: Tab leaves the grid for the remarks, Shift+Tab comes back.
TEST_F(ReceivableEntryTest, TabLeavesTheGridForTheRemarks)
{
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->txtEntry->setFocus();
    QTest::keyClick(f->txtEntry, Qt::Key_Tab);
    EXPECT_EQ(f->focusWidget(), f->txtRemarks);
    QTest::keyClick(f->txtRemarks, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f->focusWidget(), f->txtEntry);
}

// The list hands over the patient's numbers only: the window's questions name the
// patient from its header.
TEST_F(ReceivableEntryTest, UnsavedRowsNameThePatientWhenClosingOrOpeningAnother)
{
    keys(QStringLiteral("gc"));
    keys(QStringLiteral("901"));
    ASSERT_TRUE(f->isUncommitted());

    messages->expect(QStringLiteral("The entries for DELA CRUZ, JOSE MARTINEZ are not saved yet.\nClose "), vbNo);
    EXPECT_FALSE(f->closeWindow());
    EXPECT_TRUE(Forms::isLoaded<frmReceivableEntry>());

    list->txtSearch->setText(QStringLiteral("SANTOS"));
    list->cmdSearch_Click();
    ASSERT_EQ(list->mshflexList->TextMatrix(1, 2), QStringLiteral("25010442"));
    list->mshflexList->setRow(1);
    messages->expect(QStringLiteral(" is open for JOSE DELA CRUZ with charges not saved yet."));
    list->mshflexList_DblClick();
    EXPECT_EQ(f->txtId->text(), QStringLiteral("25009876"));
    EXPECT_EQ(messages->pending(), 0);
}
