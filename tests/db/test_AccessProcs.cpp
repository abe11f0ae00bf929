/*
 * Tests the access and notice procedures that the embedded database answers through CallProc. Each
 * test fills the tables with exec, calls a procedure and reads named columns. The notice count is
 * kept between calls, so the tests compare it with a fresh COUNT after every kind of change, from
 * this connection and from a second one on the same file, inside a transaction that is undone, and
 * when an older file is opened for the first time.
 */
#include "db/EmbeddedDatabase.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

using AccessProcsTest = DbTest;

TEST_F(AccessProcsTest, RevenueAccessNamesTheSettingsInGrantOrder)
{
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericAccess (UserID, RevenueID, RevenueName, RevTransSetting, Status) "
                        "VALUES ('7', 'XR', 'X-RAY', 'Y', 1), ('7', 'GC', 'GENERIC', 'N', 0), ('7', 'AU', 'AUDIO', 'D', 1), "
                        "('7', 'LB', 'LAB', 'I', 1), ('8', 'PH', 'PHARMACY', 'Y', 1)"));
    const Recordset rs = db().CallProc(QStringLiteral("Clinical_Area.dbo.spGeneric_GetRevenueAccess"), {QStringLiteral("7 ")});
    ASSERT_EQ(rs.RecordCount(), 4);
    // Status comes back as text, "1" or "0", read through text().
    const QStringList expected[] = {{"XR", "X-RAY", "Can Access", "1"}, {"GC", "GENERIC", "No Access", "0"},
                                    {"AU", "AUDIO", "Default", "1"}, {"LB", "LAB", "Immediate", "1"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rs.text(i, QStringLiteral("MenuID")), expected[i][0]);
        EXPECT_EQ(rs.text(i, QStringLiteral("Menu")), expected[i][1]);
        EXPECT_EQ(rs.text(i, QStringLiteral("Setting")), expected[i][2]);
        EXPECT_EQ(rs.text(i, QStringLiteral("Status")), expected[i][3]);
    }
}

// A request is pending when its revenue is one the user has and its status is empty or null. For
// user 7 that gives GC requests 1 and 2 and LB request 3, so 3. Request 4 has status 'X' and XR is
// not the user's. GC counts even though its access Status is 0.
TEST_F(AccessProcsTest, PendingCountsOpenRequestsOfTheUsersRevenues)
{
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericAccess (UserID, RevenueID, RevTransSetting, Status) "
                        "VALUES ('7', 'GC', 'N', 0), ('7', 'LB', 'Y', 1)"));
    exec(QStringLiteral("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, RevenueID, RecordStatus) VALUES "
                        "('1', 'GC', ''), ('2', 'GC', NULL), ('3', 'LB', ''), ('4', 'GC', 'X'), ('5', 'XR', '')"));
    auto pending = [&](const QString& who) {
        return db().CallProc(QStringLiteral("Clinical_Area..spGeneric_CheckPending"), {who}).number(0, QStringLiteral("TotalPending"));
    };
    EXPECT_EQ(pending(QStringLiteral("7")), 3);
    // A user with no access rows gets 0, not an empty result.
    EXPECT_EQ(pending(QStringLiteral("9")), 0);
}

// Only notices with status F or P count, so A3 ('C') drops out. A notice is left out for a revenue
// only when that revenue's clearing has a date.
TEST_F(AccessProcsTest, NoticeCountLeavesOutWhatTheRevenueCleared)
{
    exec(QStringLiteral("INSERT INTO Station..tbNurseDischargeNotice (IdNum, RecordStatus) VALUES "
                        "('A1', 'F'), ('A2', 'P'), ('A3', 'C'), ('A4', 'F')"));
    exec(QStringLiteral("INSERT INTO Station..tbNurseDischargeClearance (IdNum, RevenueID, ClearDate) VALUES "
                        "('A1', 'GC', '2026-03-10 08:00:00'), ('A2', 'LB', '2026-03-10 08:00:00'), ('A4', 'GC', NULL)"));
    auto count = [&](const QVariant& revenue) {
        return db().CallProc(QStringLiteral("Clinical_Area..spGeneric_LoadDischargeNoticeCount"), {revenue}).number(0, QStringLiteral("recCount"));
    };
    EXPECT_EQ(count(QStringLiteral("GC")), 2);   // A2, and A4 whose clearing has no date
    EXPECT_EQ(count(QStringLiteral("LB")), 2);   // A1, A4
    // An empty or null revenue counts nothing, rather than every open notice.
    EXPECT_EQ(count(QStringLiteral("")), 0);
    EXPECT_EQ(count(QVariant()), 0);
}

namespace {

// How the procedure counts when it counts every open notice afresh: what the counts it
// keeps must always equal.
qlonglong procsFullNoticeCount(Connection& c, const QString& revenue)
{
    // The reference count: an open notice (F or P) that has no dated clearing by the same
    // admission for this revenue.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseDischargeNotice N "
                                   "WHERE N.RecordStatus IN ('F', 'P') "
                                   "  AND NOT EXISTS (SELECT 1 FROM Station..tbNurseDischargeClearance C "
                                   "                  WHERE C.IdNum = N.IdNum AND C.RevenueID = ? AND C.ClearDate IS NOT NULL)"),
                    {revenue})
        .toLongLong();
}

// The count as the procedure gives it, read from recCount in the first row.
qlonglong procsNoticeCount(Connection& c, const QString& revenue)
{
    return c.CallProc(QStringLiteral("Clinical_Area..spGeneric_LoadDischargeNoticeCount"), {revenue})
        .number(0, QStringLiteral("recCount"));
}

// Every revenue the steps below touch, each letter case: the kept counts of each must be
// the full count.
void expectProcsCountsAsCountedAfresh(Connection& c, const char* what)
{
    // Lowercase "gc" is asked as well, so a kept count that matches on letter case differently
    // from the fresh query shows up.
    for (const char* revenue : {"GC", "gc", "LB", "XR"})
        EXPECT_EQ(procsNoticeCount(c, QLatin1String(revenue)), procsFullNoticeCount(c, QLatin1String(revenue))) << what << ", " << revenue;
}

} // namespace

