/*
 * Finds the run's shared connection by its connection string.
 */
#include "platform/rules/ComponentConnection.h"

#include "data/Connection.h"

Connection* ConnectionNamed(const QString& connectionString)
{
    // Only the current connection is compared, and only by exact string equality.
    if (connectionString.isEmpty() || !HasCurrentConnection())
        return nullptr;
    Connection& c = CurrentConnection();
    return c.connectionString() == connectionString ? &c : nullptr;
}

// A null pointer counts as not open.
bool ConnectionIsOpen(Connection* c) { return c && c->database().isOpen(); }
