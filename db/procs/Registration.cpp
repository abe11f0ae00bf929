#include "db/procs/Registration.h"

#include "db/procs/Billing/spAssess_Revoke.h"
#include "db/procs/ChargePosting.h"
#include "db/procs/ChargingRules.h"
#include "db/procs/PatientProcs.h"
#include "db/procs/RightsProcs.h"

void register_sp_Generic_SearchRevenue();

// Each subject's stand-ins register themselves here, in the order of the schema steps.
void registerProcStandIns()
{
    registerPatientProcs();
    registerChargingRulesStandIns();
    registerRightsProcs();
    registerSpAssessRevoke();
    registerChargePostingStandIns();
    register_sp_Generic_SearchRevenue();
}
