#pragma once

#include "ui/Forms.h"

class FlexGrid;
class QPushButton;

/// The revenues the logged-in user may work for; the one chosen becomes the current
/// revenue for the rest of the run (nothing is stored).
class frmGenericRights : public Form {
    Q_OBJECT
public:
    explicit frmGenericRights(QWidget* parent = nullptr);

    void Form_Load() override;
    /// Makes the grid's current row the current revenue (an empty list keeps the
    /// current one), tells the opener and closes.
    void SelectRevenue();

    FlexGrid* grdUserRights;
    QPushButton* cmdSelect;
    QPushButton* cmdSetDefault;
    QPushButton* cmdClose;

public Q_SLOTS:
    void cmdSelect_Click();
    void cmdClose_Click();
    void grdUserRights_DblClick();
    void grdUserRights_KeyPress(int& keyAscii);

Q_SIGNALS:
    /// The choice is made; `changed` is false when the list was empty and the current
    /// revenue stays. The opener shows the current revenue.
    void RevenueSelected(bool changed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireEvents();
};
