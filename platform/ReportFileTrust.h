#pragma once

#include <QString>

/// Whether a report file can be trusted: a report's queries run on the user's own
/// connection, with the user's rights on the hospital's databases, so only the
/// hospital's administrators and the user himself may be able to change the file or
/// put another in its place.
///
/// On Linux the path is walked from the root, one name at a time, following every
/// symbolic link as the system would (a link's target is walked the same way). Every
/// folder looked into, every link followed and the file itself must
/// - belong to root or to the account that runs the program;
/// - not be writable by every user, nor by a group other than the administrators'
///   (group 0, the group the system-wide setting `[Reports] AdministratorsGroup` names,
///   or a group whose only members are root and the account that runs the program).
/// A folder with the sticky bit (/tmp) may be writable by anyone: only an entry's owner,
/// the folder's owner and root may then rename or remove an entry, and every entry on
/// the path is held to the owner rule above.
/// Elsewhere nothing is checked.
namespace ReportFileTrust {

struct Verdict {
    QString resolved; ///< the file the path leads to, every link followed
    /// Empty when the file may be read; otherwise what is wrong, as the words after
    /// "The report file "…" is not opened: " ("its folder may be changed by any user …").
    QString refusal;
    /// The path leads to nothing, or to no plain file: said by the caller.
    bool missing = false;
    /// The file that was checked, to be compared with the file then opened.
    quint64 device = 0;
    quint64 inode = 0;
};

/// Checks `path`; `administratorsGroup` is the name of the hospital's administrators'
/// group besides group 0 (empty: group 0 alone).
Verdict check(const QString& path, const QString& administratorsGroup);

/// The administrators' group named in the system-wide settings file (`[Reports]
/// AdministratorsGroup` of /etc/xdg/Brevanta/Brevanta GC.conf), never the user's own
/// settings, which the user may write.
QString configuredAdministratorsGroup();

} // namespace ReportFileTrust
