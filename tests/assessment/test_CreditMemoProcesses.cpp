// Two programs crediting the same paid assessment line on one embedded file: the line
// is credited once, and the other program is refused.
//
// The programs are this test program itself, started again as the worker below with the
// file named in its environment.
#include "assessment/rules/CashCreditMemo.h"
#include "data/DbError.h"
#include "db/EmbeddedDatabase.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

using namespace assessment;

namespace {

const char* kDbVar = "BREVANTA_CM_WORKER_DB";
const char* kResultVar = "BREVANTA_CM_WORKER_RESULT";
const char* kIdNumVar = "BREVANTA_CM_WORKER_IDNUM";

QProcess* startWorker(const QString& db, const QString& result, const char* worker = "credit-memo",
                      const QString& idNum = QString())
{
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kDbVar), db);
    env.insert(QString::fromLatin1(kResultVar), result);
    env.insert(QString::fromLatin1(kIdNumVar), idNum);
    env.insert(QString::fromLatin1(kTestWorkerVariable), QString::fromLatin1(worker));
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

class CreditMemoProcessesTest : public DemoDbTest {
protected:
    /// Receipt 0045300 pays a chest x-ray (350.00, assessment GC1006) to each of FLORES,
    /// DANIEL's two ID numbers.
    void paysAChestXRayToEachVisit()
    {
        for (const char* idNum : {"26004012B", "26004013B"})
            exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, HospNum, IdNum, PatientName, "
                                "RevenueID, ItemID, Description, Quantity, Amount, RequestDepartment, UserID, RecordStatus, "
                                "ORNumber) VALUES ('GC1006', '2026-03-11 08:00:00', '00012512', ?, 'FLORES, DANIEL', 'XR', "
                                "'101', 'CHEST PA', 1, 350, 'GC', '1002', '1', '0045300')"),
                 {idNum});
    }
    /// Two programs run `worker` at once, each for its ID number, to their ends: what each
    /// got ("saved OP16", "refused ...").
    void creditAtOnce(QStringList& results, const char* worker = "credit-memo", const QString& idNumA = QString(),
                      const QString& idNumB = QString())
    {
        const QString resultA = dbPath() + QStringLiteral(".a");
        const QString resultB = dbPath() + QStringLiteral(".b");
        std::unique_ptr<QProcess> a(startWorker(dbPath(), resultA, worker, idNumA));
        std::unique_ptr<QProcess> b(startWorker(dbPath(), resultB, worker, idNumB));
        ASSERT_TRUE(a->waitForFinished(120000));
        ASSERT_TRUE(b->waitForFinished(120000));
        EXPECT_EQ(a->exitCode(), 0);
        EXPECT_EQ(b->exitCode(), 0);
        results = QStringList{readAll(resultA), readAll(resultB)};
    }
};

// One of the programs: credits a paid line of an ID number on the file it is told and
// writes what it got into the result file it is told.
void credits(const CreditMemoItem& line, const QString& idNum, const QString& receipt)
{
    const QString path = qEnvironmentVariable(kDbVar);
    ASSERT_FALSE(path.isEmpty());
    std::unique_ptr<Connection> c = EmbeddedDb::openForUse(path, false);
    RegisterStandIns();
    SetCurrentConnection(c.get());
    // Both programs read the line as open in their lists and the clerks tick it.
    SavedCreditMemo saved;
    for (;;) {
        try {
            saved = SaveCreditMemo({line}, idNum, receipt, "1002");
            break;
        } catch (const DbError& e) {
            // The other program held the file beyond the wait: nothing was left behind.
            ASSERT_EQ(e.operation(), QStringLiteral("busy")) << e.message().toStdString();
        }
    }
    QFile out(qEnvironmentVariable(kResultVar));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(saved.saved ? QByteArray("saved ") + saved.adviceNumber.toUtf8()
                          : QByteArray("refused ") + saved.refusal->message.toUtf8());
    SetCurrentConnection(nullptr);
}

void creditsTheKubLineOnTheNamedFile() { credits({"XR", "104", "KUB", "1", "400.00", 3}, "26004002B", "0045123"); }

