#include "ui/GridEntryEngine.h"

#include "data/Formats.h"
#include "data/KeyCodes.h"
#include "data/Messages.h"
#include "data/Money.h"
#include "data/Recordset.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/FormParts.h"
#include "ui/GridCells.h"
#include "ui/Graphemes.h"
#include "ui/TypedKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <exception>
#include <utility>

using data::KeyRule;

namespace {

const QString kNoEntries = QStringLiteral("Row cannot be deleted because there are no entries yet.");
const QString kConfirmDelete = QStringLiteral("Are you sure to delete the request?");
const QString kMessageTitle = QStringLiteral("MESSAGE");

// The placing steps ignore their own failures one by one: a step that cannot run
// leaves the editor as the step before left it.
template <class F>
void step(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

} // namespace

// The engine as its policy sees it.
class GridEntryEngine::View : public data::EntryGrid {
public:
    explicit View(GridEntryEngine* e) : m_e(e), m_cells(e->m_grid.data()) {}
    int rows() const override { return m_cells.rows(); }
    QString text(int row, int col) const override { return m_cells.text(row, col); }
    void setText(int row, int col, const QString& text) override { m_cells.setText(row, col, text); }
    QString note(int row, int col) const override { return m_cells.note(row, col); }
    void setNote(int row, int col, const QString& note) override { m_cells.setNote(row, col, note); }
    int cols() const override { return m_e->m_grid->Cols(); }
    void addRow() override { m_e->m_grid->AddItem(QString()); }
    void removeRow(int row) override { m_e->removeRow(row); }
    int row() const override { return m_e->m_grid->Row(); }
    int col() const override { return m_e->m_grid->Col(); }
    void setCol(int col) override { m_e->m_grid->setCol(col); }
    bool locked(int col) const override { return m_e->Locked.value(col, true); }
    void setLocked(int col, bool locked) override
    {
        if (col >= 0 && col < m_e->Locked.size())
            m_e->Locked[col] = locked;
    }
    QString editorText() const override { return m_e->m_editor->text(); }
    void enterCell() override { m_e->grdTable_EnterCell(); }
    void skipCell() override { m_e->skipCell(); }
    void showTotal(const QString& text) override
    {
        if (m_e->m_setup.totalBox)
            m_e->m_setup.totalBox->setText(text);
    }
    void showStatus(const QString& text) override
    {
        if (m_e->m_setup.statusLine)
            m_e->m_setup.statusLine->setText(text);
    }
    bool redraw() const override { return m_e->m_grid->Redraw(); }
    void setRedraw(bool on) override { m_e->m_grid->setRedraw(on); }

private:
    GridEntryEngine* m_e;
    ui::FlexGridCells m_cells;
};

namespace {
// The floating editor: a frameless box beside the grid, hidden until the first cell is
// entered.
QLineEdit* makeEditor(FlexGrid* grid)
{
    QWidget* const host = grid->parentWidget() ? grid->parentWidget() : grid;
    QLineEdit* editor = ui::box(host, "txtEntry", false);
    editor->setAccessibleName(QStringLiteral("Entry"));
    editor->setFrame(false);
    editor->setVisible(false);
    return editor;
}
} // namespace

GridEntryEngine::GridEntryEngine(FlexGrid* grid, QObject* parent)
    : QObject(parent), m_grid(grid), m_editor(makeEditor(grid))
{
    m_editorObject = m_editor.data();
    m_gridObject = grid;
    m_view = std::make_unique<View>(this);
    adoptPolicy(std::make_unique<data::EntryPolicy>());
    m_editor->installEventFilter(this);
    m_grid->installEventFilter(this);
    m_viewportObject = m_grid->viewport();
    m_grid->viewport()->installEventFilter(this);
    // Text reaches a cell typed or pasted, each through its column's rules; a drop would
    // pass them by.
    m_editor->setAcceptDrops(false);
    ui::on(m_editor.data(), &QLineEdit::textChanged, this, [this] {
        if (!m_writingEditor)
            txtEntry_Change();
    });
    // What the user types or pastes, as against what the program writes into the editor.
    connect(m_editor.data(), &QLineEdit::textEdited, this, [this] {
        m_typed = true;
        if (m_editRow >= 0 && m_editCol >= 0)
            m_policy->cellTyped(m_editRow, m_editCol);
    });
    ui::on(m_grid.data(), &FlexGrid::Click, this, [this] { grdTable_Click(); });
    ui::on(m_grid.data(), &FlexGrid::EnterCell, this, [this] { grdTable_EnterCell(); });
    // The editor follows its cell when the grid scrolls under it.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { reposition(); });
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { reposition(); });
    // A column widened by what is typed (or by a description a rule wrote), a row added
    // or taken away: the cell typed into is brought back into view, the editor over it.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { keepEditorInViewLater(); });
    connect(m_grid->verticalHeader(), &QHeaderView::sectionResized, this, [this] { keepEditorInViewLater(); });
    connect(m_grid->model(), &QAbstractItemModel::rowsInserted, this, [this] { keepEditorInViewLater(); });
    connect(m_grid->model(), &QAbstractItemModel::rowsRemoved, this, [this] { keepEditorInViewLater(); });
}

FlexGrid* GridEntryEngine::grid() const { return m_grid.data(); }

QLineEdit* GridEntryEngine::editor() const { return m_editor.data(); }

void GridEntryEngine::adoptPolicy(std::unique_ptr<data::EntryPolicy> policy)
{
    m_policy = std::move(policy);
    m_policy->attach(m_view.get());
}

GridEntryEngine::~GridEntryEngine()
{
    if (m_editor)
        m_editor->removeEventFilter(this);
    if (m_grid) {
        m_grid->removeEventFilter(this);
        m_grid->viewport()->removeEventFilter(this);
    }
}

// ---- Set-up ----

void GridEntryEngine::SetupEntryGrid(const Setup& setup)
{
    m_setup = setup;
    const int cols = int(setup.columns.size());
    Locked.fill(false, cols);
    InputKind.fill(KeyRule::None, cols);
    LookupOnEnter.fill(false, cols);

    m_grid->setRows(2);
    m_grid->setCols(cols);
    m_grid->setFixedCols(1);
    m_grid->setFixedRows(1);
    for (int c = 0; c < cols; ++c) {
        const data::GridColumn& col = setup.columns.at(c);
        if (col.width >= 0)
            m_grid->setColWidth(c, col.width);
        m_grid->setTextMatrix(0, c, col.header);
        m_grid->setColFormat(c, col.money ? data::fmt::Grouped : QStringView());
        Locked[c] = col.locked;
        InputKind[c] = col.inputKind;
        LookupOnEnter[c] = col.lookupOnEnter;
    }
    // The row's key columns stay in view while the cursor is far to the right.
    int frozen = 0;
    for (int c = 0; c < cols; ++c)
        if (setup.columns.at(c).keepInView)
            frozen = c + 1;
    m_grid->setFrozenCols(frozen);
    // A grid set up again (after a save) starts empty: nothing of the last slip's first
    // row may stay behind in the one row left.
    for (int c = 0; c < cols; ++c)
        m_grid->setTextMatrix(1, c, QString());
    // Nor its total: the total shows the rows there are.
    if (setup.totalBox)
        setup.totalBox->clear();
    m_grid->setRow(1);
    m_grid->setCol(1);
    hideEditor();
    m_editRow = -1;
    m_editCol = -1;
    m_steppedAside = false;
    m_correcting = {};
}

void GridEntryEngine::bindRows(const Recordset& rows)
{
    if (m_policy)
        m_policy->rowsChanging();
    m_grid->FillRows(rows);
    if (m_grid->Rows() < 2)
        m_grid->setRows(2);
    m_grid->setRow(1);
    m_grid->setCol(1);
    hideEditor();
    m_editRow = -1;
    m_editCol = -1;
    m_steppedAside = false;
    m_correcting = {};
}

// ---- Handlers ----

