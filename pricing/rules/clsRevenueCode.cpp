/*
 * Checks a typed department code against the revenue search procedure. Mode "1" fetches the
 * revenue row and mode "2" counts the candidates. The dialog is handed the mode "0" query. The
 * stored properties change only when the row taken has a non-empty RevenueID.
 */
#include "pricing/rules/clsRevenueCode.h"

#include "data/Connection.h"
#include "data/Messages.h"

namespace {

const QString kSearchRevenue = QStringLiteral("Clinical_Area..sp_Generic_SearchRevenue");

Recordset revenueRow(const QString& code)
{
    return CurrentConnection().CallProc(kSearchRevenue, {QStringLiteral("1"), code});
}

} // namespace

clsRevenueCode::clsRevenueCode(SearchDialog searchDialog) : m_searchDialog(std::move(searchDialog)) {}

bool clsRevenueCode::ValidateRevenue(const QString& code)
{
    // The code goes exactly as typed: the procedure decides what matches.
    Recordset rs = revenueRow(code);
    // When the exact lookup is empty, the candidates are counted. Zero gets the message; otherwise
    // the owner's dialog may pick a code, which is looked up again in mode "1".
    if (rs.isEmpty()) {
        const Recordset count = CurrentConnection().CallProc(kSearchRevenue, {QStringLiteral("2"), code});
        if (count.isEmpty() || count.number(0, QStringLiteral("recCount")) < 1) {
            MsgBox(QStringLiteral("Item does not exists."), vbExclamation | vbOKOnly);
            return false;
        }
        if (!m_searchDialog)
            return false;
        const SearchAnswer answer = m_searchDialog(
            {QStringLiteral("Revenue Codes"), code, QStringLiteral("Clinical_Area..sp_Generic_SearchRevenue '0','##'")});
        if (!answer.Valid)
            return false;
        rs = revenueRow(answer.ResultCode);
        if (rs.isEmpty())
            return false;
    }
    // This check comes before any assignment, so a refused row leaves every property as the last
    // success set it.
    if (rs.text(0, QStringLiteral("RevenueID")).isEmpty())
        return false;
    m_revenueId = rs.text(0, QStringLiteral("RevenueID"));
    m_revenue = rs.text(0, QStringLiteral("Revenue"));
    m_withItems = rs.text(0, QStringLiteral("WithItems"));
    m_searchInventory = rs.flag(0, QStringLiteral("SearchInventory"));
    m_locationId = rs.text(0, QStringLiteral("LocationID"));
    m_inventoryCode = rs.text(0, QStringLiteral("InvCode"));
    return true;
}
