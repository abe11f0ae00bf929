/*
 * Answers yes-or-no questions about revenues, drugs and patients from the database. Each function
 * runs one query or stored procedure and reports whether it returned a row. LoadRevenueLocation
 * alone has a side effect: it stores the revenue's location in the program-wide RevenueLocationID.
 */
#include "pricing/modDrugChecks.h"

#include "data/Connection.h"
#include "data/Globals.h"

bool LoadRevenueLocation(const QString& revenueCode)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT COALESCE(LocationID, '') AS LocationID FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ?"),
        {revenueCode.trimmed()});
    if (rs.isEmpty())
        return false;
    const QString location = rs.text(0, QStringLiteral("LocationID"));
    // COALESCE turns a null location into an empty one. A revenue without a location therefore
    // answers false and leaves the previous RevenueLocationID in place.
    if (location.isEmpty())
        return false;
    G.RevenueLocationID = location;
    return true;
}

bool IsPharmacyRevenue(const QString& revenueCode)
{
    return !CurrentConnection()
                .Open(QStringLiteral("SELECT 1 AS Found FROM BUILD_FILE..tbCoRevenueCode "
                                     "WHERE RevenueID = ? AND StockCardRevenueID = 'PH'"),
                      {revenueCode})
                .isEmpty();
}

// True when the procedure returns at least one row for the drug code.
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
