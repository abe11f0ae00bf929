#pragma once

#include "data/Money.h"

#include <QString>
#include <optional>

/// The numbers of a charge row as one parse reads them, whether the clerk typed them or
/// pasted them, and whether the Enter rules, the totals or the saves read them: a cell's
/// text is a number as a whole or it is refused, never its leading digits.
///
/// A number is written plainly: blanks around it, digits with one optional decimal
/// point and, in the whole part, commas between groups of three digits ("1,250.50").
/// No exponent ("1e3"), no other grouping ("1,5"), nothing after it ("12abc").
namespace charges {

/// The largest quantity a row may carry: the stored quantity columns are
/// NUMERIC(12,2), which hold ten whole digits.
inline constexpr qint64 MaxQuantity = 9'999'999'999LL;
/// The largest amount a row may carry: the departmental master's amount column, the
/// narrowest one a charge goes to, is NUMERIC(12,2).
inline constexpr data::Money MaxAmount = data::Money::fromCents(999'999'999'999LL);

/// What is wrong with a cell's number.
enum class ValueFault {
    None,
    Missing,    ///< empty, or 0 where a quantity is needed
    NotANumber, ///< not a plain number as a whole (or a fraction of a unit)
    Negative,   ///< below 0 where only a positive number is a charge
    TooLarge,   ///< beyond what the stored column holds
};

/// A quantity: a whole number of units from 1 to `MaxQuantity` ("2" or "2.00").
struct QuantityValue {
    qint64 value = 0;
    ValueFault fault = ValueFault::None;
    bool ok() const { return fault == ValueFault::None; }
};
QuantityValue parseQuantity(const QString& text);
/// The quantity's refusal: "Input quantity." for a missing, negative or non-numeric
/// one; the limit for one too large.
QString quantityMessage(const QuantityValue& q);

/// An amount to the centavo (a free amount or a doctor's fee): from 0 to `MaxAmount`.
/// A negative one is refused: the only negative lines are those a cancellation writes.
struct AmountValue {
    data::Money value;
    ValueFault fault = ValueFault::None;
    bool ok() const { return fault == ValueFault::None; }
};
AmountValue parseAmount(const QString& text);
/// The refusal of an amount that is no number, negative or too large.
QString amountMessage(const AmountValue& a);
/// The refusal of a computed amount beyond `MaxAmount`.
QString amountTooLargeMessage(data::Money amount);

/// A unit price as written, not rounded (a package line's 33.3333333333333, a stat
/// markup's): not negative; nothing when the text is no plain number. One the clerk
/// types is refused past its centavos (`pastCentavos`), as a typed amount is.
std::optional<QString> parsePrice(const QString& text);
/// A plain number with a digit other than 0 past the second after its point ("10.005",
/// "0.0015"; not "10.000"): a price or an amount typed so is refused, never rounded
/// behind the clerk's back.
bool pastCentavos(const QString& text);
/// The refusal of a price or an amount typed past its centavos (`what`: "price").
QString pastCentavosMessage(const QString& what);
/// A price as the price column shows it: every digit it has, at least two decimals
/// ("12.50", "12.345").
QString priceText(const QString& text);

/// price x quantity rounded once to the centavo, from the unrounded price: 12.345 x 3
/// is 37.04 and 33.3333333333333 x 3 is 100.00. An empty quantity counts as 1; a price
/// or quantity that is no number counts as 0.
data::Money rowAmount(const QString& price, const QString& quantity);

/// The numbers of a row a save is about to store, read by the same parse as on Enter
/// (a pasted value may never have met its Enter rule): the refusal's message, or
/// nothing. A doctor's fee may go without a quantity, and a package line keeps the
/// quantity the package gives it (0 included). A missing amount is the caller's own
/// refusal.
std::optional<QString> rowNumbersRefusal(const QString& department, const QString& price, const QString& quantity,
                                         const QString& amount, bool packageRow);
/// The same refusal with the column of the number refused (`ChargeGridRow`'s Amount,
/// Quantity or Price), so that the editor goes there.
struct RowNumberFault {
    QString message;
    int column = 0;
};
std::optional<RowNumberFault> rowNumbersFault(const QString& department, const QString& price, const QString& quantity,
                                              const QString& amount, bool packageRow);
/// A quantity and an amount as a save stores them: the number read ("1,000" is 1000,
/// " 12" is 12), the text as it is when it is no number.
QString storedQuantity(const QString& quantity);
QString storedAmount(const QString& amount);

/// A discount rate: a plain number (digits and one decimal point, nothing else) from 0
/// to 100, checked exactly as typed (100.0001 is refused); nothing otherwise.
std::optional<double> parseDiscountRate(const QString& text);

} // namespace charges
