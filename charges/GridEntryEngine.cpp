#include "charges/GridEntryEngine.h"

#include "data/Formats.h"
#include "data/Messages.h"
#include "data/Money.h"
#include "data/Recordset.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/TypedKeys.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <exception>

using namespace ChargeGridRow;
using charges::KeyRule;

namespace {

const QString kNoEntries = QStringLiteral("Row cannot be deleted because there are no entries yet.");
const QString kConfirmDelete = QStringLiteral("Are you sure to delete the request?");
const QString kMessageTitle = QStringLiteral("MESSAGE");

constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
constexpr int kEnter = 13;
constexpr int kEscape = 27;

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

GridEntryEngine::GridEntryEngine(FlexGrid* grid, QLineEdit* editor, QObject* parent)
    : QObject(parent), m_grid(grid), m_editor(editor)
{
    m_editorObject = editor;
    m_editor->installEventFilter(this);
    m_grid->installEventFilter(this);
    ui::on(m_editor.data(), &QLineEdit::textChanged, this, [this] {
        if (!m_writingEditor)
            txtEntry_Change();
    });
    ui::on(m_grid.data(), &FlexGrid::Click, this, [this] { grdTable_Click(); });
    ui::on(m_grid.data(), &FlexGrid::EnterCell, this, [this] { grdTable_EnterCell(); });
    // The editor follows its cell when the grid scrolls under it.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { reposition(); });
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { reposition(); });
}

FlexGrid* GridEntryEngine::grid() const { return m_grid.data(); }

QLineEdit* GridEntryEngine::editor() const { return m_editor.data(); }

GridEntryEngine::~GridEntryEngine()
{
    if (m_editor)
        m_editor->removeEventFilter(this);
    if (m_grid)
        m_grid->removeEventFilter(this);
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
        const charges::GridColumn& col = setup.columns.at(c);
        if (col.width >= 0)
            m_grid->setColWidth(c, col.width);
        m_grid->setTextMatrix(0, c, col.header);
        Locked[c] = col.locked;
        InputKind[c] = col.inputKind;
        LookupOnEnter[c] = col.lookupOnEnter;
    }
    // A grid set up again (after a save) starts empty: nothing of the last slip's first
    // row may stay behind in the one row left.
    for (int c = 0; c < cols; ++c)
        m_grid->setTextMatrix(1, c, QString());
    m_grid->setRow(1);
    m_grid->setCol(1);
    hideEditor();
    m_editRow = -1;
    m_editCol = -1;
}

void GridEntryEngine::bindRows(const Recordset& rows)
{
    m_grid->FillRows(rows);
    if (m_grid->Rows() < 2)
        m_grid->setRows(2);
    m_grid->setRow(1);
    m_grid->setCol(1);
    hideEditor();
    m_editRow = -1;
    m_editCol = -1;
}

// ---- Handlers ----

void GridEntryEngine::placeEditor(bool checkLock)
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    // The fixed header row and row-number column are never typed into.
    if (row < m_grid->FixedRows() || col < m_grid->FixedCols())
        return;
    if (checkLock && Locked.value(col, true))
        return;

    m_editRow = row;
    m_editCol = col;
    step([&] { m_editor->setText(m_grid->TextMatrix(row, col)); });
    if (editorPlaced)
        editorPlaced(row, col);
    step([&] { reposition(); });
    step([&] {
        m_editor->setVisible(true);
        m_editor->raise();
        m_editor->setSelection(0, int(m_editor->text().size()));
    });
    step([&] { focusEditor(); });
}

void GridEntryEngine::reposition()
{
    if (m_editRow < 0 || m_editRow >= m_grid->Rows() || m_editCol >= m_grid->Cols())
        return;
    // The editor lies in the grid's frame: the grid's place plus the cell's place in it.
    const QRect cell = m_grid->CellRect(m_editRow, m_editCol);
    QWidget* frame = m_editor->parentWidget();
    const QPoint origin = frame ? m_grid->mapTo(frame, cell.topLeft()) : cell.topLeft();
    m_editor->setGeometry(QRect(origin, cell.size()));
}

void GridEntryEngine::grdTable_EnterCell() { placeEditor(true); }

void GridEntryEngine::PutTextBox() { placeEditor(false); }

void GridEntryEngine::grdTable_GotFocus() { grdTable_EnterCell(); }

void GridEntryEngine::grdTable_Click()
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    if (Locked.size() > Price) {
        if (col == Department || col == Code)
            Locked[Price] = true;
        else if (row >= m_grid->FixedRows())
            Locked[Price] = !(IsNonFixRate && IsNonFixRate(m_grid->TextMatrix(row, Department), m_grid->TextMatrix(row, Code)));
    }
    grdTable_EnterCell();
}

