#pragma once

#include <QString>
#include <functional>

/// The department (revenue) code of a charge row, checked against the hospital's
/// revenue list. Each charge window (Post Charges, cash assessment, receivable entry)
/// holds one for its grid: after a successful `ValidateRevenue` the properties describe
/// the revenue taken; after a failed one they keep the last successful revenue's values
/// (empty before the first). Nothing is cached: every check asks the database.
///
/// When the code is not a revenue code but the list holds revenues it may have meant,
/// the search dialog is offered. The class shows no window itself: its owner hands it
/// the dialog (the "Search Department" window in the program, a script in tests).
class clsRevenueCode {
public:
    /// What the search dialog is given.
    struct SearchRequest {
        QString SearchCaption;
        QString Criteria;
        QString Query;
    };
    /// What it answers: `Valid` when the user selected a revenue, whose code is
    /// `ResultCode`.
    struct SearchAnswer {
        bool Valid = false;
        QString ResultCode;
    };
    using SearchDialog = std::function<SearchAnswer(const SearchRequest&)>;

    /// Without a dialog a code that is not found exactly is refused as if the search
    /// had been cancelled.
    explicit clsRevenueCode(SearchDialog searchDialog = {});

    /// True when the code (or the one picked in the search dialog) is a revenue code
    /// with a non-empty `RevenueID`; the properties then hold that revenue. A code that
    /// matches nothing at all gets "Item does not exists.". Database errors go to the
    /// caller.
    bool ValidateRevenue(const QString& code);

    /// The revenue taken (may differ from the typed code when picked in the dialog).
    QString RevenueID() const { return m_revenueId; }
    /// Its name.
    QString Revenue() const { return m_revenue; }
    /// "Y" when an item code follows the department in the grid.
    QString WithItems() const { return m_withItems; }
    /// Its items are drugs and supplies sought in the inventory.
    bool SearchInventory() const { return m_searchInventory; }
    /// Its inventory location ("" when none).
    QString LocationID() const { return m_locationId; }
    /// Its inventory code ("" when none).
    QString InventoryCode() const { return m_inventoryCode; }

private:
    SearchDialog m_searchDialog;
    QString m_revenueId;
    QString m_revenue;
    QString m_withItems;
    bool m_searchInventory = false;
    QString m_locationId;
    QString m_inventoryCode;
};
