#include "rights/rules/AccessRights.h"
#include "rights/rules/RightsAdministration.h"
#include "rights/rules/clsUserSetting.h"
#include "rights/frmAddMedTech.h"
#include "rights/frmUserSettings.h"
#include "tests/rights/RightsFixture.h"
#include "tests/support/FailedSave.h"
#include "tests/support/Seeds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <map>

class UserSettingsTest : public DemoAdminTest {
protected:
    frmUserSettings& editor() { return Forms::get<frmUserSettings>(); }

    /// Chooses an employee on the "Users" tab as a click on the row does.
    void choose(const QString& employeeId)
    {
        frmUserSettings& w = editor();
        const int row = rowOf(w.grdUsers, 1, employeeId);
        ASSERT_GT(row, 0) << employeeId.toStdString();
        w.grdUsers->setRow(row);
        w.grdUsers_Click();
    }

    /// Places the settings list on a revenue row, as a click on the row does.
    void clickRevenue(int row)
    {
        frmUserSettings& w = editor();
        w.tabMenu->setCurrentIndex(frmUserSettings::TabRevenues);
        w.grdRevenues->setRow(row);
        w.grdRevenues->setCol(1);
        w.grdRevenues_Click();
        ASSERT_TRUE(w.cmbSet->isVisibleTo(&w));
        ASSERT_EQ(w.grdRevenues->Row(), row);
    }

    /// Chooses a setting in the list and presses Enter.
    void enterSetting(const QString& setting)
    {
        frmUserSettings& w = editor();
        w.cmbSet->setCurrentIndex(w.cmbSet->findText(setting));
        ASSERT_GE(w.cmbSet->currentIndex(), 0) << setting.toStdString();
        QTest::keyClick(w.cmbSet, Qt::Key_Return);
    }

    /// What the main window enables for an employee: the items as they start, then
    /// the rights applied at start-up.
    static std::map<RightsItem, bool> mainWindowItems(const QString& employee)
    {
        std::map<RightsItem, bool> on;
        for (int i = 0; i <= int(RightsItem::cmdPostCharge); ++i)
            on[RightsItem(i)] = true; // no right applied: as the item starts
        for (const RightsChange& c : UserRights().Initialize_Menu() + UserRights().Get_AccessRights(employee))
            on[c.item] = c.enabled;
        return on;
    }

    struct Revenue {
        QString setting;
        int status;
        bool operator==(const Revenue&) const = default;
    };
    Revenue stored(const QString& user, const QString& revenue)
    {
        const Recordset rs = lookAt(QStringLiteral("SELECT RevTransSetting, Status FROM Clinical_Area..tbGenericAccess "
                                                      "WHERE UserID = ? AND RevenueID = ?"),
                                       {user, revenue});
        if (rs.isEmpty())
            return {QStringLiteral("(none)"), -1};
        return {rs.text(0, QStringLiteral("RevTransSetting")), int(rs.number(0, QStringLiteral("Status")))};
    }
};

