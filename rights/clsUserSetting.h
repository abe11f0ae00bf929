#pragma once

#include "rights/AccessRights.h"

#include <QString>
#include <functional>

/// The window whose commands the rights switch on and off (the main window).
class RightsTarget {
public:
    virtual ~RightsTarget() = default;
    virtual void setRightsItemEnabled(RightsItem item, bool enabled) = 0;
};

/// How the rights reach the main window: the program-wide instance, created when
/// it does not exist yet. The main window registers itself here.
void SetRightsTargetProvider(std::function<RightsTarget&()> provider);

/// Applies an employee's stored menu rights to the main window.
class clsUserSetting {
public:
    /// Disables the rights-controlled menu items (not File, User Rights or the toolbar
    /// buttons, which the main window creates disabled).
    void Initialize_Menu();
    /// Applies the stored rows of one employee. Items without a row keep their state.
    void Get_AccessRights(const QString& employeeId);

private:
    QString m_lastQuery;
};

/// The program-wide instance (created on first use).
clsUserSetting& UserRights();
