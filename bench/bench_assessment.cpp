// What the cash assessment clerk waits for: opening the assessment window for a demo
// patient until it is shown (default doctor, patient's room class, revenue legend,
// mark-up labels, the empty grid), and Enter on a quantity with the Stat box ticked
// over eight rows (price lock, stock on hand, the stat re-pricing of every row with the
// time class asked row by row, and the total).
#include "assessment/frmAssessmentEntry.h"
#include "bench/BenchMain.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "data/ServerClock.h"
#include "db/EmbeddedDatabase.h"
#include "patients/modPatientLookups.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace ChargeGridRow;

namespace {

// The admission's attending doctor; two vials at 390.00 and every row (but the doctor's
// fee) 20 % up for stat.
const QString kDefaultDoctor = QStringLiteral("SANTIAGO, RAFAEL");
const QString kStatVials = QStringLiteral("936.00");
const QString kStatTotal = QStringLiteral("5228.00");

struct DemoSession {
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    DemoSession()
    {
        conn = EmbeddedDb::createFresh(dir.filePath(QStringLiteral("bench.db")), true);
        SetCurrentConnection(conn.get());
        ServerClock::fix(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        G.CurrentUser = std::make_shared<clsCurrentUser>();
        G.CurrentUser->employeecode = QStringLiteral("1002");
        G.IsAllowNewStatRate = true;
        G.CodeSearch = std::make_shared<clsCodeSearch>(); // the doctor's code is looked up through it
        G.CodeSearch->Initialize_Classes();
        patients::select(SelectedPatient{QStringLiteral("00012345"), QStringLiteral("26000123"),
                                         QStringLiteral("DELA CRUZ, JOSE"), QStringLiteral("I")});
    }
    ~DemoSession()
    {
        Forms::unload<frmAssessmentEntry>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetCurrentConnection(nullptr);
    }
};

void BM_OpenAssessment(benchmark::State& state)
{
    DemoSession session;
    for (auto _ : state) {
        frmAssessmentEntry& f = Forms::get<frmAssessmentEntry>();
        f.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(f.txtDoctor->text());
        state.PauseTiming();
        const bool right =
            expectAnswer(state, QStringLiteral("the patient shown"), f.txtIDNum->text(), QStringLiteral("26000123"))
            && expectAnswer(state, QStringLiteral("the default doctor"), f.txtDoctor->text(), kDefaultDoctor);
        if (!right)
            break;
        f.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAssessment)->Unit(benchmark::kMillisecond);

void BM_AssessmentEnterOnQuantityWithStat(benchmark::State& state)
{
    DemoSession session;
    frmAssessmentEntry& f = Forms::get<frmAssessmentEntry>();
    FlexGrid* g = f.grdTable;
    g->resize(900, 300);
    // Eight priced rows, the last a pharmacy row with stock; a blank row after them, so
    // the eight-item limit never stops the move.
    g->setRows(10);
    const char* rows[8][4] = {{"LB", "1001", "COMPLETE BLOOD COUNT", "250.00"}, {"LB", "2002", "CREATININE", "210.00"},
                              {"XR", "101", "CHEST PA", "350.00"},              {"US", "201", "WHOLE ABDOMEN", "1800.00"},
                              {"GC", "901", "NURSING CARE SERVICE", "200.00"},  {"HS", "701", "ECG 12 LEADS", "350.00"},
                              {"MD", "102", "(PF) DR. VILLANUEVA, CARMEN", ""}, {"PH", "10004", "CEFTRIAXONE 1G VIAL", "390"}};
    for (int r = 1; r <= 8; ++r) {
        for (int c = 0; c < 4; ++c)
            g->setTextMatrix(r, c + 1, QString::fromUtf8(rows[r - 1][c]));
        g->setTextMatrix(r, Quantity, QStringLiteral("1"));
        g->setTextMatrix(r, ZeroPrice, QStringLiteral("N"));
    }
    g->setTextMatrix(7, Amount, QStringLiteral("500.00"));
    g->setTextMatrix(8, Location, QStringLiteral("PHARM"));
    {
        const QSignalBlocker quiet(f.chkStat); // ticked without re-pricing: the Enter does it
        f.chkStat->setChecked(true);
    }
    // The clerk gives the requesting doctor (the attending one, filled in): the grid
    // opens only then.
    f.Form_Activate();
    press(f.txtDoctorID, Qt::Key_Return, QStringLiteral("\r"));
    if (!f.fraExams->isEnabled()) {
        expectRight(state, QStringLiteral("the grid did not open for entries"));
        return;
    }
    for (auto _ : state) {
        g->setRow(8);
        g->setCol(Quantity);
        f.Entry->PutTextBox();
        press(f.txtEntry, Qt::Key_2, QStringLiteral("2"));
        press(f.txtEntry, Qt::Key_Return, QStringLiteral("\r"));
        benchmark::DoNotOptimize(f.txtGross->text());
    }
    // Two vials, and every row at its stat price in the total.
    if (expectAnswer(state, QStringLiteral("the vials' amount"), g->TextMatrix(8, Amount), kStatVials))
        expectAnswer(state, QStringLiteral("the total"), f.txtGross->text(), kStatTotal);
}
BENCHMARK(BM_AssessmentEnterOnQuantityWithStat)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
