/*
 * Prices an item from an ordered table of PriceRule rows. PriceItem walks every rule and skips
 * those whose department or conditions do not match. Each matching rule that yields a price
 * overwrites the one before, so the last such rule wins. Conditions from the options and the query
 * are checked first. Patient facts (HMO, ER, ICU) come from PriceFacts, which DbPriceFacts reads
 * from the database and caches for one item.
 */
#include "pricing/rules/ItemPricing.h"

#include "data/DbError.h"
#include "pricing/rules/modPricingLookups.h"

namespace pricing {

std::optional<data::Money> RateCard::rate(const QString& letter) const
{
    // Only a single letter from A to J indexes the card. For example, "C" gives rates[2], while
    // "", "K" or "AB" give nothing.
    if (letter.size() != 1 || letter[0] < u'A' || letter[0] > u'J')
        return std::nullopt;
    return rates[letter[0].unicode() - u'A'];
}

RateCard RateCard::of(std::initializer_list<data::Money> classAtoJ)
{
    RateCard card;
    int i = 0;
    // Values past the tenth are dropped; classes not given keep what a default RateCard holds.
    for (data::Money m : classAtoJ)
        if (i < 10)
            card.rates[i++] = m;
    return card;
}

namespace {

const QStringList kExamDepartments = {QStringLiteral("LB"), QStringLiteral("PA"), QStringLiteral("PT"),
                                      QStringLiteral("XR"), QStringLiteral("CT"), QStringLiteral("US"),
                                      QStringLiteral("NU"), QStringLiteral("HS")};

PriceRule rule(QStringList departments) { PriceRule r; r.departments = std::move(departments); return r; }

QVector<PriceRule> postChargesRules()
{
    QVector<PriceRule> t;
    // Exams: by the class letter, A to I only.
    t << rule(kExamDepartments);
    // Audiometry: one rate for every class.
    {
        PriceRule r = rule({QStringLiteral("AU")});
        // Both rows read a fixed column: G while assessment rate G is allowed, A otherwise.
        // Because rateG is Yes on one and No on the other, exactly one of them applies.
        r.rateG = When::No; r.from = PriceFrom::FixedRate; r.letter = u'A';
        t << r;
        r.rateG = When::Yes; r.letter = u'G';
        t << r;
    }
    // Other revenue. First the HMO rate for every in-patient on an HMO account, which
    // the socialized-pricing rows below replace whenever they assign a price.
    {
        PriceRule r = rule({});
        r.outPatient = When::No; r.hmoToAll = When::Yes; r.hmo = When::Yes;
        r.from = PriceFrom::FixedRate; r.letter = u'H';
        t << r;
    }
    t << OtherRevenueRules();
    // The company's agreed rate replaces every price above, in every department.
    {
        PriceRule r;
        r.departments = kExamDepartments + QStringList{QStringLiteral("AU")};
        r.companyItems = When::Yes; r.from = PriceFrom::CompanyRate;
        t << r;
        // With no departments, this second copy covers every department that no rule names. The
        // first copy covers the exams and audiometry, which are named, so together they reach
        // every department.
        r.departments = {};
        t << r;
    }
    return t;
}

// The facts of one pricing, each asked at most once.
bool holds(When w, bool value) { return w == When::Any || (w == When::Yes) == value; }

template <class F>
bool holdsLazy(When w, F&& value)
{
    // The fact is computed only when the rule constrains it, so a database read happens only for
    // rules that reach this check.
    return w == When::Any || (w == When::Yes) == value();
}

bool inRange(const QString& letter, QChar first, QChar last)
{
    return letter.size() == 1 && letter[0] >= first && letter[0] <= last;
}

} // namespace

QVector<PriceRule> OtherRevenueRules()
{
    QVector<PriceRule> t;
    // Socialized pricing on.
    {
        PriceRule r;
        r.socialized = When::Yes;
        r.outPatient = When::Yes;
        // Each line changes a few fields of r and appends a copy, so each row inherits every
        // condition set before it. For example, the third row keeps socialized Yes and outPatient
        // Yes, with hmo No and er Any.
        r.hmo = When::Yes; r.er = When::Yes; r.from = PriceFrom::HmoFixedRate; r.letter = u'I'; t << r;
        r.er = When::No; r.letter = u'H'; t << r;
        r.hmo = When::No; r.er = When::Any; r.from = PriceFrom::FixedRate; r.letter = u'A'; t << r;
        r.outPatient = When::No;
        // The intensive-care rates are kept with the physical-therapy exams.
        r.hmo = When::Yes; r.icu = When::Yes; r.from = PriceFrom::HmoIcuRate; t << r;
        // lastClass stays J for the two ward rows that follow.
        r.icu = When::No; r.from = PriceFrom::HmoClassRate; r.lastClass = u'J'; t << r;
        r.hmo = When::No; r.icu = When::Yes; r.from = PriceFrom::IcuRate; t << r;
        r.icu = When::No; r.from = PriceFrom::ClassRate; t << r;
    }
    // Socialized pricing off.
    {
        PriceRule r;
        r.socialized = When::No;
        r.outPatient = When::Yes;
        r.er = When::Yes; r.from = PriceFrom::FixedRate; r.letter = u'I'; t << r;
        r.er = When::No; r.letter = u'A'; t << r;
        r.outPatient = When::No; r.er = When::Any; r.from = PriceFrom::ClassRate; r.lastClass = u'J'; t << r;
    }
    return t;
}

const QVector<PriceRule>& PostChargesPriceRules()
{
    static const QVector<PriceRule> rules = postChargesRules();
    return rules;
}

namespace {
// The price a rule's source gives; nothing when it has none.
std::optional<data::Money> rulePrice(const PriceRule& r, const PriceQuery& query, const QString& letter, PriceFacts& facts);
}

PricedItem PriceItem(const PriceQuery& query, const PriceOptions& options, PriceFacts& facts,
                     const QVector<PriceRule>& rules)
{
    const QString letter = query.rateClass.trimmed();
    // An out-patient is recognised by an ID that ends in 'B' after trimming.
    const bool outPatient = query.idNum.trimmed().endsWith(u'B');
    bool named = false;
    // named tells whether any rule lists this department. Rules with an empty department list
    // apply only when none does. For example, "AU" is named, so the HMO and other revenue rows
    // skip it, while an unlisted department gets only those rows.
    for (const PriceRule& r : rules)
        named = named || r.departments.contains(query.department);

    data::Money price;
    bool companyRate = false;
    for (const PriceRule& r : rules) {
        const bool forDepartment = r.departments.isEmpty() ? !named : r.departments.contains(query.department);
        // The checks on options and query flags come first because they need no database read.
        if (!forDepartment || !holds(r.outPatient, outPatient) || !holds(r.socialized, options.allowHmoSocializedPricing)
            || !holds(r.hmoToAll, options.allowHmoPriceToAllPatients) || !holds(r.rateG, options.allowAssessmentRateG)
            || !holds(r.companyItems, query.accountCanAddItems))
            continue;
        // A rule whose read finds no current record assigns nothing: the price keeps the
        // value it had.
        try {
            if (!holdsLazy(r.hmo, [&] { return facts.hmoAccount(); }) || !holdsLazy(r.er, [&] { return facts.erPatient(); })
                || !holdsLazy(r.icu, [&] { return facts.inIcu(); }))
                continue;
            if (const std::optional<data::Money> p = rulePrice(r, query, letter, facts)) {
                price = *p;
                // Records whether the final price came from the company rate. A later rule that
                // prices from another source clears the flag.
                companyRate = r.from == PriceFrom::CompanyRate;
            }
        } catch (const DbError& e) {
            if (!IsNoCurrentRecord(e))
                throw;
        }
    }
    // zeroPrice is price.isZero(), whether a rule priced 0 or no rule assigned a price and price
    // stayed default-constructed.
    return {price, price.isZero(), companyRate};
}

namespace {
std::optional<data::Money> rulePrice(const PriceRule& r, const PriceQuery& query, const QString& letter, PriceFacts& facts)
{
    std::optional<data::Money> price;
    switch (r.from) {
        case PriceFrom::ClassRate:
            if (inRange(letter, r.firstClass, r.lastClass))
                price = *query.rates.rate(letter);
            break;
        // A fixed letter outside A to J gives nothing, so the rule assigns no price.
        case PriceFrom::FixedRate: price = query.rates.rate(QString(r.letter)); break;
        case PriceFrom::HmoClassRate:
            if (inRange(letter, r.firstClass, r.lastClass))
                price = facts.hmoRate(letter);
            break;
        case PriceFrom::HmoFixedRate: price = facts.hmoRate(QString(r.letter)); break;
        case PriceFrom::IcuRate: price = facts.icuRate(); break;
        case PriceFrom::HmoIcuRate: price = facts.hmoIcuRate(); break;
        case PriceFrom::CompanyRate: price = facts.companyRate(); break;
    }
    return price;
}
}

DbPriceFacts::DbPriceFacts(QString idNum, QString itemCode, QString section, QString companyAccountNum)
    : m_idNum(std::move(idNum)), m_itemCode(std::move(itemCode)), m_section(std::move(section)),
      m_account(std::move(companyAccountNum))
{
}

bool DbPriceFacts::hmoAccount()
{
    // Each fact is read at most once per DbPriceFacts, that is, once per item priced, however many
    // rules ask for it.
    if (!m_hmo)
        m_hmo = IsHMOAccount(m_idNum.trimmed());
    return *m_hmo;
}

bool DbPriceFacts::erPatient()
{
    if (!m_er)
        m_er = IsERPatient(m_idNum.trimmed());
    return *m_er;
}

bool DbPriceFacts::inIcu()
{
    if (!m_icu)
        m_icu = IsPatientInICU(m_idNum.trimmed());
    return *m_icu;
}

data::Money DbPriceFacts::hmoRate(const QString& letter) { return GetOtherRevenueHMORate(m_itemCode, letter, m_section); }
data::Money DbPriceFacts::icuRate() { return GetPTIcuRate(m_itemCode, QStringLiteral("ICURate")); }
data::Money DbPriceFacts::hmoIcuRate() { return GetPTHMOIcuRate(m_itemCode, QStringLiteral("HmoICURate")); }
// The section is trimmed only here; the HMO rate receives it as passed.
data::Money DbPriceFacts::companyRate() { return GetItemRate(m_account, m_section.trimmed(), m_itemCode); }

}
