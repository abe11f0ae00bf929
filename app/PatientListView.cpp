/*
 * Sets up a table view for the patient list. A delegate drops each cell's focus frame, and there
 * is no grid or row header. Rows have one fixed height, refitted whenever the font or style
 * changes. Cursor keys are remapped: Home and End jump to the first and last loaded row, and Left
 * and Right scroll the columns sideways.
 */
#include "app/PatientListView.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// The row is the unit the user works with: the selection shows it whole, and no cell
// of it draws a focus frame of its own.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        // Only the copy's focus flag is cleared, so the view keeps its real focus state and just
        // no frame is drawn.
        o.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, o, index);
    }
};

} // namespace

PatientListView::PatientListView(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new RowDelegate(this));
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // Every row takes the default section size that fitRowHeight sets.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* columns = horizontalHeader();
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setStretchLastSection(true);
    fitRowHeight();
}

QHeaderView* PatientListView::header() const { return horizontalHeader(); }

void PatientListView::fitRowHeight()
{
    // A line of text or the row's icon, whichever is taller, and a little air.
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    // The minimum is lowered to 1 so a small font's row height is not raised to the header's own
    // minimum. A 13-pixel font with 16-pixel icons gives rows of 20 pixels.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(std::max(fontMetrics().height(), icon) + 4);
}

void PatientListView::changeEvent(QEvent* event)
{
    // The base class handles the change first; the row height is then recomputed from the new font
    // or style.
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitRowHeight();
}

QModelIndex PatientListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    switch (action) {
    case MoveHome:
    case MoveEnd: {
        // rowCount counts only the rows loaded so far, so End reaches the last loaded row. The
        // current column is kept, or column 0 when nothing is current.
        const int rows = model() ? model()->rowCount(rootIndex()) : 0;
        if (rows == 0)
            return current;
        return model()->index(action == MoveHome ? 0 : rows - 1, current.isValid() ? current.column() : 0, rootIndex());
    }
    case MoveLeft:
    case MoveRight:
        // The view scrolls one step and the same index is returned, so neither the current row nor
        // its cell changes.
        horizontalScrollBar()->triggerAction(action == MoveLeft ? QAbstractSlider::SliderSingleStepSub
                                                                : QAbstractSlider::SliderSingleStepAdd);
        return current;
    default:
        return QTableView::moveCursor(action, modifiers);
    }
}
