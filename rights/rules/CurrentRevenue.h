#pragma once

#include <QString>
#include <QVector>

/// True when the user works for a revenue. Otherwise tells the user that no revenue is
/// set (the user has no revenue with "Can Access") and answers false, so that a window
/// never runs with an empty revenue code.
bool RequireCurrentRevenue();

namespace rights {

/// A revenue a user works for, as the charge windows list it beside their grid.
struct UserRevenue {
    QString id;
    QString name;
};
/// The user's revenues with an active access row (`Status` 1); with `postingOnly` only
/// those set for posting transactions (`RevTransSetting` 'Y').
QVector<UserRevenue> userRevenues(const QString& userId, bool postingOnly);

} // namespace rights
