#pragma once

#include <QList>
#include <QString>
#include <optional>

/// The hospital's discount types: the revenue codes under which a discount is posted
/// as a credit line.
namespace pricing {

struct DiscountType {
    QString code;        // RevenueID
    QString description; // ItemName, leading blanks removed
};

/// Every discount type (credit revenue codes of ledger group "D"), by description.
QList<DiscountType> discountTypes();

/// The active revenue code `code` (RevenueID, ItemName as stored); nothing when there
/// is none or it is not active.
std::optional<DiscountType> activeRevenueCode(const QString& code);

/// The incremental search of the discount list: the first row whose description starts
/// with the typed text, compared exactly (letter case counts) over the typed text's
/// whole length, blanks included, against the text with its outer blanks removed; so
/// a trailing blank finds only a description equal to the text without it. An empty
/// text matches the first row. -1 when no row matches.
int discountSearchRow(const QList<DiscountType>& types, const QString& typed);

} // namespace pricing
