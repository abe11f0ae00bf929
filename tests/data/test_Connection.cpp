#include "data/DbError.h"
#include "data/ServerClock.h"
#include "data/SideConnection.h"
#include "db/StandIns.h"
#include "tests/support/FakeTdsServer.h"
#include "tests/support/SqlDialect.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <stdexcept>

class ConnectionTest : public DbTest {
protected:
    // These tests drive the connection with statements of their own, on tables they make.
    TestsOwnSql own;

    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("CREATE TABLE Clinical_Area..tbNote (Code TEXT COLLATE NOCASE, Remark TEXT, Amount REAL, At TEXT)"));
    }
};

TEST_F(ConnectionTest, QuotesAndSqlInValuesAreStoredAndFoundAsPlainData)
{
    const QStringList values = {QStringLiteral("O'Brien"), QStringLiteral("x' or '1'='1"),
                                QStringLiteral("'; DROP TABLE Clinical_Area..tbNote; --")};
    for (const QString& v : values)
        EXPECT_EQ(exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code, Remark) VALUES (?, ?)"), {v, v}), 1);
    for (const QString& v : values) {
        const Recordset rs = db().Open(QStringLiteral("SELECT Remark FROM Clinical_Area..tbNote WHERE Code = ?"), {v});
        ASSERT_EQ(rs.RecordCount(), 1) << v.toStdString();
        EXPECT_EQ(rs.text(QStringLiteral("Remark")), v);
    }
    // The injection attempt matches nothing beyond its own row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote")).toInt(), 3);
}

TEST_F(ConnectionTest, TextComparesWithoutRegardToCaseAndEmptyBoxesBindEmptyText)
{
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code, Remark) VALUES (?, ?)"), {QStringLiteral("gc"), QString()});
    EXPECT_EQ(db().Open(QStringLiteral("SELECT * FROM CLINICAL_AREA..TBNOTE WHERE Code = ?"), {QStringLiteral("GC")}).RecordCount(), 1);
    // A null QString is an empty box, stored as "" and not as NULL.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote WHERE Remark = ''")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote WHERE Remark IS NULL")).toInt(), 0);
}

TEST_F(ConnectionTest, ATextHoldingHalfACharacterIsNeverWritten)
{
    // Whole characters of every kind are stored as UTF-8 and read back unchanged.
    const QString whole = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9 \xF0\x9F\x87\xB5\xF0\x9F\x87\xAD "
                                            "\xE0\xB8\x81\xE0\xB8\xB3 e\xCC\x81");
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code, Remark) VALUES ('W', ?)"), {whole});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Remark FROM Clinical_Area..tbNote WHERE Code = 'W'")).toString(), whole);
    EXPECT_EQ(scalar(QStringLiteral("SELECT hex(Remark) FROM Clinical_Area..tbNote WHERE Code = 'W'")).toString(),
              QString::fromLatin1(whole.toUtf8().toHex().toUpper()));
    // Half of a pair, at the end, at the start or alone in the middle: refused, nothing sent.
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    for (const QString& half : {QStringLiteral("NOTE ") + grin.at(0), grin.at(1) + QStringLiteral(" NOTE"),
                                QStringLiteral("A") + grin.at(0) + QStringLiteral("B") + grin.at(1)}) {
        try {
            exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code, Remark) VALUES ('H', ?)"), {half});
            ADD_FAILURE() << "written";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), Connection::halfCharacterMessage());
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote WHERE Code = 'H'")).toInt(), 0);
}

