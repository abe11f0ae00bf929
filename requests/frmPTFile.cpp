#include "requests/frmPTFile.h"

frmPTFile::frmPTFile() : PickWindow(QStringLiteral("Physical Therapy"), "lstListPT", "txtPtDept"), lstListPT(list()), txtPtDept(departmentBox()) {}
