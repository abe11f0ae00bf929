#pragma once

#include "data/EntryGrid.h"

#include <QHash>
#include <QVector>

/// An entry grid in memory as a row policy sees the engine: cells with their notes, the
/// cursor, the locks and the editor's text. `enterCell` only counts (the engine would
/// place the editor back over the cursor's cell, showing its text).
class FakeEntryGrid : public data::EntryGrid {
public:
    explicit FakeEntryGrid(int cols) : m_cols(cols), m_cells(2, QVector<Cell>(cols)) {}

    int rows() const override { return int(m_cells.size()); }
    int cols() const override { return m_cols; }
    QString text(int row, int col) const override { return m_cells.at(row).at(col).text; }
    void setText(int row, int col, const QString& text) override { m_cells[row][col] = Cell{text, QString()}; }
    QString note(int row, int col) const override { return m_cells.at(row).at(col).note; }
    void setNote(int row, int col, const QString& note) override { m_cells[row][col].note = note; }
    void addRow() override { m_cells.push_back(QVector<Cell>(m_cols)); }
    void removeRow(int row) override
    {
        m_cells.remove(row);
        if (m_row >= row && m_row > 1)
            --m_row;
    }

    int row() const override { return m_row; }
    int col() const override { return m_col; }
    void setRow(int row) { m_row = row; }
    void setCol(int col) override { m_col = col; }
    bool locked(int col) const override { return m_locked.value(col, false); }
    void setLocked(int col, bool locked) override { m_locked[col] = locked; }
    QString editorText() const override { return editor; }
    void enterCell() override
    {
        ++placed;
        editor = text(m_row, m_col);
    }
    void skipCell() override {}
    void showTotal(const QString&) override {}
    bool redraw() const override { return true; }
    void setRedraw(bool) override {}

    /// Fills a row's first cells.
    void fill(int row, const QStringList& cells)
    {
        while (rows() <= row)
            addRow();
        for (int c = 0; c < cells.size(); ++c)
            setText(row, c + 1, cells.at(c));
    }

    QString editor;
    int placed = 0;

private:
    struct Cell {
        QString text;
        QString note;
    };
    int m_cols;
    QVector<QVector<Cell>> m_cells;
    int m_row = 1;
    int m_col = 1;
    QHash<int, bool> m_locked;
};
