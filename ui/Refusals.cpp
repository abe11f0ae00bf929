#include "ui/Refusals.h"

#include "data/Messages.h"
#include "ui/FlexGrid.h"

#include <QWidget>

void ui::showRefusal(QWidget* window, const data::Refusal& refusal, const QString& title, int icon)
{
    MsgBox(refusal.message, refusal.icon.value_or(icon), title);
    if (!window || refusal.focus.isEmpty())
        return;
    QWidget* target = window->findChild<QWidget*>(refusal.focus);
    if (!target)
        return;
    if (auto* grid = qobject_cast<FlexGrid*>(target); grid && refusal.gridRow > 0 && refusal.gridRow < grid->Rows())
        grid->setRow(refusal.gridRow);
    target->setFocus();
}
