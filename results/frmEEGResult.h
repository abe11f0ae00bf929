#pragma once

#include "results/FindingsResultWindow.h"

/// "EEG - Result Entry": the result of an EEG exam as findings and an interpretation,
/// with the reading doctor and the staff member who prepared it; booked under the
/// department's master table and printed as EEGResults.rpt. A save closes the window.
/// No command opens it: an opener hands it an exam through `openExam` and shows it.
class frmEEGResult : public results::FindingsResultWindow {
    Q_OBJECT
public:
    explicit frmEEGResult(QWidget* parent = nullptr);

protected:
    void printResult(const QString& resultId) override;
};
