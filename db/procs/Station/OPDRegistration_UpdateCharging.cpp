// STATION..OPDRegistration_UpdateCharging: a cancelled charge taken off the patient's
// bill (hospital number, ID number, item, amount, quantity, date, revenue, user, patient
// type, "C", room, slip, AR code): a credit line of the amount and quantity, named as
// the line it cancels, on the out-patients' bill for patient type "O", else the
// in-patients'.
#include "data/Connection.h"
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
        const QString table = l.patientType.trimmed() == QLatin1String("O")
            ? QStringLiteral("SELECT Description, DoctorID FROM Billing..tbBillOPDailyOut")
            : QStringLiteral("SELECT Description, DoctorID FROM Billing..tbBillDailyBill");
        const Recordset rs = c.Open(table + QStringLiteral(" WHERE IDNum = ? AND ItemID = ? AND RefNum = ? AND DRCR = 'D'"),
                                    {l.idNum, l.itemId, l.refNum});
        if (!rs.isEmpty()) {
            l.description = rs.text(0, QStringLiteral("Description"));
            l.doctorId = rs.text(0, QStringLiteral("DoctorID"));
        }
        appendBillingLine(c, l);
        return Recordset();
    });
}
