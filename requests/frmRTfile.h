#pragma once

#include "requests/PickWindow.h"

/// The Pulmonary pick window (its list and hidden department box).
class frmRTfile : public requests::PickWindow {
    Q_OBJECT
public:
    frmRTfile();
    ui::CheckList* lstListRTS;
    QLineEdit* txtRTdept;
};
