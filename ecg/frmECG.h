#pragma once

#include "ecg/EcgReportWindow.h"
#include "ecg/rules/EcgReadings.h"

class QPlainTextEdit;
class QTabWidget;
class QTimeEdit;

/// "Electrocardiogram": the readings of an electrocardiogram on an ECG request (rates,
/// rhythm, axis, waves and intervals, comments and the clinical diagnosis, with the
/// blood pressure, weight, exam time, result date, attending doctor, reading cardiologist
/// and resident), saved on the ECG report frame and printed as the electrocardiographic
/// report (ECGResult.rpt). Which box goes where is the readings table's (`ecgValues`).
class frmECG : public ecg::EcgReportWindow {
    Q_OBJECT
public:
    explicit frmECG(QWidget* parent = nullptr);

    // Public members besides the frame's; kept with the window, nothing reads them.
    void PatHospNum(const QString& value) { m_patHospNum = value; }
    void PatIdNum(const QString& value) { m_patIdNum = value; }

    // The resident.
    QLineEdit* txtResidentID;
    QLineEdit* txtResident;
    QPushButton* cmdResident;
    /// The resident's boxes, run by the doctor boxes' part.
    patients::DoctorBoxes* Resident;
    /// The time of the result (the exam's time of day).
    QTimeEdit* dtpExamTime;
    QTabWidget* sstResult;
    // Tab "Result Entry ".
    QLineEdit* txtArate;
    QLineEdit* txtVrate;
    QLineEdit* txtRhythm;
    QLineEdit* txtAxis;
    QLineEdit* txtPwave;
    QLineEdit* txtPR;
    QLineEdit* txtQRS;
    QLineEdit* txtDuration;
    QLineEdit* txtQT;
    QLineEdit* txtST_Twave;
    QLineEdit* txtTwave;
    QLineEdit* txtTransitionalZone;
    QLineEdit* txtEPosition;
    QLineEdit* txtInterpretation;
    // Tab "Clinical Diagnosis".
    QPlainTextEdit* txtDiagnosis;

    /// The window's values by the readings table's names, as the save and print send
    /// them (before escaping).
    ecg::EcgReading reading() const;

public Q_SLOTS:
    void cmdResident_Click();
    void txtResidentID_KeyPress(int& keyAscii);

protected:
    bool isOutPatientRequest(const ecg::clsECGMaster& request) const override;
    std::optional<data::Refusal> checkOwnReport() const override;
    void confirmOwnDoctors() override;
    void clearReport() override;
    void loadSavedReport() override;
    ecg::ReportSaved saveOwnReport(const ecg::ReportSave& save) override;
    void printReport() override;
    QString reportName() const override { return QStringLiteral("The ECG report"); }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showResident();
    // The constructor's parts, in the order it builds them.
    void buildResident();
    void buildReadings(QWidget* entry);
    void buildDiagnosis(QWidget* diagnosis);
    void setUpReadingBoxes();
    /// The readings table's box of a name (a line or the diagnosis), or nullptr.
    QWidget* boxOf(const char* name) const;

    QString m_patHospNum, m_patIdNum;
};