// The count is kept between polls: every way a notice or a clearing changes must show in
// the next count, whoever made the change, and a change undone must not stay counted.
TEST_F(AccessProcsTest, NoticeCountFollowsEveryChangeOfNoticesAndClearings)
{
    // The revenue is passed with a trailing space, as a caller might send it.
    auto count = [&] { return procsNoticeCount(db(), QStringLiteral("GC ")); };
    // A second connection on the same file stands for another program: its changes don't go
    // through db(), and they still have to reach the count.
    std::unique_ptr<Connection> other = Connection::openSqlite(dbPath());
    auto byOther = [&](const char* sql) {
        // The guard lasts only for the one Execute.
        Connection::EmbeddedOnlySql fixture;
        other->Execute(QString::fromLatin1(sql));
    };
    auto mine = [&](const char* sql) { exec(QString::fromLatin1(sql)); };
    struct Step {
        const char* what;
        std::function<void()> change;
        int expected;
    };
    // Each expected number is the count after that step and every step before it. After the first
    // three, A1, A2 and A3 are open and A1 has a dated GC clearing, so GC counts 2.
    const Step steps[] = {
        {"two open notices", [&] { mine("INSERT INTO Station..tbNurseDischargeNotice (IdNum, RecordStatus) VALUES ('A1', 'F'), ('A2', 'P')"); }, 2},
        {"a notice from another program", [&] { byOther("INSERT INTO Station..tbNurseDischargeNotice (IdNum, RecordStatus) VALUES ('A3', 'F')"); }, 3},
        {"cleared by another program", [&] { byOther("INSERT INTO Station..tbNurseDischargeClearance (IdNum, RevenueID, ClearDate) VALUES ('A1', 'GC', '2026-03-10 08:00:00')"); }, 2},
        {"a clearing by another revenue", [&] { mine("INSERT INTO Station..tbNurseDischargeClearance (IdNum, RevenueID, ClearDate) VALUES ('A2', 'LB', '2026-03-10 08:00:00')"); }, 2},
        {"a clearing without a date", [&] { mine("INSERT INTO Station..tbNurseDischargeClearance (IdNum, RevenueID) VALUES ('A2', 'GC')"); }, 2},
        {"its date given", [&] { mine("UPDATE Station..tbNurseDischargeClearance SET ClearDate = '2026-03-11 08:00:00' WHERE IdNum = 'A2' AND RevenueID = 'GC'"); }, 1},
        {"a clearing taken back", [&] { byOther("DELETE FROM Station..tbNurseDischargeClearance WHERE IdNum = 'A1'"); }, 2},
        {"a notice closed", [&] { byOther("UPDATE Station..tbNurseDischargeNotice SET RecordStatus = 'C' WHERE IdNum = 'A3'"); }, 1},
        {"a notice deleted", [&] { mine("DELETE FROM Station..tbNurseDischargeNotice WHERE IdNum = 'A1'"); }, 0},
        // What the counts kept by the writers could get wrong.
        {"a second notice of a cleared admission", [&] { mine("INSERT INTO Station..tbNurseDischargeNotice (IdNum, RecordStatus) VALUES ('a2', 'F')"); }, 0},
        {"a notice closed reopened, status in small letters", [&] { mine("UPDATE Station..tbNurseDischargeNotice SET RecordStatus = 'p' WHERE IdNum = 'A3'"); }, 1},
        {"cleared before its notice came", [&] { mine("INSERT INTO Station..tbNurseDischargeClearance (IdNum, RevenueID, ClearDate) VALUES ('A4', 'gc', '2026-03-11 09:00:00')"); }, 1},
        {"the notice that clearing stands for", [&] { byOther("INSERT INTO Station..tbNurseDischargeNotice (IdNum, RecordStatus) VALUES ('A4', 'P')"); }, 1},
        {"a notice moved to another admission", [&] { mine("UPDATE Station..tbNurseDischargeNotice SET IdNum = 'A4' WHERE IdNum = 'A3'"); }, 0},
        {"a clearing moved to another admission", [&] { mine("UPDATE Station..tbNurseDischargeClearance SET IdNum = 'A5' WHERE IdNum = 'A4'"); }, 2},
        {"a clearing moved to another revenue", [&] { byOther("UPDATE Station..tbNurseDischargeClearance SET RevenueID = 'XR' WHERE IdNum = 'A2' AND RevenueID = 'GC'"); }, 4},
        {"the other revenue's clearing moved here", [&] { mine("UPDATE Station..tbNurseDischargeClearance SET RevenueID = 'GC' WHERE IdNum = 'A2' AND RevenueID = 'LB'"); }, 2},
        {"its date taken away", [&] { mine("UPDATE Station..tbNurseDischargeClearance SET ClearDate = NULL WHERE IdNum = 'A2'"); }, 4},
        {"every notice closed at once", [&] { byOther("UPDATE Station..tbNurseDischargeNotice SET RecordStatus = 'X'"); }, 0},
        {"every notice opened at once", [&] { mine("UPDATE Station..tbNurseDischargeNotice SET RecordStatus = 'F'"); }, 4},
        {"every clearing dated at once", [&] { mine("UPDATE Station..tbNurseDischargeClearance SET ClearDate = '2026-03-12 08:00:00'"); }, 2},
        {"every notice deleted at once", [&] { byOther("DELETE FROM Station..tbNurseDischargeNotice"); }, 0},
    };
    // The count starts at 0 on an empty file.
    EXPECT_EQ(count(), 0);
    for (const Step& s : steps) {
        // The count is asked twice, so a count that changes just from being read fails. Both
        // connections are then compared with the fresh count for all four revenue spellings.
        s.change();
        EXPECT_EQ(count(), s.expected) << s.what;
        EXPECT_EQ(count(), s.expected) << s.what << " (asked again)";
        expectProcsCountsAsCountedAfresh(db(), s.what);
        expectProcsCountsAsCountedAfresh(*other, s.what);
    }

    // Counted inside a transaction that is then undone: the notice it wrote is gone.
    {
        // The block ends without a commit, and the checks after it expect the notice written
        // inside to be gone.
        Transaction t(db());
        mine("INSERT INTO Station..tbNurseDischargeNotice (IdNum, RecordStatus) VALUES ('A9', 'F')");
        // Inside the transaction the count already sees its own notice, which hasn't been
        // committed.
        EXPECT_EQ(count(), 1);
        // An LB clearing leaves the GC count as it is, but the LB count has to drop while the
        // transaction is still open.
        mine("INSERT INTO Station..tbNurseDischargeClearance (IdNum, RevenueID, ClearDate) VALUES ('A9', 'LB', '2026-03-12 08:00:00')");
        expectProcsCountsAsCountedAfresh(db(), "inside the transaction");
    }
    EXPECT_EQ(count(), 0);
    expectProcsCountsAsCountedAfresh(db(), "after the transaction was undone");
    // The other connection must also see no trace of what was undone.
    expectProcsCountsAsCountedAfresh(*other, "after the transaction was undone, another program");
}

