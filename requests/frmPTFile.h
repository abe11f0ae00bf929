#pragma once

#include "requests/PickWindow.h"

/// The Physical Therapy pick window (its list and hidden department box).
class frmPTFile : public requests::PickWindow {
    Q_OBJECT
public:
    frmPTFile();
    ui::CheckList* lstListPT;
    QLineEdit* txtPtDept;
};
