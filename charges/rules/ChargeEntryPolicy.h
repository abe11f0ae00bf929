#pragma once

#include "charges/rules/ChargeGridRow.h"
#include "charges/rules/PostChargesRules.h"
#include "charges/rules/RequestHandOver.h"
#include "data/EntryGrid.h"
#include "data/Formats.h"
#include "pricing/rules/ItemLookup.h"
#include "pricing/rules/PackagePick.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

/// The row rules of a charge grid (Post Charges, cash assessment, receivable entry) as
/// the grid-entry engine asks for them: the price lock, the got-focus skips, the "MD"
/// doctor's fee row, which rows count as charges, the duplicate checks, the department
/// change, the numbers a row takes (one parse, `ChargeValues.h`) and the one total. Columns are numbered as `ChargeGridRow`. Each charge window gives the engine
/// one, configured with its options, and plugs its own rules into the hooks.
namespace charges {

using EnterOutcome = data::EnterOutcome;
struct ChargeLine;

/// How a package's items fill a charge grid's rows. Both fill the row number, the
/// department, code, description, unit price, quantity, amount and specimen; the Post
/// Charges layout also the stock location, the stat mark "N", the laboratory section and
/// the package's code (the column a ward request's number takes otherwise), and empties
/// the department's columns and the discount.
enum class PackageLayout { PostCharges, Assessment };

class ChargeEntryPolicy : public data::EntryPolicy {
public:
    struct Options {
        /// The editor's got-focus rules skip a fixed price that is not 0 and the amount
        /// of a department with items (Post Charges); without, only the price lock
        /// follows the row's item (cash assessment).
        bool skipFixedCells = true;
        /// `IsDuplicateItem` compares department and code trimmed (cash assessment)
        /// rather than exactly.
        bool trimmedDuplicates = false;
        /// The total's number format: grouped, 0 as ".00" (the charge windows), or
        /// "0.00" (cash assessment).
        QStringView totalFormat = data::fmt::Total;
    };

    ChargeEntryPolicy() = default;
    explicit ChargeEntryPolicy(Options options) : m_options(options) {}

    // ---- Hooks: each window plugs in its own rules ----

    /// The price-lock question: may the price of this row's item be typed (department,
    /// item code)? Asked by a click on the grid and when the editor gains the focus in
    /// the price column. Unset: every price is fixed.
    std::function<bool(const QString& department, const QString& code)> IsNonFixRate;

    /// Are the department's items the pharmacy's, given with a dosage? Asked for the
    /// Dosage ID cell of an item row. Unset: the revenue master's answer.
    std::function<bool(const QString& department)> IsPharmacyRevenue;

    /// The current column's own Enter rule, run on Enter before the next-cell step
    /// (department validation, price, quantity, amount ...). Answers whether the
    /// next-cell step follows. Unset: no rule, the step follows. A window binds its
    /// handlers to the charge grid's table with `enterRuleTable`.
    std::function<EnterOutcome(int col)> enterRule;

    /// The lookup of a column whose `LookupOnEnter` is set, given the cell's text and
    /// whether the row is a doctor's fee row; it moves the cursor itself. Unset: the
    /// cursor moves on as in any other column.
    std::function<void(const QString& code, bool isDoctorFee)> LookupEntryCode;

    /// The editor's got-focus rules. Unset: `chargeGotFocusRules`.
    std::function<void()> gotFocusRules;

    /// The total recomputed after a row is deleted. Unset: `ComputeGross`.
    std::function<void()> recomputeTotal;

    /// A row a package has just filled (`addPackage`), for a window that completes it
    /// as if its department had been typed. Unset: nothing more.
    std::function<void(int row)> packageRowAdded;

    // ---- What the engine asks ----
    void cellClicked(int row, int col) override;
    void editorGotFocus() override;
    EnterOutcome enter(int col) override;
    /// The code looked up; one that found nothing (the editor still over it as typed, no
    /// item written) is not taken: it waits as a code typed and not entered, the status
    /// line saying so, and a click elsewhere puts the row's own code back.
    data::Looked lookup(int row, int col, const QString& text) override;
    void rowsChanging() override;
    void rowDeleting(int row) override;
    void cellTyped(int row, int col) override;
    void rowsDeleted() override;
    void editorPlaced(int row, int col, bool again) override;
    /// The cell locks of the row's own kind (`rowTakesTyping`): an item's amount, a fee's
    /// or a free amount's quantity, a package line's numbers are never typed over,
    /// whatever another row opened the column for.
    bool mayEdit(int row, int col) const override;
    /// A row whose amount is typed (a doctor's fee with its doctor, a free amount) takes
    /// a new amount in its Amount cell whatever lock the next line's department or lookup
    /// left on the column.
    bool rowOpens(int row, int col) const override;
    /// Department, code and description.
    QString rowCaption(int row) const override;
    /// A refused quantity is corrected in the cell on an item row (`takesQuantity`); a
    /// doctor's fee or a free amount has none to change, and the row is entered again.
    /// A refused amount is corrected in the cell on a row whose amount is typed (a fee,
    /// a free amount), a refused price where the item's price may be typed.
    Correction correction(int row, int col) const override;
    /// Opens the refused cell's column as the row's own rules do: the quantity (and the
    /// amount shut) as an item's lookup leaves them, the amount as a fee's, the price.
    void correcting(int row, int col) override;
    /// Why a clicked cell is not changed there: a fee's or a free amount's quantity, a
    /// fixed price, an amount the price and quantity make, a description the code brings.
    QString whyLocked(int row, int col) const override;

