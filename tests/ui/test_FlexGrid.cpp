/*
 * Checks FlexGrid, a grid widget addressed in its own row and column coordinates, where the fixed
 * header row and column count as rows and columns too. The tests cover reading and writing cells
 * and their bounds, column widths given in twips, filling from a Recordset, the current cell under
 * code, keys and mouse, adding and removing rows, cell pictures and colours, money formatting, and
 * the extra views that show fixed rows and frozen columns. Tests that need geometry, focus or
 * input events show the grid, which runs offscreen by default; the rest work on a grid never
 * shown.
 */
#include "ui/FlexGrid.h"
#include "ui/Layout.h"
#include "data/Recordset.h"

#include <QAbstractItemDelegate>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(FlexGrid, KeepsItsOwnCoordinatesWithFixedRowsAndColumns)
{
    FlexGrid g;
    // A new grid is 2 by 2 with one fixed row and column, so (1,1) is its only data cell.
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

    // After the grid was made 4 by 3, row 4 and column 3 are each one past the end and throw.
    EXPECT_THROW(g.TextMatrix(4, 0), std::out_of_range);
    EXPECT_THROW(g.setTextMatrix(0, 3, QStringLiteral("x")), std::out_of_range);
    EXPECT_THROW(g.setRow(-1), std::out_of_range);

    // Shrinking keeps what is left; Clear empties every cell and keeps the shape.
    g.setRows(2);
    // After shrinking to 2 rows, row 3 no longer exists.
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
    // Twips are 1440 per inch: at 96 dpi, 3975 twips is 3975*96/1440 = 265 pixels. The tolerance
    // of 1 allows for rounding.
    EXPECT_EQ(g.columnWidth(1), ui::twips(3975, &g));
    EXPECT_NEAR(g.columnWidth(1), 3975.0 * g.logicalDpiX() / 1440, 1);

    g.setTextMatrix(1, 2, QStringLiteral("kept"));
    // A width of 0 hides the column but leaves its cells' text in place.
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
    // Two records plus the header row give 3 rows. Two fields plus the fixed column give 3
    // columns. Field names fill row 0 from column 1.
    EXPECT_EQ(withHeader.Rows(), 3);
    EXPECT_EQ(withHeader.Cols(), 3);
    EXPECT_EQ(withHeader.TextMatrix(0, 1), QStringLiteral("Code"));
    EXPECT_EQ(withHeader.TextMatrix(0, 2), QStringLiteral("Name"));
    EXPECT_EQ(withHeader.TextMatrix(1, 1), QStringLiteral("A1"));
    EXPECT_EQ(withHeader.TextMatrix(2, 2), QString()); // NULL shows empty

    FlexGrid bare;
    bare.setFixedRows(0);
    bare.setFixedCols(0);
    // With no fixed cells, the first record lands at (0,0) and no header row is written.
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
    // Column 0 is hidden and carries each row's key, read back through TextMatrix after the click.
    g.setColWidth(0, 0);
    g.setColWidth(1, 2000);
    for (int r = 0; r < 3; ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
        g.setTextMatrix(r, 1, QStringLiteral("row %1").arg(r));
    }
    // Code may make a cell of a hidden column current; the grid keeps it so.
    g.setRow(2);
    // Column 0 is hidden, yet code may still make it the current column.
    g.setCol(0);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 0);

    g.resize(300, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QSignalSpy dbl(&g, &FlexGrid::DblClick);
    // The rectangle is in viewport coordinates, which is where the mouse events are sent.
    const QPoint p = g.visualItemRect(g.item(1, 1)).center();
    // A real double-click starts with a click on the same cell.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, p);
    // One DblClick signal, and the clicked cell becomes current. Its hidden key "1" confirms the
    // row.
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.TextMatrix(g.Row(), 0), QStringLiteral("1"));
}

