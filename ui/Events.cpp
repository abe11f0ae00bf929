/*
 * Runs a handler and turns a DbError, AppError or std::exception it throws into a box chosen by
 * told, or into silence, answering whether it finished.
 */
#include "ui/Events.h"

#include "data/AppError.h"
#include "data/DbError.h"
#include "data/Messages.h"

bool ui::detail::guarded(const std::function<void()>& handler, Told told)
{
    QString text;
    try {
        handler();
        return true;
    } catch (const DbError& e) {
        text = e.message();
    } catch (const AppError& e) {
        text = e.message();
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    }
    if (told != Told::Quietly)
        MsgBox(text, told == Told::Critical ? vbCritical : vbOKOnly);
    return false;
}
