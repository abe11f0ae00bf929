#pragma once

#include <QString>

class Connection;

/// The patient-search component: the admission and out-patient records of a patient.
class clsPatientSearch {
public:
    /// Connects the component for the run. `mtsServer` names the server of its shared
    /// classes (the hospital information's MTSServerName; empty runs them in this
    /// process). Answers true when the connection is open.
    bool InitConnection(::Connection& connection, QString& mtsServer);
    ::Connection* connection() const { return m_connection; }
    QString mtsServer() const { return m_mtsServer; }

private:
    ::Connection* m_connection = nullptr;
    QString m_mtsServer;
};
