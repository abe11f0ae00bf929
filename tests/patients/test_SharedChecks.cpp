/*
 * Exercises the shared patient checks against a seeded database, with message boxes answered
 * through the test's messages fake: the company account lookup, the already-requested and
 * processed-today prompts, and the next generic result number. The result-number tests first set
 * G.ResultMasterTable, the table GetNextGenericResultID reads. A second SQLite connection shows
 * that a number read inside one Transaction holds the table against another saver until that
 * transaction commits.
 */
#include "data/AppError.h"
#include "data/DbError.h"
#include "data/Globals.h"
#include "patients/SharedChecks.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

namespace {

class SharedChecksTest : public DbTest {
protected:
    void addRequest(const char* num, const char* item, const char* dept, const char* status, const char* requested,
                    const QVariant& processed = QVariant())
    {
        // Every request belongs to patient A10; a null status is bound as a null QVariant so
        // RecordStatus stays empty, and ProcessDate stays null unless given.
        exec(QStringLiteral("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, IDNum, ItemID, RevenueID, RecordStatus, RequestDate, ProcessDate) "
                            "VALUES (?, 'A10', ?, ?, ?, ?, ?)"),
             {QLatin1String(num), QLatin1String(item), QLatin1String(dept),
              status ? QVariant(QLatin1String(status)) : QVariant(), QLatin1String(requested), processed});
    }
};

TEST_F(SharedChecksTest, CompanyAccountIsOneOfTheCompaniesInUse)
{
    seeds::Company(db()).account("C1").insert();
    // C2 is seeded with status I, so it must not count as a company in use.
    seeds::Company(db()).account("C2").status("I").insert();
    EXPECT_TRUE(HasCompanyAccount(QStringLiteral("C1")));
    EXPECT_FALSE(HasCompanyAccount(QStringLiteral("C2")));
    EXPECT_FALSE(HasCompanyAccount(QStringLiteral("00012345")));   // a personal account
    // An account carrying a quoted OR clause must match no company at all.
    EXPECT_FALSE(HasCompanyAccount(QStringLiteral("C1' OR '1'='1")));
}

TEST_F(SharedChecksTest, AlreadyRequestedShowsWhenAndRefuses)
{
    addRequest("1", "LB1", "LB", nullptr, "2026-03-10 07:05:00");
    messages->expect(QStringLiteral("Item is already requested. Time: 03/10/2026 07:05:00 AM"));
    // Blanks around each argument are trimmed before matching; a match returns true after one
    // OK-only box giving the request time.
    EXPECT_TRUE(CheckExamStatus(QStringLiteral("  A10 "), QStringLiteral(" LB1"), QStringLiteral("LB ")));
    ASSERT_EQ(messages->shown().size(), 1);
    EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Message"));
    EXPECT_EQ(messages->shown()[0].style, int(vbOKOnly));

    // A different department or item matches nothing, returns false and shows no further box.
    EXPECT_FALSE(CheckExamStatus(QStringLiteral("A10"), QStringLiteral("LB1"), QStringLiteral("XR")));
    EXPECT_FALSE(CheckExamStatus(QStringLiteral("A10"), QStringLiteral("LB2"), QStringLiteral("LB")));
    EXPECT_EQ(messages->shown().size(), 1);
}

TEST_F(SharedChecksTest, ProcessedTodayAsksWhetherToRepeat)
{
    addRequest("2", "XR1", "XR", "X", "2026-03-10 06:00:00", QStringLiteral("2026-03-10 08:30:00"));
    const QString question = QStringLiteral("This Request has been PROCCESSED TODAY AT 03/10/2026 08:30:00 AM! Do you wish to REPEAT it ?");
    // Yes makes CheckExamPosted return false and No returns true, each after the same Yes/No
    // critical question.
    messages->expect(question, vbYes);
    EXPECT_FALSE(CheckExamPosted(QStringLiteral("A10"), QStringLiteral("XR1"), QStringLiteral("XR")));   // repeat: let it through
    messages->expect(question, vbNo);
    EXPECT_TRUE(CheckExamPosted(QStringLiteral("A10"), QStringLiteral("XR1"), QStringLiteral("XR")));
    ASSERT_EQ(messages->shown().size(), 2);
    EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Message "));
    EXPECT_EQ(messages->shown()[0].style, vbYesNo | vbCritical);

    // An item with no request row returns false without asking anything.
    EXPECT_FALSE(CheckExamPosted(QStringLiteral("A10"), QStringLiteral("XR9"), QStringLiteral("XR")));
    EXPECT_EQ(messages->shown().size(), 2);
}

TEST_F(SharedChecksTest, NextResultNumberIsTheHighestPlusOne)
{
    G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster");
    // An empty table gives 1; NULL ResultIDs are skipped, so 7, 41 and NULL give 42.
    EXPECT_EQ(GetNextGenericResultID(), QStringLiteral("1"));
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericMaster (IDNum, ResultID) VALUES ('A', 7), ('B', 41), ('C', NULL)"));
    EXPECT_EQ(GetNextGenericResultID(), QStringLiteral("42"));

    G.ResultMasterTable.clear();   // no revenue chosen yet
    EXPECT_THROW(GetNextGenericResultID(), AppError);
    // A table name carrying extra SQL is refused with AppError, like an empty name.
    G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster; DROP TABLE x");
    EXPECT_THROW(GetNextGenericResultID(), AppError);
}

TEST_F(SharedChecksTest, NumberTakenInASaveHoldsOffASecondSaver)
{
    G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster");
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericMaster (IDNum, ResultID) VALUES ('A', 41)"));
    auto other = Connection::openSqlite(dbPath());
    other->setCommandTimeout(0);   // give up at once instead of waiting

    // The first saver takes 42 inside its transaction; until it commits, the second connection
    // cannot begin a Transaction and, with a timeout of 0, throws DbError at once.
    Transaction first(db());
    EXPECT_EQ(GetNextGenericResultID(first), QStringLiteral("42"));
    SetCurrentConnection(other.get());
    EXPECT_THROW({ Transaction second(*other); }, DbError);   // the number is held
    SetCurrentConnection(&db());
    // Row 42 is written before the commit, so the second saver, once free, reads 43.
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericMaster (IDNum, ResultID) VALUES ('B', 42)"));
    first.commit();

    SetCurrentConnection(other.get());
    {
        Transaction second(*other);
        EXPECT_EQ(GetNextGenericResultID(second), QStringLiteral("43"));
        second.commit();
    }
    SetCurrentConnection(&db());
}

TEST_F(SharedChecksTest, NumberForASaveNeedsItsTransaction)
{
    G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster");
    Transaction tx(db());
    tx.commit();
    // Asking for a number through a transaction that has already committed throws DbError.
    EXPECT_THROW(GetNextGenericResultID(tx), DbError);
}

TEST_F(SharedChecksTest, TheSavesNumberIsReadUnderAnUpdateLockHeldToTheEndOfTheSave)
{
    G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster");
    QStringList sent;
    Connection::StatementObserver previous;
    // The observer passes each statement on to the one it replaced and records it; the old
    // observer is put back after the save.
    previous = Connection::setStatementObserver([&](const QString& sql) {
        previous(sql);
        sent << sql;
    });
    {
        Transaction tx(db());   // an empty table: the lock covers it too
        EXPECT_EQ(GetNextGenericResultID(tx), QStringLiteral("1"));
        tx.commit();
    }
    Connection::setStatementObserver(previous);
    const QStringList reads = sent.filter(QStringLiteral("Clinical_Area..tbGenericMaster"));
    // Exactly one statement names the table, and it reads WITH (UPDLOCK, HOLDLOCK) so the lock
    // lasts until the transaction ends.
    ASSERT_EQ(reads.size(), 1) << sent.join(u'\n').toStdString();
    EXPECT_TRUE(reads[0].contains(QStringLiteral("FROM Clinical_Area..tbGenericMaster WITH (UPDLOCK, HOLDLOCK)")))
        << reads[0].toStdString();
}

}
