// The check every test runs on the program's transactions: a table read without holding
// it and then written in the same transaction fails the test, since on SQL Server two
// workstations could both pass the check that read made.
#include "tests/support/SaveLocks.h"
#include "tests/support/SqlDialect.h"
#include "tests/support/TestSupport.h"

#include "db/StandIns.h"

#include <QCoreApplication>
#include <QEvent>

#include <functional>
#include <gtest/gtest-spi.h>

namespace {
// The failures the check reports while `work` runs.
QStringList faults(const std::function<void()>& work)
{
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        work();
    }
    QStringList out;
    for (int i = 0; i < failures.size(); ++i)
        out << QString::fromStdString(failures.GetTestPartResult(i).message());
    return out;
}

} // namespace

TEST(SaveLockCheck, TellsTheTablesAStatementReadsAndWrites)
{
    struct Case {
        const char* sql;
        const char* written;
        const char* read; // "Db..T" held as "Db..T!", joined by ","
    };
    const Case cases[] = {
        {"SELECT A FROM Clinical_Area..tbX WHERE K = ?", "", "Clinical_Area..tbX"},
        {"SELECT A FROM Clinical_Area..tbX WITH (UPDLOCK, HOLDLOCK) WHERE K = ?", "", "Clinical_Area..tbX!"},
        {"SELECT A FROM Clinical_Area..tbX x WITH (UPDLOCK) JOIN Billing.dbo.tbY y ON y.K = x.K", "",
         "Clinical_Area..tbX,Billing..tbY"},
        {"UPDATE Clinical_Area..tbX SET A = ? WHERE K IN (SELECT K FROM Station..tbZ)", "Clinical_Area..tbX", "Station..tbZ"},
        {"DELETE FROM Clinical_Area..tbX WHERE K = ?", "Clinical_Area..tbX", ""},
        {"INSERT INTO Clinical_Area..tbX (A) SELECT A FROM Billing..tbY WITH (UPDLOCK, HOLDLOCK)", "Clinical_Area..tbX",
         "Billing..tbY!"},
        {"UPDATE x SET A = ? FROM Clinical_Area..tbX x WHERE x.K = ?", "Clinical_Area..tbX", ""},
        {"INSERT INTO Clinical_Area__tbX (A) VALUES (?1) ON CONFLICT (A) DO UPDATE SET A = excluded.A", "Clinical_Area..tbX", ""},
        {"INSERT OR REPLACE INTO Clinical_Area..tbX (A) VALUES (?)", "Clinical_Area..tbX", ""},
        {"EXEC Clinical_Area..spX ?", "", ""},
    };
    for (const Case& c : cases) {
        const QString sql = QString::fromLatin1(c.sql);
        EXPECT_EQ(tablesWritten(sql).join(u','), QString::fromLatin1(c.written)) << c.sql;
        QStringList read;
        for (const TableRead& r : tablesRead(sql))
            read << r.table + (r.held ? QStringLiteral("!") : QString());
        EXPECT_EQ(read.join(u','), QString::fromLatin1(c.read)) << c.sql;
    }
}

class SaveLockCheckTest : public DbTest {
protected:
    TestsOwnSql own;
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("CREATE TABLE Clinical_Area..tbNote (Code TEXT, N INTEGER)"));
    }
};

TEST_F(SaveLockCheckTest, AReadLeftFreeAndThenWrittenInOneTransactionFailsTheTest)
{
    const QString read = QStringLiteral("SELECT N FROM Clinical_Area..tbNote WHERE Code = ?");
    const QString held = QStringLiteral("SELECT N FROM Clinical_Area..tbNote WITH (UPDLOCK, HOLDLOCK) WHERE Code = ?");
    const QString write = QStringLiteral("UPDATE Clinical_Area..tbNote SET N = N + 1 WHERE Code = ?");
    const QStringList found = faults([&] {
        Transaction tx(db());
        db().Open(read, {QStringLiteral("A")});
        db().Execute(write, {QStringLiteral("A")});
        tx.commit();
    });
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found[0].contains(QStringLiteral("reads Clinical_Area..tbNote without WITH (UPDLOCK, HOLDLOCK) and then "
                                                 "writes it")))
        << found[0].toStdString();
    EXPECT_TRUE(found[0].contains(read) && found[0].contains(write)) << found[0].toStdString();

    // Held to the end of the transaction, read outside one, or another table: nothing.
    EXPECT_EQ(faults([&] {
                  Transaction tx(db());
                  db().Open(held, {QStringLiteral("A")});
                  db().Execute(write, {QStringLiteral("A")});
                  tx.commit();
              }),
              QStringList());
    EXPECT_EQ(faults([&] {
                  db().Open(read, {QStringLiteral("A")});
                  Transaction tx(db());
                  db().Execute(write, {QStringLiteral("A")});
                  tx.commit();
              }),
              QStringList());
    EXPECT_EQ(faults([&] {
                  Transaction tx(db());
                  db().Open(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster"));
                  db().Execute(write, {QStringLiteral("A")});
                  tx.commit();
              }),
              QStringList());
}

