// What a result department waits for on ten years of results (the generated
// hospital-size file, HospitalSize.h and HospitalResults.h: 500,000 exams holding a
// result, 3,006 awaiting one, 250,000 full dental records, 100,000 ECG requests), each
// beside the same on the demo hospital (argument 0: the demo, 1: ten years):
// - Result Inquiry and Result Entry opened from the menu to their first rows painted, and
//   Result Inquiry searched by a common last name ("SANTOS"), with the memory the window
//   took (goal: first rows under 50 ms, under 100 MB);
// - a full dental record saved as new, its number taken inside the save, committed
//   (goal under 10 ms), on the demo and on a copy of the ten-year file made once per run
//   (the file the other benchmarks read stays as it was);
// - an admission's ECG ledger of three lines prepared and laid out, its every request
//   printed once on pages numbered of their count;
// - Result Entry read to its end page by page as the list is scrolled (every page timed,
//   the last one included: goal under 16 ms each).
// Each benchmark checks what it got and fails when it is wrong.
#include "bench/BenchMain.h"
#include "bench/EcgLedgerAnswer.h"
#include "bench/ScriptedStart.h"
#include "bench/HospitalResults.h"
#include "bench/HospitalSize.h"
#include "app/frmGenMain.h"
#include "app/modStartup.h"
#include "data/Messages.h"
#include "platform/dlgLogin.h"
#include "platform/rules/LoginSettings.h"
#include "ui/Forms.h"
#include "data/Connection.h"
#include "data/DentalRecord.h"
#include "data/Globals.h"
#include "data/Recordset.h"
#include "data/ServerClock.h"
#include "db/EmbeddedDatabase.h"
#include "ecg/rules/EcgLedger.h"
#include "platform/Report.h"
#include "platform/clsCurrentUser.h"
#include "reporting/modReports.h"
#include "results/frmResultEntry.h"
#include "results/rules/DentalResult.h"
#include "ui/ListGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

using namespace results;

struct Demo : BenchDatabase {};
Demo& demo()
{
    static Demo d;
    return d;
}

struct Hospital {
    std::unique_ptr<Connection> conn;
    Hospital()
    {
        conn = EmbeddedDb::openForUse(HospitalSize::path(), false);
        HospitalResults::ensure(*conn);
    }
};

// The demo department user signed in on the program's connection `c`.
void signIn(Connection& c)
{
    SetCurrentConnection(&c);
    G.CurrentUser = std::make_shared<clsCurrentUser>();
    G.CurrentUser->employeecode = QStringLiteral("4001");
    G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster");
    G.HospitalName = QStringLiteral("BREVANTA GENERAL HOSPITAL");
    G.HospitalAddress = QStringLiteral("1200 Rizal Avenue, Sta. Cruz");
    SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
}

// The file of the run's argument, made the program's connection, with the demo
// department user signed in.
Connection& use(const benchmark::State& state)
{
    static Hospital hospital;
    Connection& c = state.range(0) == 0 ? *demo().conn : *hospital.conn;
    signIn(c);
    return c;
}


