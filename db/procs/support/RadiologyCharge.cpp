/*
 * Records a radiology charge twice from the same arguments: as a request row and as a debit line
 * on the patient's bill. The arguments are 0 exam type, 1 ID number, 2 item, 3 quantity, 4 amount,
 * 5 hospital number, 6 doctor, 7 user, 8 reference number, 9 room and 10 revenue.
 */
#include "db/procs/support/RadiologyCharge.h"

#include "data/Connection.h"
#include "db/StandIns.h"
#include "db/procs/support/BillingLine.h"

void saveRadiologyCharge(Connection& c, const QVariantList& a, const QString& patientType)
{
    using StandIns::arg;
    const QString type = arg(a, 0).trimmed();
    c.Execute(QStringLiteral("INSERT INTO Radiology..tbRadioRequest (ExamType, IDNum, ItemID, Quantity, Amount, HospNum,"
                             " DoctorID, UserID, RefNum, RoomID, RevenueID, PatientType)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {type, arg(a, 1), arg(a, 2), a.value(3), a.value(4), arg(a, 5), arg(a, 6), arg(a, 7), arg(a, 8),
               arg(a, 9), arg(a, 10), patientType});

    // The bill names the exam as its catalogue does.
    QString description;
    const QString code = arg(a, 2);
    // Types "1", "2" and "3" take the name from the CT, X-ray and ultrasound catalogues. Any other
    // type uses the other-revenue catalogue, with the revenue as the section. A code the catalogue
    // lacks leaves the description empty.
    if (type == QLatin1String("1"))
        description = c.scalar(QStringLiteral("SELECT CTExam FROM Build_File..tbCoCTExam WHERE CTExamID = ?"), {code}).toString();
    else if (type == QLatin1String("2"))
        description = c.scalar(QStringLiteral("SELECT XrayExam FROM Build_File..tbCoXrayExam WHERE XrayExamID = ?"), {code}).toString();
    else if (type == QLatin1String("3"))
        description = c.scalar(QStringLiteral("SELECT UltraExam FROM Build_File..tbCoUltraExam WHERE UltraExamID = ?"), {code}).toString();
    else
        description = c.scalar(QStringLiteral("SELECT OtherRevenue FROM Build_File..tbCoOtherRevenue WHERE OtherRevenueID = ?"
                                              " AND OtherSectionID = ?"),
                               {code, arg(a, 10)}).toString();

    BillingLine l;
    l.hospNum = arg(a, 5);
    l.idNum = arg(a, 1);
    l.itemId = code;
    l.revenueId = arg(a, 10);
    l.description = description;
    l.quantity = a.value(3);
    l.amount = a.value(4);
    // Dated now, in the text form BillingLine documents for transDate.
    l.transDate = c.serverNow().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    // Always a debit, so appendBillingLine keeps the caller's signs.
    l.drcr = QStringLiteral("D");
    l.summaryCode = QStringLiteral("X");
    l.userId = arg(a, 7);
    l.patientType = patientType;
    l.roomId = arg(a, 9);
    l.doctorId = arg(a, 6);
    l.refNum = arg(a, 8);
    appendBillingLine(c, l);
}
