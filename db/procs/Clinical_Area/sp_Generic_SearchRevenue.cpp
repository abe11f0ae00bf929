#include "db/StandIns.h"

#include "data/TextCollation.h"

// Clinical_Area..sp_Generic_SearchRevenue (mode, code):
// - mode '1': the revenue's row (RevenueID, Revenue, WithItems, SearchInventory,
//   LocationID, InvCode) when the code is exactly an active charge revenue (letter case
//   aside), no row otherwise. Credit revenues (the discount codes) are no department a
//   charge can be posted to and are not found.
// - mode '2': one row whose recCount counts the active charge revenues the text may have
//   meant: those whose code begins with the trimmed text or whose name holds it, letter
//   case aside. The text is only ever compared, so quotes, "%" or "_" in it match
//   themselves and nothing else. An empty text counts every revenue.
// Any other mode answers no row.
namespace {

const QString kRevenues = QStringLiteral(
    "SELECT RevenueID, ItemName AS Revenue, WithItems, SearchInventory, LocationID, InvCode "
    "FROM Build_File..tbCoRevenueCode "
    "WHERE COALESCE(RecordStatus, 'A') = 'A' AND COALESCE(DRCR, 'D') <> 'C'");

bool startsWith(const QString& text, const QString& part)
{
    return text.size() >= part.size() && TextCollation::compare(text.left(part.size()), part) == 0;
}

bool holds(const QString& text, const QString& part)
{
    for (qsizetype i = 0; i + part.size() <= text.size(); ++i)
        if (TextCollation::compare(text.mid(i, part.size()), part) == 0)
            return true;
    return false;
}

Recordset searchRevenue(Connection& c, const QVariantList& args)
{
    const QString mode = StandIns::arg(args, 0).trimmed();
    const QString code = StandIns::arg(args, 1);
    if (mode == QLatin1String("1"))
        return c.Open(kRevenues + QStringLiteral(" AND RevenueID = ?"), {code});
    if (mode != QLatin1String("2"))
        return {};
    const QString typed = code.trimmed();
    const Recordset all = c.Open(kRevenues);
    int count = 0;
    for (int r = 0; r < all.RecordCount(); ++r)
        if (startsWith(all.text(r, QStringLiteral("RevenueID")), typed) || holds(all.text(r, QStringLiteral("Revenue")), typed))
            ++count;
    return Recordset({QStringLiteral("recCount")}, {{QVariant(count)}});
}

} // namespace

void register_sp_Generic_SearchRevenue()
{
    StandIns::addProc(QStringLiteral("Clinical_Area..sp_Generic_SearchRevenue"), searchRevenue);
}
