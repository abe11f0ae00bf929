/*
 * Builds the physical therapy pick window from lstListPT's frame, aliasing its list, box and
 * button.
 */
#include "requests/frmPTFile.h"

#include "requests/rules/ExamPicks.h"

frmPTFile::frmPTFile()
    : PickWindow(*requests::pickWindowOfList(QStringLiteral("lstListPT"))), lstListPT(list()), txtPtDept(departmentBox()), cmdPTExit(cmdClose)
{
}
