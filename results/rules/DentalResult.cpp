/*
 * Converts the dental record between its stored columns, the window's box texts and the three save
 * statements, and numbers dental results. Every value list follows dental::record() order, so
 * index i means the same item in blankDentalRecord, LoadDentalRecord, dentalStatementValues and
 * SaveDentalRecord. dateForBox shapes a stored date for a masked box, and dateBoxValue and
 * isPossibleBoxDate judge what a box shows before it is stored. SaveDentalRecord hands
 * ResultBookkeeping a writer that runs the Charts, Examinations and History statements, and
 * GetNextDentalResultID must run inside that same save's transaction.
 */
#include "results/rules/DentalResult.h"

#include "data/AppError.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Formats.h"
#include "data/Recordset.h"

#include <QDate>
#include <QRegularExpression>

namespace results {

using namespace dental;

DentalValues blankDentalRecord()
{
    DentalValues out;
    out.reserve(record().size());
    // One value per item in record() order, and the kind alone decides it: a date box starts
    // empty, a text box holds one space and a tick box is unticked.
    for (const Item& item : record()) {
        switch (item.kind) {
        case Kind::Date: out.emplace_back(QLatin1String("")); break;
        case Kind::Text: out.emplace_back(QStringLiteral(" ")); break;
        case Kind::Flag: out.emplace_back(QStringLiteral("0")); break;
        }
    }
    return out;
}

QVariantList dentalStatementValues(Statement statement, const DentalSaveHead& head, const DentalValues& values)
{
    // Checked before any slot is filled, because a short list would make values[i] read past its
    // end.
    if (values.size() != record().size())
        throw AppError(QStringLiteral("The dental record holds %1 values instead of %2.").arg(values.size()).arg(record().size()));
    // The list is sized by this statement's own argument count. The head fills slots 0 to 5, and
    // each item of this statement lands at its 1-based argument number, so an item numbered 7 goes
    // to slot 6, right after the head. Items of the other two statements are skipped.
    QVariantList out(valueCount(statement));
    out[0] = head.hospNum;
    out[1] = head.idNum;
    out[2] = head.resultId;
    out[3] = head.revenueId;
    out[4] = head.itemId;
    out[5] = head.refNum;
    for (size_t i = 0; i < record().size(); ++i) {
        const Item& item = record()[i];
        if (item.statement == statement)
            out[item.argument - 1] = values[i];
    }
    return out;
}

QString dentalBoxValue(Kind kind, const QVariant& column)
{
    if (kind == Kind::Flag) {
        // A missing or null tick reads as unticked.
        if (!column.isValid() || column.isNull())
            return QStringLiteral("0");
        if (column.metaType().id() == QMetaType::Bool)
            return column.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        // Any other form counts by its trimmed text. "1" or "true" in any case ticks, so " TRUE "
        // gives "1", while "Y" or "2" gives "0".
        const QString t = column.toString().trimmed();
        const bool ticked = t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        return ticked ? QStringLiteral("1") : QStringLiteral("0");
    }
    if (!column.isValid() || column.isNull())
        return QLatin1String("");
    return column.toString();
}

QString dateBoxValue(const QString& shownText)
{
    // A single digit anywhere keeps the whole masked text, separators and blanks included. So "03/
    // /    " is stored as shown, while "  /  /    " becomes empty.
    for (const QChar c : shownText)
        if (c.isDigit())
            return shownText;
    return QLatin1String("");
}

bool isPossibleBoxDate(const QString& shownText)
{
    const QStringList parts = shownText.split(QLatin1Char('/'));
    // Text that does not split into exactly three parts passes only when it holds no digit.
    if (parts.size() != 3)
        return dateBoxValue(shownText).isEmpty();
    // A part typed whole is judged; a part left blank or typed in part is the
    // examiner's to finish and is kept as typed.
    auto whole = [](const QString& part) -> std::optional<int> {
        // A part holding a blank or any other non-digit, such as "3 ", is left unjudged.
        for (const QChar c : part)
            if (!c.isDigit())
                return std::nullopt;
        return part.toInt();
    };
    const std::optional<int> month = whole(parts[0]);
    const std::optional<int> day = whole(parts[1]);
    const std::optional<int> year = whole(parts[2]);
    if (month && (*month < 1 || *month > 12))
        return false;
    if (year && *year < 1)
        return false;
    if (day) {
        // The longest month the typed parts allow: February of a leap year when the
        // year is not typed yet.
        const int longest = month ? QDate(year.value_or(2000), *month, 1).daysInMonth() : 31;
        // Worked: "02/30/    " leaves the year unjudged, so February 2000 gives 29 days and day 30
        // is refused. "  /31/2026" has no month, so 31 is the limit and the date passes.
        if (*day < 1 || *day > longest)
            return false;
    }
    return true;
}

std::optional<QString> dateForBox(const QString& stored)
{
    static const QRegularExpression fits(QStringLiteral("^[0-9 ]{2}/[0-9 ]{2}/[0-9 ]{4}$"));
    // An empty text, or one already in the mask's shape (digits or blanks in 2/2/4 places), is
    // shown unchanged.
    if (stored.isEmpty() || fits.match(stored).hasMatch())
        return stored;
    // Otherwise a month/day/year text without leading zeros, such as "3/10/2026", is tried first
    // and shown as "03/10/2026". toDateTime is the second try.
    QDate d = QDate::fromString(stored.trimmed(), QStringLiteral("M/d/yyyy"));
    if (!d.isValid())
        d = toDateTime(stored).date();
    if (d.isValid())
        return d.toString(QStringLiteral("MM/dd/yyyy"));
    return std::nullopt;
}

namespace {

QString verifiedText(const QVariant& v)
{
    // A null gives an empty date. A value toDateTime reads is shown in the stored date-time
    // format, and anything else as its own text.
    if (!v.isValid() || v.isNull())
        return QLatin1String("");
    const QDateTime d = toDateTime(v);
    return d.isValid() ? data::formatDate(d, data::fmt::StoredDateTime) : v.toString();
}

} // namespace

std::optional<DentalRecordData> LoadDentalRecord(const QString& hospNum, const QString& idNum, const QString& resultId)
{
    // Only the first row is read. Each box value comes from that row's column for its item, in
    // record() order.
    const Recordset rs = CurrentConnection().CallProc(loadProcedure(), {hospNum, idNum, resultId});
    if (rs.isEmpty())
        return std::nullopt;
    DentalRecordData out;
    out.verifiedDate = verifiedText(rs.value(0, QLatin1String(kVerifiedDateColumn)));
    out.values.reserve(record().size());
    for (const Item& item : record())
        out.values.push_back(dentalBoxValue(item.kind, rs.value(0, item.column)));
    return out;
}

qlonglong GetNextDentalResultID(Transaction& saving)
{
    Connection& c = saving.connection();
    // Refused outside an open transaction, because the UPDLOCK, HOLDLOCK hint keeps the table
    // locked only until the enclosing transaction ends.
    if (!saving.isActive() || c.transactionDepth() == 0)
        throw DbError(QStringLiteral("dental result number"),
                      QStringLiteral("A result number is taken only inside the save's transaction."));
    // Only numbers made of digits alone count (at most nine, so that they fit the
    // number type of either engine); the digits are taken out one by one, which both
    // engines write alike. The CASE keeps the conversion away from any other text. The
    // embedded file keeps this very expression in an index, so the highest number is
    // read at the index's end: the two are changed together.
    QString digitsOut = QStringLiteral("ResultID");
    // Wraps ResultID in ten nested REPLACE calls, one per digit. "123" reduces to '' and counts;
    // "12A" reduces to 'A' and is skipped. The LIKE test also skips any text of ten characters or
    // more.
    for (char d = '0'; d <= '9'; ++d)
        digitsOut = QStringLiteral("REPLACE(%1, '%2', '')").arg(digitsOut).arg(QLatin1Char(d));
    const QVariant highest = c.scalar(
        QStringLiteral("SELECT MAX(CASE WHEN ResultID <> '' AND ResultID NOT LIKE '__________%' AND %1 = '' "
                       "THEN CAST(ResultID AS INT) END) AS Highest FROM %2 WITH (UPDLOCK, HOLDLOCK)")
            .arg(digitsOut, recordTable()));
    // MAX answers null when no row qualifies, so the first dental result is number 1. Otherwise
    // the highest, say 41, gives 42.
    if (!highest.isValid() || highest.isNull())
        return 1;
    return highest.toLongLong() + 1;
}

QString SaveDentalRecord(const ResultHeader& header, const QString& itemBox, const DentalValues& values)
{
    // Checked before the bookkeeping opens its transaction, so a record of the wrong size writes
    // nothing.
    if (values.size() != record().size())
        throw AppError(QStringLiteral("The dental record holds %1 values instead of %2.").arg(values.size()).arg(record().size()));
    const ResultBookkeeping bookkeeping(ResultWindowKind::Dental);
    return bookkeeping.save(header, [&](Connection& c, const QString& id) {
        // The revenue slot carries the exam's department, and the item slot carries the record's
        // own item box, not header.itemId. The statements run in Charts, Examinations, History
        // order inside the one transaction.
        const DentalSaveHead head{header.hospNum, header.idNum, id, header.department, itemBox, header.refNum};
        for (const Statement s : {Statement::Charts, Statement::Examinations, Statement::History})
            c.CallProc(saveProcedure(s), dentalStatementValues(s, head, values));
    });
}

} // namespace results
