// Every window with an editor over a grid, in one table: keys typed into the editor, the
// window's button pressed without Enter. What is saved is what the screen shows, or
// nothing is saved, the user is told so, and the window keeps the editor and its text.
// So too when the editor was left for another cell without Enter, or a code Enter looked
// up found nothing: the row shows what it is priced and saved for.
#include "data/Globals.h"
#include "platform/clsCodeSearch.h"
#include "platform/rules/clsPatientSearch.h"
#include "platform/rules/clsRequest.h"
#include "requests/frmCSEntry.h"
#include "requests/frmFinal.h"
#include "requests/frmPHEntry.h"
#include "requests/frmRequest.h"
#include "requests/rules/OrdersGrid.h"
#include "tests/support/ChargeWindowKeys.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/DemoPatients.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEngine.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Which window a case runs in. The first three are opened through openChargeWindow, Pharmacy and
// Supply are the modal item-request windows for the demo patient, and TypedOrders is the request
// window shown from that patient's frmFinal.
enum class Window { PostCharges, Receivables, Assessment, Pharmacy, Supply, TypedOrders };

// One row of a table: the keys typed, what pressing the button must say, and what the record and
// the screen hold afterwards. The last three fields default to null, so a case that lists only
// seven values leaves the grid row, the status line and the total unchecked.
struct Case {
    // Also the test's name, through each instantiation's name generator, so it must be unique
    // within its table and usable as a gtest name; PrintTo prints it too.
    const char* name;
    // Chooses the branch of inWindow, and with it the clerk signed in and the patient whose rows
    // the record's statement reads.
    Window window;
    /// The keys, as `ChargeWindowTest::typeKeys` reads them; text and Enter go to the
    /// editor, shown or not.
    const char* keys;
    /// What the button tells (empty: it saves without a word of it).
    const char* told;
    /// Where the record is looked at: a statement, or "orders:R,C" for the request
    /// window's order grid.
    const char* record;
    /// What it holds after the button ("=": what it held before).
    const char* expected;
    /// A charge grid's row as the keys leave it on screen: "R|code|description|price|
    /// quantity|amount" (none: not looked at).
    const char* shown = nullptr;
    /// What the window's status line under the grid says then (none: not looked at).
    const char* status = nullptr;
    /// What the total box shows then, and which of the Stat and Discount boxes are
    /// ticked ("total", or "total|stat discount", "total|none"; none: not looked at).
    const char* total = nullptr;
};

