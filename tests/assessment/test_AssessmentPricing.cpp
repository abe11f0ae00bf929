/*
 * Tests the assessment pricing rules. These cover which search catalogue each department uses,
 * which departments force the pick list or take a typed amount, and which rate PriceItem chooses
 * under AssessmentPriceRules. Facts answers the patient questions from flags set per case and logs
 * every question it is asked. The tests can therefore check the price and also check that no
 * question the rules do not need was put. priceOf builds one query whose rates A to J run from 100
 * to 190 pesos and toggles only the two options that change the outcome.
 */
#include "assessment/rules/AssessmentPricing.h"
#include "tests/support/TestSupport.h"

using namespace assessment;

TEST(AssessmentPricing, DepartmentsAreSearchedInTheirOwnCatalogues)
{
    // The nine exam departments each map to their own kind, the PH to UR group maps to 0, and
    // every other code, the empty one included, maps to 21.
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
    // For RS the given location is replaced by "134"; for CS it is returned unchanged.
    EXPECT_EQ(PickListLocation(QStringLiteral("RS"), QStringLiteral("CSR")), QStringLiteral("134"));
    EXPECT_EQ(PickListLocation(QStringLiteral("CS"), QStringLiteral("CSR")), QStringLiteral("CSR"));

    struct Case {
        const char* revenue;
        const char* withItems;
        bool inventory;
        bool free;
    };
    // GC with withItems "N" takes a typed amount, while "Y" turns that off. CS with inventory on
    // does not take one, RR with an empty withItems does, and MD, LB, UR and DZ never do.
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

using data::Money;
using pricing::PriceFacts;

// The patient's answers, and the rates the routines give: HMO rate of class X is
// 1000 + its place (A 1000 ... J 1009), intensive care 700, HMO intensive care 760.
struct Facts : PriceFacts {
    bool hmo = false, er = false, icu = false;
    // Holds each question in call order; the tests only check membership, so repeats are not
    // counted.
    QStringList asked;
    bool hmoAccount() override { asked << "hmo"; return hmo; }
    bool erPatient() override { asked << "er"; return er; }
    bool inIcu() override { asked << "icu"; return icu; }
    // Only the first letter counts. Worked: "C" gives 1000 + 2 = 1002 pesos and "I" gives 1008,
    // the values in the first table rows.
    Money hmoRate(const QString& letter) override { return Money::fromPesos(1000 + (letter.at(0).unicode() - 'A')); }
    Money icuRate() override { return Money::fromPesos(700); }
    Money hmoIcuRate() override { return Money::fromPesos(760); }
    // Returns a value so pricing can finish, while the failure still marks the test.
    Money companyRate() override { ADD_FAILURE() << "no company rates in cash assessments"; return Money::fromPesos(9999); }
};

// Rates A to J: 100, 110 ... 190.
Money priceOf(const char* department, const char* idNum, const char* roomClass, bool socialized, bool rateG, Facts& facts)
{
    pricing::PriceQuery q;
    q.department = QString::fromLatin1(department);
    q.itemCode = QStringLiteral("901");
    // Worked: i = 6 (rate G) gives 100 + 60 = 160, and i = 8 (rate I) gives 180, the
    // emergency-room price below.
    for (int i = 0; i < 10; ++i)
        q.rates.rates[i] = Money::fromPesos(100 + 10 * i);
    q.idNum = QString::fromLatin1(idNum);
    q.rateClass = QString::fromLatin1(roomClass);
    q.accountCanAddItems = true; // never counts here
    pricing::PriceOptions o;
    o.allowHmoSocializedPricing = socialized;
    o.allowAssessmentRateG = rateG;
    o.allowHmoPriceToAllPatients = true; // nor this
    // Only the chosen price is compared, not the rest of the result.
    return pricing::PriceItem(q, o, facts, AssessmentPriceRules()).price;
}

struct RateCase {
    bool socialized, outPatient, hmo, er, icu;
    const char* roomClass;
    int price;      // with the start rate A
    int priceRateG; // with the start rate G
};

}