// On the embedded file a procedure's stand-in writes what the hospital's procedure would:
// a read the program left free and a procedure that then writes the table is caught too.
TEST_F(SaveLockCheckTest, AProcedureWritingWhatTheSaveReadFreelyFailsTheTestToo)
{
    StandIns::addSqlProc(QStringLiteral("Clinical_Area..spTest_Raise"),
                         QStringLiteral("UPDATE Clinical_Area..tbNote SET N = N + 1 WHERE Code = ?1"));
    const QStringList found = faults([&] {
        Transaction tx(db());
        db().Open(QStringLiteral("SELECT N FROM Clinical_Area..tbNote WHERE Code = ?"), {QStringLiteral("A")});
        db().CallProc(QStringLiteral("Clinical_Area..spTest_Raise"), {QStringLiteral("A")});
        tx.commit();
    });
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found[0].contains(QStringLiteral("EXEC Clinical_Area..spTest_Raise ?"))) << found[0].toStdString();
    // What a procedure reads inside is its own to hold.
    StandIns::addSqlProc(QStringLiteral("Clinical_Area..spTest_Read"),
                         QStringLiteral("SELECT N FROM Clinical_Area..tbNote WHERE Code = ?1"));
    EXPECT_EQ(faults([&] {
                  Transaction tx(db());
                  db().CallProc(QStringLiteral("Clinical_Area..spTest_Read"), {QStringLiteral("A")});
                  db().CallProc(QStringLiteral("Clinical_Area..spTest_Raise"), {QStringLiteral("A")});
                  tx.commit();
              }),
              QStringList());
}

