// What the charge clerk waits for: one key in the charge grid (through the editor's key
// filter, copied into the cell, Enter moving on to the next cell) on a grid of eight
// rows, Enter on a quantity in Post Charges (price lock, stock on hand, the formulary
// check, the re-pricing of eight rows and the total), and opening Post Charges for a
// demo patient until it is shown (patient header, revenue legend, mark-up labels, the
// empty grid).
#include "bench/BenchMain.h"
#include "charges/rules/ChargeEntryPolicy.h"
#include "ui/GridEntryEngine.h"
#include "charges/PostChargesEntry.h"
#include "charges/frmPostCharges.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "data/ServerClock.h"
#include "db/EmbeddedDatabase.h"
#include "patients/modPatientLookups.h"
#include "platform/rules/clsDrug.h"
#include "platform/clsCurrentUser.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

using namespace ChargeGridRow;

namespace {

constexpr int kColumnAfterQuantity = DosageID;
const QString kEightRowsTotal = QStringLiteral("3,725.00");

void BM_EngineKeystroke(benchmark::State& state)
{
    QWidget frame;
    auto* grid = new FlexGrid(&frame);
    auto* save = new QPushButton(&frame);
    grid->resize(900, 300);
    GridEntryEngine engine(grid);
    QLineEdit* editor = engine.editor();
    // Pharmacy items: Enter on the quantity goes on to the dosage.
    engine.setPolicy(std::make_unique<charges::ChargeEntryPolicy>())->IsPharmacyRevenue = [](const QString&) {
        return true;
    };
    GridEntryEngine::Setup setup;
    setup.columns = PostChargesLayout();
    setup.limitFocus = save;
    engine.SetupEntryGrid(setup);
    grid->setRows(9);
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 6; ++c)
            grid->setTextMatrix(r, c, QStringLiteral("X%1").arg(c));
    int row = 1, typedAt = 1, movedTo = 0;
    for (auto _ : state) {
        grid->setRow(row);
        grid->setCol(Quantity);
        engine.grdTable_EnterCell();
        press(editor, Qt::Key_5, QStringLiteral("5"));          // filtered, copied into the cell
        press(editor, Qt::Key_Return, QStringLiteral("\r"));   // on to the dosage column
        movedTo = grid->Col();
        benchmark::DoNotOptimize(movedTo);
        typedAt = row;
        row = row % 8 + 1;
    }
    if (expectAnswer(state, QStringLiteral("the quantity typed"), grid->TextMatrix(typedAt, Quantity), QStringLiteral("5")))
        expectAnswer(state, QStringLiteral("the column Enter moved to"), movedTo, kColumnAfterQuantity);
}
BENCHMARK(BM_EngineKeystroke)->Unit(benchmark::kMicrosecond);

void BM_EnterOnQuantity(benchmark::State& state)
{
    QTemporaryDir dir;
    auto conn = EmbeddedDb::createFresh(dir.filePath(QStringLiteral("bench.db")), true);
    SetCurrentConnection(conn.get());
    ServerClock::fix(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    G.CurrentUser = std::make_shared<clsCurrentUser>();
    G.CurrentUser->employeecode = QStringLiteral("1002");
    // The drug component last found the pharmacy row's drug: the formulary check runs.
    G.Drug = std::make_shared<clsDrug>();
    G.Drug->Drug.DrugCode = QStringLiteral("10004");
    patients::select(SelectedPatient{QStringLiteral("00012345"), QStringLiteral("26000123"), QStringLiteral("DELA CRUZ, JOSE"),
                                     QStringLiteral("I")});
    frmPostCharges* f = frmPostCharges::OpenForSelectedPatient();
    f->grdTable->resize(900, 300);
    FlexGrid* g = f->grdTable;
    // Seven priced rows and a pharmacy row with stock; a blank row after them, so the
    // eight-item limit never stops the move.
    g->setRows(10);
    const char* rows[8][4] = {{"LB", "1001", "COMPLETE BLOOD COUNT", "250.00"}, {"LB", "2002", "CREATININE", "210.00"},
                              {"XR", "101", "CHEST PA", "350.00"},              {"US", "201", "WHOLE ABDOMEN", "1500.00"},
                              {"GC", "901", "NURSING CARE SERVICE", "150.00"},  {"HS", "701", "ECG 12 LEADS", "350.00"},
                              {"CS", "20001", "GAUZE", "15.00"},               {"PH", "10004", "CEFTRIAXONE 1G VIAL", "450.00"}};
    for (int r = 1; r <= 8; ++r) {
        for (int c = 0; c < 4; ++c)
            g->setTextMatrix(r, c + 1, QString::fromUtf8(rows[r - 1][c]));
        g->setTextMatrix(r, Quantity, QStringLiteral("1"));
        g->setTextMatrix(r, ZeroPrice, QStringLiteral("N"));
    }
    g->setTextMatrix(7, StockItem, QStringLiteral("Y"));
    g->setTextMatrix(8, StockItem, QStringLiteral("Y"));
    g->setTextMatrix(8, Location, QStringLiteral("PHARM"));
    for (auto _ : state) {
        g->setRow(8);
        g->setCol(Quantity);
        f->Entry->PutTextBox();
        press(f->txtEntry, Qt::Key_2, QStringLiteral("2"));
        press(f->txtEntry, Qt::Key_Return, QStringLiteral("\r"));
        benchmark::DoNotOptimize(f->txtGross->text());
    }
    // Two vials at 450.00, and the slip's total over the eight rows.
    if (expectAnswer(state, QStringLiteral("the vials' amount"), g->TextMatrix(8, Amount), QStringLiteral("900.00")))
        expectAnswer(state, QStringLiteral("the total"), f->txtGross->text(), kEightRowsTotal);
    f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    G.Drug.reset();
    SetCurrentConnection(nullptr);
}
BENCHMARK(BM_EnterOnQuantity)->Unit(benchmark::kMicrosecond);

void BM_OpenPostCharges(benchmark::State& state)
{
    QTemporaryDir dir;
    auto conn = EmbeddedDb::createFresh(dir.filePath(QStringLiteral("bench.db")), true);
    SetCurrentConnection(conn.get());
    ServerClock::fix(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    G.CurrentUser = std::make_shared<clsCurrentUser>();
    G.CurrentUser->employeecode = QStringLiteral("1002");
    patients::select(SelectedPatient{QStringLiteral("00012345"), QStringLiteral("26000123"), QStringLiteral("DELA CRUZ, JOSE"),
                                     QStringLiteral("I")});
    for (auto _ : state) {
        frmPostCharges* f = frmPostCharges::OpenForSelectedPatient();
        f->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(f->txtLastName->text());
        state.PauseTiming();
        const bool right = expectAnswer(state, QStringLiteral("the patient shown"), f->txtLastName->text(),
                                        QStringLiteral("DELA CRUZ"))
            && expectAnswer(state, QStringLiteral("rows in the new slip"), f->grdTable->TextMatrix(1, Code), QString());
        if (!right)
            break;
        f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    SetCurrentConnection(nullptr);
}
BENCHMARK(BM_OpenPostCharges)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
