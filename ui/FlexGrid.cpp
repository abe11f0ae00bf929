#include "ui/FlexGrid.h"

#include <QSignalBlocker>

#include "data/Formats.h"
#include "data/Recordset.h"
#include "ui/Layout.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <stdexcept>

namespace {
// The view of the fixed rows; it also measures the columns' texts.
class FixedRowsView : public QTableView {
public:
    using QTableView::QTableView;
    using QTableView::sizeHintForColumn;
};

// Draws (and measures) the cells of a formatted column through its pattern.
class CellFormatDelegate : public QStyledItemDelegate {
public:
    CellFormatDelegate(const FlexGrid* grid, QObject* parent) : QStyledItemDelegate(parent), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = m_grid->shownText(index.row(), index.column());
    }

private:
    const FlexGrid* m_grid;
};
}

QString FlexGrid::shownText(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    const QString text = it ? it->text() : QString();
    const QString pattern = m_colFormats.value(col);
    if (pattern.isEmpty() || row < m_fixedRows)
        return text;
    const std::optional<data::Money> amount = data::Money::parse(text.trimmed());
    return amount ? data::formatMoney(*amount, pattern) : text;
}

void FlexGrid::setColFormat(int col, QStringView pattern)
{
    if (col < 0)
        return;
    if (m_colFormats.size() <= col)
        m_colFormats.resize(col + 1);
    m_colFormats[col] = pattern.toString();
    viewport()->update();
    fitColumnsLater();
}

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRowCount(2);
    setColumnCount(2);
    m_colTwips.fill(-1, 2);

    m_heading = new FixedRowsView(this);
    m_heading->setObjectName(QStringLiteral("FixedRows"));
    m_heading->setModel(model());
    auto* formats = new CellFormatDelegate(this, this);
    setItemDelegate(formats);
    m_heading->setItemDelegate(formats);
    m_heading->horizontalHeader()->hide();
    m_heading->verticalHeader()->hide();
    m_heading->setFrameShape(QFrame::NoFrame);
    m_heading->setFocusPolicy(Qt::NoFocus);
    m_heading->setSelectionMode(QAbstractItemView::NoSelection);
    m_heading->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_heading->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_heading->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_heading->setHorizontalScrollMode(horizontalScrollMode());
    // Clicks and the wheel go through to the grid, as on the headings of a list.
    m_heading->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_heading->horizontalScrollBar(), &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int size) { m_heading->setColumnWidth(col, size); });
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { syncFixedRows(); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { syncFixedRows(); });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { syncFixedRows(); });
    connect(model(), &QAbstractItemModel::dataChanged, this, [this] { fitColumnsLater(); });
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { fitColumnsLater(); });
    restyle();
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { onCurrentCellChanged(row, col); });
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int col) {
        onCurrentCellChanged(row, col);
        Q_EMIT Click();
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
        onCurrentCellChanged(row, col);
        Q_EMIT DblClick();
    });
}

FlexGrid::~FlexGrid()
{
    // The cells go after this part of the grid: their model's last signals find no one.
    disconnect(model(), nullptr, this, nullptr);
    disconnect(horizontalHeader(), nullptr, this, nullptr);
}

void FlexGrid::setRows(int rows)
{
    if (rows < 0)
        throw std::out_of_range("Invalid Rows value");
    setRowCount(rows);
    if (m_fixedRows > rows)
        m_fixedRows = rows;
    if (m_row >= rows)
        m_row = rows > 0 ? rows - 1 : 0;
    restyle();
}

void FlexGrid::setCols(int cols)
{
    if (cols < 0)
        throw std::out_of_range("Invalid Cols value");
    setColumnCount(cols);
    m_colTwips.resize(cols, -1);
    if (m_fixedCols > cols)
        m_fixedCols = cols;
    if (m_col >= cols)
        m_col = cols > 0 ? cols - 1 : 0;
    restyle();
}

void FlexGrid::setFixedRows(int n)
{
    if (n < 0 || n > rowCount())
        throw std::out_of_range("Invalid FixedRows value");
    m_fixedRows = n;
    restyle();
}

