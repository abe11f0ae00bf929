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
    QWidget* const target = window && !refusal.focus.isEmpty() ? window->findChild<QWidget*>(refusal.focus) : nullptr;
    auto* const grid = qobject_cast<FlexGrid*>(target);
    GridEntryEngine* const engine = grid ? engineOf(window, grid) : nullptr;
    // A cell the row does not let be changed there: the message says how to correct it.
    QString message = refusal.message;
    if (engine)
        if (const QString hint = engine->correctionHint(refusal.gridRow, refusal.gridCol); !hint.isEmpty())
            message += QStringLiteral("\n\n") + hint;
    MsgBox(message, refusal.icon.value_or(icon), refusal.title.value_or(title));
    if (!target)
        return;
    if (engine) {
        engine->showRefused(refusal.gridRow, refusal.gridCol);
        return;
    }
    if (grid && refusal.gridRow > 0 && refusal.gridRow < grid->Rows())
        grid->setRow(refusal.gridRow);
    target->setFocus();
}
