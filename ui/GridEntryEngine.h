#pragma once

#include "data/EntryGrid.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class FlexGrid;
class QAbstractButton;
class QInputMethodEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;
class Recordset;

/// The grid-entry engine of the entry grids (the charge grids, the ward request grids):
/// the grid itself is read-only and the user types into one text box, the editor, that
/// the engine floats over the current cell. Every change of the editor's text goes at
/// once into the cell the editor was placed over (never the other way), so the grid
/// always holds what is typed.
///
/// The engine is not a widget and knows no column's meaning: each window that takes
/// entries in a grid makes one over its own grid (the engine makes the editor), sets it up with its own
/// columns and limit (`SetupEntryGrid`) and gives it the row rules of its grid as a
/// policy (`setPolicy`, a `data::EntryPolicy`: the charge grids'
/// `charges::ChargeEntryPolicy`). The per-column tables `Locked`, `InputKind` and
/// `LookupOnEnter` are public because the windows' rules change them while the user
/// works; a change holds for every row of the column until a rule changes it again.
///
/// Focus is the engine's own state (`focus()`): the policy's got-focus rules run
/// exactly when the editor gains it, whether the user clicked it or the engine gave it,
/// and tests can drive the engine on a window that is never shown.
///
/// Keys reach the window through an event filter on the editor: the character typed
/// goes by reference to the key-press hook (which may replace it, or swallow it by
/// setting it to 0) and Up and Down go to `txtEntry_KeyDown`. Enter and Esc stop at the
/// editor: they never press a default button or close the window.
class GridEntryEngine : public QObject {
    Q_OBJECT
public:
    using EnterOutcome = data::EnterOutcome;
    enum class Focus { Elsewhere, Grid, Editor };

    /// What the editor's text is to its cell.
    enum class EditorMode {
        /// Every change goes at once into the cell (the charge grids).
        WritesThrough,
        /// A working copy (the request grids): only the column's Enter rule writes the
        /// cell; leaving a cell hides and empties the editor, and every navigation key
        /// that moves (Home and End between columns, Up and Down between rows) loads
        /// the cell's text into it again. Typing not taken by Enter is taken first as a
        /// button takes it (the policy's `takeTyping`), or stays in the box, the user
        /// told why; a key with no cell to go to, and Left and Right, move only the caret.
        WorkingCopy,
    };
    /// When the blank row at the end is added.
    enum class RowAdding {
        /// When the cursor passes the last cell of the last row (the charge grids).
        OnWrap,
        /// When a complete row is left or entered and the last row is complete too (the
        /// policy's `rowComplete`); past the last cell of the last row the cursor wraps
        /// to the row's first cell when no row was added.
        WhenComplete,
    };

    /// What a window sets up once, when it loads.
    struct Setup {
        QVector<data::GridColumn> columns;
        /// Typing stops on the last cell of this row when it is the grid's last row (0:
        /// no limit).
        int itemLimit = 8;
        QString limitMessage = QStringLiteral("Data entry is limited to 8 items only.");
        /// Takes the focus when the limit is reached (the window's Save button).
        QWidget* limitFocus = nullptr;
        /// The running total box the policy's total goes to (the window's txtGross).
        QLineEdit* totalBox = nullptr;
        EditorMode editorMode = EditorMode::WritesThrough;
        RowAdding rowAdding = RowAdding::OnWrap;
        /// The titles of the Delete button's question and of its refusal of an empty row.
        QString deleteTitle = QStringLiteral("MESSAGE");
        QString deleteRefusalTitle = QStringLiteral("MESSAGE");
        /// The editor is hidden after a row is deleted (it comes back with a click).
        bool hideEditorAfterDelete = false;
        /// The window's status line under the grid: a click on a cell the editor cannot
        /// take says there why (the policy's `whyLocked`); the editor placed clears it.
        QLabel* statusLine = nullptr;
    };

    /// Makes the grid's floating editor (`txtEntry`, beside the grid in its parent
    /// widget, hidden; `editor()`), which the window lists in its tab order after the grid.
    explicit GridEntryEngine(FlexGrid* grid, QObject* parent = nullptr);
    /// An editor of the caller's own is not taken (it would become the engine's parent).
    GridEntryEngine(FlexGrid* grid, QLineEdit* editor, QObject* parent = nullptr) = delete;
    ~GridEntryEngine() override;

