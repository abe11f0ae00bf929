// A ward's medicine request on a big hospital's inventory (20,000 items stocked at the
// wards' pharmacy location): one drug code typed in "Pharmacy Request Entry" and Enter,
// looked up with its stock on hand, the formulary and PHIC checks and its price (goal
// under 5 ms); and a request of 10 rows saved to the nurse log book with their audit
// lines in one transaction (goal under 30 ms on the embedded database).
#include "bench/BenchMain.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "data/ServerClock.h"
#include "platform/rules/clsPatientSearch.h"
#include "requests/frmPHEntry.h"
#include "requests/rules/ItemRequestSave.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEngine.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

constexpr int kItems = 20000;

const SelectedPatient kCruz{QStringLiteral("00012345"), QStringLiteral("26000123"), QStringLiteral("DELA CRUZ, JOSE"),
                            QStringLiteral("I")};

struct Inventory : BenchDatabase {
    Inventory()
    {
        ServerClock::fix(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        G.PatientSearch = std::make_shared<clsPatientSearch>();
        QString mts;
        G.PatientSearch->InitConnection(*conn, mts);
        Connection::EmbeddedOnlySql seed;
        Transaction t(*conn);
        for (int i = 0; i < kItems; ++i) {
            const QString code = QString::number(300000 + i);
            conn->Execute(QStringLiteral("INSERT INTO Inventory..tbInvMaster (ItemID, ItemName, GenericName, ItemType, Unit) "
                                         "VALUES (?, ?, ?, 'D', 'TAB')"),
                          {code, QStringLiteral("DRUG NUMBER %1 500MG TAB").arg(i), QStringLiteral("GENERIC %1").arg(i % 900)});
            conn->Execute(QStringLiteral("INSERT INTO Inventory..tbInvPrice (ItemID, SellingPriceIn, SellingPriceOut) "
                                         "VALUES (?, 12.5, 10)"),
                          {code});
            for (const char* location : {"20", "PHARM"})
                conn->Execute(QStringLiteral("INSERT INTO Inventory..tbInvent (ItemID, LocationID, OnHand) VALUES (?, ?, 500)"),
                              {code, QLatin1String(location)});
            if (i % 2)
                conn->Execute(QStringLiteral("INSERT INTO Station..tbPNFDrug (DrugCode, Remarks) VALUES (?, 'PNF')"), {code});
        }
        // The stock tests on: every item entry reads its stock.
        conn->Execute(QStringLiteral("UPDATE Clinical_Area..tbHospitalInfo SET AllowZeroOnHand = 1"));
        t.commit();
    }
};

Inventory& inventory()
{
    static Inventory h;
    return h;
}

void BM_DrugCodeLookedUpWithStock(benchmark::State& state)
{
    inventory();
    frmPHEntry& w = patients::PatientWindow::openFresh<frmPHEntry>(kCruz);
    int i = 0;
    for (auto _ : state) {
        // On the formulary (odd codes), so no question stops the entry.
        const QString code = QString::number(300001 + 2 * (i++ % (kItems / 2)));
        w.txtEntry->setText(code);
        press(w.txtEntry, Qt::Key_Return, QStringLiteral("\r"));
        state.PauseTiming();
        // The drug found and priced: its code, name and in-patient unit price.
        const int n = code.toInt() - 300000;
        const bool right =
            expectAnswer(state, QStringLiteral("the drug found"),
                         w.mshflexEntry->TextMatrix(1, requests::icCode) + u' ' + w.mshflexEntry->TextMatrix(1, requests::icDescription),
                         code + QStringLiteral(" DRUG NUMBER %1 500MG TAB").arg(n))
            && expectAnswer(state, QStringLiteral("its unit price"), w.mshflexEntry->TextMatrix(1, requests::icAmount).toDouble(),
                            12.5);
        if (!right)
            break;
        w.mshflexEntry->setRow(1);
        w.mshflexEntry->setCol(requests::icCode);
        w.Entry->PutTextBox();
        state.ResumeTiming();
    }
    w.Unload();
    QApplication::processEvents();
}
BENCHMARK(BM_DrugCodeLookedUpWithStock)->Unit(benchmark::kMillisecond);

void BM_TenRowRequestSaved(benchmark::State& state)
{
    inventory();
    requests::ItemRequestHeader h;
    h.hospNum = kCruz.HospNum;
    h.idNum = kCruz.IDNum;
    h.patientType = kCruz.PatType;
    h.patientName = kCruz.PatName;
    h.employeeCode = QStringLiteral("2001");
    h.revenueCode = QStringLiteral("GC");
    QVector<requests::ItemRequestRow> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back({QString::number(300000 + i), QStringLiteral("DRUG NUMBER %1 500MG TAB").arg(i), QStringLiteral("TID"),
                        QStringLiteral("3"), QStringLiteral("37.5"), QStringLiteral("after meals, O'Neil's orders"),
                        QStringLiteral("0")});
    const QString logged = QStringLiteral("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE IDNum = ?");
    const QString audited = QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE UserID = ?");
    const double loggedBefore = CurrentConnection().scalar(logged, {h.idNum}).toDouble();
    const double auditedBefore = CurrentConnection().scalar(audited, {h.employeeCode}).toDouble();
    for (auto _ : state) {
        h.doctorCode = requests::attendingDoctorCode(h.idNum, h.patientType);
        if (const auto refused = requests::saveItemRequests(requests::pharmacyRequest(), h, rows)) {
            expectRight(state, QStringLiteral("refused: ") + refused->message);
            break;
        }
    }
    state.counters["rows"] = 10;
    // Each save's ten rows in the log book, each with its audit line.
    if (expectAnswer(state, QStringLiteral("rows in the log book"),
                     CurrentConnection().scalar(logged, {h.idNum}).toDouble() - loggedBefore, 10.0 * state.iterations()))
        expectAnswer(state, QStringLiteral("audit lines"),
                     CurrentConnection().scalar(audited, {h.employeeCode}).toDouble() - auditedBefore,
                     10.0 * state.iterations());
}
BENCHMARK(BM_TenRowRequestSaved)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
