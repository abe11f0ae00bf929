#pragma once

#include "data/EntryGrid.h"
#include "data/Money.h"
#include "requests/rules/ExamProfiles.h"
#include "requests/rules/OrderSheet.h"
#include "requests/rules/OrdersGrid.h"
#include "requests/rules/RequestDetails.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

/// Typed order entry: a nurse types one department's exam codes into a grid, each row
/// an exam looked up, priced by the patient's rate class, checked, given its request
/// details and a quantity within the exam's maximum, then accepted onto the request
/// window's order sheet. These are the grid's row rules, given to the grid-entry engine as
/// its policy; the window plugs in the two things that show windows (the code search
/// and the request details dialog).
namespace requests {

/// The entry grid's columns.
enum EntryColumn {
    ecNumber = 0,
    ecCode = 1,
    ecDescription = 2,
    ecQty = 3,
    ecAmount = 4,     ///< the price for the rate class times the quantity (hidden)
    ecSection = 5,
    ecStat = 6,
    ecRemarks = 7,
    ecSpecimen = 8,   ///< the request details, never typed into (hidden)
    ecTransplant = 9,
    ecDialysis = 10,
    ecAmPickUp = 11,
    ecPortable = 12,
    ecReason = 13,
};
inline constexpr int kEntryCols = 14;

/// The entry grid's columns as the window lays them out; `gridWidth` is the grid's
/// designed width in twips. Columns 2, 4, 5 and 8 to 13 are never typed into; the
/// quantity column only for the departments whose exams have maximum quantities.
QVector<data::GridColumn> requestEntryLayout(int gridWidth = 11295);

/// The departments whose exams may be ordered more than once a request ("LB", "XR",
/// "US"): their quantity column is open where the exam's maximum is above 1. Every
/// other department orders one of each.
bool quantityDepartment(const QString& department);

/// An exam the code search found: its code, name, laboratory section and the prices of
/// its rate classes from "A" (six for the exam catalogues, eight for other revenue).
struct FoundExam {
    QString code;
    QString name;
    QString section;
    QVector<data::Money> rates;
};

/// The price of the rate class `letter` ("A" is the first rate); nothing for a letter
/// outside the exam's rates (the amount is then left empty).
std::optional<data::Money> rateForClass(const FoundExam& exam, const QString& letter);

/// A typed quantity read: its leading number, refused unless a whole number from 1 to
/// the maximum ("12abc" is 12, "1e3" is 1000, "" and "abc" are 0).
struct QuantityAnswer {
    qint64 quantity = 0;
    QString refusal; ///< empty when accepted
};
QuantityAnswer readQuantity(const QString& text, double maxQty);

class RequestEntryPolicy : public data::EntryPolicy {
public:
    using EnterOutcome = data::EnterOutcome;

    /// `sheet` is the request window's order sheet (its patient, orders and profile rows),
    /// `profiles` the typed entry window's own profile grid.
    RequestEntryPolicy(QString department, OrderSheet& sheet, data::GridRows* profiles);

    // ---- Hooks: the window's windows ----

    /// The code search of the department's exams for the typed text; nothing when none
    /// was found or chosen.
    std::function<std::optional<FoundExam>(const QString& department, const QString& typed)> findExam;
    /// The request details dialog for the exam (`examId` empty but for the laboratory);
    /// `cancelled` when the nurse left it with Esc. Unset: routine, no details.
    std::function<RequestDetails(const QString& department, const QString& examId)> askDetails;
    /// The editor now stands over a cell (the window's prompt follows the column).
    std::function<void(int row, int col)> placed;

    const QString& department() const { return m_department; }

    // ---- What the engine asks ----
    EnterOutcome enter(int col) override;
    bool mayEdit(int row, int col) const override;
    QString whyLocked(int row, int col) const override;
    bool rowComplete(int row) const override { return CompleteRow(row); }
    void rowDeleting(int row) override;
    void editorPlaced(int row, int col, bool again) override
    {
        (void)again;
        if (placed)
            placed(row, col);
    }
    QString rowCaption(int row) const override;
    /// Accept takes a quantity and a STAT mark through Enter's checks, remarks as typed;
    /// a code needs Enter's search and the request details.
    data::TypedEntry takeTyping(int row, int col) override;

    // ---- Row rules ----

    /// Code, description and quantity are there, and the amount where the patient's
    /// rate class prices the exam (a class outside the exam's rates leaves it empty).
    bool CompleteRow(int row) const;
    /// Another data row already holds the code (trimmed, exactly).
    bool Check_Code(const QString& code) const;
    /// The sheet's orders already hold this department's exam.
    bool CheckOrderList(const QString& code) const;
    /// Empties a row's cells (an exam refused or abandoned) and takes out the profile
    /// members its code brought.
    void clearRow(int row);
    /// The largest quantity of the row's exam (1 until it is known).
    double maxQty(int row) const;

private:
    EnterOutcome enterCode();
    EnterOutcome enterQuantity();
    EnterOutcome enterStat();
    void takeQuantity(int row, qint64 quantity, double max);
    EnterOutcome refuseRow(int row, const QString& message);
    /// A code found over a row that is an order already: true when the nurse agrees to
    /// drop that order for the exam found.
    bool replaceOrder(int row, const FoundExam& found) const;

    QString m_department;
    OrderSheet& m_sheet;
    data::GridRows* m_profiles;
};

/// Accept: the order of every entry row that has a code, in the grid's order, for the
/// department. A row that never got its request details (a profile stopped before
/// them) goes as routine, without specimen, with the patient's transplant and dialysis
/// state and no pick-up or portable machine.
QVector<Order> typedOrders(const data::GridCells& entry, const QString& department, const QString& transplant,
                           const QString& dialysis);

/// Appends the profile rows of the typed entry to the request window's profile grid
/// (into its blank first row when it is empty); an empty grid adds nothing.
void TransferProfiles(const data::GridCells& from, data::GridRows& to);

} // namespace requests
