#include "ui/WaitCursor.h"

#include <QApplication>

ui::WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

ui::WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }
