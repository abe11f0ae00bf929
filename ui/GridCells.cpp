#include "ui/GridCells.h"

#include "ui/FlexGrid.h"

namespace ui {

int FlexGridCells::rows() const { return m_grid->Rows(); }

QString FlexGridCells::text(int row, int col) const { return m_grid->TextMatrix(row, col); }

void FlexGridCells::setText(int row, int col, const QString& text) { m_grid->setTextMatrix(row, col, text); }

} // namespace ui
