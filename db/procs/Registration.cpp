#include "db/procs/Registration.h"

#include "db/procs/ChargePosting.h"

// One stand-in per source file, db/procs/<Database>/<procedure>.cpp, each with its
// register_<procedure>() named after what it stands in for.
void register_spGeneric_GetPatient();
void register_spGeneric_GetPatientInfo();
void register_sp_Nurse_Check_Patient_IsSeniorCitizen();
void register_sp_Nurse_Update_OtherInfo();
void register_spGeneric_SaveModuleSettings();
void register_fn_IsHMO();
void register_spGeneric_SaveUserRights();
void register_spGeneric_SaveAccessRights();
void register_fn_GetEmployeeName();
void register_sp_Generic_SearchRevenue();
void register_spAssess_Revoke();

void registerProcStandIns()
{
    register_spGeneric_GetPatient();
    register_spGeneric_GetPatientInfo();
    register_sp_Nurse_Check_Patient_IsSeniorCitizen();
    register_sp_Nurse_Update_OtherInfo();
    register_spGeneric_SaveModuleSettings();
    register_fn_IsHMO();
    register_spGeneric_SaveUserRights();
    register_spGeneric_SaveAccessRights();
    register_fn_GetEmployeeName();
    registerChargePostingStandIns();
    register_sp_Generic_SearchRevenue();
    register_spAssess_Revoke();
}
