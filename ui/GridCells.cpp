/*
 * Each method forwards one cell or row call from the widget-free rule interfaces straight to the
 * FlexGrid the adapter was built with, so the rules read and write a grid's text, notes and rows
 * without touching the widget; neither class keeps any state besides that grid pointer.
 */
#include "ui/GridCells.h"

#include "ui/FlexGrid.h"

namespace ui {

int FlexGridCells::rows() const { return m_grid->Rows(); }

QString FlexGridCells::text(int row, int col) const { return m_grid->TextMatrix(row, col); }

void FlexGridCells::setText(int row, int col, const QString& text) { m_grid->setTextMatrix(row, col, text); }

QString FlexGridCells::note(int row, int col) const { return m_grid->CellNote(row, col); }

void FlexGridCells::setNote(int row, int col, const QString& note) { m_grid->setCellNote(row, col, note); }

int FlexGridRows::rows() const { return m_grid->Rows(); }

int FlexGridRows::cols() const { return m_grid->Cols(); }

QString FlexGridRows::text(int row, int col) const { return m_grid->TextMatrix(row, col); }

void FlexGridRows::setText(int row, int col, const QString& text) { m_grid->setTextMatrix(row, col, text); }

void FlexGridRows::addRow() { m_grid->AddItem(QString()); }

void FlexGridRows::removeRow(int row) { m_grid->RemoveItem(row); }

} // namespace ui
