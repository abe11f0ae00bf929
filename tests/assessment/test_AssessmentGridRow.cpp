/*
 * Checks the assessment grid's row rules: the fourteen-column layout, turning a row of cells into
 * a Line, and deciding whether a row is complete. The column constants from AssessmentGridRow
 * index both the layout vector and each cell list, so one set of numbers ties the layout, the
 * reading and the completeness check together.
 */
#include "assessment/rules/AssessmentGridRow.h"
#include "tests/support/TestSupport.h"

using namespace AssessmentGridRow;
using charges::KeyRule;

TEST(AssessmentGridRow, LaysOutFourteenColumnsWithTheirTables)
{
    const QVector<charges::GridColumn> cols = AssessmentLayout();
    ASSERT_EQ(cols.size(), 14);
    struct Case {
        int col;
        const char* header;
        int width;
        bool locked;
        KeyRule kind;
        bool lookup;
    };
    // Every column after Amount is locked and has width 0, and Code is the only column with
    // lookupOnEnter set.
    const Case cases[] = {
        {RowNumber, "", 300, false, KeyRule::None, false},
        {Department, "Department", 1000, false, KeyRule::UpperCase, false},
        {Code, "Code", 1000, false, KeyRule::UpperCase, true},
        {Description, "Particular", 3900, true, KeyRule::None, false},
        {Price, "Price", 1000, true, KeyRule::Price, false},
        {Quantity, "Quantity", 1000, false, KeyRule::Digits, false},
        {Amount, "Amount", 1200, true, KeyRule::None, false},
        {WithItems, "", 0, true, KeyRule::None, false},
        {ZeroPrice, "", 0, true, KeyRule::None, false},
        {StockItem, "", 0, true, KeyRule::None, false},
        {Location, "", 0, true, KeyRule::None, false},
        {Stat, "Stat", 0, true, KeyRule::None, false},
        {Specimen, "", 0, true, KeyRule::None, false},
        {LabSection, "", 0, true, KeyRule::None, false},
    };
    // cols.at takes the column constant as its index, so this also proves the vector's order
    // matches the constants; streaming c.col names the failing column.
    for (const Case& c : cases) {
        const charges::GridColumn& g = cols.at(c.col);
        EXPECT_EQ(g.header, QString::fromLatin1(c.header)) << c.col;
        EXPECT_EQ(g.width, c.width) << c.col;
        EXPECT_EQ(g.locked, c.locked) << c.col;
        EXPECT_EQ(g.inputKind, c.kind) << c.col;
        EXPECT_EQ(g.lookupOnEnter, c.lookup) << c.col;
    }
}

TEST(AssessmentGridRow, ReadsARowAsTheSaveStoresIt)
{
    // Cells in column order, from row number through lab section. Department " LB " and code "CBC
    // " are padded to show trimming. The amount, "600.00", is not 250 × 2 = 500, so the expected
    // 60000 cents shows the amount is read as given and not recomputed. "Y" under Stat reads true,
    // and "N" under ZeroPrice reads false.
    const QStringList cells = {QStringLiteral("1"), QStringLiteral(" LB "), QStringLiteral("CBC "), QStringLiteral("COMPLETE BLOOD COUNT"),
                               QStringLiteral("250.00"), QStringLiteral("2"), QStringLiteral("600.00"), QStringLiteral("Y"),
                               QStringLiteral("N"), QStringLiteral("N"), QString(), QStringLiteral("Y"), QStringLiteral("S01"),
                               QStringLiteral("2")};
    const Line l = lineFromCells(cells);
    EXPECT_EQ(l.department, QStringLiteral("LB"));
    EXPECT_EQ(l.code, QStringLiteral("CBC"));
    EXPECT_EQ(l.price, data::Money::fromCents(25000));
    EXPECT_EQ(l.quantity, 2);
    EXPECT_EQ(l.amount, data::Money::fromCents(60000));
    EXPECT_TRUE(l.stat);
    EXPECT_FALSE(l.zeroPrice);
    EXPECT_EQ(l.specimen, QStringLiteral("S01"));
    EXPECT_EQ(l.labSection, QStringLiteral("2"));
    // A short row reads its missing cells as empty.
    const Line shortRow = lineFromCells({QString(), QStringLiteral("GC")});
    EXPECT_EQ(shortRow.department, QStringLiteral("GC"));
    EXPECT_TRUE(shortRow.code.isEmpty());
    EXPECT_TRUE(shortRow.amount.isZero());
}

TEST(AssessmentGridRow, ACompleteLineNeedsAPriceUnlessItIsADoctorsFee)
{
    // Seven cells, up to Amount, with code "X" and quantity "1" fixed, so each case varies only
    // department, description, price and amount.
    auto row = [](const char* dept, const char* desc, const char* price, const char* amount) {
        return QStringList{QString(), QString::fromLatin1(dept), QStringLiteral("X"), QString::fromLatin1(desc),
                           QString::fromLatin1(price), QStringLiteral("1"), QString::fromLatin1(amount)};
    };
    EXPECT_TRUE(IsCompleteLine(row("LB", "CBC", "250.00", "250.00")));
    // An ordinary department with no price is incomplete even though it has an amount.
    EXPECT_FALSE(IsCompleteLine(row("LB", "CBC", "", "250.00")));
    // A doctor's-fee row (MD with a (PF) description) counts as complete with an empty price.
    EXPECT_TRUE(IsCompleteLine(row("MD", "(PF) DR. SANTOS, ANA", "", "500.00")));
    // An empty department, description or amount each makes the row incomplete, even with a price.
    EXPECT_FALSE(IsCompleteLine(row("", "CBC", "250.00", "250.00")));
    EXPECT_FALSE(IsCompleteLine(row("LB", "", "250.00", "250.00")));
    EXPECT_FALSE(IsCompleteLine(row("LB", "CBC", "250.00", "")));
}