void GridEntryEngine::placeEditor(bool checkLock)
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    // The fixed header row and row-number column are never typed into.
    if (row < m_grid->FixedRows() || col < m_grid->FixedCols())
        return;
    // What was typed over the cell left is taken first, or the editor stays on it.
    if (!leaveTyping(row, col))
        return;
    if ((checkLock && Locked.value(col, true) && !m_policy->rowOpens(row, col)) || !shown(col)
        || !m_policy->mayEdit(row, col)) {
        // A working copy stays hidden off the cells it may take, and the grid keeps the
        // focus the hidden editor had. An editor that writes through never stays over
        // one cell while the highlight shows another.
        if (workingCopy()) {
            hideEditor();
            if (m_focus == Focus::Editor)
                focusGrid();
        } else if (!m_editor->isHidden() && (row != m_editRow || col != m_editCol)) {
            stepAside();
        }
        showLeaveNote();
        return;
    }
    m_steppedAside = false;
    if (m_setup.statusLine)
        m_setup.statusLine->clear();
    showLeaveNote();

    const bool again = row == m_editRow && col == m_editCol;
    // Placed again over its own cell (the grid taking the focus back from it): a working
    // copy's text not yet taken stays as typed, never replaced by the cell's unseen. A
    // rule that puts it back over the cell shows the cell's.
    const bool keepTyped = again && workingCopy() && m_ruling == 0 && !m_editor->isHidden() && typingPending();
    if (!again)
        m_typed = false;
    if (row != m_correcting.row || col != m_correcting.col)
        m_correcting = {}; // the correction was left for another cell
    m_editRow = row;
    m_editCol = col;
    // The column's longest text is the engine's to keep (a key refused with the bell, a
    // paste taken whole or not at all): the editor's own limit would cut a paste short,
    // and the cell's text with it.
    step([&] { m_editor->setMaxLength(32767); });
    if (!keepTyped)
        step([&] { m_editor->setText(m_grid->TextMatrix(row, col)); });
    editorAt(row, col, again);
    step([&] {
        // The grid taking the focus from a press on a cell keeps still: the press picks
        // the cell under the pointer, and scrolling back to the editor's cell now would
        // put another cell there.
        if (!m_pressFocus)
            m_grid->keepInView(row, col);
        reposition();
    });
    step([&] {
        m_editor->setVisible(true);
        m_editor->raise();
        if (!keepTyped)
            m_editor->setSelection(0, int(m_editor->text().size()));
    });
    step([&] { focusEditor(); });
}

void GridEntryEngine::editorAt(int row, int col, bool again)
{
    m_wholeCut = false;
    // The row rules hear of every cell the editor comes to stand over, whoever moved it.
    m_policy->editorPlaced(row, col, again);
}

void GridEntryEngine::reposition()
{
    // Also run by the scroll bars, inside the grid's own changes: a cell that is not
    // there leaves the editor where it lies, never an error thrown through them.
    if (m_editRow < 0 || m_editRow >= m_grid->Rows() || m_editCol < 0 || m_editCol >= m_grid->Cols())
        return;
    // The editor lies in the grid's frame: the grid's place plus the cell's place in it.
    const QRect cell = m_grid->CellRect(m_editRow, m_editCol);
    QWidget* frame = m_editor->parentWidget();
    const QPoint origin = frame ? m_grid->mapTo(frame, cell.topLeft()) : cell.topLeft();
    m_editor->setGeometry(QRect(origin, cell.size()));
}

void GridEntryEngine::keepEditorInViewLater()
{
    // Once the change's own events are done: a column is widened in steps.
    if (m_inViewPending)
        return;
    m_inViewPending = true;
    QMetaObject::invokeMethod(this, [this] { step([&] { keepEditorInView(); }); }, Qt::QueuedConnection);
}

void GridEntryEngine::keepEditorInView()
{
    m_inViewPending = false;
    if (!m_grid || !m_editor)
        return;
    if (!m_editor->isHidden() && m_editRow >= m_grid->FixedRows() && m_editRow < m_grid->Rows()
        && m_editCol >= 0 && m_editCol < m_grid->Cols())
        m_grid->keepInView(m_editRow, m_editCol);
    reposition();
}

void GridEntryEngine::grdTable_EnterCell() { placeEditor(true); }

void GridEntryEngine::PutTextBox() { placeEditor(false); }

void GridEntryEngine::grdTable_GotFocus() { grdTable_EnterCell(); }

void GridEntryEngine::grdTable_Click()
{
    // Before the click's own rules, which read the clicked row: the row left is priced
    // as its own rules price it.
    if (!leaveTyping(m_grid->Row(), m_grid->Col()))
        return;
    const QString leftNote = m_leaveNote;
    // The cursor is on the clicked cell already: the cell left is the editor's.
    if (workingCopy() && !m_editor->isHidden())
        leaveCell(m_editRow, m_editCol);
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    m_policy->cellClicked(row, col);
    grdTable_EnterCell();
    if (row < m_grid->FixedRows() || col < m_grid->FixedCols() || row >= m_grid->Rows() || col >= m_grid->Cols())
        return;
    if (!m_editor->isHidden() && m_editRow == row && m_editCol == col)
        return;
    cannotStand(row, col, leftNote);
}

void GridEntryEngine::cannotStand(int row, int col, const QString& leftNote)
{
    // The editor could not stand there: the row is picked as a whole (what Delete acts
    // on), never one cell that looks ready for typing, and the user is told why.
    m_grid->selectWholeRow(row);
    // What became of the cell left is told first: the row it was typed over.
    if (m_setup.statusLine && !leftNote.isEmpty()) {
        m_setup.statusLine->setText(leftNote);
    } else if (m_setup.statusLine) {
        const QString why = m_policy->whyLocked(row, col);
        m_setup.statusLine->setText(why.isEmpty() ? QStringLiteral("This cell cannot be changed here.") : why);
    }
}

void GridEntryEngine::txtEntry_Change()
{
    if (workingCopy() || m_steppedAside)
        return; // only an Enter rule writes the cell; an editor stepped aside writes none
    // The cell the editor was placed over, not the grid's cursor: what is typed belongs
    // to the editor's own cell, wherever a rule has moved the cursor since.
    if (m_editRow < 0 || m_editRow >= m_grid->Rows() || m_editCol >= m_grid->Cols())
        return;
    m_grid->setTextMatrix(m_editRow, m_editCol, m_editor->text());
}

void GridEntryEngine::txtEntry_GotFocus() { m_policy->editorGotFocus(); }

void GridEntryEngine::skipCell()
{
    grdTable_LeaveCell();
    if (MoveToNextEntryCell())
        grdTable_EnterCell();
}

void GridEntryEngine::followEditor()
{
    // A deleted row above, or a rule, can move the grid's cursor away from the editor;
    // the key then belongs to the editor's cell, where the text was typed, and the
    // cursor goes back there.
    if (m_editor->isHidden() || m_editRow < m_grid->FixedRows() || m_editRow >= m_grid->Rows()
        || m_editCol < m_grid->FixedCols() || m_editCol >= m_grid->Cols())
        return;
    if (m_grid->Row() != m_editRow)
        m_grid->setRow(m_editRow);
    if (m_grid->Col() != m_editCol)
        m_grid->setCol(m_editCol);
}

void GridEntryEngine::txtEntry_KeyDown(int& keyCode, int shift)
{
    Q_UNUSED(shift);
    followEditor();
    if (keyCode != keys::Up && keyCode != keys::Down)
        return;
    const int to = m_grid->Row() + (keyCode == keys::Up ? -1 : 1);
    if (to >= 1 && to < m_grid->Rows()) {
        // The typing is taken as Enter takes it before the row is left (a working copy's
        // leave step empties the box), or the editor stays with it.
        if (!leaveTyping(-1, -1))
            return;
        const QString leftNote = m_leaveNote;
        grdTable_LeaveCell();
        m_grid->setRow(to);
        grdTable_EnterCell();
        // A row that does not take typing in this column (no item yet) is told as a
        // click on the cell tells it: the keys typed next must not seem to go there.
        const int col = m_grid->Col();
        if (m_grid->Row() == to && col >= m_grid->FixedCols() && (m_editor->isHidden() || m_editRow != to || m_editCol != col))
            cannotStand(to, col, leftNote);
    } else if (workingCopy() && !typingPending()) {
        // No row to go to: the cell's own text again; a text typed and not taken stays.
        grdTable_LeaveCell();
        grdTable_EnterCell();
    }
}

void GridEntryEngine::grdTable_LeaveCell()
{
    if (workingCopy())
        leaveCell(m_grid->Row(), m_grid->Col());
}

