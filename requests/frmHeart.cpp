/*
 * Builds the pick window from lstListHS's entry and exposes its list, department box and close
 * button.
 */
#include "requests/frmHeart.h"

#include "requests/rules/ExamPicks.h"

frmHeart::frmHeart()
    : PickWindow(*requests::pickWindowOfList(QStringLiteral("lstListHS"))), lstListHS(list()), txtHSDept(departmentBox()), cmdHSexit(cmdClose)
{
}
