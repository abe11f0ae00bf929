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
}
