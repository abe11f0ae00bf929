#pragma once

#include "charges/rules/ChargeRowRule.h"
#include "data/EntryGrid.h"
#include "data/Money.h"
#include "data/Refusal.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class Connection;

/// Posting a charge slip: one slip number and every row of the charge grid posted to
/// its department's tables, the bill, the stock card and the master table, in one
/// transaction. No widgets: the Post Charges window hands the slip over as values.
namespace posting {

/// What the save reads of the window besides the grid.
struct SlipHeader {
    QString hospNum;      ///< txtPno
    QString idNum;        ///< txtId
    QString room;         ///< txtRoom
    QString doctorId;     ///< txtDoctorID ("0": none)
    QString lastName;
    QString firstName;
    QString remarks;
    QString patientType;  ///< "I" or "O" of the window's patient
    QString userId;       ///< the clerk's employee code
    bool stat = false;
    bool discount = false;
    QString discountRate; ///< txtDiscountRate as typed
    QString discType;
    QString discTypeDesc;
    bool nurseRequestMode = false;
    /// The doctor is the handed-over request's own, shown and locked: charged as the
    /// ward sent him, on the doctors' list or not.
    bool requestDoctor = false;
    // Module settings as loaded at start-up.
    bool showLabSpecimen = false;
    bool showDiscount = false;
};

/// One grid row: the cells 0 .. 17 of ChargeGridRow as typed, and whether the window
/// counts it complete (CompleteRow).
struct SlipRow {
    int gridRow = 0;
    QStringList cells;
    bool complete = false;
    /// A line a package put in (the grid's mark, with what the package gave it), and a
    /// quantity shown that was refused.
    std::optional<charges::PackageFigures> package;
    bool quantityRefused = false;
    QString cell(int column) const { return column < cells.size() ? cells[column] : QString(); }
};

/// Rows 1 to rows() - 1 of a charge grid as the save takes them (the trailing empty row
/// included), `complete` answering `CompleteRow`.
QVector<SlipRow> slipRowsOf(const data::GridCells& grid, int cols, const std::function<bool(int row)>& complete);

/// The blank-grid check of a charge window's save: no complete row at all, or a current
/// row with a department and neither an item nor a complete free amount. The save then
/// refuses with "Can't Save a Blank Charge!! Enter a Charge first.....".
bool isBlankCharge(const data::GridCells& grid, int currentRow, const std::function<bool(int row)>& complete);

/// Each of the statements a department's row posting runs, in the order its entry of
/// the department table names them.
enum class Step {
    StockCard,           ///< the drug component's stock card line
    StockPrintLine,      ///< Patient_Data..sp_ER_SaveChargePrint
    StockDiscountRate,   ///< the discount rate on the stock card line (discount ticked)
    LabMaster,           ///< laboratory..lab_appendlabmaster
    LabBarcodes,         ///< the two barcode procedures (specimen setting on)
    ChargingLine,        ///< Clinical_Area..spGeneric_AppendCharging
    ChargingLineWithRequest, ///< the same with the nurse request number
    RadiologyCharge,     ///< spGeneric_Radio_SaveINCharge / SaveOutCharge
    PulmonaryRequest,    ///< counter raised, read, sp_PulmoAddRequest
    EndoscopyRequest,    ///< counter read, raised, sp_Endo_AddRequest
    EarCareRequest,      ///< counter raised, spGeneric_EarCareAddRequest
    EyeCareRequest,      ///< counter raised, spGeneric_EyeCareAddRequest
    EmgCounter,          ///< spGeneric_EMGIncRequestNum
    HeartRequest,        ///< spGeneric_HrtAddRequest
    PrintLine,           ///< Clinical_Area..spGeneric_SaveChargePrint
    MriRequest,          ///< Radiology..spMRI_SaveOutRequest
    MammoRequest,        ///< Radiology..spMammo_SaveRequest
};

/// One entry of the department table: which rows it takes and what it runs for them.
struct DepartmentPosting {
    QString name;
    QStringList codes;      ///< department codes it takes (upper case)
    QStringList examTypes;  ///< radiology: the exam type of each code, as the procedures take it
    bool byLocation = false;///< takes any department that has a stock location, whatever its code
    QVector<Step> steps;
};

/// The departments in the order they are tried; the first that takes a row posts it,
/// and the last takes every code the others leave.
const QVector<DepartmentPosting>& DepartmentTable();
/// The entry that posts a row of department `code` (the stock location of the
/// department decides first).
const DepartmentPosting& DepartmentFor(const QString& code, const QString& stockLocation);

/// The stock location of a department, "" when it has none (or is not found).
QString GetRevenueLocationID(const QString& departmentCode);
/// The stock-card revenue of a department that has a stock location, else "".
QString GetRevenueStockInfo(const QString& departmentCode);
/// The barcode prefix of a laboratory section, "" when it has none.
QString GetBarcodePrefix(const QString& labSectionId);

/// The RR series applies when the last data row is a recovery-room row.
bool UseRRSlip(const QVector<SlipRow>& rows);
/// Takes the next recovery-room slip number ("C" + counter + "R") and raises the
/// counter, inside the caller's transaction; "" when the counter has no row.
QString GetRRChargeSlip(Connection& c);

/// Why a slip cannot be saved as it stands, found before a number is taken: the
/// message names the row, and the focus goes to it in the grid.
using Refusal = data::Refusal;
/// The longest text each typed header box may hold: the length of the column it is
/// stored in. The window limits its boxes to these; the save refuses a longer text (a
/// pasted one) before it writes anything.
namespace TextLimit {
constexpr int Remarks = 250;      ///< Clinical_Area..tbGenericChargeRemarks.Remarks
constexpr int DoctorId = 20;      ///< the bill's DoctorID
constexpr int DiscType = 10;      ///< the discount line's RevenueID
constexpr int DiscTypeDesc = 150; ///< the discount line's Description
}

/// The slip's header as Save/Print takes it, before anything else: the requesting
/// doctor, who must be a doctor of the doctor master unless the code is "0" (no doctor;
/// an empty code is refused too: "Please enter patient's requesting doctor") or he is
/// the handed-over request's own (`requestDoctor`), then the typed texts
/// (`CheckHeaderTexts`).
std::optional<Refusal> CheckHeader(const SlipHeader& header);
/// The first typed header text longer than its column, with the box to correct.
std::optional<Refusal> CheckHeaderTexts(const SlipHeader& header);

/// The refusal of a save with no charge to post (`isBlankCharge`): "Can't Save a Blank
/// Charge!!", unless no row is complete and a row shows an item: that row is named then,
/// with the cell it still needs (its quantity, say, after a refused one).
Refusal BlankChargeRefusal(const QVector<SlipRow>& rows = {});

/// The charge grids' one row rule (`charges::chargeLineFault`) on every row that holds
/// more than its department: the first line it refuses, or the first without its amount
/// yet (an item without its quantity, a fee not typed), named, with the cell to mend. No
/// such row is ever left out of a save.
std::optional<Refusal> CheckLines(const QVector<SlipRow>& rows);

/// Checks the complete rows: the row rule (`CheckLines`); a non-zero amount; an item row priced by the rules has
/// price times quantity as its amount; the department is still a revenue; a stock row's
/// location still holds the quantity (unless the hospital allows issuing below zero).
std::optional<Refusal> CheckRows(const QVector<SlipRow>& rows);

/// What a saved slip was numbered.
struct SavedSlip {
    QString postingSlipNo;   ///< department or BIR series: stock card and audit lines
    QString savedSlipNo;     ///< the RR number when that series applies, else the same
    /// The department counter's new value (the window shows it), when that series was used.
    std::optional<qlonglong> departmentCounter;
};

/// The outcome of a save: the slip, or the reason nothing was saved (the grid row it is
/// about, or the box to correct).
struct SaveResult {
    std::optional<SavedSlip> slip;
    std::optional<Refusal> refusal;
};

/// Saves the slip in one transaction on the current connection: refuses a header text
/// longer than its column (CheckHeaderTexts) before anything is written, takes the number
/// (department, BIR or RR series), posts every complete row by its department with its
/// master row and row tail, the discount credit line and the remarks, raises the BIR
/// counter, and commits. The stock on hand of every stock row is read again under the
/// save's lock before anything is posted: a quantity another workstation issued since
/// CheckRows refuses the row with the stock message, so stock never goes below zero
/// (unless the hospital allows it). A refusal (no number to take) or a database error (DbError,
/// thrown) rolls everything back: no number is used and nothing is written.
SaveResult SaveSlip(const SlipHeader& header, const QVector<SlipRow>& rows, data::Money discountAmount);

namespace detail {
/// The save's statements, run by SaveSlip inside its transaction (the slip's number is
/// taken only there).
SaveResult PostSlipStatements(const SlipHeader& header, const QVector<SlipRow>& rows, data::Money discountAmount);
}

/// The audit remark of a posted row.
QString AuditRemark(const SlipHeader& header, const QString& postingSlip, const QString& itemCode);

}