TEST(FlexGrid, AddItemAndRemoveItemKeepADefinedCurrentRow)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(2);
    g.setTextMatrix(1, 1, QStringLiteral("first"));
    g.setRow(1);
    g.setCol(2);
    // An AddItem text is split at tabs starting from column 0. Here column 0 gets an empty field,
    // and "x" goes to column 2.
    g.AddItem(QStringLiteral("\tsecond\tx"));
    g.AddItem(QStringLiteral("\tthird"));
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("second"));
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("x"));
    EXPECT_EQ(g.Row(), 1); // rows added below leave the current row alone
    // Inserting at row 1 pushes "first" from row 1 to row 2, and the current row follows it.
    g.AddItem(QStringLiteral("\tzero"), 1);
    EXPECT_EQ(g.Row(), 2); // a row added above moves it down with its data
    EXPECT_EQ(g.TextMatrix(g.Row(), 1), QStringLiteral("first"));

    struct Case {
        int current;
        int removed;
        int currentAfter;
        const char* currentText;
    } cases[] = {
        {2, 2, 2, "second"}, // the row below moves up into its place
        {3, 1, 2, "third"},  // a row above: the current row moves up with its data
        {2, 2, 1, "second"}, // the last row: the new last row
    };
    // Before the cases, the rows are header, zero, first, second, third. Case 1 removes "first",
    // leaving "second" at row 2. Case 2 removes "zero", so "third" moves from 3 to 2. Case 3
    // removes the last row, leaving row 1 current.
    for (const Case& c : cases) {
        g.setRow(c.current);
        g.RemoveItem(c.removed);
        EXPECT_EQ(g.Row(), c.currentAfter) << c.currentText;
        EXPECT_EQ(g.TextMatrix(g.Row(), 1), QString::fromLatin1(c.currentText));
        EXPECT_EQ(g.Col(), 2);
    }
    // The header and the last data row cannot go.
    EXPECT_THROW(g.RemoveItem(0), std::out_of_range);
    // Only the header and "second" remain. Removing row 1 would leave no data row, and row 0 is
    // fixed, so neither removal nor insertion there is allowed.
    EXPECT_THROW(g.RemoveItem(1), std::out_of_range);
    EXPECT_THROW(g.AddItem(QString(), 0), std::out_of_range);
}

TEST(FlexGrid, FillRowsPutsFieldIIntoColumnIAndKeepsTheHeader)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(4);
    g.setTextMatrix(0, 1, QStringLiteral("Code"));
    g.setTextMatrix(3, 2, QStringLiteral("old"));
    // Column 2 is hidden before the fill; FillRows must keep its width.
    g.setColWidth(2, 0);
    const Recordset rs({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")},
                       {{QVariant(), QStringLiteral("X1"), QVariant(), QStringLiteral("dropped")}});
    // One record leaves the header plus one row. Field i goes to column i, so NULL "a" goes into
    // fixed column 0 and "d" has no column and is dropped.
    g.FillRows(rs);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("Code"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("X1"));
    EXPECT_EQ(g.TextMatrix(1, 2), QString());
    EXPECT_EQ(g.ColWidth(2), 0);
}

TEST(FlexGrid, CellPlacesAndKeyboardMovesOfTheCurrentCell)
{
    QWidget w;
    auto* g = new FlexGrid(&w);
    g->setGeometry(10, 20, 400, 200);
    g->setCols(4);
    g->setRows(4);
    g->setColWidth(2, 0);
    w.show();
    // CellRect is in the grid's own coordinates: the cell's viewport position plus the viewport's
    // offset inside the frame.
    const QRect r = g->CellRect(1, 1);
    EXPECT_EQ(r.left(), g->columnViewportPosition(1) + g->viewport()->x());
    EXPECT_EQ(r.top(), g->rowViewportPosition(1) + g->viewport()->y());
    EXPECT_EQ(r.size(), g->visualRect(g->model()->index(1, 1)).size()); // inside the grid lines
    // A hidden column's cell has zero width.
    EXPECT_EQ(g->CellRect(1, 2).width(), 0);
    g->setRow(1);
    g->setCol(1);
    EXPECT_EQ(g->CellLeft(), r.left());

    QSignalSpy entered(g, &FlexGrid::EnterCell);
    // Moving the cell from code emits no EnterCell, but a key press does. Down moves from row 2 to
    // 3.
    g->setRow(2); // code moving the cell says nothing
    EXPECT_EQ(entered.count(), 0);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(entered.count(), 1);
}