TEST_F(UserSettingsTest, ListsTheEmployeesAndLoadsADemoEmployeesFourGrids)
{
    frmUserSettings& w = editor();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Access Rights"));
    EXPECT_FALSE(w.sstUserSetting->isTabEnabled(1));
    // Departments "00" and "GC" only (the ward nurse is not listed), by name, numbered.
    ASSERT_EQ(w.grdUsers->Rows(), 3);
    EXPECT_EQ(w.grdUsers->TextMatrix(1, 2), QStringLiteral("DELA CRUZ, JUAN BAUTISTA"));
    EXPECT_EQ(w.grdUsers->TextMatrix(2, 1), QStringLiteral("1001"));
    EXPECT_EQ(w.grdUsers->TextMatrix(2, 0), QStringLiteral("2"));

    choose(QStringLiteral("1002"));
    EXPECT_EQ(w.sstUserSetting->currentIndex(), 1);
    EXPECT_EQ(w.lblName->text(), QStringLiteral("DELA CRUZ, JUAN BAUTISTA"));
    // Every entry of the three lists, the File and Reports tabs' included: an administrator
    // sees and gives every right the table holds, the main window's and the others'.
    EXPECT_EQ(w.grdMenu->Rows(), 1 + 14);
    EXPECT_EQ(w.grdFile->Rows(), 1 + 8);
    EXPECT_EQ(w.grdReports->Rows(), 1 + 5);
    EXPECT_EQ(w.grdMenu->TextMatrix(0, 2), QStringLiteral("Menu Description"));
    struct Case {
        FlexGrid* grid;
        const char* menu;
        const char* flag;
        const char* picture;
    };
    // The clerk's rows: Post Charge granted, User Rights refused, the reports and the patient
    // list he works with granted, the ward's medicine requests not his.
    for (const Case& c : {Case{w.grdMenu, "4", "1", "imgCheck"}, Case{w.grdMenu, "5", "0", "imgUncheck"},
                          Case{w.grdMenu, "1", "1", "imgCheck"}, Case{w.grdMenu, "2", "1", "imgCheck"},
                          Case{w.grdFile, "21", "1", "imgCheck"}, Case{w.grdFile, "27", "0", "imgUncheck"},
                          Case{w.grdReports, "45", "1", "imgCheck"}}) {
        const int row = rowOf(c.grid, 1, QString::fromLatin1(c.menu));
        ASSERT_GT(row, 0) << c.menu;
        EXPECT_EQ(c.grid->TextMatrix(row, 3), QString::fromLatin1(c.flag)) << c.menu;
        EXPECT_EQ(frmUserSettings::CellPicture(c.grid, row), QString::fromLatin1(c.picture)) << c.menu;
    }
    ASSERT_EQ(w.grdRevenues->Rows(), 1 + 7);
    const int ph = rowOf(w.grdRevenues, 1, QStringLiteral("PH"));
    ASSERT_GT(ph, 0);
    EXPECT_EQ(w.grdRevenues->TextMatrix(ph, 3), QStringLiteral("Immediate"));
    EXPECT_EQ(w.grdRevenues->TextMatrix(ph, 4), QStringLiteral("1"));
    EXPECT_EQ(frmUserSettings::CellPicture(w.grdRevenues, ph), QStringLiteral("imgCheck"));

    // Only a click on the picture column ticks; going back to "Users" closes the settings.
    const int row = rowOf(w.grdMenu, 1, QStringLiteral("5"));
    w.grdMenu->setRow(row);
    w.grdMenu->setCol(2);
    w.grdMenu_Click();
    EXPECT_EQ(w.grdMenu->TextMatrix(row, 3), QStringLiteral("0"));
    w.grdMenu->setCol(0);
    w.grdMenu_Click();
    EXPECT_EQ(w.grdMenu->TextMatrix(row, 3), QStringLiteral("1"));
    EXPECT_EQ(frmUserSettings::CellPicture(w.grdMenu, row), QStringLiteral("imgCheck"));
    w.sstUserSetting->setCurrentIndex(0);
    EXPECT_FALSE(w.sstUserSetting->isTabEnabled(1));
}

