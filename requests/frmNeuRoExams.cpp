#include "requests/frmNeuRoExams.h"

frmNeuRoExams::frmNeuRoExams() : PickWindow(QStringLiteral("Neurology"), "lstListNeuro", "txtNEDept"), lstListNeuro(list()), txtNEDept(departmentBox()) {}
