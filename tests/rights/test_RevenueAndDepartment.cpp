/*
 * Drives two windows from the demo administrator's session. The revenue chooser lists the revenues
 * the user may transact, sets the current revenue code and name when a row is chosen, and emits
 * RevenueSelected with whether one was chosen. The department access window's Set Default button
 * stores the chosen row's department name and rights code U1 in the user's password row, adding
 * the row when none exists and writing an audit line. A save the database refuses shows one
 * critical message and changes nothing.
 */
#include "rights/frmGenericRights.h"
#include "rights/frmUserRights.h"
#include "tests/rights/RightsFixture.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class RevenueAndDepartmentTest : public DemoAdminTest {};

TEST_F(RevenueAndDepartmentTest, TheChooserListsCanAccessRevenuesAndChoosesOne)
{
    // A row with an empty RevenueID that still allows transactions; the expected row count shows
    // it is left out.
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericAccess (UserID, RevenueID, RevenueName, RevTransSetting, Status) "
                        "VALUES ('1001', '', 'NO CODE', 'Y', 1)"));
    G.CurrentRevenueCode = QStringLiteral("GC");
    frmGenericRights& w = Forms::get<frmGenericRights>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Users Revenue Codes"));
    // RR ("No Access") and the row without a code are not offered.
    ASSERT_EQ(w.grdUserRights->Rows(), 5);
    EXPECT_EQ(w.grdUserRights->TextMatrix(1, 0), QStringLiteral("XR"));
    QSignalSpy chosen(&w, &frmGenericRights::RevenueSelected);
    w.grdUserRights->setRow(1);
    // Enter on the grid chooses its current row.
    QTest::keyClick(w.grdUserRights, Qt::Key_Return);
    EXPECT_EQ(G.CurrentRevenueCode, QStringLiteral("XR"));
    EXPECT_EQ(G.CurrentRevenueName, QStringLiteral("X-RAY"));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_TRUE(chosen[0][0].toBool());
    // Events are processed first so a deferred close has run before the check.
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmGenericRights>());
}

TEST_F(RevenueAndDepartmentTest, AnEmptyListKeepsTheCurrentRevenue)
{
    // Turning RevTransSetting off for every row of 1001 leaves nothing to choose.
    exec(QStringLiteral("UPDATE Clinical_Area..tbGenericAccess SET RevTransSetting = 'N' WHERE UserID = '1001'"));
    G.CurrentRevenueCode = QStringLiteral("GC");
    G.CurrentRevenueName = QStringLiteral("GENERIC CHARGING");
    frmGenericRights& w = Forms::get<frmGenericRights>();
    EXPECT_EQ(w.grdUserRights->Rows(), 0);
    QSignalSpy chosen(&w, &frmGenericRights::RevenueSelected);
    // Select with an empty list still emits RevenueSelected, with false, and leaves both globals
    // as they were.
    w.cmdSelect->click();
    EXPECT_EQ(G.CurrentRevenueCode, QStringLiteral("GC"));
    EXPECT_EQ(G.CurrentRevenueName, QStringLiteral("GENERIC CHARGING"));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_FALSE(chosen[0][0].toBool());
}

TEST_F(RevenueAndDepartmentTest, SetAsDefaultStoresTheDepartmentName)
{
    frmUserRights& w = Forms::get<frmUserRights>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Department Access"));
    ASSERT_EQ(w.grdUserRights->Rows(), 3);
    // Column 1 holds the department code and column 2 its name; the row is found by code so the
    // test does not rely on row order.
    const int admin = rowOf(w.grdUserRights, 1, QStringLiteral("00"));
    ASSERT_GT(admin, 0);
    EXPECT_EQ(w.grdUserRights->TextMatrix(admin, 2), QStringLiteral("ADMINISTRATION"));

    // The header row current: nothing happens.
    w.grdUserRights->setRow(0);
    w.cmdSetDefault->click();
    // Still the demo value, showing the header row is not taken as a department.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Department FROM Password..tbPasswordWoms WHERE EmployeeID = '1001'")).toString(),
              QStringLiteral("Generic Charging"));

    w.grdUserRights->setRow(admin);
    messages->expect(QStringLiteral("Done."));
    w.cmdSetDefault->click();
    const Recordset row = lookAt(QStringLiteral("SELECT Department, UserRights FROM Password..tbPasswordWoms WHERE EmployeeID = '1001'"));
    ASSERT_EQ(row.RecordCount(), 1);
    EXPECT_EQ(row.text(0, QStringLiteral("Department")), QStringLiteral("ADMINISTRATION"));
    // An existing row also ends with rights code U1.
    EXPECT_EQ(row.text(0, QStringLiteral("UserRights")), QStringLiteral("U1"));
    EXPECT_EQ(auditLines(QStringLiteral("Set Default Department : ADMINISTRATION")), 1);

    // A user without a row gets one with the rights code "U1".
    exec(QStringLiteral("DELETE FROM Password..tbPasswordWoms WHERE EmployeeID = '1001'"));
    // The stored name is the grid's upper-case name, not the earlier mixed-case value.
    w.grdUserRights->setRow(rowOf(w.grdUserRights, 1, QStringLiteral("GC")));
    messages->expect(QStringLiteral("Done."));
    w.cmdSetDefault->click();
    const Recordset added = lookAt(QStringLiteral("SELECT Department, UserRights FROM Password..tbPasswordWoms WHERE EmployeeID = '1001'"));
    ASSERT_EQ(added.RecordCount(), 1);
    EXPECT_EQ(added.text(0, QStringLiteral("Department")), QStringLiteral("GENERIC CHARGING"));
    EXPECT_EQ(added.text(0, QStringLiteral("UserRights")), QStringLiteral("U1"));

    // A save the database refuses: nothing was saved, said first; no "Done.".
    exec(QStringLiteral("CREATE TRIGGER trFailWoms BEFORE UPDATE ON Password..tbPasswordWoms "
                        "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    w.grdUserRights->setRow(admin);
    messages->clear();
    messages->expect(QStringLiteral("the disk is full"));
    w.cmdSetDefault->click();
    // Only the failure is shown, with no success message after it.
    ASSERT_EQ(messages->shown().size(), 1);
    EXPECT_TRUE(messages->shown()[0].text.startsWith(QStringLiteral("The default department could not be saved. Nothing was saved")))
        << messages->shown()[0].text.toStdString();
    EXPECT_EQ(messages->shown()[0].icon(), vbCritical);
    // Still the value from the last good save.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Department FROM Password..tbPasswordWoms WHERE EmployeeID = '1001'")).toString(),
              QStringLiteral("GENERIC CHARGING"));
}
