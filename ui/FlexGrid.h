#pragma once

#include <QColor>
#include <QIcon>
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
/// The fixed rows (the column headings) stay in view while the data rows scroll below
/// them.
///
/// Out-of-range coordinates throw std::out_of_range ("Subscript out of range"), which a
/// guarded handler reports instead of writing into the wrong cell.
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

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
    /// A note a rule keeps with a cell's text, never shown (a stat price's plain price).
    /// Any new text written into the cell drops it: a note belongs to the text it was
    /// kept with.
    QString CellNote(int row, int col) const;
    void setCellNote(int row, int col, const QString& note);
    void setTextMatrix(int row, int col, const QString& text);

    /// A number pattern of data/Formats.h the cells of a column show their amounts
    /// through (empty: as they stand). Only what is drawn changes: TextMatrix keeps the
    /// text a rule wrote, and a cell that is not one whole number shows as it stands.
    void setColFormat(int col, QStringView pattern);
    QString ColFormat(int col) const { return m_colFormats.value(col); }
    /// A cell's text as the grid draws it.
    QString shownText(int row, int col) const;

    /// Width in twips; the width last set, or the shown width when none was set. The
    /// width set is the column's least: a column shows as wide as its widest text.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);

    /// A cell's picture (an empty icon removes it), text colour (an invalid colour gives
    /// the grid's own) and underline, as the lists mark a row or an item's state.
    void setCellPicture(int row, int col, const QIcon& picture);
    QIcon CellPicture(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& color);
    QColor CellForeColor(int row, int col) const;
    void setCellFontUnderline(int row, int col, bool underline);
    bool CellFontUnderline(int row, int col) const;
    /// The width that shows every shown column at once, their texts fitted, with the
    /// frame and the room of a vertical scroll bar (for a window sizing itself to its
    /// list).
    int widthForColumns();

    /// Row height in twips.
    void setRowHeightTwips(int row, int twips);

    /// The first `count` columns (from column 0) stay in view: while the grid is scrolled
    /// to the right they are drawn over its left edge, so that a row's keys stay beside
    /// the cell being typed far to the right. A click on them scrolls back and picks the
    /// cell. 0: none.
    void setFrozenCols(int count);
    int FrozenCols() const { return m_frozenCols; }
    /// Scrolls a cell into view: a frozen one with the grid back at its start, any other
    /// clear of the frozen columns.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    /// Shows a data row selected as a whole (its shown data cells), the current cell
    /// staying where it is.
    void selectWholeRow(int row);
    /// Scrolls a data cell into view as the grid is laid out now (a column just widened
    /// or a row just added included), as `scrollTo` does.
    void keepInView(int row, int col);

    /// Empties every cell, fixed ones included; the rows and columns stay.
    void Clear();

    /// Shows a result: one grid row per record below the fixed rows, one column per field
    /// right of the fixed columns, the field names in the last fixed row (when there is one).
    void SetDataSource(const Recordset& rs);

    /// The result's records as the grid's data rows, field i into column i (fields
    /// beyond the last column are dropped, a null is an empty text); the fixed rows,
    /// the columns and their widths stay. Rows holds the fixed rows and one row per
    /// record afterwards.
    void FillRows(const Recordset& rs);

    /// Adds a row at the end, or before row `index`; the tab-separated parts of `item`
    /// fill its cells from column 0. The current cell keeps its row (moved down with it
    /// when the row is added above it).
    void AddItem(const QString& item, int index = -1);
    /// Removes a row that is not fixed; the grid keeps at least one row below the fixed
    /// ones (removing it throws std::out_of_range). Afterwards the current row is the
    /// row that moved up into the removed one's place, or the new last row when the
    /// last was removed; a row removed above the current one moves it up with its data.
    void RemoveItem(int index);

    /// Painting on or off, for code that reads or writes many cells at once.
    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);

    /// Where a cell lies, in pixels from the grid's own top-left corner (the frame
    /// included); the cells of a hidden column have no width.
    QRect CellRect(int row, int col) const;
    /// The current cell's place and size (pixels).
    int CellLeft() const { return CellRect(m_row, m_col).left(); }

Q_SIGNALS:
    void Click();
    void DblClick();
    /// The user moved the current cell with the keyboard (code moving it sends nothing;
    /// a click sends Click).
    void EnterCell();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void updateGeometries() override;

private:
    void checkCell(int row, int col) const;
    QTableWidgetItem* cell(int row, int col);
    void putText(int row, int col, const QString& text);
    void styleCell(QTableWidgetItem* item, int row, int col) const;
    void restyle();
    void showCurrent();
    void onCurrentCellChanged(int row, int col);
    void syncFixedRows();
    void placeHeading();
    // Widens the columns to their widest texts once the current changes are in.
    void fitColumnsLater();
    void fitColumns();
    void fitColumnsNow();
    void fitIfDeferred() const;

    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 0;
    int m_col = 0;
    bool m_syncing = false;
    bool m_redraw = true;
    QVector<int> m_colTwips; // -1: never set
    QVector<QString> m_colFormats;
    // The fixed rows, drawn above the scrolling rows by a second view of the same cells;
    // the grid's own view hides them.
    QTableView* m_heading = nullptr;
    QVector<int> m_fixedHeights; // pixels, one per fixed row
    int m_hiddenFixedRows = 0;
    bool m_fitPending = false;
    bool m_fitWhenShown = false; // measured while hidden in its window: fitted when shown
    // The frozen columns (setFrozenCols): a view of their scrolling rows and one of their
    // fixed rows, over the grid's left edge while it is scrolled.
    int m_frozenCols = 0;
    QTableView* m_frozen = nullptr;
    QTableView* m_frozenHead = nullptr;
    int frozenWidth() const;
    void syncFrozen();
    void placeFrozen();
};
