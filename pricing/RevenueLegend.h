#pragma once

#include "rights/rules/CurrentRevenue.h"

class FlexGrid;

/// The revenue legend beside a charge grid: one row a revenue, "LB -" and its name;
/// a grid left as it was when there is none.
void ShowRevenueLegend(FlexGrid* legend, const QVector<rights::UserRevenue>& revenues);
