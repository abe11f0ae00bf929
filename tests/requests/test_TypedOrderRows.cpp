// Typed order entry with the demo ward nurse: every order typed is a row of its own,
// whatever the patient's room class prices, and a code typed over an order asks first.
#include "requests/frmFinal.h"
#include "requests/frmRemarks.h"
#include "requests/frmRequest.h"
#include "requests/frmRequestingDoctor.h"

#include "data/Globals.h"
#include "platform/clsCodeSearch.h"
#include "platform/rules/clsPatientSearch.h"
#include "platform/rules/clsRequest.h"
#include "requests/rules/OrdersGrid.h"
#include "rights/frmTransaction_UserValidation.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/DemoPatients.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WardSend.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/GridCells.h"
#include "ui/GridEntryEngine.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace requests;

namespace {

/// In intensive care (room class G): no x-ray is priced for the class.
const SelectedPatient kMendoza{QStringLiteral("00012433"), QStringLiteral("26000175"), QStringLiteral("MENDOZA, RAFAEL"),
                               QStringLiteral("I")};

class TypedOrderRowsTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        SignInDemoClerk(QStringLiteral("2001"));
        G.NurseRequest = std::make_shared<clsRequest>();
        G.CodeSearch = std::make_shared<clsCodeSearch>(); // exact codes only: no search window
        G.PatientSearch = std::make_shared<clsPatientSearch>();
        QString mts;
        ASSERT_TRUE(G.PatientSearch->InitConnection(db(), mts));
    }
    // The x-ray's typed order entry over the patient's request window, worked by `script`.
    void xray(const SelectedPatient& patient, std::function<void(frmRequest&)> script)
    {
        final = patients::PatientWindow::openFor<frmFinal>(patient);
        ASSERT_NE(final, nullptr);
        final->Form_Activate();
        dialogs->expect(QStringLiteral("frmRequest"), [script](QWidget* w) { script(*static_cast<frmRequest*>(w)); });
        ShowTypedEntry(final, final->sheet(), QStringLiteral("Xray Request Entry"), QStringLiteral("XR"));
        EXPECT_EQ(dialogs->pending(), 0);
    }
    // The code typed and entered; its request details accepted as they open.
    void exam(frmRequest& w, const QString& code)
    {
        dialogs->expect(QStringLiteral("frmRemarks"),
                        [](QWidget* d) { QTest::keyClick(static_cast<frmRemarks*>(d)->Command1, Qt::Key_Return); });
        type(w, code);
    }
    static void type(frmRequest& w, const QString& text)
    {
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    static void click(frmRequest& w, int row, int col)
    {
        const QPoint p = w.mshflexEntry->visualRect(w.mshflexEntry->model()->index(row, col)).center();
        QTest::mouseClick(w.mshflexEntry->viewport(), Qt::LeftButton, {}, p);
    }
    QString order(int row, int col) const { return final->mshflexOrders->TextMatrix(row, col); }

    frmFinal* final = nullptr;
};

} // namespace

// Class G prices no x-ray: each order is complete with its quantity, STAT and remarks,
// and the next code starts the next row. Sent, each is an order of its own.
TEST_F(TypedOrderRowsTest, AnIntensiveCarePatientsOrdersAreEachARow)
{
    xray(kMendoza, [this](frmRequest& w) {
        exam(w, QStringLiteral("105"));
        ASSERT_EQ(w.mshflexEntry->Col(), int(ecQty));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ecAmount), QString());
        type(w, QStringLiteral("3"));
        type(w, QStringLiteral("y"));
        type(w, QStringLiteral("2nd film"));
        EXPECT_EQ(w.mshflexEntry->Row(), 2);
        EXPECT_EQ(w.mshflexEntry->Col(), int(ecCode));
        exam(w, QStringLiteral("102"));
        type(w, QStringLiteral("n"));
        type(w, QString());
        exam(w, QStringLiteral("104"));
        type(w, QStringLiteral("y"));
        type(w, QStringLiteral("after the line"));
        EXPECT_EQ(w.mshflexEntry->Row(), 4);
        w.cmdOption[0]->click();
    });
    ASSERT_EQ(orderCount(ui::FlexGridCells(final->mshflexOrders)), 3);
    EXPECT_EQ(order(1, ocCode), QStringLiteral("105"));
    EXPECT_EQ(order(1, ocQty), QStringLiteral("3"));
    EXPECT_EQ(order(1, ocStat), QStringLiteral("Y"));
    EXPECT_EQ(order(1, ocRemarks), QStringLiteral("2ND FILM"));

    answerTheSendsQuestions(*dialogs);
    ui::deliver([&] { final->cmdSave_Click(); });
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(scalar("SELECT group_concat(o, ', ') FROM (SELECT ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || "
                     "Stat || ' ' || COALESCE(Remarks, '') AS o FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000175' "
                     "AND RevenueID = 'XR' ORDER BY ItemID DESC)")
                  .toString(),
              QStringLiteral("105 3 Y 2ND FILM, 104 1 Y AFTER THE LINE, 102 1 N "));
}

// A code entered over an order asks before the order goes, No the default; No keeps the
// order as it stood, Yes puts the exam found in its place.
TEST_F(TypedOrderRowsTest, ACodeOverAnOrderAsksBeforeItReplacesIt)
{
    const QString question = QStringLiteral("Row 1 is an order already: XR 101 CHEST PA, QTY 1, STAT, \"FIRST FILM\".\n\n"
                                            "Put 104 KUB in its place and drop that order?");
    xray(kDelaCruz, [&](frmRequest& w) {
        exam(w, QStringLiteral("101"));
        type(w, QStringLiteral("y"));
        type(w, QStringLiteral("first film"));
        ASSERT_EQ(w.mshflexEntry->Row(), 2);
        click(w, 1, ecCode);
        ASSERT_EQ(w.txtEntry->text(), QStringLiteral("101"));
        messages->expect(question, vbNo);
        type(w, QStringLiteral("104"));
        ASSERT_EQ(messages->pending(), 0);
        EXPECT_EQ(messages->shown().last().style, vbYesNo | vbQuestion | vbDefaultButton2);
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ecCode), QStringLiteral("101"));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ecStat), QStringLiteral("Y"));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ecRemarks), QStringLiteral("FIRST FILM"));
        EXPECT_EQ(w.txtEntry->text(), QStringLiteral("101"));
        EXPECT_EQ(w.mshflexEntry->Col(), int(ecCode));

        messages->expect(question, vbYes);
        exam(w, QStringLiteral("104"));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ecCode), QStringLiteral("104"));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ecRemarks), QString());
        w.cmdOption[0]->click();
    });
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(orderCount(ui::FlexGridCells(final->mshflexOrders)), 1);
    EXPECT_EQ(order(1, ocCode), QStringLiteral("104"));
}
