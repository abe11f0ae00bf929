#include "tests/support/TestSupport.h"

using AccessProcsTest = DbTest;

TEST_F(AccessProcsTest, RevenueAccessNamesTheSettingsInGrantOrder)
{
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericAccess (UserID, RevenueID, RevenueName, RevTransSetting, Status) "
                        "VALUES ('7', 'XR', 'X-RAY', 'Y', 1), ('7', 'GC', 'GENERIC', 'N', 0), ('7', 'AU', 'AUDIO', 'D', 1), "
                        "('7', 'LB', 'LAB', 'I', 1), ('8', 'PH', 'PHARMACY', 'Y', 1)"));
    const Recordset rs = db().CallProc(QStringLiteral("Clinical_Area.dbo.spGeneric_GetRevenueAccess"), {QStringLiteral("7 ")});
    ASSERT_EQ(rs.RecordCount(), 4);
    const QStringList expected[] = {{"XR", "X-RAY", "Can Access", "1"}, {"GC", "GENERIC", "No Access", "0"},
                                    {"AU", "AUDIO", "Default", "1"}, {"LB", "LAB", "Immediate", "1"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rs.text(i, QStringLiteral("MenuID")), expected[i][0]);
        EXPECT_EQ(rs.text(i, QStringLiteral("Menu")), expected[i][1]);
        EXPECT_EQ(rs.text(i, QStringLiteral("Setting")), expected[i][2]);
        EXPECT_EQ(rs.text(i, QStringLiteral("Status")), expected[i][3]);
    }
}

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
    EXPECT_EQ(pending(QStringLiteral("9")), 0);
}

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
    EXPECT_EQ(count(QStringLiteral("")), 0);
    EXPECT_EQ(count(QVariant()), 0);
}
