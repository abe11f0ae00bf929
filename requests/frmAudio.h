#pragma once

#include "requests/PickWindow.h"

/// The Audiometry pick window (its list and hidden department box).
class frmAudio : public requests::PickWindow {
    Q_OBJECT
public:
    frmAudio();
    ui::CheckList* lstListAudio;
    QLineEdit* txtAUDept;
};
