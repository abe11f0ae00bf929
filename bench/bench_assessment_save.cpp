// The cash assessment's own figures on the embedded demo hospital: an eight-line
// assessment saved (number, lines and audit lines in one transaction, commit
// included), and the assessment status list of a clerk with 5,000 assessed lines
// read and shown in its grid.
#include "assessment/frmAssessStatus.h"
#include "assessment/rules/AssessmentSave.h"
#include "assessment/rules/AssessmentStatus.h"
#include "bench/BenchMain.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "db/EmbeddedDatabase.h"
#include "platform/clsCurrentUser.h"
#include "ui/ListGrid.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace assessment;

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    Fixture()
    {
        conn = EmbeddedDb::createFresh(dir.filePath(QStringLiteral("bench.db")), true);
        SetCurrentConnection(conn.get());
        G.CurrentUser = std::make_shared<clsCurrentUser>();
        G.CurrentUser->employeecode = QStringLiteral("1002");
        // 5,000 lines of the clerk's, among 20,000 of the department's.
        Connection::EmbeddedOnlySql seed;
        Transaction tx(*conn);
        for (int i = 0; i < 20000; ++i) {
            const bool clerks = i % 4 == 0;
            conn->Execute(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, HospNum, IdNum, PatientName, "
                                         "RevenueID, ItemID, Description, Quantity, Amount, UserID, RecordStatus, ORNumber, ORDate) "
                                         "VALUES (?, '2026-03-09 10:00:00', '00012500', '26004001B', 'NAVARRO, GRACE', 'LB', '1001', "
                                         "'COMPLETE BLOOD COUNT', 1, 250, ?, ?, ?, ?)"),
                          {QStringLiteral("GC%1").arg(2000 + i / 3), clerks ? QStringLiteral("1002") : QStringLiteral("1001"),
                           i % 3 == 0 ? QStringLiteral("1") : QStringLiteral("0"),
                           i % 3 == 0 ? QVariant(QStringLiteral("0%1").arg(i)) : QVariant(),
                           i % 3 == 0 ? QVariant(QStringLiteral("2026-03-09 11:00:00")) : QVariant()});
        }
        tx.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The saves go to a database of their own: the status list benchmarks below read the
// same 5,000 lines whether or not this one ran before them.
void BM_SaveEightLineAssessment(benchmark::State& state)
{
    Fixture own;
    const AssessmentPatient patient{QStringLiteral("NAVARRO, GRACE"), QStringLiteral("26004001B"), QStringLiteral("00012500"),
                                    QStringLiteral("101"), QStringLiteral("SANTIAGO, RAFAEL")};
    const AssessmentContext context{QStringLiteral("1002"), QStringLiteral("GC"), QString()};
    QVector<AssessmentLine> lines;
    for (int i = 0; i < 8; ++i) {
        const bool lab = i < 4;
        lines.append({lab ? QStringLiteral("LB") : QStringLiteral("XR"),
                      lab ? QString::number(1001 + i) : QString::number(101 + i - 4), QStringLiteral("EXAM"),
                      QStringLiteral("250.00"), QStringLiteral("1"), QStringLiteral("250.00"),
                      lab ? QStringLiteral("01") : QString()});
    }
    // Each save must take the next assessment number and store its eight lines (checked
    // after the timing: the numbers in turn, the last one's lines and total).
    QStringList numbers;
    for (auto _ : state) {
        const SavedAssessment saved = SaveAssessment(patient, lines, context);
        if (!expectRight(state, saved.saved ? QString()
                                            : QStringLiteral("not saved: ") + (saved.refusal ? saved.refusal->message : QString())))
            break;
        numbers << saved.number;
    }
    if (!numbers.isEmpty()) {
        const qlonglong first = numbers.first().mid(2).toLongLong();
        Connection::EmbeddedOnlySql look;
        const Recordset last = own.conn->Open(QStringLiteral("SELECT COUNT(*) AS N, SUM(Amount) AS Total "
                                                             "FROM Billing..tbCashAssessment WHERE RefNum = ?"),
                                              {numbers.last()});
        expectAnswer(state, QStringLiteral("the assessment numbers taken"), numbersTaken(numbers, QStringLiteral("GC")),
                     inTurn(int(numbers.size()), first, QStringLiteral("GC")))
            && expectAnswer(state, QStringLiteral("the last assessment's lines"), last.number(0, QStringLiteral("N")), 8)
            && expectAnswer(state, QStringLiteral("its total"), last.money(0, QStringLiteral("Total")).toDouble(), 2000);
    }
    SetCurrentConnection(nullptr);
}
BENCHMARK(BM_SaveEightLineAssessment)->Unit(benchmark::kMillisecond);

// Opens the status list over the 5,000 assessments, shown on the screen or not, and
// closes it again outside the timing.
// The clerk's assessment lines, counted straight from the table.
int clerksLines()
{
    return fixture().conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE UserID = ?"),
                                  {QStringLiteral("1002")})
        .toInt();
}

void openStatusList(benchmark::State& state, bool shown)
{
    SetCurrentConnection(fixture().conn.get());
    const int lines = clerksLines();
    for (auto _ : state) {
        frmAssessStatus& f = Forms::get<frmAssessStatus>();
        if (shown) {
            f.show();
            QCoreApplication::processEvents();
        }
        benchmark::DoNotOptimize(f.grdTable->Rows());
        state.PauseTiming();
        // The list reads on as it scrolls: read to its end, it holds every line.
        f.grdTable->readTo(lines + 1);
        if (!expectAnswer(state, QStringLiteral("the list's rows under its heading"), f.grdTable->Rows() - 1, lines))
            break;
        Forms::unloadAll();
        // processEvents alone leaves deleted windows waiting; each one kept its list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_StatusListOf5000Assessments(benchmark::State& state) { openStatusList(state, false); }
BENCHMARK(BM_StatusListOf5000Assessments)->Unit(benchmark::kMillisecond);

// As the clerk waits for it: loaded, laid out and painted once on the screen.
void BM_StatusListOf5000AssessmentsShown(benchmark::State& state) { openStatusList(state, true); }
BENCHMARK(BM_StatusListOf5000AssessmentsShown)->Unit(benchmark::kMillisecond);

void BM_StatusListRead(benchmark::State& state)
{
    SetCurrentConnection(fixture().conn.get());
    int rows = 0;
    for (auto _ : state) {
        rows = LoadAssessmentStatus(QStringLiteral("1002")).RecordCount();
        benchmark::DoNotOptimize(rows);
    }
    expectAnswer(state, QStringLiteral("the clerk's lines read"), rows, clerksLines());
}
BENCHMARK(BM_StatusListRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
