/*
 * Maps a department code to the code-search kind its items are looked up in, and prices a found
 * item for a patient. priceDepartmentItem builds the price query from the item, the patient and
 * the program-wide settings. It runs PriceItem against the window's rule table, or the Post
 * Charges table when none is given. It then records the lookup through noteItemLookup and, when
 * the stat-rate setting is on, applies the time-based mark-up.
 */
#include "pricing/rules/DepartmentItems.h"

#include "data/DbError.h"
#include "data/Globals.h"
#include "pricing/rules/modHospitalSettings.h"
// Only the component's kind numbers, not the component.
#include "platform/rules/CodeSearchCatalogue.h"

namespace pricing {

namespace {

struct DepartmentKind {
    const char* department;
    int kind;
};

// The exam catalogues by department; any other department's items are other revenue.
constexpr DepartmentKind kKinds[] = {
    {"LB", csLabExam}, {"PA", csRTSExam},     {"PT", csPTExam},     {"XR", csXRayExam}, {"CT", csCTExam},
    {"US", csUltraSound}, {"AU", csAudioExam}, {"NU", csNuclearExam}, {"HS", csHSExam},
};

// Drugs and supplies: their codes are found by the drug components.
constexpr const char* kDrugDepartments[] = {"PH", "DA", "MN", "LM", "LC", "RS", "UR"};

} // namespace

int itemSearchKindOf(const QString& department)
{
    // A linear scan with an exact comparison: "lb" or " LB" finds no entry and falls through to
    // other revenue.
    for (const DepartmentKind& k : kKinds)
        if (department == QLatin1String(k.department))
            return k.kind;
    return csOtherRevenue;
}

int requestSearchKindOf(const QString& department)
{
    if (department == QLatin1String("LB"))
        return csLabExam;
    if (department == QLatin1String("XR"))
        return csXRayExam;
    if (department == QLatin1String("US"))
        return csUltraSound;
    return csOtherRevenue;
}

bool isDrugDepartment(const QString& department)
{
    for (const char* d : kDrugDepartments)
        if (department == QLatin1String(d))
            return true;
    return false;
}

ItemFound priceDepartmentItem(const QString& department, int kind, const CatalogueItem& item, const ItemPatient& patient,
                              const ItemPricingSetup& setup)
{
    // Wraps each database step. With passOverMissingRecords, a no-current-record error skips only
    // that step and keeps whatever was already set. Any other error, and every error when the flag
    // is off, reaches the caller.
    auto step = [&](auto&& f) {
        if (!setup.passOverMissingRecords) {
            f();
            return;
        }
        try {
            f();
        } catch (const DbError& e) {
            if (!IsNoCurrentRecord(e))
                throw;
        }
    };

    ItemFound found;
    found.code = item.code;
    found.description = item.description;
    if (kind == csLabExam)
        found.labSection = item.labSection;
    if (kind == csOtherRevenue)
        step([] { LoadHospitalSettings(); });
    DbPriceFacts facts(patient.idNum, item.code, department, patient.companyAccount);
    const PriceQuery query{department, item.code, item.rates, patient.idNum, patient.rateClass, patient.canAddItems};
    const PriceOptions options{G.AllowHmoSocializedPricing, setup.hmoPriceToAllPatients && G.IsAllowHMOPriceToAllPatients,
                               G.IsAllowAssessmentRateG};
    PricedItem priced;
    // If this step is passed over, priced keeps its default-constructed values, and the fields
    // below are taken from those.
    step([&] { priced = PriceItem(query, options, facts, setup.rules ? *setup.rules : PostChargesPriceRules()); });
    found.basePrice = priced.price;
    found.price = priced.price;
    found.zeroPrice = priced.zeroPrice;
    found.noAgreedRate = priced.companyRate && priced.price.isZero();
    // Noted before the mark-up, so MarkupBasePrice holds the unmarked price and a laboratory
    // exam's section is already in place when markedUpPrice reads the last section.
    noteItemLookup(found);
    if (G.IsAllowNewStatRate)
        step([&] { found.price = markedUpPrice(found); });
    return found;
}

} // namespace pricing