// The editor shows each right as the main window applies it, so saving it unchanged
// gives and takes away nothing: a right held by having no row (User Rights), a status
// stored as -1 (true) and a menu number stored as "04" included.
TEST_F(UserSettingsTest, TheEditorShowsTheRightsTheMenusApplyAndAnUnchangedSaveKeepsThem)
{
    seeds::Employee(db()).id("1004").name("ABAD", "LINA").department("GC").insert();
    exec(QStringLiteral("INSERT INTO Password..tbPasswordMaster (EmployeeID) VALUES ('1004')"));
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericUserSetting (EmployeeID, MenuID, Status) VALUES "
                        "('1004', '1', 1), ('1004', '3', -1), ('1004', '04', 1), ('1004', '8', 0), ('1004', '9', 0)"));
    const auto menus = &UserSettingsTest::mainWindowItems;
    const auto rows = [this](const QString& employee) {
        return lookAt(QStringLiteral("SELECT MenuID, Status FROM Clinical_Area..tbGenericUserSetting "
                                        "WHERE EmployeeID = ? ORDER BY MenuID"), {employee}).rows();
    };
    for (const char* employee : {"1004", "1002", "1001"}) {
        SCOPED_TRACE(employee);
        const QString id = QString::fromLatin1(employee);
        const auto menusBefore = menus(id);
        const auto rowsBefore = rows(id);
        choose(id);
        frmUserSettings& w = editor();
        QStringList deciding;
        for (int r = 1; r < w.grdMenu->Rows(); ++r) {
            const int menu = w.grdMenu->TextMatrix(r, 1).toInt();
            if (!MenuRightDecides(menu))
                continue;
            deciding << w.grdMenu->TextMatrix(r, 1);
            const RightsItem item = RightsChangesForMenu(menu, true).first().item;
            EXPECT_EQ(w.grdMenu->TextMatrix(r, 3) == QLatin1String("1"), menusBefore.at(item)) << menu;
        }
        EXPECT_EQ(deciding, (QStringList{"3", "4", "5", "6", "8", "9"}));
        // The administrator's file and report rights are stored granted and shown so.
        if (id == QLatin1String("1001"))
            for (FlexGrid* grid : {w.grdFile, w.grdReports})
                for (int r = 1; r < grid->Rows(); ++r)
                    EXPECT_EQ(grid->TextMatrix(r, 3), QStringLiteral("1")) << grid->TextMatrix(r, 1).toStdString();
        messages->expect(QStringLiteral("Settings were successfully saved."));
        w.cmdSave_Click();
        processEvents();
        EXPECT_EQ(menus(id), menusBefore);
        // Every stored row keeps its status (granted or not); an employee with a row for each listed right
        // keeps exactly the rows he had.
        const auto rowsAfter = rows(id);
        for (const auto& before : rowsBefore) {
            const bool kept = std::any_of(rowsAfter.begin(), rowsAfter.end(), [&](const auto& after) {
                return after[0] == before[0] && (after[1].toInt() != 0) == (before[1].toInt() != 0);
            });
            EXPECT_TRUE(kept) << before[0].toString().toStdString();
        }
        if (id == QLatin1String("1002") || id == QLatin1String("1001"))
            EXPECT_EQ(rowsAfter, rowsBefore);
    }
}

