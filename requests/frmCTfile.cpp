/*
 * Builds the CT scan pick window from the kind of list lstCT, its aliases.
 */
#include "requests/frmCTfile.h"

#include "requests/rules/ExamPicks.h"

frmCTfile::frmCTfile()
    : PickWindow(*requests::pickWindowOfList(QStringLiteral("lstListCT"))), lstListCT(list()), txtCtdept(departmentBox()), cmdCtexit(cmdClose)
{
}
