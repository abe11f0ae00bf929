#pragma once

#include <QString>

namespace charges {

/// A grid cell's number in centavos: its leading numeric part ("12.5" and "12.50x" are
/// 1250), 0 when the text has none. A third decimal rounds half away from zero.
/// Amounts are added in centavos, so a column of 0.10s totals exactly.
qint64 cellCentavos(const QString& text);
/// Centavos as the grid writes amounts: "0.00", no thousands separator.
QString formatCentavos(qint64 centavos);

}