TEST(FlexGrid, CellPicturesColoursAndUnderlineMarkCellsAndComeOff)
{
    FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    QPixmap pm(8, 8);
    pm.fill(Qt::green);
    g.setCellPicture(1, 1, QIcon(pm));
    EXPECT_FALSE(g.CellPicture(1, 1).isNull());
    EXPECT_TRUE(g.CellPicture(2, 1).isNull());
    g.setCellPicture(1, 1, QIcon());
    EXPECT_TRUE(g.CellPicture(1, 1).isNull());

    g.setCellForeColor(2, 2, QColor(255, 0, 0));
    EXPECT_EQ(g.CellForeColor(2, 2), QColor(255, 0, 0));
    // An invalid colour returns the cell to the grid's own colour.
    g.setCellForeColor(2, 2, QColor()); // back to the grid's own
    EXPECT_NE(g.CellForeColor(2, 2), QColor(255, 0, 0));

    g.setCellFontUnderline(1, 2, true);
    EXPECT_TRUE(g.CellFontUnderline(1, 2));
    g.setCellFontUnderline(1, 2, false);
    EXPECT_FALSE(g.CellFontUnderline(1, 2));

    // Row 3 and column 3 are each one past the end of a 3 by 3 grid.
    EXPECT_THROW(g.setCellPicture(3, 0, QIcon()), std::out_of_range);
    EXPECT_THROW(g.setCellForeColor(0, 3, Qt::red), std::out_of_range);
}

TEST(FlexGrid, TheFixedRowStaysInViewWhileTheRowsScroll)
{
    QWidget w;
    auto* g = new FlexGrid(&w);
    g->setCols(3);
    g->setRows(31);
    g->setTextMatrix(0, 1, QStringLiteral("Description"));
    for (int r = 1; r < g->Rows(); ++r)
        g->setTextMatrix(r, 1, QStringLiteral("item %1").arg(r));
    // The grid is 8 rows tall and holds 31 rows, so bringing row 30 into view must scroll.
    g->setGeometry(0, 0, 300, g->rowHeight(1) * 8);
    w.show();
    const QRect heading = g->CellRect(0, 1);

    // The last row brought into view: the heading keeps its place above the rows.
    g->setRow(30);
    g->setCol(1);
    EXPECT_GT(g->rowAt(0), 1) << "the rows scrolled";
    EXPECT_EQ(g->CellRect(0, 1), heading);
    EXPECT_GE(g->CellRect(30, 1).top(), heading.bottom());
    EXPECT_TRUE(g->rect().contains(g->CellRect(30, 1)));
    // The heading is drawn by a child view named FixedRows that sits over the top of the grid.
    auto* fixedRows = g->findChild<QTableView*>(QStringLiteral("FixedRows"));
    ASSERT_TRUE(fixedRows);
    EXPECT_TRUE(fixedRows->isVisible());
    EXPECT_EQ(fixedRows->indexAt(QPoint(5, 2)).row(), 0);
    EXPECT_EQ(fixedRows->geometry().top(), heading.top());

    // Scrolled sideways, the heading goes with its columns.
    g->setColWidth(1, 9000);
    g->setColWidth(2, 9000);
    g->setCol(2);
    EXPECT_EQ(g->CellRect(0, 2).left(), g->CellRect(30, 2).left());

    // No fixed row, no heading.
    g->setFixedRows(0);
    // Without a fixed row, the overlay is hidden and row 0 stays shown in the grid's own view.
    EXPECT_FALSE(fixedRows->isVisible());
    EXPECT_FALSE(g->isRowHidden(0));
}

TEST(FlexGrid, AColumnIsAsWideAsItsWidestTextAndNoNarrowerThanSet)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(3);
    g.setColWidth(1, 1200);
    g.setColWidth(2, 0);
    g.setTextMatrix(0, 1, QStringLiteral("Amt"));
    g.setTextMatrix(1, 1, QStringLiteral("1,200.00"));
    g.setTextMatrix(1, 2, QStringLiteral("a hidden column stays hidden"));
    QCoreApplication::processEvents();
    // least is the set width of 1200 twips, in pixels; the first texts fit within it.
    const int least = ui::twips(1200, &g);
    EXPECT_EQ(g.columnWidth(1), least);

    g.setTextMatrix(2, 1, QStringLiteral("1,234,567,890.00"));
    QCoreApplication::processEvents();
    // The widest text widens the column on screen, while ColWidth still reports the width that was
    // set.
    EXPECT_GE(g.columnWidth(1), g.fontMetrics().horizontalAdvance(QStringLiteral("1,234,567,890.00")));
    EXPECT_EQ(g.ColWidth(1), 1200);   // the width set stays the column's own
    EXPECT_TRUE(g.isColumnHidden(2));

    g.setTextMatrix(2, 1, QString());
    QCoreApplication::processEvents();
    // When the wide text is cleared, the column shrinks back to its set width.
    EXPECT_EQ(g.columnWidth(1), least);
}

