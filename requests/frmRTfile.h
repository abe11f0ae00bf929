#pragma once

#include "requests/PickWindow.h"

/// The pulmonary pick window: the pick-window frame configured for its department.
class frmRTfile : public requests::PickWindow {
    Q_OBJECT
public:
    frmRTfile();
    ui::CheckList* lstListRTS;
    QLineEdit* txtRTdept;
    QPushButton* cmdRTExit;

public Q_SLOTS:
    void lstListRTS_Click(int index) { list_Click(index); }
    void cmdRTExit_Click() { cmdClose_Click(); }
};