void closeAll()
{
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The work list opened in a mode as the menu opens it (and searched, when `search` is
// given), until its first rows are painted.
void workList(benchmark::State& state, const QString& mode, const QString& search = {})
{
    Connection& c = use(state);
    const QString user = platform::loggedInEmployee();
    long grown = 0;
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        closeAll();
        const long before = residentKb();
        // A search is timed from the window already open: the search alone.
        if (!search.isEmpty()) {
            frmResultEntry& open = Forms::get<frmResultEntry>();
            open.show();
            open.setMode(mode);
            QCoreApplication::processEvents();
        }
        state.ResumeTiming();
        frmResultEntry& w = Forms::get<frmResultEntry>();
        w.show();
        w.setMode(mode);
        if (!search.isEmpty()) {
            w.cboSearchBy->setCurrentIndex(1);
            w.cboSearchBy_Click();
            w.txtTextSearch->setText(search);
            w.tlbbtnSearch_Click();
        }
        w.mfgrdPatient->viewport()->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        grown = std::max(grown, residentKb() - before);
        shown = w.mfgrdPatient->Rows() - 1;
        // The answer: rows of the mode's status, of the user's departments, and of the
        // name searched; the list's first name is the first of all.
        if (shown < 1) {
            state.SkipWithError("the list is empty");
            break;
        }
        const QString ref = w.mfgrdPatient->TextMatrix(1, WorkListColumn::RefNum);
        const QString status = c.scalar(QStringLiteral("SELECT MIN(RecordStatus) FROM Clinical_Area..tbGenericMaster "
                                                       "WHERE RefNum = ? AND RevenueID IN (SELECT RevenueID FROM "
                                                       "Clinical_Area..tbGenericAccess WHERE UserID = ? AND Status = 1)"),
                                        {ref, user})
                                   .toString();
        const bool cash = ref.startsWith(QLatin1String("GC"));
        if (!expectAnswer(state, QStringLiteral("the status of the first row %1").arg(ref),
                          cash ? QStringLiteral("cash") : status,
                          cash ? QStringLiteral("cash") : mode == QLatin1String("Inquiry") ? QStringLiteral("W") : QStringLiteral("X")))
            break;
        const QString lastName = w.mfgrdPatient->TextMatrix(shown, WorkListColumn::PatientName);
        if (!expectRight(state, search.isEmpty() || lastName.startsWith(search)
                                    ? QString()
                                    : QStringLiteral("a row of another name: ") + lastName))
            break;
        state.ResumeTiming();
    }
    if (state.error_occurred()) {
        closeAll();
        return;
    }
    if (mode == QLatin1String("Entry")) {
        // Entry lists every exam awaiting a result: read to its end, it holds them all.
        frmResultEntry& w = Forms::get<frmResultEntry>();
        // Timed page by page (each read the list makes as the user scrolls on: about a
        // screen of rows; goal under 16 ms each, the last one included): a page costs
        // the rows it shows, never the whole list again nor the names after the last.
        QAbstractItemModel* rows = w.mfgrdPatient->model();
        QElapsedTimer whole;
        whole.start();
        double worst = 0, last = 0;
        int pages = 0;
        std::vector<double> each;
        while (rows->canFetchMore({})) {
            QElapsedTimer page;
            page.start();
            rows->fetchMore({});
            last = page.nsecsElapsed() / 1e6;
            each.push_back(last);
            worst = std::max(worst, last);
            ++pages;
        }
        state.counters["to_end_ms"] = whole.nsecsElapsed() / 1e6;
        state.counters["worst_page_ms"] = worst;
        state.counters["last_page_ms"] = last;
        if (!each.empty()) {
            std::sort(each.begin(), each.end());
            state.counters["median_page_ms"] = each[each.size() / 2];
        }
        state.counters["pages"] = pages;
        const int all = w.mfgrdPatient->Rows() - 1;
        // Every exam exactly once.
        QSet<QString> refs;
        for (int r = 1; r <= all; ++r)
            refs.insert(w.mfgrdPatient->TextMatrix(r, WorkListColumn::Revenue) + u'/' + w.mfgrdPatient->TextMatrix(r, WorkListColumn::RefNum)
                        + u'/' + w.mfgrdPatient->TextMatrix(r, WorkListColumn::ItemID));
        const int expected =
            c.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE RecordStatus = 'X' "
                                    "AND RevenueID IN (SELECT RevenueID FROM Clinical_Area..tbGenericAccess WHERE UserID = ? "
                                    "AND Status = 1)) + (SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE RecordStatus = '1' "
                                    "AND GCResultID IS NULL AND ORNumber IS NOT NULL AND RefNum LIKE 'GC%' AND RevenueID IN "
                                    "(SELECT RevenueID FROM Clinical_Area..tbGenericAccess WHERE UserID = ? AND Status = 1))"),
                     {user, user})
                .toInt();
        expectAnswer(state, QStringLiteral("exams among the %1 rows").arg(all), refs.size(), all)
            && expectAnswer(state, QStringLiteral("exams listed against those awaiting"), all, expected);
        state.counters["awaiting"] = all;
    }
    closeAll();
    state.counters["rows_read"] = shown;
    state.counters["grown_MB"] = grown / 1024.0;
}

