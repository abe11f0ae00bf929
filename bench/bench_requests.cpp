// What a ward nurse waits for when she opens a patient's exam request window: from the
// command that opens it, the window's four exam lists read from catalogues of a big
// hospital (2,000 laboratory exams, 500 in each other list; the seven pick windows read
// theirs when first opened) and the history of a patient with 1,000 requests, until the window is shown and painted with its patient, its lists and
// its three history grids filled (goal 30 ms), and 20 orders sent: on the demo
// file and on a copy of the ten-year hospital file (1,000,000 requests in the
// communication file and the nurse log book), side by side in one run, each checking
// its answer. And in typed order entry on the same catalogues: one keystroke through
// the grid-entry engine (goal under 1 ms) and one typed code looked up, priced and
// checked (goal under 5 ms).
#include "app/frmGenMain.h"
#include "app/modStartup.h"
#include "bench/BenchMain.h"
#include "bench/HospitalSize.h"
#include "bench/ScriptedStart.h"
#include "db/EmbeddedDatabase.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "data/ServerClock.h"
#include "platform/rules/LoginSettings.h"
#include "platform/rules/clsPatientSearch.h"
#include "platform/rules/clsRequest.h"
#include "platform/clsCodeSearch.h"
#include "patients/modPatientLookups.h"
#include "requests/frmFinal.h"
#include "requests/rules/SendRequests.h"
#include "requests/frmRequest.h"
#include "requests/rules/RequestHistory.h"
#include "ui/CheckList.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr int kLabExams = 2000;
constexpr int kOtherExams = 500;
constexpr int kRequests = 1000;

enum class File { Demo, TenYears };

