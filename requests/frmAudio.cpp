/*
 * Builds the audiometry pick window from the kind of list lstListAudio.
 */
#include "requests/frmAudio.h"

#include "requests/rules/ExamPicks.h"

frmAudio::frmAudio()
    : PickWindow(*requests::pickWindowOfList(QStringLiteral("lstListAudio"))), lstListAudio(list()), txtAUDept(departmentBox()), cmdAUexit(cmdClose)
{
}
