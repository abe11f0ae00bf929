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
