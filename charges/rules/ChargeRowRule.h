#pragma once

#include "charges/rules/ChargeValues.h"
#include "data/EntryGrid.h"

#include <QString>
#include <optional>

/// The one rule of what a charge row may hold and store, whichever charge window holds
/// it (Post Charges, the receivable charge window, cash assessment): every save runs it
/// on every line before its transaction, the total counts only the rows it passes, and
/// the cell locks follow the kind of row it names.
///
/// - An item line holds its item (a department, a code and the description the lookup
///   found), a whole quantity of at least 1, a price, and an amount equal to the price
///   the row shows times its quantity (a stat row shows the unit price its mark-up makes).
/// - A doctor's fee holds the doctor found and a typed amount, once (quantity 1 or none).
/// - A free amount (a department without items, no code) is one unit at its amount.
/// - A package's line keeps what the package gives it: its amount, and the quantity the
///   package says, 0 or none included; whatever else it comes to hold is refused.
namespace charges {

/// What a row is, as its cells say.
enum class RowKind {
    Empty,       ///< no department: nothing to store
    Department,  ///< a department and nothing else of a charge yet
    Item,        ///< a department and an item code
    DoctorFee,   ///< department "MD"
    FreeAmount,  ///< a department without items, one unit at a typed amount
    PackageLine, ///< a line a package put in
    NoItem,      ///< a quantity or an amount without an item
};

/// What a package put into one of its lines: the package's code, and the line's quantity
/// and amount as the package gives them (a quantity of 0 or none included).
struct PackageFigures {
    QString package;
    QString quantity;
    QString amount;
};

/// One charge row's cells as the rule reads them.
struct ChargeLine {
    QString department;
    QString code;
    QString description;
    QString price;
    QString quantity;
    QString amount;
    /// The department's kind as its validation wrote it (`ChargeGridRow`'s WithItems and
    /// StockItem columns); unknown when the caller has no such columns.
    std::optional<bool> departmentTakesCodes;
    /// A line a package put in, with what the package gave it.
    std::optional<PackageFigures> package;
    /// The quantity shown was refused (above the stock on hand) and not mended.
    bool quantityRefused = false;
    /// The department is the pharmacy's (its items are given with a dosage), as the caller
    /// asked the revenue master; only the dosage column reads it.
    bool pharmacy = false;
};

RowKind rowKind(const ChargeLine& line);
/// The row holds numbers or a code but no item: a quantity or an amount without one
/// (`RowKind::NoItem`), or an item code that brought none (no description or no price:
/// nothing was found for it, or it was refused). Named as such by every save, whatever
/// else it lacks.
bool holdsNoItem(const ChargeLine& line);
/// The row's cells as the rule reads them (the package mark and the refused quantity
/// from the notes the rules keep with the cells).
ChargeLine chargeLineOf(const data::GridCells& cells, int row);

/// What the rule refuses in the line, with the column where it is mended; nothing for a
/// line it stores as it stands, and for an empty or department-only row (the caller's
/// own refusal of a row without a charge).
std::optional<RowNumberFault> chargeLineFault(const ChargeLine& line);

/// The cells the editor may stand over on this kind of row: never the amount of an item
/// (its price times its quantity), the quantity or price of a fee or a free amount, nor
/// the numbers of a package's line; a dosage only on a pharmacy item. A row without a department
/// takes no code, price, quantity, amount or dosage: its department comes first.
bool rowTakesTyping(const ChargeLine& line, int col);

/// A package's line: its code cell carries the package's code and the line's figures as
/// a note, which goes as soon as another code is written there.
void markPackageLine(data::GridCells& cells, int row, const PackageFigures& figures);
bool isPackageLine(const data::GridCells& cells, int row);
/// What the package gave the row, while it is the package's line.
std::optional<PackageFigures> packageFiguresOf(const data::GridCells& cells, int row);
/// The refusal of a package's line whose quantity or amount is no longer the package's.
std::optional<RowNumberFault> packageLineFault(const ChargeLine& line);
/// A quantity shown and refused (above the stock): the row is not priced for it until
/// another quantity is written there.
void markRefusedQuantity(data::GridCells& cells, int row);
bool isRefusedQuantity(const data::GridCells& cells, int row);

} // namespace charges
