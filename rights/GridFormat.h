#pragma once

#include <QList>
#include <QString>

class FlexGrid;
class QPushButton;
class QWidget;

namespace rightsui {

/// Lays a grid out by a format string of header texts separated by "|" (a "<" in
/// front of a text left-aligns that column) and the column widths in twips: the grid
/// gets as many columns as widths.
void formatGrid(FlexGrid* grid, const QString& format, const QList<int>& widths);

/// The revenue and department lists' one layout: the list above a row of Set as Default
/// (at the left), Select and Close; the window sized in twips.
struct RevenueListControls {
    FlexGrid* grid;
    QPushButton* cmdSetDefault;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;
};
RevenueListControls layOutRevenueList(QWidget* window, int widthTwips, int heightTwips);

}