struct Hospital {
    QTemporaryDir dir;
    QString path; // the file
    std::unique_ptr<Connection> conn;
    // The program's components on this file's connection.
    void use()
    {
        SetCurrentConnection(conn.get());
        ServerClock::fix(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        G.NurseRequest = std::make_shared<clsRequest>();
        G.PatientSearch = std::make_shared<clsPatientSearch>();
        QString mts;
        G.PatientSearch->InitConnection(*conn, mts);
    }
    explicit Hospital(File which)
    {
        path = which == File::Demo ? dir.filePath(QStringLiteral("bench.db")) : HospitalSize::scratchCopy();
        conn = which == File::Demo ? EmbeddedDb::createFresh(path, true) : EmbeddedDb::openForUse(path, false);
        use();
        Connection::EmbeddedOnlySql seed;
        Transaction t(*conn);
        for (int i = 0; i < kLabExams; ++i)
            conn->Execute(QStringLiteral("INSERT INTO Build_File..tbCoLabExam (LabExamID, LabExam, LabSectionID, Common, "
                                         "RateA, Status) VALUES (?, ?, ?, 'Y', 100, 'A')"),
                          {QStringLiteral("L%1").arg(i), QStringLiteral("LABORATORY EXAM NUMBER %1").arg(i),
                           QString::number(i % 6)});
        const char* tables[][3] = {{"Build_File..tbCoXrayExam", "XrayExamID", "XrayExam"},
                                   {"Build_File..tbCoUltraExam", "UltraExamID", "UltraExam"},
                                   {"Build_File..tbCoPTExam", "PTExamID", "PTExam"},
                                   {"Build_File..tbCoCTExam", "CTExamID", "CTExam"},
                                   {"Build_File..tbCoRtsExam", "RtsExamID", "RtsExam"},
                                   {"Build_File..tbCoAudioExam", "AudioExamID", "AudioExam"},
                                   {"Build_File..tbCoHSExam", "HSExamID", "HSExam"},
                                   {"Build_File..tbCoNucExam", "NucExamID", "NuclearExam"}};
        for (const auto& table : tables)
            for (int i = 0; i < kOtherExams; ++i)
                conn->Execute(QStringLiteral("INSERT INTO %1 (%2, %3, RateA, Status) VALUES (?, ?, 100, 'A')")
                                  .arg(QLatin1String(table[0]), QLatin1String(table[1]), QLatin1String(table[2])),
                              {QStringLiteral("E%1").arg(i), QStringLiteral("EXAM NUMBER %1").arg(i)});
        for (int i = 0; i < kOtherExams; ++i) {
            conn->Execute(QStringLiteral("INSERT INTO Build_File..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, "
                                         "OtherRevenue, RateA, Status) VALUES (?, 'NE', ?, 100, 'A')"),
                          {QStringLiteral("N%1").arg(i), QStringLiteral("NEURO EXAM %1").arg(i)});
            conn->Execute(QStringLiteral("INSERT INTO Station..OtherExams (RevenueID, ItemName) VALUES (?, ?)"),
                          {QStringLiteral("Z%1").arg(i), QStringLiteral("DEPARTMENT %1").arg(i)});
        }
        for (int i = 0; i < kRequests; ++i)
            conn->Execute(QStringLiteral("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, "
                                         "RevenueID, ItemID, Description, Quantity, RequestDate, UserID, RecordStatus, "
                                         "ProcessDate, ResultDate) VALUES (?, '00012345', '26000123', 'LB', ?, ?, 1, ?, "
                                         "'2001', ?, ?, ?)"),
                          {QStringLiteral("BR%1").arg(i), QStringLiteral("L%1").arg(i % kLabExams),
                           QStringLiteral("LABORATORY EXAM NUMBER %1").arg(i),
                           QDateTime(QDate(2025, 1, 1).addDays(i / 3), QTime(8, 0)),
                           i % 4 == 0 ? QStringLiteral("") : QStringLiteral("X"),
                           i % 4 == 0 ? QVariant() : QVariant(QDateTime(QDate(2025, 1, 1).addDays(i / 3), QTime(9, 0))),
                           i % 2 ? QVariant(QDateTime(QDate(2025, 1, 1).addDays(i / 3), QTime(11, 0))) : QVariant()});
        t.commit();
    }
};

Hospital& hospital(File which = File::Demo)
{
    static Hospital demo(File::Demo);
    if (which == File::Demo) {
        demo.use();
        return demo;
    }
    static Hospital tenYears(File::TenYears);
    tenYears.use();
    return tenYears;
}

template <File Which>
void BM_OpenRequestWindow(benchmark::State& state)
{
    Hospital& h = hospital(Which);
    const SelectedPatient cruz{QStringLiteral("00012345"), QStringLiteral("26000123"), QStringLiteral("DELA CRUZ, JOSE"),
                               QStringLiteral("I")};
    int items = 0;
    for (auto _ : state) {
        frmFinal* w = patients::PatientWindow::openFor<frmFinal>(cruz);
        w->Show();
        QApplication::processEvents();
        // Shown and activated, the window has loaded its patient (a display that does not
        // activate windows leaves that to the benchmark).
        if (w->txtLastName->text().isEmpty())
            w->Form_Activate();
        items = w->lstListLaboratory->ListCount();
        state.PauseTiming();
        // 250 pending, 250 processed without a result, 500 with one (and whatever the file
        // held for him before).
        const bool right = w->txtLastName->text() == QLatin1String("DELA CRUZ") && items >= kLabExams
                           && w->mshflexProcessed[requests::hgPending]->Rows() > kRequests / 4
                           && w->mshflexProcessed[requests::hgProcessed]->Rows() > kRequests / 4
                           && w->mshflexProcessed[requests::hgResults]->Rows() > kRequests / 2;
        // The window goes as the program's event loop deletes it: a window left standing
        // would make every later opening slower and keep its memory.
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        if (!expectRight(state, right ? QString() : QStringLiteral("the window did not load the patient, the lists and the history")))
            break;
        state.ResumeTiming();
    }
    state.counters["lab items"] = items;
    state.counters["log_book_rows"] = h.conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK")).toDouble();
    state.counters["communication_rows"] =
        h.conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile")).toDouble();
}
BENCHMARK(BM_OpenRequestWindow<File::Demo>)->Name("BM_OpenRequestWindow/Demo")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRequestWindow<File::TenYears>)->Name("BM_OpenRequestWindow/TenYears")->Unit(benchmark::kMillisecond);

