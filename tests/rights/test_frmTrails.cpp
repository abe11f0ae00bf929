/*
 * Seeds seven audit lines for two users and two departments around a three-day period, then checks
 * two viewers. frmTrails lists one user's lines from the start day through the whole end day,
 * leaving out the line of another department, and accepts the ID with spaces around it. It
 * rebuilds its two-column list on each search and starts with focus in the User ID box, where
 * Enter searches. A header click sorts by that column and flips direction on the next click, with
 * dates ordered as dates. frmUserLogs fills a grid with every department's lines for the user and
 * is disabled while it has none.
 */
#include "rights/rules/clsGlobal.h"
#include "rights/frmTrails.h"
#include "rights/frmUserLogs.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

class TrailsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Lines of two users around the period 03/08 to 03/10/2026.
        const struct {
            const char* when;
            const char* user;
            const char* dept;
            const char* remark;
        } lines[] = {
            {"2026-03-07 23:59:59", "1002", "GC", "the day before"},
            {"2026-03-08 00:00:00", "1002", "GC", "Post Charges : 0000120"},
            {"2026-03-09 14:30:00", "1002", "GC", "Re-Print Chargeslip : O'Brien"},
            {"2026-03-10 23:45:10", "1002", "GC", "Cancel Charges : 0000121"},
            {"2026-03-11 00:00:00", "1002", "GC", "the day after"},
            {"2026-03-09 09:00:00", "1001", "GC", "another user"},
            {"2026-03-09 10:00:00", "1002", "LB", "another department"},
        };
        for (const auto& l : lines)
            exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericUserLogs (TransDate, DepartmentCode, UserID, Remarks) "
                                "VALUES (?, ?, ?, ?)"),
                 {QString::fromLatin1(l.when), QString::fromLatin1(l.dept), QString::fromLatin1(l.user),
                  QString::fromLatin1(l.remark)});
    }

    // Column 1 of each top-level item holds the remark; column 0 holds the date.
    static QStringList remarks(const QTreeWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(1);
        return out;
    }
};

TEST_F(TrailsTest, ListsTheUsersLinesFromTheStartDayThroughTheWholeEndDay)
{
    frmTrails& f = Forms::get<frmTrails>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("User Audit Trails"));
    EXPECT_EQ(f.dptStart->date(), QDate::currentDate());
    EXPECT_EQ(f.dptEnd->date(), QDate::currentDate());
    // Spaces around the ID must not stop it matching 1002.
    f.txtUserID->setText(QStringLiteral("  1002 "));
    f.dptStart->setDate(QDate(2026, 3, 8));
    f.dptEnd->setDate(QDate(2026, 3, 10));
    f.cmdPrint->click();
    EXPECT_EQ(remarks(f.ListView1), (QStringList{QStringLiteral("Post Charges : 0000120"),
                                                 QStringLiteral("Re-Print Chargeslip : O'Brien"),
                                                 QStringLiteral("Cancel Charges : 0000121")}));
    ASSERT_EQ(f.ListView1->columnCount(), 2);
    EXPECT_EQ(f.ListView1->headerItem()->text(0), QStringLiteral("Trans. Date #"));
    EXPECT_EQ(f.ListView1->headerItem()->text(1), QStringLiteral("Remarks #"));
    // The third line's time shows the end day is covered to its last minutes, not cut off at its
    // midnight.
    EXPECT_TRUE(f.ListView1->topLevelItem(2)->text(0).contains(QStringLiteral(":45:10")));

    // A second search rebuilds the list: no doubled headers or lines.
    f.cmdPrint->click();
    EXPECT_EQ(f.ListView1->columnCount(), 2);
    EXPECT_EQ(f.ListView1->topLevelItemCount(), 3);

    // A start after the end is sent as it is; the procedure finds nothing.
    f.dptStart->setDate(QDate(2026, 3, 10));
    f.dptEnd->setDate(QDate(2026, 3, 8));
    f.cmdPrint->click();
    EXPECT_EQ(f.ListView1->topLevelItemCount(), 0);
    // The headers are set again even when no line comes back.
    EXPECT_EQ(f.ListView1->columnCount(), 2);
}

