#include "pricing/rules/modHospitalSettings.h"

#include "data/Connection.h"
#include "data/Globals.h"

HospitalSettings LoadHospitalSettings()
{
    const Recordset rs = CurrentConnection().Open(QStringLiteral(
        "SELECT AllowZeroOnHand, IsAllowHMORate, IsAllowHMOPriceToAllPatients, ActivatePNF, isForBIR "
        "FROM Clinical_Area..tbHospitalInfo"));
    if (!rs.isEmpty()) {
        // The module settings loader writes IsAllowHMORate too; the hospital's row wins
        // from the first lookup on, as the pricing expects.
        G.AllowZeroOnHand = rs.flag(0, QStringLiteral("AllowZeroOnHand"));
        G.IsAllowHMORate = rs.flag(0, QStringLiteral("IsAllowHMORate"));
        G.IsAllowHMOPriceToAllPatients = rs.flag(0, QStringLiteral("IsAllowHMOPriceToAllPatients"));
        G.ActivatePNF = rs.flag(0, QStringLiteral("ActivatePNF"));
        G.IsForBIR = rs.flag(0, QStringLiteral("isForBIR"));
    }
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
    const Recordset rs = CurrentConnection().Open(QStringLiteral(
        "SELECT COALESCE(KeyValue, 0) AS KeyValue FROM INVENTORY..tbInvSwitch WHERE IDKey = '89'"));
    return !rs.isEmpty() && rs.flag(0, QStringLiteral("KeyValue"));
}