    FlexGrid* grid() const;
    QLineEdit* editor() const;

    // ---- Per-column tables, indexed by grid column ----
    QVector<bool> Locked;
    QVector<data::KeyRule> InputKind;
    QVector<bool> LookupOnEnter;

    // ---- The row rules ----

    /// Takes the window's row rules (owned by the engine from now on) and returns them.
    template <class P>
    P* setPolicy(std::unique_ptr<P> policy)
    {
        P* p = policy.get();
        adoptPolicy(std::move(policy));
        return p;
    }
    /// The row rules given (a policy that adds nothing before one is given).
    data::EntryPolicy& policy() const { return *m_policy; }

    /// The window's key-press handler (`txtEntry_KeyPress`), given every typed key by
    /// reference. Unset: `keyPress`, the shared shape (Enter rule, next-cell step, Esc,
    /// the column's key rule), which a window's handler normally calls too.
    std::function<void(int& keyAscii)> keyPressHandler;

    // ---- Set-up ----

    /// Lays the grid out (one fixed row and column, the header and one blank row) and
    /// fills the three tables from the columns.
    void SetupEntryGrid(const Setup& setup);
    const Setup& setup() const { return m_setup; }

    /// The nurse-request hand-over: one data row per record, field i into column i
    /// (fields beyond the grid's columns are dropped); header, widths and tables stay.
    /// The editor is hidden; a result without records leaves one blank row.
    void bindRows(const Recordset& rows);

    // ---- Grid and editor handlers ----

    /// Places the editor over the current cell unless its column is locked; then an
    /// editor that writes through and stood over another cell steps aside (`stepAside`),
    /// and a working copy is hidden.
    void grdTable_EnterCell();
    /// The cursor leaves the current cell: nothing for an editor that writes through; a
    /// working copy is hidden and emptied (and a complete row followed by a blank one).
    void grdTable_LeaveCell();
    void grdTable_GotFocus();
    /// The policy's click rule (the charge grids' price lock), then the enter-cell step.
    /// A cell the editor cannot take picks its whole row, shown selected, and the status
    /// line says why the cell is not changed there.
    void grdTable_Click();
    /// Copies the editor's text into the cell it was placed over.
    void txtEntry_Change();
    void txtEntry_GotFocus();
    /// Up and Down (`keys::Up`, `keys::Down`) move the editor a row, same column; nothing at the ends.
    void txtEntry_KeyDown(int& keyCode, int shift);
    /// Runs the key-press hook (or `keyPress`) for a typed key.
    void txtEntry_KeyPress(int& keyAscii);
    /// Deletes the current row (the one the user last picked, by a click or by the
    /// editor's moves) after a question that names it; clears the only data row instead.
    void cmdDelete_Click();
    /// The delete key (F3 of the request grids): the editor's row goes at once, without a
    /// question (the only data row is emptied); the editor and the cursor then stand
    /// on the code cell of the last row. A row without entries stays.
    void DeleteRow();
    /// The request grids' F3: pressed anywhere in `window` that no control of it takes,
    /// it runs `DeleteRow`.
    void deleteRowOnF3(QWidget* window);

