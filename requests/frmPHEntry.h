#pragma once

#include "requests/ItemRequestWindow.h"

/// The medicine request window ("Pharmacy Request Entry"): the ward's medicines for the
/// patient, drawn from the pharmacy's location "20".
class frmPHEntry : public requests::ItemRequestWindow {
    Q_OBJECT
public:
    frmPHEntry();
};
