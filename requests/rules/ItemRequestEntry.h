#pragma once

#include "data/EntryGrid.h"
#include "data/Money.h"

#include <QSet>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

/// Ward medicine and supply requests: a ward user types the medicines (pharmacy, "PH")
/// or the central-supply items ("CS") the selected patient needs into a grid, each row
/// an item found by its code or picked from the drug list, with its dosage or frequency,
/// quantity and remarks. These are the grid's row rules, given to the grid-entry engine
/// as its policy; the two windows are one window configured by an `ItemRequestKind`.
namespace requests {

/// The request grid's columns.
enum ItemColumn {
    icNumber = 0,
    icCode = 1,
    icDescription = 2,
    icDosage = 3,    ///< the dosage code; the supply window's frequency
    icQuantity = 4,
    icAmount = 5,    ///< hidden: the unit price until a quantity is entered, then the amount
    icRemarks = 6,
    icGeneric = 7,   ///< hidden: "1" for a supply found as a generic, "0" for an item found by its code
    icPriceOut = 8,  ///< hidden, supply window only: the out-patient unit price
};

/// What makes one of the two request windows what it is.
struct ItemRequestKind {
    QString department;       ///< "PH" or "CS": the department the requests go to
    QString location;         ///< the inventory location the items are drawn from
    QString caption;
    int cols = 8;
    QString dosageHeader;     ///< "Dosage" or "Frequency"
    int codeMaxLength = 10;
    bool freeTextRows = true; ///< "00" in the code column starts a row typed by hand
    bool supply = false;      ///< the supply window's differences (generic search, earlier-request checks, save)
    QString duplicateMessage;
    QString auditPrefix;      ///< how the audit line of a saved row begins
};
/// The medicine request: "PH", location "20", 8 columns.
const ItemRequestKind& pharmacyRequest();
/// A medicine the patient brought from home: a medicine request's row typed by hand
/// (code "00"). The ward records it; there is nothing for the pharmacy to charge.
bool isMedicineFromHome(const QString& department, const QString& code);
/// The supply request: "CS", location "21", 9 columns.
const ItemRequestKind& supplyRequest();

/// A row's quantity as the department can charge it: a whole number of units above 0
/// ("2", "2.00"); a fraction of a unit ("1.5") is none. A medicine from home is
/// recorded, never charged, and takes any quantity above 0.
bool isChargeableQuantity(const QString& department, const QString& code, const QString& quantity);
/// What a ward user is told of a quantity that is a fraction of a unit.
QString wholeQuantityMessage();

/// The row holds what a request of the kind needs: a medicine its code, dosage,
/// quantity and amount, a supply its code, quantity and amount (blanks count as text).
/// The grid's rows are added by it and the save sends by it.
bool isCompleteItemRow(const data::GridCells& grid, int row, const ItemRequestKind& kind);

/// The grid's columns: widths from the grid's width and from the width the grid gives
/// the description header (twips); the amount and the hidden columns never shown.
QVector<data::GridColumn> itemRequestLayout(const ItemRequestKind& kind, int gridWidth, int descriptionHeaderWidth);

/// An item the drug component found.
struct FoundItem {
    QString code;
    QString name;
    bool inactive = false;
    data::Money priceIn;
    data::Money priceOut;
};
/// A dosage the code search found: its code and the day's quantity.
struct FoundDosage {
    QString code;
    double frequency = 0;
};

/// The items' stock at a location (0 without a stock row).
double itemOnHand(const QString& itemId, const QString& location);
/// The item of the inventory with this code: at the location, or anywhere when the
/// location is empty.
std::optional<FoundItem> findInventoryItem(const QString& code, const QString& location);

class ItemRequestPolicy : public data::EntryPolicy {
public:
    using EnterOutcome = data::EnterOutcome;

    /// For the patient of this ID number and type ("I", "O" or "C").
    ItemRequestPolicy(const ItemRequestKind& kind, QString idNum, QString patientType);

    // ---- Hooks: what the window shows ----

    /// The drug and supply list for the typed text: the code chosen, empty when none.
    /// Unset: no list (nothing chosen).
    std::function<QString(const QString& typed)> pickItem;
    /// The code search of the dosages for the typed text. Unset: the dosage table read
    /// for the code as typed.
    std::function<std::optional<FoundDosage>(const QString& typed)> findDosage;
    /// Writes the entry box (a rule that empties it or puts a picked code in it).
    std::function<void(const QString& text)> setEditorText;
    /// The editor now stands over a cell (the window's prompt follows it).
    std::function<void(int row, int col)> placed;

    const ItemRequestKind& kind() const { return m_kind; }

    // ---- What the engine asks ----
    EnterOutcome enter(int col) override;
    /// A row takes typing in its code alone until it holds an item (or "00" starts it by
    /// hand): a quantity or remarks typed there would belong to no item.
    bool mayEdit(int row, int col) const override;
    QString whyLocked(int row, int col) const override;
    bool rowComplete(int row) const override { return CompleteRow(row); }
    void editorPlaced(int row, int col, bool again) override
    {
        (void)again;
        if (placed)
            placed(row, col);
    }
    QString rowCaption(int row) const override;
    /// A save takes a quantity through Enter's checks, a description or remarks as
    /// typed; a code or dosage needs Enter's lookup, which may list choices.
    data::TypedEntry takeTyping(int row, int col) override;

    // ---- Row rules ----

    /// The row holds what the kind's request needs (`isCompleteItemRow`).
    bool CompleteRow(int row) const { return isCompleteItemRow(grid(), row, m_kind); }
    /// Another data row already holds the code.
    bool Check_Code(const QString& code) const;
    /// The column is passed over on this row: the fixed column and the hidden amount
    /// always; once an item code has been entered, the columns the item fills, on every
    /// row but a free-text ("00") one.
    bool ExcemptCol(int row, int col) const;
    /// What the row's quantity multiplies: the out-patient price of a supply row for an
    /// out-patient, otherwise the in-patient price the item rule kept; 0 on a free-text
    /// row and for a generic.
    data::Money unitPrice(int row) const;
    /// The on-hand figure of the last stock lookup.
    double onHand() const { return m_onHand; }

private:
    EnterOutcome enterCode();
    EnterOutcome enterSupplyCode(const QString& code, bool fromList);
    EnterOutcome enterDosage();
    EnterOutcome enterQuantity();
    /// Enter's checks of a quantity typed for the row: the stock (when the hospital keeps
    /// it), above 0, whole units.
    struct QuantityCheck {
        double quantity = 0;
        QString refusal; ///< empty when taken
        bool aboveStock = false;
    };
    QuantityCheck checkQuantity(int row, const QString& typed);
    /// The quantity into the row, and the row priced for it.
    void takeQuantity(int row, double quantity);
    EnterOutcome refuse(const QString& message, int icon = 0, const QString& title = QString());
    void setEditor(const QString& text);
    void GetStockOnHand(const QString& itemCode);
    /// Keeps the in-patient price of the row's item and prices the row with it.
    void setItemPrice(int row, const data::Money& priceIn);
    /// The amount again from the unit price and the quantity the row holds (the
    /// in-patient price itself while it has none).
    void reprice(int row);
    void clearItemColumns(int row);
    /// The earlier-request checks of a supply; true when the user was told it is refused.
    bool earlierRequest(const QString& code, bool statusToo) const;

    const ItemRequestKind& m_kind;
    QString m_idNum;
    QString m_patientType;
    QSet<int> m_skip;
    double m_onHand = 0;
};

} // namespace requests
