#pragma once

#include <QList>
#include <QString>

class FlexGrid;

namespace rightsui {

/// Lays a grid out by a format string of header texts separated by "|" (a "<" in
/// front of a text left-aligns that column) and the column widths in twips: the grid
/// gets as many columns as widths.
void formatGrid(FlexGrid* grid, const QString& format, const QList<int>& widths);

/// The logged-in user's employee code ("" before a login).
QString loggedInEmployee();

}
