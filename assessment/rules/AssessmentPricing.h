#pragma once

#include <QString>
#include <functional>

/// How the cash assessment window prices a row: which catalogue a department's codes
/// are searched in and which rate column or routine an item is priced from (the stat
/// re-pricing is the charge grids' shared one). Cash assessments know no company rates: the patient's situation (HMO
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

}