TEST_F(ConnectionTest, DatesBindAsSortableTextAndGetDateIsTheServerClock)
{
    fixClock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code, At) VALUES ('A', ?)"),
         {QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))});
    EXPECT_EQ(scalar(QStringLiteral("SELECT At FROM Clinical_Area..tbNote")).toString(), QStringLiteral("2026-01-02 03:04:05"));
    EXPECT_EQ(db().readServerClock(), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(db().serverNow(), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
}

TEST_F(ConnectionTest, DatabaseErrorsCarryTheDatabasesMessage)
{
    try {
        db().Open(QStringLiteral("SELECT Nope FROM Clinical_Area..tbNote"));
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no such column"))) << e.message().toStdString();
    }
    try {
        db().CallProc(QStringLiteral("Clinical_Area..spDoesNotExist"), {1});
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Could not find stored procedure 'Clinical_Area..spDoesNotExist'."));
    }
}

TEST_F(ConnectionTest, SqlProcedurePadsMissingArgumentsWithNull)
{
    StandIns::addSqlProc(QStringLiteral("Clinical_Area..spTest_Echo"),
                         QStringLiteral("SELECT ?1 AS A, ?2 AS B, ?1 || '!' AS C"));
    const Recordset rs = db().CallProc(QStringLiteral("CLINICAL_AREA.dbo.spTest_Echo"), {QStringLiteral("x")});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("A")), QStringLiteral("x"));
    EXPECT_TRUE(rs.isNull(QStringLiteral("B")));
    EXPECT_EQ(rs.text(QStringLiteral("C")), QStringLiteral("x!"));
    // Extra arguments are ignored.
    EXPECT_EQ(db().CallProc(QStringLiteral("Clinical_Area..spTest_Echo"), {1, 2, 3}).text(QStringLiteral("B")), QStringLiteral("2"));
}

// On the embedded file a call goes straight to its stand-in; the statement observer
// still sees the EXEC text SQL Server would get, and never the stand-in's own SQL.
TEST_F(ConnectionTest, TheObserverSeesACallAsItsExecText)
{
    StandIns::addSqlProc(QStringLiteral("Clinical_Area..spTest_Echo"), QStringLiteral("SELECT ?1 || ?2 AS A"));
    QStringList seen;
    Connection::StatementObserver previous;
    previous = Connection::setStatementObserver([&](const QString& sql) {
        previous(sql);
        seen << sql;
    });
    EXPECT_EQ(db().CallProc(QStringLiteral("Clinical_Area..spTest_Echo"), {1, 2}).text(QStringLiteral("A")),
              QStringLiteral("12"));
    QVector<QVariant> row;
    auto stream = db().CallProcStream(QStringLiteral("Clinical_Area..spTest_Echo"), {3});
    EXPECT_TRUE(stream->next(row));
    Connection::setStatementObserver(previous);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("EXEC Clinical_Area..spTest_Echo ?, ?"),
                                 QStringLiteral("EXEC Clinical_Area..spTest_Echo ?")}));
}