void GridEntryEngine::leaveCell(int row, int col)
{
    hideEditor();
    step([&] { m_editor->clear(); });
    if (m_setup.rowAdding == RowAdding::WhenComplete && row >= m_grid->FixedRows() && row < m_grid->Rows()
        && col < lastEntryCol())
        AddRow(row);
}

bool GridEntryEngine::editable(int row, int col) const
{
    return (!Locked.value(col, true) || m_policy->rowOpens(row, col)) && shown(col) && m_policy->mayEdit(row, col);
}

bool GridEntryEngine::shown(int col) const
{
    // A column without a header carries nothing typed, and a hidden one is not seen: the
    // editor never stands there, where what is typed would go unseen.
    if (col < 0 || col >= m_setup.columns.size())
        return true;
    const data::GridColumn& c = m_setup.columns.at(col);
    return c.width != 0 && !c.header.trimmed().isEmpty();
}

int GridEntryEngine::lastEntryCol() const
{
    for (int c = m_grid->Cols() - 1; c >= m_grid->FixedCols(); --c)
        if (!Locked.value(c, true) && shown(c))
            return c;
    return 0;
}

void GridEntryEngine::columnKey(int key)
{
    followEditor();
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    int target = col;
    if (key == Qt::Key_Home) {
        for (int c = col - 1; c >= m_grid->FixedCols() && target == col; --c)
            if (editable(row, c))
                target = c;
    } else if (key == Qt::Key_End) {
        for (int c = col + 1; c <= lastEntryCol() && target == col; ++c)
            if (editable(row, c))
                target = c;
    }
    // Home or End with no cell to go to only moves the caret: text typed and not yet
    // entered stays (End in the last column must not empty the remarks typed there).
    if (target == col)
        return;
    // The typing is taken as Enter takes it before the cell is left, or stays.
    if (!leaveTyping(-1, -1))
        return;
    grdTable_LeaveCell();
    if (target != col)
        m_grid->setCol(target);
    grdTable_EnterCell();
}

void GridEntryEngine::txtEntry_KeyPress(int& keyAscii)
{
    // Esc does nothing to a cell, nor to the row the cursor stands on (Delete acts on
    // it).
    if (keyAscii != keys::Escape)
        followEditor();
    const Ruling ruling(this);
    if (keyPressHandler)
        keyPressHandler(keyAscii);
    else
        keyPress(keyAscii);
}

void GridEntryEngine::keyPress(int& keyAscii)
{
    if (keyAscii == keys::Enter) {
        const Ruling ruling(this);
        const EnterOutcome outcome = m_policy->enter(m_grid->Col());
        if (outcome == EnterOutcome::Ended) {
            // A value the rule refused stays to be mended, selected whole: the keys typed
            // next replace it, never join it ("0" refused, then "100", is not 010).
            selectEditorText();
            return;
        }
        m_typed = false; // the rule took it
        nextCellStep();
    } else if (keyAscii == keys::Escape && !workingCopy()) {
        grdTable_LeaveCell();
    }
    applyKeyRule(keyAscii);
}

void GridEntryEngine::applyKeyRule(int& keyAscii) const
{
    switch (InputKind.value(m_grid->Col(), KeyRule::None)) {
    case KeyRule::UpperCase:
        if (keyAscii > 0)
            keyAscii = int(QChar(char16_t(keyAscii)).toUpper().unicode());
        break;
    case KeyRule::Digits:
        if (keyAscii >= 32 && !(keyAscii >= '0' && keyAscii <= '9'))
            keyAscii = 0;
        break;
    case KeyRule::Number:
        if (keyAscii >= 32 && !(keyAscii >= '0' && keyAscii <= '9') && keyAscii != '.' && keyAscii != '/')
            keyAscii = 0;
        break;
    case KeyRule::None:
    case KeyRule::Price:
        break;
    }
}

void GridEntryEngine::nextCellStep()
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    if (LookupOnEnter.value(col, false)) {
        const data::Looked looked = m_policy->lookup(row, col, m_grid->TextMatrix(row, col));
        if (looked == data::Looked::NotTaken) {
            // Nothing was found for it: the text still waits for an Enter that takes it,
            // and a click elsewhere or a button deals with it as with any such typing.
            if (!m_editor->isHidden() && m_editRow == row && m_editCol == col)
                m_typed = true;
            return;
        }
        if (looked == data::Looked::Placed)
            return;
    }
    grdTable_LeaveCell();
    if (resumeAfterCorrection(row, col) || MoveToNextEntryCell())
        grdTable_EnterCell();
}

bool GridEntryEngine::resumeAfterCorrection(int row, int col)
{
    const Cell correcting = m_correcting;
    const Cell resume = m_resume;
    m_correcting = {};
    if (correcting.row != row || correcting.col != col || (resume.row == row && resume.col == col))
        return false;
    // The rows below the corrected one are not entry's next cells: the next key would
    // land on a filled row. Entry goes on where it stood when the save was pressed.
    if (resume.row < m_grid->FixedRows() || resume.row >= m_grid->Rows() || resume.col < m_grid->FixedCols()
        || resume.col >= m_grid->Cols() || !editable(resume.row, resume.col))
        return false;
    m_grid->setRow(resume.row);
    m_grid->setCol(resume.col);
    return true;
}

void GridEntryEngine::rowsWrittenBehind(int col, QWidget* focusTo)
{
    // A cell typed over before the rows came is now another row's.
    m_policy->rowsChanging();
    m_grid->setRow(m_grid->Rows() - 1);
    m_grid->setCol(col);
    focusElsewhere(focusTo);
    hideEditor();
    m_editRow = -1;
    m_editCol = -1;
    m_steppedAside = false;
    m_correcting = {};
}

void GridEntryEngine::stepAside()
{
    const bool hadFocus = m_focus == Focus::Editor;
    hideEditor();
    m_steppedAside = true;
    if (hadFocus) {
        m_focus = Focus::Grid;
        Driving d(this);
        m_grid->setFocus(Qt::OtherFocusReason);
    }
}

QString GridEntryEngine::correctionHint(int row, int col) const
{
    if (row < m_grid->FixedRows() || row >= m_grid->Rows() || col < m_grid->FixedCols() || col >= m_grid->Cols())
        return QString();
    return m_policy->correction(row, col).hint;
}

void GridEntryEngine::showRefused(int row, int col)
{
    if (row < m_grid->FixedRows() || row >= m_grid->Rows()) {
        focusGrid();
        return;
    }
    if (col >= m_grid->FixedCols() && col < m_grid->Cols() && m_policy->correction(row, col).inCell) {
        // Where entry stood: the editor's cell, unless it was hidden or stepped aside.
        const bool standing = !m_editor->isHidden() && !m_steppedAside && m_editRow >= m_grid->FixedRows()
            && m_editRow < m_grid->Rows() && m_editCol >= m_grid->FixedCols();
        m_resume = standing ? Cell{m_editRow, m_editCol} : Cell{};
        m_correcting = {row, col};
        m_policy->correcting(row, col);
        m_grid->setRow(row);
        m_grid->setCol(col);
        PutTextBox();
        return;
    }
    // The row: never the refused cell itself, which the row does not let be changed.
    const int refused = col;
    auto takesTyping = [&](int c) { return c != refused && editable(row, c); };
    int at = m_grid->Col();
    for (int c = m_grid->FixedCols(); !takesTyping(at) && c < m_grid->Cols(); ++c)
        at = c;
    m_grid->setRow(row);
    if (!takesTyping(at)) {
        focusGrid();
        return;
    }
    m_grid->setCol(at);
    if (m_editor->isHidden() || m_editRow != row || m_editCol != at)
        PutTextBox();
    else
        focusEditor();
}

void GridEntryEngine::HideCellEditor()
{
    hideEditor();
    focusGrid();
}

bool GridEntryEngine::MoveToNextEntryCell()
{
    const int cols = m_grid->Cols();
    const int row = m_grid->Row();
    const bool whenComplete = m_setup.rowAdding == RowAdding::WhenComplete;
    if (whenComplete)
        AddRow(row);
    int next = -1;
    for (int c = m_grid->Col() + 1; c < cols && next < 0; ++c)
        if (editable(row, c))
            next = c;
    if (next < 0) {
        for (int c = 1; c < cols && next < 0; ++c)
            if (!Locked.value(c, true) && shown(c))
                next = c;
        if (next < 0)
            next = 0;
        if (whenComplete) {
            // The row's first cell again when no row follows (an incomplete last row).
            if (row < m_grid->Rows() - 1)
                m_grid->setRow(row + 1);
            m_grid->setCol(next);
            return true;
        }
        if (m_grid->Rows() == m_grid->Row() + 1) {
            if (m_setup.itemLimit > 0 && m_grid->Row() == m_setup.itemLimit) {
                MsgBox(m_setup.limitMessage, vbInformation | vbOKOnly);
                focusElsewhere(m_setup.limitFocus);
                return false;
            }
            m_grid->AddItem(QString());
        }
        m_grid->setRow(m_grid->Row() + 1);
    }
    m_grid->setCol(next);
    return true;
}

