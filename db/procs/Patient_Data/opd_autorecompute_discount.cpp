// Patient_data..opd_autorecompute_discount: a charge of a discounted slip is being
// cancelled (slip, ID number, amount cancelled), before its credit or stock return is
// written. The slip's discount was credited on every charge of the slip: its bill lines
// (items and free amounts alike) and the items it issued on the stock card. The cancel
// charges back the discount that charge received, so that what stays of the discount
// is what the charges still standing received:
// - what each charge received is its own discount where the slip recorded it charge by
//   charge (the senior-citizen discount details of the slip, which also say a charge
//   received none); else its share of the discount in proportion to its amount;
// - the shares are in centavos that add up to the discount posted, so over every cancel
//   of the slip the charge-backs add up to it, and the last cancel takes the rest;
// - the charge cancelled is the first posted still standing of that amount: the
//   procedure is told only the amount. Charges of one amount that received different
//   discounts (a service and an undiscounted fee of the same amount) cannot be told
//   apart here: a cancel of either gives back what the first of them received, and what
//   stays of the discount is off by up to the difference of their discounts until every
//   one of them is cancelled. A cancel never gives back more than is left nor less than
//   nothing, and once every charge of the slip is cancelled the charge-backs add up to
//   the whole discount.
// What is left is read net: the discount lines (no item, under a revenue that is no
// charge revenue) with the charge-backs of earlier cancels; the charges less those
// earlier cancels credited or returned.
#include "data/Connection.h"
#include "data/Money.h"
#include "data/StockSlips.h"
#include "db/StandIns.h"
#include "db/procs/support/BillingLine.h"

#include <algorithm>

namespace {

using data::Money;

// A discount line or a charge-back of one: no item, under a revenue that is not one of
// the charge revenues (a free amount has no item either, but a charge revenue).
const QString kDiscountLine = QStringLiteral(
    "(COALESCE(ItemID, '') = '' AND RevenueID NOT IN "
    "(SELECT RevenueID FROM Build_File..tbCoRevenueCode WHERE COALESCE(DRCR, 'D') = 'D'))");

// One charge of the slip and what it received of the discount.
struct Charge {
    QString revenue, item;
    Money amount;
    bool stock = false;
    Money weight;  ///< its recorded discount, or its amount
    qint64 share = 0; ///< centavos of the discount posted
    bool standing = true;
};

// The slip's charges: the bill's charge lines and the stock card's issues, in the order
// they were posted, each taken off by a later credit or return of its item and amount.
QVector<Charge> slipCharges(Connection& c, const QString& table, const QString& slip, const QString& id)
{
    QVector<Charge> charges;
    QVector<Charge> cancels;
    const Recordset bill = c.Open(QStringLiteral("SELECT RevenueID, COALESCE(ItemID, '') AS ItemID, Amount, DRCR FROM ") + table
                                      + QStringLiteral(" WHERE RefNum = ? AND IDNum = ? AND NOT ") + kDiscountLine
                                      + QStringLiteral(" ORDER BY TransDate"),
                                  {slip, id});
    for (int r = 0; r < bill.RecordCount(); ++r) {
        const Money a = bill.money(r, QStringLiteral("Amount"));
        Charge ch{bill.text(r, QStringLiteral("RevenueID")).trimmed(), bill.text(r, QStringLiteral("ItemID")).trimmed(),
                  a.isNegative() ? -a : a};
        if (a.isNegative())
            cancels << ch;
        else if (!a.isZero())
            charges << ch;
    }
    const QString stockNumber = data::stockNumberOfSlip(c, id, slip);
    if (!stockNumber.isEmpty()) {
        const Recordset stock = c.Open(QStringLiteral("SELECT RevenueID, ItemID, Amount, Quantity FROM Inventory..tbInvStockCard "
                                                      "WHERE IDNum = ? AND RefNum = ? ORDER BY TransDate"),
                                       {id, stockNumber});
        for (int r = 0; r < stock.RecordCount(); ++r) {
            const Money a = stock.money(r, QStringLiteral("Amount"));
            Charge ch{stock.text(r, QStringLiteral("RevenueID")).trimmed(), stock.text(r, QStringLiteral("ItemID")).trimmed(),
                      a.isNegative() ? -a : a, true};
            if (stock.number(r, QStringLiteral("Quantity")) < 0)
                cancels << ch;
            else if (!a.isZero())
                charges << ch;
        }
    }
    for (const Charge& x : cancels)
        for (Charge& ch : charges)
            if (ch.standing && ch.stock == x.stock && ch.item == x.item && ch.amount == x.amount
                && (x.stock || ch.revenue == x.revenue)) {
                ch.standing = false;
                break;
            }
    return charges;
}

// What each charge received as the slip recorded it: its own discount detail (same item,
// a free amount by its revenue, and amount), when every charge has one.
void weigh(Connection& c, QVector<Charge>& charges, const QString& slip, const QString& id)
{
    const Recordset details = c.Open(QStringLiteral("SELECT RevenueID, COALESCE(ItemID, '') AS ItemID, Amount, Discount "
                                                    "FROM Patient_Data..tbSeniorDiscountDetails WHERE RefNum = ? AND IDNum = ?"),
                                     {slip, id});
    QVector<bool> used(details.RecordCount(), false);
    bool all = !details.isEmpty();
    for (Charge& ch : charges) {
        int found = -1;
        for (int r = 0; r < details.RecordCount() && found < 0; ++r) {
            if (used[r] || details.text(r, QStringLiteral("ItemID")).trimmed() != ch.item
                || details.money(r, QStringLiteral("Amount")) != ch.amount)
                continue;
            if (ch.item.isEmpty() && details.text(r, QStringLiteral("RevenueID")).trimmed() != ch.revenue)
                continue;
            found = r;
        }
        if (found < 0) {
            all = false;
            break;
        }
        used[found] = true;
        ch.weight = details.money(found, QStringLiteral("Discount"));
    }
    qint64 recorded = 0;
    for (const Charge& ch : charges)
        recorded += ch.weight.cents();
    if (!all || recorded <= 0)
        for (Charge& ch : charges)
            ch.weight = ch.amount;
}

// The discount posted, in centavos, shared out by weight: each share rounded down, the
// centavos left over going to the largest remainders, so the shares add up to it.
void shareOut(QVector<Charge>& charges, qint64 discount)
{
    const auto weightOf = [](const Charge& ch) { return std::max<qint64>(0, ch.weight.cents()); };
    qint64 total = 0;
    for (const Charge& ch : charges)
        total += weightOf(ch);
    if (total <= 0)
        return;
    QVector<std::pair<qint64, int>> remainders;
    qint64 given = 0;
    for (int i = 0; i < charges.size(); ++i) {
        // discount * weight / total without overflow: whole parts and remainders apart.
        const qint64 w = weightOf(charges[i]);
        const qint64 q = w / total, r = w % total;
        const qint64 whole = discount * q + (discount / total) * r;
        const qint64 rest = (discount % total) * r; // below total squared: a slip's centavos
        charges[i].share = whole + rest / total;
        given += charges[i].share;
        remainders.append({rest % total, i});
    }
    std::stable_sort(remainders.begin(), remainders.end(), [](auto a, auto b) { return a.first > b.first; });
    for (int k = 0; given < discount && k < remainders.size(); ++k, ++given)
        ++charges[remainders[k].second].share;
}

} // namespace

