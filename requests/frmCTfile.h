#pragma once

#include "requests/PickWindow.h"

/// The CT scan pick window: the pick-window frame configured for its department.
class frmCTfile : public requests::PickWindow {
    Q_OBJECT
public:
    frmCTfile();
    ui::CheckList* lstListCT;
    QLineEdit* txtCtdept;
    QPushButton* cmdCtexit;

public Q_SLOTS:
    void lstListCT_Click(int index) { list_Click(index); }
    void cmdCtexit_Click() { cmdClose_Click(); }
};
