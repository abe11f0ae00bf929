/*
 * Holds the fixture and test doubles that database tests share. ScriptedMessages and
 * ScriptedDialogs install themselves as the program's message and dialog seams when made and put
 * the previous seam back when destroyed. Each answers every box or modal window from a queue of
 * expectations, in order. resetProgramState sets every global seam back. DbTest runs it around
 * each test, opens a copy of a cached template database, and checks that every expected box and
 * window appeared. TestWorker registers functions that runTestWorker calls by name in a separate
 * run of the program.
 */
#include "tests/support/TestSupport.h"
#include "results/rules/ResultHandOff.h"
#include "tests/support/ServerObjectUse.h"
#include "tests/support/SqlDialect.h"

#include "platform/ReportOutput.h"
#include "pricing/frmSearch.h"
#include "reporting/modReports.h"
#include "ui/TypedKeys.h"

#include "data/Globals.h"
#include "data/ServerClock.h"
#include "db/EmbeddedDatabase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>

// Each instance restores the seam it replaced, so overlapping instances must be destroyed in
// reverse order of creation.
ScriptedMessages::ScriptedMessages() { m_previous = setMessageService(this); }
ScriptedMessages::~ScriptedMessages() { setMessageService(m_previous); }

void ScriptedMessages::expect(const QString& text, int answer) { m_expected.push_back({text, answer, {}}); }

void ScriptedMessages::expect(const QString& text, int answer, std::function<void()> whileUp)
{
    m_expected.push_back({text, answer, std::move(whileUp)});
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const auto& r : m_shown)
        out << r.text;
    return out;
}

void ScriptedMessages::clear()
{
    m_expected.clear();
    m_shown.clear();
}

int ScriptedMessages::show(const MessageRequest& request)
{
    m_shown << request;
    if (m_expected.empty()) {
        ADD_FAILURE() << "Unexpected message box: \"" << request.text.toStdString() << "\" (title \""
                      << request.title.toStdString() << "\")";
        // An unexpected yes/no box is answered vbYes, and any other box vbOK.
        return request.buttons() == vbYesNo || request.buttons() == vbYesNoCancel ? vbYes : vbOK;
    }
    // The expectation is copied before it is popped, so whileUp outlives its queue entry. A box
    // that whileUp raises takes the next expectation.
    const Expectation e = m_expected.front();
    m_expected.pop_front();
    EXPECT_TRUE(request.text.contains(e.text))
        << "Message box \"" << request.text.toStdString() << "\" where \"" << e.text.toStdString() << "\" was expected";
    if (e.whileUp)
        e.whileUp();
    // Enter stands for the box's default button, not a fixed answer.
    return e.answer == Enter ? request.defaultAnswer() : e.answer;
}

ScriptedDialogs::ScriptedDialogs() { m_previous = setDialogRunner(this); }
ScriptedDialogs::~ScriptedDialogs() { setDialogRunner(m_previous); }

void ScriptedDialogs::expect(const QString& className, Script script)
{
    m_expected.emplace_back(className, std::move(script));
}

void ScriptedDialogs::run(QWidget* window, QWidget* owner)
{
    Q_UNUSED(owner);
    // The dynamic class is used, so an expectation names the most derived window class.
    const QString cls = QString::fromLatin1(window->metaObject()->className());
    m_shown << cls;
    // The script may delete the window, so it is held weakly and only hidden when it still exists.
    QPointer<QWidget> w(window);
    if (m_expected.empty()) {
        ADD_FAILURE() << "Unexpected modal window " << cls.toStdString();
    } else {
        auto [expectedClass, script] = std::move(m_expected.front());
        m_expected.pop_front();
        EXPECT_EQ(expectedClass.toStdString(), cls.toStdString()) << "Unexpected modal window";
        window->setVisible(true);
        if (script)
            script(window);
    }
    // A window the script left open is hidden here, which ends its modal run.
    if (w && w->isVisible())
        w->hide();
}

void resetProgramState()
{
    // Windows are unloaded first, and their deferred deletes are run before the globals they may
    // read are reset.
    Forms::unloadAll();
    processEvents();
    ResetGlobals();
    SetCurrentConnection(nullptr);
    ServerClock::release();
    setMessageService(nullptr);
    setDefaultMessageService(nullptr);
    setDialogRunner(nullptr);
    setReportPrintService(nullptr);
    setReportProgressService(nullptr);
    setSaveFileQuestion(nullptr);
    SetReportsFolder(QString());
    frmSearch::resetRunState();
    ui::setKeyRefusal({});
    results::clearResultWindows();
    RestoreStandIns();
    EmbeddedDb::setCheckStartHook({});
    InstallDialectCheck();
    InstallServerObjectCheck();
}

