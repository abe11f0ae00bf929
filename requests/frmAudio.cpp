#include "requests/frmAudio.h"

frmAudio::frmAudio() : PickWindow(QStringLiteral("Audiometry"), "lstListAudio", "txtAUDept"), lstListAudio(list()), txtAUDept(departmentBox()) {}
