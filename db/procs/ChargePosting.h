#pragma once

/// The stand-ins of the charge save's and cancel's procedures that take more than one statement
/// (the SQL ones are files of db/procs/<Database>/), one source file each.
void registerChargePostingStandIns();

void register_fn_DateOfText();
void register_spGeneric_AppendCharging();
void register_spGeneric_Radio_SaveINCharge();
void register_spGeneric_Radio_SaveOutCharge();
void register_OPDRegistration_UpdateCharging();
void register_opd_autorecompute_discount();
