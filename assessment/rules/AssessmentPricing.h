#pragma once

#include "data/Money.h"

#include <QString>
#include <functional>

/// How the cash assessment window prices a row: which catalogue a department's codes
/// are searched in, which rate column or routine an item is priced from, and the stat
/// re-pricing. Cash assessments know no company rates: the patient's situation (HMO
/// account, emergency-room visit, intensive care, room class) and the module settings
/// choose the rate.
namespace assessment {

// ---- Departments ----

/// The code-search kind a department's codes are looked up in: the nine exam
/// catalogues by their department, 0 for the departments whose codes are drugs or
/// supplies only (no code search), other revenue for any other department.
int SearchKindOf(const QString& department);
/// The search kind is one of the nine exam catalogues (priced from RateA or RateG).
bool IsExamKind(int kind);
/// Drug and supply departments whose codes are always chosen from the pick list.
bool AlwaysUsesPickList(const QString& department);
/// The pick list's inventory location for a department: "RS" lists location 134,
/// any other its own row's location.
QString PickListLocation(const QString& department, const QString& rowLocation);
/// A department the clerk types an amount for, without an item code: no item list,
/// no stock items, not a doctor's fee and none of the departments looked up by code.
bool IsFreeAmountDepartment(const QString& revenueId, const QString& withItems, bool searchInventory);

// ---- Rates ----

/// Where the rate of an other-revenue item comes from.
enum class RateFrom {
    StartRate,  ///< the start rate (RateA, or RateG for assessments priced from G)
    Column,     ///< a rate column of the item, by `letter`
    HmoRate,    ///< the item's HMO rate of `letter`
    PTIcu,      ///< the intensive-care rate of the physical-therapy table
    PTHmoIcu,   ///< the HMO intensive-care rate of the physical-therapy table
};
struct RateRule {
    RateFrom from = RateFrom::StartRate;
    QString letter;
    bool operator==(const RateRule&) const = default;
};

/// What is asked of the patient, each only when the rule needs it (every answer is a
/// database call).
struct PatientQuestions {
    std::function<bool()> isHmoAccount;
    std::function<bool()> isERPatient;
    std::function<bool()> isInICU;
};

/// The rule for an other-revenue item. `outPatient`: the ID number ends in "B".
/// `roomClass`: the patient's rate class; a letter outside "A" to "J" keeps the start
/// rate where the rule goes by the class.
RateRule OtherRevenueRateRule(bool socializedPricing, bool outPatient, const QString& roomClass,
                              const PatientQuestions& ask);

/// The start rate of an item: RateG when assessments are priced from G, else RateA.
QString StartRateLetter(bool rateG);

// ---- Stat ----

/// The stat percentages of the module settings row (NULL reads as 0).
struct StatRates {
    double StatRate = 0;
    double MaxMarkupRate = 0;
    double StatAndWeekendRate = 0;
    double StatAndAfterFivePmRate = 0;
};

/// The stat amount of a row priced at `price`, quantity `quantity`, for the mark-up
/// code of the moment: "X" the stat rate, "2" the after-five stat rate, "3" the weekend
/// stat rate, any other code the maximum rate on the item's out-patient first rate
/// (`firstRate`, asked only then). Formatted "######0.00".
QString StatAmount(const QString& markupCode, data::Money price, double quantity, const StatRates& rates,
                   const std::function<data::Money()>& firstRate);
/// The plain amount of a row, quantity times price, "0.00".
QString PlainAmount(data::Money price, double quantity);

// ---- On the database ----

/// The stat percentages, read afresh on every call (a change counts at the next
/// re-pricing); all 0 without a settings row.
StatRates LoadStatRates();

}
