/*
 * Builds the pick window from lstListNuclear's entry and exposes its list, department box and
 * close button.
 */
#include "requests/frmNuclear.h"

#include "requests/rules/ExamPicks.h"

frmNuclear::frmNuclear()
    : PickWindow(*requests::pickWindowOfList(QStringLiteral("lstListNuclear"))), lstListNuclear(list()), txtNUDept(departmentBox()), cmdNUexit(cmdClose)
{
}
