/*
 * Tests the fixed-width text of exam list items and the catalogue queries that fill the lists. The
 * description is cased with a first capital, cut to 45 characters, trimmed and padded to 50. The
 * department follows, then the laboratory section if there is one, then the code aligned to the
 * right. itemCode, itemDepartment and itemSection read these fields back. patientTypeOf tells a
 * visit number from an admission number. catalogueItems keeps only the rows that each list's
 * filters pass.
 */
#include "requests/rules/ExamLists.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

using namespace requests;

namespace {

// One expected item. Its department picks which builder the loop calls.
struct ItemCase {
    const char* what;
    QVariant description;
    QString department; // "LB" builds a laboratory item with `section`
    QString section;
    QString code;
    QString expected;
};

// Pads on the right with blanks up to `width`. Longer text is left as it is.
QString pad(const QString& s, int width) { return s.leftJustified(width, u' '); }

} // namespace

TEST(ExamListItem, ItemsStandAtTheirFixedPositions)
{
    const QString sixty(60, u'A');
    const ItemCase cases[] = {
        {"capitals become a first capital, 30 blanks follow 20 characters", QStringLiteral("CHEST PA AND LATERAL"),
         "XR", {}, "101", pad("Chest pa and lateral", 50) + "XR  101"},
        {"60 characters keep their first 45, then 5 blanks", sixty, "US", {}, "2040",
         "A" + QString(44, u'a') + QString(5, u' ') + "US 2040"},
        {"a five-character code makes the item 58 long", QStringLiteral("X"), "XR", {}, "12345",
         pad("X", 50) + "XR 12345"},
        {"a two-character code stands at 56-57", QStringLiteral("HEAD"), "CT", {}, "31", pad("Head", 50) + "CT   31"},
        {"blanks around the description are trimmed", QStringLiteral("  kub "), "XR", {}, "104",
         pad("kub", 50) + "XR  104"},
        {"a null laboratory description is a blank field", QVariant(), "LB", "1", "1001", QString(50, u' ') + "LB1  1001"},
        {"a two-character section, one blank, then the code at 56", QStringLiteral("CBC"), "LB", "12", "1001",
         pad("Cbc", 50) + "LB12 1001"},
        {"a four-character section stands whole and shifts the code", QStringLiteral("CBC"), "LB", "ABCD", "1001",
         pad("Cbc", 50) + "LBABCD1001"},
        {"a short section is trimmed before it is padded", QStringLiteral("CBC"), "LB", " 2", "7", pad("Cbc", 50) + "LB2     7"},
        {"tabs and line ends around the description are trimmed too", QStringLiteral("\tKUB\r\n"), "XR", {}, "104",
         pad("kub", 50) + "XR  104"},
        {"blanks at the cut are trimmed after it", QString(44, u'B') + QStringLiteral("  TAIL"), "XR", {}, "1",
         "B" + QString(43, u'b') + QString(6, u' ') + "XR    1"},
        {"letters past the 45th do not count, whatever they are", QString(45, u'C') + QStringLiteral("\u00D1"), "XR", {},
         "2", "C" + QString(44, u'c') + QString(5, u' ') + "XR    2"},
        {"accented letters are cased as well", QStringLiteral("\u00F1INO \u00C9XAM"), "US", {}, "3",
         pad(QStringLiteral("\u00D1ino \u00E9xam"), 50) + "US    3"},
        {"a letter whose capital is two letters", QStringLiteral("\u00DFETA"), "US", {}, "4", pad("SSeta", 50) + "US    4"},
        {"a one-letter department is padded to two", QStringLiteral("EEG"), "N", {}, "5", pad("Eeg", 50) + "N     5"},
    };
    // For example, "CHEST PA AND LATERAL", XR, 101 becomes "Chest pa and lateral" padded to 50,
    // then "XR", then "  101". The code ends at the 57th character.
    for (const ItemCase& c : cases) {
        const QString item = c.department == QLatin1String("LB") ? laboratoryItem(c.description, c.section, c.code)
                                                                 : departmentItem(c.description, c.department, c.code);
        EXPECT_EQ(item, c.expected) << c.what;
        // itemCode gives back at most the last four characters of the trimmed code, so a code of
        // "12345" reads back as "2345".
        EXPECT_EQ(itemCode(item), QString(c.code).trimmed().right(4)) << c.what;
    }
    // Characters 53 to 56, counted from 0, are a blank and the three-digit code, because the code
    // is right-aligned in five places after the department.
    EXPECT_EQ(departmentItem(QStringLiteral("CHEST PA"), QStringLiteral("XR"), QStringLiteral("101")).mid(53, 4),
              QStringLiteral(" 101"));
    // An item from another department is its trimmed description, then 100 blanks, then the
    // trimmed department, with no 50-character field.
    const QString other = otherDepartmentItem(QStringLiteral(" PHYSICAL THERAPY "), QStringLiteral(" PT"));
    EXPECT_EQ(other, QStringLiteral("PHYSICAL THERAPY") + QString(100, u' ') + QStringLiteral("PT"));
    EXPECT_EQ(itemDepartment(other), QStringLiteral("PT"));
    EXPECT_EQ(itemSection(laboratoryItem(QStringLiteral("CBC"), QStringLiteral("1"), QStringLiteral("1001"))),
              QStringLiteral("1"));
}

