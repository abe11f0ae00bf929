/*
 * Builds and fills the embedded dental table. createStatement turns the head columns, the
 * verification date and each record item into one CREATE TABLE. save writes the items of one save
 * statement into a result's row. It tries an UPDATE on the row's key first and, when no row
 * changed, INSERTs the whole head. Only that insert sets the verification date, so later saves
 * keep the first one.
 */
#include "db/procs/support/DentalRecordTable.h"

#include "data/Connection.h"
#include "db/StandIns.h"

#include <QStringList>

using namespace dental;

namespace DentalRecordTable {

QString createStatement()
{
    QStringList columns;
    // Head columns are short texts; the verification date follows them, then every item of the
    // record in its mapping order.
    for (const char* head : HeadColumns)
        columns << QStringLiteral("    %1 VARCHAR(20)").arg(QLatin1String(head));
    columns << QStringLiteral("    %1 DATETIME").arg(QLatin1String(kVerifiedDateColumn));
    // Ticks are bits (a "1" saved reads back as true); dates and texts keep their text.
    for (const Item& item : record())
        columns << QStringLiteral("    %1 %2").arg(item.column, item.kind == Kind::Flag ? QStringLiteral("BIT")
                                                                                   : QStringLiteral("TEXT"));
    return QStringLiteral("CREATE TABLE %1 (\n%2\n);\n").arg(recordTable(), columns.join(QStringLiteral(",\n")));
}

void save(Connection& c, Statement statement, const QVariantList& args)
{
    using StandIns::arg;
    QStringList names;
    QVariantList values;
    // Only the items of this statement are written, so other statements' columns of an existing
    // row stay as they were.
    for (const Item& item : record()) {
        if (item.statement != statement)
            continue;
        names << item.column;
        // An item's argument is its 1-based position among the save's arguments, while arg counts
        // from 0, hence the minus one.
        values << arg(args, item.argument - 1);
    }
    const QVariantList key{arg(args, 0), arg(args, 1), arg(args, 2)};
    const QVariantList rest{arg(args, 3), arg(args, 4), arg(args, 5)};

    QStringList sets{QStringLiteral("RevenueID = ?"), QStringLiteral("ItemID = ?"), QStringLiteral("RefNum = ?")};
    for (const QString& n : names)
        sets << n + QStringLiteral(" = ?");
    // Parameters follow the placeholders: revenue, item and reference number (arguments 3 to 5),
    // the items' values, then the key of hospital number, ID number and result number (arguments 0
    // to 2).
    const int changed = c.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE HospNum = ? AND IDNum = ? AND ResultID = ?")
                                      .arg(recordTable(), sets.join(QStringLiteral(", "))),
                                  rest + values + key);
    if (changed > 0)
        return;
    QStringList all;
    for (const char* head : HeadColumns)
        all << QLatin1String(head);
    all << QLatin1String(kVerifiedDateColumn) << names;
    QStringList marks;
    for (int i = 0; i < all.size(); ++i)
        marks << QStringLiteral("?");
    // The values run key, rest, date, items, so HeadColumns must name the key's three columns and
    // then the rest's, in that order.
    c.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(recordTable(), all.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
              key + rest + QVariantList{c.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))} + values);
}

} // namespace DentalRecordTable
