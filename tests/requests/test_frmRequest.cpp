#include "requests/frmRequest.h"

#include "data/Globals.h"
#include "platform/clsCodeSearch.h"
#include "platform/rules/clsRequest.h"
#include "requests/frmFinal.h"
#include "requests/frmRemarks.h"
#include "requests/rules/OrdersGrid.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEngine.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace requests;

namespace {

const SelectedPatient kRequestPatient{QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("DELA CRUZ, JOSE"), QStringLiteral("I")};

class TypedEntryTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        G.NurseRequest = std::make_shared<clsRequest>();
        G.CodeSearch = std::make_shared<clsCodeSearch>(); // exact codes only: no search window
        using seeds::Department;
        seeds::Room(db()).id("305").roomClass("D", "PRIVATE").insert();
        seeds::Patient(db()).hospNum("H1").name("DELA CRUZ", "JOSE", "M").insert();
        seeds::Admission(db()).idNum("A1").hospNum("H1").room("305").insert();
        seeds::Exam(db(), Department::Lab).id("1001").name("COMPLETE BLOOD COUNT").labSection("HEM").rates(120).insert();
        seeds::Exam(db(), Department::Lab).id("2003").name("LIPID PROFILE").labSection("CHE").rates(800).insert();
        seeds::Exam(db(), Department::Lab).id("2005").name("CHOLESTEROL").labSection("CHE").rates(250).insert();
        seeds::Exam(db(), Department::Xray).id("101").name("CHEST PA").rate('D', 450).quantities(1, 1, 3).insert();
        exec("INSERT INTO Station..tbNurseLabProfile (ProfileID, ExamID) VALUES ('2003', '2005'), ('2003', '2006')");
        final = patients::PatientWindow::openFor<frmFinal>(kRequestPatient);
        ASSERT_NE(final, nullptr);
        final->Form_Activate();
    }

    // Types into the entry box and presses Enter, as the nurse does.
    static void type(frmRequest& w, const QString& text)
    {
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    // Opens typed entry for the department; `script` works the window, which is
    // accepted afterwards unless the script unloaded it.
    void order(const QString& dept, const QString& caption, std::function<void(frmRequest&)> script)
    {
        dialogs->expect(QStringLiteral("frmRequest"), [script](QWidget* w) {
            auto* f = qobject_cast<frmRequest*>(w);
            ASSERT_NE(f, nullptr);
            script(*f);
        });
        ShowTypedEntry(final, final->sheet(), caption, dept);
        EXPECT_EQ(dialogs->pending(), 0);
    }
    // The next request details dialog: accepted with Enter as it opens, or left with Esc,
    // with `before` done to it first.
    void details(bool accept = true, std::function<void(frmRemarks&)> before = nullptr)
    {
        dialogs->expect(QStringLiteral("frmRemarks"), [accept, before](QWidget* w) {
            auto& f = *static_cast<frmRemarks*>(w);
            if (before)
                before(f);
            QTest::keyClick(accept ? static_cast<QWidget*>(f.Command1) : static_cast<QWidget*>(f.txtReason),
                            accept ? Qt::Key_Return : Qt::Key_Escape);
        });
    }
    QString order(int row, int col) const { return final->mshflexOrders->TextMatrix(row, col); }

    frmFinal* final = nullptr;
};

} // namespace

