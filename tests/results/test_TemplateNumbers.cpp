#include "results/rules/TemplateResult.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

using namespace results;

namespace {

class TemplateRulesTest : public DbTest {};

// A new template's number is the highest of every department's plus one (an empty table
// counts as 1), read under the update lock every other number of the program is read
// with, so that two workstations adding templates at once never share a number.
TEST_F(TemplateRulesTest, ANewTemplatesNumberIsReadUnderTheSavesLock)
{
    QStringList reads;
    Connection::StatementObserver previous;
    previous = Connection::setStatementObserver([&](const QString& sql) {
        previous(sql);
        if (sql.contains(QStringLiteral("MAX(FormatID)")))
            reads << sql;
    });
    EXPECT_EQ(InsertTemplate(QStringLiteral("DT"), QStringLiteral("FIRST"), QString()), QStringLiteral("2"));
    EXPECT_EQ(InsertTemplate(QStringLiteral("HC"), QStringLiteral("SECOND"), QString()), QStringLiteral("3"));
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericResultFormats (FormatID, Description, RevenueID) "
                        "VALUES (7, 'OTHER', 'XR')"));
    EXPECT_EQ(InsertTemplate(QStringLiteral("DT"), QStringLiteral("THIRD"), QString()), QStringLiteral("8"));
    Connection::setStatementObserver(previous);
    ASSERT_EQ(reads.size(), 3);
    for (const QString& sql : reads)
        EXPECT_TRUE(sql.contains(QStringLiteral("FROM Clinical_Area..tbGenericResultFormats WITH (UPDLOCK, HOLDLOCK)")))
            << sql.toStdString();
}

TEST_F(TemplateRulesTest, TheStaffListNamesTheActiveStaffByCode)
{
    seeds::Employee(db()).id("4002").name("FERRER", "ROSARIO", "LIM").insert();
    seeds::Employee(db()).id("4001").name("O'NEIL", "ANA").insert();
    seeds::Employee(db()).id("4003").name("GONE", "FORMER").insert();
    for (const auto& [id, active] : {std::pair{"4002", "1"}, {"4001", "1"}, {"4003", "0"}})
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericMedTech (Userid, isActive) VALUES (?, ?)"),
             {QString::fromLatin1(id), QString::fromLatin1(active)});
    const Recordset staff = LoadMedTechs();
    ASSERT_EQ(staff.RecordCount(), 2);
    EXPECT_EQ(staff.text(0, QStringLiteral("Userid")), QStringLiteral("4001"));
    EXPECT_EQ(staff.text(0, QStringLiteral("StaffName")), QStringLiteral("O'NEIL, ANA, "));
    EXPECT_EQ(staff.text(1, QStringLiteral("StaffName")), QStringLiteral("FERRER, ROSARIO, LIM"));
}

} // namespace
