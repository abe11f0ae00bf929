#include "app/modStartup.h"

#include "common/Globals.h"
#include "platform/clsCurrentUser.h"

#include <QCoreApplication>

void SetApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Brevanta"));
    QCoreApplication::setApplicationName(QStringLiteral("Brevanta GC"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(BREVANTA_VERSION_MAJOR)
                                                .arg(BREVANTA_VERSION_MINOR)
                                                .arg(BREVANTA_VERSION_PATCH));
}

bool Main()
{
    G.CurrentUser = std::make_shared<clsCurrentUser>();
    G.CurrentUser->PasswordDeptCode = QStringLiteral("GC");
    G.CurrentUser->showmain();
    if (!G.CurrentUser->Connected)
        return false;
    return true;
}