bool GridEntryEngine::QualifiedRow(int row) const
{
    for (int c = 1; c < m_grid->Cols(); ++c)
        if (!m_grid->TextMatrix(row, c).trimmed().isEmpty())
            return true;
    return false;
}

bool GridEntryEngine::AddRow(int row)
{
    const int last = m_grid->Rows() - 1;
    // Never a second blank row: the last row must be complete first.
    if (m_grid->Rows() >= 3 && !m_policy->rowComplete(last))
        return false;
    if (!m_policy->rowComplete(row))
        return false;
    m_grid->AddItem(QString());
    m_grid->setTextMatrix(m_grid->Rows() - 1, 0, QString::number(m_grid->Rows() - 1));
    return true;
}

void GridEntryEngine::removeRow(int row)
{
    m_correcting = {}; // the rows it named have moved
    m_grid->RemoveItem(row);
    // The editor sits over the same place; its cell is now the row that moved up into it
    // (or the new last row).
    if (m_editRow > row || m_editRow >= m_grid->Rows())
        --m_editRow;
    // An editor placed over no cell (the rows were written behind it) stands over none
    // still: half a cell (a row without a column) is no place to put it.
    if (m_editCol < 0)
        m_editRow = -1;
    else if (m_editRow == row || m_editRow < 1)
        m_editRow = m_grid->Row();
    step([&] { reposition(); });
}

void GridEntryEngine::renumberRows()
{
    for (int i = 1; i < m_grid->Rows(); ++i)
        m_grid->setTextMatrix(i, 0, QString::number(i)); // the row-number column
}

void GridEntryEngine::DeleteRow()
{
    followEditor();
    const int row = m_grid->Row();
    if (row < m_grid->FixedRows() || row >= m_grid->Rows() || !QualifiedRow(row))
        return;
    m_policy->rowDeleting(row);
    hideEditor();
    step([&] { m_editor->clear(); });
    if (m_grid->Rows() < 3) {
        for (int c = 1; c < m_grid->Cols(); ++c)
            m_grid->setTextMatrix(row, c, QString());
    } else {
        removeRow(row);
    }
    renumberRows();
    m_policy->rowsDeleted();
    // The editor and the cursor agree: both on the first entry cell of the last row.
    int first = 0;
    for (int c = m_grid->FixedCols(); c < m_grid->Cols() && first == 0; ++c)
        if (!Locked.value(c, true) && shown(c))
            first = c;
    m_grid->setRow(m_grid->Rows() - 1);
    m_grid->setCol(first);
    m_editRow = -1;
    grdTable_EnterCell();
}

void GridEntryEngine::cmdDelete_Click()
{
    const int row = m_grid->Row();
    if (onlyTypingOn(row)) {
        // Nothing of the row but what the editor shows: Delete lets that go (a code
        // begun and not wanted), after the question, No by default.
        const QString header = m_setup.columns.value(m_editCol).header.trimmed();
        const QString typed = QStringLiteral("%1 \"%2\", typed and not entered")
                                  .arg(header.isEmpty() ? QStringLiteral("Text") : header, m_editor->text().trimmed());
        if (data::askBeforeDropping(kConfirmDelete + QStringLiteral("\n\n") + typed, vbQuestion, m_setup.deleteTitle)) {
            m_writingEditor = true;
            m_editor->clear();
            m_writingEditor = false;
            m_typed = false;
            editorAt(m_editRow, m_editCol, false);
        }
        focusAfterDelete();
        return;
    }
    if (!QualifiedRow(row)) {
        MsgBox(kNoEntries, vbInformation, m_setup.deleteRefusalTitle);
        // Typing goes on where it stood, never on the button the message answered.
        focusAfterDelete();
        return;
    }
    QString question = kConfirmDelete;
    if (const QString caption = m_policy->rowCaption(row).trimmed(); !caption.isEmpty())
        question += QStringLiteral("\n\n") + caption;
    if (data::askBeforeDropping(question, vbQuestion, m_setup.deleteTitle)) {
        m_policy->rowDeleting(row);
        if (m_grid->Rows() < 3) {
            m_editor->setText(QString());
            for (int c = 1; c < m_grid->Cols(); ++c)
                m_grid->setTextMatrix(row, c, QString());
            if (m_editRow == row && m_editCol >= 0)
                editorAt(m_editRow, m_editCol, false);
        } else {
            removeRow(row);
            // The editor shows the text of the cell it now stands over.
            m_writingEditor = true;
            if (m_editRow >= 1 && m_editCol >= 0)
                m_editor->setText(m_grid->TextMatrix(m_editRow, m_editCol));
            m_writingEditor = false;
            if (m_editRow >= 1 && m_editCol >= 0)
                editorAt(m_editRow, m_editCol, false);
        }
        m_policy->rowsDeleted();
        if (m_setup.hideEditorAfterDelete)
            hideEditor();
    }
    renumberRows();
    // Typing goes on in the grid, never on the Delete button, where the next Enter
    // would ask to delete another row.
    focusAfterDelete();
}

int GridEntryEngine::entryColOn(int row, int col) const
{
    if (shown(col) && m_policy->mayEdit(row, col))
        return col;
    // The nearest cell before it that the row takes (its code before its numbers), else
    // the nearest after it.
    for (int c = col - 1; c >= m_grid->FixedCols(); --c)
        if (editable(row, c))
            return c;
    for (int c = col + 1; c < m_grid->Cols(); ++c)
        if (editable(row, c))
            return c;
    return -1;
}

