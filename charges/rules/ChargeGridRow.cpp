/*
 * Builds the Post Charges grid's column table, one entry per ChargeGridRow column in the enum's
 * order, so a column's index in the vector is the number that rows are read and written by.
 */
#include "charges/rules/ChargeGridRow.h"

using charges::KeyRule;

namespace ChargeGridRow {

// Gives exactly 18 entries, and inserting or reordering one shifts every later column off its enum
// number. The eight width-0 columns from WithItems to NurseRequest (Stat aside) are hidden. Code
// alone looks up on Enter, Department and Code stop typing at 10 and 20 characters, and Price and
// Amount are the money columns.
QVector<charges::GridColumn> PostChargesLayout()
{
    // header, width (twips; 0 hidden, -1 the grid's default), locked, key rule, lookup on
    // Enter, longest text, money, kept in view
    return {
        {QString(), 300, false, KeyRule::None, false},                                // RowNumber
        {QStringLiteral("Department"), 1000, false, KeyRule::UpperCase, false, DepartmentLength, false, true}, // Department
        {QStringLiteral("Code"), 1000, false, KeyRule::UpperCase, true, CodeLength, false, true},              // Code
        {QStringLiteral("Description"), 3900, true, KeyRule::None, false},            // Description
        {QStringLiteral("Price"), 1000, true, KeyRule::Price, false, 0, true},                 // Price
        {QStringLiteral("Quantity"), 1000, false, KeyRule::Digits, false},            // Quantity
        {QStringLiteral("Amount"), 1380, true, KeyRule::None, false, 0, true},                 // Amount
        {QString(), 0, true, KeyRule::None, false},                                   // WithItems
        {QString(), 0, true, KeyRule::None, false},                                   // ZeroPrice
        {QString(), 0, true, KeyRule::None, false},                                   // StockItem
        {QString(), 0, true, KeyRule::None, false},                                   // Location
        {QStringLiteral("Stat"), -1, true, KeyRule::None, false},                     // Stat
        {QString(), 0, true, KeyRule::None, false},                                   // Specimen
        {QString(), 0, true, KeyRule::None, false},                                   // LabSection
        {QString(), 0, true, KeyRule::None, false},                                   // Discount
        {QString(), 0, true, KeyRule::None, false},                                   // NurseRequest
        {QStringLiteral("Dosage ID"), 1000, false, KeyRule::None, false},             // DosageID
        {QString(), -1, false, KeyRule::None, false},                                 // Spare
    };
}

}
