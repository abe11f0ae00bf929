#include "ui/ListGrid.h"

#include "ui/GridModel.h"
#include "ui/Layout.h"
#include "ui/WaitCursor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <limits>
#include <stdexcept>

namespace ui {

ListGrid::ListGrid(QWidget* parent) : QTableView(parent), m_model(new GridModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);

    // Every row the same height: nothing measures thousands of rows' contents.
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // The header row is the list's captions, as a grid's fixed row: a row's height,
    // left-aligned and wrapped in a narrow column, not a button that sorts or selects,
    // its columns sized by the window alone.
    QHeaderView* header = horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap));
    header->setFixedHeight(rows->defaultSectionSize());
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The design's narrow columns (a fixed strip of 250 twips) keep their width.
    header->setMinimumSectionSize(1);

    m_model->setColumns(2);
    m_model->setFixedColumns(1, palette().button(), palette().buttonText());
    m_colTwips.fill(-1, 2);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        onCurrentChanged(index);
        Q_EMIT Click();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        onCurrentChanged(index);
        Q_EMIT DblClick();
    });
}

int ListGrid::Rows() const { return 1 + m_model->rowCount(); }

int ListGrid::Cols() const { return m_model->columnCount(); }

int ListGrid::FixedCols() const { return m_model->fixedColumns(); }

void ListGrid::setCols(int cols)
{
    if (cols < 0)
        throw std::out_of_range("Invalid Cols value");
    m_model->setColumns(cols);
    m_colTwips.resize(cols, -1);
    if (m_col >= cols)
        m_col = cols > 0 ? cols - 1 : 0;
    applyWidths();
}

void ListGrid::setFixedCols(int n)
{
    if (n < 0 || n > Cols())
        throw std::out_of_range("Invalid FixedCols value");
    m_model->setFixedColumns(n, palette().button(), palette().buttonText());
    applyWidths();
    showCurrent();
}

void ListGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        throw std::out_of_range("Subscript out of range");
}

void ListGrid::setRow(int row)
{
    checkCell(row, 0);
    m_row = row;
    showCurrent();
}

void ListGrid::setCol(int col)
{
    checkCell(0, col);
    m_col = col;
    showCurrent();
}

QString ListGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    return row == 0 ? m_model->caption(col) : m_model->text(row - 1, col);
}

void ListGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    if (row == 0)
        m_model->setCaption(col, text);
    else
        m_model->setText(row - 1, col, text);
}

int ListGrid::ColWidth(int col) const
{
    checkCell(0, col);
    const int set = m_colTwips.value(col, -1);
    return set >= 0 ? set : twipsFromPixels(columnWidth(col), this);
}

void ListGrid::setColWidth(int col, int twipsWide)
{
    checkCell(0, col);
    m_colTwips[col] = qMax(0, twipsWide);
    if (twipsWide <= 0) {
        setColumnHidden(col, true);
    } else {
        setColumnHidden(col, false);
        setColumnWidth(col, pixelsFor(col, twipsWide));
    }
}

void ListGrid::setColLeastText(int col, const QString& text)
{
    checkCell(0, col);
    if (m_leastText.size() <= col)
        m_leastText.resize(col + 1);
    m_leastText[col] = text;
    applyWidths();
}

int ListGrid::pixelsFor(int col, int twipsWide) const
{
    const int set = twips(twipsWide, this);
    const QString least = m_leastText.value(col);
    if (least.isEmpty())
        return set;
    // The text, the cell's margins on both sides and the grid line.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return qMax(set, fontMetrics().horizontalAdvance(least) + 2 * margin + 1);
}

void ListGrid::applyWidths()
{
    // A new result resets the header's sections; the widths belong to the columns.
    for (int c = 0; c < Cols(); ++c) {
        const int set = m_colTwips.value(c, -1);
        if (set == 0) {
            setColumnHidden(c, true);
        } else {
            setColumnHidden(c, false);
            if (set > 0)
                setColumnWidth(c, pixelsFor(c, set));
        }
    }
}

void ListGrid::SetDataSource(const Recordset& rs)
{
    m_syncing = true;
    m_model->setRecords(rs);
    m_syncing = false;
    afterNewSource();
}

void ListGrid::SetDataSource(const QStringList& columns, std::function<bool(int n, QVector<QVector<QVariant>>& out)> more)
{
    SetDataSource(columns, std::move(more), GridModel::kBatch);
}

