#pragma once

#include "ui/Forms.h"

#include <QIcon>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;

/// The package picker. It lists the hospital's packages; a click on one shows its
/// items, each selected or un-used, and a click on an item turns it from one to the
/// other. Accept copies the selected items as rows into the opener's charge grid, puts
/// the package's gross amount into the opener's total box and answers the package's
/// code (`SelectedPackageCode`).
///
/// Opener's order: set `SourceGrid` (its charge grid), `GrossBox` (its total box) and
/// `ChargesType` ("Post Charges", or "Assessment" for the assessment layout), optionally
/// `PackageGrid`, then show the window modally (`ShowPackagePicker` does it all).
class frmOPDPackage : public Form {
    Q_OBJECT
public:
    explicit frmOPDPackage(QWidget* parent = nullptr);

    FlexGrid* SourceGrid() const { return m_sourceGrid; }
    void setSourceGrid(FlexGrid* grid) { m_sourceGrid = grid; }
    /// Receives the un-used items in "Post Charges" mode; without one they are skipped.
    FlexGrid* PackageGrid() const { return m_packageGrid; }
    void setPackageGrid(FlexGrid* grid) { m_packageGrid = grid; }
    QString ChargesType() const { return m_chargesType; }
    void setChargesType(const QString& type) { m_chargesType = type; }
    /// The opener's own total box; the package's gross amount replaces its text.
    QLineEdit* GrossBox() const { return m_grossBox; }
    void setGrossBox(QLineEdit* box) { m_grossBox = box; }

    /// The code of the package whose items Accept copied; empty until then.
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
    /// Accept is copying the items of this package.
    void PackageAccepted(const QString& packageCode);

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

    FlexGrid* m_sourceGrid = nullptr;
    FlexGrid* m_packageGrid = nullptr;
    QLineEdit* m_grossBox = nullptr;
    QString m_chargesType;
    QString m_shownPackageCode;
    QString m_selectedPackageCode;
};

/// Shows the package picker for an opener's grid and total box; answers, when it
/// closes, the code of the package accepted, or "" after Exit (the opener keeps the last
/// accepted code: the cash assessment save reads it). A package accepted is also the
/// run's `SelectedPackageCode`, written here and nowhere else.
QString ShowPackagePicker(FlexGrid* sourceGrid, QLineEdit* grossBox, const QString& chargesType,
                       FlexGrid* packageGrid = nullptr, QWidget* owner = nullptr);

/// The rules of copying a package item into a charge grid, without the window.
namespace PackageCopy {
/// An item's unit price: its amount over its quantity, written with up to 15
/// significant digits; the amount itself when the quantity is 0 or not a number.
QString unitPrice(const QString& amount, const QString& quantity);
}
