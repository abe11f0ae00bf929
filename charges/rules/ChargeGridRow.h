#pragma once

#include <QString>
#include <QVector>

namespace charges {

/// How a column of an entry grid takes typed keys (its entry in the `InputKind` table).
enum class KeyRule : short {
    None = 0,      ///< every key as typed
    UpperCase = 1, ///< letters upper-cased as they are typed
    Digits = 2,    ///< digits and control keys only (Backspace, Ctrl+V ...)
    Price = 3,     ///< no key rule; the number is read on Enter
};

/// One column of an entry grid as its window sets it up: the header caption, the width
/// (twips; 0 hides a column that still carries data, -1 keeps the grid's default) and
/// the column's entries of the three per-column tables at set-up.
struct GridColumn {
    QString header;
    int width = -1;
    bool locked = true;
    KeyRule inputKind = KeyRule::None;
    bool lookupOnEnter = false;
};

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
