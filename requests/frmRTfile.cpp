#include "requests/frmRTfile.h"

frmRTfile::frmRTfile() : PickWindow(QStringLiteral("Pulmonary"), "lstListRTS", "txtRTdept"), lstListRTS(list()), txtRTdept(departmentBox()) {}