// The statements look at what the button stored for the demo patients.
const Case kCases[] = {
    {"PostChargesQuantityTypedOver", Window::PostCharges, "lb\n1001\n3", "",
     "SELECT CAST(Quantity AS INTEGER) FROM Clinical_Area..tbGenericMaster WHERE IDNum = '26000123' AND ItemID = '1001'", "3"},
    {"PostChargesQuantityEnterRefuses", Window::PostCharges, "lb\n1001\n0", "Nothing was saved: the Quantity \"0\" can't be taken",
     "SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE IDNum = '26000123'", "="},
    {"PostChargesDepartmentNotLookedUp", Window::PostCharges, "lb\n1001\n1<row>xr",
     "Nothing was saved: the Department \"XR\" is not entered yet",
     "SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE IDNum = '26000123'", "="},
    {"PostChargesRowAfterARefusedQuantityIsNamed", Window::PostCharges, "lb\n1001\n<told:Input quantity.>\n",
     "Nothing was saved: the row is not complete, it has no quantity yet.\n\nRow 1: LB 1001",
     "SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE IDNum = '26000123'", "="},
    {"ReceivableCodeTypedOver", Window::Receivables, "lb\n1001\n1<cell:1,2>1002",
     "Nothing was saved: the Code \"1002\" is not entered yet",
     "SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE IDNum = '25009876'", "="},
    {"ReceivableQuantityTypedOver", Window::Receivables, "gc\n901\n2", "",
     "SELECT CAST(Quantity AS INTEGER) FROM Clinical_Area..tbGenericMaster WHERE IDNum = '25009876' AND ItemID = '901'", "2"},
    {"AssessmentQuantityTypedOver", Window::Assessment, "xr\n101\n2", "",
     "SELECT CAST(Quantity AS INTEGER) FROM Billing..tbCashAssessment WHERE IdNum = '26000123' AND ItemID = '101'", "2"},
    {"AssessmentQuantityEnterRefuses", Window::Assessment, "xr\n101\n0", "Nothing was saved: the Quantity \"0\" can't be taken",
     "SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE IdNum = '26000123'", "="},
    {"PharmacyQuantityTypedOver", Window::Pharmacy, "10002\ntid\n<BS>5", "",
     "SELECT CAST(Quantity AS INTEGER) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND ItemID = '10002'", "5"},
    {"PharmacyQuantityEnterRefuses", Window::Pharmacy, "10002\ntid\n<BS>1.5<told:whole number>\n",
     "Nothing was saved: the Quantity \"1.5\" can't be taken",
     "SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123'", "="},
    {"PharmacyCodeNotLookedUp", Window::Pharmacy, "10002", "Nothing was saved: the Code \"10002\" is not entered yet",
     "SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123'", "="},
    {"SupplyQuantityCorrected", Window::Supply, "20001\n2\n<Home><Del>4", "",
     "SELECT CAST(Quantity AS INTEGER) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND ItemID = '20001'", "4"},
    {"SupplyRemarksTyped", Window::Supply, "20001\n2\nbedside", "",
     "SELECT Remarks FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND ItemID = '20001'", "BEDSIDE"},
    {"SupplyRemarksAfterEnd", Window::Supply, "20001\n2\nbedside<End>", "",
     "SELECT Remarks FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND ItemID = '20001'", "BEDSIDE"},
    {"PostChargesQuantityLeftByAClick", Window::PostCharges, "lb\n1001\n1\n<cell:1,5>3<cell:1,1>", "",
     "SELECT CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER) FROM Clinical_Area..tbGenericMaster "
     "WHERE IDNum = '26000123' AND ItemID = '1001'", "3 600", "1|1001|COMPLETE BLOOD COUNT|200.00|3|600.00"},
    {"PostChargesQuantityLeftByUp", Window::PostCharges, "lb\n1001\n1\n<row>xr\n101\n1\n<cell:2,5>2<Up>", "",
     "SELECT CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER) FROM Clinical_Area..tbGenericMaster "
     "WHERE IDNum = '26000123' AND ItemID = '101'", "2 600", "2|101|CHEST PA|300.00|2|600.00"},
    {"PostChargesQuantityLeftByAClickRefused", Window::PostCharges,
     "lb\n1001\n1\n<cell:1,5>0<told:The Quantity \"0\" can't be taken.\n\nInput quantity.><cell:1,1>",
     "Nothing was saved: the Quantity \"0\" can't be taken",
     "SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE IDNum = '26000123'", "=",
     "1|1001|COMPLETE BLOOD COUNT|200.00|0|200.00"},
    {"PostChargesQuantityAboveTheStockLeftByAClick", Window::PostCharges,
     "cs\n20006\n1\n<cell:1,5>30<told:The Quantity \"30\" can't be taken.\n\nAvailable stockOnhand for this item is : (25)><cell:1,1>",
     "Nothing was saved: the Quantity \"30\" can't be taken",
     "SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE IDNum = '26000123'", "="},
    {"ReceivableQuantityLeftByAClick", Window::Receivables, "lb\n1001\n1\n<cell:1,5>3<cell:1,1>", "",
     "SELECT CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER) FROM Clinical_Area..tbGenericMaster "
     "WHERE IDNum = '25009876' AND ItemID = '1001'", "3 600", "1|1001|COMPLETE BLOOD COUNT|200.00|3|600.00"},
    {"AssessmentQuantityLeftByAClick", Window::Assessment, "xr\n101\n1\n<cell:1,5>3<cell:1,1>", "",
     "SELECT CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER) FROM Billing..tbCashAssessment "
     "WHERE IdNum = '26000123' AND ItemID = '101'", "3 1050", "1|101|CHEST PA|350.00|3|1050.00"},
    {"PostChargesQuantityThenPackages", Window::PostCharges, "lb\n1001\n1\n<cell:1,5>3<packages>", "",
     "SELECT CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER) FROM Clinical_Area..tbGenericMaster "
     "WHERE IDNum = '26000123' AND ItemID = '1001'", "3 600", "1|1001|COMPLETE BLOOD COUNT|200.00|3|600.00"},
    {"ReceivableQuantityThenPackages", Window::Receivables, "lb\n1001\n1\n<cell:1,5>3<packages>", "",
     "SELECT CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER) FROM Clinical_Area..tbGenericMaster "
     "WHERE IDNum = '25009876' AND ItemID = '1001'", "3 600", "1|1001|COMPLETE BLOOD COUNT|200.00|3|600.00"},
    {"AssessmentQuantityThenPackages", Window::Assessment, "xr\n101\n1\n<cell:1,5>3<packages>", "",
     "SELECT CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER) FROM Billing..tbCashAssessment "
     "WHERE IdNum = '26000123' AND ItemID = '101'", "3 1050", "1|101|CHEST PA|350.00|3|1050.00"},
    {"PostChargesUnknownCodeOverAnItem", Window::PostCharges, "lb\n1001\n1\n<cell:1,2>9999<search>\n", "",
     "SELECT ItemID || ' ' || CAST(Amount AS INTEGER) FROM Clinical_Area..tbGenericMaster "
     "WHERE IDNum = '26000123' AND ItemID IN ('1001', '9999')", "1001 200", "1|1001|COMPLETE BLOOD COUNT|200.00|1|200.00",
     "No item of LB has the code \"9999\": it was not taken, and row 1 keeps LB 1001 COMPLETE BLOOD COUNT."},
    {"PostChargesUnknownDoctorOverAFee", Window::PostCharges, "md\n104\n1500\n<cell:1,2>999<search><told:Invalid Code>\n", "",
     "SELECT ItemID || ' ' || CAST(Amount AS INTEGER) FROM Clinical_Area..tbGenericMaster "
     "WHERE IDNum = '26000123' AND RevenueID = 'MD'", "104 1500", "1|104|(PF) DR. D'ANGELO, MARCO||1|1500.00",
     "The code \"999\" was not taken: row 1 keeps MD 104 (PF) DR. D'ANGELO, MARCO."},
    {"ReceivableExamAlreadySelectedOverAnItem", Window::Receivables,
     "lb\n1001\n1\n<row>lb\n2003\n1\n<cell:2,2>1001<told:Exam already selected.>\n", "",
     "SELECT group_concat(ItemID || ' ' || CAST(Amount AS INTEGER), ', ') FROM Clinical_Area..tbGenericMaster "
     "WHERE IDNum = '25009876' AND ItemID IN ('1001', '2003')", "1001 200, 2003 700",
     "2|2003|LIPID PROFILE|700.00|1|700.00", "The code \"1001\" was not taken: row 2 keeps LB 2003 LIPID PROFILE."},
    {"ReceivableUnknownCodeOverAnItem", Window::Receivables, "lb\n1001\n1\n<cell:1,2>9999<search>\n", "",
     "SELECT ItemID || ' ' || CAST(Amount AS INTEGER) FROM Clinical_Area..tbGenericMaster "
     "WHERE IDNum = '25009876' AND ItemID IN ('1001', '9999')", "1001 200", "1|1001|COMPLETE BLOOD COUNT|200.00|1|200.00",
     "No item of LB has the code \"9999\": it was not taken, and row 1 keeps LB 1001 COMPLETE BLOOD COUNT."},
    {"AssessmentUnknownCodeOverAnItem", Window::Assessment, "xr\n101\n1\n<cell:1,2>9999<search>\n", "",
     "SELECT ItemID || ' ' || CAST(Amount AS INTEGER) FROM Billing..tbCashAssessment "
     "WHERE IdNum = '26000123' AND ItemID IN ('101', '9999')", "101 350", "1|101|CHEST PA|350.00|1|350.00",
     "No item of XR has the code \"9999\": it was not taken, and row 1 keeps XR 101 CHEST PA."},
    {"AssessmentCodeFoundOverAnItem", Window::Assessment,
     "xr\n101\n2\n<cell:1,2>102<yes:Row 1 is a charge already: XR 101 CHEST PA, 700.00.\n\nPut 102 CHEST PA AND LATERAL>\n",
     "Please enter the quantity for the exam CHEST PA AND LATERAL.",
     "SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE IdNum = '26000123'", "=", "1|102|CHEST PA AND LATERAL|550.00||"},
    {"PostChargesCodeFoundOverAnItem", Window::PostCharges,
     "lb\n1001\n2\n<cell:1,2>2003<yes:Row 1 is a charge already: LB 1001 COMPLETE BLOOD COUNT, 400.00.>\n",
     "Nothing was saved: the row is not complete, it has no quantity yet.\n\nRow 1: LB 2003 LIPID PROFILE",
     "SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE IDNum = '26000123'", "=", "1|2003|LIPID PROFILE|700.00||"},
    {"TypedOrderQuantityTypedOver", Window::TypedOrders, "<details>105\n3", "", "orders:1,4", "3"},
    {"TypedOrderStatTypedOver", Window::TypedOrders, "<details>105\n1\ny", "", "orders:1,7", "Y"},
    {"TypedOrderQuantityAboveTheMaximum", Window::TypedOrders, "<details>105\n5",
     "Nothing was accepted: the QTY \"5\" can't be taken", "orders:1,2", ""},
    {"TypedOrderCodeNotLookedUp", Window::TypedOrders, "105", "Nothing was accepted: the CODE \"105\" is not entered yet",
     "orders:1,2", ""},
};

