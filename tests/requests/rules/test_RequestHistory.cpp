#include "requests/rules/RequestHistory.h"
#include "data/AppError.h"
#include "data/Globals.h"
#include "platform/rules/clsRequest.h"
#include "tests/support/TestSupport.h"

using namespace requests;

namespace {

class RequestHistoryTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        G.NurseRequest = std::make_shared<clsRequest>();
        exec("INSERT INTO Password..tbPasswordMain (EmployeeID, LastName, FirstName, DepartmentID) "
             "VALUES ('2001', 'GARCIA', 'ANA', 'GC')");
    }
    void request(const QString& num, const QString& id, const QVariant& status, const QVariant& resultDate,
                 const QVariant& remarks = QStringLiteral(""))
    {
        exec("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, Description, Quantity, "
             "RequestDate, UserID, Remarks, RecordStatus, ProcessDate, ProcessedBy, ResultDate) "
             "VALUES (?, ?, 'LB', '1001', 'CBC', 1, ?, '2001', ?, ?, ?, '9999', ?)",
             {num, id, QStringLiteral("2026-03-09 0%1:05:00").arg(num.right(1)), remarks, status,
              status.toString() == QLatin1String("X") ? QVariant(QStringLiteral("2026-03-09 11:00:00")) : QVariant(),
              resultDate});
    }
};

} // namespace

TEST_F(RequestHistoryTest, EachGridGetsItsKindOfThePatientsRequests)
{
    request(QStringLiteral("R1"), QStringLiteral("A1"), QStringLiteral(""), QVariant());
    request(QStringLiteral("R2"), QStringLiteral("A1"), QVariant(), QVariant(), QVariant());
    request(QStringLiteral("R3"), QStringLiteral("A1"), QStringLiteral("X"), QVariant());
    request(QStringLiteral("R4"), QStringLiteral("A1"), QStringLiteral("X"), QStringLiteral("2026-03-09 15:30:00"));
    request(QStringLiteral("R5"), QStringLiteral("A1"), QStringLiteral("R"), QVariant()); // revoked
    request(QStringLiteral("R6"), QStringLiteral("A2"), QStringLiteral(""), QVariant());

    const Recordset pending = requestHistory(QStringLiteral("A1"), hgPending);
    ASSERT_EQ(pending.RecordCount(), 2);
    EXPECT_EQ(pending.columnCount(), 12);
    EXPECT_EQ(pending.text(0, QStringLiteral("RequestNum")), QStringLiteral("R1"));
    EXPECT_EQ(pending.text(1, QStringLiteral("RequestNum")), QStringLiteral("R2"));
    EXPECT_EQ(pending.text(0, QStringLiteral("REQUESTED BY")), QStringLiteral("GARCIA, ANA"));
    EXPECT_EQ(pending.text(0, QStringLiteral("REQUEST DATE/TIME")), QStringLiteral("03/09/2026 01:05 AM"));
    EXPECT_TRUE(pending.isNull(1, QStringLiteral("remarks")));

    const Recordset processed = requestHistory(QStringLiteral("A1"), hgProcessed);
    ASSERT_EQ(processed.RecordCount(), 1);
    EXPECT_EQ(processed.columnCount(), 11);
    EXPECT_EQ(processed.text(0, QStringLiteral("PROCESSED BY")), QStringLiteral("9999")); // unknown: the code
    EXPECT_EQ(processed.text(0, QStringLiteral("QTY")), QStringLiteral("1"));

    const Recordset results = requestHistory(QStringLiteral("A1"), hgResults);
    ASSERT_EQ(results.RecordCount(), 1);
    EXPECT_EQ(results.text(0, QStringLiteral("RESULT DATE/TIME")), QStringLiteral("03/09/2026 03:30 PM"));

    EXPECT_TRUE(requestHistory(QStringLiteral("A1' OR '1'='1"), hgPending).isEmpty());
}

TEST_F(RequestHistoryTest, GridsAreLaidOutByTheirOwnWidths)
{
    EXPECT_EQ(historyWidths(hgProcessed, 6435, 15), (QVector<int>{1, 3015, 495, 495, 2015, 695, 3000, 2015, 3000, 0, 0, 3015}));
    EXPECT_EQ(historyWidths(hgPending, 6315, 15).size(), historyCols(hgPending));
    EXPECT_EQ(historyWidths(hgPending, 6315, 15)[6], 1263);
    EXPECT_EQ(historyWidths(hgResults, 6435, 15)[10], 1287);
    EXPECT_EQ(historyHeaders().size(), 11);
    EXPECT_EQ(historyFields().last(), QStringLiteral("remarks"));
    G.NurseRequest.reset();
    EXPECT_THROW(requestHistory(QStringLiteral("A1"), hgPending), AppError);
}
