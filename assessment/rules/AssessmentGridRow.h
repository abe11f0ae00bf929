#pragma once

#include "charges/rules/ChargeGridRow.h"
#include "data/Money.h"

#include <QString>
#include <QStringList>
#include <QVector>

/// The cash assessment grid: the first 14 columns of a charge grid row (through the
/// laboratory section), numbered as `ChargeGridRow` numbers them. The entry window
/// lays its grid out from `AssessmentLayout`; the save and the package picker read and
/// write the rows by the same column numbers.
namespace AssessmentGridRow {

using ChargeGridRow::Column;
using namespace ChargeGridRow;

constexpr int Columns = ChargeGridRow::AssessmentColumns;

/// The grid's columns as the window sets them up: captions, widths (twips) and the
/// three per-column tables' starting values. Department and code are upper-cased,
/// the quantity takes digits only, the price is read on Enter; only the code column
/// looks up on Enter. Columns 7 to 13 carry data but are never shown (the Stat
/// column keeps its header).
QVector<charges::GridColumn> AssessmentLayout();

/// One data row as its cells read, without the grid: what the save stores.
struct Line {
    QString department;   ///< trimmed; "MD" for a doctor's fee
    QString code;         ///< trimmed item, exam, drug or doctor code
    QString description;
    data::Money price;    ///< the cell's leading number; 0 when empty or not a number
    double quantity = 0;  ///< likewise; 0 for a doctor's fee or free amount left blank
    data::Money amount;
    QString withItems;    ///< the department's WithItems, or a stock item's location
    bool zeroPrice = false;
    bool stockItem = false;
    QString location;
    bool stat = false;
    QString specimen;
    QString labSection;
};

/// Reads one row's cells (column 0 to 13; missing cells read as empty).
Line lineFromCells(const QStringList& cells);

/// A row that can be stored: a department, a description and an amount, and a price
/// unless it is a doctor's fee row.
bool IsCompleteLine(const QStringList& cells);

}
