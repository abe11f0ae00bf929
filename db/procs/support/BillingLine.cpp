/*
 * Writes one line of a patient's daily bill, making a credit's amount and quantity negative and
 * choosing the out-patients' or in-patients' table by patient type.
 */
#include "db/procs/support/BillingLine.h"

#include "data/Connection.h"
#include "data/Money.h"
#include "data/Recordset.h"

#include <QtMath>

void appendBillingLine(Connection& c, const BillingLine& l)
{
    // Only "C", trimmed and in either case, counts as a credit; "D", an empty side or any other
    // text keeps the caller's signs.
    const bool credit = l.drcr.trimmed().compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
    data::Money amount = data::Money::fromDb(l.amount);
    double quantity = leadingNumber(l.quantity.toString());
    if (credit) {
        // For example, a credit of 150 or -150 with quantity 2 or -2 is stored as -150 and -2
        // either way.
        if (!amount.isNegative())
            amount = -amount;
        quantity = -qAbs(quantity);
    }
    // A date text that does not parse is written as null, not refused.
    const QDateTime when = toDateTime(l.transDate);
    const QString columns = QStringLiteral(
        " (HospNum, IDNum, ItemID, RevenueID, Description, Quantity, Amount, TransDate, DRCR, SummaryCode, UserID,"
        " PatientType, RoomID, DoctorID, RefNum, RequestNum, ARCode)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString table = l.patientType.trimmed().compare(QLatin1String("O"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("INSERT INTO Billing..tbBillOPDailyOut")
        : QStringLiteral("INSERT INTO Billing..tbBillDailyBill");
    c.Execute(table + columns,
              {l.hospNum, l.idNum, l.itemId, l.revenueId, l.description, quantity, amount.toDb(),
               when.isValid() ? QVariant(when) : QVariant(), l.drcr, l.summaryCode, l.userId, l.patientType, l.roomId,
               l.doctorId, l.refNum, l.requestNum, l.arCode});
}
