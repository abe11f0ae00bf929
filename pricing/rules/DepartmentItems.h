#pragma once

#include "pricing/rules/ItemLookup.h"
#include "pricing/rules/ItemPricing.h"

#include <QString>
#include <QVector>
#include <optional>

/// A department's items as every charge grid looks them up (Post Charges, cash
/// assessment, receivable entry): which catalogue of the code-search component a
/// department's codes are found in, and the price of what it finds for the row's
/// patient. The search itself is the component's (`pricing/windows/DepartmentItemSearch.h`).
namespace pricing {

/// The code-search kind of a department's items: the exam catalogues of "LB", "PA",
/// "PT", "XR", "CT", "US", "AU", "NU" and "HS" (compared exactly), other revenue (21)
/// for every other department.
int itemSearchKindOf(const QString& department);
/// The code-search kind of a typed ward request: the laboratory (18), x-ray (29) and
/// ultrasound (27) catalogues; every other department's exams are found among its
/// other revenue items (21, with the component's `OtherSectionID` naming it).
int requestSearchKindOf(const QString& department);
/// A department whose codes are drugs or supplies only ("PH", "DA", "MN", "LM", "LC",
/// "RS", "UR"): the drug components find them, and a window that never searches them
/// in the code search asks `itemSearchKindOf` only for the others.
bool isDrugDepartment(const QString& department);

/// What the code search found for a department's item: its own code, its description,
/// its rates and, for a laboratory exam, its section.
struct CatalogueItem {
    QString code;
    QString description;
    RateCard rates;
    QString labSection;
};

/// The patient a row is priced for, as the window loaded it.
struct ItemPatient {
    QString idNum;
    /// `RateClassLetter` of the patient (the window's own copy).
    QString rateClass;
    /// The company lets the patient be charged extra items at its agreed rates.
    bool canAddItems = false;
    /// The company account whose agreed rates apply; empty for none.
    QString companyAccount;
};

/// How a window prices what its lookup finds.
struct ItemPricingSetup {
    /// The price table; nothing: `PostChargesPriceRules`.
    const QVector<PriceRule>* rules = nullptr;
    /// The hospital setting `IsAllowHMOPriceToAllPatients` counts (it does not for cash).
    bool hmoPriceToAllPatients = true;
    /// A step whose read finds no current record is passed over and the lookup goes on
    /// (Post Charges); otherwise its error reaches the caller.
    bool passOverMissingRecords = false;
};

/// The item the department's catalogue found, priced for the patient by the window's
/// table and the module and hospital settings of this moment (an other revenue item
/// reads the hospital's settings afresh first), kept as the run's last lookup
/// (`noteItemLookup`) and raised by the time-based mark-up while `IsAllowNewStatRate`.
ItemFound priceDepartmentItem(const QString& department, int kind, const CatalogueItem& item, const ItemPatient& patient,
                              const ItemPricingSetup& setup);

} // namespace pricing
