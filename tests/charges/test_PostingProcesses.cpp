// Slips saved by several programs on one embedded file, and a program killed in the
// middle of a save: every slip is whole or absent, and no two share a number.
//
// The programs are this test program itself, started again to run only the worker
// below with the file named in its environment.
#include "charges/posting/ChargePosting.h"
#include "charges/rules/ChargeGridRow.h"
#include "data/DbError.h"
#include "data/Globals.h"
#include "db/EmbeddedDatabase.h"
#include "platform/clsCurrentUser.h"
#include "tests/support/DemoSlip.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

using namespace ChargeGridRow;


// The demo hospital's exams awaiting or holding results, which no charge here posted.
#define DEMO_RESULTS_EXCLUDED "WHERE RevenueID NOT IN ('HC', 'MG', 'EG', 'DT')"

namespace {

const char* kDbVar = "BREVANTA_POSTING_WORKER_DB";
const char* kSlipsVar = "BREVANTA_POSTING_WORKER_SLIPS";
const char* kHangVar = "BREVANTA_POSTING_WORKER_HANG_AT"; // a marker file to write, then hang
const char* kStockResultVar = "BREVANTA_POSTING_WORKER_STOCK_RESULT";

// A slip of three rows: another revenue, a pulmonary exam (its own request counter)
// and the trailing empty row.
QVector<posting::SlipRow> rows()
{
    auto row = [](int r, QStringList cells, bool complete) {
        while (cells.size() < PostChargesColumns)
            cells << QString();
        return posting::SlipRow{r, cells, complete};
    };
    return {row(1, {"", "GC", "901", "NURSING CARE SERVICE", "150.00", "1", "150.00"}, true),
            row(2, {"", "PA", "PA01", "SPIROMETRY", "900.00", "1", "900.00"}, true), row(3, {}, false)};
}

QProcess* startWorker(const QString& db, int slips, const QString& hangMarker = QString())
{
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kDbVar), db);
    env.insert(QString::fromLatin1(kSlipsVar), QString::number(slips));
    if (!hangMarker.isEmpty())
        env.insert(QString::fromLatin1(kHangVar), hangMarker);
    env.insert(QString::fromLatin1(kTestWorkerVariable), QStringLiteral("posting"));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(QCoreApplication::applicationFilePath(), {});
    return p;
}

// The last two vials of the demo pharmacy's omeprazole, as a slip row both clerks typed
// while the two were on hand.
QVector<posting::SlipRow> lastVials()
{
    QStringList cells{"", "PH", "10005", "OMEPRAZOLE 40MG VIAL", "500.00", "2", "1000.00"};
    while (cells.size() < PostChargesColumns)
        cells << QString();
    cells[Location] = QStringLiteral("PHARM");
    return {posting::SlipRow{1, cells, true}, posting::SlipRow{2, {}, false}};
}

QProcess* startStockWorker(const QString& db, const QString& result)
{
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kDbVar), db);
    env.insert(QString::fromLatin1(kStockResultVar), result);
    env.insert(QString::fromLatin1(kTestWorkerVariable), QStringLiteral("stock"));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(QCoreApplication::applicationFilePath(), {});
    return p;
}

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class PostingProcessesTest : public DemoDbTest {
protected:
    int count(const char* sql) { return scalar(QString::fromLatin1(sql)).toInt(); }
};

// One of the programs: saves the slips it is told to on the file it is told.
void savesSlipsOnTheNamedFile()
{
    const QString path = qEnvironmentVariable(kDbVar);
    ASSERT_FALSE(path.isEmpty());
    std::unique_ptr<Connection> c = EmbeddedDb::openForUse(path, false);
    RegisterStandIns();
    SetCurrentConnection(c.get());
    G.CurrentUser = std::make_shared<clsCurrentUser>();
    G.CurrentUser->employeecode = QStringLiteral("1002");

    const QString hang = qEnvironmentVariable(kHangVar);
    if (!hang.isEmpty()) {
        // Stops for good inside the save, after its first row was posted.
        const ProcStandIn pulmonary = *ProcRegistry::find(QStringLiteral("Clinical_Area..sp_PulmoAddRequest"));
        ProcRegistry::add(QStringLiteral("Clinical_Area..sp_PulmoAddRequest"),
                          [hang, pulmonary](Connection& conn, const QVariantList& a) {
                              const Recordset rs = pulmonary(conn, a);
                              QFile marker(hang);
                              marker.open(QIODevice::WriteOnly);
                              marker.close();
                              for (;;)
                                  QThread::sleep(1);
                              return rs;
                          });
    }

    const int slips = qEnvironmentVariableIntValue(kSlipsVar);
    int saved = 0;
    while (saved < slips) {
        try {
            const posting::SaveResult r = posting::SaveSlip(demoWardSlipHeader(), rows(), data::Money());
            ASSERT_TRUE(r.slip.has_value()) << r.refusal.value_or(posting::Refusal{}).message.toStdString();
            ++saved;
        } catch (const DbError& e) {
            // The other program held the file beyond the wait: this save left nothing
            // behind and is tried again.
            ASSERT_EQ(e.operation(), QStringLiteral("busy")) << e.message().toStdString();
        }
    }
    SetCurrentConnection(nullptr);
    G.CurrentUser.reset();
}

