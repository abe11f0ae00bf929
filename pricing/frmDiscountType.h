#pragma once

#include "pricing/rules/modDiscountTypes.h"
#include "ui/Forms.h"

#include <optional>

class FlexGrid;
class QLabel;
class QLineEdit;

/// The discount type picker ("Discount Type"): the hospital's discount types with an
/// incremental search over their descriptions. A double-click chooses a type and closes
/// the picker; the opener reads `Chosen` and writes the code and description into its
/// own boxes (`PickDiscountType` does it all).
///
/// Opener's order: set `ItemName` to the text of its discount-type box, show modally,
/// read `Chosen` (nothing when the picker was closed without a choice).
class frmDiscountType : public Form {
    Q_OBJECT
public:
    explicit frmDiscountType(QWidget* parent = nullptr);

    QString ItemName() const { return m_itemName; }
    void setItemName(const QString& text) { m_itemName = text; }
    void Grid_Initialize();

    /// The type double-clicked, if any.
    std::optional<pricing::DiscountType> Chosen() const { return m_chosen; }

    void Form_Load() override;

    QLabel* Label1;
    QLineEdit* txtSearch;
    FlexGrid* grdDiscount;

public Q_SLOTS:
    void txtSearch_KeyPress(int& keyAscii);
    void txtSearch_Change();
    void grdDiscount_DblClick();

private:
    void wireEvents();

    QString m_itemName;
    QList<pricing::DiscountType> m_types;
    std::optional<pricing::DiscountType> m_chosen;
};

/// Opens the picker with the opener's typed text and answers the type chosen, nothing
/// when the picker was closed without one.
std::optional<pricing::DiscountType> PickDiscountType(const QString& typed);
