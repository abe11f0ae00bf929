#include "db/StandIns.h"
#include "db/procs/support/ExamAmount.h"

/// Clinical_Area..Generic_GetExamAmount (department code, room class, exam code): the
/// department's own copy of the ward's amount lookup, answering the same.
void register_Generic_GetExamAmount()
{
    StandIns::addProc(QStringLiteral("Clinical_Area..Generic_GetExamAmount"), standins::examAmount);
}
