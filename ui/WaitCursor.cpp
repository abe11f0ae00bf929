/*
 * Holds the override cursor for a scope and runs saves inside ui::deliver under it.
 */
#include "ui/WaitCursor.h"

#include "ui/Events.h"

#include <QApplication>

ui::WaitCursor::WaitCursor(bool showAtOnce)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // User input stays queued; only painting and other events run here.
    if (showAtOnce)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

ui::WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

bool ui::saveUnderHourglass(const std::function<void()>& save)
{
    return ui::deliver([&] {
        WaitCursor wait(true);
        save();
    });
}
