/*
 * Loads settings rows into the program-wide G values. LoadHospitalInfo and LoadModuleSettings
 * throw DbError when their table is empty, while LoadHospitalSettings accepts a missing row and
 * falls back on G. Both LoadHospitalSettings and LoadModuleSettings write G.IsAllowHMORate, so G
 * holds whatever the last of them to run read. Every call reads its table again; nothing is cached
 * here.
 */
#include "pricing/rules/modHospitalSettings.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Globals.h"

HospitalSettings LoadHospitalSettings()
{
    const Recordset rs = CurrentConnection().Open(QStringLiteral(
        "SELECT AllowZeroOnHand, IsAllowHMORate, IsAllowHMOPriceToAllPatients, ActivatePNF, isForBIR "
        "FROM Clinical_Area..tbHospitalInfo"));
    // Without a row the G values are left as they were, and the struct below still copies them.
    // rowRead tells the caller which case it got.
    if (!rs.isEmpty()) {
        // The module settings loader writes IsAllowHMORate too; the hospital's row wins
        // from the first lookup on, as the pricing expects.
        G.AllowZeroOnHand = rs.flag(0, QStringLiteral("AllowZeroOnHand"));
        G.IsAllowHMORate = rs.flag(0, QStringLiteral("IsAllowHMORate"));
        G.IsAllowHMOPriceToAllPatients = rs.flag(0, QStringLiteral("IsAllowHMOPriceToAllPatients"));
        G.ActivatePNF = rs.flag(0, QStringLiteral("ActivatePNF"));
        G.IsForBIR = rs.flag(0, QStringLiteral("isForBIR"));
    }
    // The struct is built from G rather than from rs, so the found and missing cases share one
    // path.
    HospitalSettings s;
    s.AllowZeroOnHand = G.AllowZeroOnHand;
    s.IsAllowHMORate = G.IsAllowHMORate;
    s.IsAllowHMOPriceToAllPatients = G.IsAllowHMOPriceToAllPatients;
    s.ActivatePNF = G.ActivatePNF;
    s.IsForBIR = G.IsForBIR;
    s.rowRead = !rs.isEmpty();
    return s;
}

bool IsInventorySwitchOn()
{
    // COALESCE maps a NULL KeyValue to 0, and a missing row gives an empty set; either way the
    // switch reads as off.
    const Recordset rs = CurrentConnection().Open(QStringLiteral(
        "SELECT COALESCE(KeyValue, 0) AS KeyValue FROM INVENTORY..tbInvSwitch WHERE IDKey = '89'"));
    return !rs.isEmpty() && rs.flag(0, QStringLiteral("KeyValue"));
}

void LoadHospitalInfo()
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT GETDATE() AS LoginDate, Company, Address1, isHmoRate, ClientName, MTSServerName, ByGeneric "
                       "FROM Patient_Data..tbHospitalInfo"));
    // An empty table stops the start rather than leaving the hospital's name and flags blank.
    if (rs.isEmpty())
        throw DbError(QStringLiteral("start-up"),
                      QStringLiteral("The hospital information is missing: Patient_Data..tbHospitalInfo holds no row.\n"
                                     "Brevanta cannot start without it. Please call the system administrator."));
    // A missing value reads as empty text or false.
    G.HospitalName = rs.text(0, QStringLiteral("Company"));
    G.HospitalAddress = rs.text(0, QStringLiteral("Address1"));
    G.IsHmoRate = rs.flag(0, QStringLiteral("isHmoRate"));
    G.ClientName = rs.text(0, QStringLiteral("ClientName"));
    G.MTSServerName = rs.text(0, QStringLiteral("MTSServerName"));
    G.DrugListByGeneric = rs.flag(0, QStringLiteral("ByGeneric"));
}

void LoadModuleSettings()
{
    const Recordset rs = CurrentConnection().Open(QStringLiteral(
        "SELECT COALESCE(AllowSingleRevenue, 0) AS AllowSingleRevenue, "
        "COALESCE(IsAllowShowLabSpecimen, 0) AS IsAllowShowLabSpecimen, "
        "COALESCE(IsAllowShowDiscount, 0) AS IsAllowShowDiscount, "
        "COALESCE(IsAllowChargeChangePrice, 0) AS IsAllowChargeChangePrice, "
        "COALESCE(isAllowNewStatRate, 0) AS isAllowNewStatRate, "
        "COALESCE(IsAllowAssessmentRateG, 0) AS IsAllowAssessmentRateG, "
        "COALESCE(IsAllowHMORate, 0) AS IsAllowHMORate, "
        "COALESCE(AllowHmoSocializedPricing, 0) AS AllowHmoSocializedPricing "
        "FROM Clinical_Area..TbGenericModuleSettings"));
    // The same guard as for the hospital information: without this row no module flag would be
    // set, so the start fails with a DbError.
    if (rs.isEmpty())
        throw DbError(QStringLiteral("start-up"),
                      QStringLiteral("The module settings are missing: Clinical_Area..TbGenericModuleSettings holds no row.\n"
                                     "Brevanta cannot start without them. Please call the system administrator."));
    // Any value other than 0 switches a setting on.
    auto on = [&](const char* column) { return rs.number(0, QString::fromLatin1(column)) != 0; };
    G.AllowSingleRevenue = on("AllowSingleRevenue");
    G.IsAllowShowLabSpecimen = on("IsAllowShowLabSpecimen");
    G.IsAllowShowDiscount = on("IsAllowShowDiscount");
    G.IsAllowNewStatRate = on("isAllowNewStatRate");
    // Replaces any value LoadHospitalSettings set; the hospital row takes over again at its next
    // lookup.
    G.IsAllowHMORate = on("IsAllowHMORate");
    G.IsAllowAssessmentRateG = on("IsAllowAssessmentRateG");
    G.AllowHmoSocializedPricing = on("AllowHmoSocializedPricing");
}
