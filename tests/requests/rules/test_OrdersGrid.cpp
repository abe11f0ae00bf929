/*
 * Checks the orders grid helpers against an in-memory TableGrid. Adding fills the single blank row
 * before appending, and removing the only order blanks every column, hidden ones too, instead of
 * dropping the row. Removing one of several moves the rest up in order, and both layouts keep
 * their column counts, widths and headers.
 */
#include "requests/rules/OrdersGrid.h"
#include "tests/requests/rules/TableGrid.h"

#include <gtest/gtest.h>

using namespace requests;

namespace {

// Builds an LB order. Only orders given a list get an item and an index, as a pick-window tick
// would set them.
Order order(const QString& code, const QString& list = QString())
{
    Order o;
    o.dept = QStringLiteral("LB");
    o.code = code;
    o.description = QStringLiteral("EXAM ") + code;
    o.qty = QStringLiteral("1");
    o.list = list;
    o.item = list.isEmpty() ? QString() : QStringLiteral("item ") + code;
    o.index = list.isEmpty() ? QString() : QStringLiteral("3");
    o.portable = QStringLiteral("1");
    o.reason = QStringLiteral("reason ") + code;
    return o;
}

} // namespace

TEST(OrdersGrid, OrdersFillTheBlankRowFirstThenAppend)
{
    TableGrid g(kOrderCols);
    EXPECT_TRUE(isGridEmpty(g));
    EXPECT_EQ(orderCount(g), 0);
    // The first order goes into the blank row 1. addOrder returns the row it filled, and rows()
    // counts row 0 as well.
    EXPECT_EQ(addOrder(g, order("1001")), 1);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(addOrder(g, order("1002")), 2);
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(orderCount(g), 2);
    // The code lookup ignores surrounding spaces, and 0 means no row holds the code.
    EXPECT_EQ(rowOfCode(g, QStringLiteral(" 1002 ")), 2);
    EXPECT_EQ(rowOfCode(g, QStringLiteral("9999")), 0);
    EXPECT_EQ(orderAt(g, 2).reason, QStringLiteral("reason 1002"));
}

TEST(OrdersGrid, ClearingTheOnlyOrderBlanksEveryColumnHiddenOnesIncluded)
{
    TableGrid g(kOrderCols);
    addOrder(g, order("1001", QStringLiteral("lstListLaboratory")));
    // A hidden column filled by hand, to prove that removal blanks it too.
    g.setText(1, ocExtra2, QStringLiteral("left over"));
    // The grid keeps one blank row after the only order is removed.
    removeRow(g, 1);
    EXPECT_EQ(g.rows(), 2);
    for (int c = 1; c < kOrderCols; ++c)
        EXPECT_TRUE(g.text(1, c).isEmpty()) << c;
    // The next order into the blank row carries nothing of the removed one.
    Order typed = order("2001");
    typed.portable.clear();
    typed.reason.clear();
    addOrder(g, typed);
    EXPECT_TRUE(g.text(1, ocList).isEmpty());
    EXPECT_TRUE(g.text(1, ocPortable).isEmpty());
    EXPECT_TRUE(g.text(1, ocExtra2).isEmpty());
}

TEST(OrdersGrid, RemovingOneOfSeveralOrdersKeepsTheOthersInOrder)
{
    TableGrid g(kOrderCols);
    for (const char* c : {"1", "2", "3"})
        addOrder(g, order(QString::fromLatin1(c)));
    // Removing the middle row moves code 3 up into row 2.
    removeRow(g, 2);
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.text(1, ocCode), QStringLiteral("1"));
    EXPECT_EQ(g.text(2, ocCode), QStringLiteral("3"));
}

TEST(OrdersGrid, LayoutsFollowTheDesignedWidths)
{
    const auto orders = ordersLayout();
    ASSERT_EQ(orders.size(), kOrderCols);
    EXPECT_EQ(orders[ocDept].width, 875);
    EXPECT_EQ(orders[ocDescription].width, 4001);
    EXPECT_EQ(orders[ocRemarks].width, 3375);
    // Every column from ocList to ocPortable is hidden, with width 0.
    for (int c = ocList; c <= ocPortable; ++c)
        EXPECT_EQ(orders[c].width, 0) << c;
    EXPECT_EQ(orders[ocDialysis].header, QStringLiteral("DIALYSIS"));
    const auto profiles = profileLayout();
    ASSERT_EQ(profiles.size(), kProfileCols);
    EXPECT_EQ(profiles[pcProfileName].header, QStringLiteral("ProfileName"));
}
