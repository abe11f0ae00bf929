#pragma once

#include "data/EntryGrid.h"

#include <QStringList>
#include <QVector>

/// A grid of text cells in memory, with its header row and one blank data row, as the
/// request side's grids start.
class TableGrid : public data::GridRows {
public:
    explicit TableGrid(int cols) : m_cols(cols), m_cells(2, QVector<QString>(cols)) {}
    int rows() const override { return int(m_cells.size()); }
    int cols() const override { return m_cols; }
    QString text(int row, int col) const override { return m_cells.at(row).at(col); }
    void setText(int row, int col, const QString& text) override { m_cells[row][col] = text; }
    void addRow() override { m_cells.push_back(QVector<QString>(m_cols)); }
    void removeRow(int row) override { m_cells.remove(row); }
    /// The column's texts, data rows only.
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 1; r < rows(); ++r)
            out << text(r, col);
        return out;
    }

private:
    int m_cols;
    QVector<QVector<QString>> m_cells;
};
