#include "ui/ListGrid.h"
#include "data/Recordset.h"
#include "ui/GridModel.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using ui::ListGrid;

namespace {

Recordset threeRows()
{
    return Recordset({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Status")},
                     {{QStringLiteral("A1"), QStringLiteral("Alpha"), QStringLiteral("PENDING")},
                      {QStringLiteral("B2"), QVariant(), QStringLiteral("REVOKED")},
                      {QStringLiteral("C3"), QStringLiteral("Gamma")}});
}

} // namespace

TEST(ListGrid, ReadsInTheGridsCoordinatesWithTheHeaderAsRowZero)
{
    ListGrid g;
    g.setCols(5);
    g.setFixedCols(1);
    g.setTextMatrix(0, 1, QStringLiteral("design caption"));
    g.SetDataSource(threeRows());

    EXPECT_EQ(g.Rows(), 1 + 3);
    EXPECT_EQ(g.Cols(), 1 + 3);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    // Bound rows bring their own field names.
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("Code"));
    EXPECT_EQ(g.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Status"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("A1"));
    EXPECT_EQ(g.TextMatrix(2, 2), QString()) << "a null shows empty";
    EXPECT_EQ(g.TextMatrix(3, 3), QString()) << "a record short of fields";
    EXPECT_EQ(g.TextMatrix(3, 0), QString()) << "the fixed column";

    // The fixed column is never selected; the data cells are.
    EXPECT_FALSE(g.model()->flags(g.model()->index(0, 0)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(g.model()->flags(g.model()->index(0, 1)) & Qt::ItemIsSelectable);

    g.setTextMatrix(2, 2, QStringLiteral("Beta"));
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("Beta"));

    for (auto [row, col] : {std::pair{4, 0}, {0, 4}, {-1, 1}, {1, -1}})
        EXPECT_THROW(g.TextMatrix(row, col), std::out_of_range) << row << "," << col;
    EXPECT_THROW(g.setRow(4), std::out_of_range);
    EXPECT_THROW(g.setFixedCols(5), std::out_of_range);

    // An empty result leaves the header row alone, the current row with it.
    g.setRow(3);
    g.SetDataSource(Recordset({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Status")}, {}));
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.Row(), 0);
}

TEST(ListGrid, WidthsInTwipsStayWithTheirColumnsAcrossNewResults)
{
    ListGrid g;
    g.setCols(4);
    g.setFixedCols(1);
    g.setColWidth(0, 250);
    g.setColWidth(1, 0);
    g.setColWidth(2, 4000);
    EXPECT_EQ(g.ColWidth(2), 4000);
    EXPECT_NEAR(g.columnWidth(2), 4000.0 * g.logicalDpiX() / 1440, 1);

    // A new result rebuilds the header's sections: hidden stays hidden, widths stay.
    g.SetDataSource(threeRows());
    EXPECT_TRUE(g.isColumnHidden(1));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("A1")) << "a hidden column keeps its data";
    EXPECT_EQ(g.ColWidth(1), 0);
    EXPECT_NEAR(g.columnWidth(2), 4000.0 * g.logicalDpiX() / 1440, 1);
    EXPECT_NEAR(g.columnWidth(0), 250.0 * g.logicalDpiX() / 1440, 1);

    // Wide enough for the shown columns, the frame and a vertical scroll bar.
    const int shown = g.columnWidth(0) + g.columnWidth(2) + g.columnWidth(3);
    EXPECT_EQ(g.widthForColumns(), shown + 2 * g.frameWidth() + g.verticalScrollBar()->sizeHint().width());
}

TEST(ListGrid, TheCurrentCellFollowsCodeClicksAndKeys)
{
    ListGrid g;
    g.setCols(4);
    g.setFixedCols(1);
    g.setSelectionBehavior(QAbstractItemView::SelectRows);
    g.SetDataSource(threeRows());
    g.setColWidth(1, 0);
    g.resize(400, 300);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QSignalSpy entered(&g, &ListGrid::EnterCell);
    QSignalSpy clicked(&g, &ListGrid::Click);
    QSignalSpy doubled(&g, &ListGrid::DblClick);

    // Code may set a hidden column as current; the view shows the row selected.
    g.setRow(2);
    g.setCol(1);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.currentIndex().row(), 1);
    EXPECT_TRUE(g.selectionModel()->isRowSelected(1, QModelIndex()));
    EXPECT_EQ(entered.count(), 0) << "code moving the cell sends nothing";

    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(entered.count(), 1);
    QTest::keyClick(&g, Qt::Key_Down); // already on the last row
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(clicked.count(), 0);

    const QRect first = g.visualRect(g.model()->index(0, 2));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(clicked.count(), 1);
    // A real double-click starts with a click on the same cell.
    const QPoint second = g.visualRect(g.model()->index(1, 3)).center();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(doubled.count(), 1);

    // Neither the keys nor a click leave the current cell in the fixed strip, where its
    // row would not show selected: they act on the row's first data cell.
    QTest::keyClick(&g, Qt::Key_Home);
    QTest::keyClick(&g, Qt::Key_Left);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_TRUE(g.selectionModel()->isRowSelected(1, QModelIndex()));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(2, 0)).center());
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(clicked.count(), 3);
    EXPECT_TRUE(g.selectionModel()->isRowSelected(2, QModelIndex()));
}

TEST(ListGrid, EveryRowTheSameHeightWhateverItHolds)
{
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < 3000; ++i)
        rows.append({QString::number(i), i == 7 ? QStringLiteral("a long\ntext on\nthree lines") : QStringLiteral("x")});
    ListGrid g;
    g.SetDataSource(Recordset({QStringLiteral("N"), QStringLiteral("Text")}, rows));
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    EXPECT_EQ(g.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(g.rowHeight(7), g.rowHeight(0));
    EXPECT_EQ(g.rowHeight(2999), g.rowHeight(0));
    EXPECT_EQ(g.horizontalHeader()->height(), g.rowHeight(0)) << "the header row is a row's height";
}

// A list read as it scrolls: Ctrl+End goes to the last row of the whole list, read to
// its end first, not to the end of what was read so far; the scroll bar shows the end.
TEST(ListGrid, CtrlEndGoesToTheLastRowOfAListReadAsItScrolls)
{
    ListGrid g;
    g.setSelectionBehavior(QAbstractItemView::SelectRows);
    int next = 0;
    const int total = 1000;
    g.SetDataSource({QStringLiteral("No")},
                    [&](int n, QVector<QVector<QVariant>>& out) {
                        for (; n > 0 && next < total; --n)
                            out.append({QVariant(QStringLiteral("R%1").arg(++next))});
                        return next < total;
                    },
                    40);
    g.resize(300, 300);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    g.setRow(1);
    ASSERT_LT(g.Rows() - 1, total);
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.Rows() - 1, total);
    EXPECT_EQ(g.Row(), total);
    EXPECT_EQ(g.TextMatrix(g.Row(), 1), QStringLiteral("R1000"));
    EXPECT_EQ(g.verticalScrollBar()->value(), g.verticalScrollBar()->maximum());
    // Ctrl+Home goes back to the first row.
    QTest::keyClick(&g, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(g.Row(), 1);
}
