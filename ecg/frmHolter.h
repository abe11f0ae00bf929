#pragma once

#include "ecg/EcgReportWindow.h"

class QPlainTextEdit;

/// "24 Hour Holter Monitoring": the result of a 24-hour Holter monitoring exam on an ECG
/// request (height, weight, blood pressure, exam time, the final report, the result date,
/// the attending doctor and the reading cardiologist), saved on the ECG report frame and
/// printed as the Holter slip (ECGHolter.rpt).
class frmHolter : public ecg::EcgReportWindow {
    Q_OBJECT
public:
    explicit frmHolter(QWidget* parent = nullptr);

    QLineEdit* txtHeight;
    QGroupBox* fraFinalReport;
    QPlainTextEdit* rtfFinalReport;

    /// The patient's address as the slip prints it, composed when the window loads.
    const QString& patientAddress() const { return m_address; }

protected:
    void showRequestPatient(const ecg::RequestPatient& p) override;
    void clearReport() override;
    void loadSavedReport() override;
    ecg::ReportSaved saveOwnReport(const ecg::ReportSave& save) override;
    void printReport() override;
    QString reportName() const override { return QStringLiteral("The Holter report"); }

private:
    QString m_address;
};
