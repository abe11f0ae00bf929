// What the charge clerk waits for: one key in the charge grid (through the editor's key
// filter, copied into the cell, Enter moving on to the next cell) on a grid of eight
// rows, and opening Post Charges for a demo patient until it is shown (patient header,
// revenue legend, mark-up labels, the empty grid).
#include "bench/BenchMain.h"
#include "charges/GridEntryEngine.h"
#include "charges/frmPostCharges.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "data/ServerClock.h"
#include "db/EmbeddedDatabase.h"
#include "patients/modPatientLookups.h"
#include "platform/windows/clsCurrentUser.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

using namespace ChargeGridRow;

namespace {

void press(QWidget* w, int key, const QString& text)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &e);
}

void BM_EngineKeystroke(benchmark::State& state)
{
    QWidget frame;
    auto* grid = new FlexGrid(&frame);
    auto* editor = new QLineEdit(&frame);
    auto* save = new QPushButton(&frame);
    grid->resize(900, 300);
    GridEntryEngine engine(grid, editor);
    GridEntryEngine::Setup setup;
    setup.columns = PostChargesLayout();
    setup.limitFocus = save;
    engine.SetupEntryGrid(setup);
    grid->setRows(9);
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 6; ++c)
            grid->setTextMatrix(r, c, QStringLiteral("X%1").arg(c));
    int row = 1;
    for (auto _ : state) {
        grid->setRow(row);
        grid->setCol(Quantity);
        engine.grdTable_EnterCell();
        press(editor, Qt::Key_5, QStringLiteral("5"));          // filtered, copied into the cell
        press(editor, Qt::Key_Return, QStringLiteral("\r"));   // on to the dosage column
        benchmark::DoNotOptimize(grid->Col());
        row = row % 8 + 1;
    }
}
BENCHMARK(BM_EngineKeystroke)->Unit(benchmark::kMicrosecond);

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