// A save's check reads under WITH (UPDLOCK, HOLDLOCK), which holds only inside a
// transaction: made before the save's transaction begins, the lock lets go at once. A
// later transaction answering the same event and writing the checked table without
// reading it again under its lock fails the test; a check made early and again inside
// passes, and so does a check whose action was refused, before a save of a later click.
TEST_F(SaveLockCheckTest, ASaveCheckMadeBeforeItsTransactionFailsTheTest)
{
    const QString held = QStringLiteral("SELECT N FROM Clinical_Area..tbNote WITH (UPDLOCK, HOLDLOCK) WHERE Code = ?");
    const QString write = QStringLiteral("UPDATE Clinical_Area..tbNote SET N = N + 1 WHERE Code = ?");
    StandIns::addSqlProc(QStringLiteral("Clinical_Area..spTest_Raise"),
                         QStringLiteral("UPDATE Clinical_Area..tbNote SET N = N + 1 WHERE Code = ?1"));
    exec(QStringLiteral("CREATE TABLE Clinical_Area..tbOther (N INTEGER)"));
    struct Case {
        const char* what;
        std::function<void()> work;
        const char* writtenBy; // "" when nothing fails
    };
    const Case cases[] = {
        {"the check moved before the transaction",
         [&] {
             db().Open(held, {QStringLiteral("A")});
             Transaction tx(db());
             db().Execute(write, {QStringLiteral("A")});
             tx.commit();
         },
         "the transaction then writes it"},
        {"written through a procedure",
         [&] {
             db().Open(held, {QStringLiteral("A")});
             Transaction tx(db());
             db().CallProc(QStringLiteral("Clinical_Area..spTest_Raise"), {QStringLiteral("A")});
             tx.commit();
         },
         "EXEC Clinical_Area..spTest_Raise ?"},
        {"another read of the table inside",
         [&] {
             db().Open(held, {QStringLiteral("A")});
             Transaction tx(db());
             db().Open(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote WITH (UPDLOCK, HOLDLOCK)"));
             db().Execute(QStringLiteral("UPDATE Clinical_Area..tbNote SET N = 0 WHERE Code = ?"), {QStringLiteral("A")});
             tx.commit();
         },
         "SET N = 0"},
        {"no transaction at all",
         [&] {
             db().Open(held, {QStringLiteral("A")});
             db().Execute(write, {QStringLiteral("A")});
         },
         "a statement outside any transaction then writes it"},
        {"told early, and checked again inside",
         [&] {
             db().Open(held, {QStringLiteral("A")});
             Transaction tx(db());
             db().Open(held, {QStringLiteral("A")});
             db().Execute(write, {QStringLiteral("A")});
             tx.commit();
         },
         ""},
        {"a transaction between that writes another table",
         [&] {
             db().Open(held, {QStringLiteral("A")});
             Transaction tx(db());
             db().Execute(QStringLiteral("INSERT INTO Clinical_Area..tbOther (N) VALUES (1)"));
             tx.commit();
             Transaction later(db()); // that transaction wrote nothing the check guards
             db().Execute(QStringLiteral("UPDATE Clinical_Area..tbNote SET N = N + 2 WHERE Code = ?"),
                          {QStringLiteral("A")});
             later.commit();
         },
         "SET N = N + 2"},
        {"the action refused by its check, then a save answering the next click",
         [&] {
             db().Open(held, {QStringLiteral("A")}); // "You have already Cancelled this item!"
             answerNextClick();
             Transaction later(db());
             db().Execute(write, {QStringLiteral("A")});
             later.commit();
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case a click of its own on a check started afresh: no check of another case
        // is owed, and a fault an earlier case told (each is told once) is told again.
        InstallSaveLockCheck();
        answerNextClick();
        const QStringList found = faults(c.work);
        if (!*c.writtenBy) {
            EXPECT_EQ(found, QStringList());
            continue;
        }
        ASSERT_EQ(found.size(), 1);
        EXPECT_TRUE(found[0].contains(QStringLiteral("A save's check reads Clinical_Area..tbNote WITH (UPDLOCK, HOLDLOCK) "
                                                     "before its transaction begins")))
            << found[0].toStdString();
        EXPECT_TRUE(found[0].contains(QString::fromLatin1(c.writtenBy)) && found[0].contains(held)) << found[0].toStdString();
    }
}

// A check read under lock in a short transaction of its own, committed just before the
// save's: its lock lets go at that commit. The check counts only in the transaction that
// writes what it guards (its table, or the table whose write it decides), whatever else
// that transaction writes (an audit line); a later write answering the same event, in a
// transaction or outside any, fails the test unless its transaction made the same read
// again under its lock.
TEST_F(SaveLockCheckTest, ASaveCheckInATransactionOfItsOwnFailsTheTest)
{
    const QString held = QStringLiteral("SELECT N FROM Clinical_Area..tbNote WITH (UPDLOCK, HOLDLOCK) WHERE Code = ?");
    const QString write = QStringLiteral("UPDATE Clinical_Area..tbNote SET N = N + 1 WHERE Code = ?");
    const QString paidLines = QStringLiteral("SELECT TransNum FROM Billing..tbCashAssessment WITH (UPDLOCK, HOLDLOCK) "
                                             "WHERE ORNumber = ?");
    const QString advice = QStringLiteral("INSERT INTO Billing..tbCashCMAdvise (CMAdviceNumber, TransDate, ORNumber) "
                                          "VALUES (?, '2026-03-10', ?)");
    StandIns::addSqlProc(QStringLiteral("Clinical_Area..spTest_Raise"),
                         QStringLiteral("UPDATE Clinical_Area..tbNote SET N = N + 1 WHERE Code = ?1"));
    exec(QStringLiteral("CREATE TABLE Clinical_Area..tbOther (N INTEGER)"));
    auto checkAlone = [&](const QString& sql) {
        Transaction checking(db());
        db().Open(sql, {QStringLiteral("A")});
        checking.commit();
    };
    auto auditLine = [&] {
        db().CallProc(QStringLiteral("Clinical_Area..spSaveUserLogs"),
                      {QStringLiteral("GC"), QStringLiteral("1002"), QStringLiteral("Cash CM : A")});
    };
    struct Case {
        const char* what;
        std::function<void()> work;
        const char* told; // "" when nothing fails
    };
    const Case cases[] = {
        {"the check committed just before the save's transaction",
         [&] {
             checkAlone(held);
             Transaction saving(db());
             db().Execute(write, {QStringLiteral("A")});
             saving.commit();
         },
         "the transaction that follows then writes it"},
        {"written through a procedure",
         [&] {
             checkAlone(held);
             Transaction saving(db());
             db().CallProc(QStringLiteral("Clinical_Area..spTest_Raise"), {QStringLiteral("A")});
             saving.commit();
         },
         "EXEC Clinical_Area..spTest_Raise ?"},
        {"written outside any transaction",
         [&] {
             checkAlone(held);
             db().Execute(write, {QStringLiteral("A")});
         },
         "a statement outside any transaction then writes it"},
        {"a check that decides the write of another table",
         [&] {
             checkAlone(paidLines);
             Transaction saving(db());
             db().Execute(advice, {QStringLiteral("CM1"), QStringLiteral("A")});
             saving.commit();
         },
         "reads Billing..tbCashAssessment WITH (UPDLOCK, HOLDLOCK) in a transaction of its own, whose lock lets go as "
         "that transaction ends, and the transaction that follows then writes Billing..tbCashCMAdvise by what it read"},
        {"the check in a transaction of its own that writes an audit line",
         [&] {
             Transaction checking(db());
             db().Open(held, {QStringLiteral("A")});
             auditLine();
             checking.commit();
             Transaction saving(db());
             db().Execute(QStringLiteral("UPDATE Clinical_Area..tbNote SET N = N + 3 WHERE Code = ?"),
                          {QStringLiteral("A")});
             saving.commit();
         },
         "in a transaction that wrote Clinical_Area..tbGenericUserLogs and not what it guards, whose lock lets go as "
         "that transaction ends, and the transaction that follows then writes it"},
        {"a deciding check in a transaction of its own that writes an audit line",
         [&] {
             Transaction checking(db());
             db().Open(paidLines, {QStringLiteral("A")});
             auditLine();
             checking.commit();
             Transaction saving(db());
             db().Execute(QStringLiteral("INSERT INTO Billing..tbCashCMAdvise (CMAdviceNumber, TransDate, ORNumber) "
                                         "VALUES (?, '2026-03-11', ?)"),
                          {QStringLiteral("CM3"), QStringLiteral("A")});
             saving.commit();
         },
         "reads Billing..tbCashAssessment WITH (UPDLOCK, HOLDLOCK) in a transaction that wrote "
         "Clinical_Area..tbGenericUserLogs and not what it guards"},
        {"a check in a transaction that writes another table, then a save of the same click",
         [&] {
             Transaction first(db());
             db().Open(held, {QStringLiteral("A")});
             db().Execute(QStringLiteral("INSERT INTO Clinical_Area..tbOther (N) VALUES (1)"));
             first.commit();
             Transaction saving(db());
             db().Execute(QStringLiteral("UPDATE Clinical_Area..tbNote SET N = N + 5 WHERE Code = ?"),
                          {QStringLiteral("A")});
             saving.commit();
         },
         "in a transaction that wrote Clinical_Area..tbOther and not what it guards"},
        {"one read of two tables, one of them written: a check of the line on either",
         [&] {
             Transaction saving(db());
             db().Open(QStringLiteral("SELECT N FROM Clinical_Area..tbNote WITH (UPDLOCK, HOLDLOCK) WHERE Code = ? "
                                      "UNION ALL SELECT N FROM Clinical_Area..tbOther WITH (UPDLOCK, HOLDLOCK)"),
                       {QStringLiteral("A")});
             db().Execute(QStringLiteral("INSERT INTO Clinical_Area..tbOther (N) VALUES (3)"));
             saving.commit();
             Transaction later(db());
             db().Execute(write, {QStringLiteral("A")});
             later.commit();
         },
         ""},
        {"a save that writes another table, then another save answering the next click",
         [&] {
             Transaction first(db());
             db().Open(held, {QStringLiteral("A")});
             db().Execute(QStringLiteral("INSERT INTO Clinical_Area..tbOther (N) VALUES (1)"));
             first.commit();
             answerNextClick();
             Transaction saving(db());
             db().Execute(write, {QStringLiteral("A")});
             saving.commit();
         },
         ""},
        {"check and write in one transaction",
         [&] {
             Transaction saving(db());
             db().Open(held, {QStringLiteral("A")});
             db().Execute(write, {QStringLiteral("A")});
             saving.commit();
             Transaction later(db());
             db().Execute(write, {QStringLiteral("A")});
             later.commit();
         },
         ""},
        {"a deciding check and the write it decides in one transaction",
         [&] {
             Transaction saving(db());
             db().Open(paidLines, {QStringLiteral("A")});
             db().Execute(advice, {QStringLiteral("CM2"), QStringLiteral("A")});
             saving.commit();
             Transaction later(db());
             db().Execute(QStringLiteral("UPDATE Billing..tbCashAssessment SET RecordStatus = 'R' WHERE ORNumber = ?"),
                          {QStringLiteral("A")});
             later.commit();
         },
         ""},
        {"told early, and checked again in the save's transaction",
         [&] {
             checkAlone(held);
             Transaction saving(db());
             db().Open(held, {QStringLiteral("A")});
             db().Execute(write, {QStringLiteral("A")});
             saving.commit();
         },
         ""},
        {"a save refused by its check, rolled back, then another save",
         [&] {
             {
                 Transaction refused(db());
                 db().Open(held, {QStringLiteral("A")});
             }
             Transaction saving(db());
             db().Execute(write, {QStringLiteral("A")});
             saving.commit();
         },
         ""},
        {"the check, then a save answering the next click",
         [&] {
             checkAlone(held);
             answerNextClick();
             Transaction later(db());
             db().Execute(write, {QStringLiteral("A")});
             later.commit();
         },
         ""},
        {"a transaction between that writes another table",
         [&] {
             checkAlone(held);
             Transaction other(db());
             db().Execute(QStringLiteral("INSERT INTO Clinical_Area..tbOther (N) VALUES (2)"));
             other.commit();
             Transaction later(db());
             db().Execute(QStringLiteral("UPDATE Clinical_Area..tbNote SET N = N + 4 WHERE Code = ?"),
                          {QStringLiteral("A")});
             later.commit();
         },
         "SET N = N + 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case a click of its own on a check started afresh: no check of another case
        // is owed, and a fault an earlier case told (each is told once) is told again.
        InstallSaveLockCheck();
        answerNextClick();
        const QStringList found = faults(c.work);
        if (!*c.told) {
            EXPECT_EQ(found, QStringList());
            continue;
        }
        ASSERT_EQ(found.size(), 1);
        EXPECT_TRUE(found[0].contains(QStringLiteral("WITH (UPDLOCK, HOLDLOCK) in a transaction ")))
            << found[0].toStdString();
        EXPECT_TRUE(found[0].contains(QString::fromLatin1(c.told))) << found[0].toStdString();
    }
}

TEST(SaveLockCheck, TellsTheValuesAReadPicksItsRowsBy)
{
    struct Case {
        const char* sql;
        QVariantList values;
        const char* keys; // joined by ","
    };
    const Case cases[] = {
        {"SELECT N FROM Clinical_Area..tbX WHERE Code = ? AND Day = ?", {" A ", 3}, "A,3"},
        {"SELECT N FROM Clinical_Area..tbX WHERE COALESCE(Code, '') = ? AND Code <> ?", {"A", "A"}, "A"},
        {"SELECT N FROM Clinical_Area..tbX WHERE Ward = ? AND Code = ?", {"", QVariant()}, ""},
        // The user's departments pick rows of another table: the list is not keyed by them.
        {"SELECT N FROM Clinical_Area..tbX WHERE Dept IN (SELECT Dept FROM Clinical_Area..tbY WHERE UserID = ?) "
         "AND (Code = ? OR Code = ?)",
         {"U1", "A", "B"},
         "A,B"},
        {"SELECT N FROM (SELECT N, Code FROM Clinical_Area..tbX WHERE Code = ?) x WHERE N > ?", {"A", 0}, "0"},
        // A department's exams joined to their templates: the department picks exams, and
        // tbX's rows only through them.
        {"SELECT a.N FROM Billing..tbY a LEFT JOIN Clinical_Area..tbX b ON b.K = a.K WHERE a.Dept = ?", {"DT"}, ""},
        {"SELECT a.N FROM Billing..tbY a JOIN Clinical_Area..tbX b ON b.K = a.K WHERE a.Dept = ? AND b.Code = ?",
         {"DT", "A"},
         "A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readKeys(QString::fromLatin1(c.sql), c.values, QStringLiteral("Clinical_Area..tbX")).join(u','),
                  QString::fromLatin1(c.keys))
            << c.sql;
}

// A save's "already done?" check moved before its transaction and stripped of its lock
// hint: read outside the transaction, it shows nothing inside. The transaction writing
// the rows the check read, while the program still answers the event the check was made
// in, fails the test. The program's own statements on a table of the hospital's (a test's
// own look at the rows is no part of a save, and passes).
class FreeCheckBeforeItsTransactionTest : public DbTest {
protected:
    const QString check = QStringLiteral("SELECT RequestNum FROM Clinical_Area..tbECGMaster WHERE RequestNum = ?");
    const QString held =
        QStringLiteral("SELECT ResultStatus FROM Clinical_Area..tbECGMaster WITH (UPDLOCK, HOLDLOCK) WHERE RequestNum = ?");
    void SetUp() override
    {
        DbTest::SetUp();
        for (int i = 1; i <= 6; ++i)
            exec(QStringLiteral("INSERT INTO Clinical_Area..tbECGMaster (RequestNum, ResultStatus) VALUES (?, '')"),
                 {QStringLiteral("E%1").arg(i)});
    }
    void markReported(const QString& request)
    {
        db().CallProc(QStringLiteral("Clinical_Area..spECG_UpdateRequestStatus"), {request});
    }
};

TEST_F(FreeCheckBeforeItsTransactionTest, CaughtWhenTheSaveWritesTheRowsItReadInTheSameEvent)
{
    QObject window;
    struct Case {
        const char* what;
        std::function<void(const QString& request)> work; // each case on a request of its own
        bool caught;
    };
    const Case cases[] = {
        {"the check moved before the transaction",
         [&](const QString& r) {
             db().Open(check, {u' ' + r + u' '});
             Transaction tx(db());
             markReported(r);
             tx.commit();
         },
         true},
        {"a list read before the click that saves",
         [&](const QString& r) {
             db().Open(check, {r});
             QEvent click(QEvent::User);
             QCoreApplication::sendEvent(&window, &click);
             Transaction tx(db());
             markReported(r);
             tx.commit();
         },
         false},
        {"another request's row",
         [&](const QString& r) {
             db().Open(check, {QStringLiteral("E6")});
             Transaction tx(db());
             markReported(r);
             tx.commit();
         },
         false},
        {"told early, and checked again inside under its lock",
         [&](const QString& r) {
             db().Open(check, {r});
             Transaction tx(db());
             db().Open(held, {r});
             markReported(r);
             tx.commit();
         },
         false},
        {"a test's own look at the row",
         [&](const QString& r) {
             {
                 const TestsOwnSql own;
                 db().Open(check, {r});
             }
             Transaction tx(db());
             markReported(r);
             tx.commit();
         },
         false},
    };
    int request = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString r = QStringLiteral("E%1").arg(++request);
        const QStringList found = faults([&] { c.work(r); });
        if (!c.caught) {
            EXPECT_EQ(found, QStringList());
            continue;
        }
        ASSERT_EQ(found.size(), 1);
        EXPECT_TRUE(found[0].contains(QStringLiteral("A save's check reads Clinical_Area..tbECGMaster without WITH "
                                                     "(UPDLOCK, HOLDLOCK) before its transaction begins")))
            << found[0].toStdString();
        EXPECT_TRUE(found[0].contains(check) && found[0].contains(QStringLiteral("spECG_UpdateRequestStatus")))
            << found[0].toStdString();
    }
}
