/*
 * Tests PriceItem, the rule table that prices one item from department, rate class, patient ID,
 * settings and account facts supplied through PriceFacts. It also tests the mapping from a
 * department code to a catalogue search kind. FakeFacts answers each fact from plain fields and
 * logs which account questions were asked, so tests check both the price and that some paths ask
 * nothing. kCases drives the main table, and other tests pass their own rule list or a fact source
 * that throws.
 */
#include "data/DbError.h"
#include "pricing/rules/ItemPricing.h"
#include "pricing/rules/DepartmentItems.h"
#include "platform/rules/CodeSearchCatalogue.h"
#include "tests/support/TestSupport.h"

using data::Money;
using namespace pricing;

namespace {

// The patient's account and the item's side rates as a case states them; counts what
// the rules asked.
struct FakeFacts : PriceFacts {
    bool hmo = false, er = false, icu = false;
    Money company = Money::fromPesos(777);
    QStringList asked;
    // Only these three questions are logged to asked; rate reads are not, so asked lists just the
    // account questions a path raised.
    bool hmoAccount() override { asked << QStringLiteral("hmo"); return hmo; }
    bool erPatient() override { asked << QStringLiteral("er"); return er; }
    bool inIcu() override { asked << QStringLiteral("icu"); return icu; }
    // HMO rates: class A 1000, B 1010 ... J 1090.
    Money hmoRate(const QString& letter) override { return Money::fromPesos(1000 + 10 * (letter[0].unicode() - 'A')); }
    Money icuRate() override { return Money::fromPesos(500); }
    Money hmoIcuRate() override { return Money::fromPesos(600); }
    Money companyRate() override { return company; }
};

// Rates: class A 100, B 110 ... I 180, J 190.
RateCard card()
{
    RateCard c;
    for (int i = 0; i < 10; ++i)
        c.rates[i] = Money::fromPesos(100 + 10 * i);
    return c;
}

// Each case combines these bits. Soc, ToAll and RateG become PriceOptions; Hmo, Er and Icu set the
// fake facts; Company sets the query's company-rate flag.
enum Flag { Soc = 1, ToAll = 2, RateG = 4, Hmo = 8, Er = 16, Icu = 32, Company = 64 };

struct Case {
    const char* what;
    const char* department;
    const char* rateClass;
    const char* idNum; // ending in "B": an out-patient visit
    int flags;
    // The expected price in pesos. A value of 0 also means zeroPrice must be set.
    int pesos;
};

// Worked case "soc out HMO: HMO H": the ID ends in B (an out-patient), socialized pricing is on
// and the account is HMO but not ER. That gives HMO letter H, 1000 + 10 * 7 = 1070.
const Case kCases[] = {
    // Exam departments: the class letter, A to I.
    {"lab by class", "LB", "B", "A26-1", 0, 110},
    {"class trimmed", "XR", " C ", "A26-1", 0, 120},
    {"J is outside the exam ladder", "CT", "J", "A26-1", 0, 0},
    {"lower-case letter reads nothing", "US", "a", "A26-1", 0, 0},
    {"exam out-patient by class too", "HS", "F", "O26-1B", Hmo | Soc, 150},
    {"exams ignore HMO and ICU", "PT", "D", "A26-1", Soc | Hmo | Icu | ToAll, 130},
    // Audiometry: one rate whatever the class.
    {"audiometry rate A", "AU", "E", "A26-1", 0, 100},
    {"audiometry rate G", "AU", "E", "A26-1", RateG, 160},
    // Other revenue, socialized pricing off.
    {"in-patient by class up to J", "GC", "J", "A26-1", 0, 190},
    {"in-patient class out of range", "GC", "Z", "A26-1", 0, 0},
    {"out-patient from the ER: I", "GC", "C", "O26-1B", Er, 180},
    {"out-patient: A", "GC", "C", "O26-1B", Hmo, 100},
    // Other revenue, socialized pricing on (the socialized-pricing table).
    {"soc out HMO ER: HMO I", "RR", "C", "O26-1B", Soc | Hmo | Er, 1080},
    {"soc out HMO: HMO H", "RR", "C", "O26-1B", Soc | Hmo, 1070},
    {"soc out not HMO: A", "RR", "D", "O26-1B", Soc | Er, 100},
    {"soc in HMO ICU: HMO ICU rate", "RR", "D", "A26-1", Soc | Hmo | Icu, 600},
    {"soc in HMO: HMO rate of the class", "RR", "D", "A26-1", Soc | Hmo, 1030},
    {"soc in HMO class J", "RR", "J", "A26-1", Soc | Hmo, 1090},
    {"soc in ICU: ICU rate", "RR", "D", "A26-1", Soc | Icu, 500},
    {"soc in: class rate", "RR", "J", "A26-1", Soc, 190},
    // The HMO price for all in-patients stands only where no later rule assigns one.
    {"HMO to all, class out of range: H", "GC", "X", "A26-1", ToAll | Hmo, 170},
    {"HMO to all, replaced by the class", "GC", "C", "A26-1", ToAll | Hmo, 120},
    {"HMO to all, not HMO", "GC", "X", "A26-1", ToAll, 0},
    {"HMO to all is not for out-patients", "GC", "C", "O26-1B", ToAll | Hmo, 100},
    // The company's agreed rate replaces every rule, in every department.
    {"company rate on an exam", "LB", "J", "A26-1", Company, 777},
    {"company rate on audiometry", "AU", "A", "A26-1", Company | RateG, 777},
    {"company rate over socialized HMO", "GC", "C", "O26-1B", Company | Soc | Hmo | Er, 777},
};

} // namespace

