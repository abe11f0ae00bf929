#include "rights/rules/AccessRights.h"

#include <cmath>

QList<RightsChange> RightsChangesForMenu(int menuId, bool granted)
{
    using R = RightsItem;
    switch (menuId) {
    case 1: return {{R::mnuFile, true}};
    case 3: return {{R::mnuCashAssessment, granted}, {R::cmdCash, granted}};
    case 4: return {{R::mnuPostCharge, granted}, {R::cmdPostCharge, granted}};
    case 5: return {{R::mnuUserRights, granted}};
    case 6: return {{R::mnuModSetting, granted}};
    case 8: return {{R::mnuAssessment, granted}, {R::mnuAssessmentStatus, granted}};
    case 9: return {{R::mnuResult, granted}, {R::mnuResultEntry, granted}};
    default: return {};
    }
}

QList<RightsChange> RightsChangesForRows(const Recordset& rows)
{
    QList<RightsChange> out;
    for (int i = 0; i < rows.RecordCount(); ++i) {
        // Stored as text or number: "03" is menu 3; anything not a whole number is no menu.
        const double id = rows.number(i, QStringLiteral("menuid"));
        if (id != std::floor(id))
            continue;
        // Only a true status grants; false and missing refuse.
        const bool granted = !rows.isNull(i, QStringLiteral("Status")) && rows.flag(i, QStringLiteral("Status"));
        out += RightsChangesForMenu(int(id), granted);
    }
    return out;
}

QList<RightsItem> InitiallyDisabledItems()
{
    using R = RightsItem;
    return {R::mnuCashAssessment, R::mnuPostCharge, R::mnuModSetting, R::mnuAssessment,
            R::mnuAssessmentStatus, R::mnuResult, R::mnuResultEntry};
}