// The child run of the window's first open: a fresh process starts the program on the
// file (its settings in a folder of its own, the ward nurse's login scripted) to its main
// window, then opens the patient's request window as the patient list's command does,
// until it is painted with its lists and its history filled (on the tab behind the
// lists); it prints the time and CPU time of that open, the paintings of the laboratory
// list, the laboratory items and the rows of the three history grids. Nothing of the window was
// built, read or painted in the process before; the file's pages are as the system's
// cache holds them (the runs before read them).
int requestWindowFirstOpenOnce(const QString& path)
{
    SetApplicationIdentity();
    QTemporaryDir settings;
    useSettingsIn(settings.path(), path);
    ScriptedLogin login(QStringLiteral("2001"), QStringLiteral("nurse"));
    NoMessages noMessages;
    setDialogRunner(&login);
    setMessageService(&noMessages);
    if (!Main() || !Forms::isLoaded<frmGenMain>())
        return 2;
    QCoreApplication::processEvents();
    const SelectedPatient cruz{QStringLiteral("00012345"), QStringLiteral("26000123"), QStringLiteral("DELA CRUZ, JOSE"),
                               QStringLiteral("I")};
    const double cpu = cpuMs();
    QElapsedTimer t;
    t.start();
    frmFinal* w = patients::PatientWindow::openFor<frmFinal>(cruz);
    if (!w)
        return 4;
    w->SSTab1->setCurrentIndex(0);
    PaintWatch listPainted(w->lstListLaboratory);
    w->Show();
    QCoreApplication::processEvents();
    // Shown and activated, the window has loaded its patient (a display that does not
    // activate windows leaves that to the run), and the events after it paint it.
    if (w->txtLastName->text().isEmpty()) {
        w->Form_Activate();
        QCoreApplication::processEvents();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    const double cpuSpent = cpuMs() - cpu;
    std::printf("ms=%.3f cpu_ms=%.3f list_painted=%d name=%s items=%d pending=%d processed=%d results=%d\n", ms,
                cpuSpent, listPainted.count, qPrintable(w->txtLastName->text().replace(u' ', u'_')),
                w->lstListLaboratory->ListCount(), w->mshflexProcessed[requests::hgPending]->Rows(),
                w->mshflexProcessed[requests::hgProcessed]->Rows(), w->mshflexProcessed[requests::hgResults]->Rows());
    std::fflush(stdout);
    // The program would forget that it used the file at its clean end; tearing the
    // windows down is not part of the run.
    EmbeddedFileUse::end(path);
    std::_Exit(0);
}

// The window as the first one the nurse opens after the program started, each in a new
// process (requestWindowFirstOpenOnce), on the demo file and on a copy of the ten-year
// file (goal: 50 ms, as any window's first open): from the command until it is painted
// with its four lists and its history, which must be the patient's, as the window
// opened again shows them.
template <File Which>
void BM_OpenRequestWindowFirstOpen(benchmark::State& state)
{
    Hospital& h = hospital(Which);
    double cpu = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-open"), h.path});
        p.waitForFinished(120000);
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        QHash<QString, QString> got;
        for (const QString& part : out.split(u' '))
            got.insert(part.section(u'=', 0, 0), part.section(u'=', 1));
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !got.contains(QStringLiteral("ms"))) {
            state.SkipWithError(qPrintable(
                QStringLiteral("the run failed: %1 %2").arg(out, QString::fromLocal8Bit(p.readAllStandardError()))));
            break;
        }
        const auto number = [&](const char* name) { return got.value(QString::fromLatin1(name)).toInt(); };
        QString wrong;
        if (number("list_painted") < 1)
            wrong = QStringLiteral("the window was not painted");
        else if (got.value(QStringLiteral("name")) != QLatin1String("DELA_CRUZ") || number("items") < kLabExams)
            wrong = QStringLiteral("the window did not load the patient and the lists");
        else if (number("pending") <= kRequests / 4 || number("processed") <= kRequests / 4
                 || number("results") <= kRequests / 2)
            wrong = QStringLiteral("the window did not load the patient's history");
        if (!expectRight(state, wrong.isEmpty() ? QString() : wrong + QStringLiteral(": ") + out))
            break;
        state.SetIterationTime(got.value(QStringLiteral("ms")).toDouble() / 1e3);
        cpu += got.value(QStringLiteral("cpu_ms")).toDouble();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenRequestWindowFirstOpen<File::Demo>)
    ->Name("BM_OpenRequestWindowFirstOpen/Demo")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
