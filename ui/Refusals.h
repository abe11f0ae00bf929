#pragma once

#include "data/Refusal.h"

class QWidget;

namespace ui {

/// Shows a save's refusal in `window`: its message in a box (`icon`, `title`), then the
/// focus on the control the refusal names, on its row when it names a grid row.
void showRefusal(QWidget* window, const data::Refusal& refusal, const QString& title, int icon);

} // namespace ui