// The case's name in the test's output, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

using chargewindows::Screen;

// Runs one Case per test. inWindow opens the case's window and runs the typing inside it, and
// record reads the value that is compared before and after.
class ButtonsTakeTheOpenEditorTest : public ChargeWindowTest, public ::testing::WithParamInterface<Case> {
protected:
    // The script gets a Screen holding the window, its grid entry engine, and the press and leave
    // actions for that kind of window.
    void inWindow(Window window, const std::function<void(Screen&)>& script);
    QString record(const QString& where);

    // Set only by the TypedOrders branch of inWindow. record reads its order grid, and gives an
    // empty string while it is still null, as it is at a case's first record call.
    frmFinal* final = nullptr;
};

void ButtonsTakeTheOpenEditorTest::inWindow(Window window, const std::function<void(Screen&)>& script)
{
    // The charge windows open as the clerk starts in them; the others are modal and run
    // the script while they stand.
    const auto charge = [&](chargewindows::Window w) {
        Screen s = openChargeWindow(w);
        // A null engine means there is no grid editor to type into, so the script is not run.
        ASSERT_NE(s.engine, nullptr);
        script(s);
    };
    // Each branch returns once its window has been handled, so the caller's record check comes
    // after the window is done with.
    switch (window) {
    case Window::PostCharges:
        charge(chargewindows::Window::PostCharges);
        return;
    case Window::Receivables:
        charge(chargewindows::Window::Receivables);
        return;
    case Window::Assessment:
        charge(chargewindows::Window::Assessment);
        return;
    // Pharmacy and Supply share one path. Only the window's class and the object name the handler
    // waits for differ.
    case Window::Pharmacy:
    case Window::Supply: {
        // These windows run as clerk 2001 and get fresh search objects. The patient search needs
        // the test database's connection before the window opens.
        SignInDemoClerk(QStringLiteral("2001"));
        G.CodeSearch = std::make_shared<clsCodeSearch>(); // exact codes only: no search window
        G.PatientSearch = std::make_shared<clsPatientSearch>();
        QString mts;
        // mts is only the out-string that InitConnection fills; nothing reads it afterwards.
        ASSERT_TRUE(G.PatientSearch->InitConnection(db(), mts));
        const QString name = window == Window::Pharmacy ? QStringLiteral("frmPHEntry") : QStringLiteral("frmCSEntry");
        // Registered before showItemRequest, so the handler is already waiting when the window
        // with this object name appears. The script then runs with that window on screen.
        dialogs->expect(name, [&](QWidget* w) {
            // Both frmPHEntry and frmCSEntry are reached through requests::ItemRequestWindow,
            // whose Entry and cmdMedOption the Screen uses.
            auto& r = *static_cast<requests::ItemRequestWindow*>(w);
            // press clicks the first option button. When the case saves, the success message is
            // expected first; otherwise the refusal the test expected just before the press is
            // what the click must show. leave cancels through the second button.
            Screen modal{&r, r.Entry,
                         [this, &r](bool saves) {
                             if (saves)
                                 messages->expect(QStringLiteral("Transaction successfully saved ."));
                             r.cmdMedOption[0]->click();
                         },
                         [this, &r] {
                             // Cancel asks before it drops the rows the refusal kept.
                             messages->expect(QStringLiteral("Close %1 and discard them?").arg(r.windowTitle()), vbYes);
                             r.cmdMedOption[1]->click();
                         }};
            script(modal);
        });
        // Shows the window for the demo patient; the handler registered above does the typing and
        // pressing.
        if (window == Window::Pharmacy)
            requests::showItemRequest<frmPHEntry>(kDelaCruz, nullptr);
        else
            requests::showItemRequest<frmCSEntry>(kDelaCruz, nullptr);
        return;
    }
    // TypedOrders also runs as clerk 2001 and gets a request object and a code search before
    // frmFinal opens.
    case Window::TypedOrders: {
        SignInDemoClerk(QStringLiteral("2001"));
        G.NurseRequest = std::make_shared<clsRequest>();
        G.CodeSearch = std::make_shared<clsCodeSearch>();
        // frmFinal is opened for the demo patient and kept in final, so that record can read its
        // order grid after the request window is gone.
        final = patients::PatientWindow::openFor<frmFinal>(kDelaCruz);
        ASSERT_NE(final, nullptr);
        // Activated by hand before the typed entry is shown.
        final->Form_Activate();
        dialogs->expect(QStringLiteral("frmRequest"), [&](QWidget* w) {
            auto& r = *static_cast<frmRequest*>(w);
            // press ignores saves here. Accepting through the first option button expects no
            // message, and the test then finds none pending.
            Screen modal{&r, r.Entry, [&r](bool) { r.cmdOption[0]->click(); }, [this, &r] {
                             // Exit asks before it drops what the refusal kept.
                             messages->expect(QStringLiteral("not been accepted into the request window"), vbYes);
                             r.cmdOption[1]->click();
                         }};
            script(modal);
        });
        // Opens the typed entry for X-ray exams. The frmRequest it shows is what the handler above
        // waits for.
        ShowTypedEntry(final, final->sheet(), QStringLiteral("Search Xray Exams"), QStringLiteral("XR"));
        return;
    }
    }
}

