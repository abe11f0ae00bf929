#include "requests/frmCTfile.h"

frmCTfile::frmCTfile() : PickWindow(QStringLiteral("CT Scan"), "lstListCT", "txtCtdept"), lstListCT(list()), txtCtdept(departmentBox()) {}