void GridEntryEngine::txtEntry_Change()
{
    // The cell the editor was placed over, not the grid's cursor: a click on a locked
    // cell moves the cursor but leaves the editor, and what is typed then belongs to
    // the editor's own cell.
    if (m_editRow < 0 || m_editRow >= m_grid->Rows() || m_editCol >= m_grid->Cols())
        return;
    m_grid->setTextMatrix(m_editRow, m_editCol, m_editor->text());
}

void GridEntryEngine::txtEntry_GotFocus()
{
    if (gotFocusRules)
        gotFocusRules();
    else
        chargeGotFocusRules();
}

void GridEntryEngine::skipCell()
{
    grdTable_LeaveCell();
    if (MoveToNextEntryCell())
        grdTable_EnterCell();
}

void GridEntryEngine::chargeGotFocusRules()
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    if (row < m_grid->FixedRows() || m_grid->Cols() <= WithItems)
        return;
    if (col == Price) {
        if (IsNonFixRate && IsNonFixRate(m_grid->TextMatrix(row, Department), m_grid->TextMatrix(row, Code))) {
            Locked[Price] = false;
            return;
        }
        Locked[Price] = true;
        // A fixed price of 0 keeps the editor: the clerk types the price.
        if (m_grid->Cols() > ZeroPrice && m_grid->TextMatrix(row, ZeroPrice) == QLatin1String("N"))
            skipCell();
    } else if (col == Amount) {
        if (m_grid->TextMatrix(row, WithItems) == QLatin1String("Y"))
            skipCell();
    }
}

void GridEntryEngine::followEditor()
{
    // A click on a locked cell, or a deleted row above, moves the grid's cursor away from
    // the editor; the key then belongs to the editor's cell, where the text was typed,
    // not to the cell the cursor was left on.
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
    if (keyCode == kKeyUp) {
        if (m_grid->Row() > 1) {
            grdTable_LeaveCell();
            m_grid->setRow(m_grid->Row() - 1);
            grdTable_EnterCell();
        }
    } else if (keyCode == kKeyDown) {
        if (m_grid->Row() < m_grid->Rows() - 1) {
            grdTable_LeaveCell();
            m_grid->setRow(m_grid->Row() + 1);
            grdTable_EnterCell();
        }
    }
}

void GridEntryEngine::txtEntry_KeyPress(int& keyAscii)
{
    followEditor();
    if (keyPressHandler)
        keyPressHandler(keyAscii);
    else
        keyPress(keyAscii);
}

void GridEntryEngine::keyPress(int& keyAscii)
{
    if (keyAscii == kEnter) {
        const EnterOutcome outcome = enterRule ? enterRule(m_grid->Col()) : EnterOutcome::GoOn;
        if (outcome == EnterOutcome::Ended)
            return;
        nextCellStep();
    } else if (keyAscii == kEscape) {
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
    case KeyRule::None:
    case KeyRule::Price:
        break;
    }
}

void GridEntryEngine::nextCellStep()
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    if (LookupOnEnter.value(col, false) && LookupEntryCode) {
        LookupEntryCode(m_grid->TextMatrix(row, col),
                        m_grid->Cols() > Department && m_grid->TextMatrix(row, Department) == DoctorFeeDepartment());
        return;
    }
    grdTable_LeaveCell();
    if (MoveToNextEntryCell())
        grdTable_EnterCell();
}

void GridEntryEngine::HideCellEditor()
{
    hideEditor();
    focusGrid();
}

