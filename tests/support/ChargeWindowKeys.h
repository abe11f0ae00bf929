#pragma once

#include "tests/support/TestSupport.h"

#include <QString>
#include <functional>
#include <memory>

class FailingProc;
class GridEntryEngine;
class frmPostCharges;
class QLineEdit;
class QWidget;

// The three charge windows (Post Charges, the receivable charge window, cash assessment)
// as the demo clerk works them in the table tests: opened for the demo patients, then
// driven with real keys and clicks written as a string.

namespace chargewindows {

enum class Window { PostCharges, Receivables, Assessment };

/// What a test works in a window: its editor and grid, and its button.
struct Screen {
    QWidget* window = nullptr;
    GridEntryEngine* engine = nullptr;
    /// Presses the window's button; `saves` when the test expects the save to go through
    /// (its printed slip or number shown and closed).
    std::function<void(bool saves)> press;
    /// Leaves a modal window that stays after a refusal (none for the charge windows).
    std::function<void()> leave;
    /// The charge window's total box.
    QLineEdit* total = nullptr;
};

/// Where Enter and typed text go while the editor stands hidden (over no cell the clerk
/// may type into): to the grid, as the window has the focus there, or to the editor all
/// the same.
enum class HiddenEditor { KeysToGrid, KeysToEditor };

} // namespace chargewindows

/// The demo hospital with the demo clerk at the charge windows: signed in, the startup
/// settings read, the drug components made, the client "BGH" and the project's report
/// files. A fixture of its own adds only what its tests are about.
class ChargeWindowTest : public DemoDbTest {
protected:
    ChargeWindowTest();
    ~ChargeWindowTest() override;
    void SetUp() override;
    void TearDown() override;

    /// Opens the window for DELA CRUZ, JOSE (his discharged admission for the receivable
    /// window), the doctor 104 given, and clicks the first department cell as the clerk
    /// starts. A window that did not open fails the test and gives an empty screen.
    chargewindows::Screen openChargeWindow(chargewindows::Window window);

    /// Works the keys in the screen's window:
    ///   text        typed (into the editor, or as `hidden` says while it is hidden)
    ///   "\n"        Enter (the same)
    ///   <Home> <End> <BS> (Backspace) <Del> <Up> <Down> <Left> <Tab>   that key in the editor
    ///   <paste:TEXT>   TEXT pasted into the editor (Ctrl+V)
    ///   <row>       Enter until the editor reaches the next row's first cell
    ///   <cell:R,C>  a click where that cell shows (the grid's view, its frozen columns
    ///               when scrolled sideways, or the editor standing over it), the window
    ///               made the active one first as a click on it does; a cell out of view
    ///               fails the test
    ///   <width:W>   the window made W pixels wide, its height kept
    ///   <scroll:C>  the grid's horizontal scroll bar dragged until column C shows whole at
    ///               the right (a column that showed whole already fails the test: the
    ///               window is too wide for the case); <scroll:0> dragged back to its start
    ///   <below>     a click in the grid below its last row
    ///   <package>   the package button, P02 picked with its four items
    ///   <packages>  the package button, its picker closed without a pick
    ///   <stat>      the Stat box clicked
    ///   <delete>    the Delete button
    ///   <discount>  Post Charges' Discount box ticked, a senior citizen's 20% given and
    ///               its Save pressed
    ///   <details>   the request details dialog the next Enter opens, accepted
    ///   <search>    the code search the next keys open, closed without a pick
    ///   <told:TEXT> a message the next keys bring
    ///   <yes:TEXT> <no:TEXT>   a question they bring, answered Yes or No
    ///   <refused:TEXT>         the window's button pressed, refusing with TEXT
    ///   <dbfails:PROC,N>       the database fails the call of procedure PROC after N
    ///                          more calls of it, once ("the connection was lost")
    ///   <at:R,C>    the editor stands shown over that cell here (<at:-> hidden)
    ///   <handover:HOSPNUM|IDNUM|DEPT|CODE|DESCRIPTION|QUANTITY|AMOUNT>   a ward request
    ///               of that patient's (doctor 104) for that item stored, then handed over
    ///               from Pending Requests ("Process" on its row): the screen is the Post
    ///               Charges it opens, with every pending request of the patient's doctor
    void typeKeys(chargewindows::Screen& s, const QString& keys, chargewindows::HiddenEditor hidden);

    /// The slip's viewer, closed at once when the save shows it.
    void closeViewer();

private:
    /// Post Charges as the keys drive it: its engine, its Save/Print and its total.
    chargewindows::Screen postChargesScreen(frmPostCharges* f);

    std::unique_ptr<FailingProc> m_failing; // <dbfails:...>, until the test ends
};
