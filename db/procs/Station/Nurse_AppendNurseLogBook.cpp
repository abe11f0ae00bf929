#include "data/Connection.h"
#include "db/StandIns.h"

namespace {

using StandIns::arg;

// A position the sender left out takes the log book's default.
QVariant value(const QVariantList& args, int position, const QVariant& otherwise = QVariant())
{
    return position - 1 < args.size() ? args.at(position - 1) : otherwise;
}

QVariant number(const QVariantList& args, int position)
{
    const QString text = arg(args, position - 1).trimmed();
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

/// STATION..Nurse_AppendNurseLogBook: one ward request, its values by position (hospital
/// number, ID number, patient type, item, amount, quantity, dosage, section, request date
/// as text, department, doctor's code, a blank, user, remarks, description, sending
/// department, stat flag, generic flag, specimen, transplant, dialysis, morning pick-up,
/// doctor's name, portable machine, reason of procedure and two reserved texts; the
/// medicine and supply windows send the first 18 or 22). Gives the request its number
/// ("R" and the next of the request counter) and writes it to the nurse log book and,
/// for the department to work from, to the communication file, pending. The ward
/// station is the admission's room's. Answers no rows.
Recordset appendNurseLogBook(Connection& c, const QVariantList& args)
{
    const qlonglong n = c.scalar(QStringLiteral("SELECT LastNumber FROM Station..tbNurseRequestCounter")).toLongLong() + 1;
    c.Execute(QStringLiteral("UPDATE Station..tbNurseRequestCounter SET LastNumber = ?"), {n});
    const QString requestNum = QStringLiteral("R") + QString::number(n);
    const QDateTime requested = toDateTime(value(args, 9));
    const QVariant date = requested.isValid() ? QVariant(requested.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
    const QVariant station = c.scalar(QStringLiteral("SELECT R.StationID FROM Patient_Data..tbPatient P "
                                                     "JOIN Build_File..TbCoRoom R ON R.RoomID = P.RoomID WHERE P.IDNum = ?"),
                                      {arg(args, 1).trimmed()});
    const QVariantList row = {requestNum,
                              value(args, 1),
                              value(args, 2),
                              value(args, 3),
                              value(args, 10),
                              value(args, 4),
                              value(args, 15),
                              number(args, 6),
                              number(args, 5),
                              value(args, 8),
                              date,
                              value(args, 11),
                              value(args, 13),
                              station,
                              value(args, 14),
                              value(args, 17),
                              value(args, 19, QStringLiteral("0")),
                              value(args, 20, QStringLiteral("0")),
                              value(args, 21, QStringLiteral("0")),
                              value(args, 22, 0),
                              value(args, 23),
                              value(args, 24, 0),
                              value(args, 25)};
    const QString common = QStringLiteral("RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, Description, Quantity, "
                                          "Amount, LabSectionID, RequestDate, DoctorID, UserID, StationID, Remarks, Stat, "
                                          "SpecimenID, TransplantID, DialysisID, AMPickUp, DoctorName, PortableMachine, "
                                          "ReasonOfProcedure, RecordStatus");
    const QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ''");
    c.Execute(QStringLiteral("INSERT INTO Station..tbNurseCommunicationFile (") + common + QStringLiteral(") VALUES (") + marks
                  + u')',
              row);
    QVariantList logRow = row;
    logRow << value(args, 7) << value(args, 16) << value(args, 18, QStringLiteral("0")) << value(args, 26) << value(args, 27);
    c.Execute(QStringLiteral("INSERT INTO Station..TBNURSELOGBOOK (") + common
                  + QStringLiteral(", Dosage, FromDepartment, GenericFlag, Reserved1, Reserved2) VALUES (") + marks
                  + QStringLiteral(", ?, ?, ?, ?, ?)"),
              logRow);
    return Recordset();
}

} // namespace

void register_Nurse_AppendNurseLogBook()
{
    StandIns::addProc(QStringLiteral("Station..Nurse_AppendNurseLogBook"), appendNurseLogBook);
}