void FlexGrid::setFixedCols(int n)
{
    if (n < 0 || n > columnCount())
        throw std::out_of_range("Invalid FixedCols value");
    m_fixedCols = n;
    restyle();
}

void FlexGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        throw std::out_of_range("Subscript out of range");
}

void FlexGrid::setRow(int row)
{
    checkCell(row, 0);
    m_row = row;
    showCurrent();
}

void FlexGrid::setCol(int col)
{
    checkCell(0, col);
    m_col = col;
    showCurrent();
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString(QLatin1String(""));
}

namespace {
constexpr int kNoteRole = Qt::UserRole + 41;
}

QString FlexGrid::CellNote(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem* it = item(row, col);
    return it ? it->data(kNoteRole).toString() : QString();
}

void FlexGrid::setCellNote(int row, int col, const QString& note)
{
    checkCell(row, col);
    if (!item(row, col))
        putText(row, col, QString());
    item(row, col)->setData(kNoteRole, note.isEmpty() ? QVariant() : QVariant(note));
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    putText(row, col, text);
}

void FlexGrid::putText(int row, int col, const QString& text)
{
    // A new cell is made whole before the view sees it: one change per cell rather
    // than one per property, which is what a list of thousands of rows waits on.
    if (QTableWidgetItem* it = item(row, col)) {
        if (it->text() != text && it->data(kNoteRole).isValid())
            it->setData(kNoteRole, QVariant());
        it->setText(text);
        return;
    }
    auto* it = new QTableWidgetItem(text);
    styleCell(it, row, col);
    setItem(row, col, it);
}

int FlexGrid::ColWidth(int col) const
{
    checkCell(0, col);
    fitIfDeferred();
    const int set = m_colTwips.value(col, -1);
    return set >= 0 ? set : ui::twipsFromPixels(columnWidth(col), this);
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCell(0, col);
    m_colTwips[col] = qMax(0, twips);
    if (twips <= 0) {
        setColumnHidden(col, true);
    } else {
        setColumnHidden(col, false);
        setColumnWidth(col, ui::twips(twips, this));
        fitColumnsLater();
    }
    m_heading->setColumnHidden(col, twips <= 0);
    syncFrozen();
}

void FlexGrid::setCellPicture(int row, int col, const QIcon& picture)
{
    checkCell(row, col);
    cell(row, col)->setIcon(picture);
}

QIcon FlexGrid::CellPicture(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem* it = item(row, col);
    return it ? it->icon() : QIcon();
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& color)
{
    checkCell(row, col);
    QTableWidgetItem* it = cell(row, col);
    if (color.isValid())
        it->setForeground(color);
    else
        styleCell(it, row, col);
}

QColor FlexGrid::CellForeColor(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem* it = item(row, col);
    return it && it->foreground().style() != Qt::NoBrush ? it->foreground().color() : palette().text().color();
}

void FlexGrid::setCellFontUnderline(int row, int col, bool underline)
{
    checkCell(row, col);
    QTableWidgetItem* it = cell(row, col);
    QFont f = it->font();
    f.setUnderline(underline);
    it->setFont(f);
}

bool FlexGrid::CellFontUnderline(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem* it = item(row, col);
    return it && it->font().underline();
}

void FlexGrid::setRowHeightTwips(int row, int twips)
{
    checkCell(row, 0);
    if (row < m_fixedRows) {
        m_fixedHeights.resize(m_fixedRows, verticalHeader()->defaultSectionSize());
        m_fixedHeights[row] = ui::twips(twips, this);
        syncFixedRows();
        return;
    }
    setRowHeight(row, ui::twips(twips, this));
}

void FlexGrid::Clear()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c))
                it->setText(QString());
}