void GridEntryEngine::focusAfterDelete()
{
    const bool overRow = m_editRow >= m_grid->FixedRows() && m_editRow < m_grid->Rows() && m_editCol >= 0
        && m_editCol < m_grid->Cols();
    // Another row stands where the editor stood (the one below moved up, or the row was
    // emptied): that row decides which of its cells the editor takes. A quantity or an
    // amount typed for the row deleted must never land on a package's line, a fee or an
    // empty row.
    const int col = overRow ? entryColOn(m_editRow, m_editCol) : -1;
    if (m_steppedAside && overRow) {
        // The row picked is gone (or kept): typing goes on where it stood, and the
        // highlight with it.
        m_grid->setRow(m_editRow);
        if (col < 0) {
            focusGrid();
            return;
        }
        m_grid->setCol(col);
        PutTextBox();
        return;
    }
    if (!m_editor->isHidden() && overRow) {
        if (col == m_editCol) {
            focusEditor();
        } else if (col < 0) {
            stepAside();
        } else {
            const QString why = m_policy->whyLocked(m_editRow, m_editCol);
            m_typed = false; // the editor shows another row's cell: nothing typed waits
            m_grid->setRow(m_editRow);
            m_grid->setCol(col);
            PutTextBox();
            if (m_setup.statusLine && !why.isEmpty())
                m_setup.statusLine->setText(why);
        }
        return;
    }
    if (m_setup.hideEditorAfterDelete) {
        // The editor stays away until a click: the grid takes the focus without placing it.
        m_focus = Focus::Grid;
        Driving d(this);
        m_grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    focusGrid();
}

bool GridEntryEngine::typingPending() const
{
    if (m_editor->isHidden() || m_steppedAside || m_editRow < m_grid->FixedRows() || m_editRow >= m_grid->Rows()
        || m_editCol < m_grid->FixedCols() || m_editCol >= m_grid->Cols())
        return false;
    // A working copy's cell changes only by Enter: text that is not the cell's is not
    // taken. An editor that writes through has given the cell every key, taken or not.
    if (workingCopy())
        return m_editor->text() != m_grid->TextMatrix(m_editRow, m_editCol);
    return m_typed;
}

bool GridEntryEngine::takeTyping(const QString& nothingDone)
{
    if (!typingPending())
        return true;
    const int row = m_editRow;
    const int col = m_editCol;
    // The rules read the cursor's cell: the editor's, where the text was typed.
    followEditor();
    const QString typed = m_editor->text();
    data::TypedEntry answer;
    {
        const Ruling ruling(this);
        answer = m_policy->takeTyping(row, col);
    }
    if (answer.kind == data::TypedEntry::Taken) {
        typingTaken(row, col);
        return true;
    }
    typingRefused(answer, row, col, typed, nothingDone);
    return false;
}

void GridEntryEngine::typingTaken(int row, int col)
{
    m_typed = false;
    // The editor shows the value as the cell now holds it.
    if (row < m_grid->Rows() && col < m_grid->Cols() && m_editor->text() != m_grid->TextMatrix(row, col)) {
        m_writingEditor = true;
        m_editor->setText(m_grid->TextMatrix(row, col));
        m_writingEditor = false;
    }
}

GridEntryEngine::Standing GridEntryEngine::standing() const
{
    Standing st;
    st.rows = m_grid->Rows();
    st.cols = m_grid->Cols();
    st.cells.reserve(st.rows * st.cols);
    for (int r = 0; r < st.rows; ++r)
        for (int c = 0; c < st.cols; ++c)
            st.cells.push_back({m_grid->TextMatrix(r, c), m_grid->CellNote(r, c)});
    st.total = m_setup.totalBox ? m_setup.totalBox->text() : QString();
    st.status = m_setup.statusLine ? m_setup.statusLine->text() : QString();
    st.pending = typingPending();
    st.typedRow = m_editRow;
    st.typedCol = m_editCol;
    st.typed = m_editor->text();
    return st;
}

void GridEntryEngine::putBack(const Standing& st, bool withStatus)
{
    for (int r = 0; r < std::min(st.rows, m_grid->Rows()); ++r)
        for (int c = 0; c < std::min(st.cols, m_grid->Cols()); ++c) {
            const Standing::Cell& k = st.cells[r * st.cols + c];
            if (m_grid->TextMatrix(r, c) != k.text)
                m_grid->setTextMatrix(r, c, k.text);
            if (m_grid->CellNote(r, c) != k.note)
                m_grid->setCellNote(r, c, k.note);
        }
    if (m_setup.totalBox)
        m_setup.totalBox->setText(st.total);
    if (withStatus && m_setup.statusLine)
        m_setup.statusLine->setText(st.status);
    if (st.pending && !m_editor->isHidden() && m_editRow == st.typedRow && m_editCol == st.typedCol) {
        if (m_editor->text() != st.typed) {
            m_writingEditor = true;
            m_editor->setText(st.typed);
            m_writingEditor = false;
        }
        m_typed = true;
        m_policy->cellTyped(st.typedRow, st.typedCol);
    }
}

bool GridEntryEngine::leaveTypingForButton()
{
    const bool left = leaveTyping(-1, -1);
    if (left)
        showLeaveNote();
    return left;
}

namespace {
void turnQuietly(QAbstractButton* box, bool checked)
{
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}
}

bool GridEntryEngine::leaveTypingForBox(QAbstractButton* box)
{
    // The typing is left under the box as it stood before the click: the rows the rules
    // re-price for it are priced as the box still shows if the typing stays.
    const bool clicked = box->isChecked();
    turnQuietly(box, !clicked);
    if (!leaveTypingForButton())
        return false;
    turnQuietly(box, clicked);
    return true;
}

bool GridEntryEngine::boxStep(QAbstractButton* box, const std::function<void()>& work)
{
    // Every cell as it stands, with its note (a stat price keeps its plain price there),
    // the total and the status line, to put back whole; and the typing Enter has not
    // taken, which leaving it for the box settles (a code goes back to the row's own):
    // the cells kept hold it as typed, so it must wait again in the editor, or a save
    // would store it without its lookup, beside the row's old item.
    const Standing before = standing();
    const bool clicked = box->isChecked();
    try {
        if (!leaveTypingForBox(box))
            return false;
        if (work)
            work();
        return true;
    } catch (...) {
        // Failed half way: the box and every row as they were before the click, so that
        // what the screen shows is what a save stores; what the status line said of the
        // typing left no longer holds. The boundary tells the failure.
        putBack(before, true);
        turnQuietly(box, !clicked);
        throw;
    }
}

void GridEntryEngine::showLeaveNote()
{
    if (m_setup.statusLine && !m_leaveNote.isEmpty())
        m_setup.statusLine->setText(m_leaveNote);
    m_leaveNote.clear();
}

bool GridEntryEngine::leaveTyping(int row, int col)
{
    if (m_ruling > 0 || (row == m_editRow && col == m_editCol) || !typingPending())
        return true;
    const int fromRow = m_editRow;
    const int fromCol = m_editCol;
    const QString typed = m_editor->text();
    // The checks of a value they refuse may have priced the row for it already (a
    // quantity above the stock empties its amount, as a save's refusal does; a drug off
    // the formulary is priced before its question waits for Enter): the typing stays, so
    // nothing of theirs may: every cell, note and the total as before the move.
    const Standing before = standing();
    data::TypedEntry answer;
    {
        const Ruling ruling(this);
        // The rules read the cursor's cell: the editor's, where the text was typed.
        m_grid->setRow(fromRow);
        m_grid->setCol(fromCol);
        // A working copy's typing never reached the cell: it is taken as a button takes
        // it, through Enter's checks, or it stays in the box, the user told why.
        answer = workingCopy() ? m_policy->takeTyping(fromRow, fromCol) : m_policy->leaveTyping(fromRow, fromCol);
    }
    if (answer.kind == data::TypedEntry::Taken) {
        // What the rules made of it, for the status line (a code put back, say).
        m_leaveNote = answer.reason;
        typingTaken(fromRow, fromCol);
        if (row >= 0 && col >= 0 && row < m_grid->Rows() && col < m_grid->Cols()) {
            m_grid->setRow(row);
            m_grid->setCol(col);
        }
        return true;
    }
    // The cell shows what was typed, which is not what the row is priced for: the editor
    // stays on it, never leaving it so, and the grid stands as before the move.
    m_leaveNote.clear();
    putBack(before, false);
    const QString told = typingRefused(answer, fromRow, fromCol, typed, QString());
    // Said under the grid too, where the clerk looks once the box is gone: the editor did
    // not move, and why.
    if (m_setup.statusLine)
        m_setup.statusLine->setText(QString(told).replace(QStringLiteral("\n\n"), QStringLiteral(" ")));
    return false;
}

QString GridEntryEngine::typingRefused(const data::TypedEntry& answer, int row, int col, const QString& typed,
                                       const QString& nothingDone)
{
    const QString header = m_setup.columns.value(col).header.trimmed();
    const QString what = header.isEmpty() ? QStringLiteral("entry") : header;
    QString message = answer.kind == data::TypedEntry::Refused
        ? QStringLiteral("the %1 \"%2\" can't be taken.").arg(what, typed.trimmed())
        : QStringLiteral("the %1 \"%2\" is not entered yet. Press Enter on it first.").arg(what, typed.trimmed());
    // Text typed on a row that holds nothing else can be let go as well (the Delete
    // button clears it): the user is not held to entering a code begun by mistake.
    if (answer.kind != data::TypedEntry::Refused && onlyTypingOn(row))
        message += QStringLiteral(" To drop it, press Delete.");
    if (nothingDone.isEmpty())
        message[0] = message.at(0).toUpper();
    else
        message = nothingDone + QStringLiteral(": ") + message;
    if (!answer.reason.isEmpty())
        message += QStringLiteral("\n\n") + answer.reason;
    MsgBox(message, vbExclamation | vbOKOnly, m_grid->window() ? m_grid->window()->windowTitle() : QString());
    // Typing goes on where it stood, with the text as typed.
    if (row < m_grid->Rows() && col < m_grid->Cols()) {
        m_grid->setRow(row);
        m_grid->setCol(col);
    }
    if (!m_editor->isHidden())
        focusEditor();
    // A value refused is mended by typing it again: the keys replace it. One that only
    // waits for its Enter (a code to look up) keeps the caret where typing stopped.
    if (answer.kind == data::TypedEntry::Refused)
        selectEditorText();
    return message;
}

void GridEntryEngine::selectEditorText()
{
    if (m_editor && !m_editor->isHidden())
        m_editor->selectAll();
}

bool GridEntryEngine::onlyTypingOn(int row) const
{
    // A working copy's row that holds nothing of its own but the text the editor shows
    // over it.
    return workingCopy() && row == m_editRow && !QualifiedRow(row) && typingPending();
}

// ---- Pasting, typing and what fits ----

namespace {

// What a column holds: characters as a person sees them, and UTF-16 units as the column
// it is stored in keeps them (0: no limit of that kind).
struct CellRoom {
    int characters = 0;
    int units = 0;
    bool holds(const QString& text) const
    {
        return (units <= 0 || text.size() <= units) && (characters <= 0 || ui::characterCount(text) <= characters);
    }
};

CellRoom roomOf(const data::GridColumn& c) { return {c.maxLength, c.storedWidth > 0 ? c.storedWidth : c.maxLength}; }

// The longest start of `incoming` that, put between `before` and `after`, leaves a text
// the room holds; cut where a character of that text begins, never between a letter and
// its accent or inside an emoji.
QString fittingStart(const CellRoom& room, const QString& before, const QString& incoming, const QString& after)
{
    const QString standing = before + incoming + after;
    if (room.holds(standing))
        return incoming;
    QList<qsizetype> cuts;
    for (const qsizetype stop : ui::characterStops(standing))
        if (stop >= before.size() && stop < before.size() + incoming.size())
            cuts.append(stop - before.size());
    // More of it never takes less room: the last cut that fits is found by halving.
    QString kept;
    qsizetype low = 0;
    qsizetype high = cuts.size();
    while (low < high) {
        const qsizetype mid = (low + high) / 2;
        const QString candidate = incoming.left(cuts.at(mid));
        if (room.holds(before + candidate + after)) {
            kept = candidate;
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return kept;
}

// The editor's text before and after its selection (or its cursor): where what comes in
// goes.
std::pair<QString, QString> aroundSelection(const QLineEdit* editor)
{
    const QString text = editor->text();
    int from = editor->cursorPosition();
    int to = from;
    if (editor->hasSelectedText()) {
        from = editor->selectionStart();
        to = editor->selectionEnd();
    }
    return {text.left(from), text.mid(to)};
}

// A number column's characters (a paste's and an input method's; a key passes the key
// rule itself).
bool ruleTakes(KeyRule rule, const QString& text)
{
    if (rule != KeyRule::Digits && rule != KeyRule::Number)
        return true;
    for (const QChar c : text) {
        const bool digit = c.isDigit() && c.unicode() < 128;
        if (!digit && !(rule == KeyRule::Number && (c == u'.' || c == u'/')))
            return false;
    }
    return true;
}

} // namespace

bool GridEntryEngine::showsZeroMoney() const
{
    if (m_editor->isHidden() || m_steppedAside || m_typed || m_editCol < 0)
        return false;
    if (!m_setup.columns.value(m_editCol).money)
        return false;
    const std::optional<data::Money> value = data::Money::parse(m_editor->text());
    return value && value->isZero();
}

QString GridEntryEngine::pasteRefusal(int col, const QString& text) const
{
    const data::GridColumn column = m_setup.columns.value(col);
    const QString where = column.header.trimmed().isEmpty() ? QStringLiteral("this cell") : column.header.trimmed();
    // A long paste is named by its start: the message stays as wide as a message.
    constexpr int kQuoted = 40;
    const int start = text.size() > kQuoted && text.at(kQuoted - 1).isHighSurrogate() ? kQuoted - 1 : kQuoted;
    const QString quoted = text.size() > kQuoted ? text.left(start).trimmed() + QStringLiteral("...") : text;
    // The message quotes what can be shown of it.
    const QString head = QStringLiteral("\"%1\" can't be pasted: %2 ").arg(ui::withoutLoneSurrogates(quoted), where);
    if (ui::hasLoneSurrogate(text))
        return head + QStringLiteral("takes no half of a character (part of an emoji or a symbol).");
    const KeyRule rule = InputKind.value(col, KeyRule::None);
    if (!ruleTakes(rule, text))
        return rule == KeyRule::Digits
            ? QStringLiteral("\"%1\" can't be pasted: %2").arg(ui::withoutLoneSurrogates(quoted), wholeUnitsOnly(col))
            : head + QStringLiteral("takes digits, \".\" and \"/\" only.");
    // A text kept as typed keeps what fits of it; a code or a number goes whole or not at all.
    const auto [before, after] = aroundSelection(m_editor);
    if (column.storedWidth == 0 && !roomOf(column).holds(before + text + after))
        return head + QStringLiteral("takes at most %1 character(s).").arg(column.maxLength);
    return QString();
}

QString GridEntryEngine::wholeUnitsOnly(int col) const
{
    const QString column = m_setup.columns.value(col).header.trimmed();
    return QStringLiteral("%1 takes whole units only, typed in digits (no point, comma or letter).")
        .arg(column.isEmpty() ? QStringLiteral("this cell") : column);
}

void GridEntryEngine::pasteText(const QString& pasted)
{
    if (m_editor->isHidden() || m_editor->isReadOnly())
        return;
    // A value copied from a list or a sheet comes with its line break; a number with the
    // blanks around it too.
    const int col = m_editCol >= 0 ? m_editCol : m_grid->Col();
    const data::GridColumn column = m_setup.columns.value(col);
    const KeyRule rule = InputKind.value(col, KeyRule::None);
    QString text = pasted;
    // Half of a character is no character, and no column can store it: a text kept as
    // typed loses it as it comes in, as a box does (heard); a code or a number is refused
    // (the case rule would make it another character: it is looked for first).
    const bool halves = ui::hasLoneSurrogate(text);
    if (column.storedWidth > 0 && halves) {
        ui::refuseKey();
        text = ui::withoutLoneSurrogates(text);
    }
    if (rule == KeyRule::Digits || rule == KeyRule::Number)
        text = text.trimmed();
    else if (rule == KeyRule::UpperCase && !(halves && column.storedWidth == 0))
        text = text.toUpper(); // as the keys would have typed it
    while (!text.isEmpty() && (text.back() == u'\n' || text.back() == u'\r'))
        text.chop(1);
    if (const QString refusal = pasteRefusal(col, text); !refusal.isEmpty()) {
        ui::refuseKey();
        MsgBox(refusal, vbExclamation | vbOKOnly);
        return;
    }
    QString kept = text;
    const auto [before, after] = aroundSelection(m_editor);
    if (column.storedWidth > 0)
        kept = fittingStart(roomOf(column), before, text, after);
    if (!kept.isEmpty() || m_editor->hasSelectedText())
        m_editor->insert(kept);
    if (kept.size() < text.size()) {
        // Where the column's stored width cut it before its count of characters did, the
        // figure needs a word on the characters that take more room.
        const bool widthCut = column.maxLength <= 0
            || fittingStart({column.maxLength, 0}, before, text, after).size() > kept.size();
        const QString header = column.header.trimmed();
        MsgBox(ui::pasteKeptMessage(header.isEmpty() ? QStringLiteral("This cell") : header,
                                    column.maxLength > 0 ? column.maxLength : column.storedWidth, text, kept, widthCut),
               vbInformation);
    }
}

void GridEntryEngine::refuseForRoom(int col, const QString& typed)
{
    ui::refuseKey();
    if (!m_setup.statusLine)
        return;
    // Heard, and told where the user looks next: the number typed is not the one the
    // cell shows (a quantity of 3 characters showing 120 where 1200 was typed).
    const data::GridColumn column = m_setup.columns.value(col);
    const QString holder = column.header.trimmed().isEmpty() ? QStringLiteral("This cell") : column.header.trimmed();
    if (ui::hasLoneSurrogate(typed)) {
        m_setup.statusLine->setText(
            QStringLiteral("%1 takes no half of a character (part of an emoji or a symbol).").arg(holder));
        return;
    }
    const auto [before, after] = aroundSelection(m_editor);
    const int most = column.maxLength > 0 ? column.maxLength : column.storedWidth;
    QString told = QStringLiteral("%1 holds at most %2 characters: \"%3\" was not typed.")
                       .arg(holder)
                       .arg(most)
                       .arg(ui::withoutLoneSurrogates(typed));
    // Cut by the width it is stored in, before its count of characters.
    if (column.maxLength > 0 && CellRoom{column.maxLength, 0}.holds(before + typed + after))
        told += QStringLiteral(" Some characters (an emoji, a letter with a separate accent) take the room of two or more.");
    m_setup.statusLine->setText(told);
}

bool GridEntryEngine::takesTyped(int col, const QString& typed) const
{
    if (ui::hasLoneSurrogate(typed))
        return false;
    const auto [before, after] = aroundSelection(m_editor);
    return roomOf(m_setup.columns.value(col)).holds(before + typed + after);
}

void GridEntryEngine::composed(QInputMethodEvent* e)
{
    const QString commit = e->commitString();
    if (commit.isEmpty() || m_editor->isHidden() || m_editor->isReadOnly())
        return;
    const int col = m_editCol >= 0 ? m_editCol : m_grid->Col();
    const data::GridColumn column = m_setup.columns.value(col);
    const KeyRule rule = InputKind.value(col, KeyRule::None);
    // Halves of characters go before the case rule, which would make them another one.
    const bool halves = ui::hasLoneSurrogate(commit);
    QString shaped = column.storedWidth > 0 ? ui::withoutLoneSurrogates(commit) : commit;
    if (rule == KeyRule::UpperCase && !(halves && column.storedWidth == 0))
        shaped = shaped.toUpper(); // as the keys type it
    // The commit takes the selection's place, then replaces what the event names around
    // the cursor.
    auto [before, after] = aroundSelection(m_editor);
    const QString rest = before + after;
    const qsizetype from = std::clamp<qsizetype>(before.size() + e->replacementStart(), 0, rest.size());
    const qsizetype to = std::clamp<qsizetype>(from + std::max(0, e->replacementLength()), from, rest.size());
    before = rest.left(from);
    after = rest.mid(to);
    QString kept;
    if (column.storedWidth > 0)
        kept = fittingStart(roomOf(column), before, shaped, after);
    else if (!halves && ruleTakes(rule, shaped) && roomOf(column).holds(before + shaped + after))
        kept = shaped;
    // What does not go in is refused as a key is, heard and told.
    if (kept != shaped)
        refuseForRoom(col, shaped.mid(kept.size()));
    else if (halves && column.storedWidth > 0)
        ui::refuseKey();
    if (kept.isEmpty())
        e->setCommitString(QString()); // what it would have replaced stays
    else if (kept != commit)
        e->setCommitString(kept, e->replacementStart(), e->replacementLength());
}

// ---- Focus ----

namespace {
bool windowSwitch(const QEvent* event)
{
    // A message box or another window taking over, and coming back, is not a move of
    // the focus inside the window.
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(event)->reason();
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}
}

GridEntryEngine::Driving::Driving(GridEntryEngine* e) : m_e(e) { ++m_e->m_driving; }
GridEntryEngine::Driving::~Driving() { --m_e->m_driving; }

void GridEntryEngine::focusEditor()
{
    // A hidden editor stands over no cell the user sees: it takes no focus (nor would a
    // click give it any), and the keys typed next go to the grid, which opens the cell
    // they are for, never into a cell left locked under the hidden editor.
    if (m_editor->isHidden()) {
        focusGrid();
        return;
    }
    const bool gained = m_focus != Focus::Editor;
    m_focus = Focus::Editor;
    {
        Driving d(this);
        m_editor->setFocus(Qt::OtherFocusReason);
    }
    if (gained)
        txtEntry_GotFocus();
}

void GridEntryEngine::focusGrid()
{
    const bool gained = m_focus != Focus::Grid;
    m_focus = Focus::Grid;
    {
        Driving d(this);
        m_grid->setFocus(Qt::OtherFocusReason);
    }
    if (gained)
        grdTable_GotFocus();
}

void GridEntryEngine::focusElsewhere(QWidget* w)
{
    m_focus = Focus::Elsewhere;
    Driving d(this);
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

void GridEntryEngine::hideEditor()
{
    // Hiding the focused editor hands the focus to the next control: not the user's
    // doing, so the state stays as the caller sets it.
    Driving d(this);
    m_editor->setVisible(false);
}

void GridEntryEngine::editorFocusedByUser()
{
    // The user clicked the editor while the grid's cursor stood on another cell: the
    // cursor goes back to the editor's cell, so Enter works on the cell typed into.
    if (m_editRow >= 0 && m_editRow < m_grid->Rows() && m_editCol < m_grid->Cols()) {
        if (m_grid->Row() != m_editRow)
            m_grid->setRow(m_editRow);
        if (m_grid->Col() != m_editCol)
            m_grid->setCol(m_editCol);
    }
    m_focus = Focus::Editor;
    txtEntry_GotFocus();
}

void GridEntryEngine::leaveGrid(bool forward)
{
    if (!m_grid || !m_editor)
        return;
    // Tab leaves the cell as a click elsewhere does: the typing is taken, or stays.
    if (!leaveTyping(-1, -1))
        return;
    if (m_setup.statusLine && !m_leaveNote.isEmpty())
        showLeaveNote();
    QWidget* const window = m_grid->window();
    for (QWidget* w = m_grid; (w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) != m_grid.data();) {
        if (w == m_editor.data() || m_grid->isAncestorOf(w) || w->window() != window)
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isVisible() || !w->isEnabled()
            || w->focusProxy())
            continue;
        m_focus = Focus::Elsewhere;
        Driving d(this);
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

bool GridEntryEngine::editorKey(QKeyEvent* k)
{
    // The editor's moving keys, before a key becomes text for the cell: the key, when it
    // counts (`plain`: without Ctrl or Alt; `copyOnly`: a working copy's only), what the
    // engine does, and whether the editor then takes the key too (moves its caret).
    using Action = void (*)(GridEntryEngine*, const QKeyEvent*);
    struct MovingKey {
        Qt::Key key;
        bool plain;
        bool copyOnly;
        Action action;
        bool editorToo;
    };
    static const Action leave = [](GridEntryEngine* e, const QKeyEvent* key) {
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        ui::deliver(e, &GridEntryEngine::leaveGrid, forward);
    };
    static const Action row = [](GridEntryEngine* e, const QKeyEvent* key) {
        int code = key->key() == Qt::Key_Up ? keys::Up : keys::Down;
        const int shift = (key->modifiers() & Qt::ShiftModifier) ? 1 : 0;
        ui::deliver(e, &GridEntryEngine::txtEntry_KeyDown, code, shift);
    };
    static const Action column = [](GridEntryEngine* e, const QKeyEvent* key) {
        ui::deliver(e, &GridEntryEngine::columnKey, int(key->key()));
    };
    static const MovingKey table[] = {
        {Qt::Key_Tab, true, false, leave, false},     {Qt::Key_Backtab, true, false, leave, false},
        {Qt::Key_Up, false, false, row, false},       {Qt::Key_Down, false, false, row, false},
        {Qt::Key_Home, true, true, column, true},     {Qt::Key_End, true, true, column, true},
    };
    for (const MovingKey& m : table) {
        if (m.key != k->key() || (m.copyOnly && !workingCopy())
            || (m.plain && (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))))
            continue;
        m.action(this, k);
        return !m.editorToo;
    }
    if (ui::isAccessKey(k))
        return true; // an access key nothing took: not text for the cell
    if (k->matches(QKeySequence::Paste)) {
        ui::deliver(this, &GridEntryEngine::pasteText, QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        return true;
    }
    const int typed = ui::typedKeyAscii(k);
    // Any key but a character (Backspace, Enter, a caret move) is the clerk working the
    // number again: what is typed after it is a number of its own.
    const bool restRefused = std::exchange(m_wholeCut, false);
    if (typed == 0)
        return false; // navigation and function keys are the editor's own
    // The digits typed straight after a refused point are its fraction: joined to the
    // whole number before it they would make another number ("1.5" would become 15).
    if (restRefused && typed >= 32) {
        m_wholeCut = true;
        ui::refuseKey();
        return true;
    }
    int key = typed;
    if (!ui::deliver(this, &GridEntryEngine::txtEntry_KeyPress, key))
        return true;
    if (!m_editor)
        return true;
    // A character the cell refuses is heard, never dropped in silence; so is one past the
    // column's longest text. A column of whole units says why, and keeps what stands.
    if (typed >= 32 && key == 0) {
        ui::refuseKey();
        const int col = m_editCol >= 0 ? m_editCol : m_grid->Col();
        if (InputKind.value(col, KeyRule::None) == KeyRule::Digits && !m_editor->isHidden()) {
            m_wholeCut = true;
            MsgBox(QStringLiteral("\"%1\" can't be typed: %2").arg(QChar(char16_t(typed)), wholeUnitsOnly(col)),
                   vbExclamation | vbOKOnly);
        }
        return true;
    }
    // What the key types is its own text (an emoji is one key), or the character the rules
    // put in its place.
    const QString keyText = key == typed ? k->text() : QString(QChar(char16_t(key)));
    if (key >= 32 && !m_editor->isHidden() && !takesTyped(m_editCol >= 0 ? m_editCol : m_grid->Col(), keyText)) {
        refuseForRoom(m_editCol >= 0 ? m_editCol : m_grid->Col(), keyText);
        return true;
    }
    return ui::applyTypedKey(m_editor, typed, key);
}

bool GridEntryEngine::gridKey(QKeyEvent* k)
{
    if (!m_grid || !m_editor)
        return false;
    const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
        // The grid's own arrows would move the highlight without the editor's rules: onto
        // a row that takes no typing there without a word, or past the typing pending.
        int code = k->key() == Qt::Key_Up ? keys::Up : keys::Down;
        const int shift = (k->modifiers() & Qt::ShiftModifier) ? 1 : 0;
        ui::deliver(this, &GridEntryEngine::txtEntry_KeyDown, code, shift);
        return true;
    }
    const int typed = ui::typedKeyAscii(k);
    // Only a character: the grid's own keys (Enter, Backspace, the page keys) and the
    // window's shortcuts stay theirs.
    if (!plain || typed < 32 || typed == 127)
        return false;
    ui::deliver(this, &GridEntryEngine::typedOnRow, k);
    return true;
}

void GridEntryEngine::typedOnRow(const QKeyEvent* k)
{
    const auto standing = [this] {
        return !m_editor->isHidden() && !m_steppedAside && m_editRow == m_grid->Row() && m_editCol == m_grid->Col();
    };
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    const bool dataCell = row >= m_grid->FixedRows() && row < m_grid->Rows() && col < m_grid->Cols();
    if (!standing() && dataCell) {
        // The grid's own search would move the highlight by the first letter of a cell,
        // and the key would go nowhere: it goes where the row takes typing.
        int at = editable(row, col) ? col : -1;
        if (at < 0 && !QualifiedRow(row))
            for (int c = m_grid->FixedCols(); c < m_grid->Cols() && at < 0; ++c)
                if (editable(row, c))
                    at = c;
        // A row typed into: the cell Enter goes to from here, on the row, while it is still
        // empty. A cell that holds a value already (a doctor's fee's amount) is opened by a
        // click or the arrows, never by a key meant for the cell picked: a quantity typed
        // on a fee's row would otherwise become its amount.
        for (int c = col + 1; c < m_grid->Cols() && at < 0; ++c)
            if (editable(row, c))
                at = m_grid->TextMatrix(row, c).trimmed().isEmpty() ? c : m_grid->Cols();
        const bool filledAhead = at >= m_grid->Cols();
        if (filledAhead)
            at = -1;
        if (at >= 0) {
            m_grid->setCol(at);
            grdTable_EnterCell();
        } else if (!filledAhead && (row == m_grid->Rows() - 1 || !QualifiedRow(row + 1))) {
            // Enter goes on to the blank row after it (added as Enter adds it); never into
            // the entries of another row, where a key meant for this one would change them.
            grdTable_LeaveCell();
            if (!MoveToNextEntryCell())
                return; // the item limit, told, the focus on the window's button
            grdTable_EnterCell();
        }
    }
    if (!standing()) {
        ui::refuseKey();
        const int r = m_grid->Row();
        const int c = m_grid->Col();
        if (r < m_grid->FixedRows() || r >= m_grid->Rows() || c < m_grid->FixedCols() || c >= m_grid->Cols())
            return;
        m_grid->selectWholeRow(r);
        if (m_setup.statusLine) {
            QString why = m_policy->whyLocked(r, c);
            if (!why.isEmpty())
                why[0] = why.at(0).toLower(); // one sentence with the key's
            m_setup.statusLine->setText(
                QStringLiteral("\"%1\" was not typed: %2")
                    .arg(k->text(), why.isEmpty() ? QStringLiteral("no cell of this row takes typing here.") : why));
        }
        return;
    }
    if (m_focus != Focus::Editor)
        focusEditor();
    // The key itself, as the editor takes a key: through the column's rules and room.
    QKeyEvent again(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
    QCoreApplication::sendEvent(m_editor.data(), &again);
}

void GridEntryEngine::deleteRowOnF3(QWidget* window)
{
    m_f3Window = window;
    window->installEventFilter(this);
}

bool GridEntryEngine::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // F3 that reached the window: no control of it took the key.
    if (watched == m_f3Window && m_f3Window && type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) {
            ui::deliver(this, &GridEntryEngine::DeleteRow);
            return true;
        }
    }
    // The grid laid out again (shown for the first time, resized, moved): the editor
    // follows its cell.
    // (after the grid has placed its heading, so once the events of the change are done)
    if (watched == m_gridObject && (type == QEvent::Show || type == QEvent::Resize || type == QEvent::Move))
        keepEditorInViewLater();
    // A press that took the focus left the grid still for the cell it picks; one that
    // picked none (below the last row) leaves the editor where the typing goes, which
    // comes back into view once the button is up.
    if (watched == m_viewportObject && type == QEvent::MouseButtonRelease)
        keepEditorInViewLater();
    if (watched == m_gridObject && type == QEvent::KeyPress)
        return gridKey(static_cast<QKeyEvent*>(event));
    if (watched == m_editorObject) {
        if (type == QEvent::ShortcutOverride) {
            // Enter, Esc and the arrows belong to the editor, never to a shortcut.
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
            case Qt::Key_Up:
            case Qt::Key_Down:
                event->accept();
                return true;
            default:
                return false;
            }
        }
        if (type == QEvent::KeyPress)
            return editorKey(static_cast<QKeyEvent*>(event));
        if (type == QEvent::InputMethod) {
            // An input method's text, as a key's: held to the column's rules and room.
            composed(static_cast<QInputMethodEvent*>(event));
            return false;
        }
        if (type == QEvent::ContextMenu) {
            // The editor's own menu, its Paste through the column's rules.
            QMenu* menu = m_editor->createStandardContextMenu();
            for (QAction* a : menu->actions()) {
                // The line edit's own Paste, named as the line edit names it.
                if (a->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste")) {
                    disconnect(a, &QAction::triggered, nullptr, nullptr);
                    connect(a, &QAction::triggered, this, [this] {
                        ui::deliver(this, &GridEntryEngine::pasteText,
                                    QGuiApplication::clipboard()->text(QClipboard::Clipboard));
                    });
                }
            }
            menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            delete menu;
            return true;
        }
        if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
            && showsZeroMoney()) {
            // A click into a price or an amount of nothing is the clerk about to type it:
            // the zero is selected whole, as when the editor came to the cell, never a caret
            // inside "0.00" that makes 150 typed there 0.00150.
            if (!m_editor->hasFocus())
                m_editor->setFocus(Qt::MouseFocusReason);
            m_editor->selectAll();
            return true;
        }
        if ((type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonPress)
            && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
            && QGuiApplication::clipboard()->supportsSelection()) {
            if (type == QEvent::MouseButtonRelease)
                ui::deliver(this, &GridEntryEngine::pasteText,
                            QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
    }
    if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && m_driving == 0 && !windowSwitch(event)) {
        if (watched == m_editorObject) {
            if (type == QEvent::FocusIn && m_focus != Focus::Editor)
                ui::deliver(this, &GridEntryEngine::editorFocusedByUser);
            else if (type == QEvent::FocusOut && m_focus == Focus::Editor)
                m_focus = Focus::Elsewhere;
        } else if (watched == m_gridObject) {
            if (type == QEvent::FocusIn && m_focus != Focus::Grid) {
                m_focus = Focus::Grid;
                const bool pressed = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
                const QScopedValueRollback<bool> still(m_pressFocus, m_pressFocus || pressed);
                ui::deliver(this, &GridEntryEngine::grdTable_GotFocus);
            } else if (type == QEvent::FocusOut && m_focus == Focus::Grid) {
                m_focus = Focus::Elsewhere;
            }
        }
    }
    return false;
}