namespace {
// Every test starts on a new file made by every schema step (with the demo rows, for a
// demo test). Making one is most of a short test's time (each step is a transaction that
// waits for the disk), so the first test of a run makes it once, in the build folder,
// and the others copy it. The name carries what made the file: this test program (its
// build) and the schema steps' own text.
QString templateFor(bool withDemo)
{
    // The hash covers the program file's path, size and modification time, plus each schema
    // resource's path and content. A rebuilt program or a changed step therefore gives a new file
    // name.
    QCryptographicHash h(QCryptographicHash::Sha1);
    const QFileInfo program(QCoreApplication::applicationFilePath());
    h.addData(program.absoluteFilePath().toUtf8());
    h.addData(QByteArray::number(program.size()));
    h.addData(QByteArray::number(program.lastModified().toMSecsSinceEpoch()));
    QStringList steps;
    QDirIterator it(QStringLiteral(":/db"), QDirIterator::Subdirectories);
    while (it.hasNext())
        steps << it.next();
    // Sorted so that the order the directory is walked in never changes the hash.
    steps.sort();
    for (const QString& step : steps) {
        QFile f(step);
        if (f.open(QIODevice::ReadOnly)) {
            h.addData(step.toUtf8());
            h.addData(f.readAll());
        }
    }
    const QString dir = QStringLiteral(BREVANTA_TEST_TEMPLATES);
    const QString kind = program.fileName() + (withDemo ? QStringLiteral("-demo-") : QStringLiteral("-bare-"));
    // For example, a demo template is named "<program>-demo-<40 hex digits>.db" in the templates
    // folder.
    const QString path = dir + QLatin1Char('/') + kind + QString::fromLatin1(h.result().toHex()) + QStringLiteral(".db");
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(dir);
    // Several test programs may start at once. The first to take the lock builds the file, and the
    // others wait in lock() and then find it at the second existence check.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10 * 60 * 1000); // a test that died holding it frees it at once
    // An empty path makes the caller build its own database.
    if (!lock.lock())
        return {};
    if (!QFileInfo::exists(path)) {
        // Files of an earlier build of this program are of no more use.
        for (const QFileInfo& old : QDir(dir).entryInfoList({kind + QStringLiteral("*.db")}, QDir::Files))
            QFile::remove(old.absoluteFilePath());
        // The file is built under a name private to this process and renamed only when complete,
        // so nobody copies a half-made template.
        const QString part = path + QStringLiteral(".part") + QString::number(QCoreApplication::applicationPid());
        QFile::remove(part);
        EmbeddedDb::createFresh(part, withDemo).reset(); // closed: its log is folded in
        // A write-ahead log left behind means the close did not fold everything in, so the attempt
        // is dropped with its side files.
        if (QFileInfo::exists(part + QStringLiteral("-wal")) || !QFile::rename(part, path)) {
            QFile::remove(part);
            QFile::remove(part + QStringLiteral("-wal"));
            QFile::remove(part + QStringLiteral("-shm"));
            return {};
        }
    }
    return path;
}
}

void DbTest::SetUp()
{
    resetProgramState();
    ServerClock::fix(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    ASSERT_TRUE(m_dir.isValid());
    const QString made = templateFor(withDemo());
    // With no template, or a copy that failed, the test builds its database directly, which is
    // slower.
    if (!made.isEmpty() && QFile::copy(made, dbPath()))
        m_db = EmbeddedDb::openForUse(dbPath(), false);
    else
        m_db = EmbeddedDb::createFresh(dbPath(), withDemo());
    m_db->setCommandTimeout(120);
    SetCurrentConnection(m_db.get());
    // The doubles are made after resetProgramState has cleared the seams, so each remembers a null
    // previous seam.
    messages = new ScriptedMessages;
    dialogs = new ScriptedDialogs;
}

void DbTest::TearDown()
{
    // Windows go first: their unload handlers may still show boxes or read the database.
    Forms::unloadAll();
    processEvents();
    EXPECT_EQ(messages->pending(), 0) << "Expected message boxes were not shown";
    EXPECT_EQ(dialogs->pending(), 0) << "Expected modal windows were not shown";
    // Deleting the doubles puts the seams back before resetProgramState clears the rest.
    delete dialogs;
    delete messages;
    dialogs = nullptr;
    messages = nullptr;
    resetProgramState();
    // The database is closed last, after no code holds it as the current connection.
    m_db.reset();
}

void DbTest::fixClock(const QDateTime& t) { ServerClock::fix(t); }

QString DbTest::dbPath() const { return m_dir.filePath(QStringLiteral("test.db")); }

void processEvents()
{
    // processEvents does not run deferred deletes, so they are sent before it runs and again
    // after, for objects its handlers scheduled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
QHash<QString, void (*)()>& testWorkers()
{
    // A function-local static is built on first use, so TestWorker objects at namespace scope in
    // other files can register safely during static initialisation.
    static QHash<QString, void (*)()> workers;
    return workers;
}
}

// A second worker with the same name replaces the first.
TestWorker::TestWorker(const char* name, void (*run)()) { testWorkers().insert(QString::fromLatin1(name), run); }

int runTestWorker(const QString& name)
{
    void (*run)() = testWorkers().value(name);
    // Exit code 2 marks an unknown worker, 1 a worker whose checks failed, and 0 a pass.
    if (!run)
        return 2;
    run();
    // The worker's checks (ASSERT_…, EXPECT_…) count outside any test too.
    return ::testing::Test::HasFailure() ? 1 : 0;
}