TEST_F(ConnectionTest, TransactionRollsBackUnlessCommitted)
{
    {
        Transaction tx(db());
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES ('A')"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote")).toInt(), 0);
    {
        Transaction tx(db());
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES ('B')"));
        tx.commit();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote")).toInt(), 1);
    // A failure inside a nested part makes the whole save roll back.
    {
        Transaction outer(db());
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES ('C')"));
        {
            Transaction inner(db());
            exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES ('D')"));
        }
        EXPECT_THROW(outer.commit(), DbError);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote")).toInt(), 1);
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(ConnectionTest, TwoConnectionsNeverShareACounterTakenInsideATransaction)
{
    exec(QStringLiteral("CREATE TABLE Clinical_Area..tbCounter (N INTEGER)"));
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbCounter VALUES (0)"));
    auto other = Connection::openSqlite(dbPath());
    other->setCommandTimeout(5);
    auto take = [](Connection& c) {
        Transaction tx(c);
        const int n = c.scalar(QStringLiteral("SELECT N FROM Clinical_Area..tbCounter WITH (UPDLOCK, HOLDLOCK)")).toInt() + 1;
        c.Execute(QStringLiteral("UPDATE Clinical_Area..tbCounter SET N = ?"), {n});
        tx.commit();
        return n;
    };
    Transaction first(db());
    const int a = db().scalar(QStringLiteral("SELECT N FROM Clinical_Area..tbCounter WITH (UPDLOCK, HOLDLOCK)")).toInt() + 1;
    // The second program cannot even start its transaction while the first holds it.
    other->setCommandTimeout(0);
    EXPECT_THROW(take(*other), DbError);
    db().Execute(QStringLiteral("UPDATE Clinical_Area..tbCounter SET N = ?"), {a});
    first.commit();
    other->setCommandTimeout(5);
    EXPECT_EQ(take(*other), a + 1);
}

TEST_F(ConnectionTest, StatementsArePreparedOnceAndProcCallsBindTheirArguments)
{
    for (int i = 0; i < 3; ++i)
        db().Open(QStringLiteral("SELECT * FROM Clinical_Area..tbNote WHERE Code = ?"), {i});
    const int cached = db().cachedStatementCount();
    db().Open(QStringLiteral("SELECT * FROM Clinical_Area..tbNote WHERE Code = ?"), {QStringLiteral("z")});
    EXPECT_EQ(db().cachedStatementCount(), cached);
    EXPECT_EQ(Connection::procCallText(QStringLiteral("Clinical_Area..spGeneric_GetPatient"), 3),
              QStringLiteral("EXEC Clinical_Area..spGeneric_GetPatient ?, ?, ?"));
    EXPECT_EQ(Connection::procCallText(QStringLiteral("Clinical_Area..spX"), 0), QStringLiteral("EXEC Clinical_Area..spX"));
    // On SQL Server dates stay dates, on the embedded engine they become sortable text.
    const QDateTime t(QDate(2026, 5, 6), QTime(7, 8, 9));
    EXPECT_EQ(Connection::bindValue(t, Connection::Engine::SqlServer).toDateTime(), t);
    EXPECT_EQ(Connection::bindValue(t, Connection::Engine::Sqlite).toString(), QStringLiteral("2026-05-06 07:08:09"));
    EXPECT_EQ(Connection::bindValue(QString(), Connection::Engine::SqlServer).toString(), QStringLiteral(""));
    EXPECT_FALSE(Connection::bindValue(QString(), Connection::Engine::SqlServer).isNull());
    EXPECT_TRUE(Connection::bindValue(QVariant(), Connection::Engine::SqlServer).isNull());
}

// -- faults a busy file, a failing save or a nested statement must not turn into lost
// protection or a crash ------------------------------------------------------------

TEST_F(ConnectionTest, ABeginRefusedByAnotherProgramsLockLeavesNoTransactionBehind)
{
    auto other = Connection::openSqlite(dbPath());
    auto holder = std::make_unique<Transaction>(*other);   // another program is saving
    db().setCommandTimeout(0);
    EXPECT_THROW({ Transaction tx(db()); }, DbError);
    EXPECT_EQ(db().transactionDepth(), 0);
    holder->commit();
    holder.reset();

    // The next save is one transaction again: its failure takes its first row with it.
    try {
        Transaction tx(db());
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES ('A')"));
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbNoSuchTable (Code) VALUES ('B')"));
        tx.commit();
        FAIL() << "the second insert should fail";
    } catch (const DbError&) {
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote")).toInt(), 0);
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(ConnectionTest, AProcedureFailingHalfWayThroughASaveLeavesNothingSaved)
{
    StandIns::addProc(QStringLiteral("Clinical_Area..spTest_HalfSave"), [](Connection& c, const QVariantList& args) {
        c.Execute(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES (?)"), {args.value(0)});
        c.Execute(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Nope) VALUES (1)"));
        return Recordset();
    });
    try {
        Transaction tx(db());
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES ('HEAD')"));
        db().CallProc(QStringLiteral("Clinical_Area..spTest_HalfSave"), {QStringLiteral("LINE")});
        tx.commit();
    } catch (const DbError&) {
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote")).toInt(), 0);
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(ConnectionTest, AFullDiskFailsTheSaveWholeAndTheNextSaveWorks)
{
    const int pages = scalar(QStringLiteral("PRAGMA page_count")).toInt();
    exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 2));
    const QString big(20000, u'x');
    try {
        Transaction tx(db());
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES ('HEAD')"));
        for (int i = 0; i < 20; ++i)
            exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code, Remark) VALUES ('LINE', ?)"), {big});
        tx.commit();
        FAIL() << "the file cannot grow";
    } catch (const DbError&) {
    }
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote")).toInt(), 0);
    exec(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    {
        Transaction tx(db());
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES ('AFTER')"));
        tx.commit();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote")).toInt(), 1);
}

TEST_F(ConnectionTest, StatementsNestedInAFunctionNeverFreeOrMoveTheOuterStatement)
{
    // A function stand-in that runs statements of its own, a new text each call, while
    // the statement that called it still reads its rows.
    static int calls = 0;
    StandIns::addFunction(QStringLiteral("Clinical_Area.dbo.fn_TestNested"), 1, [](Connection& c, const QVariantList& a) {
        ++calls;
        return c.scalar(QStringLiteral("SELECT ? + %1 AS N").arg(calls), {a.value(0)});
    });
    for (int i = 0; i < 5; ++i)
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code, Amount) VALUES (?, ?)"), {QString::number(i), i});

    // The cache sizes that matter: empty, around the hash's growth steps, and just
    // under its limit (a nested statement then empties it).
    for (const int filled : {0, 7, 8, 15, 16, 63, 64, Connection::kStatementCacheLimit - 2,
                             Connection::kStatementCacheLimit - 1}) {
        auto c = Connection::openSqlite(dbPath());
        for (int k = 0; c->cachedStatementCount() < filled; ++k)
            c->scalar(QStringLiteral("SELECT %1 AS Filler").arg(k));
        calls = 0;
        const Recordset rs = c->Open(QStringLiteral(
            "SELECT Code, Clinical_Area.dbo.fn_TestNested(Amount) AS N FROM Clinical_Area..tbNote ORDER BY Code"));
        ASSERT_EQ(rs.RecordCount(), 5) << filled;
        EXPECT_EQ(rs.columnCount(), 2) << filled;
        EXPECT_EQ(calls, 5) << filled;
        // The same text again runs from the cache with its columns intact.
        EXPECT_EQ(c->Open(QStringLiteral("SELECT Code, Clinical_Area.dbo.fn_TestNested(Amount) AS N "
                                         "FROM Clinical_Area..tbNote ORDER BY Code")).text(4, QStringLiteral("Code")),
                  QStringLiteral("4"))
            << filled;
    }
    // The connection opened before the function was added keeps calling its own
    // functions safely.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Clinical_Area.dbo.fn_IsHMO('NONE')")).toString(), QStringLiteral("N"));
}

TEST_F(ConnectionTest, AFailedOpenLeavesNoConnectionInUse)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        warnings << m;
    });
    QTemporaryDir dir;
    EXPECT_THROW(Connection::openSqlite(dir.filePath(QStringLiteral("no/such/folder/x.db")), true), DbError);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.filter(QStringLiteral("still in use")).isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST_F(ConnectionTest, AWriteThatCannotGetTheLockSaysSoAndAReadNeverWaitsOnAWriter)
{
    auto other = Connection::openSqlite(dbPath());
    Transaction holder(*other);
    other->Execute(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES ('NOT YET')"));

    // However long statements may run, the embedded file's lock is waited for briefly.
    db().setCommandTimeout(120);
    EXPECT_EQ(db().commandTimeout(), 120);
    EXPECT_LE(db().lockWaitSeconds(), Connection::kEmbeddedLockWaitSeconds);

    db().setCommandTimeout(0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote")).toInt(), 0);
    try {
        Transaction tx(db());
        FAIL() << "the lock is held";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), Connection::busyMessage());
    }
    EXPECT_EQ(db().transactionDepth(), 0);
}

// The write gate is never waited for with the write lock held. Asked with the lock
// held it may only have the lock given back: the write then starts again from the
// question asked before the lock is taken, while another program may save, for a
// transaction and for a write outside one alike. The commit of a transaction asks only
// whether to refuse.
TEST_F(ConnectionTest, AGateThatMustWaitHasTheLockGivenBackAndTheWriteStartsAgain)
{
    auto other = Connection::openSqlite(dbPath());
    other->setCommandTimeout(0);
    QStringList calls;
    int waitFirst = 0;
    db().setWriteGate([&](Connection::GateCall call) -> Connection::GateAnswer {
        using Call = Connection::GateCall;
        calls << (call == Call::BeforeTransaction ? QStringLiteral("before")
                  : call == Call::LockHeld        ? QStringLiteral("held")
                                                  : QStringLiteral("commit"));
        if (call == Call::BeforeTransaction && waitFirst == 1) {
            // The lock was given back: another program saves at once.
            Transaction theirs(*other);
            other->Execute(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES ('THEIRS')"));
            theirs.commit();
        }
        if (call == Call::LockHeld && waitFirst++ == 0)
            return {QString(), true};
        return {};
    });
    {
        Transaction tx(db());
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES ('MINE')"));
        tx.commit();
    }
    EXPECT_EQ(calls, (QStringList{"before", "held", "before", "held", "commit"}));

    calls.clear();
    waitFirst = 0;
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES ('ALONE')"));
    EXPECT_EQ(calls, (QStringList{"held", "before", "held"}));

    // A refusal with the lock held gives the lock back and writes nothing.
    calls.clear();
    db().setWriteGate([&](Connection::GateCall call) -> Connection::GateAnswer {
        return {call == Connection::GateCall::LockHeld ? QStringLiteral("Refused.") : QString()};
    });
    try {
        Transaction tx(db());
        FAIL() << "refused";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Refused."));
        EXPECT_EQ(e.retry(), DbError::Retry::No);
    }
    EXPECT_THROW(exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES ('REFUSED')")), DbError);
    EXPECT_EQ(db().transactionDepth(), 0);
    {
        Transaction theirs(*other);
        theirs.commit();
    }
    db().setWriteGate(nullptr);

    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(Code, ' ') FROM (SELECT Code FROM Clinical_Area..tbNote ORDER BY rowid)"))
                  .toString(),
              QStringLiteral("THEIRS MINE THEIRS ALONE"));
}

// A transaction that waits more than a moment for another program's write lock shows
// that it waits (through the connection's lock wait), and takes the lock once it is free.
TEST_F(ConnectionTest, ATransactionWaitingForAnotherProgramsLockShowsItWaits)
{
    auto other = Connection::openSqlite(dbPath());
    auto holder = std::make_unique<Transaction>(*other);
    other->Execute(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES ('THEIRS')"));
    db().setCommandTimeout(30);
    int shown = 0;
    int polls = 0;
    int limit = 0;
    QElapsedTimer waited;
    qint64 shownAfter = -1;
    db().setLockWait([&](const std::function<bool()>& stillWaiting, int limitSeconds) {
        ++shown;
        shownAfter = waited.elapsed();
        limit = limitSeconds;
        while (stillWaiting()) {
            // The other program ends its save a while after the wait is shown.
            if (++polls == 5) {
                holder->commit();
                holder.reset();
            }
        }
    });
    waited.start();
    {
        Transaction tx(db());
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES ('MINE')"));
        tx.commit();
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(limit, Connection::kEmbeddedLockWaitSeconds);
    EXPECT_GE(shownAfter, Connection::kQuietLockWaitMs - 50);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote")).toInt(), 2);

    // A wait that outlasts the limit ends with the busy message, the lock never taken.
    db().setCommandTimeout(1);
    waited.restart();
    Transaction again(*other);
    try {
        Transaction tx(db());
        FAIL() << "the lock is held";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), Connection::busyMessage());
    }
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(shown, 2);
    EXPECT_GE(waited.elapsed(), 1000 - 50);
    db().setLockWait(nullptr);
}

// Work between the user's (a poll, a list's next page) reads through a connection of
// its own beside the program's: it sees what the program saved, leaves the program's
// open result alone, takes the program's time-out, and follows the program to another
// connection.
TEST_F(ConnectionTest, ASideConnectionReadsBesideTheProgramsAndFollowsIt)
{
    for (const char* code : {"A", "B", "C"})
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES (?)"), {QString::fromLatin1(code)});
    SideConnection side;
    Connection& s = side.get();
    EXPECT_NE(&s, &db());
    EXPECT_EQ(s.filePath(), db().filePath());
    EXPECT_EQ(&side.get(), &s);   // kept open from one use to the next

    Connection::EmbeddedOnlySql fixture;
    auto rows = db().OpenStream(QStringLiteral("SELECT Code FROM Clinical_Area..tbNote ORDER BY Code"));
    QVector<QVariant> row;
    ASSERT_TRUE(rows->next(row));
    EXPECT_EQ(side.get().scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote")).toInt(), 3);
    ASSERT_TRUE(rows->next(row));   // the program's result reads on
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("B"));
    EXPECT_FALSE(rows->interrupted());
    rows.reset();

    db().setCommandTimeout(2);
    EXPECT_EQ(side.get().lockWaitSeconds(), 2);

    auto other = Connection::openSqlite(dbPath());
    SetCurrentConnection(other.get());
    const QString before = s.connectionName();
    EXPECT_NE(side.get().connectionName(), before);
    SetCurrentConnection(&db());
    side.release();
    EXPECT_FALSE(side.isOpen());
}

TEST_F(ConnectionTest, AStreamStopsForAnotherStatementOrReadsItsRestFirst)
{
    // Code "D" cannot be read (a function fails on it).
    StandIns::addFunction(QStringLiteral("Clinical_Area.dbo.fn_TestNested"), 1, [](Connection&, const QVariantList& a) {
        if (a.value(0).toString() == QLatin1String("D"))
            throw std::runtime_error("the disk cannot be read");
        return a.value(0);
    });
    for (const char* code : {"A", "B", "C", "D"})
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Code) VALUES (?)"), {QString::fromLatin1(code)});
    const auto c = Connection::openSqlite(dbPath()); // with the function
    const QString sql = QStringLiteral("SELECT Code FROM Clinical_Area..tbNote ORDER BY Code");
    const auto next = [](RowStream& rows) {
        QVector<QVariant> row;
        return rows.next(row) ? row.value(0).toString() : QStringLiteral("(end)");
    };

    // Left to stop: the stream ends where it stood.
    auto stopping = c->OpenStream(sql);
    EXPECT_EQ(next(*stopping), QStringLiteral("A"));
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote")).toInt(), 4);
    EXPECT_EQ(next(*stopping), QStringLiteral("(end)"));
    EXPECT_TRUE(stopping->interrupted());

    // Reading its rest first: every row as it stood when the query ran, though the
    // statement after it deletes one.
    auto reading = c->OpenStream(sql, {}, Connection::BeforeOtherStatements::ReadTheRest);
    EXPECT_EQ(next(*reading), QStringLiteral("A"));
    EXPECT_EQ(c->Execute(QStringLiteral("DELETE FROM Clinical_Area..tbNote WHERE Code = 'B'")), 1);
    EXPECT_EQ(next(*reading), QStringLiteral("B"));
    EXPECT_EQ(next(*reading), QStringLiteral("C"));
    EXPECT_EQ(next(*reading), QStringLiteral("D"));
    EXPECT_EQ(next(*reading), QStringLiteral("(end)"));
    EXPECT_FALSE(reading->interrupted());

    // A row that cannot be read on the way is told once the rows before it are handed out
    // (in the order the table keeps them: each row is made as it is read).
    auto failing = c->OpenStream(QStringLiteral("SELECT Clinical_Area.dbo.fn_TestNested(Code) AS Code "
                                                "FROM Clinical_Area..tbNote"),
                                 {}, Connection::BeforeOtherStatements::ReadTheRest);
    EXPECT_EQ(next(*failing), QStringLiteral("A"));
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote")).toInt(), 3);
    EXPECT_EQ(next(*failing), QStringLiteral("C"));
    try {
        next(*failing);
        ADD_FAILURE() << "the row that cannot be read was not told";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("the disk cannot be read"))) << e.message().toStdString();
    }
}

// -- the SQL Server path, as far as it goes without a server ------------------------

TEST(OdbcConnection, TheLoginsValuesAreQuotedSoTheyCannotAddAttributes)
{
    const QString password = QStringLiteral("x;DRIVER={/tmp/evil.so}};PWD=y");
    const QString s = Connection::odbcConnectionString(
        QStringLiteral("DRIVER={FreeTDS};SERVER=hospital-db;PORT=1433;"), QStringLiteral("clerk;1"), password);
    const auto attrs = Connection::odbcAttributes(s);
    QStringList keys;
    for (const auto& a : attrs)
        keys << a.first;
    EXPECT_EQ(keys, QStringList({QStringLiteral("DRIVER"), QStringLiteral("SERVER"), QStringLiteral("PORT"),
                                 QStringLiteral("UID"), QStringLiteral("PWD")}));
    EXPECT_EQ(attrs[0].second, QStringLiteral("FreeTDS"));
    EXPECT_EQ(attrs[3].second, QStringLiteral("clerk;1"));
    EXPECT_EQ(attrs[4].second, password);
}

TEST(OdbcConnection, EveryStatementCarriesTheCommandTimeoutOnItsHandle)
{
    // The driver manager's trace records what the program sets on each statement handle
    // of the driver it uses with SQL Server. (The driver manager reads its settings once
    // a process: this runs before other ODBC tests.)
    FakeTdsServer server;
    server.answer(QStringLiteral("SELECT 1 AS One"), {QStringLiteral("One")}, {{1}});
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("odbc-trace.log"));
    {
        QFile ini(dir.filePath(QStringLiteral("odbcinst.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[ODBC]\nTrace=Yes\nTraceFile=%1\n\n[FreeTDS]\nDriver=libtdsodbc.so\n").arg(trace).toUtf8());
    }
    const QByteArray previous = qgetenv("ODBCSYSINI");
    qputenv("ODBCSYSINI", dir.path().toUtf8());
    {
        auto c = Connection::openOdbc(server.connectionString(), QStringLiteral("brevanta"), QStringLiteral("secret"));
        ASSERT_EQ(c->engine(), Connection::Engine::SqlServer);
        TestsOwnSql own;
        c->setCommandTimeout(17);
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT 1 AS One")).toInt(), 1);
        c->setCommandTimeout(120);
        c->Execute(QStringLiteral("CREATE TABLE t (x INTEGER)"));
    }
    if (previous.isEmpty())
        qunsetenv("ODBCSYSINI");
    else
        qputenv("ODBCSYSINI", previous);
    QFile f(trace);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no driver-manager trace";
    const QString log = QString::fromUtf8(f.readAll());
    // "Attribute = SQL_ATTR_QUERY_TIMEOUT" followed by "Value = 0x11" (17), then 0x78 (120).
    static const QRegularExpression set(QStringLiteral("SQL_ATTR_QUERY_TIMEOUT\\s+Value = (0x[0-9a-f]+)"));
    QList<qulonglong> values;
    for (auto it = set.globalMatch(log); it.hasNext();)
        values << it.next().captured(1).toULongLong(nullptr, 16);
    EXPECT_TRUE(values.contains(17)) << log.left(2000).toStdString();
    EXPECT_TRUE(values.contains(120));
}

// The hospital's procedures take dates as "MM/dd/yyyy hh:mm:ss AM/PM" text: whatever the
// login's language, every session reads them month first. The setting is the session's
// only when sent as a batch of its own, before the program's first statement; a login
// again (the program's way back after a lost connection) starts a new session with it.
TEST(OdbcConnection, EverySessionReadsDatesMonthFirstFromItsStart)
{
    FakeTdsServer server;
    QStringList observed;
    const Connection::StatementObserver previous = Connection::setStatementObserver([&](const QString& sql) {
        observed << sql;
    });
    for (int login = 0; login < 2; ++login) {
        auto c = Connection::openOdbc(server.connectionString(QStringLiteral("DATABASE=Clinical_Area;")),
                                      QStringLiteral("brevanta"), QStringLiteral("secret"));
        SetCurrentConnection(c.get());
        // The polls read beside the program's connection: on SQL Server, through it.
        SideConnection polls;
        EXPECT_EQ(&polls.get(), c.get());
        c->readServerClock();
        SetCurrentConnection(nullptr);
    }
    Connection::setStatementObserver(previous);
    const QVector<FakeTdsServer::Session> sessions = server.sessions();
    ASSERT_EQ(sessions.size(), 2);
    for (const FakeTdsServer::Session& s : sessions) {
        const qsizetype set = s.statements.indexOf(QStringLiteral("SET DATEFORMAT mdy"));
        ASSERT_GE(set, 0) << s.statements.join(QStringLiteral(" | ")).toStdString();
        qsizetype first = -1;
        for (qsizetype i = 0; i < s.statements.size() && first < 0; ++i)
            if (s.statements[i].contains(QStringLiteral("GETDATE()")))
                first = i;
        EXPECT_GT(first, set) << s.statements.join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(observed.count(QStringLiteral("SET DATEFORMAT mdy")), 2);

    // The embedded file reads dates as it stores them: nothing is sent to it.
    observed.clear();
    Connection::setStatementObserver([&](const QString& sql) { observed << sql; });
    {
        QTemporaryDir dir;
        auto file = Connection::openSqlite(dir.filePath(QStringLiteral("x.db")), true);
        file->scalar(QStringLiteral("SELECT GETDATE() AS Tdate"));
    }
    Connection::setStatementObserver(previous);
    EXPECT_EQ(observed, QStringList{QStringLiteral("SELECT GETDATE() AS Tdate")});
}

TEST(OdbcConnection, AFailedConnectionNamesTheServerAndPort)
{
    try {
        Connection::openOdbc(QStringLiteral("DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=9;DATABASE=Clinical_Area;TDS_Version=7.4"),
                             QStringLiteral("brevanta"), QStringLiteral("wrong"));
        FAIL() << "nothing listens there";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"127.0.0.1\""))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("port 9"))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("wrong")));
    }
}

