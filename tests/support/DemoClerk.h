#pragma once

#include "data/Globals.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "pricing/rules/modHospitalSettings.h"

#include <memory>

/// The charge windows' tests start as a clerk at the desk: logged in under the given
/// employee code (the demo clerk unless told) with the code-search component ready.
inline void SignInDemoClerk(const QString& employeeCode = QStringLiteral("1002"))
{
    G.CurrentUser = std::make_shared<clsCurrentUser>();
    G.CurrentUser->employeecode = employeeCode;
    G.CodeSearch = std::make_shared<clsCodeSearch>();
    G.CodeSearch->Initialize_Classes();
}

/// What the program reads at start before any window opens (the hospital's information,
/// `isHmoRate` among it, and the module's settings), so a window's test prices and shows
/// what the program would.
inline void LoadStartupSettings()
{
    LoadHospitalInfo();
    LoadModuleSettings();
}
