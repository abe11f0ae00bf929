// The price list as the Reports menu makes it, with 1,000 items in the catalogues:
// the report file read, its query run, the pages laid out and written to a PDF file.
// Goal: under one second.
#include "bench/BenchMain.h"
#include "bench/ReportAnswer.h"
#include "reporting/modReports.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "db/EmbeddedDatabase.h"
#include "platform/ReportOutput.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kItems = 1000;

QTemporaryDir& folder()
{
    // Created on the first call and kept for the whole run, this folder holds both the database
    // file and the PDF that BM_PriceListOf1000ItemsToPdf overwrites on each iteration.
    static QTemporaryDir dir;
    return dir;
}

// The demo hospital with other revenue items added until the price list holds 1,000.
Connection& fixture()
{
    // Being static, the database is built and filled only on the first call; every later call and
    // both benchmarks reuse the same connection.
    static std::unique_ptr<Connection> db;
    if (db)
        return *db;
    RegisterStandIns();
    db = EmbeddedDb::createFresh(folder().filePath(QStringLiteral("bench.db")), true);
    SetCurrentConnection(db.get());
    // What the price list prices: each catalogue's active exams (under its department),
    // the active other revenue items of a department, each stocked item at a location
    // a department draws from.
    QStringList terms;
    // Each exam table's department code fills that table's single ? placeholder, so this list
    // stays in the same order as the exam terms; the last two terms take no parameters.
    QVariantList departments;
    const char* exams[][2] = {{"tbCoLabExam", "LB"}, {"tbCoXrayExam", "XR"}, {"tbCoUltraExam", "US"}, {"tbCoCTExam", "CT"},
                              {"tbCoPTExam", "PT"},  {"tbCoRtsExam", "PA"},  {"tbCoAudioExam", "AU"}, {"tbCoHSExam", "HS"},
                              {"tbCoNucExam", "NU"}};
    for (const auto& e : exams) {
        terms << QStringLiteral("(SELECT COUNT(*) FROM Build_File..%1 WHERE Status = 'A' AND EXISTS "
                                "(SELECT 1 FROM Build_File..tbCoRevenueCode WHERE RevenueID = ?))")
                     .arg(QLatin1String(e[0]));
        departments << QLatin1String(e[1]);
    }
    terms << QStringLiteral("(SELECT COUNT(*) FROM Build_File..tbCoOtherRevenue o WHERE o.Status = 'A' AND EXISTS "
                            "(SELECT 1 FROM Build_File..tbCoRevenueCode r WHERE r.RevenueID = o.OtherSectionID))")
          << QStringLiteral("(SELECT COUNT(*) FROM Inventory..tbInvent s "
                            "INNER JOIN Inventory..tbInvMaster m ON m.ItemID = s.ItemID "
                            "INNER JOIN Build_File..tbCoRevenueCode r ON r.LocationID = s.LocationID)");
    // The eleven counts (nine exam tables, other revenue, stocked items) are summed in one
    // statement, as "SELECT (...) + (...) + ...".
    const QString countSql = QStringLiteral("SELECT ") + terms.join(QStringLiteral(" + "));
    const int have = db->scalar(countSql, departments).toInt();
    const QStringList sections = {QStringLiteral("GC"), QStringLiteral("RR"), QStringLiteral("NE"), QStringLiteral("EY"),
                                  QStringLiteral("EC"), QStringLiteral("MI"), QStringLiteral("WC"), QStringLiteral("MM")};
    Transaction tx(*db);
    // Only the shortfall is inserted: if the demo data already counts 940, sixty rows go in; at
    // 1,000 or more, none do.
    for (int i = 0; i < 1000 - have; ++i) {
        // The base price cycles every 50 items: i = 3 gives 100 + 3 * 37.5 = 212.5, and the ten
        // rates are fixed multiples of it.
        const double base = 100 + (i % 50) * 37.5;
        // IDs are zero-padded to four digits (i = 7 gives "B0007"), and sections rotate through
        // the eight codes, so the new rows fall under several departments.
        db->Execute(QStringLiteral("INSERT INTO Build_File..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, "
                                   "RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, Status) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A')"),
                    {QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0')), sections[i % sections.size()],
                     QStringLiteral("BENCH SERVICE ITEM NUMBER %1").arg(i), base, base * 1.1, base * 1.2, base * 1.35,
                     base * 1.5, base * 0.9, base * 1.05, base * 1.25, base * 1.4, base * 1.75});
    }
    tx.commit();
    // The recount confirms that the inserted rows really fall under the price list's terms; any
    // other total stops the process with exit code 2.
    if (db->scalar(countSql, departments).toInt() != 1000) {
        std::fprintf(stderr, "the price list does not hold 1,000 items\n");
        std::exit(2);
    }
    // The report folder and the hospital's name and address are what LoadReport reads the report
    // from and passes it as parameters.
    SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    G.HospitalName = QStringLiteral("BREVANTA GENERAL HOSPITAL");
    G.HospitalAddress = QStringLiteral("1200 Rizal Avenue, Sta. Cruz");
    return *db;
}