    /// Every button that reads the grid (Save, Save/Print, Accept ...) calls this first:
    /// the text the editor shows and Enter has not taken goes through the checks Enter
    /// runs (the policy's `takeTyping`). A value they pass becomes the cell's and the
    /// answer is true (so it is when nothing waits to be taken). One Enter would refuse,
    /// or one that needs a choice (a code to look up), stops the button: the user is told
    /// why, beginning with `nothingDone` ("Nothing was saved"), and the cursor, the
    /// editor, its text and the focus stay on the cell; the answer is false. What the
    /// box shows is never silently replaced.
    bool takeTyping(const QString& nothingDone = QStringLiteral("Nothing was saved"));
    /// A button beside the grid that works on its rows (the package picker, Delete, a
    /// discount) takes the editor off its cell as a click on another cell does: a value
    /// typed over a price, quantity or amount is taken as Enter takes it, a department or
    /// code not entered goes back to the row's own, the status line saying so. False
    /// when the value stays (Enter would refuse it): the editor is back on its cell with
    /// the text as typed, the user was told, and the button does nothing: every cell,
    /// note and the total stand as before (a refused quantity empties no amount).
    bool leaveTypingForButton();
    /// A check box beside the grid whose click re-prices or totals the grid (Stat,
    /// Discount) leaves the typing as a button beside the grid does. When the value
    /// stays, the click is undone: the box goes back as it stood, the grid and total as
    /// they were, its handler not run again, and the answer is false (the handler then
    /// does nothing).
    bool leaveTypingForBox(QAbstractButton* box);
    /// A click on such a box and the re-pricing or totalling it makes (`work`) as one
    /// step: the typing is left first (`leaveTypingForBox`; false when it stays, nothing
    /// done), then `work` runs. When it fails, the box and every cell of the grid, the
    /// total box and the status line are put back as they stood before the click, the
    /// typing Enter had not taken waits in the editor again over its cell (a button then
    /// takes it through Enter's checks, a click elsewhere leaves it as before), and the
    /// failure goes on to the handler's boundary, which tells it once.
    bool boxStep(QAbstractButton* box, const std::function<void()>& work);
    /// The editor stands over a cell with text the user typed that Enter has not taken.
    /// The user moving it to another cell (a click, Up, Down, a working copy's Home or
    /// End) or out of the grid (Tab) takes that text first (the policy's `leaveTyping`;
    /// a working copy's `takeTyping`, as a button does): taken, it goes on, the status
    /// line telling what the rules said of it; otherwise it stays, with the text as
    /// typed, and the user is told why.
    bool typingPending() const;

    /// Pastes text into the editor as one entry. A text kept as typed (a column with a
    /// `storedWidth`: remarks) takes what fits of it, counted in characters as a person
    /// sees them and cut at the start of one, and the user is told how much was kept; the
    /// halves of characters it brings are dropped. Any other column (a code, a number,
    /// which cut short would be another one) takes it whole when its key rule and room
    /// allow every character of it, otherwise refuses it with a message that says why,
    /// the cell left as it was. Ctrl+V, Shift+Insert, the editor's menu and the middle
    /// button all paste through here.
    void pasteText(const QString& text);

    /// Rows were written into the grid behind the editor (a package picked): the text
    /// the editor shows is no longer its cell's, and what is typed into it must not go
    /// there. The cursor goes to column `col` of the last row, the editor is hidden and
    /// stands over no cell, and `focusTo` takes the focus; a click or Tab into the grid
    /// places the editor afresh, with the cell's text.
    void rowsWrittenBehind(int col, QWidget* focusTo);

    /// Where a save's refusal about the cell (`row`, `col`) leads (`ui::showRefusal`):
    /// the cursor and the editor, with the focus, over that cell where the row lets it be
    /// changed there (the policy's `correction`; its column opened first; once Enter has
    /// taken the correction, the editor goes back where entry stood), otherwise
    /// over the row: in the cursor's column where the editor may stand on that row, else
    /// in the row's first column that takes typing. A refusal about the row as a whole
    /// has column 0; one about no row (0) gives the grid the focus.
    void showRefused(int row, int col);
    /// How to correct the row where the refused cell cannot be changed there (the
    /// policy's hint), empty otherwise.
    QString correctionHint(int row, int col) const;

    // ---- Procedures ----

    /// The shared key-press shape: Enter runs the policy's Enter rule and then, unless
    /// the rule ended it, the next-cell step; Esc runs the leave-cell step; then the key
    /// passes the current column's key rule (Enter and Esc pass every rule unchanged).
    void keyPress(int& keyAscii);
    /// The current column's key rule applied to a key.
    void applyKeyRule(int& keyAscii) const;
    /// After an Enter: the policy's lookup of a `LookupOnEnter` column, otherwise the
    /// leave-cell step, `MoveToNextEntryCell` and the enter-cell step.
    void nextCellStep();

    /// The enter-cell step whatever `Locked` says.
    void PutTextBox();
    /// Hides the editor and gives the grid the focus.
    void HideCellEditor();
    /// Moves the cursor to the next unlocked cell, adding a row at the end when needed.
    /// On the last cell of row `itemLimit` when it is the last row: shows the limit
    /// message, gives the limit control the focus and answers false without moving (the
    /// caller then skips its enter-cell step, so the focus stays there).
    bool MoveToNextEntryCell();
    /// The row has something in at least one of its data columns.
    bool QualifiedRow(int row) const;
    /// `RowAdding::WhenComplete`: appends a blank row when the row and the last row are
    /// complete. Answers whether it did.
    bool AddRow(int row);

