#pragma once

/// Copies the hospital's settings row (`Clinical_Area..tbHospitalInfo`) into the
/// program-wide flags `AllowZeroOnHand`, `IsAllowHMORate`, `IsAllowHMOPriceToAllPatients`,
/// `ActivatePNF` and `IsForBIR`. Callers run it right before they read a flag, so a change
/// in the table counts from the next lookup or save on. Answers false when the table has
/// no row; the flags then keep their last values. A NULL column reads as off.
bool LoadHospitalSettings();

/// The inventory switch '89' of `INVENTORY..tbInvSwitch` (off when the row is missing or
/// its value is NULL or 0). The charge windows read it once when they load.
bool IsInventorySwitchOn();
