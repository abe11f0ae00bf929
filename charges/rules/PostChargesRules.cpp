#include "charges/rules/PostChargesRules.h"

#include "charges/rules/ChargeRowRule.h"

#include "charges/rules/ChargeGridRow.h"
#include "charges/rules/ChargeValues.h"
#include "data/Formats.h"
#include "data/Recordset.h"

#include <QStringList>

using namespace ChargeGridRow;

namespace charges {

const QVector<ColumnEnterRule>& PostChargesEnterRules()
{
    // column, rule, the rule places the cursor itself
    static const QVector<ColumnEnterRule> rules = {
        {Department, EnterRule::Department, true},
        {Price, EnterRule::Price, false},
        {Quantity, EnterRule::Quantity, false},
        {Amount, EnterRule::Amount, false},
        {Stat, EnterRule::Stat, false},
    };
    return rules;
}

const ColumnEnterRule* enterRuleOf(int column)
{
    for (const ColumnEnterRule& r : PostChargesEnterRules())
        if (r.column == column)
            return &r;
    return nullptr;
}

double cellNumber(const QString& text) { return leadingNumber(text); }

PricedRow priceRule(const QString& price, const QString& quantity)
{
    // The price keeps every digit it has; the amount is rounded once from it.
    return {priceText(price), data::formatMoney(rowAmount(price, quantity), data::fmt::Amount)};
}

QString amountRule(const QString& amount)
{
    return data::formatMoney(data::Money::fromText(amount), data::fmt::Amount);
}

bool isFreeAmountRow(const QString& department, const QString& code)
{
    return !department.trimmed().isEmpty() && code.trimmed().isEmpty() && department != DoctorFeeDepartment();
}

bool takesQuantity(const QString& department, const QString& code)
{
    return !department.trimmed().isEmpty() && !code.trimmed().isEmpty() && department.trimmed() != DoctorFeeDepartment();
}

bool departmentTakesItemCode(const QString& withItems, bool searchInventory, const QString& revenueId)
{
    // Departments whose exams are found by code although their revenue row says nothing
    // of an item list.
    static const QStringList byCode = {
        QStringLiteral("LB"), QStringLiteral("XR"), QStringLiteral("CT"), QStringLiteral("US"), QStringLiteral("HS"),
        QStringLiteral("AU"), QStringLiteral("PA"), QStringLiteral("NU"), QStringLiteral("PT"), QStringLiteral("DA"),
        QStringLiteral("DZ"), QStringLiteral("MN"), QStringLiteral("UR"),
    };
    return withItems == QLatin1String("Y") || searchInventory || revenueId == DoctorFeeDepartment() ||
           byCode.contains(revenueId);
}

const QVector<int>& itemColumns()
{
    static const QVector<int> cols = {Code, Price, Quantity, Amount, Stat, Specimen, LabSection, Discount, NurseRequest, DosageID};
    return cols;
}

QString stockMessage(double stockOnHand)
{
    return QStringLiteral("Available stockOnhand for this item is : (") + data::plainNumber(stockOnHand) +
           QStringLiteral(") \r\n Please enter quantity not greater than the stock onhand");
}

bool exceedsStock(const QString& typedQuantity, double stockOnHand)
{
    return cellNumber(typedQuantity.trimmed()) > stockOnHand;
}

bool quantityGiven(const QString& typedQuantity)
{
    return !typedQuantity.isEmpty() && cellNumber(typedQuantity) != 0.0;
}

QString statAmount(double quantity, double base, double rate)
{
    // The order of the operations is the rule's: the cents of the result depend on it.
    const double plain = quantity * base;
    const double markup = base * quantity * rate / 100.0;
    return data::formatNumber(plain + markup, data::fmt::StatAmount);
}

QString plainPrice(const GridCells& cells, int row)
{
    const QString kept = cells.note(row, Price);
    return kept.isEmpty() ? cells.text(row, Price) : kept;
}

bool itemFound(const GridCells& cells, int row)
{
    return !cells.text(row, Description).trimmed().isEmpty() && !plainPrice(cells, row).trimmed().isEmpty();
}

namespace {

// The price column shows the unit price the amount is made of, as the slip prints it
// (amount / quantity); the plain price stays with the cell as its note, for the next
// re-pricing. Cells that keep no notes go on showing the plain price.
void showUnitPrice(GridCells& cells, int row, const QString& plain, const QString& amount, const QString& quantity)
{
    const std::optional<double> unit = data::unitPrice(data::Money::fromText(amount), cellNumber(quantity));
    if (!unit)
        return;
    cells.setText(row, Price, priceText(data::plainNumber(*unit)));
    cells.setNote(row, Price, plain);
    if (cells.note(row, Price) != plain)
        cells.setText(row, Price, plain);
}

} // namespace

void applyMarkups(GridCells& cells, bool stat, const StatMarkupRates& rates, const MarkupLookups& lookups)
{
    for (int row = 1; row < cells.rows(); ++row) {
        if (cells.text(row, Code).isEmpty())
            continue; // free amounts and the blank entry row
        // A package's line keeps the amount the package gives it, mark-up or none.
        if (isPackageLine(cells, row))
            continue;
        // A quantity refused is priced nowhere until another one is taken.
        if (isRefusedQuantity(cells, row)) {
            cells.setText(row, Amount, QString());
            continue;
        }
        const QString amount = cells.text(row, Amount);
        if (cells.text(row, Department) == DoctorFeeDepartment()) {
            // A fee not typed yet stays empty: a 0.00 fee would count as a charge.
            if (!amount.isEmpty())
                cells.setText(row, Amount,
                              stat ? data::formatNumber(cellNumber(amount), data::fmt::StatAmount) : amountRule(amount));
            continue;
        }
        // A code that brought no item (nothing was found for it, or it was refused) has
        // no price to mark up: none is made for it, and no amount.
        if (!itemFound(cells, row)) {
            cells.setText(row, Amount, QString());
            continue;
        }
        const QString quantity = cells.text(row, Quantity);
        if (stat) {
            const QString code = lookups.rateCode ? lookups.rateCode() : QStringLiteral("X");
            const QString plain = plainPrice(cells, row);
            double base = cellNumber(plain);
            double rate = rates.maximum;
            if (code == QLatin1String("X"))
                rate = rates.stat;
            else if (code == QLatin1String("2"))
                rate = rates.statAfterFive;
            else if (code == QLatin1String("3"))
                rate = rates.statWeekend;
            else
                base = lookups.firstRate ? lookups.firstRate(cells.text(row, Department), cells.text(row, Code)).toDouble() : 0.0;
            const QString amount = quantity.isEmpty() ? QString() : statAmount(cellNumber(quantity), base, rate);
            cells.setText(row, Amount, amount);
            cells.setText(row, Stat, QStringLiteral("Y"));
            if (!amount.isEmpty())
                showUnitPrice(cells, row, plain, amount, quantity);
        } else {
            const QString plain = plainPrice(cells, row);
            if (cells.text(row, Price) != plain)
                cells.setText(row, Price, plain); // back to the plain price, its note dropped
            cells.setText(row, Amount,
                          quantity.isEmpty() ? QString()
                                             : data::formatMoney(rowAmount(plain, quantity), data::fmt::Amount));
            cells.setText(row, Stat, QStringLiteral("N"));
        }
    }
}

data::Money entryTotal(const GridCells& cells, const std::function<bool(int row)>& completeRow, bool discountApplied)
{
    data::Money total;
    for (int row = 1; row < cells.rows(); ++row) {
        if (!completeRow(row))
            continue;
        total += data::Money::fromText(cells.text(row, Amount));
        if (discountApplied)
            total -= data::Money::fromText(cells.text(row, Discount));
    }
    return total;
}

data::Money listTotal(const GridCells& list)
{
    data::Money total;
    for (int row = 1; row < list.rows(); ++row)
        total += data::Money::fromText(list.text(row, 5));
    return total;
}

bool validDiscountRate(const QString& text) { return parseDiscountRate(text).has_value(); }

double discountRate(const QString& text) { return parseDiscountRate(text).value_or(0.0); }

QString rowDiscount(double rate, const QString& price, const QString& quantity)
{
    return data::formatNumber(rate / 100.0 * data::Money::fromText(price).toDouble() * cellNumber(quantity),
                              data::fmt::Discount);
}

void applyDiscount(GridCells& cells, const std::function<bool(int row)>& completeRow, double rate)
{
    for (int row = 1; row < cells.rows(); ++row)
        if (completeRow(row))
            cells.setText(row, Discount, rowDiscount(rate, plainPrice(cells, row), cells.text(row, Quantity)));
}

data::Money discountAmount(const GridCells& cells, const std::function<bool(int row)>& completeRow)
{
    data::Money total;
    for (int row = 1; row < cells.rows(); ++row)
        if (completeRow(row))
            total += data::Money::fromText(cells.text(row, Discount));
    return total;
}

} // namespace charges
