#include "ui/FlexGrid.h"
#include "data/Recordset.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(FlexGrid, KeepsItsOwnCoordinatesWithFixedRowsAndColumns)
{
    FlexGrid g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);

    g.setRows(4);
    g.setCols(3);
    g.setTextMatrix(0, 2, QStringLiteral("Header")); // fixed row
    g.setTextMatrix(3, 0, QStringLiteral("3"));      // fixed column
    g.setTextMatrix(3, 2, QStringLiteral("data"));
    EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("Header"));
    EXPECT_EQ(g.TextMatrix(3, 0), QStringLiteral("3"));
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("data"));
    EXPECT_EQ(g.TextMatrix(1, 1), QString());
    // Fixed cells cannot be selected by the user; the others can.
    EXPECT_FALSE(g.item(0, 2)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(g.item(3, 2)->flags() & Qt::ItemIsSelectable);

    EXPECT_THROW(g.TextMatrix(4, 0), std::out_of_range);
    EXPECT_THROW(g.setTextMatrix(0, 3, QStringLiteral("x")), std::out_of_range);
    EXPECT_THROW(g.setRow(-1), std::out_of_range);

    // Shrinking keeps what is left; Clear empties every cell and keeps the shape.
    g.setRows(2);
    EXPECT_THROW(g.TextMatrix(3, 2), std::out_of_range);
    EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("Header"));
    g.Clear();
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.TextMatrix(0, 2), QString());
}

TEST(FlexGrid, WidthsInTwipsAndZeroHidesAColumnThatKeepsItsData)
{
    FlexGrid g;
    g.setCols(3);
    g.setColWidth(1, 3975);
    EXPECT_EQ(g.ColWidth(1), 3975);
    EXPECT_EQ(g.columnWidth(1), g.twipsToPixels(3975));
    EXPECT_NEAR(g.columnWidth(1), 3975.0 * g.logicalDpiX() / 1440, 1);

    g.setTextMatrix(1, 2, QStringLiteral("kept"));
    g.setColWidth(2, 0);
    EXPECT_EQ(g.ColWidth(2), 0);
    EXPECT_TRUE(g.isColumnHidden(2));
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("kept"));
    g.setColWidth(2, 1500);
    EXPECT_FALSE(g.isColumnHidden(2));
}

TEST(FlexGrid, DataSourceFillsBelowAndRightOfTheFixedCells)
{
    const Recordset rs({QStringLiteral("Code"), QStringLiteral("Name")},
                       {{QStringLiteral("A1"), QStringLiteral("Alpha")}, {QStringLiteral("B2"), QVariant()}});
    FlexGrid withHeader;
    withHeader.SetDataSource(rs);
    EXPECT_EQ(withHeader.Rows(), 3);
    EXPECT_EQ(withHeader.Cols(), 3);
    EXPECT_EQ(withHeader.TextMatrix(0, 1), QStringLiteral("Code"));
    EXPECT_EQ(withHeader.TextMatrix(0, 2), QStringLiteral("Name"));
    EXPECT_EQ(withHeader.TextMatrix(1, 1), QStringLiteral("A1"));
    EXPECT_EQ(withHeader.TextMatrix(2, 2), QString()); // NULL shows empty

    FlexGrid bare;
    bare.setFixedRows(0);
    bare.setFixedCols(0);
    bare.SetDataSource(rs);
    EXPECT_EQ(bare.Rows(), 2);
    EXPECT_EQ(bare.Cols(), 2);
    EXPECT_EQ(bare.TextMatrix(0, 0), QStringLiteral("A1"));
    EXPECT_EQ(bare.TextMatrix(1, 0), QStringLiteral("B2"));
}

TEST(FlexGrid, CurrentCellFollowsCodeAndTheUsersDoubleClick)
{
    FlexGrid g;
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(3);
    g.setCols(2);
    g.setColWidth(0, 0);
    g.setColWidth(1, 2000);
    for (int r = 0; r < 3; ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
        g.setTextMatrix(r, 1, QStringLiteral("row %1").arg(r));
    }
    // Code may make a cell of a hidden column current; the grid keeps it so.
    g.setRow(2);
    g.setCol(0);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 0);

    g.resize(300, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QSignalSpy dbl(&g, &FlexGrid::DblClick);
    const QPoint p = g.visualItemRect(g.item(1, 1)).center();
    // A real double-click starts with a click on the same cell.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.TextMatrix(g.Row(), 0), QStringLiteral("1"));
}
