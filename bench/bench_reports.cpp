// The price list as the Reports menu makes it, with 1,000 items in the catalogues:
// the report file read, its query run, the pages laid out and written to a PDF file.
// Goal: under one second.
#include "bench/BenchMain.h"
#include "reporting/modReports.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "db/EmbeddedDatabase.h"
#include "platform/ReportOutput.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The demo hospital with other revenue items added until the price list holds 1,000.
Connection& fixture()
{
    static std::unique_ptr<Connection> db;
    if (db)
        return *db;
    RegisterStandIns();
    db = EmbeddedDb::createFresh(folder().filePath(QStringLiteral("bench.db")), true);
    SetCurrentConnection(db.get());
    const QString countSql = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM Build_File..tbCoLabExam) + (SELECT COUNT(*) FROM Build_File..tbCoXrayExam) + "
        "(SELECT COUNT(*) FROM Build_File..tbCoUltraExam) + (SELECT COUNT(*) FROM Build_File..tbCoCTExam) + "
        "(SELECT COUNT(*) FROM Build_File..tbCoPTExam) + (SELECT COUNT(*) FROM Build_File..tbCoRtsExam) + "
        "(SELECT COUNT(*) FROM Build_File..tbCoAudioExam) + (SELECT COUNT(*) FROM Build_File..tbCoHSExam) + "
        "(SELECT COUNT(*) FROM Build_File..tbCoNucExam) + (SELECT COUNT(*) FROM Build_File..tbCoOtherRevenue) + "
        "(SELECT COUNT(*) FROM Inventory..tbInvent)");
    const int have = db->scalar(countSql).toInt();
    const QStringList sections = {QStringLiteral("GC"), QStringLiteral("RR"), QStringLiteral("NE"), QStringLiteral("EY"),
                                  QStringLiteral("EC"), QStringLiteral("MI"), QStringLiteral("WC"), QStringLiteral("MM")};
    Transaction tx(*db);
    for (int i = 0; i < 1000 - have; ++i) {
        const double base = 100 + (i % 50) * 37.5;
        db->Execute(QStringLiteral("INSERT INTO Build_File..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, "
                                   "RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, Status) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A')"),
                    {QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0')), sections[i % sections.size()],
                     QStringLiteral("BENCH SERVICE ITEM NUMBER %1").arg(i), base, base * 1.1, base * 1.2, base * 1.35,
                     base * 1.5, base * 0.9, base * 1.05, base * 1.25, base * 1.4, base * 1.75});
    }
    tx.commit();
    if (db->scalar(countSql).toInt() != 1000) {
        std::fprintf(stderr, "the price list does not hold 1,000 items\n");
        std::exit(2);
    }
    SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    G.HospitalName = QStringLiteral("BREVANTA GENERAL HOSPITAL");
    G.HospitalAddress = QStringLiteral("1200 Rizal Avenue, Sta. Cruz");
    return *db;
}

void BM_PriceListOf1000ItemsToPdf(benchmark::State& state)
{
    fixture();
    const QString pdf = folder().filePath(QStringLiteral("PriceList.pdf"));
    int pages = 0;
    for (auto _ : state) {
        LoadReport(ReportPath(QStringLiteral("PriceList.rpt")), {G.HospitalName, G.HospitalAddress});
        const ReportDocument doc = G.CurrentReport->render();
        ExportReportPdf(doc, pdf);
        pages = doc.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PriceListOf1000ItemsToPdf)->Unit(benchmark::kMillisecond);

// The part a user waits for before the viewer shows the first page.
void BM_PriceListOf1000ItemsLaidOut(benchmark::State& state)
{
    fixture();
    for (auto _ : state) {
        LoadReport(ReportPath(QStringLiteral("PriceList.rpt")), {G.HospitalName, G.HospitalAddress});
        benchmark::DoNotOptimize(G.CurrentReport->render().pageCount());
    }
}
BENCHMARK(BM_PriceListOf1000ItemsLaidOut)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
