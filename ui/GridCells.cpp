#include "ui/GridCells.h"

#include "ui/FlexGrid.h"

namespace ui {

int FlexGridCells::rows() const { return m_grid->Rows(); }

QString FlexGridCells::text(int row, int col) const { return m_grid->TextMatrix(row, col); }

void FlexGridCells::setText(int row, int col, const QString& text) { m_grid->setTextMatrix(row, col, text); }

QString FlexGridCells::note(int row, int col) const { return m_grid->CellNote(row, col); }

void FlexGridCells::setNote(int row, int col, const QString& note) { m_grid->setCellNote(row, col, note); }

} // namespace ui
