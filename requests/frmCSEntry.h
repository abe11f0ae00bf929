#pragma once

#include "requests/ItemRequestWindow.h"

/// The supply request window ("CSR Request Entry"): the ward's supplies for the patient,
/// drawn from the central-supply room's location "21".
class frmCSEntry : public requests::ItemRequestWindow {
    Q_OBJECT
public:
    frmCSEntry();
};
