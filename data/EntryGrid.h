#pragma once

#include <QString>
#include <QVector>

/// An entry grid as the rules of its rows see it, without widgets: the cells, the
/// columns a window sets up, the cursor, the per-column locks, the editor's text and
/// the few moves a row rule makes. The grid-entry engine (`ui/GridEntryEngine.h`)
/// answers these over a real grid; each window gives the engine the row rules of its
/// own grid as an `EntryPolicy` (the charge grids `charges::ChargeEntryPolicy`, a
/// request grid its own), so the engine never knows what a column means.
namespace data {

/// The cells of a grid: header row 0, data rows 1 to rows() - 1.
class GridCells {
public:
    virtual ~GridCells() = default;
    virtual int rows() const = 0;
    virtual QString text(int row, int col) const = 0;
    virtual void setText(int row, int col, const QString& text) = 0;
    /// A note a rule keeps with a cell's text, never shown; new text drops it. Cells that
    /// keep no notes answer empty.
    virtual QString note(int row, int col) const { (void)row; (void)col; return QString(); }
    virtual void setNote(int row, int col, const QString& note) { (void)row; (void)col; (void)note; }
};

/// A grid whose rows come and go (the request side's orders and profile grids): its
/// cells, its column count, and rows added at the end or removed.
class GridRows : public GridCells {
public:
    virtual int cols() const = 0;
    /// Adds one empty row at the end.
    virtual void addRow() = 0;
    /// Removes a data row (never the last one: the caller blanks that instead).
    virtual void removeRow(int row) = 0;
};

/// How a column of an entry grid takes typed keys (its entry in the `InputKind` table).
enum class KeyRule : short {
    None = 0,      ///< every key as typed
    UpperCase = 1, ///< letters upper-cased as they are typed
    Digits = 2,    ///< digits and control keys only (Backspace, Ctrl+V ...)
    Price = 3,     ///< no key rule; the number is read on Enter
    Number = 4,    ///< digits, ".", "/" and control keys only (a quantity typed as a number)
};

/// One column of an entry grid as its window sets it up: the header caption, the width
/// (twips; 0 hides a column that still carries data, -1 keeps the grid's default) and
/// the column's entries of the three per-column tables at set-up.
struct GridColumn {
    QString header;
    int width = -1;
    bool locked = true;
    KeyRule inputKind = KeyRule::None;
    bool lookupOnEnter = false;
    /// The editor's longest text in this column, in characters as a person sees them (a
    /// letter with its accents, an emoji with its joined parts: `ui/Graphemes.h`); 0: no
    /// limit. The text also holds no more UTF-16 units than `storedWidth`, or than this
    /// where `storedWidth` is 0.
    int maxLength = 0;
    /// Prices and amounts: the grid shows them as every amount on screen shows
    /// (`fmt::Grouped`), whatever the text a rule wrote ("18" shows "18.00"). A click into
    /// one showing nothing (0.00), not typed into, selects it: what is typed replaces it.
    bool money = false;
    /// The row's key (the charge grids' department and code): this column and every one
    /// left of it stay in view while the cursor stands in a column far to the right.
    bool keepInView = false;
    /// A text kept as typed (remarks, a description typed by hand): the width, in UTF-16
    /// units, of the column it is stored in, which its `maxLength` characters may not
    /// fill past (an emoji takes two units or more). A paste longer than such a column
    /// keeps what fits, cut at the start of a character, and the user is told how much.
    /// 0: a code or a number, which cut short would be another one: `maxLength` is its
    /// stored width too, and a paste goes in whole or is refused.
    int storedWidth = 0;
};

/// What a column's Enter rule leaves to the engine.
enum class EnterOutcome {
    GoOn,  ///< the next-cell step follows (lookup or move on)
    Ended, ///< the rule has placed the cursor itself (or refused): nothing follows
};

/// What a lookup on Enter (`EntryPolicy::lookup`) made of the text typed.
enum class Looked {
    No,       ///< no lookup: the next-cell step follows as in any other column
    Placed,   ///< looked up; the rules have placed the cursor themselves
    /// Looked up and nothing taken (nothing found): the editor stays over its cell with
    /// the text as typed, which waits as typing Enter has not taken. A click on another
    /// cell or a button then takes it as such (`leaveTyping`, `takeTyping`).
    NotTaken,
};

/// What a button that reads the grid (Save, Accept ...) makes of the text the editor
/// holds and Enter has not taken: the policy takes it through the checks Enter runs,
/// without moving on and without a word of its own.
struct TypedEntry {
    enum Kind {
        Taken,       ///< the cell holds it as Enter would have made it
        Refused,     ///< Enter would refuse it (`reason` says why); nothing changed
        NeedsChoice, ///< Enter would look it up or ask; nothing changed
    };
    Kind kind = Taken;
    /// Why not; for a value the user left (`leaveTyping`) and taken, what the rules made
    /// of it, for the status line (empty: nothing to tell).
    QString reason;
};

/// The engine as a row policy works on it: its cells, rows a rule adds or removes (a
/// removed row above the editor's moves the editor with its cell), and the cursor.
class EntryGrid : public GridRows {
public:
    /// The grid's cursor.
    virtual int row() const = 0;
    virtual int col() const = 0;
    virtual void setCol(int col) = 0;
    /// The column's entry in the engine's `Locked` table (a missing column is locked).
    virtual bool locked(int col) const = 0;
    virtual void setLocked(int col, bool locked) = 0;
    /// What the editor holds now.
    virtual QString editorText() const = 0;
    /// Places the editor over the cursor's cell unless its column is locked.
    virtual void enterCell() = 0;
    /// Leaves the current cell for the next unlocked one (the got-focus skip).
    virtual void skipCell() = 0;
    /// Shows a total in the total box the window set up (nothing without one).
    virtual void showTotal(const QString& text) = 0;
    /// Says something on the window's status line under the grid (nothing without one),
    /// until the editor is placed again.
    virtual void showStatus(const QString& text) { (void)text; }
    /// Repainting on or off while a rule reads many cells.
    virtual bool redraw() const = 0;
    virtual void setRedraw(bool on) = 0;
};

/// The row semantics of one kind of entry grid: what a click, the editor's focus, Enter
/// in a column, a lookup column and a deleted row mean. The engine asks its policy at
/// those moments; every answer has a default that does nothing of its own.
class EntryPolicy {
public:
    virtual ~EntryPolicy() = default;
    /// Called once by the engine that takes the policy.
    void attach(EntryGrid* grid) { m_grid = grid; }
    EntryGrid& grid() const { return *m_grid; }