TEST_F(TypedEntryTest, TypedLaboratoryExamsLandInTheOrdersWithTheirProfile)
{
    order(QStringLiteral("LB"), QStringLiteral("Laboratory Request Entry"), [this](frmRequest& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Laboratory Request Entry"));
        EXPECT_EQ(w.txtDept->text(), QStringLiteral("LB"));
        EXPECT_TRUE(w.lblMessage->text().startsWith(QStringLiteral("Type the Examination Code")));
        details(true, [](frmRemarks& f) { QTest::keyClicks(f.txtRemarks, QStringLiteral("fasting")); });
        // Quotes and a wildcard are only text: nothing found, the row as it was.
        type(w, QStringLiteral("\"%'_"));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ecCode), QString());
        EXPECT_EQ(w.mshflexEntry->Col(), int(ecCode));
        w.txtEntry->clear();
        type(w, QStringLiteral("1001"));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ecRemarks), QStringLiteral("FASTING"));
        // One at a time: past the quantity straight to STAT, a blank row added below.
        EXPECT_EQ(w.mshflexEntry->Col(), int(ecStat));
        EXPECT_EQ(w.mshflexEntry->Rows(), 3);
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ecAmount), QStringLiteral("120"));
        EXPECT_EQ(w.lblMessage->text(), QStringLiteral("Type [Y]-YES if the Examination is STAT and [N]-NO if it is ROUTINE."));
        type(w, QStringLiteral("y"));
        type(w, QStringLiteral("it's 50%")); // the apostrophe never goes in
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ecStat), QStringLiteral("Y"));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ecRemarks), QStringLiteral("ITS 50%"));
        EXPECT_EQ(w.mshflexEntry->Row(), 2);
        EXPECT_EQ(w.mshflexEntry->Col(), int(ecCode));

        messages->expect(QStringLiteral("Can't Request the Same Examination!"));
        type(w, QStringLiteral("1001"));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(2, ecCode), QString());
        EXPECT_EQ(w.txtEntry->text(), QString());
        EXPECT_EQ(w.mshflexEntry->Col(), int(ecCode));

        // Typing not taken by Enter stays out of the grid, and Left only moves the caret
        // in it: a typo is mended where it stands.
        QTest::keyClicks(w.txtEntry, QStringLiteral("20"));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(2, ecCode), QString());
        QTest::keyClick(w.txtEntry, Qt::Key_Left);
        QTest::keyClick(w.txtEntry, Qt::Key_Backspace);
        EXPECT_EQ(w.txtEntry->text(), QStringLiteral("0"));
        w.txtEntry->clear();

        // Esc in the details dialog: the exam is not ordered, the cursor stays on the code.
        details(false);
        type(w, QStringLiteral("2003"));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(2, ecCode), QString());
        EXPECT_EQ(w.mshflexProfileList->TextMatrix(1, pcExamID), QString());
        EXPECT_EQ(w.mshflexEntry->Col(), int(ecCode));
        details();
        type(w, QStringLiteral("2003"));
        EXPECT_EQ(w.mshflexProfileList->TextMatrix(2, pcExamID), QStringLiteral("2006"));
        // A member of the profile typed now is refused, its row emptied.
        EXPECT_EQ(w.mshflexEntry->Row(), 2);
        QTest::keyClick(w.txtEntry, Qt::Key_Return); // STAT kept
        QTest::keyClick(w.txtEntry, Qt::Key_Return); // remarks: on to the next row
        messages->expect(QStringLiteral("This Exam CHOLESTEROL is included in this Profile(LIPID PROFILE)"));
        type(w, QStringLiteral("2005"));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(3, ecCode), QString());
        // Typed, never entered: Accept stops with the code as typed; Esc takes it back.
        QTest::keyClicks(w.txtEntry, QStringLiteral("1001"));
        messages->expect(QStringLiteral("Nothing was accepted: the CODE \"1001\" is not entered yet."));
        w.cmdOption[0]->click();
        EXPECT_FALSE(w.isUnloading());
        EXPECT_EQ(w.txtEntry->text(), QStringLiteral("1001"));
        QTest::keyClick(w.txtEntry, Qt::Key_Escape);
        w.cmdOption[0]->click();
    });
    EXPECT_FALSE(Forms::isLoaded<frmRequest>());
    EXPECT_EQ(final->mshflexOrders->Rows(), 3);
    EXPECT_EQ(order(1, ocDept), QStringLiteral("LB"));
    EXPECT_EQ(order(1, ocCode), QStringLiteral("1001"));
    EXPECT_EQ(order(1, ocAmount), QStringLiteral("120"));
    EXPECT_EQ(order(1, ocStat), QStringLiteral("Y"));
    EXPECT_EQ(order(2, ocCode), QStringLiteral("2003"));
    EXPECT_EQ(order(2, ocAmount), QStringLiteral("800"));
    EXPECT_EQ(order(2, ocStat), QStringLiteral("N"));
    EXPECT_EQ(order(2, ocSection), QStringLiteral("CHE"));
    EXPECT_EQ(order(2, ocList), QString());
    EXPECT_EQ(final->mshflexProfileList->Rows(), 3);
    EXPECT_EQ(final->mshflexProfileList->TextMatrix(1, pcProfileID), QStringLiteral("2003"));
    EXPECT_EQ(messages->pending(), 0);
}

