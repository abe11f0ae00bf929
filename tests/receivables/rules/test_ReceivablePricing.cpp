// The receivable price table and the small rules of the receivable lookups.
#include "receivables/rules/ReceivablePricing.h"

#include "platform/rules/CodeSearchCatalogue.h"

#include <gtest/gtest.h>

using data::Money;
using pricing::When;

namespace {

/// The patient and item facts the table asks, as a case sets them.
class Facts : public pricing::PriceFacts {
public:
    // Each flag is what the matching override below answers; the loop sets all three from the case
    // before pricing.
    bool hmo = false, er = false, icu = false;
    bool hmoAccount() override { return hmo; }
    bool erPatient() override { return er; }
    bool inIcu() override { return icu; }
    // The HMO rate is 1000 plus the letter's distance from 'A', so a case can tell which letter
    // was asked: "I" gives 1008, "H" gives 1007 and "J" gives 1009.
    Money hmoRate(const QString& letter) override { return Money::fromDouble(1000 + letter[0].unicode() - 'A'); }
    Money icuRate() override { return Money::fromDouble(700); }
    Money hmoIcuRate() override { return Money::fromDouble(900); }
    // The company rate reads the field below, 555 unless a case changes it; cases expecting 555
    // show the company rate was chosen.
    Money companyRate() override { return Money::fromDouble(company); }
    double company = 555;
};

// Rates A..J are 100, 110, ... 190.
pricing::RateCard rates()
{
    pricing::RateCard card;
    for (int i = 0; i < 10; ++i)
        card.rates[i] = Money::fromDouble(100 + 10 * i);
    return card;
}

struct Case {
    const char* name;
    const char* department;
    const char* idNum;     // ending in "B": an out-patient visit
    const char* rateClass;
    // socialized and rateG go into the PriceOptions, canAddItems into the PriceQuery, and hmo, er
    // and icu into the Facts.
    bool socialized, rateG, canAddItems, hmo, er, icu;
    double price;
};

} // namespace

TEST(ReceivablePricing, ThePriceTable)
{
    // Worked rows: "exam class H" takes card index 7, 100 + 70 = 170; "service, in-patient: class
    // rate" with class J takes index 9, 190; "socialized, HMO ER out-patient" asks the HMO rate
    // for "I", 1000 + 8 = 1008.
    const Case cases[] = {
        // Exams: classes A to E and H; every other class 0.
        {"exam class A", "LB", "A1", "A", false, false, false, false, false, false, 100},
        {"exam class E", "XR", "A1", "E", false, false, false, false, false, false, 140},
        {"exam class H", "US", "A1", "H", false, false, false, false, false, false, 170},
        {"exam class F is 0", "LB", "A1", "F", false, false, false, false, false, false, 0},
        {"exam class G is 0", "CT", "A1", "G", false, false, false, false, false, false, 0},
        {"exam class I is 0", "HS", "A1", "I", false, false, false, false, false, false, 0},
        {"exam class J is 0", "PT", "A1", "J", false, false, false, false, false, false, 0},
        {"exam without a class is 0", "NU", "A1", "", false, false, false, false, false, false, 0},
        {"exam class letter in lower case is 0", "LB", "A1", "c", false, false, false, false, false, false, 0},
        {"exam of an out-patient by its class too", "LB", "V1B", "B", false, false, false, false, false, false, 110},
        {"exam ignores HMO and ICU", "PA", "A1", "D", true, false, false, true, false, true, 130},
        {"exam at the company's rate", "LB", "A1", "F", false, false, true, false, false, false, 555},
        // Audiometry: one rate for every class.
        {"audiometry RateA", "AU", "A1", "J", false, false, false, false, false, false, 100},
        {"audiometry RateG", "AU", "A1", "A", false, true, false, false, false, false, 160},
        {"audiometry at the company's rate", "AU", "A1", "A", false, true, true, false, false, false, 555},
        // Other revenue without socialized pricing.
        {"service, ER out-patient: RateI", "GC", "V1B", "C", false, false, false, false, true, false, 180},
        {"service, out-patient: RateA", "GC", "V1B", "C", false, false, false, true, false, false, 100},
        {"service, in-patient: class rate", "GC", "A1", "J", false, false, false, true, false, true, 190},
        {"service, in-patient without a class: 0", "GC", "A1", "Z", false, false, false, false, false, false, 0},
        {"service never at the company's rate", "GC", "A1", "B", false, false, true, false, false, false, 110},
        // Other revenue with socialized pricing.
        {"socialized, HMO ER out-patient: HMO rate I", "GC", "V1B", "A", true, false, false, true, true, false, 1008},
        {"socialized, HMO out-patient: HMO rate H", "GC", "V1B", "A", true, false, false, true, false, false, 1007},
        {"socialized, out-patient at the ER: RateA", "GC", "V1B", "C", true, false, false, false, true, false, 100},
        {"socialized, HMO in-patient in ICU", "GC", "A1", "C", true, false, false, true, false, true, 900},
        {"socialized, HMO in-patient: HMO class rate", "GC", "A1", "J", true, false, false, true, false, false, 1009},
        {"socialized, HMO in-patient without a class: 0", "GC", "A1", "", true, false, false, true, false, false, 0},
        {"socialized, in-patient in ICU", "GC", "A1", "C", true, false, false, false, false, true, 700},
        {"socialized, in-patient: class rate", "GC", "A1", "D", true, false, false, false, false, false, 130},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE puts the case name on any failure inside this pass.
        SCOPED_TRACE(c.name);
        // A new Facts each pass keeps one case's flags from reaching the next.
        Facts facts;
        facts.hmo = c.hmo;
        facts.er = c.er;
        facts.icu = c.icu;
        // Every case prices the same item code "X1" against a fresh rate card, so only department,
        // ID number, class and canAddItems vary the query.
        const pricing::PriceQuery q{QString::fromLatin1(c.department), QStringLiteral("X1"), rates(),
                                    QString::fromLatin1(c.idNum), QString::fromLatin1(c.rateClass), c.canAddItems};
        const pricing::PriceOptions o{c.socialized, false, c.rateG};
        // The receivable rules are passed into the general PriceItem, so this table checks those
        // rules and not another price table.
        const pricing::PricedItem p = pricing::PriceItem(q, o, facts, receivables::ReceivablePriceRules());
        EXPECT_EQ(p.price, Money::fromDouble(c.price));
        // zeroPrice must be set exactly when the price comes out 0; the 555 company-rate cases
        // show a nonzero override clears it.
        EXPECT_EQ(p.zeroPrice, c.price == 0);
    }
}

