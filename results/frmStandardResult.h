#pragma once

#include "results/FindingsResultWindow.h"

class QLineEdit;

/// "Generic - Standard Result Entry": a result of the standard layout, findings and an
/// interpretation with the reading doctor and the staff member who prepared it, booked
/// under the exam's own department ("Revenue ID") and printed as StandardResults.rpt.
/// The verified date is the stored one, blank until the first save. A save closes the
/// window. No command opens it: an opener hands it an exam through `openExam` and
/// shows it.
class frmStandardResult : public results::FindingsResultWindow {
    Q_OBJECT
public:
    explicit frmStandardResult(QWidget* parent = nullptr);

    QLineEdit* txtRevenueid;

    void openExam(const results::ResultExam& exam) override;

protected:
    void printResult(const QString& resultId) override;
};
