#pragma once

#include "rights/rules/AccessRights.h"

#include <QString>

/// An employee's stored menu rights, as the changes the main window applies.
class clsUserSetting {
public:
    /// The rights-controlled menu items switched off (not File, User Rights or the
    /// toolbar buttons, which the main window creates disabled).
    QList<RightsChange> Initialize_Menu();
    /// The changes the stored rows of one employee make. Items without a row are not in
    /// the answer and keep their state.
    QList<RightsChange> Get_AccessRights(const QString& employeeId);
};

/// The program-wide instance (created on first use).
clsUserSetting& UserRights();
