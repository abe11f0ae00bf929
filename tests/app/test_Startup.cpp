/*
 * Tests the start-up loaders against a fixture database. Each test seeds rows with the fixture's
 * exec, access and grant helpers, then calls a loader or StartProgram. It then checks what lands
 * in the shared globals G, in the main window and in the splash log. Loaders write into G, which
 * lives across cases, so each case clears the fields it checks before loading. That way a value
 * left by an earlier case cannot pass. login() comes before every step that reads the database,
 * while logging alone works without it.
 */
#include "app/frmGenMain.h"
#include "app/frmSplash.h"
#include "app/modStartup.h"
#include "data/DbError.h"
#include "data/Globals.h"
#include "platform/DrugPickList.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "platform/rules/clsDrug.h"
#include "platform/rules/clsPatientSearch.h"
#include "tests/app/StartupFixture.h"
#include "tests/support/Seeds.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>

namespace {
// The pattern splits on \r, \n and U+2029, the Unicode paragraph separator. SkipEmptyParts then
// drops blank pieces, so "two\n\none" yields ["two", "one"].
QStringList logLines(frmSplash& splash)
{
    return splash.txtLog->toPlainText().split(QRegularExpression(QStringLiteral("[\\r\\n\\x{2029}]+")), Qt::SkipEmptyParts);
}
}

