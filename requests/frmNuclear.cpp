#include "requests/frmNuclear.h"

frmNuclear::frmNuclear() : PickWindow(QStringLiteral("Nuclear Medicine"), "lstListNuclear", "txtNUDept"), lstListNuclear(list()), txtNUDept(departmentBox()) {}
