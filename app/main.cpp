#include "app/modStartup.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"

#include "data/Messages.h"
#include "data/TimeZone.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    LoadTimeZoneOnce();
    QApplication app(argc, argv);
    SetApplicationIdentity();
    ui::installMessageBoxes();
    bool started = false;
    // A file found damaged while the program works takes no more saves: the program
    // says so and ends, every window that waits (a save, a message) included.
    bool damaged = false;
    auto endOnDamage = [&damaged](const QString& told) {
        MsgBox(told + QStringLiteral(" Brevanta closes now."), vbCritical);
        damaged = true;
        QCoreApplication::exit(1);
    };
    // A failed start has shown its error's text by now; the program then ends.
    if (ui::deliver([&] { started = Main(endOnDamage); }) && started && !damaged) {
        // The main window keeps the program running until it closes.
        bool anyShown = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            anyShown = anyShown || w->isVisible();
        if (anyShown)
            app.exec();
    }
    EndProgram();
    return damaged ? 1 : 0;
}