// Two kinds of place. "orders:1,4" drops its seven-letter prefix, splits into row 1 and column 4,
// and reads that cell of final's order grid. Anything else is a statement run by scalar, whose
// value comes back as text, e.g. "3 600".
QString ButtonsTakeTheOpenEditorTest::record(const QString& where)
{
    if (where.startsWith(QStringLiteral("orders:"))) {
        const QStringList rc = where.mid(7).split(u',');
        // Before frmFinal is open, an orders place reads as empty.
        return final ? final->mshflexOrders->TextMatrix(rc[0].toInt(), rc[1].toInt()) : QString();
    }
    return scalar(where).toString();
}

} // namespace

// Every case goes the same way: record before, type, check the screen, press, check what stayed,
// record after.
TEST_P(ButtonsTakeTheOpenEditorTest, TheRecordIsTheScreenOrNothingIsSavedAndTheUserIsTold)
{
    const Case& c = GetParam();
    // A case saves exactly when told is empty. Every case in these tables gives a string, so the
    // dereference always has one.
    const bool saves = !*c.told;
    // Read before the window opens, so "=" in expected means the record is as the demo database
    // held it. For an orders place, final is still null and this is empty.
    const QString before = record(QString::fromUtf8(c.record));
    inWindow(c.window, [&](Screen& s) {
        typeKeys(s, QString::fromUtf8(c.keys), chargewindows::HiddenEditor::KeysToEditor);
        // Every message and dialog expected during the typing has shown by now. One left pending
        // means the keys took another path through the window.
        ASSERT_EQ(messages->pending(), 0);
        ASSERT_EQ(dialogs->pending(), 0);
        if (c.shown) {
            // A shown value of "1|1001|COMPLETE BLOOD COUNT|200.00|3|600.00" names row 1 and gives
            // its columns 2 to 6. The list read from the grid starts with that same row number, so
            // the two lists match only when all five cells do. Column 1 is not compared.
            const QStringList want = QString::fromUtf8(c.shown).split(u'|');
            QStringList row{want.value(0)};
            for (int col = 2; col <= 6; ++col)
                row << s.engine->grid()->TextMatrix(want.value(0).toInt(), col);
            // One comparison for the whole row, so a failure prints every cell side by side.
            EXPECT_EQ(row, want);
        }
        if (c.status) {
            // The status line is found by object name; a window without one fails the case when
            // status is set.
            const auto* status = s.window->findChild<QLabel*>(QStringLiteral("lblEntryStatus"));
            ASSERT_NE(status, nullptr);
            EXPECT_EQ(status->text(), QString::fromUtf8(c.status));
        }
        if (c.total) {
            // "420.00|stat" compares txtGross with 420.00 and the ticked boxes with stat. Each
            // box's word is its name without the three-letter prefix, lowercased, and none means
            // neither is ticked. With no '|', the boxes are not looked at.
            const QStringList want = QString::fromUtf8(c.total).split(u'|');
            QStringList shownTotal{s.window->findChild<QLineEdit*>(QStringLiteral("txtGross"))->text()};
            if (want.size() > 1) {
                QStringList ticked;
                for (const char* box : {"chkStat", "chkDiscount"})
                    if (const auto* b = s.window->findChild<QCheckBox*>(QString::fromLatin1(box)); b && b->isChecked())
                        ticked << QString::fromLatin1(box + 3).toLower();
                shownTotal << (ticked.isEmpty() ? QStringLiteral("none") : ticked.join(u' '));
            }
            EXPECT_EQ(shownTotal, want);
        }
        // The editor's text is taken before the press, so a refusal can be shown to leave it
        // unchanged.
        QLineEdit* editor = s.engine->editor();
        const QString shown = editor->text();
        // The refusal must come from the press itself, so its message is expected only now, after
        // the checks on the typing.
        if (!saves)
            messages->expect(QString::fromUtf8(c.told));
        s.press(saves);
        // Whether it saves or refuses, the press leaves no expected message unshown and no dialog
        // waiting.
        EXPECT_EQ(messages->pending(), 0);
        EXPECT_EQ(dialogs->pending(), 0);
        // A save ends the script here; only the record check after inWindow remains.
        if (saves)
            return;
        // The window stays with the editor and its text as they were, the focus in it.
        EXPECT_TRUE(s.window->isVisible());
        // isVisibleTo checks the editor against its own window, whether or not that window is in
        // front.
        EXPECT_TRUE(editor->isVisibleTo(s.window));
        EXPECT_EQ(editor->text(), shown);
        // The engine still puts the focus in the editor, so the user can go on typing where they
        // left off.
        EXPECT_EQ(s.engine->focus(), GridEntryEngine::Focus::Editor);
        // leave takes the window down by its cancel path and answers its question about the kept
        // rows. A Screen without a leave is not closed here.
        if (s.leave)
            s.leave();
    });
    const QString expected = QString::fromUtf8(c.expected);
    // Read after inWindow returns, so a modal window has already been closed by press or leave.
    EXPECT_EQ(record(QString::fromUtf8(c.record)), expected == QStringLiteral("=") ? before : expected);
}

