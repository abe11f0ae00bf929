// Every window with typed rows, in one table with every way of closing it: Esc, its
// Cancel or Exit button, its close box. Rows typed and not saved are never dropped
// without a question whose default is No: No keeps the window with every row as typed,
// Yes closes it, and the program's Exit names it meanwhile. A window with nothing typed
// closes at once, without a word.
#include "assessment/frmAssessmentEntry.h"
#include "charges/frmPostCharges.h"
#include "data/Globals.h"
#include "patients/modPatientLookups.h"
#include "platform/DrugPickList.h"
#include "platform/clsCodeSearch.h"
#include "platform/rules/clsDrug.h"
#include "platform/rules/clsPatientSearch.h"
#include "platform/rules/clsRequest.h"
#include "receivables/frmReceivable.h"
#include "receivables/frmReceivableEntry.h"
#include "requests/frmCSEntry.h"
#include "requests/frmFinal.h"
#include "requests/frmPHEntry.h"
#include "requests/frmRemarks.h"
#include "requests/frmRequest.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/DemoPatients.h"
#include "tests/support/DemoReceivables.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEngine.h"
#include "ui/ListGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace closing {
namespace {

// The six windows under test; the instantiation at the end crosses each of them with every Way and
// with typed or empty.
enum class Window { Pharmacy, Supply, TypedOrders, PostCharges, Assessment, Receivables };
// CancelButton clicks whatever button the Screen holds in cancel, which is a different control in
// each window; CloseBox closes the form itself.
enum class Way { Esc, CancelButton, CloseBox };

// Gives the window's part of the case name; the empty string after the switch is reached only by a
// value outside the enum.
const char* nameOf(Window w)
{
    switch (w) {
    case Window::Pharmacy: return "Pharmacy";
    case Window::Supply: return "Supply";
    case Window::TypedOrders: return "TypedOrders";
    case Window::PostCharges: return "PostCharges";
    case Window::Assessment: return "Assessment";
    case Window::Receivables: return "Receivables";
    }
    return "";
}

// Gives the closing way's part of the case name, in the same manner as the window's.
const char* nameOf(Way w)
{
    switch (w) {
    case Way::Esc: return "Esc";
    case Way::CancelButton: return "CancelButton";
    case Way::CloseBox: return "CloseBox";
    }
    return "";
}

/// The window's grid, its cancel or exit button, and the question it asks before it
/// drops what was typed.
struct Screen {
    // The form that is closed and then checked for visibility and unloading.
    Form* window = nullptr;
    // Its editor receives the typed keys and Esc, and its grid is what cells() reads.
    GridEntryEngine* engine = nullptr;
    // cmdExit for the charge windows, cmdMedOption[1] for the item request windows and
    // cmdOption[1] for typed orders.
    QPushButton* cancel = nullptr;
    // The exact text handed to messages->expect, so the test fails if the window asks anything
    // else.
    QString question;
};

using Param = std::tuple<Window, Way, bool /* typed */>;

// Each case gets a demo database, a signed-in clerk and fresh drug globals from SetUp before its
// window is opened.
class ClosingAsksBeforeTypedRowsGoTest : public DemoDbTest, public ::testing::WithParamInterface<Param> {
protected:
    // Fresh clsDrug and clsListDrugs objects go into the globals, so no case sees drug state left
    // by an earlier case.
    void SetUp() override
    {
        DemoDbTest::SetUp();
        SignInDemoClerk();
        LoadStartupSettings();
        G.Drug = std::make_shared<clsDrug>();
        G.DrugList = std::make_shared<clsListDrugs>();
    }

    // The script gets the window's Screen; for the modal windows it runs inside the
    // dialogs->expect handler, while the dialog is still shown.
    void inWindow(Window window, const std::function<void(Screen&)>& script);
    void typeRows(Window window, Screen& s);
    static void close(Way way, Screen& s);

