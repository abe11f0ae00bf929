#pragma once

#include "data/EntryGrid.h"
#include "data/Money.h"
#include "data/Recordset.h"

#include <QString>
#include <optional>

/// Cancelling a posted charge line: the checks, and the stock or billing reversal with
/// its audit line in one transaction.
namespace posting {

/// A line of the posted-charges list, as its cells read.
struct PostedLine {
    QString revenueId;  ///< column 1
    QString itemId;     ///< column 2
    QString quantity;   ///< column 4
    QString amount;     ///< column 5
    QString slip;       ///< column 6
    QString location;   ///< column 9: not empty for a line posted through the stock card
    QString dosage;     ///< column 11, when the list has one
    QString description; ///< column 3: named in the cancel question
};

/// The patient and clerk the cancel is for.
struct CancelContext {
    QString hospNum;
    QString idNum;
    QString room;
    QString userId;
};

/// The patient's posted charges under a revenue, as the posted-charges list shows them
/// (`Clinical_Area..spGeneric_ListAllCharges`).
Recordset PostedCharges(const QString& hospNum, const QString& idNum, const QString& revenueId);

/// The line already has a cancelling (negative) line on either bill or the stock card.
///
/// A slip may carry several lines of one department and item (free amounts and
/// miscellaneous charges have no item code; a package may add an exam given again):
/// given the listed line's amount, the line counts as cancelled only when the slip's
/// cancellings of that amount are as many as its charges of it, so each such line can
/// be cancelled once. Without an amount, or when no charge of that amount is found, any
/// cancelling line of the department and item on the slip counts.
bool CheckCancelCharges(const QString& idNum, const QString& revenueId, const QString& itemId, const QString& refNum,
                        const QString& amount = QString());
/// The slip carries a credit line on either bill.
bool SlipHasCredits(const QString& slip, const QString& idNum);
/// What is left of the line to cancel, as the database reckons it; nothing when it
/// answers no row. Reads only.
std::optional<data::Money> RemainingAmount(const QString& idNum, const PostedLine& line);

/// The line of row `row` of a posted-charges list (`PostedCharges`, its columns from 1
/// on), as its cells read; the stock columns only when the list has them.
PostedLine postedLineOf(const data::GridCells& list, int row, int cols);

/// The number the slip of a posted line was printed under: the line's own slip number,
/// except for a stock-card line of a save numbered in the recovery room's series, which
/// carries the department's number of that save; its slip is the save's own number, the
/// one its master rows (the same items, clerk and moment) carry.
QString PrintedSlipNumber(const QString& idNum, const QString& slip);

/// How the clerk's cancel of a posted line ended.
enum class CancelOutcome {
    AlreadyCancelled, ///< "You have already Cancelled this item!" (now or meanwhile)
    NothingLeft,      ///< "Can't Cancel this Charges. The Total Amount is already Zero!"
    Declined,         ///< the clerk answered No
    Cancelled,
};
/// The cancel a charge window's "C&ancel Charges" runs on a posted line: the checks
/// with their messages, the question, then `CancelLine`. Nothing is asked or written
/// for a line already cancelled or with nothing left. A database error throws, its
/// message saying first that the charge stays posted and nothing was changed.
CancelOutcome CancelPostedLine(const CancelContext& ctx, const PostedLine& line);

/// Cancels the line in one transaction: when the slip carries credits its discount is
/// recomputed first (the line's share given back), then a stock line goes back on the
/// stock card (negated quantity and amount) and any other line is credited on the bill;
/// then the audit line.
/// False, with nothing written, when the line turns out to be cancelled already
/// (another workstation got there first). A database error rolls back and throws.
bool CancelLine(const CancelContext& ctx, const PostedLine& line);

}
