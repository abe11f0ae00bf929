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

    /// The user asked for the embedded file to be checked whole ("--check-database").
    bool checkWholeFileRequested = false;

    bool hasSqlServer() const { return !sqlServerConnection.trimmed().isEmpty(); }

    /// Reads the settings (Brevanta / Brevanta GC): Embedded/Path ("~" is the home
    /// folder), SqlServer/Connection, SqlServer/User; and the command line. The
    /// settings file is made the user's alone first (UserSettingsFile).
    static LoginSettings load();
    /// A leading "~" of a configured path is the user's home folder.
    static QString expandHome(const QString& path);
};

/// Whether the last run that used an embedded file ended without closing it (it
/// crashed, or the machine went off): the file is then checked whole at the next open.
/// A run notes in the user's settings that it uses a file, and clears the note when it
/// closes the file.
namespace EmbeddedFileUse {
void begin(const QString& path, qint64 pid = -1); // -1: this process
void end(const QString& path);
bool endedUncleanly(const QString& path);
/// A check found the file damaged: every later open reads it whole first, and refuses
/// it, until a check finds it whole again (restored from a backup).
void markDamaged(const QString& path);
bool damageFound(const QString& path);
void clearDamage(const QString& path);
}

/// The user's settings file holds the access-code scrambler's key: it is readable by
/// the user only (0600) in a folder of the program's that only the user can enter
/// (0700). restrictToUser() makes the folder and an empty file so, or narrows existing
/// ones, before anything is written: a settings write keeps the file's permissions.
namespace UserSettingsFile {
QString path();
void restrictToUser();
}