    // ---- Row rules ----

    /// The price lock and, with `skipFixedCells`, the skips: in the price column a fixed
    /// price not 0 is skipped; in the amount column a department with items is skipped.
    void chargeGotFocusRules();
    /// The Amount column of the current row.
    void MoveToAmountCell();
    /// A quantity was typed: the editor is not empty.
    bool IsQuantityEntered(int row) const;
    /// The row is a charge that can be posted: department, description and amount, and
    /// a price unless it is a doctor's fee row.
    bool CompleteRow(int row) const;
    /// Another data row of the current row's department already carries this code
    /// (trimmed compare).
    bool Check_Code(const QString& code) const;
    /// Another row than `row` has this department and code (exactly, or trimmed with
    /// `trimmedDuplicates`).
    bool IsDuplicateItem(int row, const QString& department, const QString& code) const;
    /// The one total of the grid, shown after every change (quantity, amount, delete,
    /// package, stat, discount): what Save would post, the complete rows' amounts less
    /// their discount column while a discount is applied, in the `totalFormat`. Only the
    /// rows the row rule stores count (`chargeLineFault`), and a row shows no amount the
    /// rule would not store: an item's amount that is not its price times its quantity
    /// (another item's, or one made of a refused quantity) and an amount left without an
    /// item are emptied first.
    void ComputeGross();
    data::Money Total() const;
    /// A discount is applied: the total is net of the rows' discount column.
    void setDiscountApplied(bool applied) { m_discountApplied = applied; }
    bool discountApplied() const { return m_discountApplied; }

    /// What a department validated over a row made of the row.
    enum class DepartmentChange {
        Kept,        ///< the same department, or a first one: the row as it was
        ItemDropped, ///< another department: the row's item went with the old one
        Declined,    ///< the row was a complete charge and the clerk kept it
    };
    /// The department of `row` has been validated as `revenueId`. When the row held an
    /// item under another department (the one the cell showed when the editor came to
    /// it), the item goes with that department: its columns are emptied. A row that is a
    /// complete charge is never dropped without a word: the clerk is asked first (No by
    /// default), and No puts the row's own department back in the cell.
    DepartmentChange departmentValidated(int row, const QString& revenueId);
    /// A department or item code typed over a cell and left without Enter (the clerk
    /// clicked another cell, or Packages) was never looked up: the row's item still
    /// belongs to what the cell held before, so the cell goes back to it, and the editor,
    /// now over another cell or none, shows it so. True when a cell went back.
    bool settleTypedKey();
    /// A save takes the editor's text as Enter would: a department or code typed and not
    /// entered needs its lookup (which may ask), so it stops the save; a price, quantity
    /// or amount goes through the column's own Enter rule (`enterRule`) with its refusals
    /// kept from the user and from the cell, and its pricing and total done.
    data::TypedEntry takeTyping(int row, int col) override;
    /// The editor leaves a cell typed over for another one, a button or another control:
    /// a price, quantity or amount is taken as a save takes it (priced, or the editor
    /// stays with the refusal); a department or code goes back to the row's own
    /// (`settleTypedKey`), and the answer's reason says so for the status line.
    data::TypedEntry leaveTyping(int row, int col) override;
    /// The Enter rule runs for a save (`takeTyping`): a refusal is kept, not shown, and
    /// the rule leaves the editor and its text where they stand.
    bool takingTyping() const { return m_taking.has_value(); }
    /// A rule that would ask the user (a question, a choice) while taking for a save: the
    /// save stops, with `why`, and the rule asks nothing.
    void choiceNeeded(const QString& why);

    // ---- The numbers a row takes on Enter: one parse, refused with a message ----

