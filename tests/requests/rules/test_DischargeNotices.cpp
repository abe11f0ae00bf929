// Discharge notices on the department's side: the list, the pending check, one notice
// with its patient, and a clearing that stores and audits only what the procedure did.
#include "requests/rules/DischargeNotices.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

using namespace requests;

namespace {

// Fixture: patient 0001 is admitted as 26-1 with no doctor, and three notices are filed: 26-1
// (status F) and 26-2 (status P), which stay open, and 26-3 (status X). Notice 26-2 has no patient
// row of its own.
class DischargeNoticesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        seeds::Patient(db()).hospNum("0001").name("O'BRIEN", "PATRICK").insert();
        seeds::Admission(db()).idNum("26-1").hospNum("0001").doctor(QVariant()).insert();
        // The list test expects 26-2, filed at 09:30, ahead of 26-1, filed at 09:00 the same day.
        notice("26-1", "0001", "2026-03-10 09:00:00", "F");
        notice("26-2", "0002", "2026-03-10 09:30:00", "P");
        // Status X keeps 26-3 out of the list, out of clearing and out of noticePatient.
        notice("26-3", "0003", "2026-03-09 09:00:00", "X"); // closed on the ward
    }
    // Each notice gets room 305 and nurse ANA; only the admission, hospital number, date and
    // status vary.
    void notice(const char* id, const char* hosp, const char* date, const char* status)
    {
        exec(QStringLiteral("INSERT INTO Station..tbNurseDischargeNotice (IdNum, HospNum, RoomID, NoticeDate, "
                            "DischargeNurse, RecordStatus) VALUES (?, ?, '305', ?, 'ANA', ?)"),
             {QString::fromLatin1(id), QString::fromLatin1(hosp), QString::fromLatin1(date), QString::fromLatin1(status)});
    }
    // Stores one revenue's clearing of a notice, by user U9 at a fixed time.
    void cleared(const char* id, const char* revenue)
    {
        exec(QStringLiteral("INSERT INTO Station..tbNurseDischargeClearance (IdNum, RevenueID, ClearDate, UserID, "
                            "ClearRemarks) VALUES (?, ?, '2026-03-10 09:45:00', 'U9', 'done')"),
             {QString::fromLatin1(id), QString::fromLatin1(revenue)});
    }
};

} // namespace

TEST_F(DischargeNoticesTest, TheListHoldsTheOpenNoticesWithTheRevenuesOwnClearing)
{
    cleared("26-2", "GC");
    cleared("26-1", "LB");
    // Clearings are matched per revenue: 26-2's GC clearing marks it cleared, but 26-1's LB
    // clearing does not.
    const QVector<DischargeNotice> list = dischargeNotices(QStringLiteral("GC"));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].idNum, QStringLiteral("26-2"));
    EXPECT_TRUE(list[0].cleared);
    // The name is built as "LAST, FIRST " with a trailing blank.
    EXPECT_EQ(list[1].patientName, QStringLiteral("O'BRIEN, PATRICK "));
    EXPECT_FALSE(list[1].cleared); // the laboratory's clearing is not GC's
    // An empty revenue lists nothing.
    EXPECT_TRUE(dischargeNotices(QString()).isEmpty());
}

TEST_F(DischargeNoticesTest, OnlyARequestPendingInTheRevenueKeepsThePatient)
{
    EXPECT_FALSE(hasPendingRequests(QStringLiteral("26-1"), QStringLiteral("GC")));
    // Neither a request in another revenue (LB) nor one with status X counts as pending for GC.
    seeds::WardRequest(db()).item("LB", "3001").insert();
    seeds::WardRequest(db()).status("X").insert();
    EXPECT_FALSE(hasPendingRequests(QStringLiteral("26-1"), QStringLiteral("GC")));
    // A request whose status is null is pending, and the admission number is trimmed before the
    // lookup, so " 26-1 " matches.
    seeds::WardRequest(db()).status(QVariant()).insert();
    EXPECT_TRUE(hasPendingRequests(QStringLiteral(" 26-1 "), QStringLiteral("GC")));
}

TEST_F(DischargeNoticesTest, ClearingStoresBackquotesAuditsTheNameAndIsTakenOnce)
{
    std::optional<NoticePatient> p = noticePatient(QStringLiteral("GC"), QStringLiteral("26-1"));
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->cleared());
    EXPECT_FALSE(p->hasClearedBy);
    EXPECT_FALSE(p->orderedDate.isValid());
    EXPECT_EQ(p->lastName, QStringLiteral("O'BRIEN"));

    // The remarks hold an apostrophe and a line break; the apostrophe is stored as a backquote and
    // the line break is kept.
    ASSERT_TRUE(clearPatientForDischarge(QStringLiteral("GC"), QStringLiteral("26-1"), QStringLiteral("U1"),
                                         QStringLiteral("patient's bill\nsettled"), p->lastName, p->firstName));
    p = noticePatient(QStringLiteral("GC"), QStringLiteral("26-1"));
    ASSERT_TRUE(p && p->cleared());
    EXPECT_EQ(p->clearRemarks, QStringLiteral("patient`s bill\nsettled"));
    EXPECT_EQ(p->clearedBy, QStringLiteral("U1"));
    EXPECT_EQ(p->clearDate, QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    // Counts the audit rows whose remark names the patient as "LAST, FIRST" from the patient row.
    // The last and first names passed to the call are "A" and "B" in the refused calls below.
    const auto audits = [&] {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks = ?"),
                      {QStringLiteral("Clear Patient for Discharge : O'BRIEN, PATRICK")})
            .toInt();
    };
    EXPECT_EQ(audits(), 1);

    // Cleared already, no notice, no admission number: nothing stored, nothing audited.
    EXPECT_FALSE(clearPatientForDischarge(QStringLiteral("GC"), QStringLiteral("26-1"), QStringLiteral("U2"), {}, "A", "B"));
    // Notice 26-3 is closed (X), so this clearing is refused.
    EXPECT_FALSE(clearPatientForDischarge(QStringLiteral("GC"), QStringLiteral("26-3"), QStringLiteral("U2"), {}, "A", "B"));
    // An empty admission number is refused as well.
    EXPECT_FALSE(clearPatientForDischarge(QStringLiteral("GC"), QString(), QStringLiteral("U2"), {}, "A", "B"));
    // The whole log still holds one row, so none of the three refused calls wrote an audit.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs")).toInt(), 1);
    EXPECT_FALSE(noticePatient(QStringLiteral("GC"), QStringLiteral("26-3")));
}