void FlexGrid::SetDataSource(const Recordset& rs)
{
    const int fields = rs.columnCount();
    setRows(m_fixedRows + rs.RecordCount());
    setCols(m_fixedCols + fields);
    Clear();
    if (m_fixedRows > 0)
        for (int f = 0; f < fields; ++f)
            setTextMatrix(m_fixedRows - 1, m_fixedCols + f, rs.columnNames().at(f));
    {
        // The view is told once about the whole list rather than once per cell.
        const QSignalBlocker quiet(model());
        for (int r = 0; r < rs.RecordCount(); ++r)
            for (int f = 0; f < fields; ++f) {
                const QVariant v = rs.value(r, f);
                putText(m_fixedRows + r, m_fixedCols + f, v.isNull() ? QString() : v.toString());
            }
    }
    if (rs.RecordCount() > 0 && fields > 0)
        Q_EMIT model()->dataChanged(model()->index(m_fixedRows, m_fixedCols),
                                    model()->index(rowCount() - 1, columnCount() - 1));
}

void FlexGrid::FillRows(const Recordset& rs)
{
    const int records = rs.RecordCount();
    const int fields = qMin(rs.columnCount(), columnCount());
    setRows(m_fixedRows + records);
    {
        // The view is told once about the whole list rather than once per cell.
        const QSignalBlocker quiet(model());
        for (int r = m_fixedRows; r < rowCount(); ++r)
            for (int c = 0; c < columnCount(); ++c)
                if (QTableWidgetItem* it = item(r, c))
                    it->setText(QString());
        for (int r = 0; r < records; ++r)
            for (int f = 0; f < fields; ++f) {
                const QVariant v = rs.value(r, f);
                const QString text = v.isNull() ? QString() : v.toString();
                // A data cell with no item shows and reads as empty: a long list's empty
                // cells are not made.
                if (text.isEmpty() && f >= m_fixedCols && !item(m_fixedRows + r, f))
                    continue;
                putText(m_fixedRows + r, f, text);
            }
    }
    if (rowCount() > m_fixedRows && columnCount() > 0)
        Q_EMIT model()->dataChanged(model()->index(m_fixedRows, 0),
                                    model()->index(rowCount() - 1, columnCount() - 1));
}

void FlexGrid::AddItem(const QString& itemText, int index)
{
    const int at = index < 0 ? rowCount() : index;
    if (at < m_fixedRows || at > rowCount())
        throw std::out_of_range("Subscript out of range");
    // The view's own idea of the current cell moves with the rows: ours is kept here.
    m_syncing = true;
    insertRow(at);
    m_syncing = false;
    if (index >= 0 && m_row >= at)
        ++m_row;
    const QStringList parts = itemText.split(QLatin1Char('\t'));
    for (int c = 0; c < columnCount(); ++c) {
        if (c < m_fixedCols || (c < parts.size() && !parts.at(c).isEmpty()))
            cell(at, c)->setText(c < parts.size() ? parts.at(c) : QString());
    }
    showCurrent();
}

void FlexGrid::RemoveItem(int index)
{
    if (index < m_fixedRows || index >= rowCount() || rowCount() - m_fixedRows <= 1)
        throw std::out_of_range("Subscript out of range");
    m_syncing = true;
    removeRow(index);
    m_syncing = false;
    if (m_row > index || m_row >= rowCount())
        --m_row;
    if (m_row < m_fixedRows)
        m_row = m_fixedRows;
    showCurrent();
}

void FlexGrid::setRedraw(bool on)
{
    m_redraw = on;
    setUpdatesEnabled(on);
}

QRect FlexGrid::CellRect(int row, int col) const
{
    checkCell(row, col);
    fitIfDeferred();
    const bool fixed = row < m_fixedRows;
    const QAbstractItemView* view = fixed ? static_cast<const QAbstractItemView*>(m_heading) : this;
    QRect r = view->visualRect(model()->index(row, col));
    if (isColumnHidden(col))
        r.setWidth(0);
    return r.translated(fixed ? m_heading->geometry().topLeft() : viewport()->geometry().topLeft());
}

void FlexGrid::keyPressEvent(QKeyEvent* e)
{
    const int row = m_row;
    const int col = m_col;
    QTableWidget::keyPressEvent(e);
    if (m_row != row || m_col != col)
        Q_EMIT EnterCell();
}

