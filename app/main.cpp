#include "app/modStartup.h"

#include "common/Messages.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetApplicationIdentity();
    bool started = false;
    // A failed start has shown its error's text by now; the program then ends.
    if (guarded([&] { started = Main(); }) && started) {
        // The main window keeps the program running until it closes.
        bool anyShown = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            anyShown = anyShown || w->isVisible();
        if (anyShown)
            app.exec();
    }
    EndProgram();
    return 0;
}
