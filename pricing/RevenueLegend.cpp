#include "pricing/RevenueLegend.h"

#include "ui/FlexGrid.h"

void ShowRevenueLegend(FlexGrid* legend, const QVector<rights::UserRevenue>& revenues)
{
    if (revenues.isEmpty())
        return;
    legend->setRows(int(revenues.size()) + 1);
    for (int i = 0; i < revenues.size(); ++i) {
        legend->setTextMatrix(i + 1, 0, revenues[i].id + QStringLiteral(" -"));
        legend->setTextMatrix(i + 1, 1, revenues[i].name);
    }
    // Every name whole: the legend is never narrower than its columns, which widen to
    // their longest text, so that no department's name is cut at the legend's edge.
    const int wanted = legend->widthForColumns();
    legend->setMinimumWidth(wanted);
    if (legend->maximumWidth() < wanted)
        legend->setMaximumWidth(wanted);
}
