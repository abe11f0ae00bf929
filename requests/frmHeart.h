#pragma once

#include "requests/PickWindow.h"

/// The Heart Station pick window (its list and hidden department box).
class frmHeart : public requests::PickWindow {
    Q_OBJECT
public:
    frmHeart();
    ui::CheckList* lstListHS;
    QLineEdit* txtHSDept;
};