void ListGrid::SetDataSource(const QStringList& columns, std::function<bool(int n, QVector<QVector<QVariant>>& out)> more,
                             int firstRead)
{
    m_syncing = true;
    try {
        m_model->setRecords(columns, std::move(more), firstRead);
    } catch (...) {
        m_syncing = false;
        throw;
    }
    m_syncing = false;
    afterNewSource();
}

void ListGrid::readTo(int row)
{
    while (Rows() <= row && m_model->canFetchMore(QModelIndex()))
        m_model->fetchMore(QModelIndex());
}

void ListGrid::afterNewSource()
{
    m_colTwips.resize(Cols(), -1);
    applyWidths();
    if (m_row >= Rows())
        m_row = Rows() - 1;
    if (m_col >= Cols())
        m_col = Cols() > 0 ? Cols() - 1 : 0;
    showCurrent();
}

void ListGrid::setRedraw(bool on)
{
    m_redraw = on;
    setUpdatesEnabled(on);
}

int ListGrid::widthForColumns() const
{
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < Cols(); ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    return width;
}

void ListGrid::keyPressEvent(QKeyEvent* e)
{
    const int row = m_row;
    const int col = m_col;
    QTableView::keyPressEvent(e);
    if (m_row != row || m_col != col)
        Q_EMIT EnterCell();
}

// A press, release or double-click on the fixed strip acts on its row's first data
// cell: the row is clicked and shown selected, as a click on the row itself.
void ListGrid::mousePressEvent(QMouseEvent* e) { QTableView::mousePressEvent(offFixedStrip(e).get()); }
void ListGrid::mouseReleaseEvent(QMouseEvent* e) { QTableView::mouseReleaseEvent(offFixedStrip(e).get()); }
void ListGrid::mouseDoubleClickEvent(QMouseEvent* e) { QTableView::mouseDoubleClickEvent(offFixedStrip(e).get()); }
void ListGrid::mouseMoveEvent(QMouseEvent* e) { QTableView::mouseMoveEvent(offFixedStrip(e).get()); }

ListGrid::MouseEventRef ListGrid::offFixedStrip(QMouseEvent* e) const
{
    const QModelIndex at = indexAt(e->position().toPoint());
    const int col = firstDataColumn();
    if (!at.isValid() || at.column() >= FixedCols() || col < 0)
        return MouseEventRef(e, [](QMouseEvent*) {});
    const QPointF moved(columnViewportPosition(col) + 1, e->position().y());
    auto* copy = new QMouseEvent(e->type(), moved, mapToGlobal(moved), e->button(), e->buttons(), e->modifiers(),
                                 e->pointingDevice());
    copy->setTimestamp(e->timestamp());
    return MouseEventRef(copy, [e](QMouseEvent* c) {
        e->setAccepted(c->isAccepted());
        delete c;
    });
}

void ListGrid::showCurrent()
{
    // The view can only show a visible data cell as current; Row and Col stay as set.
    if (m_row < 1 || m_row >= Rows() || Cols() == 0)
        return;
    int col = m_col;
    if (isColumnHidden(col) || col < FixedCols()) {
        col = firstDataColumn();
        if (col < 0)
            return;
    }
    m_syncing = true;
    setCurrentIndex(m_model->index(m_row - 1, col));
    m_syncing = false;
}

int ListGrid::firstDataColumn() const
{
    for (int c = FixedCols(); c < Cols(); ++c)
        if (!isColumnHidden(c))
            return c;
    return -1;
}

QModelIndex ListGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Ctrl+End goes to the last row of the whole list: a list read as it scrolls is read
    // to its end first, not left at the end of what was read so far.
    if (action == MoveEnd && (modifiers & Qt::ControlModifier) && m_model->canFetchMore(QModelIndex())) {
        WaitCursor wait(true);
        readTo(std::numeric_limits<int>::max());
    }
    // The keys move between data cells only: a current cell in the fixed strip would
    // leave its row without the selection's colour.
    QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (next.isValid() && next.column() < FixedCols()) {
        const int col = firstDataColumn();
        if (col >= 0)
            next = m_model->index(next.row(), col);
    }
    return next;
}

void ListGrid::onCurrentChanged(const QModelIndex& current)
{
    if (m_syncing || !current.isValid())
        return;
    m_row = current.row() + 1;
    m_col = current.column();
}

} // namespace ui
