#include "ui/Refusals.h"

#include "data/Messages.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEngine.h"

#include <QWidget>

namespace {

// The engine a window runs over `grid`, if any.
GridEntryEngine* engineOf(QWidget* window, const FlexGrid* grid)
{
    for (GridEntryEngine* engine : window->findChildren<GridEntryEngine*>())
        if (engine->grid() == grid)
            return engine;
    return nullptr;
}

} // namespace

void ui::showRefusal(QWidget* window, const data::Refusal& refusal, const QString& title, int icon)
{
    MsgBox(refusal.message, refusal.icon.value_or(icon), refusal.title.value_or(title));
    if (!window || refusal.focus.isEmpty())
        return;
    QWidget* target = window->findChild<QWidget*>(refusal.focus);
    if (!target)
        return;
    if (auto* grid = qobject_cast<FlexGrid*>(target)) {
        if (GridEntryEngine* engine = engineOf(window, grid)) {
            engine->showRefusedRow(refusal.gridRow);
            return;
        }
        if (refusal.gridRow > 0 && refusal.gridRow < grid->Rows())
            grid->setRow(refusal.gridRow);
    }
    target->setFocus();
}
