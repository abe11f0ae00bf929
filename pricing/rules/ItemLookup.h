#pragma once

#include "data/Money.h"

#include <QString>
#include <optional>

/// What the grids' item lookups find, and the little of it the rest of the run keeps.
/// Each lookup returns what it found to its window; the program-wide
/// `LookupLabSectionID`, `MarkupBasePrice` and `RevenueLocationID` are written here
/// and nowhere else, from those returned values.
namespace pricing {

/// An exam or other revenue item a lookup found and priced for the patient.
struct ItemFound {
    QString code;
    QString description;
    /// The section of a laboratory exam; nothing for any other department's item.
    std::optional<QString> labSection;
    /// The patient's price before the time-based mark-up.
    data::Money basePrice;
    /// The price the row shows: the base price, raised by the mark-up of the moment
    /// while `IsAllowNewStatRate` is on.
    data::Money price;
    /// The base price was 0 (column "zero price" = "Y").
    bool zeroPrice = false;
    /// The price is 0 because the patient's company, whose agreed rates replace the
    /// hospital's, agreed no rate for the item: the clerk is told when the item is found.
    bool noAgreedRate = false;
};

/// Keeps `found` as the run's last lookup: its base price in `MarkupBasePrice` and,
/// for a laboratory exam, its section in `LookupLabSectionID` (other items leave the
/// last laboratory exam's section in place).
void noteItemLookup(const ItemFound& found);

/// The section of the last laboratory exam any item lookup found; empty before the
/// first. The after-five mark-up of laboratory section "2" looks at it for every item
/// priced after it, the stat re-pricing included.
QString lastLabSection();

/// `found`'s base price with the time-based mark-up of this moment: its own section
/// for a laboratory exam, the last laboratory exam's for any other item.
data::Money markedUpPrice(const ItemFound& found);

/// Keeps the inventory location of the revenue or row last checked or looked up
/// (`RevenueLocationID`); it holds until the next one.
void noteRevenueLocation(const QString& location);

} // namespace pricing
