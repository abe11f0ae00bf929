#pragma once

#include <QMouseEvent>
#include <QTableView>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class Recordset;

namespace ui {

class GridModel;

/// A read-only list bound to a result, for lists that may run to thousands of rows: the
/// rows stay in a model (GridModel) and only the rows on the screen are drawn, every row
/// the same height. It keeps the grid coordinates the windows' code is written in, as
/// FlexGrid does: row 0 is the header row (the captions), the fixed columns come first
/// on the left (drawn as the header strip, never selected), `Row` and `Col` are the
/// current cell, which code may set without the user. Column widths are in twips; a
/// width of 0 hides a column that still holds its data. The header row stays in sight
/// while the list scrolls.
///
/// Out-of-range coordinates throw std::out_of_range ("Subscript out of range").
class ListGrid : public QTableView {
    Q_OBJECT
public:
    explicit ListGrid(QWidget* parent = nullptr);

    int Rows() const;
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return 1; }
    int FixedCols() const;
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

    /// The column is never narrower than `text` shows in the list's font, whatever width
    /// is set: a column of amounts given the largest amount the program takes shows every
    /// amount whole (the list reads its rows as it scrolls, so it cannot measure them all).
    /// `ColWidth` still answers the width set.
    void setColLeastText(int col, const QString& text);

    /// Shows a result: one row per record below the header row, one column per field
    /// right of the fixed columns, the field names as the captions. The widths set
    /// before stay with their columns.
    void SetDataSource(const Recordset& rs);
    /// Shows a result read as the list scrolls (a long history): the first `firstRead`
    /// records at once (a list whose rows are dear to read asks for about a screen), the
    /// others a batch at a time as the user reaches them. `Rows` counts the records read
    /// so far.
    void SetDataSource(const QStringList& columns, std::function<bool(int n, QVector<QVector<QVariant>>& out)> more);
    void SetDataSource(const QStringList& columns, std::function<bool(int n, QVector<QVector<QVariant>>& out)> more,
                       int firstRead);

    /// Reads on (a list read as it scrolls) until `row` is read or the list ends.
    void readTo(int row);

    /// Painting on or off, for code that changes the list in several steps.
    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);

    /// The width (pixels) that shows every shown column side by side, with the frame
    /// and room for the vertical scroll bar.
    int widthForColumns() const;

Q_SIGNALS:
    void Click();
    void DblClick();
    /// The user moved the current cell with the keyboard (code moving it sends nothing;
    /// a click sends Click).
    void EnterCell();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    using MouseEventRef = std::unique_ptr<QMouseEvent, std::function<void(QMouseEvent*)>>;
    /// The event itself, or a copy moved onto the row's first data cell when it falls
    /// on the fixed strip.
    MouseEventRef offFixedStrip(QMouseEvent* e) const;
    void checkCell(int row, int col) const;
    void applyWidths();
    void afterNewSource();
    int firstDataColumn() const;
    void showCurrent();
    void onCurrentChanged(const QModelIndex& current);

    GridModel* m_model;
    int m_row = 0;
    int m_col = 0;
    bool m_syncing = false;
    bool m_redraw = true;
    QVector<int> m_colTwips; // -1: never set
    QVector<QString> m_leastText;
    int pixelsFor(int col, int twipsWide) const;
};

} // namespace ui
