#pragma once

#include <QString>

/// One-statement checks for drugs and supplies: the inventory location of a revenue,
/// pharmacy revenues, and the formulary (PNF), PHIC-coverage and hemodialysis tests
/// behind the question "... is not under PNF List. Do you want to Proceed?".

/// The inventory location of a revenue (the code is trimmed); empty when it has none.
/// A location found is also kept as the run's `RevenueLocationID`; none leaves that as
/// it was.
QString LoadRevenueLocation(const QString& revenueCode);
/// The revenue draws on the pharmacy's stock card.
bool IsPharmacyRevenue(const QString& revenueCode);
/// The drug is on the national formulary (PNF) list.
bool IsPNFDrug(const QString& drugCode);
/// The patient (admission or visit number) has valid PHIC coverage.
bool IsValidPHICPatient(const QString& idNum);
/// The quantity on hand of an item at an inventory location; 0 without a stock row.
double StockOnHand(const QString& itemId, const QString& locationId);
/// The drug (code trimmed) belongs to the hemodialysis classification the formulary
/// check applies to.
bool IsHemodialysisClassification(const QString& drugCode);
