#include "data/Connection.h"
#include "db/StandIns.h"

namespace {

using StandIns::arg;

/// RADIOLOGY..spRadio_RevokeNurseRequest (request number, employee): the department
/// revokes a ward request that still waits for it (RecordStatus 'R', with who and when)
/// in the communication file and the nurse log book. A request already charged or
/// revoked, or no request at all, is left as it is. Answers one row, `Revoked`: the
/// communication-file rows revoked now (0 when none).
Recordset revokeNurseRequest(Connection& c, const QVariantList& args)
{
    const QString key = arg(args, 0).trimmed();
    int revoked = 0;
    if (!key.isEmpty()) {
        const QVariant now = c.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString pending = QStringLiteral(" SET RecordStatus = 'R', RevokedBy = ?, RevokeDate = ? "
                                               "WHERE RequestNum = ? AND (RecordStatus = '' OR RecordStatus IS NULL)");
        revoked = c.Execute(QStringLiteral("UPDATE Station..tbNurseCommunicationFile") + pending, {arg(args, 1), now, key});
        c.Execute(QStringLiteral("UPDATE Station..TBNURSELOGBOOK") + pending, {arg(args, 1), now, key});
    }
    return Recordset({QStringLiteral("Revoked")}, {{QVariant(revoked)}});
}

} // namespace

void register_spRadio_RevokeNurseRequest()
{
    StandIns::addProc(QStringLiteral("Radiology..spRadio_RevokeNurseRequest"), revokeNurseRequest);
}
