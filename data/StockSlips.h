#pragma once

#include <QString>

class Connection;

/// The stock-card lines of a slip numbered in the recovery room's series.
///
/// A charge save in that series ("C55R") posts its stock-card lines under the other
/// number the same save took (the department's "G1042C", or the BIR number), a number no
/// master row carries; its master rows, bill lines and printed slip carry the RR number.
/// The two are paired through the lines' moment: for the patient, the item, the clerk
/// and the second of a stock line, the saves in the RR series took their two numbers in
/// the same order, so the k-th such stock number (in its series' order) is the k-th RR
/// slip's. Two saves in one second by one clerk for one patient and item are so told
/// apart. The charge slip report pairs them the same way in its own SQL.
///
/// Used by the posting side (a reprint, a cancel) and by the embedded database's
/// stand-ins alike: no widgets, the statements on the connection given.
namespace data {

/// `a` comes before `b` in a slip series: the shorter number first (G999C before
/// G1000C), numbers of one length as text.
bool slipNumberBefore(const QString& a, const QString& b);

/// The number the slip's stock-card lines carry: the slip's own, or for a slip of the RR
/// series the other number its save took; "" when the slip has no stock-card line.
QString stockNumberOfSlip(Connection& c, const QString& idNum, const QString& slip);

/// How the pairing reads the stock card and the master rows: freely (a reprint), or, inside
/// a transaction that then writes the stock card (a cancel), under locks held to its end.
enum class PairingRead { Free, Held };

/// The slip a stock-card line numbered `stockNumber` was saved and printed under: that
/// number itself, unless the line is one of a save in the RR series.
QString slipOfStockNumber(Connection& c, const QString& idNum, const QString& stockNumber,
                          PairingRead read = PairingRead::Free);

} // namespace data
