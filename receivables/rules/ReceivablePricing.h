#pragma once

#include "data/Money.h"
#include "pricing/rules/ItemPricing.h"

#include <QString>
#include <QVector>

/// How the receivable charge window finds and prices a row's item: which departments'
/// codes are exams and services of the code search and which are stock items, the
/// drug pick list's location, and the receivable price table (older than Post
/// Charges': exams by the classes A to E and H only, the company's agreed rate for
/// exams, the HMO, intensive-care and emergency-room rules for other revenue only).
namespace receivables {

/// The code-search kind of a department's exams and services: the nine exam catalogues,
/// other revenue for any other department, 0 for the drug departments ("PH", "DA",
/// "MN", "LM", "LC", "RS", "UR"), whose codes only the drug components find.
int departmentSearchKind(const QString& department);

/// Departments whose drugs and supplies are always chosen from the drug pick list
/// ("DA", "RS", "DZ", "MN", "LC", "LM", "UR").
bool alwaysPicksFromList(const QString& department);
/// The row's item is a drug or supply: a department of the drug pick list, or a
/// department with an inventory location. The emergency room ("EM") is neither by its
/// code: its drug search writes nothing, so without a location its rows are services.
bool isStockRow(const QString& department, const QString& location);
/// The recovery room ("RS") lists the stock of this location, whatever its own.
inline const QString& RecoveryRoomListLocation()
{
    static const QString location = QStringLiteral("134");
    return location;
}
/// The pick list's location for a row: "RS" lists `RecoveryRoomListLocation`, every
/// other department its own location.
QString pickListLocation(const QString& department, const QString& rowLocation);
/// The stock item's price for the patient: the out-patient price for an out-patient
/// visit (an ID number ending in "B"), the in-patient price otherwise.
data::Money stockItemPrice(const QString& idNum, data::Money sellingPriceIn, data::Money sellingPriceOut);

/// The receivable price table, in the order it runs (`pricing::PriceItem`):
/// - exams of "LB", "PA", "PT", "XR", "CT", "US", "NU", "HS": the rate of the class
///   letter for the classes A to E and H; any other class (F, G, I, J, none) prices
///   them at 0 here;
/// - audiometry ("AU"): RateA, or RateG with `IsAllowAssessmentRateG`, every class;
/// - every exam: the company's agreed rate instead while the company lets the patient
///   be charged extra items (even a rate of 0);
/// - other revenue, with socialized pricing: an out-patient on an HMO account the HMO
///   rate I (emergency room) or H, any other out-patient RateA; an in-patient on an HMO
///   account the HMO intensive-care rate in intensive care, else the HMO rate of the
///   class A to J; any other in-patient the intensive-care rate in intensive care, else
///   the class rate A to J;
/// - other revenue without it: an emergency-room out-patient RateI, any other
///   out-patient RateA, an in-patient the class rate A to J.
/// A class with no rate leaves the price at 0.
const QVector<pricing::PriceRule>& ReceivablePriceRules();

}