// The price list's answer: its pages numbered of their count, each department's count
// of items, which together are the 1,000, and the footer counting them.
QString priceListWrong(const ReportDocument& doc)
{
    if (const QString wrong = reportPagesWrong(doc); !wrong.isEmpty())
        return wrong;
    // The pattern matches a whole cell such as "12 items" or "1 item" and captures the number.
    static const QRegularExpression departmentCount(QStringLiteral("^(\\d+) items?$"));
    int items = 0;
    // Only lines holding a single cell are checked, so figures inside multi-cell item rows are not
    // added to the count.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const QStringList& cells : doc.pageLines(p))
            if (cells.size() == 1)
                if (const QRegularExpressionMatch m = departmentCount.match(cells[0]); m.hasMatch())
                    items += m.captured(1).toInt();
    if (items != kItems)
        return QStringLiteral("the departments count %1 items where %2 were expected").arg(items).arg(kItems);
    const QString footer = QStringLiteral("%1 items in the price list").arg(kItems);
    // An empty result means no total line on the document reads exactly as the footer.
    if (reportTotalLine(doc, footer).isEmpty())
        return QStringLiteral("the last page does not say \"%1\"").arg(footer);
    return QString();
}

void BM_PriceListOf1000ItemsToPdf(benchmark::State& state)
{
    // The database is built before the timed loop, so filling it is never measured.
    fixture();
    const QString pdf = folder().filePath(QStringLiteral("PriceList.pdf"));
    int pages = 0;
    QString wrong;
    for (auto _ : state) {
        // The report file is read again on every iteration, so reading and running its query are
        // counted along with layout and PDF output.
        LoadReport(ReportPath(QStringLiteral("PriceList.rpt")), {G.HospitalName, G.HospitalAddress});
        const ReportDocument doc = G.CurrentReport->render();
        ExportReportPdf(doc, pdf);
        pages = doc.pageCount();
        // Checking the answer is kept out of the measured time.
        state.PauseTiming();
        wrong = priceListWrong(doc);
        state.ResumeTiming();
        // Stopping at the first wrong document leaves its message in wrong for expectAnswer to
        // report.
        if (!wrong.isEmpty())
            break;
    }
    // The counter shows the page count of the last document rendered.
    state.counters["pages"] = pages;
    expectAnswer(state, QStringLiteral("the price list"), wrong, QString());
}
BENCHMARK(BM_PriceListOf1000ItemsToPdf)->Unit(benchmark::kMillisecond);

// The part a user waits for before the viewer shows the first page.
void BM_PriceListOf1000ItemsLaidOut(benchmark::State& state)
{
    fixture();
    QString wrong;
    for (auto _ : state) {
        LoadReport(ReportPath(QStringLiteral("PriceList.rpt")), {G.HospitalName, G.HospitalAddress});
        const ReportDocument doc = G.CurrentReport->render();
        // DoNotOptimize uses the rendered document, so the render cannot be optimised away when
        // nothing is exported.
        benchmark::DoNotOptimize(doc.pageCount());
        state.PauseTiming();
        wrong = priceListWrong(doc);
        state.ResumeTiming();
        if (!wrong.isEmpty())
            break;
    }
    expectAnswer(state, QStringLiteral("the price list"), wrong, QString());
}
BENCHMARK(BM_PriceListOf1000ItemsLaidOut)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
