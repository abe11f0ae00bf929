// The patient search procedure over the hospital-size database, read whole (what a
// report or a caller that copies the result pays), and the list window's load, which
// reads only the first screens. What the clerk meets (first rows painted, memory) is
// measured in the started program by bench_startup.
#include "bench/BenchMain.h"
#include "bench/HospitalSize.h"
#include "bench/PatientListAnswer.h"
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

struct Hospital {
    std::unique_ptr<Connection> conn = EmbeddedDb::openForUse(HospitalSize::path(), false);
};

Hospital& hospital()
{
    static Hospital h;
    return h;
}

// The admissions a search must find, counted straight from the tables: those whose
// last name, hospital number or admission number begins with the text (the still
// admitted when no text is given).
int admissionsFound(const QString& last, const QString& hosp, const QString& adm)
{
    QString where = QStringLiteral("P.DcrDate IS NULL");
    QVariantList params;
    for (const auto& [column, text] : {std::pair{"M.LastName", last}, {"P.HospNum", hosp}, {"P.IDNum", adm}})
        if (!text.isEmpty()) {
            where = QLatin1String(column) + QStringLiteral(" LIKE ?");
            params = {text + u'%'};
            break;
        }
    Connection::EmbeddedOnlySql benchmarkRead;
    return hospital()
        .conn
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM Patient_Data..tbPatient P "
                                "INNER JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum WHERE ")
                     + where,
                 params)
        .toInt();
}

void search(benchmark::State& state, const QString& last, const QString& hosp, const QString& adm, bool finds = true)
{
    Connection& c = *hospital().conn;
    int rows = 0;
    QString firstName;
    for (auto _ : state) {
        const Recordset rs = c.CallProc(QStringLiteral("Clinical_Area..spGeneric_GetPatient"), {QStringLiteral("I"), last, hosp, adm});
        rows = rs.RecordCount();
        // Column 2 of the last run's first row is kept so that, after the timing, it can be
        // compared with the typed last name.
        firstName = rows ? rs.text(0, 2) : QString();
        benchmark::DoNotOptimize(rows);
    }
    // The counter shows the rows of the last iteration only, since every run of the procedure is
    // expected to give the same count.
    state.counters["rows"] = rows;
    // The expected count is taken after the timed loop, so its own query never adds to the
    // measured time.
    const int expected = admissionsFound(last, hosp, adm);
    // A search meant to find something fails outright when the file holds no match, rather than
    // passing on zero equals zero. The first-name check runs only when a last name was typed and
    // rows came back.
    if (finds && expected == 0)
        expectRight(state, QStringLiteral("the file holds no admission the search should find"));
    else if (expectAnswer(state, QStringLiteral("admissions found"), rows, expected) && !last.isEmpty() && rows > 0)
        expectAnswer(state, QStringLiteral("the first name found begins with \"%1\"").arg(last),
                     firstName.startsWith(last, Qt::CaseInsensitive), 1);
}

// A whole last name, and its beginnings as the user types them.
void BM_LastNameFull(benchmark::State& s) { search(s, QStringLiteral("santos"), {}, {}); }
void BM_LastNameSixLetters(benchmark::State& s) { search(s, QStringLiteral("reyes"), {}, {}); }
void BM_LastNameFourLetters(benchmark::State& s) { search(s, QStringLiteral("bau"), {}, {}); }
void BM_LastNameThreeLetters(benchmark::State& s) { search(s, QStringLiteral("rey"), {}, {}); }
// The apostrophe goes in as a procedure argument, and with finds false the expected count of zero
// is compared like any other.
void BM_LastNameNotFound(benchmark::State& s) { search(s, QStringLiteral("o'brien"), {}, {}, false); }
void BM_HospitalNumber(benchmark::State& s) { search(s, {}, QStringLiteral("1012345"), {}); }
void BM_AdmissionNumber(benchmark::State& s) { search(s, {}, {}, QStringLiteral("3099990")); }
// With all three texts empty, admissionsFound keeps its default condition, so the answer is the
// count of admissions with no discharge date.
void BM_StillAdmitted(benchmark::State& s) { search(s, {}, {}, {}); }

BENCHMARK(BM_LastNameFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastNameSixLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastNameFourLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastNameThreeLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastNameNotFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HospitalNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdmissionNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillAdmitted)->Unit(benchmark::kMillisecond);

// The form reads through the current connection, so it is pointed at the hospital file first. The
// search text is set once, outside the timing, and each iteration only reloads.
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
    // An empty list counts as a failure. Otherwise patientListWrong returns an empty string when
    // the rows shown match what the procedure gives for the same arguments.
    if (f.ListModel->rowCount() == 0)
        expectRight(state, QStringLiteral("nothing shown"));
    else
        expectAnswer(state, QStringLiteral("the first rows shown"),
                     patientListWrong(*hospital().conn, *f.ListModel, {QStringLiteral("I"), last, QString(), QString()}),
                     QString());
}

void BM_ListWindowSixLetters(benchmark::State& s) { listWindow(s, QStringLiteral("reyes")); }
void BM_ListWindowFourLetters(benchmark::State& s) { listWindow(s, QStringLiteral("bau")); }
BENCHMARK(BM_ListWindowSixLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWindowFourLetters)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