TEST(ExamListItem, PatientTypeIsOutPatientForAVisitNumber)
{
    // An id is outpatient (O) when it ends in B or b after trailing blanks are dropped. A blank
    // id, a number, or an id like "B1" that only starts with B is inpatient (I).
    const std::pair<const char*, const char*> cases[] = {
        {"26000123", "I"}, {"000123B", "O"}, {"000123b", "O"}, {"000123B   ", "O"}, {"  ", "I"}, {"B1", "I"}};
    for (const auto& [id, type] : cases)
        EXPECT_EQ(patientTypeOf(QString::fromLatin1(id)), QString::fromLatin1(type)) << id;
}

class ExamCatalogueTest : public DbTest {};

TEST_F(ExamCatalogueTest, ListsTakeTheRowsTheirFiltersPass)
{
    using seeds::Department;
    seeds::Exam(db(), Department::Lab).id("1001").name("CBC").labSection("1").common("Y").insert();
    seeds::Exam(db(), Department::Lab).id("1002").name("ESR").labSection("1").common("N").insert();
    seeds::Exam(db(), Department::Lab).id("1003").name("OLD").labSection("1").common("Y").status("I").insert();
    seeds::Exam(db(), Department::Lab).id("1004").name("NULLS").labSection("1").common(QVariant()).insert();
    seeds::Exam(db(), Department::Ultrasound).id("201").name("PELVIC").status("I").insert();
    seeds::Exam(db(), Department::Ultrasound).id("202").name("BREAST").insert();
    seeds::Exam(db(), Department::CTScan).id("31").name("HEAD").insert();
    seeds::Exam(db(), Department::CTScan).id("32").name("GONE").status(QVariant()).insert();
    // The other-departments table holds two rows, one of them with a null name. Both are listed.
    exec("INSERT INTO Station..OtherExams (RevenueID, ItemName) VALUES ('PT', 'PHYSICAL THERAPY'), ('EY', NULL)");
    // The neurology list reads the other-revenue table by section NE, so ENDOSCOPY in section EY
    // is left out.
    exec("INSERT INTO Build_File..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, Status) "
         "VALUES ('905', 'NE', 'NERVE CONDUCTION', 'A'), ('906', 'EY', 'ENDOSCOPY', 'A')");

    auto items = [&](const char* list) { return catalogueItems(db(), *catalogueOfList(QString::fromLatin1(list))); };
    EXPECT_EQ(items("lstListLaboratory"), QStringList{laboratoryItem(QStringLiteral("CBC"), "1", "1001")});
    EXPECT_EQ(items("lstListUltra"), QStringList{departmentItem(QStringLiteral("BREAST"), "US", "202")});
    EXPECT_EQ(items("lstListCT"), QStringList{departmentItem(QStringLiteral("HEAD"), "CT", "31")});
    EXPECT_EQ(items("lstListNeuro"), QStringList{departmentItem(QStringLiteral("NERVE CONDUCTION"), "NE", "905")});
    // Every other department is listed, whatever it holds.
    EXPECT_EQ(items("lstListOthers").size(), 2);
    // No X-ray exam was seeded, so its list is empty.
    EXPECT_TRUE(items("lstListXray").isEmpty());
    // The catalogue set counts 11 lists, including ones this test does not fill.
    EXPECT_EQ(examCatalogues().size(), 11);
}
