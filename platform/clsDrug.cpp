#include "platform/clsDrug.h"

#include "platform/ComponentConnection.h"

bool clsDrug::InitConnect(const QString& connectionString)
{
    ::Connection* c = ConnectionNamed(connectionString);
    m_connection = ConnectionIsOpen(c) ? c : nullptr;
    return m_connection != nullptr;
}
