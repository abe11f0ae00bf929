#pragma once

#include "requests/PickWindow.h"

/// The CT Scan pick window (its list and hidden department box).
class frmCTfile : public requests::PickWindow {
    Q_OBJECT
public:
    frmCTfile();
    ui::CheckList* lstListCT;
    QLineEdit* txtCtdept;
};
