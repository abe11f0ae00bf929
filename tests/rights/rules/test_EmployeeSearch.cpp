#include "rights/rules/RightsAdministration.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

namespace {

class EmployeeSearchTest : public DbTest {
protected:
    void employee(const char* id, const char* last, const char* department)
    {
        seeds::Employee(db()).id(QString::fromLatin1(id)).name(QString::fromLatin1(last), QStringLiteral("X"))
            .department(QString::fromLatin1(department)).insert();
        exec(QStringLiteral("INSERT INTO Password..tbPasswordMaster (EmployeeID) VALUES (?)"), {QString::fromLatin1(id)});
    }
};

// What a clerk types is the start of a last name, wildcards included: "%" and "_" are
// letters of the name, never "any text" or "any letter".
TEST_F(EmployeeSearchTest, WildcardsTypedMatchOnlyThemselves)
{
    employee("7001", "SANTOS", "GC");
    employee("7002", "S_TO", "GC");
    employee("7003", "REYES", "18");
    employee("7004", "R%YES", "18");
    const struct {
        const char* typed;
        int rights, staff;
    } cases[] = {
        {"s", 2, 0}, {"S_", 1, 0}, {"%", 0, 0}, {"r", 0, 2}, {"R%", 0, 1}, {"_", 0, 0}, {"[S]", 0, 0},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(rights::rightsEmployees(typed).RecordCount(), c.rights) << c.typed;
        EXPECT_EQ(rights::departmentStaff(typed).RecordCount(), c.staff) << c.typed;
    }
}

} // namespace
