#include "charges/rules/ChargeRowRule.h"

#include "charges/rules/ChargeGridRow.h"
#include "charges/rules/PostChargesRules.h"

#include "data/Money.h"

using namespace ChargeGridRow;

namespace charges {

namespace {

const QString kRefusedQuantity = QStringLiteral("refused");
// Between the package's code and the line's figures in the code cell's note: no code or
// number holds it.
const QChar kFigureSeparator = QChar(0x1f);

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// The quantity of a fee or a free amount: none, or the one unit it is.
bool oneOrNone(const QString& quantity)
{
    if (blank(quantity))
        return true;
    const QuantityValue q = parseQuantity(quantity);
    return q.ok() && q.value == 1;
}

// A package's figure and the row's, as the same text or the same number read as Enter
// reads it (the package's "2" is the row's "2", its "60" the row's "60.00").
bool sameQuantity(const QString& shown, const QString& given)
{
    if (shown.trimmed() == given.trimmed())
        return true;
    const QuantityValue a = parseQuantity(shown);
    const QuantityValue b = parseQuantity(given);
    return a.ok() && b.ok() && a.value == b.value;
}

bool sameAmount(const QString& shown, const QString& given)
{
    if (shown.trimmed() == given.trimmed())
        return true;
    const AmountValue a = parseAmount(shown);
    const AmountValue b = parseAmount(given);
    return a.ok() && b.ok() && a.value == b.value;
}

QString shownFigure(const QString& figure)
{
    return figure.trimmed().isEmpty() ? QStringLiteral("none") : figure.trimmed();
}

QString noItemMessage() { return QStringLiteral("This row has no item: enter its code, or delete the row."); }

} // namespace

RowKind rowKind(const ChargeLine& line)
{
    const QString department = line.department.trimmed();
    if (department.isEmpty())
        return RowKind::Empty;
    if (line.package)
        return RowKind::PackageLine;
    if (department == DoctorFeeDepartment())
        return RowKind::DoctorFee;
    if (!blank(line.code))
        return RowKind::Item;
    if (blank(line.price) && blank(line.quantity) && blank(line.amount))
        return RowKind::Department;
    // No code: one unit of a department without items at the amount typed, or what an
    // item left behind when its code went.
    if (blank(line.description) || line.departmentTakesCodes.value_or(false) || !oneOrNone(line.quantity))
        return RowKind::NoItem;
    if (!blank(line.price) && data::Money::fromText(line.price) != data::Money::fromText(line.amount))
        return RowKind::NoItem;
    return RowKind::FreeAmount;
}

bool holdsNoItem(const ChargeLine& line)
{
    const RowKind kind = rowKind(line);
    return kind == RowKind::NoItem || (kind == RowKind::Item && (blank(line.description) || blank(line.price)));
}

ChargeLine chargeLineOf(const data::GridCells& cells, int row)
{
    ChargeLine line;
    line.department = cells.text(row, Department);
    line.code = cells.text(row, Code);
    line.description = cells.text(row, Description);
    line.price = cells.text(row, Price);
    line.quantity = cells.text(row, Quantity);
    line.amount = cells.text(row, Amount);
    const QString withItems = cells.text(row, WithItems);
    const QString stockItem = cells.text(row, StockItem);
    if (!withItems.isEmpty() || !stockItem.isEmpty())
        line.departmentTakesCodes = departmentTakesItemCode(withItems, stockItem == QLatin1String("Y"),
                                                            line.department.trimmed());
    line.package = packageFiguresOf(cells, row);
    line.quantityRefused = isRefusedQuantity(cells, row);
    return line;
}

std::optional<RowNumberFault> chargeLineFault(const ChargeLine& line)
{
    const RowKind kind = rowKind(line);
    if (kind == RowKind::Empty || kind == RowKind::Department)
        return std::nullopt;
    if (kind == RowKind::NoItem)
        return RowNumberFault{noItemMessage(), Code};
    if (kind == RowKind::PackageLine)
        if (std::optional<RowNumberFault> changed = packageLineFault(line))
            return changed;
    // Every number as Enter reads it; a missing amount is the caller's own refusal.
    if (const std::optional<RowNumberFault> bad = rowNumbersFault(line.department, line.price, line.quantity, line.amount,
                                                                  kind == RowKind::PackageLine))
        return bad;
    switch (kind) {
    case RowKind::PackageLine:
    case RowKind::FreeAmount:
        return std::nullopt;
    case RowKind::DoctorFee:
        if (blank(line.code) || blank(line.description))
            return RowNumberFault{QStringLiteral("This doctor's fee has no doctor: enter the doctor's code."), Code};
        if (!oneOrNone(line.quantity))
            return RowNumberFault{QStringLiteral("A doctor's fee is charged once: its quantity is 1."), Quantity};
        return std::nullopt;
    default:
        break;
    }
    // An item.
    // Every item found comes with its description and its price (0.00 at the least): a
    // code without them brought no item (nothing was found, or it was refused), and no
    // price is typed nor a quantity asked for it.
    if (blank(line.description) || blank(line.price))
        return RowNumberFault{noItemMessage(), Code};
    if (line.quantityRefused)
        return RowNumberFault{QStringLiteral("The quantity %1 was refused: please enter the quantity again.")
                                  .arg(line.quantity.trimmed()),
                              Quantity};
    if (blank(line.amount))
        return std::nullopt;
    // The price shown times the quantity (a stat row shows the unit price its mark-up
    // makes); a centavo either way is the rounding of a price shown to fewer places.
    const data::Money amount = parseAmount(line.amount).value;
    const data::Money expected = rowAmount(line.price, line.quantity);
    if (qAbs((expected - amount).cents()) > 1)
        return RowNumberFault{QStringLiteral("The amount %1 is not the price times the quantity (%2).\n"
                                             "Please enter the row again.")
                                  .arg(amount.plainText(), expected.plainText()),
                              Quantity};
    return std::nullopt;
}

bool rowTakesTyping(const ChargeLine& line, int col)
{
    const RowKind kind = rowKind(line);
    // A dosage is a pharmacy item's (the stock card stores it with the drug issued): on
    // an exam, a supply, a fee, a free amount or a package's line it would go nowhere,
    // and the next row's department typed there after the quantity's Enter would be lost.
    if (col == DosageID)
        return kind == RowKind::Item && line.pharmacy;
    // A row is a department's before anything else: without one, a code would be looked
    // up nowhere and a number would price nothing the save stores.
    if (kind == RowKind::Empty)
        return col != Code && col != Price && col != Quantity && col != Amount;
    if (col != Price && col != Quantity && col != Amount)
        return true;
    switch (kind) {
    case RowKind::Empty:
        return false;
    case RowKind::PackageLine:
    case RowKind::NoItem:
        return false;
    case RowKind::Department:
        // No item yet: nothing to count. A department whose items are found by code
        // takes its amount from the item's price; one without items takes a free amount
        // (its own rules open the cell). An amount typed under a department with items
        // would stand as no item's.
        return col != Quantity && !line.departmentTakesCodes.value_or(false);
    case RowKind::Item:
        return col != Amount;
    case RowKind::DoctorFee:
        return col == Amount && !blank(line.code);
    case RowKind::FreeAmount:
        return col != Quantity;
    }
    return true;
}

void markPackageLine(data::GridCells& cells, int row, const PackageFigures& figures)
{
    const QString package = figures.package.trimmed().isEmpty() ? QStringLiteral("package") : figures.package.trimmed();
    cells.setNote(row, Code, QStringList{package, figures.quantity, figures.amount}.join(kFigureSeparator));
}

std::optional<PackageFigures> packageFiguresOf(const data::GridCells& cells, int row)
{
    if (!isPackageLine(cells, row))
        return std::nullopt;
    const QStringList parts = cells.note(row, Code).split(kFigureSeparator);
    return PackageFigures{parts.value(0), parts.value(1), parts.value(2)};
}

std::optional<RowNumberFault> packageLineFault(const ChargeLine& line)
{
    if (!line.package)
        return std::nullopt;
    const PackageFigures& given = *line.package;
    const bool quantityKept = sameQuantity(line.quantity, given.quantity);
    if (quantityKept && sameAmount(line.amount, given.amount))
        return std::nullopt;
    // Its numbers take no typing: nothing typed mends it (the window tells what does).
    return RowNumberFault{QStringLiteral("The package %1 gives this line %2 for %3; the row holds %4 for %5. A package's "
                                         "line is charged as the package gives it.")
                              .arg(given.package, shownFigure(given.quantity), shownFigure(given.amount),
                                   shownFigure(line.quantity), shownFigure(line.amount)),
                          quantityKept ? Amount : Quantity};
}

bool isPackageLine(const data::GridCells& cells, int row)
{
    return !cells.note(row, Code).isEmpty() && !blank(cells.text(row, Code));
}

void markRefusedQuantity(data::GridCells& cells, int row) { cells.setNote(row, Quantity, kRefusedQuantity); }

bool isRefusedQuantity(const data::GridCells& cells, int row) { return cells.note(row, Quantity) == kRefusedQuantity; }

} // namespace charges
