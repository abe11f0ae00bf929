/*
 * One-query lookups against the revenue and inventory tables and the formulary, PHIC and
 * hemodialysis procedures. The procedure checks count any returned row as yes, whatever it holds.
 * LoadRevenueLocation also records a found location through noteRevenueLocation.
 */
#include "pricing/rules/modDrugChecks.h"

#include "data/Connection.h"
#include "pricing/rules/ItemLookup.h"

QString LoadRevenueLocation(const QString& revenueCode)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT COALESCE(LocationID, '') AS LocationID FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ?"),
        {revenueCode.trimmed()});
    // No revenue row and an empty location both answer an empty string. Only a non-empty location
    // is recorded, so an earlier recorded location stays.
    if (rs.isEmpty())
        return QString();
    const QString location = rs.text(0, QStringLiteral("LocationID"));
    if (!location.isEmpty())
        pricing::noteRevenueLocation(location);
    return location;
}

bool IsPharmacyRevenue(const QString& revenueCode)
{
    // The code is passed untrimmed here, as in IsPNFDrug and IsValidPHICPatient.
    return !CurrentConnection()
                .Open(QStringLiteral("SELECT 1 AS Found FROM BUILD_FILE..tbCoRevenueCode "
                                     "WHERE RevenueID = ? AND StockCardRevenueID = 'PH'"),
                      {revenueCode})
                .isEmpty();
}

bool IsPNFDrug(const QString& drugCode)
{
    return CurrentConnection().CallProc(QStringLiteral("Station..CheckIfPNF"), {drugCode}).RecordCount() > 0;
}

bool IsValidPHICPatient(const QString& idNum)
{
    return CurrentConnection().CallProc(QStringLiteral("Station..CheckIfValidPHICPatient"), {idNum}).RecordCount() > 0;
}

bool IsHemodialysisClassification(const QString& drugCode)
{
    return CurrentConnection()
               .CallProc(QStringLiteral("Hemodialysis..CheckClassificationType"), {drugCode.trimmed()})
               .RecordCount() > 0;
}

double StockOnHand(const QString& itemId, const QString& locationId)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT COALESCE(OnHand, 0) AS Onhand FROM INVENTORY..tbinvent WHERE ItemID = ? AND LocationID = ?"),
        {itemId, locationId});
    // A missing row counts as zero on hand, and COALESCE turns a NULL OnHand into 0 too.
    return rs.isEmpty() ? 0 : rs.number(0, QStringLiteral("Onhand"));
}