TEST_F(StartupTest, CurrentRevenueIsTheLastThatCanBeAccessed)
{
    login();
    // settings are granted in order as revenues R0, R1 and so on. expected is the code that must
    // become current, or empty when none should.
    struct Case {
        QStringList settings;   // setting codes in grant order, revenues R0, R1, ...
        QString expected;
    };
    // Trace: {"Y","N","Y"} leaves R0 and R2 accessible and the last of them, R2, wins. {"D","N"}
    // and an empty list leave no accessible revenue at all.
    const Case cases[] = {
        {{"Y", "N", "Y"}, "R2"},
        {{"Y", "D", "I"}, "R0"},   // "Default" and "Immediate" are never chosen here
        {{"D", "N"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // Emptying the access table first keeps one case's grants from carrying into the next.
        exec(QStringLiteral("DELETE FROM Clinical_Area..tbGenericAccess"));
        for (int i = 0; i < c.settings.size(); ++i)
            access(QStringLiteral("R%1").arg(i), c.settings[i]);
        // The three globals are cleared so an empty expectation proves the loader left them empty,
        // rather than passing on a value kept from before.
        G.CurrentRevenueCode.clear();
        G.CurrentRevenueName.clear();
        G.ResultMasterTable.clear();
        LoadCurrentRevenue();
        // Failures are tagged with the case's settings joined by commas, for example "Y,N,Y".
        SCOPED_TRACE(c.settings.join(u',').toStdString());
        EXPECT_EQ(G.CurrentRevenueCode, c.expected);
        // A found revenue must come with its name and the generic master table; when none is
        // found, all three stay empty.
        EXPECT_EQ(G.CurrentRevenueName, c.expected.isEmpty() ? QString() : c.expected + QStringLiteral(" NAME"));
        EXPECT_EQ(G.ResultMasterTable,
                  c.expected.isEmpty() ? QString() : QStringLiteral("Clinical_Area..tbGenericMaster"));
    }
}

TEST_F(StartupTest, UserDepartmentPrefersTheChosenDefaultButNeverDepartment20)
{
    login();
    // Department 20 is seeded too, so the test can show it is passed over even when chosen.
    exec(QStringLiteral("INSERT INTO Password..tbPasswordDepartment (DepartmentID, Department) VALUES "
                        "('00', 'ADMINISTRATION'), ('18', 'NURSING SERVICE'), ('20', 'INFORMATION TECHNOLOGY')"));
    // The employee's rows, in this order.
    auto rows = [&](const QStringList& departments) {
        // Each call replaces every row of the employee table, so the departments passed are the
        // only ones employee 0042 holds.
        exec(QStringLiteral("DELETE FROM Password..tbPasswordMain"));
        for (const QString& d : departments)
            seeds::Employee(db()).id("0042").department(d).insert();
    };
    // An invalid QVariant writes no default row at all, which differs from a row holding a name.
    auto setDefault = [&](const QVariant& name) {
        exec(QStringLiteral("DELETE FROM Password..tbPasswordWoms"));
        if (name.isValid())
            exec(QStringLiteral("INSERT INTO Password..tbPasswordWoms (EmployeeID, Department) VALUES ('0042', ?)"), {name});
    };
    // Returns "code|name" so one comparison checks both fields; with nothing loaded it gives "|".
    auto load = [&] {
        G.UserDepartmentCode.clear();
        G.UserDepartmentName.clear();
        LoadUserDepartment();
        return G.UserDepartmentCode + u'|' + G.UserDepartmentName;
    };

    rows({"00", "18"});
    setDefault(QVariant());
    EXPECT_EQ(load(), QStringLiteral("00|ADMINISTRATION"));
    // The chosen default is matched without regard to case: "nursing Service" picks department 18
    // over the first row, 00.
    setDefault(QStringLiteral("nursing Service"));
    EXPECT_EQ(load(), QStringLiteral("18|NURSING SERVICE"));

    // Here 20 is the chosen default, yet the employee's other department, 00, is expected instead.
    rows({"00", "20"});
    setDefault(QStringLiteral("Information Technology"));
    EXPECT_EQ(load(), QStringLiteral("00|ADMINISTRATION"));

    // An employee with no rows leaves both code and name empty.
    rows({});
    EXPECT_EQ(load(), QStringLiteral("|"));
}

TEST_F(StartupTest, ModuleSettingsAreOnForAnyValueButZero)
{
    login();
    struct Case {
        QVariant value;
        bool on;
    };
    // Any nonzero value turns a setting on, including -1 and 2; only 0 and NULL turn it off.
    const Case cases[] = {{2, true}, {-1, true}, {1, true}, {0, false}, {QVariant(), false}};
    for (const Case& c : cases) {
        // The same value goes into all seven setting columns in one update.
        exec(QStringLiteral("UPDATE Clinical_Area..TbGenericModuleSettings SET AllowSingleRevenue = ?, IsAllowShowLabSpecimen = ?, "
                            "IsAllowShowDiscount = ?, isAllowNewStatRate = ?, IsAllowHMORate = ?, IsAllowAssessmentRateG = ?, "
                            "AllowHmoSocializedPricing = ?"),
             {c.value, c.value, c.value, c.value, c.value, c.value, c.value});
        // Each flag starts as the opposite of the expected result, so an expectation can only pass
        // if LoadModuleSettings wrote that flag.
        for (bool* flag : {&G.AllowSingleRevenue, &G.IsAllowShowLabSpecimen, &G.IsAllowShowDiscount, &G.IsAllowNewStatRate,
                           &G.IsAllowHMORate, &G.IsAllowAssessmentRateG, &G.AllowHmoSocializedPricing})
            *flag = !c.on;
        LoadModuleSettings();
        SCOPED_TRACE(c.value.toString().toStdString());
        for (bool flag : {G.AllowSingleRevenue, G.IsAllowShowLabSpecimen, G.IsAllowShowDiscount, G.IsAllowNewStatRate,
                          G.IsAllowHMORate, G.IsAllowAssessmentRateG, G.AllowHmoSocializedPricing})
            EXPECT_EQ(flag, c.on);
    }
}

TEST_F(StartupTest, EmptySettingsTablesStopStartUpWithAClearMessage)
{
    login();
    // With no settings row, the loader must throw a DbError whose message names the table.
    exec(QStringLiteral("DELETE FROM Clinical_Area..TbGenericModuleSettings"));
    try {
        LoadModuleSettings();
        // This line is reached only when no exception was thrown.
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("TbGenericModuleSettings holds no row")));
    }
    // StartProgram must stop the same way on an empty hospital table, and the main window must
    // never load.
    exec(QStringLiteral("DELETE FROM Patient_Data..tbHospitalInfo"));
    try {
        StartProgram();
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("tbHospitalInfo holds no row")));
    }
    EXPECT_FALSE(Forms::isLoaded<frmGenMain>());
}

