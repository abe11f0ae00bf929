#include "assessment/rules/AssessmentPricing.h"
#include "tests/support/TestSupport.h"

using namespace assessment;

TEST(AssessmentPricing, DepartmentsAreSearchedInTheirOwnCatalogues)
{
    const std::pair<const char*, int> cases[] = {
        {"LB", 18}, {"PA", 25}, {"PT", 23}, {"XR", 29}, {"CT", 14}, {"US", 27}, {"AU", 12}, {"NU", 20}, {"HS", 17},
        {"PH", 0},  {"DA", 0},  {"MN", 0},  {"LM", 0},  {"LC", 0},  {"RS", 0},  {"UR", 0},
        {"GC", 21}, {"EC", 21}, {"DZ", 21}, {"CS", 21}, {"", 21},
    };
    for (const auto& [dept, kind] : cases)
        EXPECT_EQ(SearchKindOf(QString::fromLatin1(dept)), kind) << dept;
    EXPECT_TRUE(IsExamKind(18));
    EXPECT_FALSE(IsExamKind(21));
    EXPECT_FALSE(IsExamKind(0));
}

TEST(AssessmentPricing, PickListsAndFreeAmountDepartments)
{
    for (const char* d : {"DA", "RS", "DZ", "MN", "LC", "LM"})
        EXPECT_TRUE(AlwaysUsesPickList(QString::fromLatin1(d))) << d;
    for (const char* d : {"PH", "CS", "UR", "GC"})
        EXPECT_FALSE(AlwaysUsesPickList(QString::fromLatin1(d))) << d;
    EXPECT_EQ(PickListLocation(QStringLiteral("RS"), QStringLiteral("CSR")), QStringLiteral("134"));
    EXPECT_EQ(PickListLocation(QStringLiteral("CS"), QStringLiteral("CSR")), QStringLiteral("CSR"));

    struct Case {
        const char* revenue;
        const char* withItems;
        bool inventory;
        bool free;
    };
    const Case cases[] = {
        {"GC", "N", false, true},  {"RR", "", false, true},   {"GC", "Y", false, false}, {"CS", "N", true, false},
        {"MD", "N", false, false}, {"LB", "N", false, false}, {"UR", "N", false, false}, {"DZ", "N", false, false},
        {"PH", "N", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsFreeAmountDepartment(QString::fromLatin1(c.revenue), QString::fromLatin1(c.withItems), c.inventory), c.free)
            << c.revenue;
}

namespace {
struct RateCase {
    bool socialized, outPatient, hmo, er, icu;
    const char* roomClass;
    RateFrom from;
    const char* letter;
};
}

TEST(AssessmentPricing, OtherRevenueRatesFollowTheTable)
{
    using R = RateFrom;
    const RateCase cases[] = {
        // socialized, out, hmo, er, icu, class -> rate
        {true, true, true, true, false, "", R::HmoRate, "I"},
        {true, true, true, false, false, "", R::HmoRate, "H"},
        {true, true, false, true, false, "", R::Column, "A"},
        {true, true, false, false, false, "C", R::Column, "A"},
        {true, false, true, false, true, "C", R::PTHmoIcu, ""},
        {true, false, true, false, false, "C", R::HmoRate, "C"},
        {true, false, true, false, false, "K", R::StartRate, ""},
        {true, false, true, false, false, "", R::StartRate, ""},
        {true, false, false, false, true, "C", R::PTIcu, ""},
        {true, false, false, false, false, "J", R::Column, "J"},
        {true, false, false, false, false, " b ", R::StartRate, ""},
        {false, true, true, true, true, "", R::Column, "I"},
        {false, true, false, false, false, "D", R::Column, "A"},
        {false, false, true, true, true, "E", R::Column, "E"},
        {false, false, false, false, false, "Z", R::StartRate, ""},
        {false, false, false, false, false, " F ", R::Column, "F"},
    };
    for (const RateCase& c : cases) {
        QStringList asked;
        PatientQuestions ask{[&] { asked << "hmo"; return c.hmo; }, [&] { asked << "er"; return c.er; },
                             [&] { asked << "icu"; return c.icu; }};
        const RateRule r = OtherRevenueRateRule(c.socialized, c.outPatient, QString::fromLatin1(c.roomClass), ask);
        const std::string where = std::to_string(c.socialized) + std::to_string(c.outPatient) + std::to_string(c.hmo) +
                                  std::to_string(c.er) + std::to_string(c.icu) + c.roomClass;
        EXPECT_EQ(int(r.from), int(c.from)) << where;
        EXPECT_EQ(r.letter, QString::fromLatin1(c.letter)) << where;
        // Every question is a database call: only what the rule needs is asked.
        EXPECT_EQ(asked.contains("hmo"), c.socialized) << where;
        EXPECT_EQ(asked.contains("icu"), c.socialized && !c.outPatient) << where;
        EXPECT_EQ(asked.contains("er"), c.outPatient && (!c.socialized || c.hmo)) << where;
    }
    EXPECT_EQ(StartRateLetter(true), QStringLiteral("G"));
    EXPECT_EQ(StartRateLetter(false), QStringLiteral("A"));
}