TEST_F(ConnectionTest, ACounterIsTakenOnlyInsideALiveSaveAndCountsOnFromTheHighest)
{
    exec(QStringLiteral("CREATE TABLE Clinical_Area..tbSlip (SlipNo INTEGER)"));
    {
        Transaction tx(db());
        EXPECT_EQ(TakeNextNumber(tx, "Clinical_Area..tbSlip", "SlipNo", 1000), 1000);
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbSlip (SlipNo) VALUES (41)"));
        EXPECT_EQ(TakeNextNumber(tx, "Clinical_Area..tbSlip", "SlipNo"), 42);
        tx.commit();
        EXPECT_THROW(TakeNextNumber(tx, "Clinical_Area..tbSlip", "SlipNo"), DbError);
    }
}

// A counter row (the next number of a series) is read under its lock and moved on in one
// place for every series. Moved by another workstation between the read and the update
// (a read made outside the save, or without its lock), the update changes no row, and the
// save is refused rather than given a number another one has.
TEST_F(ConnectionTest, ACounterRowIsTakenInsideTheSaveAndAMovedOneRefusesIt)
{
    exec(QStringLiteral("CREATE TABLE Clinical_Area..tbSlipCounter (NextSlip INTEGER)"));
    EXPECT_THROW(TakeCounter(db(), "Clinical_Area..tbSlipCounter", "NextSlip"), DbError); // outside a save
    {
        Transaction tx(db());
        EXPECT_EQ(TakeCounter(db(), "Clinical_Area..tbSlipCounter", "NextSlip"), std::nullopt); // no row yet
    }
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbSlipCounter (NextSlip) VALUES (1004)"));
    {
        Transaction tx(db());
        EXPECT_EQ(TakeCounter(db(), "Clinical_Area..tbSlipCounter", "NextSlip"), 1004);
        tx.commit();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT NextSlip FROM Clinical_Area..tbSlipCounter")).toInt(), 1005);

    // Another workstation takes 1005 between this save's read and its update.
    Connection::StatementObserver previous;
    previous = Connection::setStatementObserver([&](const QString& sql) {
        if (previous)
            previous(sql);
        if (sql.startsWith(QLatin1String("UPDATE Clinical_Area..tbSlipCounter")))
            exec(QStringLiteral("UPDATE Clinical_Area..tbSlipCounter SET NextSlip = 1006"));
    });
    try {
        Transaction tx(db());
        TakeCounter(db(), "Clinical_Area..tbSlipCounter", "NextSlip");
        tx.commit();
        ADD_FAILURE() << "the save goes on with a number another workstation took";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Another workstation took the number 1005"))) << e.what();
    }
    Connection::setStatementObserver(previous);
    EXPECT_EQ(db().transactionDepth(), 0);
}