TEST_F(StartupTest, HospitalInformationChoosesTheDrugListAndMissingValuesReadEmpty)
{
    // NULL Company and isHmoRate must read as an empty name and false. ByGeneric = 1 must reach
    // the drug list only.
    exec(QStringLiteral("UPDATE Patient_Data..tbHospitalInfo SET Company = NULL, isHmoRate = NULL, MTSServerName = 'MTS9', ByGeneric = 1"));
    login();
    // The QPointer follows the splash so the test can read its log after StartProgram unloads it;
    // it also turns null if the window is destroyed.
    QPointer<frmSplash> splash(&Forms::get<frmSplash>());
    StartProgram();
    EXPECT_EQ(G.HospitalName, QString());
    EXPECT_EQ(G.HospitalAddress, QStringLiteral("1 Main St"));
    EXPECT_FALSE(G.IsHmoRate);
    // This assertion guards the dereferences of both lists below.
    ASSERT_TRUE(G.DrugList && G.ItemList);
    EXPECT_TRUE(G.DrugList->byGeneric());
    EXPECT_FALSE(G.ItemList->byGeneric());
    EXPECT_EQ(G.PatientSearch->mtsServer(), QStringLiteral("MTS9"));
    // The splash window has closed; its log holds every step, newest on top.
    EXPECT_FALSE(Forms::isLoaded<frmSplash>());
    ASSERT_TRUE(splash);
    // Newest steps sit on top, so the list runs from the last step logged back to the first.
    EXPECT_EQ(logLines(*splash),
              QStringList({"Initialize_Menu", "SetDepartment", "Background", "Setup", "GetRights", "Load Settings",
                           "PatientSearch Init", "Crenzil", "HospInfo", "Ostrum", "Saffrel", "Quibbet", "Lortane",
                           "Vemmix"}));
}

TEST_F(StartupTest, StartProgramConnectsTheComponentsAndShowsTheMainWindowWithTheRights)
{
    // Access to revenue GC makes it the current revenue and the request and result department
    // checked below.
    access(QStringLiteral("GC"), QStringLiteral("Y"));
    grant(QStringLiteral("4"), 1);
    login();
    StartProgram();

    // Each component must hold the current user's one connection, which is compared by address.
    Connection& conn = G.CurrentUser->sqlconnection();
    EXPECT_EQ(conn.commandTimeout(), 120);
    EXPECT_TRUE(G.CodeSearch->SearchMode);
    EXPECT_TRUE(G.CodeSearch->classesInitialised());
    EXPECT_TRUE(G.CodeSearch->MTS_Server.isEmpty());
    EXPECT_EQ(G.PatientSearch->connection(), &conn);
    EXPECT_EQ(G.Drug->connection(), &conn);
    EXPECT_EQ(G.ItemList->connection(), &conn);
    EXPECT_FALSE(G.DrugList->byGeneric());
    EXPECT_EQ(G.RequestDepartment, QStringLiteral("GC"));
    EXPECT_EQ(G.ResultDepartment, QStringLiteral("GC"));
    EXPECT_TRUE(G.CurrentUser->quavenclasses.initialised);

    ASSERT_TRUE(Forms::isLoaded<frmGenMain>());
    frmGenMain& w = Forms::get<frmGenMain>();
    EXPECT_TRUE(w.isVisible());
    // The expected title is built from the three version macros, so a version bump needs no test
    // change.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("QUAVEN Brevanta. Version: %1.%2.%3")
                                   .arg(BREVANTA_VERSION_MAJOR).arg(BREVANTA_VERSION_MINOR).arg(BREVANTA_VERSION_PATCH));
    // The status panel text has a fixed run of spaces between the user name and the server label.
    EXPECT_EQ(w.sbPanel1->text(), QStringLiteral("User: LINA C. REYES           SERVER NAME: ") + G.CurrentUser->ServerName);
    EXPECT_EQ(w.lblRevenue->text(), QStringLiteral("GC GC NAME"));
    EXPECT_EQ(w.lblDefaultDeptDesc->text(), QStringLiteral("GC GENERIC CHARGING"));
    EXPECT_EQ(w.lblDefaultDeptCode->text(), QStringLiteral("GC"));
    // With the granted right, posting charges is enabled while cash assessment stays disabled, on
    // both the menu item and the toolbar button.
    EXPECT_TRUE(w.mnuPostCharge->isEnabled());
    EXPECT_TRUE(w.cmdPostCharge->isEnabled());
    EXPECT_FALSE(w.mnuCashAssessment->isEnabled());
    EXPECT_FALSE(w.cmdCash->isEnabled());
    EXPECT_FALSE(Forms::isLoaded<frmSplash>());
}

TEST_F(StartupTest, LogLinesGoOnTopOfTheSplashLog)
{
    // No login is needed here. Each step goes on top of the log, so "two" is read before "one".
    LogStartupStep(QStringLiteral("one"));
    LogStartupStep(QStringLiteral("two"));
    EXPECT_EQ(logLines(Forms::get<frmSplash>()), QStringList({"two", "one"}));
}
