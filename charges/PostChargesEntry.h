// Holds frmPostCharges's entry side: the grid's Enter rules, totals, discount, Stat and
// packages handlers.
#pragma once

#include "ui/GridEntryEngine.h"
#include "data/Money.h"

#include <QObject>
#include <QString>

class frmPostCharges;

/// The entry side of the Post Charges window: what Enter does in each column of the
/// charge grid, the stat re-pricing, the totals, the discount frame, the Stat box and the
/// packages button. The window keeps its controls and its public names and hands its
/// handlers on to this; the rules without widgets are in charges/rules/PostChargesRules.
class PostChargesEntry : public QObject {
    Q_OBJECT
public:
    explicit PostChargesEntry(frmPostCharges& window);
    ~PostChargesEntry() override;

    /// Every key typed in the grid's editor: Enter runs the column's rule, then the key
    /// passes the column's key filter.
    void txtEntry_KeyPress(int& keyAscii);

    /// Re-prices every item row for the Stat box (rates read afresh).
    void ApplyMarkups();
    /// The entry total into the total box, or the posted-charges list's total into its
    /// label while `ListTotalMode` is set (which it clears).
    void GetTotalCharges();
    /// Writes the discount column of every complete row at the rate in the rate box.
    void GetDiscount();
    /// The discount column summed over the complete rows: the discount credit.
    data::Money GetDiscountAmount() const;
    /// The code is an active revenue code: the type boxes then show its code and name.
    bool CheckDiscountCode(const QString& code);
    /// The on-hand quantity of an item at a location into `StockOnHand` (0 without a row).
    void GetStockOnHand(const QString& itemCode, const QString& locationId);
    double StockOnHand() const { return m_stockOnHand; }
    /// A discount has been saved in the discount frame and the Discount box is ticked.
    bool DiscountApplied() const;

    void chkDiscount_Click();
    void txtDiscType_KeyPress(int& keyAscii);
    void cmdDiscSearch_Click();
    void cmdDiscount_Click();
    void chkStat_Click();
    void cmdPackages_Click();
    /// After a row was deleted: discounts of the rows left, and the plain total.
    void afterDelete();

private:
    GridEntryEngine::EnterOutcome DepartmentRule();
    GridEntryEngine::EnterOutcome PriceRule();
    GridEntryEngine::EnterOutcome QuantityRule();
    GridEntryEngine::EnterOutcome AmountRule();
    GridEntryEngine::EnterOutcome StatRule();
    /// The formulary question for the row's drug; false when the clerk answers No.
    bool FormularyAccepted(int row);
    /// The row's drug is one the formulary question asks about.
    bool FormularyQuestionDue(int row);
    /// While a discount is applied, rows completed or changed since get theirs.
    void refreshDiscount();
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);

    frmPostCharges& w;
    double m_stockOnHand = 0;
    double m_appliedRate = 0;
    struct Revenue;
    std::unique_ptr<Revenue> m_revenue;
};