    /// A click on the grid, before the editor is placed (the cursor is already there).
    virtual void cellClicked(int row, int col) { (void)row; (void)col; }
    /// The editor has gained the focus over the grid's current cell.
    virtual void editorGotFocus() {}
    /// Enter in a column, before the next-cell step.
    virtual EnterOutcome enter(int col) { (void)col; return EnterOutcome::GoOn; }
    /// Enter in a column whose `LookupOnEnter` is set: what the policy made of the text
    /// (`Looked::No` moves on as in any other column).
    virtual Looked lookup(int row, int col, const QString& text)
    {
        (void)row;
        (void)col;
        (void)text;
        return Looked::No;
    }
    /// A row has been deleted (or the only one cleared).
    virtual void rowsDeleted() {}
    /// The user typed or pasted into the editor over (row, col).
    virtual void cellTyped(int row, int col) { (void)row; (void)col; }
    /// The grid is about to be filled afresh: what the rules keep of a row by its
    /// number no longer holds.
    virtual void rowsChanging() {}
    /// The editor now stands over (row, col) and shows that cell's text, however it got
    /// there: a move, a click, a rule, or the row under it deleted. `again` when it was
    /// placed back over the very cell it stood on (an entry refused there).
    virtual void editorPlaced(int row, int col, bool again) { (void)row; (void)col; (void)again; }
    /// A button is about to read the grid while the editor over (row, col), where the
    /// grid's cursor stands, holds text the user typed and Enter has not taken (a working
    /// copy's text that is not its cell's; typing into an editor that writes through since
    /// it was placed or last entered). Take it as Enter would, through the same checks,
    /// but stay on the cell and show nothing: the engine tells what stopped the button.
    /// By default nothing is taken without Enter.
    virtual TypedEntry takeTyping(int row, int col)
    {
        (void)row;
        (void)col;
        return {TypedEntry::NeedsChoice, {}};
    }
    /// The user moves the editor from (row, col), where the grid's cursor stands again,
    /// to another cell (a click on the grid, Up or Down) while it holds text typed there
    /// that Enter has not taken (an editor that writes through: the cell shows it already).
    /// Taken: the cell holds it as Enter would have made it (priced, totalled), or as it
    /// was before the typing (the answer's `reason` then says so on the status line), and
    /// the editor goes on to the other cell; otherwise the editor stays, its text as typed,
    /// and the engine tells why. (A working copy's typing, which never reached the cell,
    /// is taken through `takeTyping` instead.) By default the cell keeps what was typed, as a grid without
    /// Enter rules has nothing more to make of it.
    virtual TypedEntry leaveTyping(int row, int col)
    {
        (void)row;
        (void)col;
        return {};
    }
    /// How the delete question names a row, so the user sees which one goes (empty: the
    /// question alone).
    virtual QString rowCaption(int row) const { (void)row; return QString(); }

    /// May the editor stand over this cell of an unlocked column? A request grid keeps
    /// it to the code until the row holds an exam. Asked when the editor is placed and
    /// when the engine looks for the next cell.
    virtual bool mayEdit(int row, int col) const { (void)row; (void)col; return true; }
    /// The row's own kind takes typing in this cell whatever lock a rule left on its
    /// column for another row (a doctor's fee's amount, which the next line's lookup
    /// locked): a click, Up or Down, or a refusal puts the editor there all the same.
    virtual bool rowOpens(int row, int col) const { (void)row; (void)col; return false; }
    /// The row is complete: a grid that adds rows when complete (`RowAdding::WhenComplete`)
    /// appends its blank row after it.
    virtual bool rowComplete(int row) const { (void)row; return true; }
    /// A row is about to be deleted or emptied by the user (the Delete button after its
    /// question, or the delete key): what the row brought with it can go first.
    virtual void rowDeleting(int row) { (void)row; }

    /// Where a save's refusal about the cell (row, col) is corrected: in the cell itself
    /// (`inCell`: the editor goes there, whatever the column's lock, after `correcting`),
    /// or, where the row does not let that cell be changed, on the row, as `hint` says
    /// (added to the refusal's message).
    struct Correction {
        bool inCell = false;
        QString hint;
    };
    /// By default a cell is corrected in place when the editor may stand over it now.
    virtual Correction correction(int row, int col) const { return {!grid().locked(col) && mayEdit(row, col), {}}; }
    /// The editor is about to stand over a refused cell to correct it: the column opened
    /// as the row's own rules open it (a lock another row's item left behind).
    virtual void correcting(int row, int col) { (void)row; (void)col; }
    /// Why a cell the editor cannot stand over is not changed there, as the status line
    /// tells it when the user clicks the cell (empty: the engine's general words).
    virtual QString whyLocked(int row, int col) const { (void)row; (void)col; return QString(); }

private:
    EntryGrid* m_grid = nullptr;
};

} // namespace data
