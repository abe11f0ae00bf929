#pragma once

#include "requests/PickWindow.h"

/// The Neurology pick window (its list and hidden department box).
class frmNeuRoExams : public requests::PickWindow {
    Q_OBJECT
public:
    frmNeuRoExams();
    ui::CheckList* lstListNeuro;
    QLineEdit* txtNEDept;
};
