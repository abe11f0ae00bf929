#pragma once

#include "requests/PickWindow.h"

/// The heart station pick window: the pick-window frame configured for its department.
class frmHeart : public requests::PickWindow {
    Q_OBJECT
public:
    frmHeart();
    ui::CheckList* lstListHS;
    QLineEdit* txtHSDept;
    QPushButton* cmdHSexit;

public Q_SLOTS:
    void lstListHS_Click(int index) { list_Click(index); }
    void cmdHSexit_Click() { cmdClose_Click(); }
};
