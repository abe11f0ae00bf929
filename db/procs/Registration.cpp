#include "db/procs/Registration.h"

// One stand-in per source file, db/procs/<Database>/<procedure>.cpp, each with its
// register_<procedure>() named after what it stands in for.
void register_spGeneric_GetPatient();
void register_spGeneric_GetPatientInfo();
// Registers the senior-citizen check, which answers a row only for a patient with a senior
// citizen's ID or aged 60 or more.
void register_sp_Nurse_Check_Patient_IsSeniorCitizen();
void register_sp_Nurse_Update_OtherInfo();
void register_Nurse_GetExamAmount();
void register_Generic_GetExamAmount();
void register_Nurse_AppendNurseLogBook();
void register_sp_Nurse_Revoke_Request();
void register_spGeneric_SaveModuleSettings();
void register_fn_IsHMO();
void register_spGeneric_SaveUserRights();
void register_spGeneric_SaveAccessRights();
// Registers the one-argument employee-name function, which formats a name as last name, first name
// and middle name.
void register_fn_GetEmployeeName();
void register_sp_Generic_SearchRevenue();
void register_spAssess_Revoke();
void register_spGeneric_UpdateMaster();
void register_fn_DateOfText();
void register_spGeneric_AppendCharging();
void register_spGeneric_Radio_SaveINCharge();
void register_spGeneric_Radio_SaveOutCharge();
void register_OPDRegistration_UpdateCharging();
// Registers the charge-back of a slip's discount, run when a charge of a discounted out-patient
// slip is cancelled.
void register_opd_autorecompute_discount();
void register_spGeneric_LoadReceivable_Patient();
void register_spECG_Ledger();
void register_spGeneric_SaveDentalResult();
void register_spGeneric_SaveTeethResult();
void register_spGeneric_SaveDentalMedHistory();
void register_spGeneric_ClearPatientForDischarge();
// Registers the radiology revoke of a ward request still pending, which answers how many
// communication-file rows it revoked.
void register_spRadio_RevokeNurseRequest();
void register_spGeneric_LoadDischargeNoticeCount();

void registerProcStandIns()
{
    register_spGeneric_GetPatient();
    register_spGeneric_GetPatientInfo();
    register_sp_Nurse_Check_Patient_IsSeniorCitizen();
    register_sp_Nurse_Update_OtherInfo();
    register_Nurse_GetExamAmount();
    register_Generic_GetExamAmount();
    register_Nurse_AppendNurseLogBook();
    register_sp_Nurse_Revoke_Request();
    register_spGeneric_SaveModuleSettings();
    register_fn_IsHMO();
    register_spGeneric_SaveUserRights();
    register_spGeneric_SaveAccessRights();
    register_fn_GetEmployeeName();
    register_fn_DateOfText();
    register_spGeneric_AppendCharging();
    register_spGeneric_Radio_SaveINCharge();
    register_spGeneric_Radio_SaveOutCharge();
    register_OPDRegistration_UpdateCharging();
    register_opd_autorecompute_discount();
    register_spGeneric_LoadReceivable_Patient();
    register_sp_Generic_SearchRevenue();
    register_spAssess_Revoke();
    register_spGeneric_UpdateMaster();
    register_spECG_Ledger();
    register_spGeneric_SaveDentalResult();
    register_spGeneric_SaveTeethResult();
    register_spGeneric_SaveDentalMedHistory();
    register_spGeneric_ClearPatientForDischarge();
    register_spRadio_RevokeNurseRequest();
    register_spGeneric_LoadDischargeNoticeCount();
}