BENCHMARK(BM_OpenRequestWindowFirstOpen<File::TenYears>)
    ->Name("BM_OpenRequestWindowFirstOpen/TenYears")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// Sending 20 orders (half of them laboratory rows with their stat requests), each with
// its audit line, in one transaction (goal under 50 ms on the embedded database); the
// 20 rows must reach the nurse log book.
template <File Which>
void BM_Send20Orders(benchmark::State& state)
{
    Hospital& hs = hospital(Which);
    requests::SendHeader h;
    h.hospNum = QStringLiteral("00012345");
    h.idNum = QStringLiteral("26000123");
    h.room = QStringLiteral("306");
    h.lastName = QStringLiteral("DELA CRUZ");
    h.firstName = QStringLiteral("JOSE");
    h.doctorCode = QStringLiteral("104");
    h.doctorName = QStringLiteral("D'ANGELO, MARCO");
    h.requestingUser = QStringLiteral("2001");
    h.employeeCode = QStringLiteral("2001");
    QVector<requests::Order> orders;
    for (int i = 0; i < 20; ++i) {
        requests::Order o;
        o.dept = i % 2 ? QStringLiteral("XR") : QStringLiteral("LB");
        o.code = QStringLiteral("E%1").arg(i);
        o.description = QStringLiteral("EXAM NUMBER %1").arg(i);
        o.qty = QStringLiteral("1");
        o.amount = QStringLiteral(" 100");
        o.stat = QStringLiteral("N");
        o.remarks = QStringLiteral("patient's remark");
        o.specimen = QStringLiteral("0");
        o.amPickUp = QStringLiteral("0");
        orders << o;
    }
    const QString logged = QStringLiteral("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE IDNum = ?");
    for (auto _ : state) {
        state.PauseTiming();
        const int before = hs.conn->scalar(logged, {h.idNum}).toInt();
        state.ResumeTiming();
        requests::sendRequests(h, orders);
        state.PauseTiming();
        if (!expectAnswer(state, QStringLiteral("orders in the log book"), hs.conn->scalar(logged, {h.idNum}).toInt() - before, 20))
            break;
        state.ResumeTiming();
    }
    state.counters["orders"] = 20;
    state.counters["log_book_rows"] = hs.conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK")).toDouble();
}
BENCHMARK(BM_Send20Orders<File::Demo>)->Name("BM_Send20Orders/Demo")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Send20Orders<File::TenYears>)->Name("BM_Send20Orders/TenYears")->Unit(benchmark::kMillisecond);

// Typed order entry for the laboratory over the patient's request window, loaded but
// not shown; the request details answered at once (the dialog is the nurse's time).
Forms::Opened<frmRequest> typedEntry()
{
    hospital();
    if (!G.CodeSearch)
        G.CodeSearch = std::make_shared<clsCodeSearch>();
    const SelectedPatient cruz{QStringLiteral("00012345"), QStringLiteral("26000123"), QStringLiteral("DELA CRUZ, JOSE"),
                               QStringLiteral("I")};
    frmFinal* final = patients::PatientWindow::openFor<frmFinal>(cruz);
    final->Form_Activate();
    auto w = Forms::open<frmRequest>([&](frmRequest& f) {
        f.setOrderSheet(&final->sheet());
        f.setDepartment(QStringLiteral("LB"));
    });
    w->rules()->askDetails = [](const QString&, const QString&) {
        requests::RequestDetails d;
        d.cancelled = false;
        return d;
    };
    return w;
}

