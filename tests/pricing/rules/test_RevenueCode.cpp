#include "pricing/rules/clsRevenueCode.h"
#include "tests/support/TestSupport.h"

// The revenue list of these cases: two departments with items, a stock department with
// its location, a free-amount one, an inactive one and a discount (credit) code.
class RevenueCodeTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral(
            "INSERT INTO Build_File..tbCoRevenueCode "
            "(RevenueID, ItemName, LocationID, StockCardRevenueID, DRCR, RecordStatus, WithItems, SearchInventory, InvCode) VALUES "
            "('LB', 'LABORATORY', NULL, NULL, 'D', 'A', 'Y', 0, NULL), "
            "('LX', 'LABORATORY ANNEX', NULL, NULL, 'D', 'A', 'Y', 0, NULL), "
            "('PH', 'PHARMACY', 'PHARM', 'PH', 'D', 'A', 'Y', 1, 'PH'), "
            "('MS', 'MISCELLANEOUS', NULL, NULL, 'D', 'A', 'N', 0, NULL), "
            "('OLD', 'OLD WARD', NULL, NULL, 'D', 'I', 'Y', 0, NULL), "
            "('SCD', 'SENIOR CITIZEN DISCOUNT', NULL, NULL, 'C', 'A', 'N', 0, NULL)"));
    }

    // The search dialog as a script: records what it was asked and answers `answer`.
    clsRevenueCode::SearchDialog dialog(clsRevenueCode::SearchAnswer answer)
    {
        return [this, answer](const clsRevenueCode::SearchRequest& r) {
            asked << r.Criteria;
            lastRequest = r;
            return answer;
        };
    }
    QStringList asked;
    clsRevenueCode::SearchRequest lastRequest;
};

TEST_F(RevenueCodeTest, AnExactCodeFillsThePropertiesWithoutTheDialog)
{
    clsRevenueCode rc(dialog({true, QStringLiteral("LB")}));
    ASSERT_TRUE(rc.ValidateRevenue(QStringLiteral("PH")));
    EXPECT_EQ(rc.RevenueID(), QStringLiteral("PH"));
    EXPECT_EQ(rc.Revenue(), QStringLiteral("PHARMACY"));
    EXPECT_EQ(rc.WithItems(), QStringLiteral("Y"));
    EXPECT_TRUE(rc.SearchInventory());
    EXPECT_EQ(rc.LocationID(), QStringLiteral("PHARM"));
    EXPECT_EQ(rc.InventoryCode(), QStringLiteral("PH"));

    // Letter case aside, as on the hospital's server; NULLs read as "".
    ASSERT_TRUE(rc.ValidateRevenue(QStringLiteral("ms")));
    EXPECT_EQ(rc.RevenueID(), QStringLiteral("MS"));
    EXPECT_EQ(rc.WithItems(), QStringLiteral("N"));
    EXPECT_FALSE(rc.SearchInventory());
    EXPECT_EQ(rc.LocationID(), QString());
    EXPECT_EQ(rc.InventoryCode(), QString());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(RevenueCodeTest, ACodeWithCandidatesOpensTheDialogAndTakesThePickedRevenue)
{
    clsRevenueCode rc(dialog({true, QStringLiteral("LX")}));
    ASSERT_TRUE(rc.ValidateRevenue(QStringLiteral("L")));
    EXPECT_EQ(asked, QStringList{QStringLiteral("L")});
    EXPECT_EQ(lastRequest.SearchCaption, QStringLiteral("Revenue Codes"));
    EXPECT_EQ(rc.RevenueID(), QStringLiteral("LX")); // the picked code, not the typed text
    EXPECT_EQ(rc.Revenue(), QStringLiteral("LABORATORY ANNEX"));
}

TEST_F(RevenueCodeTest, RefusalsKeepTheLastRevenue)
{
    clsRevenueCode::SearchAnswer answer{false, QString()};
    clsRevenueCode rc([&](const clsRevenueCode::SearchRequest&) { return answer; });
    ASSERT_TRUE(rc.ValidateRevenue(QStringLiteral("PH")));

    // No candidate at all: the message, and no dialog. Quotes, wildcards and SQL are
    // only characters of the code. Inactive and credit revenues are no departments.
    for (const QString& code : {QStringLiteral("ZZ"), QStringLiteral("x' or '1'='1"), QStringLiteral("%"),
                                QStringLiteral("_"), QStringLiteral("L%"), QStringLiteral("OLD"), QStringLiteral("SCD")}) {
        messages->expect(QStringLiteral("Item does not exists."));
        EXPECT_FALSE(rc.ValidateRevenue(code)) << code.toStdString();
    }
    EXPECT_EQ(messages->shown().last().icon(), int(vbExclamation));
    EXPECT_EQ(messages->shown().last().title, programTitle());

    // Candidates, but the dialog is cancelled; or the pick is gone by now.
    EXPECT_FALSE(rc.ValidateRevenue(QStringLiteral("LAB")));
    answer = {true, QStringLiteral("GONE")};
    EXPECT_FALSE(rc.ValidateRevenue(QStringLiteral("LAB")));
    // Without a dialog at all, as if cancelled.
    clsRevenueCode bare;
    EXPECT_FALSE(bare.ValidateRevenue(QStringLiteral("LAB")));

    EXPECT_EQ(rc.RevenueID(), QStringLiteral("PH"));
    EXPECT_EQ(rc.LocationID(), QStringLiteral("PHARM"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Build_File..tbCoRevenueCode")).toInt(), 6);
}

TEST_F(RevenueCodeTest, CandidateCountMatchesCodeStartsAndNameParts)
{
    const struct { const char* text; int count; } cases[] = {
        {"L", 3},         // LB, LX by code, MISCELLANEOUS by its name
        {"LX", 1},
        {"annex", 1},     // a part of the name, any case
        {"", 4},          // every active charge revenue
        {"  ph ", 1},     // trimmed
        {"'", 0},
        {"%", 0},
    };
    for (const auto& c : cases) {
        const Recordset rs = db().CallProc(QStringLiteral("Clinical_Area..sp_Generic_SearchRevenue"),
                                           {QStringLiteral("2"), QLatin1String(c.text)});
        ASSERT_EQ(rs.RecordCount(), 1) << c.text;
        EXPECT_EQ(rs.number(0, QStringLiteral("recCount")), c.count) << c.text;
    }
}
