// What the receivables clerk waits for: the receivables list searched by a common last
// name on a hospital-size file (50,000 receivable admissions among 1,000,000) until its
// rows are shown; Enter on a quantity in the 17-column receivable grid (price lock,
// re-pricing of eight rows, the total); and an eight-row receivable slip saved (one
// transaction, the window set up again after it).
#include "bench/BenchMain.h"
#include "bench/HospitalSize.h"
#include "charges/rules/ChargeGridRow.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "data/ServerClock.h"
#include "db/EmbeddedDatabase.h"
#include "platform/clsCurrentUser.h"
#include "receivables/frmReceivable.h"
#include "receivables/frmReceivableEntry.h"
#include "receivables/rules/ReceivableList.h"
#include "ui/FlexGrid.h"
#include "ui/ListGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <benchmark/benchmark.h>

using namespace ChargeGridRow;

namespace {

void signIn()
{
    G.CurrentUser = std::make_shared<clsCurrentUser>();
    G.CurrentUser->employeecode = QStringLiteral("1002");
    G.CurrentRevenueCode = QStringLiteral("GC");
}

void BM_ReceivableListByCommonLastName(benchmark::State& state)
{
    static std::unique_ptr<Connection> conn = [] {
        auto c = EmbeddedDb::openForUse(HospitalSize::path(), false);
        HospitalSize::ensureReceivables(*c);
        return c;
    }();
    SetCurrentConnection(conn.get());
    signIn();
    frmReceivable& list = Forms::get<frmReceivable>();
    list.resize(1100, 700);
    list.show();
    list.Option1[0]->click();
    for (auto _ : state) {
        list.ReceivableList(QStringLiteral("SANTOS"));
        QCoreApplication::processEvents(); // the first screen painted
        benchmark::DoNotOptimize(list.mshflexList->TextMatrix(1, 3));
    }
    state.counters["rows"] = list.mshflexList->Rows() - 1;
    list.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetCurrentConnection(nullptr);
}
BENCHMARK(BM_ReceivableListByCommonLastName)->Unit(benchmark::kMillisecond);

/// The receivable window on the demo hospital for DELA CRUZ, JOSE's discharged admission,
/// with eight complete rows typed.
struct Window {
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    frmReceivableEntry* f = nullptr;
    Window()
    {
        conn = EmbeddedDb::createFresh(dir.filePath(QStringLiteral("bench.db")), true);
        SetCurrentConnection(conn.get());
        ServerClock::fix(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        signIn();
        receivables::handOver({QStringLiteral("00012345"), QStringLiteral("25009876"), QStringLiteral("I")});
        f = frmReceivableEntry::OpenForHandedOverPatient();
        f->grdTable->resize(900, 300);
        f->txtDoctorID->setText(QStringLiteral("0"));
    }
    ~Window()
    {
        if (Forms::isLoaded<frmReceivableEntry>())
            Forms::get<frmReceivableEntry>().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetCurrentConnection(nullptr);
    }
    void fill()
    {
        FlexGrid* g = f->grdTable;
        const char* rows[8][5] = {{"LB", "1001", "COMPLETE BLOOD COUNT", "200.00", "1"},
                                  {"LB", "2002", "CREATININE", "210.00", "1"},
                                  {"XR", "101", "CHEST PA", "300.00", "1"},
                                  {"US", "201", "WHOLE ABDOMEN", "1500.00", "1"},
                                  {"GC", "901", "NURSING CARE SERVICE", "180.00", "2"},
                                  {"GC", "902", "OXYGEN PER HOUR", "145.00", "3"},
                                  {"HS", "701", "ECG 12 LEADS", "350.00", "1"},
                                  {"MS", "", "MISCELLANEOUS CHARGES", "250.00", "1"}};
        g->setRows(9);
        for (int r = 1; r <= 8; ++r) {
            for (int c = 0; c < 5; ++c)
                g->setTextMatrix(r, c + 1, QString::fromUtf8(rows[r - 1][c]));
            g->setTextMatrix(r, Amount,
                             QString::number(QString::fromUtf8(rows[r - 1][3]).toDouble() * QString::fromUtf8(rows[r - 1][4]).toInt(),
                                             'f', 2));
            g->setTextMatrix(r, ZeroPrice, QStringLiteral("N"));
            g->setTextMatrix(r, StockItem, QStringLiteral("N"));
        }
    }
};

void BM_EnterOnQuantity(benchmark::State& state)
{
    Window w;
    w.fill();
    FlexGrid* g = w.f->grdTable;
    for (auto _ : state) {
        g->setRow(1);
        g->setCol(Quantity);
        w.f->Entry->PutTextBox();
        press(w.f->txtEntry, Qt::Key_2, QStringLiteral("2"));
        press(w.f->txtEntry, Qt::Key_Return, QStringLiteral("\r"));
        benchmark::DoNotOptimize(w.f->txtGross->text());
    }
}
BENCHMARK(BM_EnterOnQuantity)->Unit(benchmark::kMicrosecond);

void BM_SaveEightRowSlip(benchmark::State& state)
{
    Window w;
    for (auto _ : state) {
        state.PauseTiming();
        w.fill();
        state.ResumeTiming();
        const bool saved = w.f->SaveCharges();
        if (!saved)
            state.SkipWithError("the slip was not saved");
        benchmark::DoNotOptimize(w.f->SavedChargeSlipNo);
    }
}
BENCHMARK(BM_SaveEightRowSlip)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
