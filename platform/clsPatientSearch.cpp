/*
 * Keeps the connection, but only when it is open, and the shared-classes server name.
 */
#include "platform/clsPatientSearch.h"

#include "platform/ComponentConnection.h"

bool clsPatientSearch::InitConnection(::Connection& connection, QString& mtsServer)
{
    m_mtsServer = mtsServer;
    m_connection = ConnectionIsOpen(&connection) ? &connection : nullptr;
    return m_connection != nullptr;
}