void BM_TypedEntryKeystroke(benchmark::State& state)
{
    auto w = typedEntry();
    for (auto _ : state) {
        press(w->txtEntry, Qt::Key_L, QStringLiteral("l"));           // upper-cased by the column's key rule
        press(w->txtEntry, Qt::Key_Backspace, QStringLiteral("\b")); // and taken back
    }
    // What the two keys do: the letter goes in upper-cased, and Backspace leaves the box
    // with its cell's text again (nothing typed reaches the cell without Enter). The Down
    // arrow on the grid's last row does nothing: a letter typed there stays in the box.
    press(w->txtEntry, Qt::Key_L, QStringLiteral("l"));
    if (expectAnswer(state, QStringLiteral("the letter typed"), w->txtEntry->text(), QStringLiteral("L"))) {
        press(w->txtEntry, Qt::Key_Backspace, QStringLiteral("\b"));
        expectAnswer(state, QStringLiteral("the box after Backspace"), w->txtEntry->text(),
                     w->mshflexEntry->TextMatrix(w->mshflexEntry->Row(), w->mshflexEntry->Col()));
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["per key (us)"] =
        benchmark::Counter(double(state.iterations() * 2), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TypedEntryKeystroke)->Unit(benchmark::kMicrosecond);

// The laboratory catalogue's rate of an exam for a rate class ("A" to "J"), 0 when none.
double catalogueRate(const QString& exam, const QString& rateClass)
{
    if (rateClass.size() != 1 || rateClass < QLatin1String("A") || rateClass > QLatin1String("J"))
        return 0;
    Connection::EmbeddedOnlySql benchmarkRead;
    return CurrentConnection()
        .scalar(QStringLiteral("SELECT COALESCE(Rate%1, 0) FROM Build_File..tbCoLabExam WHERE LabExamID = ?").arg(rateClass),
                {exam})
        .toDouble();
}

void BM_TypedCodeLookedUpAndPriced(benchmark::State& state)
{
    auto w = typedEntry();
    // The patient's rate class, by which the exam is priced.
    const requests::OrderPatient& patient = patients::PatientWindow::openFor<frmFinal>(
        SelectedPatient{QStringLiteral("00012345"), QStringLiteral("26000123"), QStringLiteral("DELA CRUZ, JOSE"),
                        QStringLiteral("I")})->sheet().patient;
    const QString rateClass = GetPatientRateClass(patient.idNum, patient.type, patient.room);
    int i = 0;
    for (auto _ : state) {
        // A code of the 2,000 found, priced by the patient's room class, checked against
        // the grid, the orders, his requests and the profiles, and given its details.
        // (codes of four characters at most, as the box takes them; none he has pending)
        int n = 1 + i++ % 998;
        if (n % 4 == 0)
            ++n;
        w->txtEntry->setText(QStringLiteral("L%1").arg(n));
        press(w->txtEntry, Qt::Key_Return, QStringLiteral("\r"));
        state.PauseTiming();
        // The exam found and priced: its name and its price for the patient's room class.
        const bool right = expectAnswer(state, QStringLiteral("the exam found"),
                                        w->mshflexEntry->TextMatrix(1, requests::ecDescription),
                                        QStringLiteral("LABORATORY EXAM NUMBER %1").arg(n))
                           && expectAnswer(state, QStringLiteral("its price"),
                                           w->mshflexEntry->TextMatrix(1, requests::ecAmount).toDouble(),
                                           catalogueRate(QStringLiteral("L%1").arg(n), rateClass));
        if (!right)
            break;
        w->mshflexEntry->setRow(1);
        w->mshflexEntry->setCol(requests::ecCode);
        w->Entry->DeleteRow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypedCodeLookedUpAndPriced)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--first-open") == 0) {
        int qtArgc = 1;
        QApplication app(qtArgc, argv);
        return requestWindowFirstOpenOnce(QString::fromLocal8Bit(argv[2]));
    }
    return RunBenchmarks(argc, argv);
}
