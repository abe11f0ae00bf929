#pragma once

#include "data/Refusal.h"

class QWidget;

namespace ui {

/// Shows a save's refusal in `window`: its message in a box (the refusal's own icon and
/// title where it names them, else `icon` and `title`), then the focus on the control
/// the refusal names. A refusal about an entry grid's row leads there through the grid's
/// engine: the editor stands over the cell refused where the row lets it be changed
/// there, and otherwise over the row, the message then saying how to correct it.
void showRefusal(QWidget* window, const data::Refusal& refusal, const QString& title, int icon);

} // namespace ui