TEST(AssessmentPricing, OtherRevenueFollowsThePatientByTheTable)
{
    // Worked: the sixth row is a socialized inpatient on an HMO, class C, outside intensive care,
    // and gets hmoRate("C") = 1002 under either start rate. The seventh row asks for class K,
    // which has no rate, so it falls back to the start rate: 100 from A or 160 from G.
    const RateCase cases[] = {
        // socialized, out, hmo, er, icu, class -> price (start A), price (start G)
        {true, true, true, true, false, "", 1008, 1008},   // HMO rate I
        {true, true, true, false, false, "", 1007, 1007},  // HMO rate H
        {true, true, false, true, false, "", 100, 100},    // RateA, even with G
        {true, true, false, false, false, "C", 100, 100},
        {true, false, true, false, true, "C", 760, 760},   // HMO intensive care
        {true, false, true, false, false, "C", 1002, 1002},// HMO rate of the class
        {true, false, true, false, false, "K", 100, 160},  // no such class: the start rate
        {true, false, true, false, false, "", 100, 160},
        {true, false, false, false, true, "C", 700, 700},  // intensive care
        {true, false, false, false, false, "J", 190, 190},
        {true, false, false, false, false, " D ", 130, 130}, // trimmed
        {true, false, false, false, false, "b", 100, 160}, // letters count exactly
        {false, true, true, true, true, "", 180, 180},     // emergency room: RateI
        {false, true, false, false, false, "D", 100, 100},
        {false, false, true, true, true, "E", 140, 140},   // the class, whatever else
        {false, false, false, false, false, "Z", 100, 160},
    };
    for (const RateCase& c : cases) {
        for (const bool rateG : {false, true}) {
            Facts f;
            f.hmo = c.hmo;
            f.er = c.er;
            f.icu = c.icu;
            // The outpatient flag reaches pricing only through the ID: the one ending in B for
            // outpatients, the other for inpatients.
            const char* id = c.outPatient ? "26004005B" : "26000123";
            // Labels each failure with the five flags as 0/1, the class and the start rate; the
            // first row with rate A reads "11110 A".
            const std::string where = std::to_string(c.socialized) + std::to_string(c.outPatient) + std::to_string(c.hmo) +
                                      std::to_string(c.er) + std::to_string(c.icu) + c.roomClass + (rateG ? " G" : " A");
            EXPECT_EQ(priceOf("GC", id, c.roomClass, c.socialized, rateG, f), Money::fromPesos(rateG ? c.priceRateG : c.price))
                << where;
            // Every question is a database call: only what the rules need is asked.
            EXPECT_EQ(f.asked.contains("hmo"), c.socialized) << where;
            // Intensive care is asked about only for socialized inpatients. The emergency room is
            // asked about only for outpatients, and among socialized outpatients only for HMO
            // accounts. Worked: the third row (socialized, outpatient, not HMO) asks only "hmo"
            // and gets RateA.
            EXPECT_EQ(f.asked.contains("icu"), c.socialized && !c.outPatient) << where;
            EXPECT_EQ(f.asked.contains("er"), c.outPatient && (!c.socialized || c.hmo)) << where;
        }
    }
}

TEST(AssessmentPricing, ExamsTakeRateAOrRateGWhateverThePatient)
{
    for (const char* dept : {"LB", "PA", "PT", "XR", "CT", "US", "AU", "NU", "HS"}) {
        for (const bool socialized : {false, true}) {
            Facts f;
            // All answers are true, so any question an exam rule asked would show up in asked.
            f.hmo = f.er = f.icu = true;
            // Worked: rate A gives 100 and rate G gives 160, whatever the ID, the class or the
            // socialized option.
            EXPECT_EQ(priceOf(dept, "26000123", "E", socialized, false, f), Money::fromPesos(100)) << dept;
            EXPECT_EQ(priceOf(dept, "26004001B", "E", socialized, true, f), Money::fromPesos(160)) << dept;
            EXPECT_TRUE(f.asked.isEmpty()) << dept;
        }
    }
}
