/*
 * Seeds the rows that start-up needs before each test: the hospital info, the generic module
 * settings, one department and employee "0042" with the hash of "pw". The helpers then log that
 * employee in and add menu rights or revenue access rows for it.
 */
#include "tests/app/StartupFixture.h"

#include "data/Globals.h"
#include "platform/rules/PasswordHash.h"
#include "platform/clsCurrentUser.h"
#include "tests/support/Seeds.h"

void StartupTest::SetUp()
{
    DbTest::SetUp();
    exec(QStringLiteral("INSERT INTO Patient_Data..tbHospitalInfo (Company, Address1, isHmoRate, ClientName, MTSServerName, ByGeneric) "
                        "VALUES ('TEST HOSPITAL', '1 Main St', 0, 'TH', '', 0)"));
    exec(QStringLiteral("INSERT INTO Clinical_Area..TbGenericModuleSettings (AllowSingleRevenue) VALUES (0)"));
    exec(QStringLiteral("INSERT INTO Password..tbPasswordDepartment (DepartmentID, Department) VALUES ('GC', 'GENERIC CHARGING')"));
    // The password is stored hashed, and login() checks "pw" against this hash.
    seeds::Employee(db()).id("0042").name("REYES", "LINA", "CRUZ").rightCode("C")
        .passwordHash(PasswordHash::make(QStringLiteral("pw"))).insert();
}

void StartupTest::login(const QString& code)
{
    // Each call replaces the global current user with a fresh one, so a test can log in again.
    G.CurrentUser = std::make_shared<clsCurrentUser>();
    auto c = Connection::openSqlite(dbPath());
    // ASSERT_TRUE is fatal and returns from login() itself. A test that must stop on a failed
    // login can check HasFatalFailure after the call.
    ASSERT_TRUE(G.CurrentUser->logIn(c, code, QStringLiteral("pw")));
}

void StartupTest::grant(const QString& menuId, int status, const QString& code)
{
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericUserSetting (EmployeeID, MenuID, Status) VALUES (?, ?, ?)"),
         {code, menuId, status});
}

void StartupTest::access(const QString& revenue, const QString& setting, int status, const QString& code)
{
    // The revenue name is built from the revenue id, so "LAB" is stored as "LAB NAME".
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericAccess (UserID, RevenueID, RevenueName, RevTransSetting, Status) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {code, revenue, revenue + QStringLiteral(" NAME"), setting, status});
}
