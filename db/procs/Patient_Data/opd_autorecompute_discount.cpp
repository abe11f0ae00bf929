// Patient_data..opd_autorecompute_discount: a charge of a discounted slip is being
// cancelled (slip, ID number, amount cancelled), before its credit line is written. The
// slip's discount was credited on the charges as they stood; the part of what is left
// of it that falls on the cancelled amount is charged back, so the discount stays in
// proportion to what remains, and over every cancel of the slip the charge-backs add up
// to the discount posted. What is left is read net: the discount lines (no item, under a
// revenue that is no charge revenue) with the charge-backs of earlier cancels, the
// charges (items and free amounts alike) with their earlier credits.
#include "data/Connection.h"
#include "data/Money.h"
#include "db/StandIns.h"
#include "db/procs/support/BillingLine.h"

namespace {
// A discount line or a charge-back of one: no item, under a revenue that is not one of
// the charge revenues (a free amount has no item either, but a charge revenue).
const QString kDiscountLine = QStringLiteral(
    "(COALESCE(ItemID, '') = '' AND RevenueID NOT IN "
    "(SELECT RevenueID FROM Build_File..tbCoRevenueCode WHERE COALESCE(DRCR, 'D') = 'D'))");
} // namespace

void register_opd_autorecompute_discount()
{
    StandIns::addProc(QStringLiteral("Patient_Data..opd_autorecompute_discount"), [](Connection& c, const QVariantList& a) {
        using StandIns::arg;
        const QString slip = arg(a, 0).trimmed();
        const QString id = arg(a, 1).trimmed();
        const data::Money cancelled = data::Money::fromText(arg(a, 2));
        for (const QString& table : {QStringLiteral("Billing..tbBillDailyBill"), QStringLiteral("Billing..tbBillOPDailyOut")}) {
            const Recordset lines = c.Open(
                // One discount per discount type: its credit lines and the charge-backs
                // of earlier cancels, which copy the credit line's other fields.
                QStringLiteral("SELECT MAX(HospNum) AS HospNum, RevenueID, MAX(Description) AS Description, "
                               "MAX(PatientType) AS PatientType, MAX(RoomID) AS RoomID, MAX(DoctorID) AS DoctorID, "
                               "MAX(UserID) AS UserID, SUM(Amount) AS Discount FROM ") + table
                    + QStringLiteral(" WHERE RefNum = ? AND IDNum = ? AND ") + kDiscountLine
                    + QStringLiteral(" GROUP BY RevenueID HAVING SUM(CASE WHEN DRCR = 'C' THEN 1 ELSE 0 END) > 0"),
                {slip, id});
            if (lines.isEmpty())
                continue;
            const data::Money charged = data::Money::fromDb(c.scalar(
                QStringLiteral("SELECT SUM(Amount) FROM ") + table
                    + QStringLiteral(" WHERE RefNum = ? AND IDNum = ? AND NOT ") + kDiscountLine,
                {slip, id}));
            if (charged.isZero() || charged.isNegative())
                continue;
            for (int i = 0; i < lines.RecordCount(); ++i) {
                const data::Money discount = -data::Money::fromDb(lines.value(i, QStringLiteral("Discount")));
                if (discount.isZero() || discount.isNegative())
                    continue;
                // The last of the charges takes the last of the discount whole.
                const data::Money back = cancelled >= charged ? discount
                                                              : discount.times(cancelled.toDouble() / charged.toDouble());
                if (back.isZero())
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
