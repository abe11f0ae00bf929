#pragma once

#include "data/DentalRecord.h"
#include "results/rules/ResultBookkeeping.h"

#include <QVariant>
#include <optional>
#include <vector>

class Transaction;

/// The dental record's load and save, without widgets: the record travels as its 450
/// values in the order of `dental::record()` (texts as typed, ticks as "0" or "1").
namespace results {

using DentalValues = std::vector<QString>;

/// The values of a window just opened: a single blank in every text box, every date box
/// empty, nothing ticked.
DentalValues blankDentalRecord();

/// The six values that open every save statement.
struct DentalSaveHead {
    QString hospNum;
    QString idNum;
    QString resultId;
    QString revenueId;
    QString itemId; ///< the item box under the buttons, as the user left it
    QString refNum;
};

/// The arguments of one save statement: the head, then the statement's values by their
/// argument numbers.
QVariantList dentalStatementValues(dental::Statement statement, const DentalSaveHead& head, const DentalValues& values);

/// A loaded column as its box takes it: a tick "1" when the value is true, else "0"; a
/// text or date as text, a null as an empty text.
QString dentalBoxValue(dental::Kind kind, const QVariant& column);

/// A date box's value: its text as the mask shows it, or "" while no digit is typed (an
/// empty box is stored empty, not as its separators).
QString dateBoxValue(const QString& shownText);
/// A stored date as the masked box can show it ("03/10/2026", blanks where no digit
/// was typed); a date stored in another form is shown in that form when it reads as a
/// date; nothing when the text fits no date box (it is then kept as stored).
std::optional<QString> dateForBox(const QString& stored);
/// Whether a date box's shown text may be stored: every part typed whole is possible
/// ("13/45/2026", "02/30/2026", "00/00/0000" are not); parts left blank or typed in
/// part are kept as typed.
bool isPossibleBoxDate(const QString& shownText);

struct DentalRecordData {
    QString verifiedDate; ///< as the window's "Result Date" shows it
    DentalValues values;
};
/// The stored record of a result, or nothing when the hospital's load answers no row.
/// A row without one of the record's columns fails with DbError.
std::optional<DentalRecordData> LoadDentalRecord(const QString& hospNum, const QString& idNum, const QString& resultId);

/// The next dental result number: the highest all-digit result number of the dental
/// table plus one (1 for the first), read under the write lock of the save's
/// transaction so that no two saves draw the same number.
qlonglong GetNextDentalResultID(Transaction& saving);

/// Saves the record of an exam: its three statements and the result bookkeeping (the
/// number of a new result, the master row of a cash patient's first result, the cash
/// link, the master update, the audit line) as one transaction. `header` carries the
/// exam as the work list handed it (its item code books the result); `itemBox` is what
/// the record's own item box holds. Answers the result's number. A refusal is thrown as
/// AppError before anything is written; a database failure leaves nothing written.
QString SaveDentalRecord(const ResultHeader& header, const QString& itemBox, const DentalValues& values);

} // namespace results
