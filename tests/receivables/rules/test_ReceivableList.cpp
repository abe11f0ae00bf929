// The receivables list read a page at a time: a result let go between two pages is read
// again from the search, passing over the rows already read, so no row is lost or shown
// twice.
#include "receivables/rules/ReceivableList.h"

#include "data/SideConnection.h"
#include "tests/support/TestSupport.h"

namespace {

class ReceivableLinesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 249) "
                            "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) "
                            "SELECT printf('S%04d', x), 'SANTOS', printf('P%03d', x) FROM n"));
        exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 249) "
                            "INSERT INTO Billing..tbBillReceivable (IDNum, HospNum, PatientType) "
                            "SELECT printf('R%04d', x), printf('S%04d', x), 'I' FROM n"));
    }
};

} // namespace

TEST_F(ReceivableLinesTest, AResultLetGoIsReadOnFromWhereItStopped)
{
    receivables::ReceivableLines lines(QStringLiteral("SANTOS"), QStringLiteral("A"), std::make_shared<SideConnection>());
    QVector<QVector<QVariant>> rows;
    EXPECT_TRUE(lines.read(100, rows));
    lines.release();
    EXPECT_TRUE(lines.read(100, rows));
    // The program's own statements between the pages do not end the list's result.
    scalar(QStringLiteral("SELECT COUNT(*) FROM Patient_Data..tbMaster"));
    EXPECT_FALSE(lines.read(100, rows));
    EXPECT_FALSE(lines.read(100, rows));
    ASSERT_EQ(rows.size(), 250);
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(rows[i].value(1).toString(), QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0'))) << i;
    EXPECT_EQ(rows[0].value(2).toString(), QStringLiteral("SANTOS, P000"));
    EXPECT_EQ(lines.searchesRun(), 2);
}