// A file made before the counts were kept gets them from the notices and clearings it
// already holds, the first time it is opened.
TEST(NoticeCountOfAnOlderFile, IsCountedOnceWhenTheFileIsOpened)
{
    // A file filled without the kept counts, to test how it is counted when opened.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("before-counts.db"));
    {
        // The file is made and filled inside this block and closed at its end, so openForUse below
        // opens it anew.
        auto c = EmbeddedDb::createFresh(path, false, 180);
        const TestsOwnSql own;
        c->Execute(QStringLiteral("INSERT INTO Station..tbNurseDischargeNotice (IdNum, RecordStatus) VALUES "
                                  "('B1', 'F'), ('B1', 'P'), ('B2', 'P'), ('B3', 'X'), ('B4', 'f')"));
        c->Execute(QStringLiteral("INSERT INTO Station..tbNurseDischargeClearance (IdNum, RevenueID, ClearDate) VALUES "
                                  "('B1', 'GC', '2026-03-10 08:00:00'), ('B2', 'gc', NULL), ('B3', 'LB', '2026-03-10 08:00:00'), "
                                  "('b4', 'LB', '2026-03-10 08:00:00'), ('B2', 'XR', '2026-03-10 08:00:00')"));
    }
    // Opening the file is what counts the notices and clearings it already holds.
    auto c = EmbeddedDb::openForUse(path, false);
    EXPECT_EQ(procsNoticeCount(*c, QStringLiteral("GC")), 2); // B2, B4
    expectProcsCountsAsCountedAfresh(*c, "the file opened");
    // The writers keep them from there on.
    {
        const TestsOwnSql own;
        c->Execute(QStringLiteral("INSERT INTO Station..tbNurseDischargeNotice (IdNum, RecordStatus) VALUES ('B3', 'F')"));
        // This update dates every clearing of B2, the gc one included, so B2 drops out as B3's new
        // open notice comes in, and GC stays at 2.
        c->Execute(QStringLiteral("UPDATE Station..tbNurseDischargeClearance SET ClearDate = '2026-03-11 08:00:00' WHERE IdNum = 'B2'"));
    }
    EXPECT_EQ(procsNoticeCount(*c, QStringLiteral("GC")), 2); // B4, B3
    expectProcsCountsAsCountedAfresh(*c, "written after the file was opened");
}
