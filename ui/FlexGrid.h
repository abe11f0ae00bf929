#pragma once

#include <QTableWidget>
#include <QVector>

class Recordset;

/// A grid that keeps the coordinates the windows' code is written in: every cell,
/// fixed or not, has its own (row, column), with the fixed rows on top (the header row
/// is row 0) and the fixed columns on the left (column 0). `TextMatrix(r, c)` reads and
/// writes any cell; `Row` and `Col` are the current cell, which code may set without the
/// user. Column widths are in twips (1/1440 inch); a width of 0 hides a column that
/// still holds its data. Users do not type into the grid: windows that take typing float
/// their own editor over a cell.
///
/// Out-of-range coordinates throw std::out_of_range ("Subscript out of range"), which a
/// guarded handler reports instead of writing into the wrong cell.
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return rowCount(); }
    void setRows(int rows);
    int Cols() const { return columnCount(); }
    void setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int n);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);

    /// The current cell.
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    /// Width in twips; the width last set, or the shown width when none was set.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);

    /// Empties every cell, fixed ones included; the rows and columns stay.
    void Clear();

    /// Shows a result: one grid row per record below the fixed rows, one column per field
    /// right of the fixed columns, the field names in the last fixed row (when there is one).
    void SetDataSource(const Recordset& rs);

    /// Twips at the grid's screen resolution.
    int twipsToPixels(int twips) const;
    int pixelsToTwips(int pixels) const;

Q_SIGNALS:
    void Click();
    void DblClick();

private:
    void checkCell(int row, int col) const;
    QTableWidgetItem* cell(int row, int col);
    void styleCell(QTableWidgetItem* item, int row, int col) const;
    void restyle();
    void showCurrent();
    void onCurrentCellChanged(int row, int col);

    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 0;
    int m_col = 0;
    bool m_syncing = false;
    QVector<int> m_colTwips; // -1: never set
};
