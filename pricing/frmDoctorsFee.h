#pragma once

#include "data/Money.h"
#include "pricing/rules/modDoctorFees.h"
#include "ui/Forms.h"

class FlexGrid;
class QGroupBox;
class QLabel;

/// The professional fee picker: one doctor's active fees; a double-click or Enter on a
/// fee hands back its amount in `SelectedDoctorFee` and closes the window. Opened for
/// one use with `DoctorCode` and `DoctorName` set before it loads.
class frmDoctorsFee : public Form {
    Q_OBJECT
public:
    explicit frmDoctorsFee(QWidget* parent = nullptr);

    QString DoctorName() const { return m_doctorName; }
    void setDoctorName(const QString& name) { m_doctorName = name; }
    QString DoctorCode() const { return m_doctorCode; }
    void setDoctorCode(const QString& code) { m_doctorCode = code; }
    /// The amount of the fee picked; left as it was when the window closes without one.
    data::Money SelectedDoctorFee() const { return m_selectedFee; }
    void setSelectedDoctorFee(data::Money fee) { m_selectedFee = fee; }
    /// True when the doctor has at least one active fee.
    bool SearchRecord() const;

    void Form_Load() override;

    FlexGrid* mshFlexDoctorsFee;
    QLabel* lblDoctor;
    QGroupBox* fraMessage;
    QLabel* lblMsg;
    QLabel* lblPatient;
    QLabel* Image1;
    QLabel* Image3;

public Q_SLOTS:
    void mshFlexDoctorsFee_DblClick();
    void mshFlexDoctorsFee_KeyPress(int& keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireEvents();
    void LoadDoctorFees();
    void pick();

    QString m_doctorName;
    QString m_doctorCode;
    data::Money m_selectedFee;
    QList<pricing::DoctorFee> m_fees;
};
