#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <QBrush>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Recordset;

namespace ui {

/// The rows of a read-only list as a table model: the leading fixed columns (blank,
/// drawn as the grid's header strip, never selected) and then the fields of the result
/// it shows, in their order. The records are kept as read and turned into text only when
/// a cell is drawn or read, so a list of thousands of rows costs one copy of the result,
/// not one object per cell.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// Columns in all, fixed ones included; captions of new columns are empty.
    void setColumns(int columns);
    int fixedColumns() const { return m_fixedColumns; }
    /// The fixed columns' colours (the view's button colours).
    void setFixedColumns(int fixed, const QBrush& background, const QBrush& foreground);

    QString caption(int column) const { return m_captions.value(column); }
    void setCaption(int column, const QString& caption);

    /// A cell's text: a null value, or a cell beyond the record's fields, is "".
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);

    /// Shows a result: one row per record, field i in the column after the fixed ones,
    /// the field names as the captions of those columns. The columns become the fixed
    /// ones plus one per field.
    void setRecords(const Recordset& rs);

    /// Appends up to n more records to `out`; false once the last one was read.
    using MoreRecords = std::function<bool(int n, QVector<QVector<QVariant>>& out)>;
    /// Shows a result read as the list scrolls: the first `firstRead` records now, the
    /// others a batch at a time when the view asks for them (canFetchMore). A failed
    /// read is told to the user and ends the list there.
    void setRecords(const QStringList& columns, MoreRecords more, int firstRead = kBatch);
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    /// Records read at once.
    static constexpr int kBatch = 100;

private:
    QStringList m_captions;
    QVector<QVector<QVariant>> m_rows;
    MoreRecords m_more;
    int m_fixedColumns = 0;
    QBrush m_fixedBackground;
    QBrush m_fixedForeground;
};

} // namespace ui