    /// The quantity typed or pasted in the editor: refused ("Input quantity.", or the
    /// limit; the editor stays on the quantity), otherwise written into the cell as the
    /// number read. A quantity that would make the row's amount too large to store is
    /// refused too.
    std::optional<qint64> takeQuantity(int row);
    /// The price typed in the price column: refused unless a plain number; otherwise
    /// written back with every digit it has and the row's amount (price x quantity, 1
    /// without a quantity) rounded once. False after a refusal.
    bool takePrice(int row);
    /// The amount typed in the amount column: refused unless a number that can be
    /// stored; otherwise written back as "0.00". False after a refusal.
    bool takeAmount(int row);
    /// A quantity above the stock on hand: the stock message, then "1" offered in the
    /// quantity cell, selected, so the next key replaces it. True when refused. Taken
    /// for a save or a cell left, the quantity stays as typed for the clerk to mend, and
    /// the row is priced for it nowhere: its amount goes until another quantity is taken.
    bool refuseAboveStock(int row, qint64 quantity, double stockOnHand);
    /// The selected items of a package accepted in the package picker, in its order: the
    /// first into a blank row 1, every other into a new last row, each in `layout`; the
    /// package's gross amount into the total box (the window then shows its own total).
    void addPackage(const pricing::PackagePick& package, PackageLayout layout);
    /// The rows of handed-over ward requests, in their order, into the Post Charges
    /// layout as its rows are filled: the first into a blank row 1, every other into a
    /// new last row, the request's number in the nurse-request column. A row priced 0.00
    /// is marked so, and its price is typed there as any item's price of 0.
    void addRequests(const QVector<ChargedRequest>& rows);

    /// The exam or item a lookup found into the current row: its code, description,
    /// price and zero-price mark; over another item, that item's quantity and amount go
    /// (the total with them) until the quantity is entered for this one. Refused when another row already has it for the same
    /// department ("Exam already selected."): the cell is emptied for another code.
    bool takeFoundItem(const pricing::ItemFound& item);

private:
    bool nonFixRate(int row) const;
    /// The row as the rule reads it, with the pharmacy's answer when `col` is its dosage.
    ChargeLine lineFor(int row, int col) const;
    /// The row's price takes typing: an open rate, or an item found at 0.00.
    bool priceOpen(int row) const;
    /// The row is one of a free-amount department: no code, and none to find.
    bool freeAmountAt(int row) const;
    /// The total again, as the window computes it (`recomputeTotal`, else `ComputeGross`).
    void showTotalAgain();
    /// Empties the amounts the row rule would not store (see `ComputeGross`).
    void keepAmountsHonest();
    /// After the lookup of `looked`: a code that found nothing (or was refused), typed
    /// over the code of the item the row holds (`before`; the row's `cells` as they were
    /// before the lookup), goes back to it with the row as it was, and the status line
    /// says so.
    /// After the lookup of `looked`: a code that found nothing (or was refused, or left
    /// the row without an item), typed over the code of the item the row holds (`before`;
    /// the row's `cells` as they were before the lookup), goes back to it with the row as
    /// it was, and the status line says so. Another item found over a charge is taken
    /// when the clerk says so (No puts the row back), and the other item's quantity and
    /// amount go with it. A package's line whose own code is entered again stays the
    /// package's, its mark with it.
    void keepUnfoundItem(int row, int col, const QString& looked, const QString& before, const QStringList& cells);
    /// The row as it was, its code and package mark its own again; the status line says
    /// `status`, or that the code looked up was not taken (`foundNothing`: that no item
    /// has it).
    void putBack(int row, const QString& looked, const QString& before, const QStringList& cells,
                 const QString& status = {}, bool foundNothing = false);
    void refuseIn(int row, int col, const QString& message);
    /// The cell (row, col) shows a code its Enter found nothing for, not entered since.
    bool unfoundAt(int row, int col) const;
    /// The words for a code of the row's department that found nothing ("No item of XR
    /// has the code ...").
    QString nothingFound(int row, const QString& code) const;
    /// The same, for a code not taken over a row that keeps its own: "...: it was not
    /// taken, and row 1 keeps LB 1001 COMPLETE BLOOD COUNT."
    QString nothingFoundKept(int row, const QString& code) const;

    Options m_options;
    bool m_discountApplied = false;
    // The department the cell showed when the editor came to it, and the row.
    QString m_departmentBefore;
    int m_departmentRow = -1;
    // The department or code cell the editor stands over, and what it held then (or
    // what Enter last made of it).
    int m_keyRow = -1;
    int m_keyCol = -1;
    QString m_keyBefore;
    QString m_keyNote; // the note the cell kept with it (a package's mark on its code)
    bool m_keyTyped = false; // the user typed into it since
    // The code typed there that its Enter found nothing for (empty: none), while the cell
    // still shows it.
    QString m_keyUnfound;
    // While a code is looked up: the code of the item the row held before it was typed
    // over (empty: none).
    QString m_itemBefore;
    QString m_itemNoteBefore; // and the note it kept (a package's mark)
    /// The notes of the row's cells before the lookup, by column.
    QStringList m_cellNotesBefore;
    // While an Enter rule runs for a save: what it made of the text.
    std::optional<data::TypedEntry> m_taking;

};

/// A window's handlers of the charge grid's Enter rules.
using EnterHandlers = std::map<EnterRule, std::function<EnterOutcome()>>;
/// The charge grid's Enter-rule table (`PostChargesEnterRules`) bound to a window's
/// handlers: Enter in a column runs the handler of the column's rule; a column without
/// a rule, or a rule the window has no handler for, goes on.
std::function<EnterOutcome(int col)> enterRuleTable(EnterHandlers handlers);

} // namespace charges
