#include "db/procs/ChargePosting.h"

void registerChargePostingStandIns()
{
    register_fn_DateOfText();
    register_spGeneric_AppendCharging();
    register_spGeneric_Radio_SaveINCharge();
    register_spGeneric_Radio_SaveOutCharge();
    register_OPDRegistration_UpdateCharging();
    register_opd_autorecompute_discount();
}
