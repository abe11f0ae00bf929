// STATION..OPDRegistration_UpdateCharging: a cancelled charge taken off the patient's
// bill (hospital number, ID number, item, amount, quantity, date, revenue, user, patient
// type, "C", room, slip, AR code): a credit line of the amount and quantity, named as
// the line it cancels (the slip's line of the item and revenue of that amount, not yet
// cancelled), on the out-patients' bill for patient type "O", else the in-patients'.
#include "data/Connection.h"
#include "data/Money.h"
#include "data/Recordset.h"
#include "db/StandIns.h"
#include "db/procs/support/BillingLine.h"

void register_OPDRegistration_UpdateCharging()
{
    StandIns::addProc(QStringLiteral("Station..OPDRegistration_UpdateCharging"), [](Connection& c, const QVariantList& a) {
        using StandIns::arg;
        BillingLine l;
        l.hospNum = arg(a, 0);
        l.idNum = arg(a, 1);
        l.itemId = arg(a, 2);
        l.amount = a.value(3);
        l.quantity = a.value(4);
        l.transDate = arg(a, 5);
        l.revenueId = arg(a, 6);
        l.userId = arg(a, 7);
        l.patientType = arg(a, 8);
        l.drcr = arg(a, 9);
        l.roomId = arg(a, 10);
        l.refNum = arg(a, 11);
        l.arCode = arg(a, 12);
        l.summaryCode = QStringLiteral("X");
        // Named as the line it cancels: of the slip's debits of the item under the
        // revenue, one of the cancelled amount not cancelled yet (lines without an item
        // code, free amounts, are told apart only by their description).
        const QString table = l.patientType.trimmed() == QLatin1String("O") ? QStringLiteral("Billing..tbBillOPDailyOut")
                                                                              : QStringLiteral("Billing..tbBillDailyBill");
        const Recordset rs = c.Open(QStringLiteral("SELECT Description, DoctorID, Amount, DRCR FROM ") + table
                                        + QStringLiteral(" WHERE IDNum = ? AND COALESCE(ItemID, '') = ? AND RefNum = ? "
                                                         "AND RevenueID = ? ORDER BY TransDate"),
                                    {l.idNum, l.itemId, l.refNum, l.revenueId});
        const data::Money cancelled = data::Money::fromDb(l.amount);
        const data::Money size = cancelled.isNegative() ? -cancelled : cancelled;
        int chosen = -1;
        for (int r = 0; r < rs.RecordCount() && chosen < 0; ++r) {
            if (rs.text(r, QStringLiteral("DRCR")).trimmed() != QLatin1String("D"))
                continue;
            if (rs.money(r, QStringLiteral("Amount")) == size) {
                // Not yet cancelled: more debits than credits of that name and amount.
                const QString name = rs.text(r, QStringLiteral("Description"));
                int open = 0;
                for (int k = 0; k < rs.RecordCount(); ++k) {
                    if (rs.text(k, QStringLiteral("Description")) != name)
                        continue;
                    const data::Money a = rs.money(k, QStringLiteral("Amount"));
                    if (a == size)
                        ++open;
                    else if (a == -size)
                        --open;
                }
                if (open > 0)
                    chosen = r;
            }
        }
        for (int r = 0; r < rs.RecordCount() && chosen < 0; ++r)
            if (rs.text(r, QStringLiteral("DRCR")).trimmed() == QLatin1String("D"))
                chosen = r;
        if (chosen >= 0) {
            l.description = rs.text(chosen, QStringLiteral("Description"));
            l.doctorId = rs.text(chosen, QStringLiteral("DoctorID"));
        }
        appendBillingLine(c, l);
        return Recordset();
    });
}