// Every demo user's lists read as his main window works: a right the main window reads
// is ticked as it applies it; the entries of the toolbar commands such a right decides
// agree with it; the commands his work uses, which the main window opens to him, are
// ticked too. The editor marks every right this program does not read.
TEST_F(UserSettingsTest, EveryDemoUsersRightsReadAsHisMainWindowWorks)
{
    const auto held = [](const QString& employee, rights::MenuList list) {
        std::map<int, bool> out;
        const Recordset rs = rights::userMenus(employee, list);
        for (int i = 0; i < rs.RecordCount(); ++i)
            out[MenuNumber(rs.value(i, QStringLiteral("Code")))] = rs.flag(i, QStringLiteral("Status"));
        return out;
    };
    struct Case {
        const char* employee;
        QList<int> usedFiles;   // of the File list
        QList<int> usedReports; // of the Reports list
        bool reportsMenu;
    };
    const Case cases[] = {
        {"1001", {21, 22, 23, 24, 25, 26, 27, 28}, {41, 42, 43, 44, 45}, true},
        {"1002", {21, 22, 23, 25, 28}, {41, 42, 43, 44, 45}, true},
        {"2001", {21, 26, 27}, {}, false},
        {"4001", {21, 24}, {}, false},
    };
    for (const Case& c : cases) {
        const QString id = QString::fromLatin1(c.employee);
        SCOPED_TRACE(c.employee);
        const auto items = mainWindowItems(id);
        const auto menus = held(id, rights::kMenus);
        const auto files = held(id, rights::kFiles);
        const auto reports = held(id, rights::kReports);
        for (const auto& [menu, granted] : menus)
            if (MenuRightDecides(menu))
                EXPECT_EQ(granted, items.at(RightsChangesForMenu(menu, true).first().item)) << menu;
        // Cash Assessment Entry and Post Charges are the toolbar's buttons; Result Inquiry
        // sits in the Results menu.
        EXPECT_EQ(files.at(22), items.at(RightsItem::cmdCash));
        EXPECT_EQ(files.at(23), items.at(RightsItem::cmdPostCharge));
        EXPECT_EQ(menus.at(14), items.at(RightsItem::mnuResult));
        EXPECT_TRUE(menus.at(1));
        EXPECT_EQ(menus.at(2), c.reportsMenu);
        for (int f : c.usedFiles)
            EXPECT_TRUE(files.at(f)) << f;
        for (int r : c.usedReports)
            EXPECT_TRUE(reports.at(r)) << r;
    }

    // In the editor (which lists the departments "00" and "GC": the clerk), every right
    // the main window does not read is grey with a word on why, and the legend says so.
    choose(QStringLiteral("1002"));
    frmUserSettings& w = editor();
    for (FlexGrid* grid : {w.grdMenu, w.grdFile, w.grdReports})
        for (int r = 1; r < grid->Rows(); ++r) {
            const int menu = grid->TextMatrix(r, 1).toInt();
            EXPECT_EQ(frmUserSettings::RightNotRead(grid, r), !MenuRightDecides(menu)) << menu;
            EXPECT_EQ(grid->item(r, 2)->toolTip().isEmpty(), MenuRightDecides(menu)) << menu;
        }
    EXPECT_TRUE(frmUserSettings::RightNotRead(w.grdMenu, rowOf(w.grdMenu, 1, QStringLiteral("2"))));
    EXPECT_FALSE(frmUserSettings::RightNotRead(w.grdMenu, rowOf(w.grdMenu, 1, QStringLiteral("4"))));
    EXPECT_TRUE(w.lblRightsLegend->isVisibleTo(&w));
    w.tabMenu->setCurrentIndex(frmUserSettings::TabRevenues);
    EXPECT_FALSE(w.lblRightsLegend->isVisibleTo(&w));
    w.tabMenu->setCurrentIndex(frmUserSettings::TabFile);
    EXPECT_TRUE(w.lblRightsLegend->isVisibleTo(&w));
}

// A right of the File and Reports tabs is given and taken like a menu right.
TEST_F(UserSettingsTest, AFileAndAReportRightAreGivenAndTakenAway)
{
    const auto status = [this](const char* menu) {
        return scalar(QStringLiteral("SELECT COALESCE(MAX(Status), -9) FROM Clinical_Area..tbGenericUserSetting "
                                     "WHERE EmployeeID = '1002' AND MenuID = ?"), {QString::fromLatin1(menu)}).toInt();
    };
    // The clerk holds the price list; the ward's pharmacy requests are not his work.
    exec(QStringLiteral("UPDATE Clinical_Area..tbGenericUserSetting SET Status = 0 "
                        "WHERE EmployeeID = '1002' AND MenuID = '45'"));
    for (bool give : {true, false}) {
        SCOPED_TRACE(give);
        choose(QStringLiteral("1002"));
        frmUserSettings& w = editor();
        for (auto [grid, menu] : {std::pair{w.grdFile, "27"}, std::pair{w.grdReports, "45"}}) {
            const int row = rowOf(grid, 1, QString::fromLatin1(menu));
            ASSERT_GT(row, 0) << menu;
            EXPECT_EQ(grid->TextMatrix(row, 3), QLatin1String(give ? "0" : "1")) << menu;
            grid->setRow(row);
            grid->setCol(0);
            if (grid == w.grdFile)
                w.grdFile_Click();
            else
                w.grdReports_Click();
        }
        messages->expect(QStringLiteral("Settings were successfully saved."));
        w.cmdSave_Click();
        processEvents();
        EXPECT_EQ(status("27"), give ? 1 : 0);
        EXPECT_EQ(status("45"), give ? 1 : 0);
        // Nothing else got a row.
        EXPECT_EQ(status("26"), -9);
    }
}