// A money column draws every amount one way, whatever text a rule wrote; the text stays.
TEST(FlexGrid, AMoneyColumnShowsEveryAmountOneWayAndKeepsItsText)
{
    FlexGrid g;
    g.setRows(8);
    g.setCols(3);
    // Only column 1 is formatted; column 2 is the unformatted control.
    g.setColFormat(1, u"#,##0.00");
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"18", "18.00"},     {"180", "180.00"},        {"200.00", "200.00"}, {"1200", "1,200.00"},
                 {"-300", "-300.00"}, {"2984.5", "2,984.50"},   {"", ""},             {"N/A", "N/A"}};
    int row = 0;
    for (const auto& c : cases) {
        ++row;
        // Eight cases use rows 1 to 8, so the 8-row grid grows to 9.
        if (row >= g.Rows())
            g.setRows(row + 1);
        g.setTextMatrix(row, 1, QString::fromLatin1(c.text));
        g.setTextMatrix(row, 2, QString::fromLatin1(c.text));
        // For example, "2984.5" shows as "2,984.50". Empty and non-numeric texts show as written.
        EXPECT_EQ(g.shownText(row, 1), QString::fromLatin1(c.shown)) << c.text;
        EXPECT_EQ(g.TextMatrix(row, 1), QString::fromLatin1(c.text));
        EXPECT_EQ(g.shownText(row, 2), QString::fromLatin1(c.text)); // an unformatted column
    }
    // The heading is no amount.
    g.setTextMatrix(0, 1, QStringLiteral("100"));
    // Fixed row 0 is never formatted.
    EXPECT_EQ(g.shownText(0, 1), QStringLiteral("100"));
    // What the view draws is the formatted text.
    QStyleOptionViewItem option;
    // Row 4 holds "1200", which shows as "1,200.00". The delegate's size hint being wider than
    // "1200" shows it measures the formatted text.
    const QModelIndex index = g.model()->index(4, 1);
    EXPECT_GT(g.itemDelegate()->sizeHint(option, index).width(),
              g.fontMetrics().horizontalAdvance(QStringLiteral("1200")));
}

// The frozen columns are a second view over the grid's left edge: the wheel turned over
// them scrolls the grid, and each frozen row stays on the line of the row beside it.
TEST(FlexGrid, TheWheelOverTheFrozenColumnsScrollsTheGridAndTheyStayBesideTheirRows)
{
    FlexGrid g;
    g.setCols(8);
    // The first three columns are also drawn by a child view named FrozenCols.
    g.setFrozenCols(3);
    for (int c = 0; c < 8; ++c)
        g.setColWidth(c, 1500);
    g.resize(400, 170);
    g.show();
    QCoreApplication::processEvents();
    QTableView* frozen = g.findChild<QTableView*>(QStringLiteral("FrozenCols"));
    ASSERT_NE(frozen, nullptr);
    // A row counts as aligned when the frozen view's top matches the viewport's and the row's
    // frozen cell sits at the same height as its cell in column 7.
    auto besideEachOther = [&](int row) {
        const QRect body = g.visualRect(g.model()->index(row, 7));
        return frozen->isVisible() && frozen->geometry().top() == g.viewport()->geometry().top()
               && frozen->visualRect(g.model()->index(row, 1)).top() == body.top();
    };
    // Eleven rows are added, each made current at column 7, which scrolls the grid down and right.
    for (int added = 2; added <= 12; ++added) {
        g.AddItem(QStringLiteral("\tK%1").arg(added));
        g.setRow(g.Rows() - 1);
        g.setCol(7);
    }
    QCoreApplication::processEvents();
    ASSERT_GT(g.horizontalScrollBar()->value(), 0);
    ASSERT_GT(g.verticalScrollBar()->value(), 0);
    ASSERT_TRUE(besideEachOther(g.Rows() - 1));
    const int before = g.verticalScrollBar()->value();
    const QPoint over = frozen->viewport()->rect().center();
    // An angle delta of 240 is two wheel notches upward at 120 per notch.
    QWheelEvent up(over, frozen->viewport()->mapToGlobal(over), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(frozen->viewport(), &up);
    QCoreApplication::processEvents();
    // The wheel over the frozen view scrolled the grid up, and rows 2 and 5 stay level with their
    // frozen cells.
    EXPECT_LT(g.verticalScrollBar()->value(), before);
    for (const int row : {2, 5})
        EXPECT_TRUE(besideEachOther(row)) << row;
}