// The child run of a first open: a fresh process starts the program on the file (its
// settings in a folder of its own, the login scripted) to its main window, then opens
// the work list in `mode` from the menu, as the user does, until its first rows are
// painted; it prints the time and CPU time of that open and the rows shown. The
// database's own page cache is empty and no statement of the list is prepared yet; the
// file's pages are as the system's cache holds them (the runs before read them).
int firstOpenOnce(int argc, char** argv)
{
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    SetApplicationIdentity();
    QTemporaryDir settings;
    useSettingsIn(settings.path(), QString::fromLocal8Bit(argv[2]));
    const QString mode = QString::fromLatin1(argv[3]);
    // The demo result technician.
    ScriptedLogin login(QStringLiteral("4001"), QStringLiteral("result"));
    NoMessages noMessages;
    setDialogRunner(&login);
    setMessageService(&noMessages);
    if (!Main() || !Forms::isLoaded<frmGenMain>())
        return 2;
    frmGenMain& main = Forms::get<frmGenMain>();
    QCoreApplication::processEvents();
    const double cpu = cpuMs();
    QElapsedTimer t;
    t.start();
    if (mode == QLatin1String("Inquiry"))
        main.mnuResultInquiry_Click();
    else
        main.mnuResultEntry_Click();
    frmResultEntry& w = Forms::get<frmResultEntry>();
    // The events the program's loop runs next paint the window once, its rows with it.
    PaintWatch painted(w.mfgrdPatient->viewport());
    QCoreApplication::processEvents();
    const double ms = t.nsecsElapsed() / 1e6;
    const double cpuSpent = cpuMs() - cpu;
    const int shown = w.mfgrdPatient->Rows() - 1;
    std::printf("ms=%.3f cpu_ms=%.3f painted=%d rows=%d first=%s\n", ms, cpuSpent, painted.count, shown,
                shown > 0 ? qPrintable(w.mfgrdPatient->TextMatrix(1, WorkListColumn::RefNum)) : "-");
    std::fflush(stdout);
    // The program would forget that it used the file at its clean end; tearing the
    // windows down is not part of the run.
    EmbeddedFileUse::end(QString::fromLocal8Bit(argv[2]));
    std::_Exit(argc > 0 ? 0 : 1);
}

// The first open of the work list after the program started, each in a new process
// (firstOpenOnce), on the demo or the ten-year file; its first row must be the list's.
void firstOpen(benchmark::State& state, const QString& mode)
{
    use(state);
    const QString path = state.range(0) == 0 ? demo().dir.filePath(QStringLiteral("bench.db")) : HospitalSize::path();
    WorkListFilter f;
    f.mode = mode == QLatin1String("Inquiry") ? WorkListMode::Inquiry : WorkListMode::Entry;
    f.searchBy = SearchBy::None;
    f.employeeCode = platform::loggedInEmployee();
    QVector<QVector<QVariant>> first;
    WorkListRows(f).read(1, first);
    if (first.isEmpty()) {
        state.SkipWithError("the list is empty");
        return;
    }
    const QString expected = first[0][WorkListColumn::RefNum].toString();
    double cpu = 0;
    double rows = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-open"), path, mode});
        p.waitForFinished(60000);
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        QHash<QString, QString> got;
        for (const QString& part : out.split(u' '))
            got.insert(part.section(u'=', 0, 0), part.section(u'=', 1));
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !got.contains(QStringLiteral("ms"))) {
            state.SkipWithError(qPrintable(QStringLiteral("the run failed: %1 %2").arg(out, QString::fromLocal8Bit(p.readAllStandardError()))));
            break;
        }
        if (!expectRight(state, got.value(QStringLiteral("painted")).toInt() < 1 ? QStringLiteral("the list was not painted")
                                : got.value(QStringLiteral("rows")).toInt() < 1 ? QStringLiteral("the list showed no row")
                                                                               : QString())
            || !expectAnswer(state, QStringLiteral("the list's first row"), got.value(QStringLiteral("first")), expected))
            break;
        state.SetIterationTime(got.value(QStringLiteral("ms")).toDouble() / 1e3);
        cpu += got.value(QStringLiteral("cpu_ms")).toDouble();
        rows = got.value(QStringLiteral("rows")).toDouble();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["rows_read"] = rows;
}

