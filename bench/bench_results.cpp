// What a department user waits for over results: the work list of a department with
// 50,000 exams over the years, searched by a common last name, until its rows are read
// (goal under 50 ms to the first rows shown), and one result saved with its bookkeeping (goal under 20 ms).
#include "bench/BenchMain.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "data/ServerClock.h"
#include "results/rules/EarCareResult.h"
#include "results/rules/ResultWorkList.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kExams = 50000;
constexpr int kPatients = 20000;
const char* const kLastNames[] = {"SANTOS", "REYES", "CRUZ", "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES",
                                  "TOMAS", "ANDRADA", "CASTILLO", "FLORES", "VILLANUEVA", "RAMOS", "CASTRO", "RIVERA",
                                  "AQUINO", "NAVARRO", "SALAZAR", "MERCADO"};

// The ear-care department's history: 20,000 patients, 50,000 exams over five years,
// the last 2,000 awaiting their results, the others holding one.
struct Department : BenchDatabase {
    Department()
    {
        ServerClock::fix(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster");
        Connection::EmbeddedOnlySql seed;
        Transaction t(*conn);
        for (int p = 0; p < kPatients; ++p)
            conn->Execute(QStringLiteral("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName) "
                                         "VALUES (?, ?, ?, '')"),
                          {QStringLiteral("B%1").arg(p, 7, 10, QLatin1Char('0')),
                           QString::fromLatin1(kLastNames[p % 20]) + (p % 3 ? QStringLiteral("") : QStringLiteral("-LIM")),
                           QStringLiteral("FIRST %1").arg(p)});
        for (int i = 0; i < kExams; ++i) {
            const bool open = i >= kExams - 2000;
            const int p = (i * 7919) % kPatients;
            conn->Execute(QStringLiteral("INSERT INTO Clinical_Area..tbGenericMaster (HospNum, IDNum, TransDate, RevenueID, "
                                         "ItemID, Quantity, RefNum, Amount, UserID, RoomID, DoctorID, PatientType, ResultID, "
                                         "RecordStatus) VALUES (?, ?, ?, 'HC', '846', 1, ?, 660, '1002', '305', '101', 'I', ?, ?)"),
                          {QStringLiteral("B%1").arg(p, 7, 10, QLatin1Char('0')), QStringLiteral("BA%1").arg(i),
                           QDateTime(QDate(2021, 3, 1).addDays(i * 1826 / kExams), QTime(9, 0)),
                           QStringLiteral("G%1C").arg(i), open ? QVariant() : QVariant(i + 10),
                           open ? QStringLiteral("X") : QStringLiteral("W")});
        }
        t.commit();
        // A database that has lived for years has its statistics, as the hospital-size
        // file has: without them the planner cannot tell a name from a status.
        conn->Execute(QStringLiteral("ANALYZE"));
    }
};

Department& department()
{
    static Department d;
    return d;
}

// The exams of the patients named SANTOS (and SANTOS-LIM) as seeded: awaiting a result
// (the last 2,000) or holding one.
int santosExams(bool holdingResult)
{
    int n = 0;
    for (int i = 0; i < kExams; ++i)
        if ((i * 7919) % kPatients % 20 == 0 && (i < kExams - 2000) == holdingResult)
            ++n;
    return n;
}

void BM_WorkListByCommonLastName(benchmark::State& state)
{
    department();
    const results::WorkListFilter f{state.range(0) ? results::WorkListMode::Inquiry : results::WorkListMode::Entry,
                                    results::SearchBy::LastName, QStringLiteral("SANTOS"), QString(), QStringLiteral("4001")};
    int rows = 0;
    for (auto _ : state) {
        const Recordset rs = results::LoadWorkList(f);
        rows = rs.RecordCount();
        benchmark::DoNotOptimize(rs);
    }
    state.counters["rows"] = rows;
    expectAnswer(state, QStringLiteral("exams of SANTOS"), rows, santosExams(state.range(0) != 0));
}
BENCHMARK(BM_WorkListByCommonLastName)->Arg(0)->Arg(1)->ArgNames({"inquiry"})->Unit(benchmark::kMillisecond);

// The same search as the window opens it: the exams read and the first screen's rows
// (the list's first page of 100) made into text.
void BM_WorkListFirstRows(benchmark::State& state)
{
    department();
    const results::WorkListFilter f{state.range(0) ? results::WorkListMode::Inquiry : results::WorkListMode::Entry,
                                    results::SearchBy::LastName, QStringLiteral("SANTOS"), QString(), QStringLiteral("4001")};
    int rows = 0;
    QVector<QVector<QVariant>> page;
    for (auto _ : state) {
        results::WorkListRows list(f);
        page.clear();
        list.read(100, page);
        rows = int(page.size());
        benchmark::DoNotOptimize(page);
    }
    state.counters["rows"] = rows;
    // The first rows of the whole list read at once, in its order.
    const Recordset whole = results::LoadWorkList(f);
    if (rows == 0 || rows > 100) {
        expectRight(state, QStringLiteral("%1 rows read for a page of 100").arg(rows));
        return;
    }
    for (int r = 0; r < rows; ++r) {
        QStringList got, want;
        for (int c = 0; c < whole.columnCount(); ++c) {
            got << page[r].value(c).toString();
            want << whole.text(r, c);
        }
        if (!expectAnswer(state, QStringLiteral("row %1").arg(r + 1), got.join(u'|'), want.join(u'|')))
            return;
    }
}
BENCHMARK(BM_WorkListFirstRows)->Arg(0)->Arg(1)->ArgNames({"inquiry"})->Unit(benchmark::kMillisecond);

// Each save must take the next result number after the one before; the last result
// must read back as saved and leave its exam resulted (checked after the timing).
void BM_SaveEarCareResult(benchmark::State& state)
{
    Department& d = department();
    int next = kExams - 2000;
    results::OaeResult r;
    r.readerId = QStringLiteral("105");
    r.audiometristId = QStringLiteral("A01");
    r.firstRight = true;
    r.firstLeft = true;
    r.comment = QStringLiteral("Passed both ears.");
    QStringList numbers;
    for (auto _ : state) {
        if (next >= kExams) {
            state.SkipWithError("no exam left awaiting a result");
            break;
        }
        results::ResultHeader h;
        h.resultId = QStringLiteral("NEW");
        h.idNum = QStringLiteral("BA%1").arg(next);
        h.hospNum = d.conn->scalar(QStringLiteral("SELECT HospNum FROM Clinical_Area..tbGenericMaster WHERE IDNum = ?"),
                                   {h.idNum}).toString();
        h.patientType = QStringLiteral("I");
        h.itemId = QStringLiteral("846");
        h.amount = QStringLiteral("660.00");
        h.refNum = QStringLiteral("G%1C").arg(next);
        h.department = QStringLiteral("HC");
        h.employeeCode = QStringLiteral("4001");
        numbers << results::SaveEarCareResult(h, r);
        ++next;
    }
    if (numbers.isEmpty())
        return;
    const std::optional<results::OaeResult> last = results::LoadEarCareResult(numbers.last());
    const QString status = d.conn->scalar(QStringLiteral("SELECT RecordStatus FROM Clinical_Area..tbGenericMaster "
                                                         "WHERE RefNum = ? AND RevenueID = 'HC'"),
                                          {QStringLiteral("G%1C").arg(next - 1)})
                               .toString();
    expectAnswer(state, QStringLiteral("the result numbers taken"), numbersTaken(numbers),
                 inTurn(int(numbers.size()), numbers.first().toLongLong()))
        && expectAnswer(state, QStringLiteral("the last result read back"),
                        last ? last->readerId + u'|' + last->audiometristId + u'|' + last->comment : QString(),
                        r.readerId + u'|' + r.audiometristId + u'|' + r.comment)
        && expectAnswer(state, QStringLiteral("the last exam's status"), status, QStringLiteral("W"));
}
BENCHMARK(BM_SaveEarCareResult)->Unit(benchmark::kMillisecond)->Iterations(500);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