TEST_F(UserSettingsTest, TheSearchPaintsTheFirstMatchAQuoteIncluded)
{
    seeds::Employee(db()).id("1003").name("O'BRIEN", "PAT").insert();
    exec(QStringLiteral("INSERT INTO Password..tbPasswordMaster (EmployeeID) VALUES ('1003')"));
    frmUserSettings& w = editor();
    ASSERT_EQ(w.grdUsers->Rows(), 4);
    const int obrien = rowOf(w.grdUsers, 1, QStringLiteral("1003"));
    QTest::keyClicks(w.txtSearch, QStringLiteral("o'b"));
    EXPECT_EQ(w.txtSearch->text(), QStringLiteral("O'B"));
    EXPECT_EQ(w.grdUsers->Row(), obrien);
    const QColor found(247, 216, 157);
    EXPECT_EQ(w.grdUsers->item(obrien, 2)->background().color(), found);
    EXPECT_NE(w.grdUsers->item(1, 2)->background().color(), found);
    // No match paints nothing more; an empty box repaints every row.
    w.txtSearch->setText(QStringLiteral("ZZ"));
    w.txtSearch->clear();
    EXPECT_NE(w.grdUsers->item(obrien, 2)->background().color(), found);
}

TEST_F(UserSettingsTest, SelectAllOnRevenuesThenSaveStoresEveryRevenueInOneSave)
{
    frmUserSettings& w = editor();
    choose(QStringLiteral("1001"));
    // Select All on the Menu tab leaves the File tab as it was, with the box cleared.
    w.chkSelect->setChecked(true);
    w.tabMenu->setCurrentIndex(frmUserSettings::TabFile);
    EXPECT_FALSE(w.chkSelect->isChecked());
    w.tabMenu->setCurrentIndex(frmUserSettings::TabRevenues);
    w.chkSelect->setChecked(true);
    for (int r = 1; r < w.grdRevenues->Rows(); ++r)
        EXPECT_EQ(frmUserSettings::CellPicture(w.grdRevenues, r), QStringLiteral("imgCheck"));

    messages->expect(QStringLiteral("Settings were successfully saved."));
    w.cmdSave_Click();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmUserSettings>());
    for (const char* revenue : {"LB", "XR", "PH", "CS", "RR", "GC"})
        EXPECT_EQ(stored(QStringLiteral("1001"), QString::fromLatin1(revenue)), (Revenue{QStringLiteral("Y"), 1})) << revenue;
    EXPECT_EQ(auditLines(QStringLiteral("Saved Access Rights : 1001")), 1);
}

