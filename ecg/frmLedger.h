#pragma once

#include "ecg/rules/EcgLedger.h"
#include "ui/Forms.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

/// "Patient's Ledger": prints an in-patient's electrocardiogram ledger. The user picks
/// in-patient or out-patient, types the admission number and presses Enter; the patient
/// found shows with the hospital number and the name, and View prints the ledger of that
/// admission (ECGLedger.rpt) in a viewer of its own, which stays open beside the window.
/// The out-patient record finds nobody, so only in-patients print.
class frmLedger : public Form {
    Q_OBJECT
public:
    explicit frmLedger(QWidget* parent = nullptr);

    void Form_Load() override;

    QGroupBox* fraSearch;
    QComboBox* cmbPatientCode;
    QLineEdit* txtIDNum;
    QLineEdit* txtHospNum;
    QLineEdit* txtLastName;
    QLineEdit* txtFirstName;
    QLineEdit* txtMiddleName;
    QPushButton* cmdView;
    QPushButton* cmdClose;

    /// The admission of the last successful lookup (the ledger View prints).
    const std::optional<ecg::LedgerAdmission>& admission() const { return m_admission; }
    /// The patient type ("I") remembered with that lookup.
    const QString& lookedUpType() const { return m_type; }

public Q_SLOTS:
    void cmbPatientCode_KeyPress(int& keyAscii);
    void txtIDNum_KeyPress(int& keyAscii);
    void cmdView_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void wireEvents();
    void lookUp();
    void PrintECGLedger();

    std::optional<ecg::LedgerAdmission> m_admission;
    QString m_type;
};
