#pragma once

#include "data/EntryGrid.h"

#include <QString>
#include <QVector>

namespace charges {

/// The entry grids' column set-up, as every entry grid declares it.
using data::GridColumn;
using data::KeyRule;

}

/// A row of a charge grid: the column numbers by name. The Post Charges grid has all
/// 18; the receivable grid the first 17 (through DosageID) and the assessment grid the
/// first 14 (through LabSection). Posting, the package picker and the nurse-request
/// hand-over read and write rows by these numbers.
namespace ChargeGridRow {
enum Column : int {
    RowNumber = 0,    ///< blank until a delete renumbers the rows
    Department = 1,   ///< revenue code, upper case; "MD" marks a doctor's fee row
    Code = 2,         ///< item, exam, drug or doctor code
    Description = 3,  ///< department name after validation, then the item's name
    Price = 4,        ///< unit price, "0.00"
    Quantity = 5,     ///< digits only
    Amount = 6,       ///< amount of the row, "0.00"
    WithItems = 7,    ///< the department's WithItems value; a stock item's location
    ZeroPrice = 8,    ///< "Y" when the item's price is 0, else "N"
    StockItem = 9,    ///< "Y" when the department's items come from the inventory
    Location = 10,    ///< the department's inventory location
    Stat = 11,        ///< stat order "Y"/"N"
    Specimen = 12,    ///< laboratory specimen ID
    LabSection = 13,  ///< laboratory section ID
    Discount = 14,    ///< the row's discount amount
    NurseRequest = 15,///< nurse request number of a row handed over from a ward
    DosageID = 16,    ///< dosage code of a pharmacy item
    Spare = 17,       ///< carries nothing; the Post Charges grid has it
};
constexpr int PostChargesColumns = 18;
constexpr int ReceivableColumns = 17;
constexpr int AssessmentColumns = 14;

/// The longest department and item codes a charge row stores (the revenue and item codes
/// of the billing, charging and assessment lines): the grid's department and code cells
/// take no more, typed or pasted.
constexpr int DepartmentLength = 10;
constexpr int CodeLength = 20;

/// The department code of a doctor's fee row.
inline const QString& DoctorFeeDepartment()
{
    static const QString md = QStringLiteral("MD");
    return md;
}

/// The Post Charges grid's columns as the window sets them up: captions, widths and
/// the three tables' starting values (department and code upper-cased, quantity digits
/// only, the price read on Enter; only the code column looks up on Enter; department,
/// code, quantity, dosage and the spare column take the editor).
QVector<charges::GridColumn> PostChargesLayout();
}
