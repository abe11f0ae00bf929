#include "db/StandIns.h"
#include "db/procs/support/ExamAmount.h"

/// STATION..Nurse_GetExamAmount (department code, room class, exam code): the exam's
/// rate for the room class (standins::examAmount says what it answers).
void register_Nurse_GetExamAmount()
{
    StandIns::addProc(QStringLiteral("Station..Nurse_GetExamAmount"), standins::examAmount);
}
