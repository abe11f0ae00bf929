/*
 * Checks requestHistory, which reads one patient's rows of the nurse communication file into a
 * Recordset for one of three grids, and the helpers that lay those grids out. The fixture installs
 * G.NurseRequest and one employee. Its request helper writes a row whose request time comes from
 * the last character of the request number, and only rows with status X get a process time. Each
 * test then reads the grids by column caption to check how status and result date split the rows,
 * how users and times are shown, and the column widths.
 */
#include "requests/rules/RequestHistory.h"
#include "data/AppError.h"
#include "data/Formats.h"
#include "data/Recordset.h"
#include "data/Globals.h"
#include "platform/rules/clsRequest.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <iterator>

using namespace requests;

namespace {

class RequestHistoryTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // requestHistory throws AppError while G.NurseRequest is empty, as the second test shows
        // after resetting it, so every test needs it set first.
        G.NurseRequest = std::make_shared<clsRequest>();
        // Employee 2001 is the requesting user of every helper row; its last and first names
        // become 'GARCIA, ANA' in REQUESTED BY.
        exec("INSERT INTO Password..tbPasswordMain (EmployeeID, LastName, FirstName, DepartmentID) "
             "VALUES ('2001', 'GARCIA', 'ANA', 'GC')");
    }
    // Writes one request of item 1001 for patient id, requested by 2001 and processed by 9999. The
    // hour is the last character of num, so R1 gets hour 01 and reads 01:05 AM, and R1..R6 sort in
    // number order. A status of X also sets ProcessDate. Remarks default to an empty string, while
    // a null QVariant stores NULL.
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
    // The rows cover each case: blank and null status are pending, X without a result date is
    // processed, X with one has a result, R lands in no grid, and R6 belongs to another patient.
    request(QStringLiteral("R1"), QStringLiteral("A1"), QStringLiteral(""), QVariant());
    request(QStringLiteral("R2"), QStringLiteral("A1"), QVariant(), QVariant(), QVariant());
    request(QStringLiteral("R3"), QStringLiteral("A1"), QStringLiteral("X"), QVariant());
    request(QStringLiteral("R4"), QStringLiteral("A1"), QStringLiteral("X"), QStringLiteral("2026-03-09 15:30:00"));
    request(QStringLiteral("R5"), QStringLiteral("A1"), QStringLiteral("R"), QVariant()); // revoked
    request(QStringLiteral("R6"), QStringLiteral("A2"), QStringLiteral(""), QVariant());

    // Pending holds R1 and R2 in request order, with 12 columns including remarks, which keeps
    // R2's NULL.
    const Recordset pending = requestHistory(QStringLiteral("A1"), hgPending);
    ASSERT_EQ(pending.RecordCount(), 2);
    EXPECT_EQ(pending.columnCount(), 12);
    EXPECT_EQ(pending.text(0, QStringLiteral("RequestNum")), QStringLiteral("R1"));
    EXPECT_EQ(pending.text(1, QStringLiteral("RequestNum")), QStringLiteral("R2"));
    EXPECT_EQ(pending.text(0, QStringLiteral("REQUESTED BY")), QStringLiteral("GARCIA, ANA"));
    EXPECT_EQ(pending.text(0, QStringLiteral("REQUEST DATE/TIME")), QStringLiteral("03/09/2026 01:05 AM"));
    EXPECT_TRUE(pending.isNull(1, QStringLiteral("remarks")));

    // Only R3 is processed. ProcessedBy 9999 has no employee row, so its code shows as it is, and
    // quantity 1 prints without decimals.
    const Recordset processed = requestHistory(QStringLiteral("A1"), hgProcessed);
    ASSERT_EQ(processed.RecordCount(), 1);
    EXPECT_EQ(processed.columnCount(), 11);
    EXPECT_EQ(processed.text(0, QStringLiteral("PROCESSED BY")), QStringLiteral("9999")); // unknown: the code
    EXPECT_EQ(processed.text(0, QStringLiteral("QTY")), QStringLiteral("1"));

    // Only R4 has a result; its result time 15:30 reads 03:30 PM in the twelve-hour format.
    const Recordset results = requestHistory(QStringLiteral("A1"), hgResults);
    ASSERT_EQ(results.RecordCount(), 1);
    EXPECT_EQ(results.text(0, QStringLiteral("RESULT DATE/TIME")), QStringLiteral("03/09/2026 03:30 PM"));

    // A patient id holding quotes and an OR clause is matched as plain text, so it finds no rows
    // instead of every row.
    EXPECT_TRUE(requestHistory(QStringLiteral("A1' OR '1'='1"), hgPending).isEmpty());
}

TEST_F(RequestHistoryTest, GridsAreLaidOutByTheirOwnWidths)
{
    // The whole processed layout is pinned for a 6435 total and a 15 margin, including its first
    // width of 1 and its two zero widths.
    EXPECT_EQ(historyWidths(hgProcessed, 6435, 15), (QVector<int>{1, 3015, 495, 495, 2015, 695, 3000, 2015, 3000, 0, 0, 3015}));
    EXPECT_EQ(historyWidths(hgPending, 6315, 15).size(), historyCols(hgPending));
    // 1263 is 6315 / 5 and 1287 below is 6435 / 5, so these columns get a fifth of the width
    // given.
    EXPECT_EQ(historyWidths(hgPending, 6315, 15)[6], 1263);
    EXPECT_EQ(historyWidths(hgResults, 6435, 15)[10], 1287);
    // historyHeaders gives 11 captions, and historyFields ends with remarks, the column the
    // pending check above reads by its lower-case name.
    EXPECT_EQ(historyHeaders().size(), 11);
    EXPECT_EQ(historyFields().last(), QStringLiteral("remarks"));
    // With no request object installed, requestHistory raises AppError rather than returning an
    // empty grid.
    G.NurseRequest.reset();
    EXPECT_THROW(requestHistory(QStringLiteral("A1"), hgPending), AppError);
}

