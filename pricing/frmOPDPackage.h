#pragma once

#include "pricing/rules/PackagePick.h"
#include "ui/Forms.h"

#include <QIcon>

#include <optional>

class FlexGrid;
class QLabel;
class QPushButton;

/// The package picker. It lists the hospital's packages; a click on one shows its
/// items, each selected or un-used, and a click on an item turns it from one to the
/// other. Accept answers the package: its code, its gross amount and its items, selected
/// and un-used (`PackageAccepted`); the opener adds the selected ones to its own grid
/// through its grid's row rules. `ShowPackagePicker` shows it and answers the package.
class frmOPDPackage : public Form {
    Q_OBJECT
public:
    explicit frmOPDPackage(QWidget* parent = nullptr);

    /// The code of the package Accept answered; empty until then.
    QString SelectedPackageCode() const { return m_selectedPackageCode; }

    void Form_Load() override;

    QLabel* lblPSI;
    QLabel* lblInfo[3];
    QLabel* lblGross;
    /// What the grid will be charged for the package: the amounts of its items marked
    /// selected, which the gross amount (the package's own figure) need not equal.
    QLabel* lblCharged;
    QLabel* lblMessage[5];
    QLabel* imgLegend[3];
    QPushButton* cmdOption[2];
    FlexGrid* mshflexPackage;
    FlexGrid* mshflexPackageItems;

    /// The pictures of a selected and of an un-used item.
    QIcon ImageList1[4];

Q_SIGNALS:
    /// Accept has taken this package, just before the window closes.
    void PackageAccepted(const pricing::PackagePick& package);

public Q_SLOTS:
    void mshflexPackage_Click();
    void mshflexPackageItems_Click();
    void cmdOption_Click(int index);
    void imgLegend_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireEvents();
    void LoadPackageItems(const QString& packageCode);
    bool NoPackageItemSelected() const;
    void showCharged();
    void layOutPackageList();
    void layOutItemGrid();
    void accept();
    /// The item of row `row` of the item grid, as an opener's row takes it.
    pricing::PackageLine lineOf(int row) const;

    QString m_shownPackageCode;
    QString m_selectedPackageCode;
};

/// Shows the package picker modally over `owner`; answers, when it closes, the package
/// accepted, or nothing after Exit (the opener keeps the last accepted code: the cash
/// assessment save reads it). A package accepted is also the run's
/// `SelectedPackageCode`, written here and nowhere else.
std::optional<pricing::PackagePick> ShowPackagePicker(QWidget* owner = nullptr);

/// The rules of copying a package item into a charge grid, without the window.
namespace PackageCopy {
/// An item's unit price: its amount over its quantity, written with up to 15
/// significant digits; the amount itself when the quantity is 0 or not a number.
QString unitPrice(const QString& amount, const QString& quantity);
}