TEST(ReceivablePricing, WhereARowsItemIsSoughtAndPriced)
{
    // Only LB maps to the lab-exam search here; GC and CS both map to the other-revenue search.
    EXPECT_EQ(receivables::departmentSearchKind(QStringLiteral("LB")), csLabExam);
    EXPECT_EQ(receivables::departmentSearchKind(QStringLiteral("GC")), csOtherRevenue);
    EXPECT_EQ(receivables::departmentSearchKind(QStringLiteral("CS")), csOtherRevenue);
    // Each of these departments has no catalogue search kind and gets 0.
    for (const char* d : {"PH", "DA", "MN", "LM", "LC", "RS", "UR"})
        EXPECT_EQ(receivables::departmentSearchKind(QString::fromLatin1(d)), 0) << d;

    // DA counts as a stock row even with an empty location, while EM counts only once it has a
    // location.
    EXPECT_TRUE(receivables::isStockRow(QStringLiteral("DA"), QString()));
    EXPECT_FALSE(receivables::isStockRow(QStringLiteral("EM"), QString()));
    EXPECT_TRUE(receivables::isStockRow(QStringLiteral("EM"), QStringLiteral("ER")));
    EXPECT_TRUE(receivables::isStockRow(QStringLiteral("CS"), QStringLiteral("CSR")));
    // A location of a single space counts as no location, so CS is not a stock row.
    EXPECT_FALSE(receivables::isStockRow(QStringLiteral("CS"), QStringLiteral(" ")));
    EXPECT_FALSE(receivables::alwaysPicksFromList(QStringLiteral("EM")));

    // RS gives a fixed location in place of the one passed, while DA keeps the location passed.
    EXPECT_EQ(receivables::pickListLocation(QStringLiteral("RS"), QStringLiteral("RR1")), QStringLiteral("134"));
    EXPECT_EQ(receivables::pickListLocation(QStringLiteral("DA"), QStringLiteral("DIA")), QStringLiteral("DIA"));

    // Both prices differ, so each check shows which of the two was returned.
    const Money in = Money::fromDouble(5), out = Money::fromDouble(6);
    // An ID number ending in "B" is an out-patient visit and takes the second price; surrounding
    // spaces are ignored, as the next check shows.
    EXPECT_EQ(receivables::stockItemPrice(QStringLiteral("26004001B"), in, out), out);
    EXPECT_EQ(receivables::stockItemPrice(QStringLiteral(" 26004001B "), in, out), out);
    // An ID number without the trailing "B" takes the first price.
    EXPECT_EQ(receivables::stockItemPrice(QStringLiteral("26000123"), in, out), in);
}