TEST_F(UserSettingsTest, ASaveThatFailsHalfWayStoresNothingAndSaysWhy)
{
    frmUserSettings& w = editor();
    choose(QStringLiteral("1001"));
    const int menu3 = rowOf(w.grdMenu, 1, QStringLiteral("3"));
    w.grdMenu->setRow(menu3);
    w.grdMenu->setCol(0);
    w.grdMenu_Click(); // 3 taken away
    w.tabMenu->setCurrentIndex(frmUserSettings::TabRevenues);
    w.chkSelect->setChecked(false);
    // The fifth revenue's statement fails after the menus and four revenues were written.
    const FailingProc failing(QStringLiteral("Clinical_Area..spGeneric_SaveAccessRights"), QStringLiteral("the disk is full"),
                              [](const QVariantList& args) { return args.value(1).toString() == "RR"; });
    messages->expect(QStringLiteral("the disk is full"));
    w.cmdSave->click();
    ASSERT_EQ(messages->shown().size(), 1);
    // Told as every save tells it: nothing was saved first, then the database's words.
    expectToldAsFailedSave(failing, messages->shown()[0], QStringLiteral("The rights could not be saved. Nothing was saved"),
                           QStringLiteral("the disk is full"));
    EXPECT_TRUE(Forms::isLoaded<frmUserSettings>()); // still open with the edits
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM Clinical_Area..tbGenericUserSetting WHERE EmployeeID = '1001' AND MenuID = '3'")).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("1001"), QStringLiteral("LB")), (Revenue{QStringLiteral("Y"), 1}));
    EXPECT_EQ(auditLines(QStringLiteral("Saved Access Rights")), 0);

    // A removal the database refuses says first that nothing changed.
    exec(QStringLiteral("CREATE TRIGGER trFailDelete BEFORE DELETE ON Clinical_Area..tbGenericAccess "
                        "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    w.grdRevenues->setRow(2); // XR
    messages->expect(QStringLiteral("the revenue XR X-RAY"), vbYes);
    messages->expect(QStringLiteral("the disk is full"));
    w.cmdDelete->click();
    EXPECT_TRUE(messages->shown().back().text.startsWith(
        QStringLiteral("The access could not be removed; nothing was changed.\n\n")))
        << messages->shown().back().text.toStdString();
    EXPECT_EQ(stored(QStringLiteral("1001"), QStringLiteral("XR")), (Revenue{QStringLiteral("Y"), 1}));
    EXPECT_EQ(messages->pending(), 0);
}

TEST_F(UserSettingsTest, DuplicateDefaultIsRefusedWhileOneRevenueMayBeTheDefault)
{
    G.AllowSingleRevenue = true;
    frmUserSettings& w = editor();
    choose(QStringLiteral("1001")); // LB XR PH CS RR GC
    // RR has no access: "Immediate" keeps its flag, and its box stays empty whether
    // chosen by mouse or by Enter.
    clickRevenue(5);
    ASSERT_EQ(w.cmbSet->count(), 4);
    w.cmbSet->setCurrentIndex(1);
    w.cmbSet_Click(1); // "Immediate" by mouse
    EXPECT_EQ(frmUserSettings::CellPicture(w.grdRevenues, 5), QStringLiteral("imgUncheck"));
    enterSetting(QStringLiteral("Immediate"));
    EXPECT_EQ(w.grdRevenues->TextMatrix(5, 3), QStringLiteral("Immediate"));
    EXPECT_EQ(frmUserSettings::CellPicture(w.grdRevenues, 5), QStringLiteral("imgUncheck"));
    EXPECT_EQ(w.grdRevenues->Row(), 6); // the list moved down

    clickRevenue(1);
    enterSetting(QStringLiteral("Default")); // one "Immediate" and one "Default" go together
    EXPECT_EQ(w.grdRevenues->TextMatrix(1, 3), QStringLiteral("Default"));
    EXPECT_EQ(w.grdRevenues->Row(), 2);

    messages->expect(QStringLiteral("This setting should not have duplicate."));
    enterSetting(QStringLiteral("Default"));
    ASSERT_EQ(messages->shown().size(), 1);
    EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Notication"));
    EXPECT_EQ(messages->shown()[0].icon(), vbInformation);
    EXPECT_EQ(w.grdRevenues->Row(), 2);
    EXPECT_EQ(w.grdRevenues->TextMatrix(2, 3), QStringLiteral("Can Access"));
    EXPECT_EQ(w.cmbSet->currentText(), QStringLiteral("Can Access"));

    // The last row too.
    clickRevenue(6);
    messages->expect(QStringLiteral("This setting should not have duplicate."));
    enterSetting(QStringLiteral("Default"));
    EXPECT_EQ(w.grdRevenues->TextMatrix(6, 3), QStringLiteral("Can Access"));

    messages->expect(QStringLiteral("Settings were successfully saved."));
    w.cmdSave_Click();
    EXPECT_EQ(stored(QStringLiteral("1001"), QStringLiteral("LB")), (Revenue{QStringLiteral("D"), 1}));
    EXPECT_EQ(stored(QStringLiteral("1001"), QStringLiteral("XR")), (Revenue{QStringLiteral("Y"), 1}));
    EXPECT_EQ(stored(QStringLiteral("1001"), QStringLiteral("RR")), (Revenue{QStringLiteral("I"), 0}));
    EXPECT_EQ(stored(QStringLiteral("1001"), QStringLiteral("GC")), (Revenue{QStringLiteral("Y"), 1}));
}

TEST_F(UserSettingsTest, WithoutSingleRevenueTheListOffersTwoSettingsAndAMouseChoiceSetsTheRow)
{
    frmUserSettings& w = editor();
    choose(QStringLiteral("1001"));
    clickRevenue(2); // XR, Can Access
    EXPECT_EQ(w.cmbSet->count(), 2);
    EXPECT_FALSE(w.cmbSet->isEditable());
    w.cmbSet->setCurrentIndex(1);
    w.cmbSet_Click(1); // "No Access"
    EXPECT_EQ(w.grdRevenues->TextMatrix(2, 3), QStringLiteral("No Access"));
    EXPECT_EQ(w.grdRevenues->TextMatrix(2, 4), QStringLiteral("0"));
    EXPECT_EQ(frmUserSettings::CellPicture(w.grdRevenues, 2), QStringLiteral("imgUncheck"));
}

TEST_F(UserSettingsTest, RemoveAccessAsksNamingTheRevenueAndDeletesThatRow)
{
    frmUserSettings& w = editor();
    choose(QStringLiteral("1001"));
    EXPECT_FALSE(w.cmdDelete->isEnabled()); // Menu tab
    w.tabMenu->setCurrentIndex(frmUserSettings::TabRevenues);
    EXPECT_TRUE(w.cmdDelete->isEnabled());
    w.grdRevenues->setRow(2); // XR
    messages->expect(QStringLiteral("X-RAY"), vbNo);
    w.cmdDelete->click();
    EXPECT_EQ(stored(QStringLiteral("1001"), QStringLiteral("XR")), (Revenue{QStringLiteral("Y"), 1}));

    w.grdRevenues->setRow(2);
    messages->expect(QStringLiteral("the revenue XR X-RAY"), vbYes);
    w.cmdDelete->click();
    EXPECT_EQ(stored(QStringLiteral("1001"), QStringLiteral("XR")).status, -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericAccess WHERE UserID = '1001'")).toInt(), 5);
    EXPECT_EQ(w.grdRevenues->Rows(), 1 + 5);
    EXPECT_EQ(auditLines(QStringLiteral("Removed Revenue Access : 1001 XR X-RAY")), 1);
}

TEST_F(UserSettingsTest, ARevenueNameWithAQuoteIsSavedAsItIs)
{
    exec(QStringLiteral("UPDATE Clinical_Area..tbGenericAccess SET RevTransSetting = 'N', Status = 0 "
                        "WHERE UserID = '1002' AND RevenueID = 'MD'"));
    frmUserSettings& w = editor();
    choose(QStringLiteral("1002"));
    w.tabMenu->setCurrentIndex(frmUserSettings::TabRevenues);
    w.chkSelect->setChecked(true);
    messages->expect(QStringLiteral("Settings were successfully saved."));
    w.cmdSave_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT RevenueName FROM Clinical_Area..tbGenericAccess WHERE UserID = '1002' AND RevenueID = 'MD'")).toString(),
              QStringLiteral("DOCTOR'S FEE"));
    EXPECT_EQ(stored(QStringLiteral("1002"), QStringLiteral("MD")), (Revenue{QStringLiteral("Y"), 1}));
}

TEST_F(UserSettingsTest, TheStaffListShowsDepartment18)
{
    frmAddMedTech& w = Forms::get<frmAddMedTech>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("+ Add Staff +"));
    ASSERT_EQ(w.grdUsers->Rows(), 2);
    EXPECT_EQ(w.grdUsers->TextMatrix(1, 1), QStringLiteral("2001"));
    EXPECT_EQ(w.grdUsers->TextMatrix(1, 2), QStringLiteral("GARCIA, ANA LOPEZ"));
    EXPECT_EQ(w.grdUsers->TextMatrix(0, 2), QStringLiteral("Employee Name"));
    messages->expect(QStringLiteral("Please don't leave the search box empty."));
    w.cmdSearch->click();
}

TEST(SettingCodes, NamesBecomeTheirCodes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Default", "D"}, {"Can Access", "Y"}, {"Immediate", "I"}, {"No Access", "N"}, {"X", "X"}, {"", ""}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(rights::settingCode(QString::fromLatin1(name)), QString::fromLatin1(code)) << name;
}
