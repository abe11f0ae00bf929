#pragma once

#include "requests/PickWindow.h"

/// The neurology pick window: the pick-window frame configured for its department.
class frmNeuRoExams : public requests::PickWindow {
    Q_OBJECT
public:
    frmNeuRoExams();
    ui::CheckList* lstListNeuro;
    QLineEdit* txtNEDept;
    QPushButton* cmdNEexit;

public Q_SLOTS:
    void lstListNeuro_Click(int index) { list_Click(index); }
    void cmdNEexit_Click() { cmdClose_Click(); }
};
