#include "db/procs/Registration.h"

// Each subject's stand-ins register themselves here, in the order of the schema steps.
void registerProcStandIns()
{
}
