// The dental chart: a full record (all 450 values) loaded and saved with its
// bookkeeping (goal under 30 ms each), on a dental table of 5,000 records, and the
// window opened on a stored record (goal under 200 ms).
#include "bench/BenchMain.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "data/ServerClock.h"
#include "results/frmDentalResultEntry.h"
#include "results/rules/DentalResult.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

using namespace results;
using namespace dental;

constexpr int kRecords = 5000;
constexpr int kWaiting = 2000;

DentalValues fullRecord(int n)
{
    DentalValues out;
    int i = 0;
    for (const Item& item : record()) {
        switch (item.kind) {
        case Kind::Flag: out.push_back((i + n) % 3 ? QStringLiteral("0") : QStringLiteral("1")); break;
        case Kind::Date: out.push_back(QStringLiteral("03/%1/2026").arg(1 + (i + n) % 28, 2, 10, QLatin1Char('0'))); break;
        case Kind::Text: out.push_back(QStringLiteral("AM %1'%2").arg(i).arg(n)); break;
        }
        ++i;
    }
    return out;
}

QString joined(const DentalValues& values)
{
    QStringList out;
    for (const QString& v : values)
        out << v;
    return out.join(u'|');
}

ResultHeader chargedExam(int n)
{
    ResultHeader h;
    h.resultId = QStringLiteral("NEW");
    h.hospNum = QStringLiteral("D%1").arg(n, 7, 10, QLatin1Char('0'));
    h.idNum = QStringLiteral("DA%1").arg(n);
    h.patientType = QStringLiteral("I");
    h.itemId = QStringLiteral("922");
    h.amount = QStringLiteral("1000.00");
    h.refNum = QStringLiteral("G%1C").arg(n);
    h.department = QStringLiteral("DT");
    h.employeeCode = QStringLiteral("4001");
    h.lastName = QStringLiteral("PATIENT");
    h.firstName = QStringLiteral("DENTAL");
    return h;
}

// The dental department's history: 5,000 full records saved, and 2,000 charged exams
// awaiting theirs.
struct Dental : BenchDatabase {
    Dental()
    {
        ServerClock::fix(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster");
        {
            Connection::EmbeddedOnlySql seed;
            Transaction t(*conn);
            for (int i = 0; i < kRecords + kWaiting; ++i)
                conn->Execute(QStringLiteral("INSERT INTO Clinical_Area..tbGenericMaster (HospNum, IDNum, TransDate, RevenueID, "
                                             "ItemID, Quantity, RefNum, Amount, UserID, RoomID, DoctorID, PatientType, "
                                             "RecordStatus) VALUES (?, ?, ?, 'DT', '922', 1, ?, 1000, '1002', '305', '101', 'I', 'X')"),
                              {chargedExam(i).hospNum, chargedExam(i).idNum, QDateTime(QDate(2025, 1, 1), QTime(9, 0)),
                               chargedExam(i).refNum});
            t.commit();
        }
        for (int i = 0; i < kRecords; ++i)
            SaveDentalRecord(chargedExam(i), QStringLiteral("922"), fullRecord(i));
    }
};

Dental& dental()
{
    static Dental d;
    return d;
}

// Each save must take the next result number and store its record, read back whole
// (checked after the timing).
void BM_SaveFullDentalRecord(benchmark::State& state)
{
    dental();
    int next = kRecords;
    const DentalValues values = fullRecord(7);
    qlonglong first = 0;
    {
        Transaction peek(CurrentConnection());
        first = GetNextDentalResultID(peek);
    }
    QStringList numbers;
    for (auto _ : state) {
        if (next >= kRecords + kWaiting) {
            state.SkipWithError("no exam left awaiting a result");
            break;
        }
        numbers << SaveDentalRecord(chargedExam(next), QStringLiteral("922"), values);
        ++next;
    }
    if (numbers.isEmpty())
        return;
    const std::optional<DentalRecordData> last =
        LoadDentalRecord(chargedExam(next - 1).hospNum, chargedExam(next - 1).idNum, numbers.last());
    expectAnswer(state, QStringLiteral("the result numbers taken"), numbersTaken(numbers), inTurn(int(numbers.size()), first))
        && expectAnswer(state, QStringLiteral("the last record read back"), last ? joined(last->values) : QString(), joined(values));
}
BENCHMARK(BM_SaveFullDentalRecord)->Unit(benchmark::kMillisecond)->Iterations(500);

// Each load must find the record saved for its exam, every value as saved (the last
// one checked after the timing).
void BM_LoadFullDentalRecord(benchmark::State& state)
{
    dental();
    int n = 0;
    int i = -1;
    std::optional<DentalRecordData> r;
    for (auto _ : state) {
        i = (n++ * 7919) % kRecords;
        r = LoadDentalRecord(chargedExam(i).hospNum, chargedExam(i).idNum, QString::number(i + 1));
        if (!expectRight(state, r ? QString() : QStringLiteral("record %1 not found").arg(i + 1)))
            return;
        benchmark::DoNotOptimize(r);
    }
    if (i >= 0)
        expectAnswer(state, QStringLiteral("record %1 read").arg(i + 1), r ? joined(r->values) : QString(),
                     joined(fullRecord(i)));
}
BENCHMARK(BM_LoadFullDentalRecord)->Unit(benchmark::kMillisecond);

// The window made, handed a stored exam (patient header and record loaded), shown and
// unloaded again, as each opening from the work list does for a window not open yet.
void BM_OpenDentalWindow(benchmark::State& state)
{
    dental();
    ResultExam exam;
    exam.hospNum = chargedExam(12).hospNum;
    exam.idNum = chargedExam(12).idNum;
    exam.patientName = QStringLiteral("PATIENT, DENTAL");
    exam.patientType = QStringLiteral("I");
    exam.refNum = chargedExam(12).refNum;
    exam.resultId = QStringLiteral("13");
    exam.itemId = QStringLiteral("922");
    exam.amount = QStringLiteral("1000.00");
    exam.department = QStringLiteral("DT");
    exam.editMode = true;
    for (auto _ : state) {
        frmDentalResultEntry& f = Forms::get<frmDentalResultEntry>();
        f.openExam(exam);
        f.show();
        QApplication::processEvents();
        const bool shown = expectAnswer(state, QStringLiteral("the stored record's first box"), f.Text1[0]->text(),
                                        QStringLiteral("AM 1'12"));
        // The window goes as the program's event loop deletes it, so no turn opens
        // beside the windows of the turns before.
        f.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        if (!shown)
            break;
    }
}
BENCHMARK(BM_OpenDentalWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