TEST(ItemPricing, TheTableOfDepartmentClassSettingAndPatient)
{
    for (const Case& c : kCases) {
        FakeFacts facts;
        facts.hmo = c.flags & Hmo;
        facts.er = c.flags & Er;
        facts.icu = c.flags & Icu;
        // Item code 901 is the same for every case; department, ID, class and company flag come
        // from the case.
        PriceQuery q{QLatin1String(c.department), QStringLiteral("901"), card(), QLatin1String(c.idNum),
                     QLatin1String(c.rateClass), bool(c.flags & Company)};
        PriceOptions o{bool(c.flags & Soc), bool(c.flags & ToAll), bool(c.flags & RateG)};
        const PricedItem p = PriceItem(q, o, facts);
        EXPECT_EQ(p.price, Money::fromPesos(c.pesos)) << c.what;
        EXPECT_EQ(p.zeroPrice, c.pesos == 0) << c.what;
    }
}

TEST(ItemPricing, ACompanyRateOfZeroIsAZeroPriceAndExamsAskTheDatabaseNothing)
{
    FakeFacts facts;
    facts.company = Money();
    // The exam takes a company rate of zero, which sets zeroPrice. No account question is logged
    // because exam pricing never asks about HMO, ER or ICU.
    const PricedItem p = PriceItem({QStringLiteral("LB"), QStringLiteral("1001"), card(), QStringLiteral("A26-1"),
                                    QStringLiteral("B"), true},
                                   {}, facts);
    EXPECT_TRUE(p.zeroPrice);
    EXPECT_TRUE(facts.asked.isEmpty());

    // Socialized pricing off for an in-patient: no account question at all.
    FakeFacts other;
    PriceItem({QStringLiteral("GC"), QStringLiteral("901"), card(), QStringLiteral("A26-1"), QStringLiteral("B"), false},
              {}, other);
    EXPECT_TRUE(other.asked.isEmpty());
}

TEST(ItemPricing, AWindowWithItsOwnRowsReusesTheFunction)
{
    // A table without company rates and with rate G for audiometry only.
    QVector<PriceRule> rules;
    // A default-constructed rule on LB prices by class letter, so C gives 120. The company flag in
    // the query is ignored because no rule in this list uses company rates.
    PriceRule exams;
    exams.departments = {QStringLiteral("LB")};
    rules << exams;
    PriceRule au;
    au.departments = {QStringLiteral("AU")};
    // FixedRate with letter G prices AU at rate G, 160, whatever class the query carries.
    au.from = PriceFrom::FixedRate;
    au.letter = u'G';
    rules << au;
    FakeFacts facts;
    EXPECT_EQ(PriceItem({QStringLiteral("LB"), {}, card(), QStringLiteral("A"), QStringLiteral("C"), true}, {}, facts, rules).price,
              Money::fromPesos(120));
    EXPECT_EQ(PriceItem({QStringLiteral("AU"), {}, card(), QStringLiteral("A"), QStringLiteral("C"), true}, {}, facts, rules).price,
              Money::fromPesos(160));
}

TEST(ItemPricing, ARuleThatFindsNoCurrentRecordLeavesThePriceAndOtherErrorsGoToTheCaller)
{
    struct Failing : FakeFacts {
        QString error;
        // Every company-rate read throws, with the message the test sets before each call.
        Money companyRate() override { throw DbError(QStringLiteral("read"), error); }
    } facts;
    const PriceQuery q{QStringLiteral("LB"), QStringLiteral("1001"), card(), QStringLiteral("A26-1"), QStringLiteral("C"), true};
    // The no-current-record message is absorbed, and the exam keeps its class C price of 120. Any
    // other message, such as a timeout, escapes as DbError.
    facts.error = NoCurrentRecordMessage();
    EXPECT_EQ(PriceItem(q, {}, facts).price, Money::fromPesos(120));
    facts.error = QStringLiteral("Timeout expired");
    EXPECT_THROW(PriceItem(q, {}, facts), DbError);
}

TEST(DepartmentItemKinds, TypedWardRequestsSearchTheirDepartmentsCatalogue)
{
    // Only exact upper-case LB, XR and US map to their own catalogues. Every other code,
    // lower-case and empty included, searches other revenue.
    const std::pair<const char*, int> cases[] = {{"LB", csLabExam},        {"XR", csXRayExam},    {"US", csUltraSound},
                                                 {"PT", csOtherRevenue},   {"MR", csOtherRevenue}, {"lb", csOtherRevenue},
                                                 {"", csOtherRevenue}};
    for (const auto& [dept, kind] : cases)
        EXPECT_EQ(pricing::requestSearchKindOf(QString::fromLatin1(dept)), kind) << dept;
}
