/*
 * Writes the last lookup's base price, its laboratory section and the revenue location into
 * program-wide globals, and prices the mark-up from them. Items without their own section use the
 * last one noted.
 */
#include "pricing/rules/ItemLookup.h"

#include "data/Globals.h"
#include "pricing/rules/modMarkup.h"

namespace pricing {

void noteItemLookup(const ItemFound& found)
{
    if (found.labSection)
        G.LookupLabSectionID = *found.labSection;
    G.MarkupBasePrice = found.basePrice;
}

QString lastLabSection() { return G.LookupLabSectionID; }

data::Money markedUpPrice(const ItemFound& found)
{
    return ComputeMarkupPrice(found.basePrice, found.labSection.value_or(lastLabSection()));
}

void noteRevenueLocation(const QString& location) { G.RevenueLocationID = location; }

} // namespace pricing
