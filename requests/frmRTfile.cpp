/*
 * Builds the pulmonary pick window from lstListRTS's frame, aliasing its list, box and button.
 */
#include "requests/frmRTfile.h"

#include "requests/rules/ExamPicks.h"

frmRTfile::frmRTfile()
    : PickWindow(*requests::pickWindowOfList(QStringLiteral("lstListRTS"))), lstListRTS(list()), txtRTdept(departmentBox()), cmdRTExit(cmdClose)
{
}
