#pragma once

/// The hospital's settings row (`Clinical_Area..tbHospitalInfo`) as a caller uses it.
struct HospitalSettings {
    bool AllowZeroOnHand = false;
    bool IsAllowHMORate = false;
    bool IsAllowHMOPriceToAllPatients = false;
    bool ActivatePNF = false;
    bool IsForBIR = false;
    /// False when the table had no row: the flags are then the program-wide values as
    /// they were.
    bool rowRead = false;
    explicit operator bool() const { return rowRead; }
};

/// Reads the hospital's settings row and answers its five flags. Callers run it right
/// before they use a flag, so a change in the table counts from the next lookup or save
/// on. The program-wide flags of the same names (`G.AllowZeroOnHand`, ...) follow the
/// row read, and are what it answers when the table has no row (they keep their last
/// values then). A NULL column reads as off.
HospitalSettings LoadHospitalSettings();

/// The inventory switch '89' of `INVENTORY..tbInvSwitch` (off when the row is missing or
/// its value is NULL or 0). The charge windows read it once when they load.
bool IsInventorySwitchOn();

/// What the program reads once at start, after the login: the hospital's information
/// row (`Patient_Data..tbHospitalInfo`: its name and address, `isHmoRate`, the client's
/// name, the server of the in-house components, the drug list by generic name) and the
/// module's settings (`Clinical_Area..TbGenericModuleSettings`). A missing row stops the
/// start with a DbError that says so.
void LoadHospitalInfo();
void LoadModuleSettings();
