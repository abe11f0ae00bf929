#pragma once

#include "data/EntryGrid.h"
#include "data/Money.h"

#include <QString>
#include <QVector>
#include <functional>

/// The Post Charges grid's rules that can be stated without widgets: what Enter does in
/// each column, the stat re-pricing, the totals and the discount column. They work on
/// the grid's cells through `GridCells`, so the window hands over its grid and the
/// tests a plain table.
namespace charges {

/// The cells of a charge grid as the rules read and write them: header row 0, data rows
/// 1 to rows() - 1, columns numbered as `ChargeGridRow`.
using data::GridCells;

/// What Enter runs in a column before the cursor moves on.
enum class EnterRule {
    None,       ///< nothing of its own: lookup or the next cell
    Department, ///< validate the department and pick the next column; the handler ends
    Price,      ///< the price as "0.00" and the row's amount
    Quantity,   ///< price lock, quantity, stock, formulary, then pricing and total
    Amount,     ///< the amount as "0.00" and the plain total
    Stat,       ///< the stat re-pricing and the plain total
};

/// One column's Enter rule, as the charge grid declares it.
struct ColumnEnterRule {
    int column;
    EnterRule rule;
    /// The rule places the cursor itself: the next-cell step never follows it.
    bool alwaysEnds;
};

/// The Post Charges grid's Enter rules, one entry per column that has one; every other
/// column has none.
const QVector<ColumnEnterRule>& PostChargesEnterRules();
/// The Enter rule of a column of the Post Charges grid.
const ColumnEnterRule* enterRuleOf(int column);

/// Number value of a cell: its leading number, 0 when it does not start with one.
double cellNumber(const QString& text);

/// The price rule: the price with every digit it has, at least two decimals; the amount
/// is the unrounded price times the quantity (1 when none is typed), rounded once.
struct PricedRow {
    QString price;
    QString amount;
};
PricedRow priceRule(const QString& price, const QString& quantity);
/// The amount rule: the typed amount as "0.00" (a negative one is a credit and stays
/// negative).
QString amountRule(const QString& amount);
/// A row of a free-amount department: a department and no item code, not a doctor's
/// fee. Its amount is one unit at that amount, so that it counts and posts as a charge.
bool isFreeAmountRow(const QString& department, const QString& code);
/// An item row: a department and an item code, not a doctor's fee. Its quantity is
/// typed; a doctor's fee and a free amount take none.
bool takesQuantity(const QString& department, const QString& code);

/// After the department is validated: the cursor goes to the item code when the
/// department has an item list, its items are stock items, it is the doctors' fee
/// department or it is one of the departments whose exams are looked up by code;
/// otherwise the department takes a free amount.
bool departmentTakesItemCode(const QString& withItems, bool searchInventory, const QString& revenueId);
/// The columns of a row that belong to its item, emptied when the row is validated under
/// another department.
const QVector<int>& itemColumns();

/// The stock refusal's message for a stock on hand.
QString stockMessage(double stockOnHand);
/// The typed quantity is more than the stock on hand (equal passes).
bool exceedsStock(const QString& typedQuantity, double stockOnHand);
/// A quantity that counts: not empty and not 0 ("Input quantity." otherwise).
bool quantityGiven(const QString& typedQuantity);

/// The four stat rates of the module settings (percentages; NULL and no row read 0).
struct StatMarkupRates {
    double stat = 0;           ///< STATRATE, code "X"
    double statAfterFive = 0;  ///< StatAndAfterFivePmRate, code "2"
    double statWeekend = 0;    ///< StatAndWeekendRate, code "3"
    double maximum = 0;        ///< MaxMarkupRate, every other code
};

/// What the stat re-pricing asks the database: the time class of this moment (asked for
/// every row) and an item's out-patient first-rate price.
struct MarkupLookups {
    std::function<QString()> rateCode;
    std::function<data::Money(const QString& department, const QString& code)> firstRate;
};

/// The row's plain price: the price column's, or the one it keeps while it shows a stat
/// unit price.
QString plainPrice(const GridCells& cells, int row);

/// The row's code brought its item: the description and the (plain) price the lookup
/// writes with it. A code nothing was found for, or one refused, leaves them empty.
bool itemFound(const GridCells& cells, int row);

/// A stat amount: q x base + base x q x rate / 100, in that order, as "######0.00".
QString statAmount(double quantity, double base, double rate);

/// Re-prices every row with an item code for the Stat box: ticked, each item row's
/// amount is raised by the stat rate of the moment and marked "Y", and its price column
/// shows the unit price that amount is made of (what the slip prints), the plain price
/// kept with the cell; clear, it goes back to the plain price x quantity and is marked
/// "N". A doctor's fee row keeps its typed amount
/// (formatted). Rows without an item code are left alone, and so is a package's line (its
/// amount is the package's); a row without a quantity, or with a quantity refused, keeps
/// an empty amount, so it never counts as a complete charge, and so does a code that
/// brought no item (`itemFound`), whose price stays empty.
void applyMarkups(GridCells& cells, bool stat, const StatMarkupRates& rates, const MarkupLookups& lookups);

/// The entry total: the amounts of the complete rows, less their discount column while
/// a discount is applied.
data::Money entryTotal(const GridCells& cells, const std::function<bool(int row)>& completeRow, bool discountApplied);
/// The posted-charges list's total: the amount column (5) of every list row.
data::Money listTotal(const GridCells& list);

/// A discount rate as the discount frame takes it: a plain number from 0 to 100, as
/// typed (`parseDiscountRate`).
bool validDiscountRate(const QString& text);
/// The rate applied: the same parse's number (0 for text the frame refuses).
double discountRate(const QString& text);
/// A row's discount: rate / 100 x price x quantity, as "#####0.00".
QString rowDiscount(double rate, const QString& price, const QString& quantity);
/// Writes the discount column of every complete row.
void applyDiscount(GridCells& cells, const std::function<bool(int row)>& completeRow, double rate);
/// The sum of the complete rows' discount column.
data::Money discountAmount(const GridCells& cells, const std::function<bool(int row)>& completeRow);

} // namespace charges
