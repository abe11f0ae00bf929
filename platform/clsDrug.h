#pragma once

#include <QString>

class Connection;

/// The drug component: drug and supply search, selling prices, stock on hand and
/// the stock card.
class clsDrug {
public:
    /// Connects the component to the database the connection string names. Answers
    /// true when that is the run's open connection.
    bool InitConnect(const QString& connectionString);
    /// The connection set by InitConnect (nullptr before).
    ::Connection* connection() const { return m_connection; }

private:
    ::Connection* m_connection = nullptr;
};