// The history's dates and users as the grids show them, whatever hour of the day and
// however the employee file holds the user: each date read as the program's date format
// reads it, each user by the largest of his names over his departments' rows.
TEST_F(RequestHistoryTest, DatesAroundTheClockAndUsersOfSeveralDepartmentsShowAsTheyRead)
{
    // Employee 3001 has its last name on one department row and its first name on another. 3002
    // has only blanks, 3003 has a last name with an empty first name, and 4004 has no row at all.
    exec("INSERT INTO Password..tbPasswordMain (EmployeeID, LastName, FirstName, DepartmentID) VALUES "
         "('3001', 'REYES', NULL, 'LB'), ('3001', NULL, 'LUZ', 'XR'), ('3002', '  ', ' ', 'LB'), ('3003', 'SY', '', 'LB')");
    // The times cover midnight, a time with seconds, just before noon and at noon, the afternoon,
    // a late-evening minute, an ISO form with T and milliseconds, and one without seconds.
    const char* times[] = {"2026-03-09 00:00:00", "2026-03-09 00:30:15", "2026-03-09 11:59:59", "2026-03-09 12:00:00",
                           "2026-03-09 12:45:00", "2026-03-09 13:05:00", "2026-12-31 23:59:00", "2026-03-09T07:08:09.123",
                           "2026-03-09 07:09"};
    int n = 0;
    for (const char* t : times) {
        // Request numbers T00..T08 are zero-padded so they keep their order as text.
        const QString num = QStringLiteral("T%1").arg(n, 2, 10, QLatin1Char('0'));
        // Row n is requested by users[n % 4] and processed by the next user round the list, so
        // every name case appears in both columns.
        const char* users[] = {"3001", "3002", "3003", "4004"};
        // The request, process and result times are one value, so RESULT DATE/TIME must read the
        // same as REQUEST DATE/TIME, and ResultBy stays NULL.
        exec("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, Description, Quantity, "
             "RequestDate, UserID, RecordStatus, ProcessDate, ProcessedBy, ResultDate, ResultBy) "
             "VALUES (?, 'A9', 'LB', '1001', 'CBC', 2.5, ?, ?, 'X', ?, ?, ?, NULL)",
             {num, QString::fromLatin1(t), QString::fromLatin1(users[n % 4]), QString::fromLatin1(t),
              QString::fromLatin1(users[(n + 1) % 4]), QString::fromLatin1(t)});
        ++n;
    }
    const Recordset results = requestHistory(QStringLiteral("A9"), hgResults);
    // All nine rows come back, since each has status X and a result date.
    ASSERT_EQ(results.RecordCount(), n);
    // Names by user index: 3001's two rows merge into 'REYES, LUZ', blank names fall back to the
    // code, an empty first name drops the comma, and an unknown user shows its code.
    const QStringList names{QStringLiteral("REYES, LUZ"), QStringLiteral("3002"), QStringLiteral("SY"), QStringLiteral("4004")};
    QStringList shown;
    for (int i = 0; i < n; ++i) {
        // Rows come by request date: find each row's own date again.
        const int at = int(std::find_if(std::begin(times), std::end(times),
                                        [&](const char* t) {
                                            return data::formatDate(toDateTime(QString::fromLatin1(t)), u"mm/dd/yyyy hh:mm AM/PM")
                                                   == results.text(i, QStringLiteral("REQUEST DATE/TIME"));
                                        })
                           - std::begin(times));
        // If no time formats to the row's text, find_if returns the end and at equals n, so the
        // test fails here with that text shown.
        ASSERT_LT(at, n) << results.text(i, QStringLiteral("REQUEST DATE/TIME")).toStdString();
        EXPECT_EQ(results.text(i, QStringLiteral("RESULT DATE/TIME")), results.text(i, QStringLiteral("REQUEST DATE/TIME")));
        // at is the index in times that the row was written with, so its users are names[at % 4]
        // and names[(at + 1) % 4].
        EXPECT_EQ(results.text(i, QStringLiteral("REQUESTED BY")), names[at % 4]);
        EXPECT_EQ(results.text(i, QStringLiteral("PROCESSED BY")), names[(at + 1) % 4]);
        EXPECT_EQ(results.text(i, QStringLiteral("RESULT BY")), QString());
        // Quantity 2.5 keeps its decimals.
        EXPECT_EQ(results.text(i, QStringLiteral("QTY")), QStringLiteral("2.5"));
        shown << results.text(i, QStringLiteral("REQUEST DATE/TIME"));
    }
    // Midnight must read 12:00 AM and noon 12:00 PM, seconds and milliseconds are dropped, and the
    // form without seconds reads as written.
    for (const char* expected : {"03/09/2026 12:00 AM", "03/09/2026 12:30 AM", "03/09/2026 11:59 AM", "03/09/2026 12:00 PM",
                                 "03/09/2026 12:45 PM", "03/09/2026 01:05 PM", "12/31/2026 11:59 PM", "03/09/2026 07:08 AM", "03/09/2026 07:09 AM"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(expected))) << expected;
}