QTableWidgetItem* FlexGrid::cell(int row, int col)
{
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        styleCell(it, row, col);
        setItem(row, col, it);
    }
    return it;
}

void FlexGrid::styleCell(QTableWidgetItem* it, int row, int col) const
{
    const bool fixed = row < m_fixedRows || col < m_fixedCols;
    it->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (!fixed && !it->tableWidget() && it->data(Qt::BackgroundRole).isNull()
        && it->data(Qt::ForegroundRole).isNull())
        return; // a new data cell has no colours to clear
    it->setBackground(fixed ? palette().button() : QBrush());
    it->setForeground(fixed ? palette().buttonText() : QBrush());
}

void FlexGrid::syncFixedRows()
{
    const int fixed = qMin(m_fixedRows, rowCount());
    m_fixedHeights.resize(m_fixedRows, verticalHeader()->defaultSectionSize());
    // Rows that stopped being fixed come back into the grid's own view.
    for (int r = fixed; r < qMin(m_hiddenFixedRows, rowCount()); ++r)
        setRowHidden(r, false);
    for (int r = 0; r < fixed; ++r) {
        setRowHidden(r, true);
        m_heading->setRowHeight(r, m_fixedHeights[r]);
    }
    m_hiddenFixedRows = fixed;
    for (int c = 0; c < columnCount(); ++c) {
        m_heading->setColumnHidden(c, isColumnHidden(c));
        if (!isColumnHidden(c))
            m_heading->setColumnWidth(c, columnWidth(c));
    }
    m_heading->setShowGrid(showGrid());
    m_heading->setGridStyle(gridStyle());
    m_heading->setWordWrap(wordWrap());
    placeHeading();
    syncFrozen();
}

void FlexGrid::placeHeading()
{
    if (!m_heading) // still being made
        return;
    int height = 0;
    for (int r = 0; r < qMin(m_fixedRows, rowCount()); ++r)
        height += m_fixedHeights.value(r);
    if (viewportMargins().top() != height)
        setViewportMargins(0, height, 0, 0);
    const QRect view = viewport()->geometry();
    m_heading->setGeometry(view.left(), view.top() - height, view.width(), height);
    m_heading->setVisible(height > 0);
    m_heading->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    placeFrozen();
}

// ---- Frozen columns ----

void FlexGrid::setFrozenCols(int count)
{
    m_frozenCols = qBound(0, count, columnCount());
    // Beside frozen columns the grid scrolls by pixels: a whole wide column at a time
    // could not bring a cell clear of them without pushing its right edge out of view.
    const ScrollMode across = m_frozenCols > 0 ? ScrollPerPixel : ScrollPerItem;
    setHorizontalScrollMode(across);
    m_heading->setHorizontalScrollMode(across);
    if (m_frozenCols > 0 && !m_frozen) {
        auto make = [this](const char* name) {
            auto* v = new QTableView(this);
            v->setObjectName(QString::fromLatin1(name));
            v->setModel(model());
            v->setItemDelegate(itemDelegate());
            v->horizontalHeader()->hide();
            v->verticalHeader()->hide();
            v->setFrameShape(QFrame::NoFrame);
            v->setFocusPolicy(Qt::NoFocus);
            v->setEditTriggers(QAbstractItemView::NoEditTriggers);
            v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            v->setVerticalScrollMode(verticalScrollMode());
            v->viewport()->installEventFilter(this);
            v->hide();
            return v;
        };
        m_frozen = make("FrozenCols");
        m_frozen->setSelectionModel(selectionModel());
        m_frozenHead = make("FrozenHeading");
        m_frozenHead->setSelectionMode(QAbstractItemView::NoSelection);
        m_frozenHead->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(), &QScrollBar::setValue);
        // The frozen view learns of a new row after the grid has scrolled to it: until its
        // own range takes the row in, the grid's place was cut short there, and the
        // frozen rows stood a line above the rows beside them.
        connect(m_frozen->verticalScrollBar(), &QScrollBar::rangeChanged, this,
                [this] { m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value()); });
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeFrozen(); });
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { syncFrozen(); });
        connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { syncFrozen(); });
        connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { syncFrozen(); });
    }
    syncFrozen();
}

