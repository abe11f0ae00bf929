#include "patients/SharedChecks.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/Formats.h"

#include <QRegularExpression>

namespace {

// A date the procedures answer, as the user reads dates and times.
QString shownMoment(const QVariant& v)
{
    const QDateTime d = toDateTime(v);
    if (d.isValid())
        return data::formatDate(d, data::fmt::StoredDateTime);
    return v.toString().trimmed();
}

// The result master table's name comes from the program's own settings, never from
// input; it is still checked to be a plain table name before it goes into a statement.
QString resultMasterTable()
{
    static const QRegularExpression plainName(QStringLiteral("^\\w+(\\.\\w*)?\\.\\w+$"));
    const QString table = G.ResultMasterTable.trimmed();
    if (!plainName.match(table).hasMatch())
        throw DbError(QStringLiteral("result number"),
                      table.isEmpty() ? QStringLiteral("No revenue is chosen yet, so there is no result table to number.")
                                      : QStringLiteral("\"%1\" is not a table name.").arg(table));
    return table;
}

QString nextResultID(Connection& c, const QString& table)
{
    const Recordset rs = c.Open(QStringLiteral("SELECT MAX(ResultID) + 1 AS ResultID FROM ") + table);
    if (rs.RecordCount() == 0)
        return QString(QLatin1String(""));
    if (rs.isNull(0, QStringLiteral("ResultID")))
        return QStringLiteral("1");
    return QString::number(qlonglong(rs.number(0, QStringLiteral("ResultID"))));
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
    return nextResultID(CurrentConnection(), resultMasterTable());
}

QString GetNextGenericResultID(Transaction&)
{
    Connection& c = CurrentConnection();
    if (c.transactionDepth() == 0)
        throw DbError(QStringLiteral("result number"), QStringLiteral("A result number is taken only inside the save's transaction."));
    const QString table = resultMasterTable();
    // Touching the highest result's row takes its write lock until the transaction
    // ends: a second save waits here and then reads the number this one wrote. The
    // embedded file's transaction holds the write lock from its start already.
    c.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ResultID = ResultID WHERE ResultID = (SELECT MAX(ResultID) FROM ")
              + table + QStringLiteral(")"));
    return nextResultID(c, table);
}
