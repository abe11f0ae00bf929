// What the receivables clerk waits for, on the demo file and on the ten-year hospital
// file (200,000 receivables, one patient in twenty a SANTOS) side by side in one run:
// the receivables list searched by the common last name, from Enter in the search box
// until its first rows are painted (goal under 50 ms), and read to its end by key
// presses through the list; beside them the whole result read before the first row is
// shown, as the list once did. Enter on a quantity in the 17-column receivable grid
// (price lock, re-pricing of eight rows, the total); and an eight-row receivable slip
// saved (one transaction, the window set up again after it), on both files. Every
// benchmark checks its answer and fails when it is wrong.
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
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QKeyEvent>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace ChargeGridRow;

namespace {

enum class File { Demo, TenYears };

// A key pressed and let go in `w`, as the keyboard sends it.
void key(QWidget* w, int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
{
    QKeyEvent down(QEvent::KeyPress, k, modifiers, text);
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, k, modifiers, text);
    QCoreApplication::sendEvent(w, &up);
}

void signIn()
{
    G.CurrentUser = std::make_shared<clsCurrentUser>();
    G.CurrentUser->employeecode = QStringLiteral("1002");
    G.CurrentRevenueCode = QStringLiteral("GC");
}

// The file's connection, opened once per run: the demo file fresh, the hospital file
// brought up to date.
Connection& connectionTo(File which)
{
    static QTemporaryDir dir;
    static std::unique_ptr<Connection> demo, hospital;
    std::unique_ptr<Connection>& c = which == File::Demo ? demo : hospital;
    if (!c) {
        if (which == File::Demo) {
            c = EmbeddedDb::createFresh(dir.filePath(QStringLiteral("demo.db")), true);
        } else {
            c = EmbeddedDb::openForUse(HospitalSize::path(), false);
            HospitalSize::ensureReceivables(*c);
        }
    }
    return *c;
}

const QString kName = QStringLiteral("SANTOS");

// The whole answer the list must show, read once outside the timing.
Recordset wholeAnswer(File which)
{
    static std::optional<Recordset> demo, hospital;
    std::optional<Recordset>& a = which == File::Demo ? demo : hospital;
    if (!a) {
        SetCurrentConnection(&connectionTo(which));
        a = receivables::LoadReceivablePatients(kName, QStringLiteral("A"));
    }
    return *a;
}

// The list window on the file, "LastName" chosen.
frmReceivable& listOn(File which)
{
    SetCurrentConnection(&connectionTo(which));
    signIn();
    frmReceivable& list = Forms::get<frmReceivable>();
    list.resize(1100, 700);
    list.show();
    list.Option1[0]->click();
    return list;
}

void closeList()
{
    Forms::get<frmReceivable>().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetCurrentConnection(nullptr);
}

// The rows shown must be the answer's first rows, in its order.
bool showsTheAnswer(frmReceivable& list, const Recordset& answer, int rows)
{
    if (answer.RecordCount() < rows || list.mshflexList->Rows() - 1 < rows)
        return false;
    for (int r = 0; r < rows; ++r)
        if (list.mshflexList->TextMatrix(r + 1, 2) != answer.value(r, 1).toString() || list.mshflexList->TextMatrix(r + 1, 3) != answer.value(r, 2).toString())
            return false;
    return true;
}

// From Enter in the search box until the first screen of rows is painted.
template <File Which>
void BM_ReceivableListFirstRows(benchmark::State& state)
{
    const Recordset answer = wholeAnswer(Which);
    frmReceivable& list = listOn(Which);
    std::vector<double> ms;
    for (auto _ : state) {
        list.txtSearch->setText(kName);
        QElapsedTimer t;
        t.start();
        key(list.txtSearch, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        list.mshflexList->viewport()->repaint();
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (!expectRight(state, showsTheAnswer(list, answer, std::min(answer.RecordCount(), 20))
                                    ? QString()
                                    : QStringLiteral("the list does not show the search's first rows")))
            break;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["worst_ms"] = ms.empty() ? 0 : ms.back();
    state.counters["rows_read"] = list.mshflexList->Rows() - 1;
    state.counters["rows_found"] = answer.RecordCount();
    closeList();
}
BENCHMARK(BM_ReceivableListFirstRows<File::Demo>)->Name("BM_ReceivableListFirstRows/Demo")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceivableListFirstRows<File::TenYears>)
    ->Name("BM_ReceivableListFirstRows/TenYears")
    ->Unit(benchmark::kMillisecond);

// The same list read to its last row as the clerk gets there: Ctrl+End in the list until
// no row is left to read; every page timed (read and painted).
void BM_ReceivableListToItsEnd_TenYears(benchmark::State& state)
{
    const Recordset answer = wholeAnswer(File::TenYears);
    frmReceivable& list = listOn(File::TenYears);
    double worstPage = 0;
    int pages = 0;
    for (auto _ : state) {
        list.txtSearch->setText(kName);
        key(list.txtSearch, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        list.mshflexList->setFocus();
        int before = -1;
        while (list.mshflexList->Rows() != before) {
            before = list.mshflexList->Rows();
            QElapsedTimer t;
            t.start();
            key(list.mshflexList, Qt::Key_End, Qt::ControlModifier);
            list.mshflexList->viewport()->repaint();
            worstPage = std::max(worstPage, t.nsecsElapsed() / 1e6);
            ++pages;
        }
        if (!expectAnswer(state, QStringLiteral("the rows at the list's end"), list.mshflexList->Rows() - 1,
                          answer.RecordCount())
            || !expectAnswer(state, QStringLiteral("the last row"), list.mshflexList->TextMatrix(answer.RecordCount(), 2),
                             answer.value(answer.RecordCount() - 1, 1).toString()))
            break;
    }
    state.counters["worst_page_ms"] = worstPage;
    state.counters["pages"] = pages / double(state.iterations());
    state.counters["rows"] = list.mshflexList->Rows() - 1;
    closeList();
}
BENCHMARK(BM_ReceivableListToItsEnd_TenYears)->Unit(benchmark::kMillisecond)->Iterations(3);

// For comparison: the whole result read and copied before the first row is shown.
template <File Which>
void BM_ReceivableListWholeResultRead(benchmark::State& state)
{
    const Recordset answer = wholeAnswer(Which);
    SetCurrentConnection(&connectionTo(Which));
    int rows = 0;
    for (auto _ : state) {
        rows = receivables::LoadReceivablePatients(kName, QStringLiteral("A")).RecordCount();
        if (!expectAnswer(state, QStringLiteral("the rows read"), rows, answer.RecordCount()))
            break;
    }
    state.counters["rows"] = rows;
    SetCurrentConnection(nullptr);
}
BENCHMARK(BM_ReceivableListWholeResultRead<File::Demo>)->Name("BM_ReceivableListWholeResultRead/Demo")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceivableListWholeResultRead<File::TenYears>)
    ->Name("BM_ReceivableListWholeResultRead/TenYears")
    ->Unit(benchmark::kMillisecond);

/// The receivable window for DELA CRUZ, JOSE's discharged admission, on the demo file or
/// on a copy of the hospital file (the same demo patient is in it), with eight complete
/// rows typed.
struct Window {
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    frmReceivableEntry* f = nullptr;
    explicit Window(File which)
    {
        conn = which == File::Demo ? EmbeddedDb::createFresh(dir.filePath(QStringLiteral("bench.db")), true)
                                   : EmbeddedDb::openForUse(HospitalSize::scratchCopy(), false);
        SetCurrentConnection(conn.get());
        ServerClock::fix(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        signIn();
        f = frmReceivableEntry::OpenForHandedOverPatient(
            receivables::handOver({QStringLiteral("00012345"), QStringLiteral("25009876"), QStringLiteral("I")}));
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
    Window w(File::Demo);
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
    // Two blood counts at 200.00, and the slip's total over the eight rows.
    if (expectAnswer(state, QStringLiteral("the blood counts' amount"), g->TextMatrix(1, Amount), QStringLiteral("400.00")))
        expectAnswer(state, QStringLiteral("the total"), w.f->txtGross->text(), QStringLiteral("3,805.00"));
}
BENCHMARK(BM_EnterOnQuantity)->Unit(benchmark::kMicrosecond);

// The slip's lines the in-patient bill holds.
constexpr int kSlipLines = 8;

template <File Which>
void BM_SaveEightRowSlip(benchmark::State& state)
{
    Window w(Which);
    for (auto _ : state) {
        state.PauseTiming();
        w.fill();
        state.ResumeTiming();
        const bool saved = w.f->SaveCharges();
        state.PauseTiming();
        const int stored = w.conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RefNum = ?"),
                                          {w.f->SavedChargeSlipNo})
                               .toInt();
        if (!expectRight(state, saved ? QString() : QStringLiteral("the slip was not saved"))
            || !expectAnswer(state, QStringLiteral("lines of slip %1").arg(w.f->SavedChargeSlipNo), stored, kSlipLines))
            break;
        state.ResumeTiming();
    }
    state.counters["posted_lines"] = w.conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbBillDailyBill")).toDouble();
}
BENCHMARK(BM_SaveEightRowSlip<File::Demo>)->Name("BM_SaveEightRowSlip/Demo")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEightRowSlip<File::TenYears>)->Name("BM_SaveEightRowSlip/TenYears")->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
