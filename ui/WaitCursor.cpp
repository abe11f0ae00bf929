#include "ui/WaitCursor.h"

#include <QApplication>

ui::WaitCursor::WaitCursor(bool showAtOnce)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (showAtOnce)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

ui::WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }
