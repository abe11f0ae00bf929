// Start-up as a user meets it: from process start, through a scripted login on the demo
// database, to the main window shown with its first pending-requests poll done; and
// the two polls the main window keeps running (one round trip each).
//
// The login is scripted here only: a dialog runner fills in the login dialog of the
// demo administrator. The program itself has no way around its login dialog.
#include "bench/BenchMain.h"
#include "bench/HospitalSize.h"
#include "bench/PatientListAnswer.h"
#include "bench/ScriptedStart.h"
#include "app/PatientListModel.h"
#include "app/frmSearchPatient.h"
#include "app/PatientListView.h"
#include "app/frmGenMain.h"
#include "app/rules/MainWindowRules.h"
#include "app/modStartup.h"
#include "data/Connection.h"
#include "ui/Forms.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "db/EmbeddedDatabase.h"
#include "platform/clsCurrentUser.h"
#include "platform/dlgLogin.h"
#include "platform/rules/LoginSettings.h"
#include "data/Recordset.h"
#include "data/RowStream.h"
#include "data/TextCollation.h"
#include <QThread>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <functional>
#include <vector>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <ctime>

namespace {

// The process's peak memory so far (kB).
long peakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// The calling thread's CPU time so far (ms).
double threadCpuMs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// In the started program: a search as the clerk makes it (box, text, Enter) until its
// first rows are painted, and the process's peak memory after it; or ("poll") the
// main window's two poll ticks. Printed for the parent.
void measureInProgram(const char* what, const char* text)
{
    frmGenMain& main = Forms::get<frmGenMain>();
    if (std::strcmp(what, "poll") == 0) {
        // Each tick timed alone: the user feels the worst one, not the mean.
        constexpr int kTicks = 200;
        auto ticks = [](const std::function<void()>& tick, const char* name) {
            std::vector<double> us;
            us.reserve(kTicks);
            for (int i = 0; i < kTicks; ++i) {
                QElapsedTimer t;
                t.start();
                tick();
                us.push_back(t.nsecsElapsed() / 1e3);
            }
            std::sort(us.begin(), us.end());
            double sum = 0;
            for (double v : us)
                sum += v;
            std::printf("%s_mean_us=%.1f %s_median_us=%.1f %s_worst_us=%.1f ", name, sum / kTicks, name, us[kTicks / 2],
                        name, us.back());
        };
        main.tmrNotice->stop();
        main.tmrCheckPending->stop();
        ticks([&] { main.tmrCheckPending_Timer(); }, "pending");
        ticks([&] { main.tmrNotice_Timer(); }, "notice");
        main.tmrNotice->stop();
        // The answers, after the time: the Pending Requests button blinks when requests
        // wait (counted plainly from the table), and the notice count the tick reads is
        // the count of the notices the revenue has not cleared.
        const QString user = platform::loggedInEmployee();
        const qlonglong pending =
            CurrentConnection()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile A "
                                       "WHERE COALESCE(A.RecordStatus, '') = '' AND EXISTS (SELECT 1 FROM "
                                       "Clinical_Area..tbGenericAccess X WHERE X.UserID = ? AND X.RevenueID = A.RevenueID)"),
                        {user})
                .toLongLong();
        const qlonglong notices =
            CurrentConnection()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseDischargeNotice N WHERE N.RecordStatus IN "
                                       "('F', 'P') AND NOT EXISTS (SELECT 1 FROM Station..tbNurseDischargeClearance C "
                                       "WHERE C.IdNum = N.IdNum AND C.RevenueID = ? AND C.ClearDate IS NOT NULL)"),
                        {G.CurrentRevenueCode})
                .toLongLong();
        std::printf("blinking=%d pending_requests=%lld notices_read=%d notices_counted=%lld\n",
                    main.tmrPending->isActive() ? 1 : 0, pending,
                    app::dischargeNoticeCount(CurrentConnection(), G.CurrentRevenueCode), notices);
        return;
    }
    if (std::strcmp(what, "listend") == 0 || std::strcmp(what, "listend-quiet") == 0) {
        // The clerk searches "c" and presses Ctrl+End in the list until its last row,
        // the program's two polls ticking meanwhile, each as soon as it is due (or
        // stopped, for comparison). A page is the next rows read and painted.
        const bool polls = std::strcmp(what, "listend") == 0;
        if (!polls) {
            main.tmrNotice->stop();
            main.tmrCheckPending->stop();
        }
        frmSearchPatient& list = Forms::get<frmSearchPatient>();
        QCoreApplication::processEvents();
        list.txtSearch[0]->setText(QString::fromUtf8(text));
        QElapsedTimer all;
        all.start();
        int enter = 13;
        list.txtSearch_KeyPress(0, enter);
        list.ListView1->viewport()->repaint();
        list.ListView1->setFocus();
        double worst = 0;
        double worstCpu = 0;   // the window thread's own time on its worst page
        const double cpuAtStart = threadCpuMs();
        int pages = 0;
        QElapsedTimer noticeDue, pendingDue;
        noticeDue.start();
        pendingDue.start();
        // The pending-requests poll ticks once a minute: its tick may fall on any page,
        // so it falls due on the first one here, and again a minute later.
        bool pendingFirst = true;
        int noticePolls = 0, pendingPolls = 0;
        int before = -1;
        while (list.ListModel->rowCount() != before) {
            before = list.ListModel->rowCount();
            QElapsedTimer t;
            t.start();
            const double cpu = threadCpuMs();
            QKeyEvent down(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::sendEvent(list.ListView1, &down);
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::sendEvent(list.ListView1, &up);
            list.ListView1->viewport()->repaint();
            worst = std::max(worst, t.nsecsElapsed() / 1e6);
            worstCpu = std::max(worstCpu, threadCpuMs() - cpu);
            ++pages;
            // The timers' turn, as between two key repeats.
            QCoreApplication::processEvents();
            if (polls) {
                // A loaded machine may starve the timers: each poll runs when due all
                // the same.
                if (noticeDue.elapsed() >= main.tmrNotice->interval()) {
                    main.tmrNotice_Timer();
                    noticeDue.restart();
                    ++noticePolls;
                }
                if (pendingFirst || pendingDue.elapsed() >= main.tmrCheckPending->interval()) {
                    main.tmrCheckPending_Timer();
                    pendingDue.restart();
                    pendingFirst = false;
                    ++pendingPolls;
                }
            }
        }
        const double endMs = all.nsecsElapsed() / 1e6;
        // The answer: every row the search finds, counted on its own.
        std::unique_ptr<RowStream> found = CurrentConnection().CallProcStream(
            QStringLiteral("Clinical_Area..spGeneric_GetPatient"),
            QVariantList{list.optPatientType[0]->isChecked() ? QStringLiteral("I") : QStringLiteral("O"),
                         QString::fromUtf8(text), QString(), QString()});
        int expected = 0;
        QVector<QVariant> row;
        while (found->next(row))
            ++expected;
        std::printf("end_ms=%.1f end_cpu_ms=%.1f worst_page_ms=%.2f worst_page_cpu_ms=%.2f pages=%d rows=%d expected=%d "
                    "notice_polls=%d pending_polls=%d peak_kb=%ld\n",
                    endMs, threadCpuMs() - cpuAtStart, worst, worstCpu, pages, list.ListModel->rowCount(), expected,
                    noticePolls, pendingPolls, peakKb());
        return;
    }
    frmSearchPatient& list = Forms::get<frmSearchPatient>();
    QCoreApplication::processEvents();
    const int box = std::atoi(what);
    list.txtSearch[box]->setText(QString::fromUtf8(text));
    QElapsedTimer t;
    t.start();
    int enter = 13;
    list.txtSearch_KeyPress(box, enter);
    list.ListView1->viewport()->repaint();   // the first rows on the screen
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf("first_rows_ms=%.2f rows=%d peak_kb=%ld\n", ms, list.ListModel->rowCount(), peakKb());
    // The answer, after the time: the first rows the search finds.
    const QString wrong = patientListWrong(
        CurrentConnection(), *list.ListModel,
        {QStringLiteral("I"), box == 0 ? list.txtSearch[0]->text() : QString(), box == 1 ? list.txtSearch[1]->text() : QString(),
         box == 2 ? list.txtSearch[2]->text() : QString()});
    if (!wrong.isEmpty())
        std::printf("wrong=%s\n", qPrintable(wrong));
}

// The started program's last line: "main_window_for=" and the user and revenue its main
// window was shown for.
constexpr const char* kMainWindowFor = "main_window_for=";
const QString kAdministratorAtGc = QStringLiteral("1001 GC");

// Takes the main window's line out of a started program's output: what it names, or
// nothing when the program printed none.
QString takeMainWindowFor(QString& out)
{
    QStringList lines = out.split(u'\n');
    QString shownFor;
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].startsWith(QLatin1String(kMainWindowFor))) {
            shownFor = lines[i].mid(qsizetype(std::strlen(kMainWindowFor))).trimmed();
            lines.removeAt(i);
        }
    out = lines.join(u'\n').trimmed();
    return shownFor;
}

// A process number no running process has (above the kernel's largest).
constexpr qint64 kGonePid = 2147480000;

// The child run: a fresh process that starts the program and exits once the main
// window is up.
int startOnce(int argc, char** argv, const char* settingsFolder, const char* databasePath)
{
    QApplication app(argc, argv);
    SetApplicationIdentity();
    useSettingsIn(QString::fromLocal8Bit(settingsFolder), QString::fromLocal8Bit(databasePath));
    ScriptedLogin login(QStringLiteral("1001"), QStringLiteral("admin"));
    NoMessages noMessages;
    setDialogRunner(&login);
    setMessageService(&noMessages);
    // "unclean": the run before this one used the file and never closed it (a process
    // that is gone): this start finds the file as after a crash.
    const bool afterUncleanEnd = argc >= 3 && std::strcmp(argv[1], "unclean") == 0;
    if (afterUncleanEnd)
        EmbeddedFileUse::begin(QString::fromLocal8Bit(databasePath), kGonePid);
    if (!Main())
        return 2;
    const bool shown = Forms::isLoaded<frmGenMain>() && Forms::get<frmGenMain>().isVisible();
    if (shown && argc >= 3 && !afterUncleanEnd)
        measureInProgram(argv[1], argv[2]);
    if (shown && afterUncleanEnd) {
        // The run goes on until the whole-file check has read the file: that is when a
        // save no longer waits for it. Damage found would show a message (a failure).
        QElapsedTimer t;
        t.start();
        const bool checking = G.CurrentUser->wholeFileCheckRunning();
        // Waiting on the event loop, as the program does (the check's end is an event).
        while (G.CurrentUser->wholeFileCheckRunning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        std::printf("checking_at_main_window=%d check_after_main_window_ms=%.1f\n", checking ? 1 : 0, t.nsecsElapsed() / 1e6);
    }
    // The start's answer, for the parent: whom the main window was shown to, and for
    // which revenue.
    if (shown)
        std::printf("%s%s %s\n", kMainWindowFor, qPrintable(platform::loggedInEmployee()), qPrintable(G.CurrentRevenueCode));
    std::fflush(stdout);
    // The measured span ends here; tearing the windows down is not part of it.
    // The program's own clean end forgets that it used the file (else the next start
    // would check the whole file as after a crash); tearing the windows down is skipped.
    EmbeddedFileUse::end(QString::fromLocal8Bit(databasePath));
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
        state.PauseTiming();
        QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        if (!expectAnswer(state, QStringLiteral("the main window shown for"), takeMainWindowFor(out), kAdministratorAtGc))
            break;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProcessStartToMainWindowAndFirstPoll)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One start of the program in a new process on a database; its wall time (ms), or -1.
// `measure` adds a measurement in the started program; its printed line is returned.
// `shownFor` receives whom the main window was shown for ("1001 GC"), empty when it was
// not shown.
double startProcess(const QString& platform, const QString& settingsDir, const QString& db, QStringList measure = {},
                    QString* printed = nullptr, QString* shownFor = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--start-once"), settingsDir, db} + measure);
    p.waitForFinished(120000);
    const double ms = t.nsecsElapsed() / 1e6;
    QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    const QString mainWindowFor = takeMainWindowFor(out);
    if (printed)
        *printed = out;
    if (shownFor)
        *shownFor = mainWindowFor;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "start-up failed (%d): %s\n", p.exitCode(), p.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

struct HospitalFile {
    QTemporaryDir settings;
    QString path = HospitalSize::path();
    HospitalFile()
    {
        // A file made before is given what the generator adds since.
        auto c = EmbeddedDb::openForUse(path, false);
        HospitalSize::ensureReceivables(*c);
        HospitalSize::ensurePendingRequests(*c);
    }
};
HospitalFile& hospital()
{
    static HospitalFile h;
    return h;
}

// Start to main window on the hospital-size file against the demo, the two started in
// turn in one run so that the machine's noise falls on both alike. Platform: the
// program's real one (xcb, under Xvfb when DISPLAY is set) or offscreen.
void startHospitalAgainstDemo(benchmark::State& state, const QString& platform)
{
    if (platform == QLatin1String("xcb") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        skipBenchmark(state, QStringLiteral("no display (run it under xvfb-run -a)"));
        return;
    }
    const HospitalFile& h = hospital();
    double demoMs = 0, hospitalMs = 0;
    int n = 0;
    for (auto _ : state) {
        QString demoFor, hospitalFor;
        const double d = startProcess(platform, demo().dir.path(), demo().path, {}, nullptr, &demoFor);
        const double hs = startProcess(platform, h.settings.path(), h.path, {}, nullptr, &hospitalFor);
        if (d < 0 || hs < 0) {
            state.SkipWithError("start-up failed");
            return;
        }
        if (!expectAnswer(state, QStringLiteral("the main windows shown for"), demoFor + QStringLiteral(", ") + hospitalFor,
                          kAdministratorAtGc + QStringLiteral(", ") + kAdministratorAtGc))
            return;
        demoMs += d;
        hospitalMs += hs;
        ++n;
    }
    state.counters["demo_ms"] = demoMs / n;
    state.counters["hospital_ms"] = hospitalMs / n;
    state.counters["ratio"] = hospitalMs / demoMs;   // goal: at most 1.2
}
void BM_StartHospitalAgainstDemo_Offscreen(benchmark::State& s) { startHospitalAgainstDemo(s, QStringLiteral("offscreen")); }
void BM_StartHospitalAgainstDemo_Xcb(benchmark::State& s) { startHospitalAgainstDemo(s, QStringLiteral("xcb")); }
BENCHMARK(BM_StartHospitalAgainstDemo_Offscreen)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartHospitalAgainstDemo_Xcb)->Unit(benchmark::kMillisecond)->Iterations(10);

// The patient list on the hospital-size file, in the started program: from Enter in a
// box until the first rows are painted (goal 50 ms), and the program's peak memory
// after the search (goal 100 MB).
void searchInProgram(benchmark::State& state, int box, const char* text)
{
    const HospitalFile& h = hospital();
    double ms = 0, peakMb = 0, rows = 0;
    int n = 0;
    for (auto _ : state) {
        QString out;
        if (startProcess(QStringLiteral("offscreen"), h.settings.path(), h.path,
                         {QString::number(box), QString::fromUtf8(text)}, &out) < 0) {
            state.SkipWithError("start-up failed");
            return;
        }
        const qsizetype wrong = out.indexOf(QStringLiteral("wrong="));
        if (!expectAnswer(state, QStringLiteral("the first rows shown"), wrong < 0 ? QString() : out.mid(wrong + 6), QString()))
            return;
        out = out.left(wrong < 0 ? out.size() : wrong);
        for (const QString& part : out.split(u' ')) {
            const QString key = part.section(u'=', 0, 0);
            const double v = part.section(u'=', 1).toDouble();
            if (key == QLatin1String("first_rows_ms"))
                ms += v;
            else if (key == QLatin1String("peak_kb"))
                peakMb = std::max(peakMb, v / 1024.0);
            else if (key == QLatin1String("rows"))
                rows = v;
        }
        ++n;
    }
    state.counters["first_rows_ms"] = ms / n;
    state.counters["peak_MB"] = peakMb;
    state.counters["rows_read"] = rows;
    if (rows == 0)
        expectRight(state, QStringLiteral("the search showed no row"));
}
void BM_Search_1Letter(benchmark::State& s) { searchInProgram(s, 0, "c"); }
void BM_Search_2Letters(benchmark::State& s) { searchInProgram(s, 0, "sa"); }
void BM_Search_3Letters(benchmark::State& s) { searchInProgram(s, 0, "rey"); }
void BM_Search_4Letters(benchmark::State& s) { searchInProgram(s, 0, "baut"); }
void BM_Search_CommonSurname(benchmark::State& s) { searchInProgram(s, 0, "SANTOS"); }
void BM_Search_SurnameWithEnye(benchmark::State& s) { searchInProgram(s, 0, "peña"); }
void BM_Search_ShortHospitalNumber(benchmark::State& s) { searchInProgram(s, 1, "100"); }
void BM_Search_ShortAdmissionNumber(benchmark::State& s) { searchInProgram(s, 2, "300"); }
BENCHMARK(BM_Search_1Letter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Search_2Letters)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Search_3Letters)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Search_4Letters)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Search_CommonSurname)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Search_SurnameWithEnye)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Search_ShortHospitalNumber)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Search_ShortAdmissionNumber)->Unit(benchmark::kMillisecond)->Iterations(3);

// The main window's two poll ticks on the hospital-size file with its 10,000 open
// discharge notices (goal: under 1 ms each, the worst tick too), each tick whole: the
// statement, its reading and what the window does with it.
void BM_PollTicksOnHospitalFile(benchmark::State& state)
{
    const HospitalFile& h = hospital();
    for (auto _ : state) {
        QString out;
        if (startProcess(QStringLiteral("offscreen"), h.settings.path(), h.path, {QStringLiteral("poll"), QStringLiteral("-")},
                         &out) < 0) {
            state.SkipWithError("start-up failed");
            return;
        }
        QHash<QString, double> printed;
        for (const QString& part : out.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            printed[part.section(u'=', 0, 0)] = part.section(u'=', 1).toDouble();
        // The ticks' answers: the button blinks for the requests waiting, and the notice
        // tick reads the notices not cleared.
        const double pending = printed.take(QStringLiteral("pending_requests"));
        const double blinking = printed.take(QStringLiteral("blinking"));
        const double noticesRead = printed.take(QStringLiteral("notices_read"));
        const double noticesCounted = printed.take(QStringLiteral("notices_counted"));
        for (auto it = printed.cbegin(); it != printed.cend(); ++it)
            state.counters[it.key().toStdString()] = it.value();
        state.counters["pending"] = pending;
        state.counters["notices"] = noticesRead;
        if (!expectRight(state, pending > 0 ? QString() : QStringLiteral("no request pending: the tick answered nothing"))
            || !expectAnswer(state, QStringLiteral("the Pending Requests button blinking"), blinking, 1)
            || !expectAnswer(state, QStringLiteral("the notices not cleared"), noticesRead, noticesCounted))
            return;
    }
}
BENCHMARK(BM_PollTicksOnHospitalFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// Drops the file's pages from the system's file cache: the next read of the file comes
// from the disk, as on the first start of the day.
void evictFromFileCache(const QString& path)
{
    for (const char* suffix : {"", "-wal"}) {
        const int fd = ::open(QFile::encodeName(path + QLatin1String(suffix)).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// CPU time (ms) and blocks read from the disk (512 bytes each) of this process, or of
// its children waited for.
struct Usage {
    double cpuMs = 0;
    double blocksIn = 0;
    static Usage of(int who)
    {
        rusage u{};
        ::getrusage(who, &u);
        return {u.ru_utime.tv_sec * 1e3 + u.ru_utime.tv_usec / 1e3 + u.ru_stime.tv_sec * 1e3 + u.ru_stime.tv_usec / 1e3,
                double(u.ru_inblock)};
    }
    Usage operator-(const Usage& o) const { return {cpuMs - o.cpuMs, blocksIn - o.blocksIn}; }
};

// Reading the list of "c" (over a hundred thousand rows) to its end by key presses in the
// list (Ctrl+End, a page each), each page read and painted: with the program's two polls
// ticking whenever they are due (the notice poll every second, the pending-requests poll
// on the first page and every minute) and with them stopped. The list must end at the
// search's last row. Goal: every page under 16 ms, the end as soon with the polls as
// without.
void listToEnd(benchmark::State& state, const char* mode)
{
    const HospitalFile& h = hospital();
    for (auto _ : state) {
        QString out;
        const Usage before = Usage::of(RUSAGE_CHILDREN);
        if (startProcess(QStringLiteral("offscreen"), h.settings.path(), h.path, {QString::fromLatin1(mode), QStringLiteral("c")},
                         &out) < 0) {
            state.SkipWithError("start-up failed");
            return;
        }
        // The started program's CPU time, its start included: on a loaded machine the
        // wall time of a page is not all the program's own.
        state.counters["program_cpu_ms"] = (Usage::of(RUSAGE_CHILDREN) - before).cpuMs;
        for (const QString& part : out.split(u' '))
            state.counters[part.section(u'=', 0, 0).toStdString()] = part.section(u'=', 1).toDouble();
        const double rows = state.counters["rows"];
        if (!expectRight(state, rows >= 1000 ? QString() : QStringLiteral("only %1 rows found").arg(rows))
            || !expectAnswer(state, QStringLiteral("the rows read to the list's end"), rows, state.counters["expected"]))
            return;
        if (std::strcmp(mode, "listend") == 0
            && !expectRight(state, state.counters["notice_polls"] >= 2 && state.counters["pending_polls"] >= 1
                                       ? QString()
                                       : QStringLiteral("the polls did not tick")))
            return;
    }
}
void BM_PatientListToEndWithPolls(benchmark::State& s) { listToEnd(s, "listend"); }
void BM_PatientListToEndWithoutPolls(benchmark::State& s) { listToEnd(s, "listend-quiet"); }
BENCHMARK(BM_PatientListToEndWithPolls)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PatientListToEndWithoutPolls)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- Cold and after a crash ----

// The start on the hospital-size file after a run that did not end cleanly, until the
// whole file has been checked beside the program (a save waits for the check until
// then), against a clean start on the same file, the two in turn; and the same on the
// demo file. Goal: the main window after a crash within 1.2 times the clean start. The
// CPU time is the started program's, the check's thread included. The check must find
// the file whole (a message fails the start) and must have been running.
void BM_StartAfterUncleanEndUntilTheFileIsChecked(benchmark::State& state)
{
    const HospitalFile& h = hospital();
    std::vector<double> clean, unclean, check, demoClean, demoUnclean;
    double cleanCpu = 0, uncleanCpu = 0;
    for (auto _ : state) {
        Usage before = Usage::of(RUSAGE_CHILDREN);
        const double c = startProcess(QStringLiteral("offscreen"), h.settings.path(), h.path);
        Usage between = Usage::of(RUSAGE_CHILDREN);
        QString out;
        const double u = startProcess(QStringLiteral("offscreen"), h.settings.path(), h.path,
                                      {QStringLiteral("unclean"), QStringLiteral("-")}, &out);
        const Usage after = Usage::of(RUSAGE_CHILDREN);
        const double dc = startProcess(QStringLiteral("offscreen"), demo().dir.path(), demo().path);
        const double du = startProcess(QStringLiteral("offscreen"), demo().dir.path(), demo().path,
                                       {QStringLiteral("unclean"), QStringLiteral("-")});
        if (c < 0 || u < 0 || dc < 0 || du < 0) {
            state.SkipWithError("start-up failed");
            return;
        }
        if (!expectRight(state, out.contains(QLatin1String("checking_at_main_window=")) ? QString()
                                                                                     : QStringLiteral("no whole-file check ran")))
            return;
        const double checkMs = out.section(QStringLiteral("check_after_main_window_ms="), 1).section(u' ', 0, 0).toDouble();
        clean.push_back(c);
        unclean.push_back(u);
        check.push_back(checkMs);
        demoClean.push_back(dc);
        demoUnclean.push_back(du);
        cleanCpu += (between - before).cpuMs;
        uncleanCpu += (after - between).cpuMs;
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double n = double(clean.size());
    state.counters["clean_median_ms"] = median(clean);
    state.counters["unclean_until_checked_median_ms"] = median(unclean);
    state.counters["check_after_main_window_median_ms"] = median(check);
    state.counters["unclean_main_window_ratio"] = (median(unclean) - median(check)) / median(clean);   // goal: at most 1.2
    state.counters["demo_clean_median_ms"] = median(demoClean);
    state.counters["demo_unclean_until_checked_median_ms"] = median(demoUnclean);
    state.counters["clean_cpu_ms"] = cleanCpu / n;
    state.counters["unclean_cpu_ms"] = uncleanCpu / n;
}
BENCHMARK(BM_StartAfterUncleanEndUntilTheFileIsChecked)->Unit(benchmark::kMillisecond)->Iterations(5);

// The check before use on the hospital-size file (after damage was found, when asked,
// and before an upgrade), as the login waits for it: on a thread of its own, its
// progress read ten times a second as its window does. Beside it SQLite's whole check in
// one go, which said nothing until it ended: the check that tells how far it has come
// must find the same ("ok") in about the same time. Each must answer "ok" and the
// progress must end with every page read and every table compared.
void BM_CheckBeforeUseOnHospitalFile(benchmark::State& state)
{
    // The file as it is: the check reads whatever the file holds.
    const struct {
        QString path = HospitalSize::path();
    } h;
    double shownMs = 0, oneGoMs = 0, longestStillMs = 0, longestTableMs = 0;
    int stillAt = 0;
    int updates = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        EmbeddedDb::FileCheck check(h.path, EmbeddedDb::FileCheck::Depth::Full, true);
        int lastPermille = -1;
        // The longest time the figure the window shows stood still, and the longest one
        // table took (where the figure stood still when only whole tables were counted).
        QElapsedTimer still, table;
        still.start();
        table.start();
        int lastTables = -1;
        while (check.isRunning()) {
            QThread::msleep(100);
            const EmbeddedDb::CheckProgress p = check.progress();
            const int now = p.permille();
            if (!expectRight(state, now < lastPermille ? QStringLiteral("the progress went back from %1 to %2 per mille")
                                                               .arg(lastPermille)
                                                               .arg(now)
                                                         : QString()))
                return;
            if (now != lastPermille || !check.isRunning()) {
                const double stood = double(still.restart());
                if (stood > longestStillMs) {
                    longestStillMs = stood;
                    stillAt = lastPermille;
                }
            }
            if (p.stage == EmbeddedDb::CheckProgress::Stage::Tables) {
                if (lastTables < 0)
                    table.restart(); // the tables begin
                else if (p.tablesDone != lastTables || !check.isRunning())
                    longestTableMs = std::max(longestTableMs, double(table.restart()));
            }
            lastTables = p.stage == EmbeddedDb::CheckProgress::Stage::Tables ? p.tablesDone : -1;
            lastPermille = now;
            ++updates;
        }
        const QString problem = check.result();
        const EmbeddedDb::CheckProgress end = check.progress();
        shownMs += double(t.nsecsElapsed()) / 1e6;
        if (!expectAnswer(state, QStringLiteral("the check's finding"), problem, QString())
            || !expectAnswer(state, QStringLiteral("pages read and tables compared"),
                             QStringLiteral("%1 of %2, %3 of %4").arg(end.pagesRead).arg(end.pages).arg(end.tablesDone).arg(end.tables),
                             QStringLiteral("%1 of %1, %2 of %2").arg(end.pages).arg(end.tables))
            || !expectRight(state, end.tables > 0 ? QString() : QStringLiteral("no table compared")))
            return;
        t.restart();
        sqlite3* raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(h.path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        TextCollation::installOnSqlite(raw);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &st, nullptr);
        const QString found = sqlite3_step(st) == SQLITE_ROW
                                  ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
                                  : QStringLiteral("no answer");
        sqlite3_finalize(st);
        sqlite3_close(raw);
        oneGoMs += double(t.nsecsElapsed()) / 1e6;
        if (!expectAnswer(state, QStringLiteral("SQLite's whole check"), found, QStringLiteral("ok")))
            return;
    }
    const double n = double(state.iterations());
    state.counters["with_progress_ms"] = shownMs / n;
    state.counters["one_go_ms"] = oneGoMs / n;
    state.counters["progress_updates"] = updates / n;
    state.counters["longest_still_ms"] = longestStillMs;
    state.counters["longest_table_ms"] = longestTableMs;
    state.counters["longest_still_at_permille"] = stillAt;
}
BENCHMARK(BM_CheckBeforeUseOnHospitalFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// The start on the hospital-size file with none of it in the system's file cache (the
// first start of the day), to the main window with the in-house list read: wall and CPU
// time, and how much of the file was read from the disk.
void BM_StartOnHospitalFileCold(benchmark::State& state)
{
    const HospitalFile& h = hospital();
    std::vector<double> ms;
    Usage used;
    for (auto _ : state) {
        state.PauseTiming();
        evictFromFileCache(h.path);
        state.ResumeTiming();
        const Usage before = Usage::of(RUSAGE_CHILDREN);
        QString shownFor;
        const double t = startProcess(QStringLiteral("offscreen"), h.settings.path(), h.path, {}, nullptr, &shownFor);
        const Usage after = Usage::of(RUSAGE_CHILDREN);
        if (t < 0) {
            state.SkipWithError("start-up failed");
            return;
        }
        if (!expectAnswer(state, QStringLiteral("the main window shown for"), shownFor, kAdministratorAtGc))
            return;
        ms.push_back(t);
        used.cpuMs += (after - before).cpuMs;
        used.blocksIn += (after - before).blocksIn;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["cpu_ms"] = used.cpuMs / double(ms.size());
    state.counters["read_kB"] = used.blocksIn / 2 / double(ms.size());
}
BENCHMARK(BM_StartOnHospitalFileCold)->Unit(benchmark::kMillisecond)->Iterations(5);

// The in-house list alone (the patients still in the hospital, as the list shows them
// after the login) on a fresh connection with none of the file in the system's file
// cache: the statement read to its end.
void BM_InHouseListCold(benchmark::State& state)
{
    const HospitalFile& h = hospital();
    RegisterStandIns();
    std::vector<double> ms;
    Usage used;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        evictFromFileCache(h.path);
        std::unique_ptr<Connection> c = Connection::openSqlite(h.path);
        const Usage before = Usage::of(RUSAGE_SELF);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        std::unique_ptr<RowStream> list = c->CallProcStream(
            QStringLiteral("Clinical_Area..spGeneric_GetPatient"), {QStringLiteral("I"), QString(), QString(), QString()});
        QVector<QVariant> row;
        rows = 0;
        QString last, outOfOrder;
        while (list->next(row)) {
            ++rows;
            // Sorted by last name, as the list shows them (names compare as on the server).
            const QString name = row.value(2).toString().section(QStringLiteral(", "), 0, 0);
            if (outOfOrder.isEmpty() && TextCollation::compare(last, name) > 0)
                outOfOrder = last + QStringLiteral(" before ") + name;
            last = name;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
        state.PauseTiming();
        const Usage after = Usage::of(RUSAGE_SELF);
        used.cpuMs += (after - before).cpuMs;
        used.blocksIn += (after - before).blocksIn;
        // The answer, after the time: every admission with no discharge date, once.
        const int inHouse = c->scalar(QStringLiteral("SELECT COUNT(*) FROM Patient_Data..tbPatient P "
                                                     "WHERE P.DcrDate IS NULL AND EXISTS (SELECT 1 FROM Patient_Data..tbMaster M "
                                                     "WHERE M.HospNum = P.HospNum)")).toInt();
        if (!expectAnswer(state, QStringLiteral("the patients still in the hospital"), rows, inHouse)
            || !expectRight(state, outOfOrder.isEmpty() ? QString() : QStringLiteral("out of name order: ") + outOfOrder))
            return;
        list.reset();
        c.reset();
        state.ResumeTiming();
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["cpu_ms"] = used.cpuMs / double(ms.size());
    state.counters["read_kB"] = used.blocksIn / 2 / double(ms.size());
    state.counters["rows"] = rows;
}
BENCHMARK(BM_InHouseListCold)->Unit(benchmark::kMillisecond)->Iterations(10);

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
        // The answer: the main window up, for the revenue the user works for, with the
        // menus the user's rights allow.
        const bool up = Forms::isLoaded<frmGenMain>() && Forms::get<frmGenMain>().isVisible();
        if (!expectRight(state, up ? QString() : QStringLiteral("the main window is not shown"))
            || !expectAnswer(state, QStringLiteral("the revenue worked for"), G.CurrentRevenueCode, QStringLiteral("GC"))
            || !expectRight(state, G.DrugList && G.ItemList && G.PatientSearch ? QString()
                                                                            : QStringLiteral("a component was not set up"))) {
            setMessageService(previousMessages);
            return;
        }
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

// The polls' answers, counted plainly from the tables: the ward requests with no status
// yet in the revenues the user may open, and the discharge notices (final or pending)
// the revenue has not cleared with a date.
qlonglong pendingCountedAfresh(const QString& user)
{
    return CurrentConnection()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile A "
                               "WHERE COALESCE(A.RecordStatus, '') = '' AND EXISTS (SELECT 1 FROM Clinical_Area..tbGenericAccess X "
                               "WHERE X.UserID = ? AND X.RevenueID = A.RevenueID)"),
                {user})
        .toLongLong();
}
qlonglong noticesCountedAfresh(const QString& revenue)
{
    return CurrentConnection()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseDischargeNotice N WHERE N.RecordStatus IN ('F', 'P') "
                               "AND NOT EXISTS (SELECT 1 FROM Station..tbNurseDischargeClearance C "
                               "WHERE C.IdNum = N.IdNum AND C.RevenueID = ? AND C.ClearDate IS NOT NULL)"),
                {revenue})
        .toLongLong();
}

void BM_PendingRequestsPoll(benchmark::State& state)
{
    static LoggedIn user;
    const qlonglong expected = pendingCountedAfresh(platform::loggedInEmployee());
    qlonglong got = -1;
    for (auto _ : state) {
        const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_CheckPending"),
                                                          {platform::loggedInEmployee()});
        got = rs.number(0, QStringLiteral("TotalPending"));
        benchmark::DoNotOptimize(got);
    }
    if (expectAnswer(state, QStringLiteral("the requests pending"), double(got), double(expected)))
        expectRight(state, expected > 0 ? QString() : QStringLiteral("no request pending: the poll counted nothing"));
    state.counters["pending"] = double(got);
}
BENCHMARK(BM_PendingRequestsPoll)->Unit(benchmark::kMicrosecond);

void BM_DischargeNoticePoll(benchmark::State& state)
{
    static LoggedIn user;
    const qlonglong expected = noticesCountedAfresh(G.CurrentRevenueCode);
    qlonglong got = -1;
    for (auto _ : state) {
        const Recordset rs = CurrentConnection().CallProc(
            QStringLiteral("Clinical_Area..spGeneric_LoadDischargeNoticeCount"), {G.CurrentRevenueCode});
        got = rs.number(0, QStringLiteral("recCount"));
        benchmark::DoNotOptimize(got);
    }
    expectAnswer(state, QStringLiteral("the discharge notices not cleared"), double(got), double(expected));
    state.counters["notices"] = double(got);
}
BENCHMARK(BM_DischargeNoticePoll)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--start-once") == 0) {
        // Optionally followed by a measurement in the started program (see above).
        char* measure[] = {argv[0], argc > 4 ? argv[4] : nullptr, argc > 5 ? argv[5] : nullptr, nullptr};
        return startOnce(argc > 5 ? 3 : 1, measure, argv[2], argv[3]);
    }
    return RunBenchmarks(argc, argv);
}
