#include "patients/SharedChecks.h"

#include "data/AppError.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/Formats.h"


namespace {

// A date the procedures answer, as the user reads dates and times.
QString shownMoment(const QVariant& v)
{
    const QDateTime d = toDateTime(v);
    if (d.isValid())
        return data::formatDate(d, data::fmt::StoredDateTime);
    return v.toString().trimmed();
}

// The result master tables the program numbers, as constants: the revenue chosen at
// start-up names one of them. A name from anywhere else is refused, never put into a
// statement.
constexpr SqlName kResultMasterTables[] = {SqlName("Clinical_Area..tbGenericMaster")};
constexpr SqlName kResultID = SqlName("ResultID");

SqlName resultMasterTable()
{
    const QString table = G.ResultMasterTable.trimmed();
    for (const SqlName& known : kResultMasterTables)
        if (known.toString().compare(table, Qt::CaseInsensitive) == 0)
            return known;
    // The table comes from the chosen revenue, not from the database: a missing or
    // unknown one is the program's state, never sent to the server.
    throw AppError(table.isEmpty() ? QStringLiteral("No revenue is chosen yet, so there is no result table to number.")
                                   : QStringLiteral("\"%1\" is not a result table of this program.").arg(table));
}

} // namespace

bool HasCompanyAccount(const QString& accountNum)
{
    return CurrentConnection().CallProc(QStringLiteral("Patient_Data..SP_AOPD_CheckCompanyAccount"), {accountNum}).RecordCount() > 0;
}

bool CheckExamStatus(const QString& idNum, const QString& itemCode, const QString& departmentCode)
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("STATION..Nurse_CheckExamStatus"),
                                                      {idNum.trimmed(), itemCode.trimmed(), departmentCode.trimmed()});
    if (rs.isEmpty())
        return false;
    MsgBox(QStringLiteral("Item is already requested. Time: ") + shownMoment(rs.value(0, QStringLiteral("RequestDate"))),
           vbOKOnly, QStringLiteral("Message"));
    return true;
}

bool CheckExamPosted(const QString& idNum, const QString& itemCode, const QString& departmentCode)
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("STATION..Nurse_CheckExam_Posted"),
                                                      {idNum.trimmed(), itemCode.trimmed(), departmentCode.trimmed()});
    if (rs.isEmpty())
        return false;
    const int answer = MsgBox(QStringLiteral("This Request has been PROCCESSED TODAY AT ")
                                  + shownMoment(rs.value(0, QStringLiteral("processdate")))
                                  + QStringLiteral("! Do you wish to REPEAT it ?"),
                              vbYesNo | vbCritical, QStringLiteral("Message "));
    return answer == vbNo;
}

QString GetNextGenericResultID()
{
    // A look only (the number shown before saving); the save takes its own below.
    const QVariant next = CurrentConnection().scalar(
        QStringLiteral("SELECT MAX(%1) + 1 AS ResultID FROM %2").arg(kResultID.toString(), resultMasterTable().toString()));
    return next.isValid() && !next.isNull() ? QString::number(next.toLongLong()) : QStringLiteral("1");
}

QString GetNextGenericResultID(Transaction& saving, qlonglong first)
{
    if (CurrentConnection().transactionDepth() == 0 || &saving.connection() != &CurrentConnection())
        throw DbError(QStringLiteral("result number"), QStringLiteral("A result number is taken only inside the save's transaction."));
    return QString::number(TakeNextNumber(saving, resultMasterTable(), kResultID, first));
}

SqlName ResultMasterTableName() { return resultMasterTable(); }