// The window opens in the User ID box: an ID typed at once and Enter list its lines.
TEST_F(TrailsTest, AUserIdTypedAtOnceAndEnterListItsLines)
{
    frmTrails& f = Forms::get<frmTrails>();
    f.dptStart->setDate(QDate(2026, 3, 8));
    f.dptEnd->setDate(QDate(2026, 3, 10));
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Focus must already be in the ID box, so typed keys land there without a click.
    EXPECT_EQ(QApplication::focusWidget(), f.txtUserID);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1002"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.txtUserID->text(), QStringLiteral("1002"));
    EXPECT_EQ(f.ListView1->topLevelItemCount(), 3);
}

TEST_F(TrailsTest, AnEmptyUserIdFindsNoLines)
{
    frmTrails& f = Forms::get<frmTrails>();
    f.dptStart->setDate(QDate(2026, 3, 1));
    f.dptEnd->setDate(QDate(2026, 3, 31));
    f.cmdPrint->click();
    // An empty ID lists nothing, yet the headers are still set.
    EXPECT_EQ(f.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(f.ListView1->columnCount(), 2);
}

TEST_F(TrailsTest, AHeaderClickSortsByItsColumnAscendingAndDescendingInTurn)
{
    frmTrails& f = Forms::get<frmTrails>();
    f.txtUserID->setText(QStringLiteral("1002"));
    f.dptStart->setDate(QDate(2026, 3, 1));
    f.dptEnd->setDate(QDate(2026, 3, 31));
    f.cmdPrint->click();
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 5);

    // sectionClicked is emitted directly, as a click on that header would emit it.
    f.ListView1->header()->sectionClicked(1);
    // The first click on Remarks sorts ascending by text, so Cancel comes first.
    EXPECT_EQ(remarks(f.ListView1).first(), QStringLiteral("Cancel Charges : 0000121"));
    // A second click on the same header reverses the order.
    f.ListView1->header()->sectionClicked(1);
    EXPECT_EQ(remarks(f.ListView1).first(), QStringLiteral("the day before"));
    // Dates sort as dates, not as their text (12:00 AM of the 8th before 2:30 PM of the 9th).
    f.ListView1->header()->sectionClicked(0);
    // A click on another column starts it ascending.
    EXPECT_EQ(remarks(f.ListView1), (QStringList{QStringLiteral("the day before"), QStringLiteral("Post Charges : 0000120"),
                                                 QStringLiteral("Re-Print Chargeslip : O'Brien"),
                                                 QStringLiteral("Cancel Charges : 0000121"), QStringLiteral("the day after")}));
    f.ListView1->header()->sectionClicked(0);
    EXPECT_EQ(remarks(f.ListView1).first(), QStringLiteral("the day after"));
}

TEST_F(TrailsTest, TheOlderViewerListsEveryDepartmentOfTheUser)
{
    frmUserLogs& f = Forms::get<frmUserLogs>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("User Logs"));
    EXPECT_FALSE(f.MSHFlexGrid1->isEnabled()); // today: no lines
    f.txtUserID->setText(QStringLiteral("1002"));
    f.dptStart->setDate(QDate(2026, 3, 9));
    f.dptEnd->setDate(QDate(2026, 3, 9));
    f.cmdSearch->click();
    EXPECT_TRUE(f.MSHFlexGrid1->isEnabled());
    // Rows 1 and 2 hold the other department's line and the user's reprint of that day, earlier
    // time first; 1001's line is left out.
    ASSERT_EQ(f.MSHFlexGrid1->Rows(), 3);
    // Column 4 is kept but hidden with zero width.
    EXPECT_EQ(f.MSHFlexGrid1->ColWidth(4), 0);
    EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(1, 7), QStringLiteral("another department"));
    EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(2, 7), QStringLiteral("Re-Print Chargeslip : O'Brien"));
    f.cmdClose->click();
    EXPECT_FALSE(Forms::isLoaded<frmUserLogs>());
}