// One of the programs of the stock test: posts the last two vials on the file it is
// told and writes what it got into the result file it is told.
void postsTheLastVialsOnTheNamedFile()
{
    const QString path = qEnvironmentVariable(kDbVar);
    const QString result = qEnvironmentVariable(kStockResultVar);
    ASSERT_FALSE(path.isEmpty() || result.isEmpty());
    std::unique_ptr<Connection> c = EmbeddedDb::openForUse(path, false);
    RegisterStandIns();
    SetCurrentConnection(c.get());
    G.CurrentUser = std::make_shared<clsCurrentUser>();
    G.CurrentUser->employeecode = QStringLiteral("1002");
    posting::SaveResult r;
    for (;;) {
        try {
            r = posting::SaveSlip(demoWardSlipHeader(), lastVials(), data::Money());
            break;
        } catch (const DbError& e) {
            ASSERT_EQ(e.operation(), QStringLiteral("busy")) << e.message().toStdString();
        }
    }
    QFile out(result);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(r.slip ? QByteArray("saved ") + r.slip->savedSlipNo.toUtf8() : QByteArray("refused ") + r.refusal.value_or(posting::Refusal{}).message.toUtf8());
    SetCurrentConnection(nullptr);
    G.CurrentUser.reset();
}

const TestWorker postingWorker("posting", &savesSlipsOnTheNamedFile);
const TestWorker stockWorker("stock", &postsTheLastVialsOnTheNamedFile);

} // namespace

TEST_F(PostingProcessesTest, TwoProgramsPostingTheLastItemsIssueThemOnceAndStockStaysAtZero)
{
    ASSERT_EQ(count("SELECT OnHand FROM Inventory..tbInvent WHERE ItemID = '10005' AND LocationID = 'PHARM'"), 2);
    const QString resultA = dbPath() + QStringLiteral(".a");
    const QString resultB = dbPath() + QStringLiteral(".b");
    std::unique_ptr<QProcess> a(startStockWorker(dbPath(), resultA));
    std::unique_ptr<QProcess> b(startStockWorker(dbPath(), resultB));
    ASSERT_TRUE(a->waitForFinished(120000));
    ASSERT_TRUE(b->waitForFinished(120000));
    EXPECT_EQ(a->exitCode(), 0);
    EXPECT_EQ(b->exitCode(), 0);

    const QStringList results{readAll(resultA), readAll(resultB)};
    EXPECT_EQ(results.filter(QRegularExpression(QStringLiteral("^saved G1042C$"))).size(), 1) << results.join(u'\n').toStdString();
    EXPECT_EQ(results.filter(QRegularExpression(QStringLiteral("^refused Available stockOnhand for this item is : \\(0\\)")))
                  .size(),
              1)
        << results.join(u'\n').toStdString();
    EXPECT_EQ(count("SELECT OnHand FROM Inventory..tbInvent WHERE ItemID = '10005' AND LocationID = 'PHARM'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory..tbInvStockCard WHERE ItemID = '10005'"), 1);
    EXPECT_EQ(count("SELECT ChargeSlip FROM Clinical_Area..tbGenericChargeslip"), 1043);
}

TEST_F(PostingProcessesTest, TwoProgramsSavingAtOnceNeverShareANumberOrHalfASlip)
{
    const int perProgram = 25;
    std::unique_ptr<QProcess> a(startWorker(dbPath(), perProgram));
    std::unique_ptr<QProcess> b(startWorker(dbPath(), perProgram));
    ASSERT_TRUE(a->waitForFinished(120000));
    ASSERT_TRUE(b->waitForFinished(120000));
    EXPECT_EQ(a->exitCode(), 0);
    EXPECT_EQ(b->exitCode(), 0);

    const int slips = 2 * perProgram;
    EXPECT_EQ(count("SELECT ChargeSlip FROM Clinical_Area..tbGenericChargeslip"), 1042 + slips);
    EXPECT_EQ(count("SELECT RequestNum FROM Clinical_Area..tbPulmoSlip"), 301 + slips);
    // The demo's exams awaiting results (ear care, EMG, EEG, dental) are not these programs'.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT RefNum) FROM Clinical_Area..tbGenericMaster " DEMO_RESULTS_EXCLUDED), slips);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT RequestNum) FROM Clinical_Area..tbDeptRequest WHERE RevenueID = 'PA'"), slips);
    // Every slip whole: its two master rows, two bill lines, remark and audit lines.
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT RefNum FROM Clinical_Area..tbGenericMaster " DEMO_RESULTS_EXCLUDED
                    " GROUP BY RefNum HAVING COUNT(*) <> 2) x"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT RefNum FROM Billing..tbBillDailyBill GROUP BY RefNum "
                    "HAVING COUNT(*) <> 2) x"),
              0);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT RefNum) FROM Billing..tbBillDailyBill"), slips);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericChargeRemarks"), slips);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs"), 2 * slips);
}

TEST_F(PostingProcessesTest, AProgramKilledInTheMiddleOfASaveLeavesNothingOfIt)
{
    const QString marker = dbPath() + QStringLiteral(".hanging");
    std::unique_ptr<QProcess> worker(startWorker(dbPath(), 1, marker));
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(marker) && waited.elapsed() < 60000)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(marker));
    worker->kill();
    ASSERT_TRUE(worker->waitForFinished(10000));

    // The counters, the first row's statements and the audit line went with the program.
    EXPECT_EQ(count("SELECT ChargeSlip FROM Clinical_Area..tbGenericChargeslip"), 1042);
    EXPECT_EQ(count("SELECT RequestNum FROM Clinical_Area..tbPulmoSlip"), 301);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster " DEMO_RESULTS_EXCLUDED), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbDeptRequest"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs"), 0);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    // The file takes the next save at once, under the number the killed one never used.
    G.CurrentUser = std::make_shared<clsCurrentUser>();
    G.CurrentUser->employeecode = QStringLiteral("1002");
    const posting::SaveResult r = posting::SaveSlip(demoWardSlipHeader(), rows(), data::Money());
    ASSERT_TRUE(r.slip.has_value());
    EXPECT_EQ(r.slip->savedSlipNo, QStringLiteral("G1042C"));
}