// Test names come from the case names, e.g.
// EveryGridEditor/ButtonsTakeTheOpenEditorTest.TheRecordIsTheScreenOrNothingIsSavedAndTheUserIsTold/PharmacyCodeNotLookedUp.
INSTANTIATE_TEST_SUITE_P(EveryGridEditor, ButtonsTakeTheOpenEditorTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

namespace {

// A department or code typed over a filled row, in the three charge windows: however it
// is left (Enter, Tab, a click on any cell, Up or Down, a button, the save), it is taken,
// after the question where a charge goes, the row priced afresh for its quantity, or the
// row is put back whole; the status line says which. And after a quantity's Enter the
// next keys start the next row, never a cell nobody sees.
const char* const kXr101 = "SELECT RevenueID || ' ' || ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || "
                           "CAST(Amount AS INTEGER) FROM Clinical_Area..tbGenericMaster WHERE IDNum = '26000123' "
                           "AND RevenueID <> 'MG'";
// The same read for the receivable patient, one line per row as department, code, quantity and
// amount, e.g. "XR 101 1 300". Unlike kXr101, no department is left out.
const char* const kXr101Receivable = "SELECT RevenueID || ' ' || ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || "
                                     "CAST(Amount AS INTEGER) FROM Clinical_Area..tbGenericMaster WHERE IDNum = '25009876'";
// The assessment cases read Billing..tbCashAssessment in the same shape. There XR 101 at quantity
// 1 reads "XR 101 1 350", and its grid rows show 350.00.
const char* const kXr101Assessment = "SELECT RevenueID || ' ' || ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || "
                                     "CAST(Amount AS INTEGER) FROM Billing..tbCashAssessment WHERE IdNum = '26000123'";

// Entries give up to ten fields when a status line or a total is checked. "420.00|stat" expects a
// total of 420.00 with only the Stat box ticked, and a nullptr status before it leaves the status
// line unchecked.
const Case kCodeOverAFilledRow[] = {
    {"PostChargesCodeLeftByAClickOnTheDescription", Window::PostCharges, "xr\n101\n1\n<cell:1,2>9999<cell:1,3>", "",
     kXr101, "XR 101 1 300", "1|101|CHEST PA|300.00|1|300.00",
     "The code \"9999\" was not taken (Enter looks it up): row 1 keeps XR 101 CHEST PA."},
    {"ReceivableCodeLeftByAClickOnTheDescription", Window::Receivables, "xr\n101\n1\n<cell:1,2>9999<cell:1,3>", "",
     kXr101Receivable, "XR 101 1 300", "1|101|CHEST PA|300.00|1|300.00",
     "The code \"9999\" was not taken (Enter looks it up): row 1 keeps XR 101 CHEST PA."},
    {"AssessmentCodeLeftByAClickOnTheDescription", Window::Assessment, "xr\n101\n1\n<cell:1,2>9999<cell:1,3>", "",
     kXr101Assessment, "XR 101 1 350", "1|101|CHEST PA|350.00|1|350.00",
     "The code \"9999\" was not taken (Enter looks it up): row 1 keeps XR 101 CHEST PA."},
    {"PostChargesDepartmentLeftByAClickOnTheDescription", Window::PostCharges, "xr\n101\n1\n<cell:1,1>lb<cell:1,3>",
     "", kXr101, "XR 101 1 300", "1|101|CHEST PA|300.00|1|300.00",
     "The department \"LB\" was not taken (Enter looks it up): row 1 keeps XR 101 CHEST PA."},
    {"ReceivableDepartmentLeftByAClickOnTheDescription", Window::Receivables, "xr\n101\n1\n<cell:1,1>lb<cell:1,3>",
     "", kXr101Receivable, "XR 101 1 300", "1|101|CHEST PA|300.00|1|300.00",
     "The department \"LB\" was not taken (Enter looks it up): row 1 keeps XR 101 CHEST PA."},
    {"AssessmentDepartmentLeftByAClickOnTheDescription", Window::Assessment, "xr\n101\n1\n<cell:1,1>lb<cell:1,3>",
     "", kXr101Assessment, "XR 101 1 350", "1|101|CHEST PA|350.00|1|350.00",
     "The department \"LB\" was not taken (Enter looks it up): row 1 keeps XR 101 CHEST PA."},
    {"PostChargesCodeLeftByAClickOnTheQuantity", Window::PostCharges, "xr\n101\n1\n<cell:1,2>102<cell:1,5>", "",
     kXr101, "XR 101 1 300", "1|101|CHEST PA|300.00|1|300.00",
     "The code \"102\" was not taken (Enter looks it up): row 1 keeps XR 101 CHEST PA."},
    {"PostChargesCodeLeftByDown", Window::PostCharges, "lb\n1001\n1\n<row>xr\n101\n1\n<cell:1,2>2003<Down>", "",
     "SELECT group_concat(ItemID, ' ') FROM Clinical_Area..tbGenericMaster WHERE IDNum = '26000123' AND RevenueID <> 'MG'", "1001 101",
     "1|1001|COMPLETE BLOOD COUNT|200.00|1|200.00",
     "The code \"2003\" was not taken (Enter looks it up): row 1 keeps LB 1001 COMPLETE BLOOD COUNT."},
    {"ReceivableCodeLeftByTab", Window::Receivables, "xr\n101\n1\n<cell:1,2>102<Tab>", "", kXr101Receivable,
     "XR 101 1 300", "1|101|CHEST PA|300.00|1|300.00",
     "The code \"102\" was not taken (Enter looks it up): row 1 keeps XR 101 CHEST PA."},
    {"AssessmentCodeLeftForPackages", Window::Assessment, "xr\n101\n1\n<cell:1,2>102<packages>", "", kXr101Assessment,
     "XR 101 1 350", "1|101|CHEST PA|350.00|1|350.00",
     "The code \"102\" was not taken (Enter looks it up): row 1 keeps XR 101 CHEST PA."},
    {"AssessmentSupplyOverASupply", Window::Assessment,
     "cs\n20006\n2\n<cell:1,2>20001<yes:Row 1 is a charge already: CS 20006 FOLEY CATHETER FR16, 320.00.>\n",
     "Please enter the quantity", kXr101Assessment, "=", "1|20001|SYRINGE 3CC|12||"},
    {"PostChargesSupplyOverASupply", Window::PostCharges,
     "cs\n20006\n2\n<cell:1,2>20001<yes:Row 1 is a charge already: CS 20006 FOLEY CATHETER FR16>\n",
     "Nothing was saved: the row is not complete, it has no quantity yet.", kXr101, "=", "1|20001|SYRINGE 3CC|15||"},
    {"AssessmentSupplyOverASupplyKept", Window::Assessment,
     "cs\n20006\n2\n<cell:1,2>20001<told:Row 1 is a charge already: CS 20006 FOLEY CATHETER FR16, 320.00.>\n", "",
     kXr101Assessment, "CS 20006 2 320", "1|20006|FOLEY CATHETER FR16|160|2|320.00",
     "The code \"20001\" was not taken: row 1 keeps CS 20006 FOLEY CATHETER FR16."},
    {"AssessmentNoStocksLeftOverASupply", Window::Assessment,
     "cs\n20006\n2\n<cell:1,2>20004<told:MICROPORE TAPE 1IN has no stocks left.>\n", "", kXr101Assessment,
     "CS 20006 2 320", "1|20006|FOLEY CATHETER FR16|160|2|320.00",
     "The code \"20004\" was not taken: row 1 keeps CS 20006 FOLEY CATHETER FR16."},
    {"PostChargesNoStocksLeftOverASupply", Window::PostCharges,
     "cs\n20006\n2\n<cell:1,2>20004<told:MICROPORE TAPE 1IN has no stocks left.>\n", "", kXr101, "CS 20006 2 360",
     "1|20006|FOLEY CATHETER FR16|180|2|360.00",
     "The code \"20004\" was not taken: row 1 keeps CS 20006 FOLEY CATHETER FR16."},
    // The other buttons and boxes that read or change the grid (Delete, Stat, the
    // discount) leave the typing first, as the package button does.
    {"PostChargesCodeLeftForDelete", Window::PostCharges,
     "xr\n101\n1\n<cell:1,2>102<no:Are you sure to delete the request?\n\nXR 101 CHEST PA><delete>", "", kXr101,
     "XR 101 1 300", "1|101|CHEST PA|300.00|1|300.00",
     "The code \"102\" was not taken (Enter looks it up): row 1 keeps XR 101 CHEST PA.", "300.00"},
    {"ReceivableDepartmentLeftForDelete", Window::Receivables,
     "xr\n101\n1\n<cell:1,1>lb<no:Are you sure to delete the request?\n\nXR 101 CHEST PA><delete>", "",
     kXr101Receivable, "XR 101 1 300", "1|101|CHEST PA|300.00|1|300.00",
     "The department \"LB\" was not taken (Enter looks it up): row 1 keeps XR 101 CHEST PA.", "300.00"},
    {"AssessmentCodeLeftForDelete", Window::Assessment,
     "xr\n101\n1\n<cell:1,2>102<no:Are you sure to delete the request?\n\nXR 101 CHEST PA><delete>", "",
     kXr101Assessment, "XR 101 1 350", "1|101|CHEST PA|350.00|1|350.00",
     "The code \"102\" was not taken (Enter looks it up): row 1 keeps XR 101 CHEST PA.", "350.00"},
    {"PostChargesCodeLeftForDeleteTheRow", Window::PostCharges,
     "lb\n1001\n1\n<row>xr\n101\n1\n<cell:2,2>102<yes:Are you sure to delete the request?\n\nXR 101 CHEST PA><delete>", "",
     kXr101, "LB 1001 1 200", "1|1001|COMPLETE BLOOD COUNT|200.00|1|200.00", nullptr, "200.00"},
    {"ReceivableQuantityRefusedForDelete", Window::Receivables,
     "lb\n1001\n1\n<cell:1,5>0<told:The Quantity \"0\" can't be taken><delete>",
     "Nothing was saved: the Quantity \"0\" can't be taken", kXr101Receivable, "=",
     "1|1001|COMPLETE BLOOD COUNT|200.00|0|200.00"},
    {"AssessmentCodeLeftForStat", Window::Assessment, "xr\n101\n1\n<cell:1,2>102<stat>", "", kXr101Assessment,
     "XR 101 1 420", "1|101|CHEST PA|420.00|1|420.00",
     "The code \"102\" was not taken (Enter looks it up): row 1 keeps XR 101 CHEST PA.", "420.00|stat"},
    {"AssessmentDepartmentLeftForStat", Window::Assessment, "xr\n101\n1\n<cell:1,1>lb<stat>", "", kXr101Assessment,
     "XR 101 1 420", "1|101|CHEST PA|420.00|1|420.00",
     "The department \"LB\" was not taken (Enter looks it up): row 1 keeps XR 101 CHEST PA.", "420.00|stat"},
    {"AssessmentCodeTypedIntoANewRowThenStat", Window::Assessment, "xr\n101\n1\n<row>xr\n102<stat>",
     "Please enter the quantity for the exam X-RAY.", kXr101Assessment, "=", "2||X-RAY|||",
     "The code \"102\" was not taken (Enter looks it up): row 2 keeps XR X-RAY.", "420.00|stat"},
    {"AssessmentQuantityRefusedForStat", Window::Assessment,
     "xr\n101\n1\n<cell:1,5>0<told:The Quantity \"0\" can't be taken><stat>",
     "Nothing was saved: the Quantity \"0\" can't be taken", kXr101Assessment, "=", "1|101|CHEST PA|350.00|0|350.00",
     nullptr, "350.00|none"},
    {"PostChargesCodeLeftForStat", Window::PostCharges, "lb\n1001\n1\n<cell:1,2>2003<stat>", "", kXr101,
     "LB 1001 1 240", "1|1001|COMPLETE BLOOD COUNT|240.00|1|240.00",
     "The code \"2003\" was not taken (Enter looks it up): row 1 keeps LB 1001 COMPLETE BLOOD COUNT.", "240.00|stat"},
    {"PostChargesCodeLeftForTheDiscount", Window::PostCharges, "xr\n101\n1\n<cell:1,2>102<discount>", "", kXr101,
     "XR 101 1 300", "1|101|CHEST PA|300.00|1|300.00",
     "The code \"102\" was not taken (Enter looks it up): row 1 keeps XR 101 CHEST PA.", "240.00|discount"},
    {"PostChargesQuantityTakenForTheDiscount", Window::PostCharges, "lb\n1001\n1\n<cell:1,5>3<discount>", "", kXr101,
     "LB 1001 3 600", "1|1001|COMPLETE BLOOD COUNT|200.00|3|600.00", nullptr, "480.00"},
    {"PostChargesQuantityRefusedForTheDiscount", Window::PostCharges,
     "lb\n1001\n1\n<cell:1,5>0<told:The Quantity \"0\" can't be taken><discount>",
     "Nothing was saved: the Quantity \"0\" can't be taken", kXr101, "=", "1|1001|COMPLETE BLOOD COUNT|200.00|0|200.00",
     nullptr, "200.00|none"},
    // A doctor's code that finds no doctor: the fee row keeps no code of nobody's.
    {"PostChargesUnknownDoctorOnAFee", Window::PostCharges, "md\n999<search><told:Invalid Code>\n",
     "Can't Save a Blank Charge!!", kXr101, "=", "1||DOCTOR'S FEE|||",
     "The code \"999\" was not taken: row 1 keeps MD DOCTOR'S FEE."},
    // After a quantity's Enter the next keys are the next row's.
    {"PostChargesTheRowAfterAnExam", Window::PostCharges, "gc\n901\n1\nlb\n1001\n1\n", "",
     "SELECT group_concat(RevenueID || ' ' || ItemID, ', ') FROM Clinical_Area..tbGenericMaster WHERE IDNum = '26000123' "
     "AND RevenueID <> 'MG'", "GC 901, LB 1001"},
    {"PostChargesTheRowAfterARefusedSave", Window::PostCharges,
     "lb\n1001\n<told:Input quantity.>\n<refused:Nothing was saved: the row is not complete>1\nlb\n2003\n1\n", "",
     "SELECT group_concat(RevenueID || ' ' || ItemID, ', ') FROM Clinical_Area..tbGenericMaster WHERE IDNum = '26000123' "
     "AND RevenueID <> 'MG'", "LB 1001, LB 2003"},
    {"PostChargesTheRowAfterALaboratoryExam", Window::PostCharges, "lb\n1001\n1\nlb\n2003\n1\n", "",
     "SELECT group_concat(RevenueID || ' ' || ItemID, ', ') FROM Clinical_Area..tbGenericMaster WHERE IDNum = '26000123' "
     "AND RevenueID <> 'MG'", "LB 1001, LB 2003"},
};

// A value typed and left by a click, Up, Down, Home or End, in every grid: taken as Enter
// takes it, or kept in the box with a word why; never put back without one.
const Case kTypingLeft[] = {
    {"PharmacyQuantityLeftByAClickOnTheRemarks", Window::Pharmacy, "10002\ntid\n<BS>5<cell:1,6>", "",
     "SELECT CAST(Quantity AS INTEGER) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND ItemID = '10002'", "5"},
    {"PharmacyQuantityLeftByDown", Window::Pharmacy, "10002\ntid\n<BS>5<Down>", "",
     "SELECT CAST(Quantity AS INTEGER) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND ItemID = '10002'", "5"},
    {"PharmacyCodeLeftByAClick", Window::Pharmacy,
     "10002<told:The Code \"10002\" is not entered yet. Press Enter on it first.><cell:1,6>",
     "Nothing was saved: the Code \"10002\" is not entered yet",
     "SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123'", "="},
    {"SupplyQuantityLeftByUpOnTheFirstRow", Window::Supply, "20001\n2\n<cell:1,4>5<Up>", "",
     "SELECT CAST(Quantity AS INTEGER) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND ItemID = '20001'", "5"},
    {"SupplyQuantityLeftByDown", Window::Supply, "20001\n2\n<cell:1,4>5<Down>", "",
     "SELECT CAST(Quantity AS INTEGER) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND ItemID = '20001'", "5"},
    {"SupplyQuantityLeftByEnd", Window::Supply, "20001\n2\n<cell:1,4>5<End>", "",
     "SELECT CAST(Quantity AS INTEGER) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND ItemID = '20001'", "5"},
    {"SupplyQuantityCorrectedAfterLeft", Window::Supply, "20001\n2\n<cell:1,4>35<Left><BS>4", "",
     "SELECT CAST(Quantity AS INTEGER) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND ItemID = '20001'", "45"},
    {"SupplyFractionLeftByAClick", Window::Supply,
     "20001\n2\n<cell:1,4>1.5<told:The Quantity \"1.5\" can't be taken.><cell:1,6>",
     "Nothing was saved: the Quantity \"1.5\" can't be taken",
     "SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123'", "="},
    {"SupplyRemarksLeftByHome", Window::Supply, "20001\n2\nbedside<Home>", "",
     "SELECT Remarks FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND ItemID = '20001'", "BEDSIDE"},
    {"SupplyRemarksLeftByAClickOnTheQuantity", Window::Supply, "20001\n2\nbedside<cell:1,4>", "",
     "SELECT Remarks FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND ItemID = '20001'", "BEDSIDE"},
    // Up from a second order: on the first there is no row to go to, and the editor keeps
    // the typing whatever Up does.
    {"TypedOrderStatLeftByUp", Window::TypedOrders, "<details>105\n1\nn\n\n<details>101\ny<Up>", "", "orders:2,7",
     "Y"},
    {"TypedOrderQuantityLeftByAClickOnTheCode", Window::TypedOrders, "<details>105\n3<cell:1,1>", "", "orders:1,4", "3"},
    {"ReceivableQuantityLeftByDown", Window::Receivables, "lb\n1001\n1\n<row>xr\n101\n1\n<cell:1,5>3<Down>", "",
     "SELECT CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER) FROM Clinical_Area..tbGenericMaster "
     "WHERE IDNum = '25009876' AND ItemID = '1001'", "3 600", "1|1001|COMPLETE BLOOD COUNT|200.00|3|600.00"},
    {"AssessmentQuantityLeftByAClickOnTheDescription", Window::Assessment, "xr\n101\n1\n<cell:1,5>3<cell:1,3>", "",
     "SELECT CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER) FROM Billing..tbCashAssessment "
     "WHERE IdNum = '26000123' AND ItemID = '101'", "3 1050", "1|101|CHEST PA|350.00|3|1050.00"},
};

} // namespace

// A message on the status line under the grid keeps the window's size in the main window's
// work area of a 1366 x 768 and of a 1024 x 768 screen: its lines come out of the grid's
// room, never below the window, and Save/Print stays where it stood, whole in view.
TEST_F(ButtonsTakeTheOpenEditorTest, AStatusLineKeepsTheWindowsSizeAndSavePrintInView)
{
    // Three charge windows at two sizes make six passes. SCOPED_TRACE labels each failure with the
    // window's enum value and the width, e.g. "2 at 1024" for Assessment.
    for (const Window w : {Window::PostCharges, Window::Receivables, Window::Assessment}) {
        // The sizes are given to the charge window itself, as its room in the work area of the two
        // screens named above.
        for (const QSize size : {QSize(1366, 570), QSize(1024, 545)}) {
            SCOPED_TRACE(std::to_string(int(w)) + " at " + std::to_string(size.width()));
            inWindow(w, [&](Screen& s) {
                s.window->resize(size);
                // Posted layout requests are sent first, so the sizes and positions read below are
                // the settled ones.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QCoreApplication::processEvents();
                // The scroll area wraps the window's contents. A message that made them taller
                // than the window would show as its vertical scroll bar.
                auto* area = s.window->findChild<QScrollArea*>(QStringLiteral("scrollingContent"));
                ASSERT_NE(area, nullptr);
                QWidget* save = nullptr;
                // Either name counts; if both exist, the last one found is used.
                for (QWidget* b : s.window->findChildren<QAbstractButton*>())
                    if (b->objectName() == QLatin1String("cmdSave") || b->objectName() == QLatin1String("cmdSavePrint"))
                        save = b;
                ASSERT_NE(save, nullptr);
                // Save/Print's rectangle in the window's own coordinates, read afresh at each
                // call, so any move after the message shows up.
                auto shown = [&] { return QRect(save->mapTo(s.window, QPoint(0, 0)), save->size()); };
                const QSize windowBefore = s.window->size();
                const QRect saveBefore = shown();
                // The window starts without a scroll bar, so the later check shows that the
                // message added none.
                EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << "before any message";
                // A supply code typed over a filled row and left by a click on the description
                // puts up a status line. The 1024-wide test below spells out its text.
                typeKeys(s, QStringLiteral("cs\n20006\n2\n<cell:1,2>20001<cell:1,3>"),
                         chargewindows::HiddenEditor::KeysToEditor);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QCoreApplication::processEvents();
                const auto* status = s.window->findChild<QLabel*>(QStringLiteral("lblEntryStatus"));
                ASSERT_NE(status, nullptr);
                // An empty status here means the keys put up no line, and the size checks that
                // follow would prove nothing.
                ASSERT_FALSE(status->text().isEmpty());
                // The window keeps its size, grows no scroll bar, and Save/Print keeps its
                // rectangle, so the status line's room comes from inside the window.
                EXPECT_EQ(s.window->size(), windowBefore);
                EXPECT_FALSE(area->verticalScrollBar()->isVisible());
                EXPECT_EQ(shown(), saveBefore);
                // Save/Print must lie wholly inside the scroll area's viewport, not merely inside
                // the window.
                EXPECT_TRUE(area->viewport()->rect().contains(QRect(save->mapTo(area->viewport(), QPoint(0, 0)), save->size())))
                    << "Save/Print is out of view";
                // The message reads whole all the same.
                const QRect room = status->contentsRect();
                // Measured with word wrap at the label's own width: the height the wrapped text
                // needs must fit the room the label was given.
                const QRect needed = status->fontMetrics().boundingRect(room, Qt::TextWordWrap, status->text());
                EXPECT_LE(needed.height(), room.height());
                // Closing asks about the unsaved rows, and yes lets the window close.
                messages->expect(QStringLiteral("are not saved yet"), vbYes);
                s.window->close();
            });
            // Every form is unloaded between passes, so each size starts from a newly opened
            // window.
            Forms::unloadAll();
        }
    }
}

// The same test body runs over the other two tables, each case named as above under its own
// prefix.
INSTANTIATE_TEST_SUITE_P(CodeOverAFilledRow, ButtonsTakeTheOpenEditorTest, ::testing::ValuesIn(kCodeOverAFilledRow),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(TypingLeft, ButtonsTakeTheOpenEditorTest, ::testing::ValuesIn(kTypingLeft),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The status line under the grid reads whole in a window 1024 pixels wide: a long reason
// goes on to another line, never cut at the line's end.
TEST_F(ButtonsTakeTheOpenEditorTest, TheStatusLineReadsWholeInAWindow1024Wide)
{
    // Only the three charge windows, one size each; the trace shows the enum value alone.
    for (const Window w : {Window::PostCharges, Window::Receivables, Window::Assessment}) {
        SCOPED_TRACE(int(w));
        inWindow(w, [&](Screen& s) {
            s.window->resize(1024, 768);
            typeKeys(s, QStringLiteral("cs\n20006\n2\n<cell:1,2>20001<cell:1,3>"), chargewindows::HiddenEditor::KeysToEditor);
            // Only posted layout requests are flushed before measuring.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const auto* status = s.window->findChild<QLabel*>(QStringLiteral("lblEntryStatus"));
            ASSERT_NE(status, nullptr);
            // The exact text is required, so the measure below is of this sentence and no other.
            EXPECT_EQ(status->text(), QStringLiteral("The code \"20001\" was not taken (Enter looks it up): row 1 keeps CS "
                                                     "20006 FOLEY CATHETER FR16."));
            const QRect room = status->contentsRect();
            const QRect needed = status->fontMetrics().boundingRect(room, Qt::TextWordWrap, status->text());
            // A needed width above the room's means part of the text could not be wrapped onto a
            // line. A needed height above it means the label got too few lines for the wrapped
            // text.
            EXPECT_LE(needed.width(), room.width());
            EXPECT_LE(needed.height(), room.height());
            messages->expect(QStringLiteral("are not saved yet"), vbYes);
            s.window->close();
        });
        // Unloading between windows starts each one fresh, as in the test above.
        Forms::unloadAll();
    }
}
