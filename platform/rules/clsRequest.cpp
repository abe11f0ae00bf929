/*
 * Builds the request window's history rows for one patient from the nurse communication file.
 * GetRequests chooses a filter by kind, runs one query, and then turns each row into the shown
 * layout. Dates go through shown, which formats stored text by hand and falls back to toDateTime.
 * User codes go through a per-call cache of employee names. HistoryColumns resolves the column
 * positions once, so the row loop indexes by number.
 */
#include "platform/rules/clsRequest.h"

#include "data/Connection.h"
#include "data/Formats.h"

#include <QHash>
#include <utility>

namespace {

void appendTwo(QString& out, int n)
{
    // Writes n as exactly two digits, so 7 becomes "07". It relies on n being 0 to 99, which
    // month, day, hour and minute are.
    out += QChar(u'0' + n / 10);
    out += QChar(u'0' + n % 10);
}

// A request's date and time as the history shows it ("mm/dd/yyyy hh:mm AM/PM"). The
// embedded database's stored text is written out by hand, as it stands: a patient's
// history has thousands of dates, each read at every activation of the window.
QString shown(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QString) {
        QDate date;
        QTime time;
        // The year bounds keep the year at four digits, so this path's text is exactly the 19
        // characters reserved.
        if (readStoredDateTime(QStringView(v.toString()).trimmed(), date, time) && date.year() >= 1000
            && date.year() <= 9999) {
            QString out;
            out.reserve(19);
            appendTwo(out, date.month());
            out += u'/';
            appendTwo(out, date.day());
            out += u'/';
            out += QString::number(date.year());
            out += u' ';
            // Hour 0 becomes 12 AM, 12 stays 12 PM, and 13 becomes 01 PM.
            const int hour = time.hour() % 12;
            appendTwo(out, hour == 0 ? 12 : hour);
            out += u':';
            appendTwo(out, time.minute());
            out += time.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM");
            return out;
        }
    }
    const QDateTime d = toDateTime(v);
    // Anything else, null included, is converted by toDateTime; an invalid result shows as empty
    // text.
    return d.isValid() ? data::formatDate(d, u"mm/dd/yyyy hh:mm AM/PM") : QString();
}

// The columns of the history's read, found by name once.
struct HistoryColumns {
    int requestNum, description, quantity, revenueId, requestDate, itemId, userId, processDate, processedBy,
        resultDate, resultBy, remarks;
    explicit HistoryColumns(const Recordset& rs)
    {
        auto at = [&](const char* name) {
            const int i = rs.columnIndex(QLatin1String(name));
            if (i < 0)
                rs.value(0, QLatin1String(name)); // throws the read's error
            return i;
        };
        requestNum = at("RequestNum");
        description = at("Description");
        quantity = at("Quantity");
        revenueId = at("RevenueID");
        requestDate = at("RequestDate");
        itemId = at("ItemID");
        userId = at("UserID");
        processDate = at("ProcessDate");
        processedBy = at("ProcessedBy");
        resultDate = at("ResultDate");
        resultBy = at("ResultBy");
        remarks = at("Remarks");
    }
};

} // namespace

Recordset clsRequest::GetRequests(Connection& c, const QString& idNum, const QString& kind) const
{
    QString which;
    // Only these three fixed strings are ever spliced into the SQL; the ID number always goes in
    // as a parameter.
    if (kind == QLatin1String("1"))
        which = QStringLiteral("N.RecordStatus = 'X' AND N.ResultDate IS NULL");
    else if (kind == QLatin1String("2"))
        which = QStringLiteral("COALESCE(N.RecordStatus, '') = ''");
    else if (kind == QLatin1String("3"))
        which = QStringLiteral("N.RecordStatus = 'X' AND N.ResultDate IS NOT NULL");
    QStringList fields{QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("QTY"),
                       QStringLiteral("DEPT"),             QStringLiteral("REQUEST DATE/TIME"),
                       QStringLiteral("Code"),             QStringLiteral("REQUESTED BY"),
                       QStringLiteral("PROCESS DATE/TIME"), QStringLiteral("PROCESSED BY"),
                       QStringLiteral("RESULT DATE/TIME"), QStringLiteral("RESULT BY"),
                       QStringLiteral("remarks")};
    const bool pending = kind == QLatin1String("2");
    if (pending)
        fields << QStringLiteral("RequestNum");
    // An unknown kind answers the same fields with no rows, without running a query.
    if (which.isEmpty())
        return Recordset(fields, {});

    const Recordset rs = c.Open(
        QStringLiteral("SELECT N.RequestNum, N.Description, N.Quantity, N.RevenueID, N.RequestDate, N.ItemID, N.UserID, "
                       "N.ProcessDate, N.ProcessedBy, N.ResultDate, N.ResultBy, N.Remarks"
                       " FROM Station..tbNurseCommunicationFile N WHERE N.IDNum = ? AND ")
            + which + QStringLiteral(" ORDER BY N.RequestDate, N.RequestNum"),
        {idNum.trimmed()});

    QVector<QVector<QVariant>> rows;
    rows.reserve(rs.RecordCount());
    if (rs.isEmpty())
        return Recordset(fields, std::move(rows));
    // The users by name, each read once: a history of a thousand requests names a
    // handful of users, and an employee may hold a row per department.
    QHash<QString, std::pair<QString, QString>> names;
    auto person = [&](int row, int userColumn) {
        const QVariant& id = rs.rowAt(row)[userColumn];
        const QString userId = rs.text(row, userColumn);
        // A null user column shows as its text, without a lookup.
        if (!id.isValid() || id.isNull())
            return userId;
        auto it = names.constFind(userId);
        if (it == names.cend()) {
            // MAX folds the several department rows one employee may have into a single row.
            const Recordset n = c.Open(QStringLiteral("SELECT MAX(LastName), MAX(FirstName) FROM Password..tbPasswordMain "
                                                      "WHERE EmployeeID = ?"),
                                       {id});
            // A miss is cached too, as an empty pair, so an unknown code is read once and then
            // shown as the code itself.
            it = names.insert(userId, n.isEmpty() ? std::pair<QString, QString>()
                                                  : std::pair{n.text(0, 0).trimmed(), n.text(0, 1).trimmed()});
        }
        const auto& [last, first] = *it;
        if (last.isEmpty() && first.isEmpty())
            return userId;
        // For example, last "LAST" and first "FIRST" give "LAST, FIRST"; with no first name, only
        // the last name is shown.
        return first.isEmpty() ? last : last + QStringLiteral(", ") + first;
    };
    const HistoryColumns col(rs);
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const QVector<QVariant>& r = rs.rowAt(i);
        const QVariant& quantity = r[col.quantity];
        // A null quantity stays null instead of becoming 0; any other quantity goes through
        // plainNumber.
        const bool noQuantity = !quantity.isValid() || quantity.isNull();
        QVector<QVariant> row;
        row.reserve(pending ? 12 : 11);
        // The pushed order must match fields above, column for column.
        row << r[col.description]
            << (noQuantity ? QVariant() : QVariant(data::plainNumber(rs.number(i, QStringLiteral("Quantity")))))
            << r[col.revenueId] << shown(r[col.requestDate]) << r[col.itemId] << person(i, col.userId)
            << shown(r[col.processDate]) << person(i, col.processedBy) << shown(r[col.resultDate])
            << person(i, col.resultBy) << r[col.remarks];
        // RequestNum is appended last only for kind 2, matching the extra field.
        if (pending)
            row << r[col.requestNum];
        rows.push_back(std::move(row));
    }
    return Recordset(fields, std::move(rows));
}
