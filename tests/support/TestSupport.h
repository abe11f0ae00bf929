#pragma once

#include "data/Connection.h"
#include "ui/Forms.h"
#include "data/Messages.h"
#include "tests/support/SqlDialect.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

/// Message boxes answered from a script. Every box shown is recorded; a box the test
/// did not expect fails the test (and is answered with its first button).
class ScriptedMessages : public MessageService {
public:
    struct Expectation {
        QString text;   // the box's text must contain this
        int answer;
        std::function<void()> whileUp; // runs while the box is up, before its answer
    };
    ScriptedMessages();
    ~ScriptedMessages() override;

    /// An answer that is the box's default button, as Enter pressed on the box gives it.
    static constexpr int Enter = -1;

    /// The next box must contain `text`; it is answered with `answer`.
    void expect(const QString& text, int answer = vbOK);
    /// The same, and `whileUp` runs while the box is up, before it is answered: what the
    /// box's own event loop meets (keys and clicks typed ahead of it, see TypeAhead.h).
    void expect(const QString& text, int answer, std::function<void()> whileUp);
    /// Boxes shown so far.
    const QList<MessageRequest>& shown() const { return m_shown; }
    QStringList texts() const;
    /// Expectations not met yet.
    int pending() const { return int(m_expected.size()); }
    void clear();

    int show(const MessageRequest& request) override;

private:
    std::deque<Expectation> m_expected;
    QList<MessageRequest> m_shown;
    MessageService* m_previous;
};

/// Modal windows driven by a script: each modal show runs the next script, which gets
/// the window, works its controls and closes it. A modal window nobody scripted fails
/// the test (and is closed).
class ScriptedDialogs : public DialogRunner {
public:
    using Script = std::function<void(QWidget*)>;
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    /// The next modal window must be of class `className`; `script` drives it.
    void expect(const QString& className, Script script);
    int pending() const { return int(m_expected.size()); }
    QStringList shownClasses() const { return m_shown; }

    void run(QWidget* window, QWidget* owner) override;

private:
    std::deque<std::pair<QString, Script>> m_expected;
    QStringList m_shown;
    DialogRunner* m_previous;
};

/// Puts every program-wide registry and seam back to its start: the program-wide values,
/// the loaded windows, the server clock, the current connection, the message, dialog,
/// printer and save-file seams, the reports folder, the stored-procedure and function
/// stand-ins and the statement check. A new registry or seam is added here, and every
/// test starts and ends clean without resetting it by hand. DbTest runs it before SetUp's
/// own work and after TearDown, so a fixture installs its doubles after DbTest::SetUp().
void resetProgramState();

/// Each test on a fresh temporary database: every schema step and no demo rows (the
/// test inserts what it needs), the program-wide values reset, scripted message boxes
/// and dialogs, and the server clock fixed at 2026-03-10 (a Tuesday) 10:00.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// When true, the database is made with the demo rows too.
    virtual bool withDemo() const { return false; }

    Connection& db() { return *m_db; }
    // A test's own statements (fixtures, looks at what was saved) are not the program's:
    // the dialect check passes them by.
    int exec(const QString& sql, const QVariantList& params = {})
    {
        Connection::EmbeddedOnlySql fixture;
        return db().Execute(sql, params);
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        Connection::EmbeddedOnlySql fixture;
        return db().scalar(sql, params);
    }
    // A test's own look at what was saved, written for both engines: held to SQL Server's
    // dialect and counted apart from the program's statements.
    Recordset lookAt(const QString& sql, const QVariantList& params = {})
    {
        const TestsOwnSql own;
        return db().Open(sql, params);
    }
    void fixClock(const QDateTime& t);
    QString dbPath() const;

    ScriptedMessages* messages = nullptr;
    ScriptedDialogs* dialogs = nullptr;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_db;
};

/// A DbTest on the demo hospital.
class DemoDbTest : public DbTest {
protected:
    bool withDemo() const override { return true; }
};

/// Lets queued events (deferred deletes, timers due) run.
void processEvents();

/// A part of a test that runs in a program of its own (several programs on one file):
/// the test starts this test program again with `BREVANTA_TEST_WORKER` naming the worker,
/// and the program then runs only that worker, no test, and ends with 0 when none of
/// its checks failed. Declared at namespace scope:
///
///     const TestWorker postingWorker("posting", &savesSlipsOnTheNamedFile);
class TestWorker {
public:
    TestWorker(const char* name, void (*run)());
};
/// The variable that names the worker to run.
inline const char* const kTestWorkerVariable = "BREVANTA_TEST_WORKER";
/// Runs the named worker (test_main does, when the variable is set); 2 when there is none.
int runTestWorker(const QString& name);

/// No half of a character: every surrogate stands with its other half.
inline bool wholeCharacters(const QString& s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && (i + 1 == s.size() || !s[i + 1].isLowSurrogate()))
            return false;
        if (s[i].isLowSurrogate() && (i == 0 || !s[i - 1].isHighSurrogate()))
            return false;
    }
    return true;
}

// Failing comparisons of texts show the texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }
QT_END_NAMESPACE

/// Records the arguments of every call of a stored-procedure stand-in while it lives,
/// passing each call on to the stand-in (what the server's procedure would be sent).
class ProcCallRecorder {
public:
    explicit ProcCallRecorder(const QString& prefixedName) : m_name(prefixedName), m_standIn(*ProcRegistry::find(prefixedName))
    {
        ProcRegistry::add(m_name, [this](Connection& c, const QVariantList& args) {
            calls << args;
            return m_standIn(c, args);
        });
        // A procedure read as a stream is recorded the same way.
        if (const ProcStreamStandIn* stream = ProcRegistry::findStream(prefixedName)) {
            m_streamStandIn = *stream;
            ProcRegistry::addStream(m_name, [this](Connection& c, const QVariantList& args) {
                calls << args;
                return m_streamStandIn(c, args);
            });
        }
    }
    ~ProcCallRecorder()
    {
        ProcRegistry::add(m_name, m_standIn);
        if (m_streamStandIn)
            ProcRegistry::addStream(m_name, m_streamStandIn);
    }
    ProcCallRecorder(const ProcCallRecorder&) = delete;
    ProcCallRecorder& operator=(const ProcCallRecorder&) = delete;

    QList<QVariantList> calls;

private:
    QString m_name;
    ProcStandIn m_standIn;
    ProcStreamStandIn m_streamStandIn;
};
