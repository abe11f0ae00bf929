/*
 * Describes the cash assessment grid's columns for the entry window and turns one row's cell texts
 * into a Line for the save. A short row reads its missing cells as empty, and IsCompleteLine
 * decides from those texts alone whether a row can be stored.
 */
#include "assessment/rules/AssessmentGridRow.h"

#include "data/Decimal.h"

using charges::KeyRule;

namespace AssessmentGridRow {

// One entry per column in column order: an entry's position is its column number, so a new column
// goes where ChargeGridRow numbers it.
QVector<charges::GridColumn> AssessmentLayout()
{
    // header, width (twips; 0 hidden), locked, key rule, lookup on Enter
    return {
        {QString(), 300, false, KeyRule::None, false},                            // RowNumber
        {QStringLiteral("Department"), 1000, false, KeyRule::UpperCase, false, ChargeGridRow::DepartmentLength, false, true}, // Department
        {QStringLiteral("Code"), 1000, false, KeyRule::UpperCase, true, ChargeGridRow::CodeLength, false, true},              // Code
        {QStringLiteral("Particular"), 3900, true, KeyRule::None, false},         // Description
        {QStringLiteral("Price"), 1000, true, KeyRule::Price, false, 0, true},             // Price
        {QStringLiteral("Quantity"), 1000, false, KeyRule::Digits, false},        // Quantity
        {QStringLiteral("Amount"), 1200, true, KeyRule::None, false, 0, true},             // Amount
        {QString(), 0, true, KeyRule::None, false},                               // WithItems
        {QString(), 0, true, KeyRule::None, false},                               // ZeroPrice
        {QString(), 0, true, KeyRule::None, false},                               // StockItem
        {QString(), 0, true, KeyRule::None, false},                               // Location
        // The Stat column keeps its header but is as hidden as the columns around it.
        {QStringLiteral("Stat"), 0, true, KeyRule::None, false},                  // Stat
        {QString(), 0, true, KeyRule::None, false},                               // Specimen
        {QString(), 0, true, KeyRule::None, false},                               // LabSection
    };
}

namespace {
// Columns past the end read as an empty string, so a row with fewer than 14 cells still yields a
// Line.
QString cell(const QStringList& cells, int col) { return col < cells.size() ? cells.at(col) : QString(); }
}

Line lineFromCells(const QStringList& cells)
{
    Line l;
    // Department and code are trimmed; the description and the other texts keep their blanks.
    l.department = cell(cells, Department).trimmed();
    l.code = cell(cells, Code).trimmed();
    l.description = cell(cells, Description);
    l.price = data::Money::fromText(cell(cells, Price));
    // The quantity is read through Money, as the price is, then turned into a double.
    l.quantity = data::Money::fromText(cell(cells, Quantity)).toDouble();
    l.amount = data::Money::fromText(cell(cells, Amount));
    l.withItems = cell(cells, WithItems);
    // Flags are true only for exactly "Y": "y", "N" or a blank all read false.
    l.zeroPrice = cell(cells, ZeroPrice) == QLatin1String("Y");
    l.stockItem = cell(cells, StockItem) == QLatin1String("Y");
    l.location = cell(cells, Location);
    l.stat = cell(cells, Stat) == QLatin1String("Y");
    l.specimen = cell(cells, Specimen);
    l.labSection = cell(cells, LabSection);
    return l;
}

bool IsCompleteLine(const QStringList& cells)
{
    // A cell is filled when it is not empty, so a cell of blanks counts as filled.
    auto filled = [&](int col) { return !cell(cells, col).isEmpty(); };
    if (!filled(Department) || !filled(Description) || !filled(Amount))
        return false;
    // The department is compared untrimmed here, unlike in lineFromCells. Example: department "XR"
    // with a description and an amount but no price gives false, while the doctor's fee department
    // with no price gives true.
    return cell(cells, Department) == DoctorFeeDepartment() || filled(Price);
}

}
