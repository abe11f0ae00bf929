// Clinical_Area..spGeneric_AppendCharging: one charge line of a slip on the patient's
// bill (hospital number, ID number, item, amount, quantity, date, revenue, summary code,
// user, description, patient type, "D"/"C", room, -, doctor, slip, -, and for the rows
// handed over from a ward the nurse request number). The bill is the out-patients' for
// patient type "O", else the in-patients'.
#include "db/StandIns.h"
#include "db/procs/support/BillingLine.h"

void register_spGeneric_AppendCharging()
{
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_AppendCharging"),
                      [](Connection& c, const QVariantList& a) {
                          using StandIns::arg;
                          BillingLine l;
                          l.hospNum = arg(a, 0);
                          l.idNum = arg(a, 1);
                          l.itemId = arg(a, 2);
                          l.amount = a.value(3);
                          l.quantity = a.value(4);
                          l.transDate = arg(a, 5);
                          l.revenueId = arg(a, 6);
                          l.summaryCode = arg(a, 7);
                          l.userId = arg(a, 8);
                          l.description = arg(a, 9);
                          l.patientType = arg(a, 10);
                          l.drcr = arg(a, 11);
                          l.roomId = arg(a, 12);
                          l.doctorId = arg(a, 14);
                          l.refNum = arg(a, 15);
                          l.requestNum = arg(a, 17);
                          appendBillingLine(c, l);
                          return Recordset();
                      });
}
