// The patient search list's procedure over a hospital of 300,000 patients with
// 1,000,000 admissions on the embedded database: by the beginning of the last name (the
// goal is under 50 ms a search), by hospital and admission number, and the list of the
// patients in the hospital that the main window loads at start-up; then the whole search
// as the user sees it, the list window filled.
#include "bench/BenchMain.h"
#include "app/frmSearchPatient.h"
#include "data/Connection.h"
#include "db/EmbeddedDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include "app/PatientListModel.h"
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kPatients = 300000;
constexpr int kAdmissions = 1000000;
constexpr int kStillAdmitted = 400;   // the newest admissions have no discharge date

// Last names are made of three syllables (27,000 names, about 37 admissions each).
const char* const kSyllables[] = {"SAN", "TOS", "REY", "ES", "CRUZ", "GAR", "CIA", "BAU", "TIS", "TA",
                                  "MEN", "DO", "ZA", "VIL", "LA", "NUE", "VA", "AQUI", "NO", "RA",
                                  "MOS", "CAS", "TI", "LLO", "DI", "ZON", "PAS", "CUAL", "FLO", "RES"};

struct Hospital {
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;

    Hospital()
    {
        QElapsedTimer t;
        t.start();
        // BREVANTA_BENCH_DB names a file to keep the generated hospital in between runs.
        const QString kept = qEnvironmentVariable("BREVANTA_BENCH_DB");
        if (!kept.isEmpty() && QFileInfo::exists(kept)) {
            conn = EmbeddedDb::openForUse(kept, false);
            return;
        }
        conn = EmbeddedDb::createFresh(kept.isEmpty() ? dir.filePath(QStringLiteral("hospital.db")) : kept, false);
        QString syllables;
        for (int i = 0; i < 30; ++i)
            syllables += (i ? QStringLiteral(", (") : QStringLiteral("(")) + QString::number(i) + QStringLiteral(", '")
                + QLatin1String(kSyllables[i]) + QStringLiteral("')");
        QString script = QStringLiteral(
            "BEGIN;"
            "CREATE TEMP TABLE syl (i INTEGER PRIMARY KEY, s TEXT);"
            "INSERT INTO syl VALUES {SYL};"
            "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < {P} - 1) "
            "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
            "SELECT printf('%08d', x), "
            "  (SELECT s FROM syl WHERE i = x % 30) || (SELECT s FROM syl WHERE i = (x / 30) % 30) "
            "    || (SELECT s FROM syl WHERE i = (x / 900) % 30), "
            "  (SELECT s FROM syl WHERE i = (x / 7) % 30) || 'A', (SELECT s FROM syl WHERE i = (x / 11) % 30), "
            "  CASE x % 2 WHEN 0 THEN 'M' ELSE 'F' END, date('1940-01-01', '+' || (x % 29000) || ' days') "
            "FROM n;"
            "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < {A} - 1) "
            "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AdmDate, RoomID, AccountNum, BillingDate, DcrDate) "
            "SELECT printf('%08d', 10000000 + x), printf('%08d', (x * 7919) % {P}), "
            "  datetime('2016-01-01', '+' || (x / 100) || ' hours'), '305', 'C0001', "
            "  CASE WHEN x < {A} - {S} THEN datetime('2016-01-04', '+' || (x / 100) || ' hours') END, "
            "  CASE WHEN x < {A} - {S} THEN datetime('2016-01-03', '+' || (x / 100) || ' hours') END "
            "FROM n;"
            "COMMIT;"
            "ANALYZE;");
        script.replace(QStringLiteral("{SYL}"), syllables)
            .replace(QStringLiteral("{P}"), QString::number(kPatients))
            .replace(QStringLiteral("{A}"), QString::number(kAdmissions))
            .replace(QStringLiteral("{S}"), QString::number(kStillAdmitted));
        conn->runScript(script);
        std::fprintf(stderr, "Generated %d patients and %d admissions in %.1f s\n", kPatients, kAdmissions,
                     t.elapsed() / 1000.0);
    }
};

Hospital& hospital()
{
    static Hospital h;
    return h;
}

void search(benchmark::State& state, const QString& last, const QString& hosp, const QString& adm)
{
    Connection& c = *hospital().conn;
    int rows = 0;
    for (auto _ : state) {
        const Recordset rs = c.CallProc(QStringLiteral("Clinical_Area..spGeneric_GetPatient"), {QStringLiteral("I"), last, hosp, adm});
        rows = rs.RecordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// A whole last name, and its beginnings as the user types them.
void BM_LastNameFull(benchmark::State& s) { search(s, QStringLiteral("reytosgar"), {}, {}); }
void BM_LastNameSixLetters(benchmark::State& s) { search(s, QStringLiteral("reytos"), {}, {}); }
void BM_LastNameFourLetters(benchmark::State& s) { search(s, QStringLiteral("reyt"), {}, {}); }
void BM_LastNameThreeLetters(benchmark::State& s) { search(s, QStringLiteral("rey"), {}, {}); }
void BM_LastNameNotFound(benchmark::State& s) { search(s, QStringLiteral("o'brien"), {}, {}); }
void BM_HospitalNumber(benchmark::State& s) { search(s, {}, QStringLiteral("0012345"), {}); }
void BM_AdmissionNumber(benchmark::State& s) { search(s, {}, {}, QStringLiteral("1099990")); }
void BM_StillAdmitted(benchmark::State& s) { search(s, {}, {}, {}); }

BENCHMARK(BM_LastNameFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastNameSixLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastNameFourLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastNameThreeLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastNameNotFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HospitalNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdmissionNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillAdmitted)->Unit(benchmark::kMillisecond);

void listWindow(benchmark::State& state, const QString& last)
{
    SetCurrentConnection(hospital().conn.get());
    frmSearchPatient& f = Forms::get<frmSearchPatient>();
    f.txtSearch[0]->setText(last);
    for (auto _ : state) {
        f.LoadPatientData();
        benchmark::DoNotOptimize(f.ListModel->rowCount());
    }
    state.counters["rows"] = f.ListModel->rowCount();
}

void BM_ListWindowSixLetters(benchmark::State& s) { listWindow(s, QStringLiteral("reytos")); }
void BM_ListWindowFourLetters(benchmark::State& s) { listWindow(s, QStringLiteral("reyt")); }
BENCHMARK(BM_ListWindowSixLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWindowFourLetters)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
