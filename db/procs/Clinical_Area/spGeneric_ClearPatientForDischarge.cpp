#include "data/Connection.h"
#include "db/StandIns.h"

namespace {

using StandIns::arg;

/// Clinical_Area..spGeneric_ClearPatientForDischarge (department, admission number,
/// employee, remarks): clears the admission's patient for discharge on behalf of the
/// department, with the server's time, the employee and the remarks, when the
/// admission has a notice open on the ward (final or pending discharge) that the
/// department has not cleared yet. An empty department or admission number, no open
/// notice, or a clearing already made changes nothing. Answers one row, `Cleared`: 1
/// when it cleared the patient now, 0 otherwise.
Recordset clearPatient(Connection& c, const QVariantList& args)
{
    const QString revenue = arg(args, 0).trimmed();
    const QString idNum = arg(args, 1).trimmed();
    int cleared = 0;
    if (!revenue.isEmpty() && !idNum.isEmpty()
        && c.scalar(QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseDischargeNotice "
                                   "WHERE IdNum = ? AND RecordStatus IN ('F', 'P')"),
                    {idNum})
                   .toInt()
            > 0) {
        const QVariant now = c.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        cleared = c.Execute(QStringLiteral("UPDATE Station..tbNurseDischargeClearance SET ClearDate = ?, UserID = ?, "
                                           "ClearRemarks = ? WHERE IdNum = ? AND RevenueID = ? AND ClearDate IS NULL"),
                            {now, arg(args, 2), arg(args, 3), idNum, revenue});
        if (cleared == 0
            && c.scalar(QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseDischargeClearance "
                                       "WHERE IdNum = ? AND RevenueID = ?"),
                        {idNum, revenue})
                    .toInt()
                == 0)
            cleared = c.Execute(QStringLiteral("INSERT INTO Station..tbNurseDischargeClearance "
                                               "(IdNum, RevenueID, ClearDate, UserID, ClearRemarks) VALUES (?, ?, ?, ?, ?)"),
                                {idNum, revenue, now, arg(args, 2), arg(args, 3)});
    }
    return Recordset({QStringLiteral("Cleared")}, {{QVariant(cleared > 0 ? 1 : 0)}});
}

} // namespace

void register_spGeneric_ClearPatientForDischarge()
{
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_ClearPatientForDischarge"), clearPatient);
}
