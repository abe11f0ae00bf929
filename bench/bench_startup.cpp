// Start-up as a user meets it: from process start, through a scripted login on the demo
// database, to the main window shown with its first pending-requests poll done; and
// the two polls the main window keeps running (one round trip each).
//
// The login is scripted here only: a dialog runner fills in the login dialog of the
// demo administrator. The program itself has no way around its login dialog.
#include "bench/BenchMain.h"
#include "app/frmGenMain.h"
#include "app/modStartup.h"
#include "data/Connection.h"
#include "ui/Forms.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "db/EmbeddedDatabase.h"
#include "platform/windows/clsCurrentUser.h"
#include "platform/windows/dlgLogin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

class ScriptedLogin : public DialogRunner {
public:
    void run(QWidget* window, QWidget*) override
    {
        if (auto* d = qobject_cast<dlgLogin*>(window)) {
            d->txtUserCode->setText(QStringLiteral("1001"));
            d->txtPassword->setText(QStringLiteral("admin"));
            d->cmdOK->click();
        }
        window->hide();
    }
};

// Any message box during start-up is a failure of the run.
class NoMessages : public MessageService {
public:
    int show(const MessageRequest& r) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(r.text));
        std::exit(3);
    }
};

// Points this process's settings (and so the login dialog) at a folder of its own.
void useSettingsIn(const QString& folder, const QString& databasePath)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings s(QStringLiteral("Brevanta"), QStringLiteral("Brevanta GC"));
    s.setValue(QStringLiteral("Embedded/Path"), databasePath);
    s.sync();
}

// The child run: a fresh process that starts the program and exits once the main
// window is up.
int startOnce(int argc, char** argv, const char* settingsFolder, const char* databasePath)
{
    QApplication app(argc, argv);
    SetApplicationIdentity();
    useSettingsIn(QString::fromLocal8Bit(settingsFolder), QString::fromLocal8Bit(databasePath));
    ScriptedLogin login;
    NoMessages noMessages;
    setDialogRunner(&login);
    setMessageService(&noMessages);
    if (!Main())
        return 2;
    const bool shown = Forms::isLoaded<frmGenMain>() && Forms::get<frmGenMain>().isVisible();
    std::fflush(stdout);
    // The measured span ends here; tearing the windows down is not part of it.
    std::_Exit(shown ? 0 : 4);
}

struct Demo {
    QTemporaryDir dir;
    QString path;
    Demo() : path(dir.filePath(QStringLiteral("demo.db"))) { EmbeddedDb::openForUse(path, true); }
};

Demo& demo()
{
    static Demo d;
    return d;
}

void BM_ProcessStartToMainWindowAndFirstPoll(benchmark::State& state)
{
    const QString self = QCoreApplication::applicationFilePath();
    QStringList args{QStringLiteral("--start-once"), demo().dir.path(), demo().path};
    for (auto _ : state) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(self, args);
        p.waitForFinished(30000);
        if (p.exitCode() != 0) {
            state.SkipWithError(qPrintable(QStringLiteral("start-up failed (%1): %2")
                                               .arg(p.exitCode())
                                               .arg(QString::fromLocal8Bit(p.readAllStandardError()))));
            break;
        }
    }
}
BENCHMARK(BM_ProcessStartToMainWindowAndFirstPoll)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same without process start and login: the start-up steps after a login.
void BM_StartProgramAfterLogin(benchmark::State& state)
{
    NoMessages noMessages;
    MessageService* previousMessages = setMessageService(&noMessages);
    for (auto _ : state) {
        state.PauseTiming();
        ResetGlobals();
        G.CurrentUser = std::make_shared<clsCurrentUser>();
        auto c = Connection::openSqlite(demo().path);
        G.CurrentUser->logIn(c, QStringLiteral("1001"), QStringLiteral("admin"));
        state.ResumeTiming();

        StartProgram();

        state.PauseTiming();
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetGlobals();
        state.ResumeTiming();
    }
    setMessageService(previousMessages);
}
BENCHMARK(BM_StartProgramAfterLogin)->Unit(benchmark::kMillisecond);

struct LoggedIn {
    LoggedIn()
    {
        G.CurrentUser = std::make_shared<clsCurrentUser>();
        auto c = Connection::openSqlite(demo().path);
        G.CurrentUser->logIn(c, QStringLiteral("1001"), QStringLiteral("admin"));
        G.CurrentRevenueCode = QStringLiteral("GC");
    }
};

void BM_PendingRequestsPoll(benchmark::State& state)
{
    static LoggedIn user;
    for (auto _ : state) {
        const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_CheckPending"),
                                                          {G.CurrentUser->employeecode});
        benchmark::DoNotOptimize(rs.number(0, QStringLiteral("TotalPending")));
    }
}
BENCHMARK(BM_PendingRequestsPoll)->Unit(benchmark::kMicrosecond);

void BM_DischargeNoticePoll(benchmark::State& state)
{
    static LoggedIn user;
    for (auto _ : state) {
        const Recordset rs = CurrentConnection().CallProc(
            QStringLiteral("Clinical_Area..spGeneric_LoadDischargeNoticeCount"), {G.CurrentRevenueCode});
        benchmark::DoNotOptimize(rs.number(0, QStringLiteral("recCount")));
    }
}
BENCHMARK(BM_DischargeNoticePoll)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--start-once") == 0)
        return startOnce(1, argv, argv[2], argv[3]);
    return RunBenchmarks(argc, argv);
}