    // Reads every cell, header row included, row by row; a 3 by 4 grid gives 12 strings ordered
    // (0,0), (0,1) and so on, so a changed cell or a changed row count shows up as a different
    // list.
    static QStringList cells(const Screen& s)
    {
        QStringList out;
        const FlexGrid* grid = s.engine->grid();
        for (int r = 0; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c)
                out << grid->TextMatrix(r, c);
        return out;
    }
};

void ClosingAsksBeforeTypedRowsGoTest::inWindow(Window window, const std::function<void(Screen&)>& script)
{
    // Used by Post Charges and Receivables; an ASSERT_NE failing here returns only from this
    // lambda, so script is not run and the caller's ran flag stays false.
    auto charge = [&](charges::ChargeWindow* f) {
        ASSERT_NE(f, nullptr);
        f->txtDoctorID->setText(QStringLiteral("104"));
        f->show();
        // The first department cell clicked, as the clerk starts.
        FlexGrid* grid = f->Entry->grid();
        // Clicks the centre of cell (1,1) in viewport coordinates, so entry starts in the first
        // data row.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
        // The title is trimmed in the question, so the expected text has no stray spaces.
        Screen s{f, f->Entry, f->cmdExit, QStringLiteral("Close %1 and discard them?").arg(f->windowTitle().trimmed())};
        script(s);
    };
    switch (window) {
    case Window::PostCharges:
        // Post Charges opens for the selected patient, so the patient is selected before the
        // window opens.
        patients::select(kDelaCruz);
        charge(frmPostCharges::OpenForSelectedPatient());
        return;
    case Window::Receivables: {
        frmReceivableEntry* f = openDelaCruzReceivable();
        ASSERT_NE(f, nullptr);
        charge(f);
        return;
    }
    case Window::Assessment:
        patients::select(kDelaCruz);
        // The assessment window is modal: the handler is queued before ShowForSelectedPatient, and
        // the whole script runs inside it.
        dialogs->expect(QStringLiteral("frmAssessmentEntry"), [&](QWidget* w) {
            auto& f = *static_cast<frmAssessmentEntry*>(w);
            f.Form_Activate();
            QTest::keyClick(f.txtDoctorID, Qt::Key_Return); // the doctor as he stands: into the grid
            Screen s{&f, f.Entry, f.cmdExit, QStringLiteral("Close %1 and discard them?").arg(f.windowTitle().trimmed())};
            script(s);
        });
        frmAssessmentEntry::ShowForSelectedPatient(nullptr);
        return;
    case Window::Pharmacy:
    case Window::Supply: {
        // The item request windows are opened by clerk 2001, with a code search and a patient
        // search of their own.
        SignInDemoClerk(QStringLiteral("2001"));
        G.CodeSearch = std::make_shared<clsCodeSearch>(); // exact codes only: no search window
        G.PatientSearch = std::make_shared<clsPatientSearch>();
        QString mts;
        // If the patient search cannot connect, the assertion ends inWindow here and the script
        // never runs.
        ASSERT_TRUE(G.PatientSearch->InitConnection(db(), mts));
        const QString name = window == Window::Pharmacy ? QStringLiteral("frmPHEntry") : QStringLiteral("frmCSEntry");
        dialogs->expect(name, [&](QWidget* w) {
            auto& r = *static_cast<requests::ItemRequestWindow*>(w);
            Screen s{&r, r.Entry, r.cmdMedOption[1], QStringLiteral("Close %1 and discard them?").arg(r.windowTitle())};
            script(s);
        });
        if (window == Window::Pharmacy)
            requests::showItemRequest<frmPHEntry>(kDelaCruz, nullptr);
        else
            requests::showItemRequest<frmCSEntry>(kDelaCruz, nullptr);
        return;
    }
    case Window::TypedOrders: {
        SignInDemoClerk(QStringLiteral("2001"));
        G.NurseRequest = std::make_shared<clsRequest>();
        G.CodeSearch = std::make_shared<clsCodeSearch>();
        // Typed order entry is reached through the patient's frmFinal window, activated by hand
        // before the entry is shown over it.
        frmFinal* final = patients::PatientWindow::openFor<frmFinal>(kDelaCruz);
        ASSERT_NE(final, nullptr);
        final->Form_Activate();
        dialogs->expect(QStringLiteral("frmRequest"), [&](QWidget* w) {
            auto& r = *static_cast<frmRequest*>(w);
            Screen s{&r, r.Entry, r.cmdOption[1],
                     QStringLiteral("The order typed here has not been accepted into the request window.\n"
                                    "Leave Xray Request Entry and drop it?")};
            script(s);
        });
        ShowTypedEntry(final, final->sheet(), QStringLiteral("Xray Request Entry"), QStringLiteral("XR"));
        return;
    }
    }
}

// Each type() call keys in one string and presses Return, so every string fills one cell and moves
// the editor on.
void ClosingAsksBeforeTypedRowsGoTest::typeRows(Window window, Screen& s)
{
    QLineEdit* editor = s.engine->editor();
    auto type = [&](const char* text) {
        QTest::keyClicks(editor, QString::fromLatin1(text));
        QTest::keyClick(editor, Qt::Key_Return);
    };
    switch (window) {
    case Window::Pharmacy:
        type("10002");
        type("tid");
        break;
    case Window::Supply:
        type("20001");
        break;
    case Window::TypedOrders:
        // Code 105 brings up a frmRemarks dialog; the handler is queued before typing and presses
        // Return on Command1 to accept it.
        dialogs->expect(QStringLiteral("frmRemarks"),
                        [](QWidget* w) { QTest::keyClick(static_cast<frmRemarks*>(w)->Command1, Qt::Key_Return); });
        type("105");
        break;
    case Window::PostCharges:
    case Window::Receivables:
        type("lb");
        type("1001");
        type("2");
        break;
    case Window::Assessment:
        type("xr");
        type("101");
        type("2");
        break;
    }
    // Checks that every expected dialog came up and that no message box is still waiting to be
    // answered after typing.
    ASSERT_EQ(dialogs->pending(), 0);
    ASSERT_EQ(messages->pending(), 0);
}

void ClosingAsksBeforeTypedRowsGoTest::close(Way way, Screen& s)
{
    switch (way) {
    case Way::Esc:
        // Esc goes to the grid's editor, not to the window, which is why some windows do not close
        // on it.
        QTest::keyClick(s.engine->editor(), Qt::Key_Escape);
        break;
    case Way::CancelButton:
        s.cancel->click();
        break;
    case Way::CloseBox:
        // QWidget::close sends the close event, just as the close box does.
        s.window->close();
        break;
    }
}

std::string caseName(const ::testing::TestParamInfo<Param>& info)
{
    const auto [window, way, typed] = info.param;
    // For example, Pharmacy, Esc and typed give the name PharmacyEscTyped.
    return std::string(nameOf(window)) + nameOf(way) + (typed ? "Typed" : "Empty");
}

} // namespace

