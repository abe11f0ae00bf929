// A patient's ECG ledger of 5,000 lines as View makes it: the lines prepared for the
// user, the report file read with its parameters by name, its query run, the pages laid
// out and written to a PDF file. Goal: under one second. The ledger must print every
// request of the admission once, each page numbered of the right count (EcgLedgerAnswer.h).
#include "bench/BenchMain.h"
#include "bench/EcgLedgerAnswer.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "db/EmbeddedDatabase.h"
#include "ecg/rules/EcgLedger.h"
#include "platform/Report.h"
#include "platform/ReportOutput.h"
#include "reporting/modReports.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kAdmission = QStringLiteral("26000123");

// The demo hospital with DELA CRUZ, JOSE's admission holding 5,000 ECG requests, every
// other one read.
BenchDatabase& fixture()
{
    RegisterStandIns();
    static BenchDatabase db;
    static bool filled = false;
    if (filled)
        return db;
    filled = true;
    Connection& c = *db.conn;
    Connection::EmbeddedOnlySql fixtureRows;
    Transaction tx(c);
    const int have = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbECGMaster WHERE IdNum = ?"), {kAdmission}).toInt();
    const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
    for (int i = 0; i < 5000 - have; ++i) {
        const QString number = QStringLiteral("B%1").arg(i, 7, 10, QLatin1Char('0'));
        const bool read = i % 2 == 0;
        const QDateTime when = start.addSecs(qint64(i) * 3600);
        c.Execute(QStringLiteral("INSERT INTO Clinical_Area..tbECGMaster (RequestNum, HospNum, IdNum, RefNum, ResultStatus, "
                                 "ItemID, TransDate, PatientType, DoctorID) VALUES (?, '00012345', ?, ?, ?, ?, ?, 'I', '101')"),
                  {number, kAdmission, QStringLiteral("G%1C").arg(i), read ? QStringLiteral("Z") : QString(),
                   i % 3 == 0 ? QStringLiteral("9101") : QStringLiteral("9102"), when});
        if (read)
            c.Execute(QStringLiteral("INSERT INTO Clinical_Area..tbECGLogBook (RequestNum, HospNum, IdNum, ItemID, TransDate, "
                                     "ResultDate, PatientType, UserID, DoctorID, Status, CardioID) "
                                     "VALUES (?, '00012345', ?, '9102', ?, ?, 'I', '4001', '101', 'A', '105')"),
                      {number, kAdmission, when, when.addDays(1)});
    }
    tx.commit();
    SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    G.HospitalName = QStringLiteral("BREVANTA GENERAL HOSPITAL");
    G.HospitalAddress = QStringLiteral("1200 Rizal Avenue, Sta. Cruz");
    return db;
}

void BM_EcgLedgerOf5000LinesToPdf(benchmark::State& state)
{
    BenchDatabase& db = fixture();
    const QString pdf = db.dir.filePath(QStringLiteral("ECGLedger.pdf"));
    const std::optional<ecg::LedgerAdmission> admission = ecg::findLedgerAdmission(kAdmission);
    if (!admission) {
        state.SkipWithError("the demo admission is missing");
        return;
    }
    int pages = 0;
    int lines = 0;
    for (auto _ : state) {
        ecg::prepareLedger(QStringLiteral("I"), admission->ADMISSION, QStringLiteral("4001"));
        const std::shared_ptr<Report> report =
            LoadReportByName(ReportPath(QStringLiteral("ECGLedger.rpt")),
                             ecg::ledgerParameters(*admission, ecg::installationTexts(), QStringLiteral("4001")));
        const ReportDocument doc = report->render();
        ExportReportPdf(doc, pdf);
        pages = doc.pageCount();
        G.CurrentReport.reset();
        state.PauseTiming();
        const QString wrong = ecgLedgerWrong(*db.conn, doc, kAdmission);
        if (!expectRight(state, wrong))
            break;
        state.ResumeTiming();
    }
    lines = db.conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbECGLedgerPrint WHERE UserID = '4001'")).toInt();
    state.counters["pages"] = pages;
    state.counters["lines"] = lines;
    // BREVANTA_BENCH_KEEP names a folder to keep the file in, to compare it with another build's.
    const QString keep = qEnvironmentVariable("BREVANTA_BENCH_KEEP");
    if (!keep.isEmpty()) {
        QFile::remove(QDir(keep).filePath(QStringLiteral("ECGLedger.pdf")));
        QFile::copy(pdf, QDir(keep).filePath(QStringLiteral("ECGLedger.pdf")));
    }
}
BENCHMARK(BM_EcgLedgerOf5000LinesToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