void register_opd_autorecompute_discount()
{
    StandIns::addProc(QStringLiteral("Patient_Data..opd_autorecompute_discount"), [](Connection& c, const QVariantList& a) {
        using StandIns::arg;
        const QString slip = arg(a, 0).trimmed();
        const QString id = arg(a, 1).trimmed();
        Money cancelled = Money::fromText(arg(a, 2));
        if (cancelled.isNegative())
            cancelled = -cancelled;
        for (const QString& table : {QStringLiteral("Billing..tbBillDailyBill"), QStringLiteral("Billing..tbBillOPDailyOut")}) {
            const Recordset lines = c.Open(
                // One discount per discount type: its credit lines and the charge-backs
                // of earlier cancels, which copy the credit line's other fields.
                QStringLiteral("SELECT MAX(HospNum) AS HospNum, RevenueID, MAX(Description) AS Description, "
                               "MAX(PatientType) AS PatientType, MAX(RoomID) AS RoomID, MAX(DoctorID) AS DoctorID, "
                               "MAX(UserID) AS UserID, SUM(Amount) AS Discount, "
                               "SUM(CASE WHEN DRCR = 'C' THEN Amount ELSE 0 END) AS Posted FROM ") + table
                    + QStringLiteral(" WHERE RefNum = ? AND IDNum = ? AND ") + kDiscountLine
                    + QStringLiteral(" GROUP BY RevenueID HAVING SUM(CASE WHEN DRCR = 'C' THEN 1 ELSE 0 END) > 0"),
                {slip, id});
            if (lines.isEmpty())
                continue;
            QVector<Charge> charges = slipCharges(c, table, slip, id);
            weigh(c, charges, slip, id);
            // The charge being cancelled: the first still standing of that amount.
            int cancelling = -1;
            for (int i = 0; i < charges.size() && cancelling < 0; ++i)
                if (charges[i].standing && charges[i].amount == cancelled)
                    cancelling = i;
            for (int i = 0; i < lines.RecordCount(); ++i) {
                const Money left = -Money::fromDb(lines.value(i, QStringLiteral("Discount")));
                const Money posted = -Money::fromDb(lines.value(i, QStringLiteral("Posted")));
                if (left.isZero() || left.isNegative())
                    continue;
                Money back;
                if (cancelling >= 0) {
                    shareOut(charges, posted.cents());
                    // What stays is what the charges still standing after this one received.
                    qint64 stays = 0;
                    for (int k = 0; k < charges.size(); ++k)
                        if (charges[k].standing && k != cancelling)
                            stays += charges[k].share;
                    back = left - Money::fromCents(stays);
                } else {
                    // No charge of that amount stands: a part of what stands, in proportion.
                    Money standing;
                    for (const Charge& ch : charges)
                        if (ch.standing)
                            standing += ch.amount;
                    back = standing.isZero() || cancelled >= standing ? left
                                                                      : left.times(cancelled.toDouble() / standing.toDouble());
                }
                if (back > left)
                    back = left;
                if (back.isZero() || back.isNegative())
                    continue;
                BillingLine l;
                l.hospNum = lines.text(i, QStringLiteral("HospNum"));
                l.idNum = id;
                l.revenueId = lines.text(i, QStringLiteral("RevenueID"));
                l.description = lines.text(i, QStringLiteral("Description"));
                l.quantity = 1;
                l.amount = back.toDb();
                l.transDate = c.serverNow().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
                l.drcr = QStringLiteral("D");
                l.summaryCode = QStringLiteral("X");
                l.userId = lines.text(i, QStringLiteral("UserID"));
                l.patientType = lines.text(i, QStringLiteral("PatientType"));
                l.roomId = lines.text(i, QStringLiteral("RoomID"));
                l.doctorId = lines.text(i, QStringLiteral("DoctorID"));
                l.refNum = slip;
                appendBillingLine(c, l);
            }
        }
        return Recordset();
    });
}
