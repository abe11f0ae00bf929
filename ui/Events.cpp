#include "ui/Events.h"

#include "data/AppError.h"
#include "data/DbError.h"
#include "data/Messages.h"

bool ui::detail::guarded(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const DbError& e) {
        MsgBox(e.message(), vbCritical);
    } catch (const AppError& e) {
        MsgBox(e.message(), vbCritical);
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbCritical);
    }
    return false;
}
