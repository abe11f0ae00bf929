#pragma once

#include "data/modEncryption.h"

#include <QString>

/// Where the login dialog may connect. The embedded demo file is always offered; a SQL
/// Server is offered when the user's settings name one. No password is kept in the
/// settings: the server's password is typed at the login.
struct LoginSettings {
    QString embeddedPath;        // the demo file (its default place unless set)
    bool embeddedPathSet = false;
    QString sqlServerConnection; // ODBC connection string without password, or empty
    QString sqlServerUser;       // server login; empty uses the connection string's own
    /// The hospital's access-code scrambler, as the settings give it (AccessCode/...).
    ScramblerSettings::Reading accessCode;

    bool hasSqlServer() const { return !sqlServerConnection.trimmed().isEmpty(); }

    /// Reads the settings (Brevanta / Brevanta GC): Embedded/Path, SqlServer/Connection,
    /// SqlServer/User.
    static LoginSettings load();
};
