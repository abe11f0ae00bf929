#include "platform/DrugPickList.h"

#include "platform/ComponentConnection.h"

bool DrugPickList::InitConnection(const QString& connectionString)
{
    ::Connection* c = ConnectionNamed(connectionString);
    m_connection = ConnectionIsOpen(c) ? c : nullptr;
    return m_connection != nullptr;
}
