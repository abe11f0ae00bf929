#pragma once

#include <QString>
#include <vector>

class Connection;

/// The work the embedded database does for the statements run while it watches: the
/// steps of its virtual machine per run of a statement. A statement that reads every row
/// of a table takes a few steps per row; one served by an index a few per row it needs.
/// Tests compare the work over a small and a large history to tell one from the other.
class StatementWork {
public:
    explicit StatementWork(Connection& c);
    ~StatementWork();
    StatementWork(const StatementWork&) = delete;
    StatementWork& operator=(const StatementWork&) = delete;

    /// The most steps one run of a statement whose text holds `part` took (the text as
    /// the embedded database runs it: `Clinical_Area__tbX`); -1 when none ran.
    int steps(const QString& part) const;
    /// How the embedded database reads the tables of the last run of a statement whose
    /// text holds `part` (its query plan, a line per table, as run with its values);
    /// empty when none ran.
    QString plan(const QString& part) const;
    /// Forgets the runs seen so far.
    void clear() { m_runs.clear(); }

private:
    static int onTrace(unsigned type, void* self, void* statement, void* detail);
    void* m_handle;
    struct Run {
        QString sql;
        QString expanded; // with its values in place
        int steps;
    };
    std::vector<Run> m_runs;
};