int FlexGrid::frozenWidth() const
{
    int width = 0;
    for (int c = 0; c < m_frozenCols && c < columnCount(); ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    return width;
}

void FlexGrid::syncFrozen()
{
    if (!m_frozen)
        return;
    for (QTableView* v : {m_frozen, m_frozenHead}) {
        v->setShowGrid(showGrid());
        v->setGridStyle(gridStyle());
        for (int c = 0; c < columnCount(); ++c) {
            v->setColumnHidden(c, c >= m_frozenCols || isColumnHidden(c));
            if (c < m_frozenCols)
                v->setColumnWidth(c, columnWidth(c));
        }
    }
    // The scrolling rows as the grid has them (its fixed rows are the heading's).
    for (int r = 0; r < rowCount(); ++r) {
        m_frozen->setRowHidden(r, isRowHidden(r));
        m_frozen->setRowHeight(r, rowHeight(r));
        m_frozenHead->setRowHeight(r, r < m_fixedHeights.size() ? m_fixedHeights[r] : rowHeight(r));
    }
    placeFrozen();
}

void FlexGrid::placeFrozen()
{
    if (!m_frozen)
        return;
    const bool shown = m_frozenCols > 0 && horizontalScrollBar()->value() > 0;
    const int width = qMin(frozenWidth(), viewport()->width());
    if (!shown || width <= 0) {
        m_frozen->hide();
        m_frozenHead->hide();
        return;
    }
    const QRect view = viewport()->geometry();
    m_frozen->setGeometry(view.left(), view.top(), width, view.height());
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
    m_frozen->show();
    m_frozen->raise();
    if (m_heading->isVisible()) {
        m_frozenHead->setGeometry(view.left(), m_heading->geometry().top(), width, m_heading->height());
        m_frozenHead->show();
        m_frozenHead->raise();
    } else {
        m_frozenHead->hide();
    }
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableWidget::scrollTo(index, hint);
    if (m_frozenCols <= 0 || !index.isValid())
        return;
    QScrollBar* h = horizontalScrollBar();
    if (index.column() < m_frozenCols) {
        // A frozen column is shown where it stands, the grid scrolled back to its start.
        h->setValue(0);
        return;
    }
    // A cell right of them is never left under them. The scroll bar counts pixels or
    // whole columns, as the grid scrolls: back by the part covered, or a column at a
    // time, never so far that the cell's right edge leaves the view.
    const int col = index.column();
    while (h->value() > 0) {
        const int covered = frozenWidth();
        const int left = columnViewportPosition(col);
        if (left >= covered)
            break;
        const int before = h->value();
        h->setValue(horizontalScrollMode() == ScrollPerPixel ? qMax(0, before - (covered - left)) : before - 1);
        if (h->value() == before)
            break;
        if (columnViewportPosition(col) + columnWidth(col) > viewport()->width()) {
            h->setValue(before);
            break;
        }
    }
}

void FlexGrid::selectWholeRow(int row)
{
    checkCell(row, 0);
    int first = -1;
    int last = -1;
    for (int c = m_fixedCols; c < columnCount(); ++c)
        if (!isColumnHidden(c)) {
            if (first < 0)
                first = c;
            last = c;
        }
    if (row < m_fixedRows || first < 0)
        return;
    selectionModel()->select(QItemSelection(model()->index(row, first), model()->index(row, last)),
                             QItemSelectionModel::ClearAndSelect);
}

void FlexGrid::keepInView(int row, int col)
{
    if (row < m_fixedRows || row >= rowCount() || col < 0 || col >= columnCount())
        return;
    // The scroll ranges as the columns and rows stand now, not as a pending layout
    // would leave them: a column widened or a row added a moment ago counts.
    fitIfDeferred();
    executeDelayedItemsLayout();
    updateGeometries();
    scrollTo(model()->index(row, col), EnsureVisible);
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel over the frozen part scrolls the grid, which the frozen rows follow: on
    // their own they would leave the rows beside them.
    if (m_frozen && watched == m_frozen->viewport() && event->type() == QEvent::Wheel) {
        QCoreApplication::sendEvent(viewport(), event);
        return true;
    }
    // A click on a frozen cell picks that cell, the grid scrolled back to show it.
    if (m_frozen && watched == m_frozen->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_frozen->indexAt(mouse->position().toPoint());
        if (index.isValid() && mouse->button() == Qt::LeftButton) {
            horizontalScrollBar()->setValue(0);
            setCurrentCell(index.row(), index.column());
            if (event->type() == QEvent::MouseButtonDblClick)
                Q_EMIT cellDoubleClicked(index.row(), index.column());
            else
                Q_EMIT cellClicked(index.row(), index.column());
        }
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

void FlexGrid::fitColumnsLater()
{
    if (m_fitPending)
        return;
    m_fitPending = true;
    QMetaObject::invokeMethod(this, [this] { fitColumns(); }, Qt::QueuedConnection);
}

void FlexGrid::fitColumns()
{
    m_fitPending = false;
    // A grid hidden in its window (on a tab not chosen, or the window not shown or
    // closed) is measured when it is shown: measuring reads every text of a long list,
    // and the window may fill the grid again before then. Its columns asked for meanwhile
    // are measured then.
    if (!isVisible() && window() != this) {
        m_fitWhenShown = true;
        return;
    }
    fitColumnsNow();
}

void FlexGrid::fitColumnsNow()
{
    m_fitWhenShown = false;
    // The heading's view holds every row, the fixed ones included.
    for (int c = 0; c < columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        const int set = m_colTwips.value(c, -1);
        const int least = set > 0 ? ui::twips(set, this) : horizontalHeader()->defaultSectionSize();
        const int wanted = qMax(least, static_cast<FixedRowsView*>(m_heading)->sizeHintForColumn(c));
        if (columnWidth(c) != wanted)
            setColumnWidth(c, wanted);
    }
}

int FlexGrid::widthForColumns()
{
    fitColumnsNow();
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    return width;
}

void FlexGrid::fitIfDeferred() const
{
    // Asked while hidden: the widths it would be shown at.
    if (m_fitWhenShown)
        const_cast<FlexGrid*>(this)->fitColumnsNow();
}

void FlexGrid::showEvent(QShowEvent* e)
{
    QTableWidget::showEvent(e);
    if (m_fitWhenShown)
        fitColumns();
}

void FlexGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    placeHeading();
}

void FlexGrid::restyle()
{
    // Fixed cells get an item even when empty, so the header strips show as such.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            if (QTableWidgetItem* it = item(r, c))
                styleCell(it, r, c);
            else if (r < m_fixedRows || c < m_fixedCols)
                cell(r, c);
        }
    syncFixedRows();
}

void FlexGrid::showCurrent()
{
    // The view can only show a visible cell as current; Row and Col stay as set.
    if (m_row >= rowCount() || columnCount() == 0)
        return;
    int col = m_col;
    if (isColumnHidden(col)) {
        col = -1;
        for (int c = 0; c < columnCount() && col < 0; ++c)
            if (!isColumnHidden(c))
                col = c;
        if (col < 0)
            return;
    }
    m_syncing = true;
    setCurrentCell(m_row, col);
    m_syncing = false;
}

void FlexGrid::onCurrentCellChanged(int row, int col)
{
    if (m_syncing || row < 0 || col < 0)
        return;
    // A fixed row is a heading, never the current row: a key that moved the view there
    // (PageUp) leaves the grid where it stood.
    if (row < m_fixedRows && rowCount() > m_fixedRows) {
        QMetaObject::invokeMethod(this, [this] { showCurrent(); }, Qt::QueuedConnection);
        return;
    }
    m_row = row;
    m_col = col;
}
