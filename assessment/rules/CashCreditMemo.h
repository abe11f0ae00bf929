#pragma once

#include "data/Recordset.h"
#include "data/Refusal.h"

#include <QString>
#include <QVector>
#include <optional>

/// Cash credit memo advices: paid assessment lines credited back to the patient,
/// without widgets.
namespace assessment {

/// The credit memo list's columns (column 0 is the grid's fixed column).
namespace CMColumn {
enum : int {
    Picture = 1,
    Department = 2,
    Code = 3,
    Description = 4,
    Quantity = 5,
    Amount = 6,
    State = 7,
    Tick = 8,
    AdviceNumber = 9,
};
}
constexpr int kCMColumns = 10;

/// A line's credit memo state (the trimmed state cell): "0" may be ticked, "1"
/// processed by the cashier, anything else ("2") an advice waiting for the cashier.
enum class CMState { MayTick, Processed, Pending };
CMState cmState(const QString& stateCell);

/// One ticked line as the save reads it (the list's cells, as they stand).
struct CreditMemoItem {
    QString department;
    QString code;
    QString description;
    QString quantity;
    QString amount;
    int gridRow = 0; ///< the list's row, where a refusal puts the selection
};

/// The paid lines of a receipt with their credit memo states.
Recordset LoadCreditMemoItems(const QString& idNum, const QString& receipt);

/// What a save did: `saved` false means nothing was stored, and `refusal` says why for
/// the window to show.
struct SavedCreditMemo {
    bool saved = false;
    QString adviceNumber;
    std::optional<data::Refusal> refusal;
    /// The refusal is of a line that changed since the list was read: read it again.
    bool listChanged = false;
};

/// Saves one advice per ticked line of the receipt `receipt` of the ID number `idNum`
/// (the list's lines: LoadCreditMemoItems) under one new "OP" advice number, taken with
/// the lines in one transaction. A line with no quantity (a doctor's fee, assessed by its
/// amount alone) is credited whole, as one unit worth its amount. A missing advice
/// counter refuses the save. Inside the transaction, under the lock of the advice
/// counter and with update locks on the lines, advices and records read, every ticked
/// line must still have a paid line of the ID number on the receipt open for it, as the
/// list shows them. Each advice is recorded with the paid line it credits (the program's
/// own table, where the database has it), so a line credited once, from this or another
/// workstation, is refused by name with its advice, and an alike line of another ID
/// number on the receipt stays open until it is credited itself. Advices stored without
/// that record (before it was kept, or on a database without the table) are read as
/// before: the paid lines of the receipt alike in the name they carry, department, code
/// and amount are one pool whichever ID numbers hold them, and such advices credit the
/// pool's unrecorded lines, a line of which may be credited while those lines outnumber
/// those advices, so the receipt is never credited more than it paid for them. Each
/// advice is stored under the name of the paid line it credits, read from the
/// assessment's own rows (no caller hands a name over). The user is the one the
/// access-code dialog accepted.
SavedCreditMemo SaveCreditMemo(const QVector<CreditMemoItem>& ticked, const QString& idNum, const QString& receipt,
                               const QString& validatedUser);

} // namespace assessment
