#pragma once

#include "data/EntryGrid.h"

class FlexGrid;

namespace ui {

/// A flex grid's cells as widget-free rules read and write them (`data::GridCells`):
/// the one adapter every window hands its grids to the rules through.
class FlexGridCells : public data::GridCells {
public:
    explicit FlexGridCells(FlexGrid* grid) : m_grid(grid) {}
    int rows() const override;
    QString text(int row, int col) const override;
    void setText(int row, int col, const QString& text) override;
    QString note(int row, int col) const override;
    void setNote(int row, int col, const QString& note) override;

protected:
    FlexGrid* m_grid;
};

/// The same with rows added and removed (`data::GridRows`).
class FlexGridRows : public data::GridRows {
public:
    explicit FlexGridRows(FlexGrid* grid) : m_grid(grid) {}
    int rows() const override;
    int cols() const override;
    QString text(int row, int col) const override;
    void setText(int row, int col, const QString& text) override;
    void addRow() override;
    void removeRow(int row) override;

private:
    FlexGrid* m_grid;
};

} // namespace ui
