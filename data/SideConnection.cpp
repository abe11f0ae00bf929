/*
 * Keeps a connection of its own to the program's database file. It is reopened when the program's
 * connection name or file changes, and it takes that connection's time-out on each get. With no
 * file path, the program's own connection is returned and the own one is closed.
 */
#include "data/SideConnection.h"

#include "data/Connection.h"

SideConnection::SideConnection() = default;

SideConnection::~SideConnection() { release(); }

void SideConnection::release()
{
    m_own.reset();
    m_besideName.clear();
    m_file.clear();
}

Connection& SideConnection::get()
{
    Connection& program = CurrentConnection();
    const QString file = program.filePath();
    if (file.isEmpty()) {
        release();
        return program;
    }
    if (!m_own || m_besideName != program.connectionName() || m_file != file) {
        release();
        m_own = Connection::openSqlite(file);
        m_besideName = program.connectionName();
        m_file = file;
    }
    if (m_own->commandTimeout() != program.commandTimeout())
        m_own->setCommandTimeout(program.commandTimeout());
    return *m_own;
}
