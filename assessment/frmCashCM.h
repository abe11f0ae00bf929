#pragma once

#include "ui/Forms.h"

#include <QColor>
#include <QIcon>
#include <QVector>
#include <array>
#include <functional>

class FlexGrid;
class QAction;
class QLabel;
class QMenu;

/// The cash credit memo (CM) window: the paid lines of one receipt with their credit
/// memo states; ticked lines are saved as advices under one "OP" number after an
/// access-code validation, and the advice slip is printed.
class frmCashCM : public Form {
    Q_OBJECT
public:
    explicit frmCashCM(QWidget* parent = nullptr);

    void Form_Load() override;

    /// The patient's ID number, name and receipt number the list is of; the opener sets
    /// them before it fills the list.
    QString IdNum;
    QString Patient;
    QString ORNumber;

    /// Fills the list for IdNum and ORNumber and shows the patient in the header.
    void LoadCreditMemoItems();

    /// The six pictures of the list and the buttons, by index 1 to 6 ("Unchecked",
    /// "Checked", "Crossed", "Blue", "Yellow", "Pending").
    QIcon ImageList1(int index) const;
    static int pictureIndex(const QString& key);

    /// The text colour of a line by its state and tick.
    QColor stateColour(const QString& state, const QString& tick) const;

    FlexGrid* mshFlexCashCM;
    std::array<QLabel*, 2> lblPatient{};
    QLabel* lblLegend;
    std::array<QLabel*, 3> imgLegend{};
    std::array<QLabel*, 3> lblMessage{};
    QLabel* lblGuideline;
    std::array<QLabel*, 2> imgOption{};
    std::array<QLabel*, 2> lblExit{};
    QMenu* mnuReprint;
    QAction* mnuReprintCM;

    /// Shows a popup menu at a screen point; tests put their own in place.
    std::function<void(QMenu*, const QPoint&)> PopupMenu;

public Q_SLOTS:
    void mshFlexCashCM_Click();
    void lblExit_Click(int index);
    void lblExit_MouseMove(int index);
    void Form_MouseMove();
    void mnuReprintCM_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireEvents();
    void setGridLayout();
    void colourRows();
    // Grows the window to show every column of the list, as far as its screen has room.
    void fitToColumns();
    void printSlip(const QString& receipt, const QString& adviceNumber);
    int lastDataRow() const;
    QVector<QIcon> m_pictures;
};
