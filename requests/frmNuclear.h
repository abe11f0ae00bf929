#pragma once

#include "requests/PickWindow.h"

/// The nuclear medicine pick window: the pick-window frame configured for its department.
class frmNuclear : public requests::PickWindow {
    Q_OBJECT
public:
    frmNuclear();
    ui::CheckList* lstListNuclear;
    QLineEdit* txtNUDept;
    QPushButton* cmdNUexit;

public Q_SLOTS:
    void lstListNuclear_Click(int index) { list_Click(index); }
    void cmdNUexit_Click() { cmdClose_Click(); }
};
