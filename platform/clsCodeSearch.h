#pragma once

#include <QString>

class Connection;

/// The code-search component: search dialogs that return a doctor, exam, item or
/// dosage record by kind. Start-up sets it up once for the run.
class clsCodeSearch {
public:
    /// Server of the component's shared classes; empty runs them in this process.
    QString MTS_Server;
    /// Set before every search.
    bool SearchMode = false;
    /// The connection the searches read through (the current user's).
    ::Connection* Connection = nullptr;

    /// Prepares the record objects the searches fill.
    void Initialize_Classes();
    bool classesInitialised() const { return m_classesInitialised; }

private:
    bool m_classesInitialised = false;
};