TEST_P(ClosingAsksBeforeTypedRowsGoTest, NoKeepsTheRowsYesClosesAndAnEmptyWindowClosesAtOnce)
{
    // closes is false only for Esc in Post Charges, Assessment and Receivables; those cases expect
    // no question and no closing.
    const auto [window, way, typed] = GetParam();
    // The charge windows' Esc belongs to their grid: no way out of the window.
    const bool closes = way != Way::Esc || window == Window::Pharmacy || window == Window::Supply
        || window == Window::TypedOrders;
    // Stays false if the modal dialog never opened, since the script then never runs.
    bool ran = false;
    inWindow(window, [&](Screen& s) {
        ran = true;
        const QString title = s.window->windowTitle().trimmed();
        // The program's Exit names the loaded windows that hold rows; typed order entry is
        // opened for one use over the request window, which nothing can close meanwhile.
        const bool named = typed && window != Window::TypedOrders;
        if (typed)
            typeRows(window, s);
        const QStringList before = cells(s);
        const QString editing = s.engine->editor()->text();
        ASSERT_EQ(patients::PatientWindow::uncommittedWindows(), named ? QStringList{title} : QStringList{});

        // For a typed window that closes, the first close is answered No and a Yes is queued; the
        // shared close below then uses that Yes. With nothing typed, no answer is queued and this
        // close is the only one.
        if (typed && closes) {
            // No, the default, keeps the window with every row and the editor as they were.
            messages->expect(s.question, vbNo);
            close(way, s);
            ASSERT_EQ(messages->pending(), 0);
            // Yes/No buttons, a question icon, and the second button, No, as the default.
            EXPECT_EQ(messages->shown().last().style, vbYesNo | vbQuestion | vbDefaultButton2);
            EXPECT_TRUE(s.window->isVisible());
            EXPECT_FALSE(s.window->isUnloading());
            EXPECT_EQ(cells(s), before);
            EXPECT_EQ(s.engine->editor()->text(), editing);
            // The program's Exit names it meanwhile.
            EXPECT_EQ(patients::PatientWindow::uncommittedWindows(), named ? QStringList{title} : QStringList{});
            // Yes closes it.
            messages->expect(s.question, vbYes);
        }
        // The second close for a typed window, the only one for an empty window, and the one that
        // does nothing for Esc in the charge windows.
        close(way, s);
        EXPECT_EQ(messages->pending(), 0);
        if (closes) {
            EXPECT_TRUE(s.window->isUnloading());
            EXPECT_FALSE(s.window->isVisible());
        } else {
            // Nothing asked and nothing dropped.
            EXPECT_TRUE(s.window->isVisible());
            EXPECT_FALSE(s.window->isUnloading());
            if (typed) {
                const QStringList after = cells(s);
                // Esc in a charge window may add rows, so only the cells that were there before
                // are compared; with 12 cells before and 16 after, the first 12 must match.
                EXPECT_EQ(after.mid(0, before.size()), before);
            }
            // Unloaded by hand, so no window is left open for the checks after the script.
            s.window->Unload();
        }
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(dialogs->pending(), 0);
    // Lets pending closes and deletions finish before the check that no window still holds rows.
    processEvents();
    EXPECT_TRUE(patients::PatientWindow::uncommittedWindows().isEmpty());
}

// Six windows, three ways and typed or empty give 36 cases, named by caseName.
INSTANTIATE_TEST_SUITE_P(EveryWindowAndWay, ClosingAsksBeforeTypedRowsGoTest,
                         ::testing::Combine(::testing::Values(Window::Pharmacy, Window::Supply, Window::TypedOrders,
                                                              Window::PostCharges, Window::Assessment, Window::Receivables),
                                            ::testing::Values(Way::Esc, Way::CancelButton, Way::CloseBox),
                                            ::testing::Bool()),
                         caseName);

} // namespace closing
