/*
 * Tests the program-wide audit writer reached through AuditTrail(). One call adds one row to the
 * user log table holding the department, user and remark exactly as given. That row commits or
 * rolls back with whatever transaction is open on the test database, and a failed insert reaches
 * the caller as a DbError. Each test reads the table back through lines().
 */
#include "data/DbError.h"
#include "data/Globals.h"
#include "rights/rules/clsGlobal.h"
#include "tests/support/TestSupport.h"

class AuditTrailTest : public DbTest {
protected:
    // Ordered by LogID so row indexes follow the order of the writes.
    Recordset lines()
    {
        return lookAt(QStringLiteral("SELECT TransDate, DepartmentCode, UserID, Remarks "
                                        "FROM Clinical_Area..tbGenericUserLogs ORDER BY LogID"));
    }
};

TEST_F(AuditTrailTest, WritesOneLineStampedByTheDatabaseClockWithTheTextsWhole)
{
    AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), QStringLiteral("1002"),
                                            QStringLiteral("Re-Print Chargeslip : O'Brien, P. ' OR '1'='1 "));
    const Recordset rs = lines();
    ASSERT_EQ(rs.RecordCount(), 1);
    // The stamp comes from the test database's clock, so this fixed value does not depend on when
    // the test runs.
    EXPECT_EQ(rs.date(0, QStringLiteral("TransDate")), QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    EXPECT_EQ(rs.text(0, QStringLiteral("DepartmentCode")), QStringLiteral("GC"));
    EXPECT_EQ(rs.text(0, QStringLiteral("UserID")), QStringLiteral("1002"));
    // Not trimmed, not escaped: the remark as the caller wrote it.
    EXPECT_EQ(rs.text(0, QStringLiteral("Remarks")), QStringLiteral("Re-Print Chargeslip : O'Brien, P. ' OR '1'='1 "));
    EXPECT_EQ(&AuditTrail(), G.AuditTrail.get()); // one program-wide writer
}

TEST_F(AuditTrailTest, ALineWrittenInsideASaveGoesWithTheSave)
{
    exec(QStringLiteral("CREATE TABLE Clinical_Area..tbSaveProbe (Slip TEXT)"));
    {
        Transaction tx(db());
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbSaveProbe VALUES ('0001')"));
        AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), QStringLiteral("1002"), QStringLiteral("O'Brien"));
        tx.commit();
    }
    {
        Transaction tx(db());
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbSaveProbe VALUES ('0002')"));
        AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), QStringLiteral("1002"), QStringLiteral("rolled back"));
    } // left without commit
    // Leaving the second scope without commit must undo both its probe row and its audit line; one
    // probe row and one remark show the audit insert shares the open transaction.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbSaveProbe")).toInt(), 1);
    const Recordset rs = lines();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("Remarks")), QStringLiteral("O'Brien"));
}

TEST_F(AuditTrailTest, AFailingWriteReachesTheCaller)
{
    // With the table gone the insert fails, and the call must throw instead of returning quietly.
    exec(QStringLiteral("DROP TABLE Clinical_Area..tbGenericUserLogs"));
    EXPECT_THROW(AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), QStringLiteral("1"), QStringLiteral("x")),
                 DbError);
}