    // ---- Focus ----
    Focus focus() const { return m_focus; }
    /// Gives the editor the focus; its got-focus rules run when it did not have it.
    void focusEditor();
    /// Gives the grid the focus; `grdTable_GotFocus` runs when it did not have it.
    void focusGrid();
    /// Gives the focus to another control of the window.
    void focusElsewhere(QWidget* w);

    /// The cell the editor was last placed over (-1 before the first placing).
    int editRow() const { return m_editRow; }
    int editCol() const { return m_editCol; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* m_f3Window = nullptr; // deleteRowOnF3's window
    // Focus changes the engine makes itself: the filter leaves the state to them.
    struct Driving {
        explicit Driving(GridEntryEngine* e);
        ~Driving();
        GridEntryEngine* m_e;
    };
    class View;
    // A rule at work (an Enter rule, a lookup, a save taking the typing): the editor it
    // moves is not the user leaving a cell.
    struct Ruling {
        explicit Ruling(GridEntryEngine* e) : m_e(e) { ++m_e->m_ruling; }
        ~Ruling() { --m_e->m_ruling; }
        GridEntryEngine* m_e;
    };
    void adoptPolicy(std::unique_ptr<data::EntryPolicy> policy);
    /// The grid as the user sees it: every cell with its note, the total box, the status
    /// line, and the typing Enter has not taken (its cell and text).
    struct Standing {
        struct Cell {
            QString text, note;
        };
        QVector<Cell> cells;
        int rows = 0;
        int cols = 0;
        QString total, status;
        bool pending = false;
        int typedRow = -1;
        int typedCol = -1;
        QString typed;
    };
    Standing standing() const;
    /// The grid as it stood (the status line too with `withStatus`); the typing pending
    /// then waits in the editor again over its cell.
    void putBack(const Standing& st, bool withStatus);
    /// The user is moving the editor to (row, col): text typed over its own cell and not
    /// entered goes through the policy's `leaveTyping` first. False when it stays: the
    /// cursor, the editor and the focus are back on its cell, and the user was told.
    bool leaveTyping(int row, int col);
    /// The typing over (row, col) was taken: nothing waits there, and the editor shows
    /// the cell's value.
    void typingTaken(int row, int col);
    /// The typing over (row, col) was not taken: the user is told why (headed by
    /// `nothingDone` when a button stopped), and the cursor, the editor with the text as
    /// typed, and the focus go back to that cell.
    void typingRefused(const data::TypedEntry& answer, int row, int col, const QString& typed,
                       const QString& nothingDone);
    void placeEditor(bool checkLock);
    bool workingCopy() const { return m_setup.editorMode == EditorMode::WorkingCopy; }
    /// The leave-cell step of a working copy: the editor hidden and emptied, and a
    /// complete row followed by a blank one.
    void leaveCell(int row, int col);
    /// The user moved the cursor to (row, col), a cell the editor cannot take: the row is
    /// picked whole and the status line says why (or what became of the typing left,
    /// `leftNote`).
    void cannotStand(int row, int col, const QString& leftNote);
    bool editable(int row, int col) const;
    /// The column is one the user sees and types into: it has a header and a width.
    bool shown(int col) const;
    /// The status line tells what the rules made of the typing left (`m_leaveNote`), once.
    void showLeaveNote();
    int lastEntryCol() const;
    /// Home and End of a working copy (the key then moves the caret too).
    void columnKey(int key);
    void renumberRows();
    void editorAt(int row, int col, bool again);
    void reposition();
    /// The editor's cell scrolled into view as the grid now stands, and the editor over
    /// it (`Later`: once the events of a change of the grid's layout are done).
    void keepEditorInView();
    void keepEditorInViewLater();
    void followEditor();
    void skipCell();
    void hideEditor();
    void editorFocusedByUser();
    bool editorKey(QKeyEvent* k);
    /// A key that reached the grid itself, the editor standing elsewhere or hidden (a row
    /// picked by a click or by Up or Down, a cell the editor cannot take): Up and Down are
    /// the editor's own row moves, and a typed character opens the editor where the row
    /// takes it and is typed there. True when the key is used up here.
    bool gridKey(QKeyEvent* k);
    /// A character typed on the grid's current row: the editor opened over the cell the
    /// row takes typing in (its own cell, a blank row's first, or where Enter goes next:
    /// on the row, or on the blank row after it, added as Enter adds it) and the key typed
    /// into it; with no such cell (Enter would go into another row's entries) the key is
    /// refused, the bell heard and the status line saying why.
    void typedOnRow(const QKeyEvent* k);
    /// Tab and Shift+Tab in the editor: on to the control after the grid in the window's
    /// tab order, or back to the one before it (the editor is the grid's, never a stop
    /// of its own, and going back to the grid would only place it again).
    void leaveGrid(bool forward);
    void removeRow(int row);
    /// Why a paste of `text` into column `col` is refused (empty: it is taken, whole or,
    /// in a text kept as typed, what fits of it).
    QString pasteRefusal(int col, const QString& text) const;
    /// What a column of whole units (`KeyRule::Digits`) takes, for a refusal of a
    /// character typed or pasted there.
    QString wholeUnitsOnly(int col) const;
    /// The editor's text with `typed` in place of its selection is whole characters that
    /// column `col` holds.
    bool takesTyped(int col, const QString& typed) const;
    /// `typed` found no room in column `col`: the bell, and the status line saying why
    /// the cell shows less than was typed.
    void refuseForRoom(int col, const QString& typed);
    /// The editor's text selected whole (when it is shown), so the next keys replace it.
    void selectEditorText();
    /// A working copy's `row` holds nothing but the text the editor typed over it shows.
    bool onlyTypingOn(int row) const;
    /// An input method's text: what the column's rules and room take of it goes in (a
    /// text kept as typed keeps what fits), the rest is refused with the bell.
    void composed(QInputMethodEvent* e);
    /// The focus back to the grid's typing after the Delete button: the editor when it
    /// stands over a cell (back over the cell it stepped aside from), in the cell the row
    /// now standing there takes (`entryColOn`), otherwise the grid itself.
    void focusAfterDelete();
    /// The column the editor takes on `row` coming from `col`: `col` where the row takes
    /// typing there, otherwise the nearest cell before it that the row takes, else the
    /// nearest after it; -1 when the row takes none.
    int entryColOn(int row, int col) const;
    /// The cursor has left the editor's cell for one the editor cannot take (a locked
    /// cell clicked to pick its row): the editor steps aside, hidden, so that nothing is
    /// typed into a cell the highlight has left; it keeps its cell, which a Delete's end
    /// brings it back to. The grid keeps the focus the editor had.
    void stepAside();

    QPointer<FlexGrid> m_grid;
    QPointer<QLineEdit> m_editor;
    // The editor as the event filter compares it: an identity only, never used to reach
    // the object (while the editor is destroyed it is no longer a QLineEdit).
    const QObject* m_editorObject = nullptr;
    // The grid as the event filter compares it: a plain address, still valid while the
    // grid is being destroyed.
    const QObject* m_gridObject = nullptr;
    const QObject* m_viewportObject = nullptr; // the grid's viewport, compared the same way
    Setup m_setup;
    std::unique_ptr<View> m_view;
    std::unique_ptr<data::EntryPolicy> m_policy;
    Focus m_focus = Focus::Elsewhere;
    int m_editRow = -1;
    int m_editCol = -1;
    bool m_steppedAside = false; // hidden by stepAside, its cell kept
    bool m_typed = false;        // typed into since placed over its cell or last entered
    // A character a column of whole units refused was the last key: the digits typed
    // straight after it are refused with it.
    bool m_wholeCut = false;
    QString m_leaveNote;         // what the policy made of the typing last left, to tell
    // A save's refusal put the editor over a cell to correct (`showRefused`): the cell,
    // and where entry stood before, where Enter goes back once the correction is taken.
    struct Cell {
        int row = -1;
        int col = -1;
    };
    Cell m_correcting;
    Cell m_resume;
    /// After Enter took the correction of a refused cell: the cursor back where entry
    /// stood. False when there is no such place (the next cell follows as usual).
    bool resumeAfterCorrection(int row, int col);
    bool m_writingEditor = false;
    bool m_pressFocus = false; // the grid took the focus from a mouse press
    bool m_inViewPending = false;
    int m_driving = 0;
    int m_ruling = 0;
};
