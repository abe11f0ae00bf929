#pragma once

#include "requests/PickWindow.h"

/// The audiometry pick window: the pick-window frame configured for its department.
class frmAudio : public requests::PickWindow {
    Q_OBJECT
public:
    frmAudio();
    ui::CheckList* lstListAudio;
    QLineEdit* txtAUDept;
    QPushButton* cmdAUexit;

public Q_SLOTS:
    void lstListAudio_Click(int index) { list_Click(index); }
    void cmdAUexit_Click() { cmdClose_Click(); }
};
