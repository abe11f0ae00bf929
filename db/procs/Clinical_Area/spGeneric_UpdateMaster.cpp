#include "data/DbError.h"
#include "db/StandIns.h"

namespace {

// Clinical_Area..spGeneric_UpdateMaster (slip number, ID number, department, item,
// result number): the exam's master rows that hold no result yet take the result number
// and the status 'W', so the result work list moves the exam from Entry to Inquiry. An
// exam with no such row (its result already written by someone else, or the charge
// gone) is refused with an error, so a save never books a second result for one exam.
Recordset updateMaster(Connection& c, const QVariantList& args)
{
    using StandIns::arg;
    const int changed = c.Execute(
        QStringLiteral("UPDATE Clinical_Area..tbGenericMaster SET ResultID = ?, RecordStatus = 'W' "
                       "WHERE RefNum = ? AND IDNum = ? AND RevenueID = ? AND ItemID = ? AND ResultID IS NULL "
                       "AND RecordStatus IN ('X', 'W')"),
        {arg(args, 4).trimmed(), arg(args, 0).trimmed(), arg(args, 1), arg(args, 2).trimmed(), arg(args, 3)});
    if (changed == 0)
        throw DbError(QStringLiteral("Clinical_Area..spGeneric_UpdateMaster"),
                      QStringLiteral("The exam is not awaiting a result any more: its result may have been saved "
                                     "from another workstation. Refresh the work list."));
    return {};
}

} // namespace

void register_spGeneric_UpdateMaster()
{
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_UpdateMaster"), updateMaster);
}