bool GridEntryEngine::MoveToNextEntryCell()
{
    const int cols = m_grid->Cols();
    int next = -1;
    for (int c = m_grid->Col() + 1; c < cols && next < 0; ++c)
        if (!Locked.value(c, true))
            next = c;
    if (next < 0) {
        for (int c = 1; c < cols && next < 0; ++c)
            if (!Locked.value(c, true))
                next = c;
        if (next < 0)
            next = 0;
        if (m_grid->Rows() == m_grid->Row() + 1) {
            if (m_grid->Row() == m_setup.itemLimit) {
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

void GridEntryEngine::MoveToAmountCell() { m_grid->setCol(Amount); }

bool GridEntryEngine::IsQuantityEntered(int row) const
{
    Q_UNUSED(row);
    return !m_editor->text().isEmpty();
}

bool GridEntryEngine::CompleteRow(int row) const
{
    auto filled = [&](int col) { return !m_grid->TextMatrix(row, col).isEmpty(); };
    if (!filled(Department) || !filled(Description) || !filled(Amount))
        return false;
    return m_grid->TextMatrix(row, Department) == DoctorFeeDepartment() || filled(Price);
}

bool GridEntryEngine::QualifiedRow(int row) const
{
    for (int c = 1; c < m_grid->Cols(); ++c)
        if (!m_grid->TextMatrix(row, c).trimmed().isEmpty())
            return true;
    return false;
}

bool GridEntryEngine::Check_Code(const QString& code) const
{
    // Every data row but the current one: the last row counts too, or a drug already in
    // the last row could be charged again from another row.
    const int current = m_grid->Row();
    const QString department = m_grid->TextMatrix(current, Department).trimmed();
    const QString wanted = code.trimmed();
    for (int i = 1; i < m_grid->Rows(); ++i) {
        if (i == current)
            continue;
        if (m_grid->TextMatrix(i, Department).trimmed() == department && m_grid->TextMatrix(i, Code).trimmed() == wanted)
            return true;
    }
    return false;
}

bool GridEntryEngine::IsDuplicateItem(int row, const QString& department, const QString& code) const
{
    // No repainting while the rows are read.
    const bool redraw = m_grid->Redraw();
    m_grid->setRedraw(false);
    bool found = false;
    for (int i = 1; i < m_grid->Rows() && !found; ++i)
        if (i != row && m_grid->TextMatrix(i, Department) == department && m_grid->TextMatrix(i, Code) == code)
            found = true;
    m_grid->setRedraw(redraw);
    return found;
}

void GridEntryEngine::ComputeGross()
{
    data::Money total;
    for (int i = 1; i < m_grid->Rows(); ++i)
        total += data::Money::fromText(m_grid->TextMatrix(i, Amount));
    if (m_setup.totalBox)
        m_setup.totalBox->setText(data::formatMoney(total, data::fmt::Amount));
}

void GridEntryEngine::cmdDelete_Click()
{
    const int row = m_grid->Row();
    if (!QualifiedRow(row)) {
        MsgBox(kNoEntries, vbInformation, kMessageTitle);
        return;
    }
    if (MsgBox(kConfirmDelete, vbQuestion | vbYesNo, kMessageTitle) == vbYes) {
        if (m_grid->Rows() < 3) {
            m_editor->setText(QString());
            for (int c = 1; c < m_grid->Cols(); ++c)
                m_grid->setTextMatrix(row, c, QString());
        } else {
            m_grid->RemoveItem(row);
            // The editor sits over the same place; its cell is now the row that moved up
            // into it (or the new last row), and it shows that cell's text.
            if (m_editRow > row || m_editRow >= m_grid->Rows())
                --m_editRow;
            if (m_editRow == row || m_editRow < 1)
                m_editRow = m_grid->Row();
            m_writingEditor = true;
            if (m_editRow >= 1 && m_editCol >= 0)
                m_editor->setText(m_grid->TextMatrix(m_editRow, m_editCol));
            m_writingEditor = false;
            reposition();
        }
        if (recomputeTotal)
            recomputeTotal();
        else
            ComputeGross();
    }
    for (int i = 1; i < m_grid->Rows(); ++i)
        m_grid->setTextMatrix(i, RowNumber, QString::number(i));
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
    // The user clicked the editor while the grid's cursor was on another (locked) cell:
    // the cursor goes back to the editor's cell, so Enter works on the cell typed into.
    if (m_editRow >= 0 && m_editRow < m_grid->Rows() && m_editCol < m_grid->Cols()) {
        if (m_grid->Row() != m_editRow)
            m_grid->setRow(m_editRow);
        if (m_grid->Col() != m_editCol)
            m_grid->setCol(m_editCol);
    }
    m_focus = Focus::Editor;
    txtEntry_GotFocus();
}

bool GridEntryEngine::editorKey(QKeyEvent* k)
{
    if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
        int code = k->key() == Qt::Key_Up ? kKeyUp : kKeyDown;
        const int shift = (k->modifiers() & Qt::ShiftModifier) ? 1 : 0;
        ui::deliver(this, &GridEntryEngine::txtEntry_KeyDown, code, shift);
        return true;
    }
    if (ui::isAccessKey(k))
        return true; // an access key nothing took: not text for the cell
    const int typed = ui::typedKeyAscii(k);
    if (typed == 0)
        return false; // navigation and function keys are the editor's own
    int key = typed;
    if (!ui::deliver(this, &GridEntryEngine::txtEntry_KeyPress, key))
        return true;
    return ui::applyTypedKey(m_editor, typed, key);
}

bool GridEntryEngine::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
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
    }
    if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && m_driving == 0 && !windowSwitch(event)) {
        if (watched == m_editorObject) {
            if (type == QEvent::FocusIn && m_focus != Focus::Editor)
                ui::deliver(this, &GridEntryEngine::editorFocusedByUser);
            else if (type == QEvent::FocusOut && m_focus == Focus::Editor)
                m_focus = Focus::Elsewhere;
        } else if (watched == m_grid) {
            if (type == QEvent::FocusIn && m_focus != Focus::Grid) {
                m_focus = Focus::Grid;
                ui::deliver(this, &GridEntryEngine::grdTable_GotFocus);
            } else if (type == QEvent::FocusOut && m_focus == Focus::Grid) {
                m_focus = Focus::Elsewhere;
            }
        }
    }
    return false;
}
