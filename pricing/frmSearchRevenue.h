#pragma once

#include "pricing/SearchDialogBase.h"

/// What "Search Revenue" works on: the report dialog's revenue box, which it reads when
/// it loads and fills on Select (code and name), enabling the dialog's OK.
class RevenueSearchTarget {
public:
    virtual ~RevenueSearchTarget() = default;
    /// The revenue code the box holds now: the first search text.
    virtual QString revenueIdText() const = 0;
    /// The revenue chosen: the box takes its code, the description its name, and OK is
    /// enabled.
    virtual void takeRevenue(const QString& revenueId, const QString& revenueName) = 0;
};

/// "Search Revenue": the revenues the user may access, narrowed as the user types (by
/// the start of the name, or the exact code); Select writes the choice into the target.
/// Letters keep the case they are typed in.
class frmSearchRevenue : public SearchDialogBase {
    Q_OBJECT
public:
    explicit frmSearchRevenue(QWidget* parent = nullptr);

    QLabel* Label1;

    /// Set before the window loads (Forms::open's prepare step).
    void setTarget(RevenueSearchTarget* target) { m_target = target; }

    void Form_Load() override;

    /// Opens the dialog modally over the target.
    static void Pick(RevenueSearchTarget& target);

protected:
    void runSearch(const QString& text) override;
    void selectRow(int row) override;

private:
    RevenueSearchTarget* m_target = nullptr;
};
