#pragma once

#include <QString>
#include <memory>

class Connection;

/// A connection of its own beside the program's, for work that runs between the user's
/// (the main window's polls, a long list read a page at a time).
///
/// On the embedded file it is a second connection to the same file: its reads neither
/// end a result the program's connection is reading nor share that connection's page
/// cache. (A connection drops its whole cache when another one wrote to the file; the
/// program's cache is large, a side connection's small, so a poll after another clerk's
/// write rereads a few pages instead of letting go of thousands.) On SQL Server it is
/// the program's connection itself.
class SideConnection {
public:
    SideConnection();
    ~SideConnection();
    SideConnection(const SideConnection&) = delete;
    SideConnection& operator=(const SideConnection&) = delete;

    /// The connection to use now, beside the program's current one: opened on first use,
    /// and opened again when the program's connection is another one than before. Its
    /// time-out follows the program's connection.
    Connection& get();
    /// Closes the connection of its own, if open (the next get opens it again).
    void release();
    /// Whether a connection of its own is open.
    bool isOpen() const { return bool(m_own); }

private:
    std::unique_ptr<Connection> m_own;
    QString m_besideName;
    QString m_file;
};