// The last open chest x-ray of a receipt that pays one to each of two ID numbers of one
// name, from the ID number the program is told.
void creditsTheLastOpenChestXRayOfThePool()
{
    credits({"XR", "101", "CHEST PA", "1", "350.00", 1}, qEnvironmentVariable(kIdNumVar), "0045300");
}

const TestWorker creditMemoWorker("credit-memo", &creditsTheKubLineOnTheNamedFile);
const TestWorker creditPoolWorker("credit-memo-pool", &creditsTheLastOpenChestXRayOfThePool);

} // namespace

TEST_F(CreditMemoProcessesTest, TwoProgramsCreditingOnePaidLineCreditItOnce)
{
    QStringList results;
    ASSERT_NO_FATAL_FAILURE(creditAtOnce(results));
    EXPECT_EQ(results.filter(QRegularExpression(QStringLiteral("^saved OP16$"))).size(), 1) << results.join(u'\n').toStdString();
    EXPECT_EQ(results.filter(QRegularExpression(QStringLiteral("^refused KUB is not open"))).size(), 1)
        << results.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise WHERE ORNumber = '0045123' AND ItemID = '104'"))
                  .toInt(),
              1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CMAdvisenum FROM Billing..tbAssessmentNum")).toInt(), 17);
}

// The same for two ID numbers of one name (one patient's two visits) whose alike chest
// x-rays on one receipt are one pool with one advice already: each program credits from
// its own visit's list, and the pool's last open line is credited once.
TEST_F(CreditMemoProcessesTest, TwoProgramsCreditingThePoolsLastOpenLineFromTwoVisitsCreditItOnce)
{
    paysAChestXRayToEachVisit();
    exec(QStringLiteral("INSERT INTO Billing..tbCashCMAdvise (CMAdviceNumber, TransDate, RevenueID, ItemID, ORNumber, "
                        "PatientName, UnitPrice, Quantity, Amount, UserID, Status) VALUES ('OP9', '2026-03-11 09:00:00', "
                        "'XR', '101', '0045300', 'FLORES, DANIEL', 350, 1, 350, '1001', '2')"));
    QStringList results;
    ASSERT_NO_FATAL_FAILURE(
        creditAtOnce(results, "credit-memo-pool", QStringLiteral("26004012B"), QStringLiteral("26004013B")));
    EXPECT_EQ(results.filter(QRegularExpression(QStringLiteral("^saved OP16$"))).size(), 1) << results.join(u'\n').toStdString();
    EXPECT_EQ(results.filter(QRegularExpression(QStringLiteral("^refused CHEST PA cannot be credited: receipt 0045300 "
                                                               "pays 2 alike CHEST PA")))
                  .size(),
              1)
        << results.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise WHERE ORNumber = '0045300'")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CMAdvisenum FROM Billing..tbAssessmentNum")).toInt(), 17);
}

// Two programs crediting the same visit's chest x-ray at once, alike to another visit's
// on the receipt: one advice, recorded for that visit's line; the other program is
// refused, naming it, and the other visit's line stays open.
TEST_F(CreditMemoProcessesTest, TwoProgramsCreditingOneVisitsLineOfAPoolCreditItOnce)
{
    paysAChestXRayToEachVisit();
    QStringList results;
    ASSERT_NO_FATAL_FAILURE(
        creditAtOnce(results, "credit-memo-pool", QStringLiteral("26004012B"), QStringLiteral("26004012B")));
    EXPECT_EQ(results.filter(QRegularExpression(QStringLiteral("^saved OP16$"))).size(), 1) << results.join(u'\n').toStdString();
    EXPECT_EQ(results.filter(QRegularExpression(QStringLiteral("^refused CHEST PA is not open for a credit memo any more: "
                                                               "this ID number's CHEST PA on receipt 0045300 has its "
                                                               "credit memo advice OP16 already")))
                  .size(),
              1)
        << results.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise WHERE ORNumber = '0045300'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT a.IdNum FROM Clinical_Area..tbGenericCMAdviseLine l INNER JOIN "
                                    "Billing..tbCashAssessment a ON a.TransNum = l.TransNum"))
                  .toString(),
              QStringLiteral("26004012B"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CMAdvisenum FROM Billing..tbAssessmentNum")).toInt(), 17);
}
