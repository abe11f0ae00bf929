// Holds frmPostCharges's item lookups (LookupEntryCode, LookupDepartmentItem,
// LookupProfessionalFee).
#pragma once

#include "pricing/rules/ItemLookup.h"
#include "pricing/rules/ItemPricing.h"

#include <QObject>
#include <QString>
#include <optional>

class frmPostCharges;

/// The item lookups of the Post Charges window's charge grid: Enter in the code column
/// looks the typed code up by the row's department (a doctor for "MD", an exam, other
/// revenue item, drug or supply otherwise), prices it for the window's patient and
/// fills the row. Plugged into the grid engine's `LookupEntryCode` hook.
class PostChargesLookups : public QObject {
    Q_OBJECT
public:
    explicit PostChargesLookups(frmPostCharges& window);

    /// Enter in the code column: the lookup for the row's kind, then the cursor moves on
    /// (to the amount for a doctor's fee) or the row is refused.
    void LookupEntryCode(QString& code, bool isDoctorFee);
    /// The exam or other revenue item of the current row's department, priced and
    /// written into the row; for a department with an inventory location also the drug
    /// or supply step. Answers the exam or other revenue item written, nothing when
    /// none was.
    std::optional<pricing::ItemFound> LookupDepartmentItem(QString& code);
    /// A doctor's fee row: the doctor's name, quantity 1 and an empty price. True when
    /// the doctor was found.
    bool LookupProfessionalFee(QString& code);
    /// The last lookup found a drug or supply (set by the stock step, cleared by every
    /// lookup as it starts).
    bool StockItemLooked() const { return m_stockItemLooked; }

private:
    enum class Outcome { Found, NotFound, Refused };
    enum class Stock { Done, NotFound, Refused };
    struct Looked {
        Outcome outcome = Outcome::NotFound;
        pricing::ItemFound item; ///< when `Found`
    };
    /// The department lookup; `Refused` when the row was refused (formulary No, no
    /// stock for the dosage, an error) and nothing more may happen to it.
    Looked departmentItem(QString& code);
    Stock stockItemStep(int row);
    void moveOn();
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);

    frmPostCharges& w;
    bool m_stockItemLooked = false;
};
