#include "app/modStartup.h"

#include "common/DbError.h"
#include "common/Messages.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetApplicationIdentity();
    bool started = false;
    if (!guarded([&] { started = Main(); }) || !started)
        return 0;
    // The main window keeps the program running until it closes.
    bool anyShown = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        anyShown = anyShown || w->isVisible();
    return anyShown ? app.exec() : 0;
}
