#pragma once

#include "results/FindingsResultWindow.h"

/// "EMG - Result Entry": the result of an EMG exam as four numbered findings and an
/// interpretation, with the reading doctor and the audiometrist; booked under the
/// department's master table and printed as EMGResults.rpt. "Save" keeps the window
/// open on the saved result; "Save / Print" and "Close" close it. The work list opens
/// it for every exam of "MG".
class frmEMGResult : public results::FindingsResultWindow {
    Q_OBJECT
public:
    explicit frmEMGResult(QWidget* parent = nullptr);

protected:
    void printResult(const QString& resultId) override;
};
