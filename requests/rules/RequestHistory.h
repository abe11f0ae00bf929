#pragma once

#include "data/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVector>

/// The patient's request history on the request window's "Activity Requests" tab:
/// three grids, read through the nurse requests component.
namespace requests {

/// The three history grids, by index.
enum HistoryGrid { hgProcessed = 0, hgPending = 1, hgResults = 2 };

/// The title over a grid ("List of Processed Requests", ...).
QString historyTitle(int grid);
/// The component's kind of a grid: "1" processed, "2" pending, "3" with results.
QString historyKind(int grid);
/// The grid's column count: 12, and 13 for the pending grid (its request number last).
int historyCols(int grid);
/// The header texts of columns 1 to 11, the same in all three grids.
const QStringList& historyHeaders();
/// The component's field of each of columns 1 to 11.
const QStringList& historyFields();
/// The column widths in twips, column 0 first: `gridWidth` is the grid's own width,
/// `firstColWidth` column 0's width as the grid keeps it after being set to 1.
QVector<int> historyWidths(int grid, int gridWidth, int firstColWidth);

/// The patient's requests shown in a grid, through the program's nurse requests
/// component on the run's connection. AppError when the component is not started.
Recordset requestHistory(const QString& idNum, int grid);

} // namespace requests
