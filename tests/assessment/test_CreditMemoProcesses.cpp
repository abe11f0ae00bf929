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

QProcess* startWorker(const QString& db, const QString& result)
{
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kDbVar), db);
    env.insert(QString::fromLatin1(kResultVar), result);
    env.insert(QString::fromLatin1(kTestWorkerVariable), QStringLiteral("credit-memo"));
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

class CreditMemoProcessesTest : public DemoDbTest {};

// One of the programs: credits the paid KUB line on the file it is told and writes what
// it got into the result file it is told.
void creditsTheKubLineOnTheNamedFile()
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
            saved = SaveCreditMemo({{"XR", "104", "KUB", "1", "400.00", 3}}, "26004002B", "0045123", "1002");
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

const TestWorker creditMemoWorker("credit-memo", &creditsTheKubLineOnTheNamedFile);

} // namespace

TEST_F(CreditMemoProcessesTest, TwoProgramsCreditingOnePaidLineCreditItOnce)
{
    const QString resultA = dbPath() + QStringLiteral(".a");
    const QString resultB = dbPath() + QStringLiteral(".b");
    std::unique_ptr<QProcess> a(startWorker(dbPath(), resultA));
    std::unique_ptr<QProcess> b(startWorker(dbPath(), resultB));
    ASSERT_TRUE(a->waitForFinished(120000));
    ASSERT_TRUE(b->waitForFinished(120000));
    EXPECT_EQ(a->exitCode(), 0);
    EXPECT_EQ(b->exitCode(), 0);

    const QStringList results{readAll(resultA), readAll(resultB)};
    EXPECT_EQ(results.filter(QRegularExpression(QStringLiteral("^saved OP16$"))).size(), 1) << results.join(u'\n').toStdString();
    EXPECT_EQ(results.filter(QRegularExpression(QStringLiteral("^refused KUB is not open"))).size(), 1)
        << results.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise WHERE ORNumber = '0045123' AND ItemID = '104'"))
                  .toInt(),
              1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CMAdvisenum FROM Billing..tbAssessmentNum")).toInt(), 17);
}
