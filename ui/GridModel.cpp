/*
 * Serves a read-only table of records to Qt views: the first m_fixedColumns columns are blank
 * strip cells painted with their own brushes, and each later column shows one field of a row's
 * QVariant vector, turned into text only when asked. The caption list sets the column count, and
 * the fixed count is kept no larger than it. Rows come either all at once from a Recordset, or
 * from a MoreRecords callback: setRecords reads a first batch, then each fetchMore from the view
 * appends up to kBatch more until the callback reports the end.
 */
#include "ui/GridModel.h"

#include "data/Recordset.h"
#include "ui/Events.h"

namespace ui {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_captions.size()); }

QString GridModel::text(int row, int column) const
{
    // Fixed columns hold no text. With one fixed column, column 3 reads field 2 of the record.
    if (column < m_fixedColumns || row < 0 || row >= m_rows.size())
        return QString(QLatin1String(""));
    const QVector<QVariant>& record = m_rows.at(row);
    const int field = column - m_fixedColumns;
    // A record can be shorter than the captions (after setColumns adds columns), so a missing
    // field reads as empty.
    if (field >= record.size() || record.at(field).isNull())
        return QString(QLatin1String(""));
    return record.at(field).toString();
}

void GridModel::setText(int row, int column, const QString& text)
{
    if (column < m_fixedColumns || row < 0 || row >= m_rows.size() || column >= m_captions.size())
        return;
    QVector<QVariant>& record = m_rows[row];
    const int field = column - m_fixedColumns;
    // Padding adds null values, which text() shows as empty.
    if (field >= record.size())
        record.resize(field + 1);
    record[field] = text;
    const QModelIndex at = index(row, column);
    Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const bool fixed = index.column() < m_fixedColumns;
    switch (role) {
    case Qt::DisplayRole:
        return fixed ? QVariant() : QVariant(text(index.row(), index.column()));
    case Qt::BackgroundRole:
        return fixed ? QVariant(m_fixedBackground) : QVariant();
    case Qt::ForegroundRole:
        return fixed ? QVariant(m_fixedForeground) : QVariant();
    default:
        return QVariant();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_captions.value(section);
    return QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Fixed cells stay enabled but are never selectable, so a selection only ever covers data
    // cells.
    return index.column() < m_fixedColumns ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void GridModel::setColumns(int columns)
{
    columns = qMax(0, columns);
    const int now = int(m_captions.size());
    if (columns > now) {
        beginInsertColumns(QModelIndex(), now, columns - 1);
        while (m_captions.size() < columns)
            m_captions.append(QString());
        endInsertColumns();
    } else if (columns < now) {
        beginRemoveColumns(QModelIndex(), columns, now - 1);
        m_captions.resize(columns);
        endRemoveColumns();
    }
    // Shrinking below the fixed count clamps it: 3 fixed columns and then setColumns(2) leaves 2
    // fixed.
    m_fixedColumns = qMin(m_fixedColumns, columns);
}

void GridModel::setFixedColumns(int fixed, const QBrush& background, const QBrush& foreground)
{
    // A reset rather than dataChanged, because the fixed count changes which field every column
    // shows.
    beginResetModel();
    m_fixedColumns = qBound(0, fixed, int(m_captions.size()));
    m_fixedBackground = background;
    m_fixedForeground = foreground;
    endResetModel();
}

void GridModel::setCaption(int column, const QString& caption)
{
    if (column < 0 || column >= m_captions.size())
        return;
    m_captions[column] = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void GridModel::setRecords(const Recordset& rs)
{
    beginResetModel();
    // Keeps the fixed columns' captions and drops the old field captions before the new ones are
    // appended.
    m_captions.resize(m_fixedColumns);
    m_captions.append(rs.columnNames());
    // Shared with the result, not copied: a list only reads its rows.
    m_rows = rs.rows();
    // Drops any callback from an earlier scrolling result, so canFetchMore turns false.
    m_more = nullptr;
    endResetModel();
}

void GridModel::setRecords(const QStringList& columns, MoreRecords more, int firstRead)
{
    // The first records are read before the list changes: a failure leaves it as it was.
    QVector<QVector<QVariant>> first;
    const bool hasMore = more(firstRead, first);
    beginResetModel();
    m_captions.resize(m_fixedColumns);
    m_captions.append(columns);
    m_rows = std::move(first);
    m_more = hasMore ? std::move(more) : MoreRecords();
    endResetModel();
}

bool GridModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && bool(m_more); }

void GridModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !m_more)
        return;
    // The view asks from its own event handling: a failed read is told here and the
    // list ends at the records it has.
    MoreRecords more = std::move(m_more);
    QVector<QVector<QVariant>> next;
    // hasMore starts false, so unless the read sets it the callback is not put back; while the
    // read runs m_more is already empty, so canFetchMore answers false.
    bool hasMore = false;
    ui::deliver([&] { hasMore = more(kBatch, next); }, ui::Told::Plain);
    if (!next.isEmpty()) {
        // New rows go after the last: with 100 rows held and 40 read, rows 100 to 139 are
        // inserted.
        beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + next.size()) - 1);
        m_rows.append(std::move(next));
        endInsertRows();
    }
    if (hasMore)
        m_more = std::move(more);
}

} // namespace ui
