#pragma once

#include "requests/PickWindow.h"

/// The Nuclear Medicine pick window (its list and hidden department box).
class frmNuclear : public requests::PickWindow {
    Q_OBJECT
public:
    frmNuclear();
    ui::CheckList* lstListNuclear;
    QLineEdit* txtNUDept;
};
