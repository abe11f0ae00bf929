/*
 * Exercises the exam-profile rules over in-memory grids and a seeded database that holds six lab
 * exams, with profile 2003 holding 2005 and 2006 and profile 2010 holding 2011. Each test first
 * loads profiles into the profiles grid. It then removes profile rows, checks for or removes
 * member exams among rows added to the orders grid through the order helper, or reads maximum
 * quantities. Messages are queued with expect before the call that should show them, and pending()
 * of zero means each queued message appeared.
 */
#include "requests/rules/ExamProfiles.h"
#include "requests/rules/OrdersGrid.h"
#include "tests/requests/rules/TableGrid.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

using namespace requests;

namespace {

class ExamProfilesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        using seeds::Department;
        for (auto [id, name] : {std::pair{"2003", "LIPID PROFILE"}, {"2005", "CHOLESTEROL"}, {"2006", "TRIGLYCERIDES"},
                                {"2010", "ELECTROLYTES"}, {"2011", "SODIUM"}, {"1001", "CBC"}})
            seeds::Exam(db(), Department::Lab).id(id).name(name).labSection("2").insert();
        // Exam 1001 is in no profile here, so it serves both as a profile with no members and as
        // an order that belongs to no profile.
        exec("INSERT INTO Station..tbNurseLabProfile (ProfileID, ExamID) VALUES "
             "('2003', '2005'), ('2003', '2006'), ('2010', '2011')");
    }

    // Adds one LB order. An empty list stands for a typed order, so it gets no item text, and a
    // negative index leaves the index cell blank.
    void order(const QString& code, const QString& list = QString(), int index = -1)
    {
        Order o;
        o.dept = QStringLiteral("LB");
        o.code = code;
        o.list = list;
        // The item text carries the code, so a test can tell which list item came back unticked.
        o.item = list.isEmpty() ? QString() : QStringLiteral("item ") + code;
        o.index = index < 0 ? QString() : QString::number(index);
        addOrder(orders, o);
    }

    TableGrid profiles{kProfileCols};
    TableGrid orders{kOrderCols};
};

} // namespace

TEST_F(ExamProfilesTest, LoadingAProfileListsItsMembersAfterThoseThere)
{
    // With no members the call returns false, and the grid keeps its header row plus one blank
    // row.
    EXPECT_FALSE(LoadProfileList(QStringLiteral("1001"), profiles));
    EXPECT_EQ(profiles.rows(), 2);
    EXPECT_TRUE(profiles.text(1, pcExamID).isEmpty());

    // The padded code is trimmed. Members fill the blank row first, so the grid ends at rows 1 and
    // 2, not 2 and 3.
    ASSERT_TRUE(LoadProfileList(QStringLiteral(" 2003 "), profiles));
    EXPECT_EQ(profiles.column(pcExamID), (QStringList{"2005", "2006"}));
    EXPECT_EQ(profiles.text(1, pcProfileName), QStringLiteral("LIPID PROFILE"));
    ASSERT_TRUE(LoadProfileList(QStringLiteral("2010"), profiles));
    // Loading a profile already in the grid appends its members again after those already there.
    ASSERT_TRUE(LoadProfileList(QStringLiteral("2003"), profiles));
    EXPECT_EQ(profiles.column(pcExamID), (QStringList{"2005", "2006", "2011", "2005", "2006"}));
    EXPECT_EQ(messages->shown().size(), 0);
}

TEST_F(ExamProfilesTest, ProfileRowsComeOutByProfileAndTheOnlyOnesLeaveABlankRow)
{
    LoadProfileList(QStringLiteral("2003"), profiles);
    LoadProfileList(QStringLiteral("2010"), profiles);
    // An unknown profile removes nothing, leaving the four rows: header plus 2005, 2006 and 2011.
    RemoveProfileRows(QStringLiteral("9999"), profiles);
    EXPECT_EQ(profiles.rows(), 4);
    RemoveProfileRows(QStringLiteral("2003"), profiles);
    EXPECT_EQ(profiles.column(pcExamID), QStringList{"2011"});
    // Taking out the last profile blanks row 1 in every column instead of removing it, so the grid
    // stays at two rows.
    RemoveProfileRows(QStringLiteral("2010"), profiles);
    EXPECT_EQ(profiles.rows(), 2);
    for (int c = 1; c < kProfileCols; ++c)
        EXPECT_TRUE(profiles.text(1, c).isEmpty());
    RemoveProfileRows(QStringLiteral("2010"), profiles);
    EXPECT_EQ(profiles.rows(), 2);
}

