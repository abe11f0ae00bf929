#pragma once

#include "charges/rules/ChargeEntryPolicy.h"
#include "data/EntryGrid.h"
#include "data/Money.h"
#include "pricing/rules/DepartmentItems.h"
#include "pricing/rules/clsRevenueCode.h"

#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

/// The receivable charge grid's rules, without widgets: the 17 columns, what Enter does
/// in each of them, the code lookup (doctor's fees, exams and services, drugs and
/// supplies) with the receivable pricing, and the re-pricing of the rows. They are
/// plugged into the charge grid's row rules (`charges::ChargeEntryPolicy`), which the
/// window's grid-entry engine runs; the engine is the charge grids' one, configured.
///
/// The searches that may show a window (the department search, the code search, the
/// drug pick list, the dosage and specimen pickers) and the drug component are handed
/// in as `Components`: the window binds them to the program's, tests to tables.
namespace receivables {

/// The receivable grid's columns: `ChargeGridRow`'s first 17 (row number to dosage),
/// the Stat column hidden, department and code upper-cased, the quantity digits only,
/// the price read on Enter, the code looked up on Enter; department, code, quantity and
/// dosage take the editor.
QVector<data::GridColumn> ReceivableLayout();

/// A doctor the code search found.
struct DoctorFound {
    QString code;
    QString lastName;
    QString firstName;
};
/// A drug or supply the drug component found at a location.
struct StockFound {
    QString code;
    QString name;
    data::Money sellingPriceIn;
    data::Money sellingPriceOut;
    double stockOnHand = 0;
};
/// A dosage the dosage search gave.
struct DosageFound {
    QString id;
    double frequency = 0; ///< the day's quantity
};

/// What the rules ask of the program's searches and components.
struct Components {
    /// The department search offered when a typed department is not found exactly.
    clsRevenueCode::SearchDialog revenueSearch;
    /// The code search's doctor (kind 1).
    std::function<std::optional<DoctorFound>(const QString& code)> findDoctor;
    /// The code search's exam or service of the department's kind (its section the
    /// department).
    std::function<std::optional<pricing::CatalogueItem>(const QString& department, const QString& code, int kind)> findItem;
    /// The drug pick list of a location: the code chosen, "" when none.
    std::function<QString(const QString& typed, const QString& location)> pickFromList;
    /// The drug component's search of a code at a location (the window adds the
    /// patient's ID number while the inventory switch is on).
    std::function<std::optional<StockFound>(const QString& code, const QString& location)> searchStock;
    /// The dosage search (kind 16, no code).
    std::function<std::optional<DosageFound>()> pickDosage;
    /// The specimen of a laboratory exam ("" when none was chosen).
    std::function<QString(const QString& exam)> chooseSpecimen;
};

class ReceivableEntry {
public:
    /// Plugs the rules into the charge grid's row rules: the price lock, the Enter table
    /// and the code lookup.
    ReceivableEntry(charges::ChargeEntryPolicy& policy, Components components);

    /// The window's patient, as it loaded it: every price is this patient's (the
    /// window's own rate class, never the program-wide one).
    void setPatient(const pricing::ItemPatient& patient) { m_patient = patient; }
    const pricing::ItemPatient& patient() const { return m_patient; }

    // ---- Enter in a column ----
    data::EnterOutcome departmentEnter();
    data::EnterOutcome priceEnter();
    data::EnterOutcome quantityEnter();
    data::EnterOutcome amountEnter();
    data::EnterOutcome statEnter();

    // ---- The code column ----
    /// Enter in the code column: the doctor's fee line of an "MD" row, else the item
    /// lookup; the cursor moves on when the row was filled.
    void LookupEntryCode(const QString& code, bool isDoctorFee);
    /// The doctor's fee line: code, "(PF) DR. " name, no price, quantity 1.
    bool LookupProfessionalFee(const QString& code);
    /// The exam or service of the row's department, priced and written; a drug or
    /// supply row goes to the stock step instead (then `InventoryItemFound` says whether
    /// it was written). True for an exam or service written.
    bool LookupDepartmentItem(const QString& code);
    /// A stock department without a location of its own ("CS", "PH" ...): the drug
    /// component's search in every location.
    bool LookupInventoryItem(const QString& code);

    /// Re-prices every row with a code: quantity times price (no mark-up of any kind);
    /// a doctor's fee keeps its typed amount; a row without a quantity keeps no amount.
    void ApplyMarkups();
    /// Rows a package wrote: each takes its department's columns (items list, stock
    /// flag and location, zero-price flag) and a laboratory exam its section, as if the
    /// department had been typed.
    void completeFromDepartment(int row);

    /// The last lookup's drug or supply was written (cleared as each lookup starts).
    bool InventoryItemFound = false;
    /// The drug component's answer to the last search.
    bool DrugFound = false;
    /// The answer to the last formulary question (vbYes or vbNo; 0 before one).
    int PNFAnswer = 0;

private:
    data::EntryGrid& grid() const { return m_policy.grid(); }
    QString cell(int row, int col) const { return grid().text(row, col); }
    void setCell(int row, int col, const QString& text) { grid().setText(row, col, text); }
    void clearCells(int row, int from, int to);
    /// The drug or supply step of a stock row; `m_stockTried` afterwards.
    void stockStep(int row);
    void moveOn();

    charges::ChargeEntryPolicy& m_policy;
    Components m_components;
    clsRevenueCode m_revenue;
    pricing::ItemPatient m_patient;
    bool m_stockTried = false;
};

}
