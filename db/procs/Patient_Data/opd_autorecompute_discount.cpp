// Patient_data..opd_autorecompute_discount: a charge of a discounted slip is being
// cancelled (slip, ID number, amount cancelled). The slip's discount was credited on
// the charges as they stood; the part of it that fell on the cancelled amount is
// charged back, so the discount stays in proportion to what remains.
#include "data/Connection.h"
#include "data/Money.h"
#include "db/StandIns.h"
#include "db/procs/support/BillingLine.h"

void register_opd_autorecompute_discount()
{
    StandIns::addProc(QStringLiteral("Patient_Data..opd_autorecompute_discount"), [](Connection& c, const QVariantList& a) {
        using StandIns::arg;
        const QString slip = arg(a, 0).trimmed();
        const QString id = arg(a, 1).trimmed();
        const data::Money cancelled = data::Money::fromText(arg(a, 2));
        for (const QString& table : {QStringLiteral("Billing..tbBillDailyBill"), QStringLiteral("Billing..tbBillOPDailyOut")}) {
            const Recordset lines = c.Open(
                QStringLiteral("SELECT HospNum, RevenueID, Description, PatientType, RoomID, DoctorID, UserID, "
                               "SUM(Amount) AS Discount FROM ") + table
                    + QStringLiteral(" WHERE RefNum = ? AND IDNum = ? AND DRCR = 'C' AND ItemID = '' "
                                     "GROUP BY HospNum, RevenueID, Description, PatientType, RoomID, DoctorID, UserID"),
                {slip, id});
            if (lines.isEmpty())
                continue;
            const data::Money charged = data::Money::fromDb(c.scalar(
                QStringLiteral("SELECT SUM(Amount) FROM ") + table
                    + QStringLiteral(" WHERE RefNum = ? AND IDNum = ? AND DRCR = 'D'"),
                {slip, id}));
            if (charged.isZero() || charged.isNegative())
                continue;
            for (int i = 0; i < lines.RecordCount(); ++i) {
                const data::Money discount = -data::Money::fromDb(lines.value(i, QStringLiteral("Discount")));
                const data::Money back = discount.times(cancelled.toDouble() / charged.toDouble());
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
