#pragma once

#include "ui/Forms.h"

class QFrame;
class QLabel;
class QPushButton;

/// "Charge Slip": shows the number a save was stored under, with an OK button.
class frmChargeSlipNo : public Form {
    Q_OBJECT
public:
    explicit frmChargeSlipNo(QWidget* parent = nullptr);

    /// The number to show, as it is given (the opener trims it).
    void setChargeSlip(const QString& number);

    void Form_Load() override;

    QFrame* Picture1;
    QLabel* lblChargeslip;
    QPushButton* cmdOk;

public Q_SLOTS:
    void cmdOk_Click();

private:
    void wireEvents();
    QString m_chargeSlip;
};

/// Shows the number modally; answers when the user closes the dialog.
void ShowChargeSlipNo(const QString& number, QWidget* owner = nullptr);
