// What the charge clerk waits for after typing a code: Enter in the code column of Post
// Charges until the row is filled, for an other-revenue item priced for an HMO
// in-patient with the holiday mark-up on, and for a supply found through the drug
// component; and the check of a department code that is found at once.
#include "bench/BenchMain.h"
#include "charges/PostChargesLookups.h"
#include "charges/frmPostCharges.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "data/ServerClock.h"
#include "db/EmbeddedDatabase.h"
#include "patients/modPatientLookups.h"
#include "platform/rules/clsDrug.h"
#include "platform/DrugPickList.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "pricing/rules/clsRevenueCode.h"
#include "ui/FlexGrid.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace ChargeGridRow;

namespace {

// What the demo's rows must give each lookup. The nursery is an intensive-care station,
// whose HMO rates are kept with the physical-therapy exams, where oxygen (902) has none:
// its row comes unpriced. A supply takes the inventory's in-patient selling price as it
// stands.
const QString kItem902 = QStringLiteral("OXYGEN PER HOUR");
const QString kItem902Price = QStringLiteral("0.00");
const QString kItem20001 = QStringLiteral("SYRINGE 3CC");
const QString kItem20001Price = QStringLiteral("15");

struct DemoHospital {
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    explicit DemoHospital(const QDateTime& now)
    {
        conn = EmbeddedDb::createFresh(dir.filePath(QStringLiteral("bench.db")), true);
        SetCurrentConnection(conn.get());
        ServerClock::fix(now);
        G.CurrentUser = std::make_shared<clsCurrentUser>();
        G.CurrentUser->employeecode = QStringLiteral("1002");
        G.CodeSearch = std::make_shared<clsCodeSearch>();
        G.CodeSearch->Initialize_Classes();
        G.Drug = std::make_shared<clsDrug>();
        G.DrugList = std::make_shared<clsListDrugs>();
    }
    ~DemoHospital()
    {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetGlobals();
        SetCurrentConnection(nullptr);
    }
};

// Enter on the code of row 1 until the row is filled, the row emptied again between runs.
void lookupLoop(benchmark::State& state, frmPostCharges* f, const QString& department, const QString& location,
                const QString& code, const QString& description, const QString& price)
{
    FlexGrid* g = f->grdTable;
    g->resize(900, 300);
    for (auto _ : state) {
        state.PauseTiming();
        for (int c = 1; c < g->Cols(); ++c)
            g->setTextMatrix(1, c, QString());
        g->setTextMatrix(1, Department, department);
        g->setTextMatrix(1, Location, location);
        g->setRow(1);
        g->setCol(Code);
        f->Entry->PutTextBox();
        f->txtEntry->setText(code);
        state.ResumeTiming();
        press(f->txtEntry, Qt::Key_Return, QStringLiteral("\r"));
        benchmark::DoNotOptimize(g->TextMatrix(1, Price));
    }
    if (expectAnswer(state, QStringLiteral("the item found"), g->TextMatrix(1, Description), description))
        expectAnswer(state, QStringLiteral("its price"), g->TextMatrix(1, Price), price);
}

void BM_LookupHmoInPatientOtherRevenueWithMarkup(benchmark::State& state)
{
    // A holiday: the 20 % mark-up applies.
    DemoHospital h(QDateTime(QDate(2026, 4, 9), QTime(10, 0)));
    G.IsAllowNewStatRate = true;
    G.AllowHmoSocializedPricing = true;
    h.conn->Execute(QStringLiteral("UPDATE Clinical_Area..tbHospitalInfo SET IsAllowHMOPriceToAllPatients = 1"));
    // The HMO patient in the nursery.
    patients::select(SelectedPatient{QStringLiteral("00012470"), QStringLiteral("26000195"), QStringLiteral("LIM, HENRY"),
                                     QStringLiteral("I")});
    lookupLoop(state, frmPostCharges::OpenForSelectedPatient(), QStringLiteral("GC"), QString(), QStringLiteral("902"),
               kItem902, kItem902Price);
}
BENCHMARK(BM_LookupHmoInPatientOtherRevenueWithMarkup)->Unit(benchmark::kMicrosecond);

void BM_LookupStockItem(benchmark::State& state)
{
    DemoHospital h(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    patients::select(SelectedPatient{QStringLiteral("00012499"), QStringLiteral("26000205"), QStringLiteral("DELA PAZ, ISABEL"),
                                     QStringLiteral("I")});
    lookupLoop(state, frmPostCharges::OpenForSelectedPatient(), QStringLiteral("CS"), QStringLiteral("CSR"),
               QStringLiteral("20001"), kItem20001, kItem20001Price);
}
BENCHMARK(BM_LookupStockItem)->Unit(benchmark::kMicrosecond);

void BM_ValidateRevenueFoundAtOnce(benchmark::State& state)
{
    DemoHospital h(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    clsRevenueCode rc;
    bool found = false;
    for (auto _ : state) {
        found = rc.ValidateRevenue(QStringLiteral("LB"));
        benchmark::DoNotOptimize(found);
    }
    expectAnswer(state, QStringLiteral("the laboratory's code found"), found, 1);
}
BENCHMARK(BM_ValidateRevenueFoundAtOnce)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