TEST_F(TypedEntryTest, AnXrayTakesAQuantityWithinItsMaximumPricedFromItsUnitPrice)
{
    order(QStringLiteral("XR"), QStringLiteral("Xray Request Entry"), [this](frmRequest& w) {
        details();
        type(w, QStringLiteral("101"));
        EXPECT_EQ(w.mshflexEntry->Col(), int(ecQty)); // a maximum of 3
        messages->expect(QStringLiteral("Quantity should be > 0 and <=  3!"));
        type(w, QStringLiteral("9"));
        EXPECT_EQ(w.mshflexEntry->Col(), int(ecQty));
        EXPECT_EQ(w.txtEntry->text(), QStringLiteral("1")); // the cell's, back in the box
        w.txtEntry->clear();
        QTest::keyClicks(w.txtEntry, QStringLiteral("a.b/7")); // digits, "." and "/", two at most
        EXPECT_EQ(w.txtEntry->text(), QStringLiteral("./"));
        w.txtEntry->clear();
        type(w, QStringLiteral("2"));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ecAmount), QStringLiteral("900"));
        EXPECT_EQ(w.mshflexEntry->Col(), int(ecStat));
        // Home goes back to the quantity: a second quantity prices from the unit price.
        QTest::keyClick(w.txtEntry, Qt::Key_Home);
        EXPECT_EQ(w.mshflexEntry->Col(), int(ecQty));
        w.txtEntry->clear();
        type(w, QStringLiteral("3"));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ecAmount), QStringLiteral("1350"));
        w.cmdOption[0]->click();
    });
    EXPECT_EQ(order(1, ocQty), QStringLiteral("3"));
    EXPECT_EQ(order(1, ocAmount), QStringLiteral("1350"));
}

TEST_F(TypedEntryTest, DeleteAndF3TakeARowWithItsProfileAndExitKeepsNothing)
{
    order(QStringLiteral("LB"), QStringLiteral("Laboratory Request Entry"), [this](frmRequest& w) {
        details();
        type(w, QStringLiteral("2003"));
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        details();
        type(w, QStringLiteral("1001"));
        EXPECT_EQ(w.mshflexEntry->Rows(), 4);
        // F3 on the profile's row: the row and its members go, and the editor and the
        // cursor both stand on the code of the last row.
        QTest::keyClick(w.txtEntry, Qt::Key_Up);
        EXPECT_EQ(w.mshflexEntry->Row(), 1);
        QTest::keyClick(w.txtEntry, Qt::Key_F3);
        EXPECT_EQ(w.mshflexEntry->Rows(), 3);
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ecCode), QStringLiteral("1001"));
        EXPECT_EQ(w.mshflexProfileList->TextMatrix(1, pcExamID), QString());
        EXPECT_EQ(w.mshflexEntry->Row(), 2);
        EXPECT_EQ(w.mshflexEntry->Col(), int(ecCode));
        EXPECT_EQ(w.Entry->editRow(), 2);

        // Delete on the blank row, then on the exam's row.
        messages->expect(QStringLiteral("Row cannot be deleted because there are no entries yet."));
        w.cmdOption[2]->click();
        EXPECT_EQ(messages->shown().last().title, QStringLiteral("Notification"));
        w.mshflexEntry->setRow(1);
        messages->expect(QStringLiteral("Are you sure to delete the request?"), vbYes);
        w.cmdOption[2]->click();
        EXPECT_EQ(messages->shown().last().title, QStringLiteral("Confirmation"));
        EXPECT_EQ(w.mshflexEntry->Rows(), 2);
        EXPECT_TRUE(w.txtEntry->isHidden());
        w.Entry->PutTextBox();
        details();
        type(w, QStringLiteral("1001"));
        // Exit: once the order is agreed dropped, nothing goes to the orders.
        messages->expect(QStringLiteral("Leave Laboratory Request Entry and drop it?"), vbYes);
        w.cmdOption[1]->click();
    });
    EXPECT_EQ(order(1, ocCode), QString());
    EXPECT_EQ(final->mshflexOrders->Rows(), 2);
}

