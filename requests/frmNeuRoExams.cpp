/*
 * Builds the pick window from lstListNeuro's entry and exposes its list, department box and close
 * button.
 */
#include "requests/frmNeuRoExams.h"

#include "requests/rules/ExamPicks.h"

frmNeuRoExams::frmNeuRoExams()
    : PickWindow(*requests::pickWindowOfList(QStringLiteral("lstListNeuro"))), lstListNeuro(list()), txtNEDept(departmentBox()), cmdNEexit(cmdClose)
{
}
