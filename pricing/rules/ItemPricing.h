#pragma once

#include "data/Money.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

/// The price of an exam or item a charge row is looked up for: the department, the
/// patient's rate class and type, the window's settings and the patient's account
/// decide which of the item's prices applies. The rules are one ordered table
/// (`PostChargesPriceRules`); a window whose pricing differs in a few rows (the cash
/// assessment) gives its own table and options to the same `PriceItem`.
namespace pricing {

/// The rates of an exam or item, class "A" to "J".
struct RateCard {
    std::array<data::Money, 10> rates{};
    /// The rate of a class letter exactly "A" .. "J"; nothing for any other letter.
    std::optional<data::Money> rate(const QString& letter) const;
    static RateCard of(std::initializer_list<data::Money> classAtoJ);
};

/// What the rules ask the database about the patient and the item. Each answer is
/// asked at most once per pricing, and only when a rule needs it.
class PriceFacts {
public:
    virtual ~PriceFacts() = default;
    virtual bool hmoAccount() = 0;
    virtual bool erPatient() = 0;
    virtual bool inIcu() = 0;
    /// The item's HMO rate of a class letter in the department (`GetOtherRevenueHMORate`).
    virtual data::Money hmoRate(const QString& letter) = 0;
    /// The intensive-care rates kept with the physical-therapy exams.
    virtual data::Money icuRate() = 0;
    virtual data::Money hmoIcuRate() = 0;
    /// The rate the patient's company agreed for the item (`GetItemRate`).
    virtual data::Money companyRate() = 0;
};

/// The item and the patient being priced.
struct PriceQuery {
    QString department; ///< column 1, trimmed by the caller
    QString itemCode;
    RateCard rates;
    QString idNum;      ///< the patient's ID number; an out-patient visit's ends in "B"
    QString rateClass;  ///< `RateClassLetter`; trimmed here
    /// The company lets the patient be charged extra items at its agreed rates.
    bool accountCanAddItems = false;
};

/// The window's switches.
struct PriceOptions {
    bool allowHmoSocializedPricing = false;  ///< module setting `AllowHmoSocializedPricing`
    bool allowHmoPriceToAllPatients = false; ///< hospital setting `IsAllowHMOPriceToAllPatients`
    bool allowAssessmentRateG = false;       ///< module setting `IsAllowAssessmentRateG`
};

/// Three-way condition of a rule.
enum class When { Any, Yes, No };

/// Where a rule takes the price from.
enum class PriceFrom {
    ClassRate,      ///< the rate of the patient's class letter, `firstClass` to `lastClass`
    FixedRate,      ///< the rate of `letter`
    HmoClassRate,   ///< the HMO rate of the patient's class letter, `firstClass` to `lastClass`
    HmoFixedRate,   ///< the HMO rate of `letter`
    IcuRate,
    HmoIcuRate,
    CompanyRate,
};

/// One row of the price table. A rule applies when its department matches and every
/// condition holds; it assigns a price unless its source has none (a class letter out
/// of its range). Rules run in order and a later assignment replaces an earlier one.
struct PriceRule {
    /// The departments it is for; empty: every department no rule of the table names
    /// (other revenue).
    QStringList departments;
    When outPatient = When::Any;
    When socialized = When::Any;   ///< `allowHmoSocializedPricing`
    When hmoToAll = When::Any;     ///< `allowHmoPriceToAllPatients`
    When rateG = When::Any;        ///< `allowAssessmentRateG`
    When hmo = When::Any;
    When er = When::Any;
    When icu = When::Any;
    When companyItems = When::Any; ///< `accountCanAddItems`
    PriceFrom from = PriceFrom::ClassRate;
    QChar letter = u'A';
    /// The classes a class-rate rule prices, `firstClass` to `lastClass`.
    QChar firstClass = u'A';
    QChar lastClass = u'I';
};

/// The rules of the Post Charges window, in the order they run.
const QVector<PriceRule>& PostChargesPriceRules();

/// The rows every charge window's table prices other revenue by, in order: with the
/// HMO socialized pricing on (the out-patient's HMO, emergency-room and fixed rates;
/// the in-patient's HMO intensive-care and class rates, then the plain ones), then with
/// it off (the out-patient's emergency-room and fixed rates; the in-patient's class).
QVector<PriceRule> OtherRevenueRules();

struct PricedItem {
    data::Money price;  ///< before any time-based mark-up
    bool zeroPrice = false;
    /// The company's agreed rate gave the price (it replaces every other one).
    bool companyRate = false;
};

/// The price by the first-to-last rules of the table that apply.
PricedItem PriceItem(const PriceQuery& query, const PriceOptions& options, PriceFacts& facts,
                     const QVector<PriceRule>& rules = PostChargesPriceRules());

/// The facts as the database answers them (`IsHMOAccount`, `IsERPatient`,
/// `IsPatientInICU`, `GetOtherRevenueHMORate`, `GetPTIcuRate`, `GetPTHMOIcuRate`,
/// `GetItemRate`), each asked once.
class DbPriceFacts : public PriceFacts {
public:
    /// `section` is the department passed to the HMO rate (`OtherRevenueSectionID`).
    DbPriceFacts(QString idNum, QString itemCode, QString section, QString companyAccountNum);
    bool hmoAccount() override;
    bool erPatient() override;
    bool inIcu() override;
    data::Money hmoRate(const QString& letter) override;
    data::Money icuRate() override;
    data::Money hmoIcuRate() override;
    data::Money companyRate() override;

private:
    QString m_idNum, m_itemCode, m_section, m_account;
    std::optional<bool> m_hmo, m_er, m_icu;
};

}
