#pragma once

// A save the database refuses, and the one way every window tells it: the hourglass is
// up while the save runs; then, the normal cursor back, one box with the error icon and
// the program's title that says first what failed and that nothing was saved (or
// changed), then the database's own words.

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Messages.h"

#include <QApplication>
#include <QCursor>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

/// Makes a stored procedure fail with the database's `words` (for the calls `when`
/// answers true, every call without it), noting whether the hourglass was up then. What
/// it stood in for comes back when this goes.
class FailingProc {
public:
    using When = std::function<bool(const QVariantList&)>;
    FailingProc(const QString& procedure, const QString& words, When when = {})
        : m_procedure(procedure), m_state(std::make_shared<State>())
    {
        if (const ProcStandIn* real = ProcRegistry::find(procedure))
            m_real = *real;
        ProcRegistry::add(procedure, [real = m_real, words, when = std::move(when), state = m_state](
                                         Connection& c, const QVariantList& args) -> Recordset {
            if (when && !when(args))
                return real(c, args);
            ++state->failures;
            const QCursor* cursor = QApplication::overrideCursor();
            state->hourglass = cursor && cursor->shape() == Qt::WaitCursor;
            throw DbError(QStringLiteral("save"), words);
        });
    }
    ~FailingProc()
    {
        if (m_real)
            ProcRegistry::add(m_procedure, m_real);
    }
    FailingProc(const FailingProc&) = delete;
    FailingProc& operator=(const FailingProc&) = delete;

    int failures() const { return m_state->failures; }
    bool hourglassWhenFailed() const { return m_state->hourglass; }

private:
    struct State {
        int failures = 0;
        bool hourglass = false;
    };
    QString m_procedure;
    ProcStandIn m_real;
    std::shared_ptr<State> m_state;
};

/// Makes the program's `n`-th statement or procedure call from now on this thread (0: the
/// next one) fail with the database's `words`, whatever it is: a step that asks the database
/// several things can be failed at each of them. The statements a procedure's stand-in
/// runs belong to its call. The watcher it stood in for comes back when this goes.
class FailingCall {
public:
    FailingCall(int n, const QString& words) : m_state(std::make_shared<State>())
    {
        m_state->n = n;
        m_state->thread = QThread::currentThread();
        m_state->previous = Connection::setStatementWatcher([words, state = m_state](const Connection::StatementRun& run) {
            if (state->previous)
                state->previous(run);
            // (Another thread's statements, a file check's, are none of the step's.)
            if (run.embeddedOnly || QThread::currentThread() != state->thread)
                return;
            if (state->calls++ == state->n) {
                state->failed = run.sql;
                throw DbError(QStringLiteral("execute"), words);
            }
        });
    }
    ~FailingCall() { Connection::setStatementWatcher(m_state->previous); }
    FailingCall(const FailingCall&) = delete;
    FailingCall& operator=(const FailingCall&) = delete;

    /// The calls the program made (the failed one with them).
    int calls() const { return m_state->calls; }
    /// The statement that failed, as written; empty while none has.
    QString failed() const { return m_state->failed; }

private:
    struct State {
        int n = 0;
        int calls = 0;
        QString failed;
        QThread* thread = nullptr;
        Connection::StatementWatcher previous;
    };
    std::shared_ptr<State> m_state;
};

/// The failure was told the one way: `told` begins with `opening` and ends with the
/// database's `words`, with the error icon and the program's title; the hourglass was up
/// while the save ran and is gone now.
inline void expectToldAsFailedSave(const FailingProc& proc, const MessageRequest& told, const QString& opening,
                                   const QString& words)
{
    EXPECT_EQ(proc.failures(), 1);
    EXPECT_TRUE(proc.hourglassWhenFailed()) << "no hourglass while the save ran";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(told.text.startsWith(opening)) << told.text.toStdString();
    EXPECT_TRUE(told.text.endsWith(words)) << told.text.toStdString();
    EXPECT_EQ(told.icon(), vbCritical);
    EXPECT_EQ(told.title, programTitle());
}