void BM_ResultEntryFirstOpen(benchmark::State& state) { firstOpen(state, QStringLiteral("Entry")); }
BENCHMARK(BM_ResultEntryFirstOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_ResultInquiryFirstOpen(benchmark::State& state) { firstOpen(state, QStringLiteral("Inquiry")); }
BENCHMARK(BM_ResultInquiryFirstOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_ResultInquiryOpened(benchmark::State& state) { workList(state, QStringLiteral("Inquiry")); }
BENCHMARK(BM_ResultInquiryOpened)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// On the demo, the last name of its first patient holding a result.
void BM_ResultInquiryByCommonLastName(benchmark::State& state)
{
    Connection& c = use(state);
    const QString name = state.range(0) == 0
        ? c.scalar(QStringLiteral("SELECT MIN(M.LastName) FROM Clinical_Area..tbGenericMaster A INNER JOIN "
                                  "Patient_Data..tbMaster M ON M.HospNum = A.HospNum WHERE A.RecordStatus = 'W'"))
              .toString()
        : QStringLiteral("SANTOS");
    workList(state, QStringLiteral("Inquiry"), name);
}
BENCHMARK(BM_ResultInquiryByCommonLastName)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ResultEntryOpened(benchmark::State& state) { workList(state, QStringLiteral("Entry")); }
BENCHMARK(BM_ResultEntryOpened)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// The file a save is timed on (the run's argument: 0 the demo hospital, with 500 more
// dental exams awaiting a result, enough for ten repetitions of the save's 50; 1 a copy of the ten-year file, made once per run), so
// that the saves, committed, never reach the file the other benchmarks read.
Connection& saveFile(const benchmark::State& state)
{
    static BenchDatabase demoSaves;
    static bool seeded = false;
    static std::unique_ptr<Connection> copy;
    if (state.range(0) == 0) {
        if (!seeded) {
            seeded = true;
            Connection& d = *demoSaves.conn;
            Connection::EmbeddedOnlySql seed;
            Transaction tx(d);
            const Recordset one = d.Open(QStringLiteral("SELECT * FROM Clinical_Area..tbGenericMaster WHERE RevenueID = 'DT' "
                                                        "AND RecordStatus = 'X' ORDER BY RefNum LIMIT 1"));
            for (int i = 0; i < 500 && !one.isEmpty(); ++i)
                d.Execute(QStringLiteral("INSERT INTO Clinical_Area..tbGenericMaster (HospNum, IDNum, TransDate, RevenueID, "
                                         "ItemID, Quantity, RefNum, Amount, UserID, RoomID, DoctorID, PatientType, RecordStatus) "
                                         "VALUES (?, ?, ?, 'DT', ?, 1, ?, 660, '1002', '305', '101', 'I', 'X')"),
                          {one.value(0, QStringLiteral("HospNum")), one.value(0, QStringLiteral("IDNum")),
                           one.value(0, QStringLiteral("TransDate")), one.value(0, QStringLiteral("ItemID")),
                           QStringLiteral("DS%1").arg(i, 6, 10, QLatin1Char('0'))});
            tx.commit();
        }
        signIn(*demoSaves.conn);
        return *demoSaves.conn;
    }
    if (!copy) {
        use(state); // the file holds the results before it is copied
        copy = EmbeddedDb::openForUse(HospitalSize::scratchCopy(), false);
    }
    signIn(*copy);
    return *copy;
}

// A full dental record saved as a new result of an exam awaiting one, with its number
// and bookkeeping, committed (the disk's flush the user waits for included), as
// "Save Only" saves it; each save is of another exam awaiting a result. Each must be
// stored under the next result number, with its record, and leave its exam resulted.
void BM_DentalSaveOfAFullRecord(benchmark::State& state)
{
    Connection& c = saveFile(state);
    ServerClock::fix(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    Recordset exams;
    {
        Connection::EmbeddedOnlySql benchmarkRead;
        exams = c.Open(QStringLiteral("SELECT HospNum, IDNum, RefNum, ItemID FROM Clinical_Area..tbGenericMaster "
                                      "WHERE RevenueID = 'DT' AND RecordStatus = 'X' ORDER BY RefNum LIMIT 600"));
    }
    DentalValues values;
    int i = 0;
    for (const dental::Item& item : dental::record()) {
        switch (item.kind) {
        case dental::Kind::Flag: values.push_back(i % 3 ? QStringLiteral("0") : QStringLiteral("1")); break;
        case dental::Kind::Date: values.push_back(QStringLiteral("03/10/2026")); break;
        case dental::Kind::Text: values.push_back(QStringLiteral("AM %1").arg(i)); break;
        }
        ++i;
    }
    qlonglong expected = 0;
    {
        Transaction peek(c);
        expected = GetNextDentalResultID(peek);
    }
    const int records = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbDentalTeethResults")).toInt();
    int next = 0;
    for (auto _ : state) {
        if (next >= exams.RecordCount()) {
            state.SkipWithError("no dental exam awaits a result");
            break;
        }
        const int r = next++;
        ResultHeader h;
        h.resultId = QStringLiteral("NEW");
        h.hospNum = exams.text(r, QStringLiteral("HospNum"));
        h.idNum = exams.text(r, QStringLiteral("IDNum"));
        h.refNum = exams.text(r, QStringLiteral("RefNum"));
        h.itemId = exams.text(r, QStringLiteral("ItemID"));
        h.patientType = QStringLiteral("I");
        h.amount = QStringLiteral("660.00");
        h.department = QStringLiteral("DT");
        h.employeeCode = QStringLiteral("4001");
        h.lastName = QStringLiteral("PATIENT");
        h.firstName = QStringLiteral("DENTAL");
        const QString id = SaveDentalRecord(h, h.itemId, values);
        state.PauseTiming();
        QString wrong;
        if (id != QString::number(expected + r))
            wrong = QStringLiteral("numbered %1 instead of %2").arg(id).arg(expected + r);
        else if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbDentalTeethResults WHERE ResultID = ?"), {id})
                     .toInt()
                 != 1)
            wrong = QStringLiteral("the record %1 was not stored").arg(id);
        else if (c.scalar(QStringLiteral("SELECT RecordStatus FROM Clinical_Area..tbGenericMaster WHERE RefNum = ? "
                                         "AND RevenueID = 'DT'"),
                          {h.refNum})
                     .toString()
                 != QLatin1String("W"))
            wrong = QStringLiteral("the exam %1 was not resulted").arg(h.refNum);
        if (!expectRight(state, wrong))
            break;
        state.ResumeTiming();
    }
    state.counters["records"] = records;
}
BENCHMARK(BM_DentalSaveOfAFullRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(50);

// An admission's ECG ledger (three requests) prepared and laid out, as its View does.
void BM_EcgLedgerOfThreeLines(benchmark::State& state)
{
    Connection& c = use(state);
    const QString admission =
        state.range(0) == 0
            ? c.scalar(QStringLiteral("SELECT IdNum FROM Clinical_Area..tbECGMaster GROUP BY IdNum ORDER BY COUNT(*) DESC"))
                  .toString()
            : HospitalResults::ecgAdmission(1234);
    const std::optional<ecg::LedgerAdmission> found = ecg::findLedgerAdmission(admission);
    if (!found) {
        state.SkipWithError("the admission is missing");
        return;
    }
    const int requests =
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbECGMaster WHERE IdNum = ?"), {admission}).toInt();
    int pages = 0;
    for (auto _ : state) {
        ecg::prepareLedger(QStringLiteral("I"), found->ADMISSION, QStringLiteral("4001"));
        const std::shared_ptr<Report> report = LoadReportByName(
            ReportPath(QStringLiteral("ECGLedger.rpt")),
            ecg::ledgerParameters(*found, ecg::installationTexts(), QStringLiteral("4001")));
        const ReportDocument doc = report->render();
        pages = doc.pageCount();
        state.PauseTiming();
        const int lines =
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbECGLedgerPrint WHERE UserID = '4001'")).toInt();
        if (!expectRight(state, requests > 0 ? QString() : QStringLiteral("the admission has no ECG request"))
            || !expectAnswer(state, QStringLiteral("ledger lines for the admission's requests"), lines, requests))
            break;
        // Its pages: every request of the admission once, numbered of the right count.
        const QString wrong = ecgLedgerWrong(c, doc, admission);
        if (!expectRight(state, wrong))
            break;
        state.ResumeTiming();
    }
    state.counters["lines"] = requests;
    state.counters["pages"] = pages;
    state.counters["ecg_requests"] = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbECGMaster")).toDouble();
}
BENCHMARK(BM_EcgLedgerOfThreeLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--first-open") == 0)
        return firstOpenOnce(argc, argv);
    return RunBenchmarks(argc, argv);
}
