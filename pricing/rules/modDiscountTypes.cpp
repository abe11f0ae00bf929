/*
 * Reads discount types and single revenue codes from the revenue table, and searches an already
 * loaded list in memory; nothing is kept between calls.
 */
#include "pricing/rules/modDiscountTypes.h"

#include "data/Connection.h"

namespace pricing {

QList<DiscountType> discountTypes()
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT RevenueID, LTRIM(ItemName) AS ItemDesc FROM Build_File..tbCoRevenueCode "
                       "WHERE DRCR = ? AND LGRP = ? ORDER BY ItemName"),
        {QStringLiteral("C"), QStringLiteral("D")});
    QList<DiscountType> types;
    types.reserve(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r)
        types.append({rs.text(r, QStringLiteral("RevenueID")), rs.text(r, QStringLiteral("ItemDesc"))});
    return types;
}

// n is the untrimmed length and t the trimmed text. Typing "Sen " gives n = 4 and t = "Sen", so
// "Senior" fails ("Seni" is not "Sen") and only a description exactly "Sen" matches.
int discountSearchRow(const QList<DiscountType>& types, const QString& typed)
{
    const qsizetype n = typed.size();
    const QString t = typed.trimmed();
    for (int row = 0; row < types.size(); ++row) {
        // The first n characters of the description; a shorter description is compared
        // whole, so it can only equal a text as short as itself.
        if (types[row].description.left(n) == t)
            return row;
    }
    return -1;
}

std::optional<DiscountType> activeRevenueCode(const QString& code)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT RevenueID, ItemName FROM Build_File..tbcoRevenueCode WHERE RevenueID = ? AND RecordStatus = 'A'"),
        {code});
    // An unknown code and an inactive one both give nothing; the caller cannot tell them apart.
    if (rs.isEmpty())
        return std::nullopt;
    return DiscountType{rs.text(0, QStringLiteral("RevenueID")), rs.text(0, QStringLiteral("ItemName"))};
}

} // namespace pricing
