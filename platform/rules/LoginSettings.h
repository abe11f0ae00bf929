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

/// Which programs use an embedded file, and what a check found in it, as every program
/// of the user on that file sees it. Each program marks its own use (its process and
/// when that process started, so a later process given the same number is another
/// program) and takes only its own mark away when it closes the file. A mark whose
/// program is gone is an unclean end (it crashed, or the machine went off; a process
/// that has ended and waits for its parent to take its end, a zombie, or that is being
/// torn down is gone too): it stays
/// until a check has read the whole file after it, so a program that starts while
/// another still checks, or after a check was cut short, checks too.
namespace EmbeddedFileUse {
/// This program (or, for tests, the process `pid`) uses the file.
void begin(const QString& path, qint64 pid = -1);
/// This program has closed the file: its own mark goes, every other stays.
void end(const QString& path);
/// The marks of the programs that used the file and are gone without closing it.
QStringList uncleanEnds(const QString& path);
bool endedUncleanly(const QString& path);
/// A check that began after these unclean ends read the whole file and found it whole:
/// they are settled. An end after the check began is not among them and stays.
void checkedWhole(const QString& path, const QStringList& ends);
/// A check found the file damaged: every program on it refuses to save, and every
/// later open reads it whole first, and refuses it, until a check finds it whole
/// again (restored from a backup).
void markDamaged(const QString& path, const QString& problem);
bool damageFound(const QString& path);
/// What the check found ("" when nothing is known).
QString damage(const QString& path);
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
