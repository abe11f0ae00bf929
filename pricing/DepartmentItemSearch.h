#pragma once

#include "pricing/rules/DepartmentItems.h"

#include <QString>
#include <optional>

class clsCodeSearch;

/// The code-search component's record of the last search of that kind: the item's code,
/// description, rates and, for a laboratory exam, its section.
pricing::CatalogueItem FoundItemOf(const clsCodeSearch& search, int kind);

/// The priced department-item lookup of the charge grids: the code-search component
/// (in search mode, narrowed to the department) looks the typed code up in the kind's
/// catalogue, and what it finds is priced for the patient (`priceDepartmentItem`).
/// `code` becomes the found item's code. Nothing when the kind is 0 (a department the
/// window never searches), when nothing was found or the search was cancelled. Throws
/// AppError without the component.
std::optional<pricing::ItemFound> LookupDepartmentItem(const QString& department, QString& code, int kind,
                                                       const pricing::ItemPatient& patient,
                                                       const pricing::ItemPricingSetup& setup);