TEST_F(TypedEntryTest, TheEntryBoxStandsOverItsCellOnceTheWindowIsLaidOut)
{
    order(QStringLiteral("LB"), QStringLiteral("Laboratory Request Entry"), [](frmRequest& w) {
        // Placed at the load, before the window had its size: shown, it follows its cell.
        w.show();
        w.resize(w.width() + 120, w.height() + 80);
        processEvents();
        const QRect cell = w.mshflexEntry->CellRect(1, ecCode);
        EXPECT_EQ(w.txtEntry->geometry().topLeft(), w.mshflexEntry->mapTo(w.fraReq, cell.topLeft()));
        EXPECT_EQ(w.txtEntry->width(), cell.width());
        w.cmdOption[1]->click();
    });
}

// Esc first takes back what was typed over a cell; on a cell as it stands it leaves as
// Exit does, but never drops typed orders without asking how many (No by default), from
// the entry box or from anywhere else in the window.
TEST_F(TypedEntryTest, EscTakesBackWhatWasTypedAndAsksBeforeItDropsTheOrders)
{
    const QString question = QStringLiteral("The 2 orders typed here have not been accepted into the request window.\n"
                                            "Leave Laboratory Request Entry and drop them?");
    order(QStringLiteral("LB"), QStringLiteral("Laboratory Request Entry"), [&](frmRequest& w) {
        details();
        type(w, QStringLiteral("1001"));
        type(w, QStringLiteral("n"));
        type(w, QString());
        details();
        type(w, QStringLiteral("2005"));
        const int row = w.mshflexEntry->Row();
        QTest::keyClicks(w.txtEntry, QStringLiteral("Y")); // over the STAT
        ASSERT_NE(w.txtEntry->text(), w.mshflexEntry->TextMatrix(row, w.mshflexEntry->Col()));
        QTest::keyClick(w.txtEntry, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtEntry->text(), w.mshflexEntry->TextMatrix(row, w.mshflexEntry->Col()));

        // Enter on the question keeps both orders, from the box or from a button.
        messages->expect(question, vbNo);
        QTest::keyClick(w.txtEntry, Qt::Key_Escape);
        EXPECT_EQ(messages->shown().last().style, vbYesNo | vbQuestion | vbDefaultButton2);
        EXPECT_EQ(messages->shown().last().title, QStringLiteral("Notification"));
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.isUnloading());
        w.cmdOption[2]->setFocus();
        messages->expect(question, vbNo);
        QTest::keyClick(w.cmdOption[2], Qt::Key_Escape);
        EXPECT_FALSE(w.isUnloading());
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ecCode), QStringLiteral("1001"));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(2, ecCode), QStringLiteral("2005"));
        w.cmdOption[0]->click();
    });
    EXPECT_EQ(order(1, ocCode), QStringLiteral("1001"));
    EXPECT_EQ(order(2, ocCode), QStringLiteral("2005"));

    // Yes drops them, as Exit would; with nothing typed Esc leaves at once.
    order(QStringLiteral("XR"), QStringLiteral("Xray Request Entry"), [this](frmRequest& w) {
        details();
        type(w, QStringLiteral("101"));
        messages->expect(QStringLiteral("The order typed here has not been accepted into the request window.\n"
                                        "Leave Xray Request Entry and drop it?"),
                         vbYes);
        QTest::keyClick(w.txtEntry, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    order(QStringLiteral("XR"), QStringLiteral("Xray Request Entry"), [](frmRequest& w) {
        QTest::keyClick(w.txtEntry, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(final->mshflexOrders->Rows(), 3);
    EXPECT_EQ(messages->pending(), 0);
}