TEST_F(ExamProfilesTest, ChecksWarnOnceForTheFirstMatch)
{
    LoadProfileList(QStringLiteral("2003"), profiles);
    // With no order rows there is no match, and no message is shown.
    EXPECT_FALSE(CheckProfileInOrders(profiles, orders, ocCode)); // an empty orders grid
    order(QStringLiteral("1001"));
    order(QStringLiteral("2006"));
    order(QStringLiteral("2005"));
    // Orders are scanned in grid order, so 2006 on row 2 matches before 2005 on row 3, and only
    // that first match is announced.
    messages->expect(QStringLiteral("The Exam TRIGLYCERIDES in the ORDER LIST is included in this Profile(LIPID PROFILE)"));
    EXPECT_TRUE(CheckProfileInOrders(profiles, orders, ocCode));
    EXPECT_EQ(messages->shown().at(0).title, QStringLiteral("Notification"));

    messages->expect(QStringLiteral("This Exam CHOLESTEROL is included in this Profile(LIPID PROFILE)"));
    EXPECT_TRUE(CheckExamInProfile(QStringLiteral("2005"), profiles));
    // 1001 belongs to no loaded profile, so nothing is shown.
    EXPECT_FALSE(CheckExamInProfile(QStringLiteral("1001"), profiles));
    TableGrid empty(kProfileCols);
    EXPECT_FALSE(CheckExamInProfile(QString(), empty));
    EXPECT_EQ(messages->pending(), 0);
}

TEST_F(ExamProfilesTest, MemberOrdersLeaveAndTheirItemsAreUntickedInTheirOwnLists)
{
    LoadProfileList(QStringLiteral("2003"), profiles);
    order(QStringLiteral("2005"), QStringLiteral("lstListLaboratory"), 4);
    order(QStringLiteral("1001"), QStringLiteral("lstListLaboratory"), 0);
    order(QStringLiteral("2006"), QStringLiteral("lstListXray"), 2); // the list its row names, not the laboratory's
    order(QStringLiteral("2005"));                                   // typed: no list item
    // Every order whose code is a member is removed, including the typed 2005. Only the rows that
    // came from a list return a ticked item, in grid order.
    const QVector<TickedItem> unticked = RemoveProfileExams(profiles, orders, ocCode);
    EXPECT_EQ(orders.column(ocCode), QStringList{"1001"});
    ASSERT_EQ(unticked.size(), 2);
    EXPECT_EQ(unticked[0].list, QStringLiteral("lstListLaboratory"));
    EXPECT_EQ(unticked[0].item, QStringLiteral("item 2005"));
    EXPECT_EQ(unticked[0].index, 4);
    EXPECT_EQ(unticked[1].list, QStringLiteral("lstListXray"));
}

TEST_F(ExamProfilesTest, TheOnlyMemberOrderIsBlankedWholeOnEitherGrid)
{
    LoadProfileList(QStringLiteral("2003"), profiles);
    order(QStringLiteral("2006"), QStringLiteral("lstListLaboratory"), 1);
    orders.setText(1, ocReason, QStringLiteral("reason"));
    // The only order row is blanked, not removed, and that includes the reason column.
    EXPECT_EQ(RemoveProfileExams(profiles, orders, ocCode).size(), 1);
    EXPECT_EQ(orders.rows(), 2);
    for (int c = 1; c < kOrderCols; ++c)
        EXPECT_TRUE(orders.text(1, c).isEmpty()) << c;

    // Typed order entry's grid: the code in column 1, nothing to untick.
    TableGrid entry(14);
    // A 14-column grid keeps its code in column 1, so the column is passed explicitly. A row with
    // no list item returns nothing to untick.
    entry.setText(1, 1, QStringLiteral("2005"));
    entry.setText(1, 13, QStringLiteral("x"));
    EXPECT_TRUE(RemoveProfileExams(profiles, entry, 1).isEmpty());
    for (int c = 1; c < 14; ++c)
        EXPECT_TRUE(entry.text(1, c).isEmpty()) << c;
}

TEST_F(ExamProfilesTest, MaximumQuantities)
{
    using seeds::Department;
    // Per the cases below, an exam's third quantity is the maximum only when its second is 1. A 0
    // or null second value gives 1, and so does a null third value.
    seeds::Exam(db(), Department::Xray).id("105").quantities(1, 1, 3).insert();
    seeds::Exam(db(), Department::Xray).id("106").quantities(1, 0, 3).insert();
    seeds::Exam(db(), Department::Xray).id("107").quantities(1, QVariant(), 3).insert();
    seeds::Exam(db(), Department::Ultrasound).id("205").quantities(1, 1, QVariant()).insert();
    seeds::Exam(db(), Department::Lab).id("3005").quantities(1, 1, 5).insert();
    const struct {
        const char* dept;
        const char* code;
        double max;
    } cases[] = {
        {"XR", "105", 3}, {"XR", "106", 1}, {"XR", "107", 1}, {"XR", "999", 1},
        {"US", "205", 1}, // an open procedure without a maximum: one at a time
        {"LB", "3005", 5}, {"LB", "3005'--", 1}, {"PT", "3005", 1},
    };
    // An unknown code, a code carrying a quote, or a department with no matching exam all fall
    // back to a maximum of 1.
    for (const auto& c : cases)
        EXPECT_EQ(maxQuantity(QString::fromLatin1(c.dept), QString::fromLatin1(c.code)), c.max) << c.dept << c.code;
    // The lab lookup trims the padded code before matching.
    EXPECT_EQ(GetLabMaxQty(QStringLiteral(" 3005 ")), 5);
}
