#pragma once

#include "requests/PickWindow.h"

/// The physical therapy pick window: the pick-window frame configured for its department.
class frmPTFile : public requests::PickWindow {
    Q_OBJECT
public:
    frmPTFile();
    ui::CheckList* lstListPT;
    QLineEdit* txtPtDept;
    QPushButton* cmdPTExit;

public Q_SLOTS:
    void lstListPT_Click(int index) { list_Click(index); }
    void cmdPTExit_Click() { cmdClose_Click(); }
};
