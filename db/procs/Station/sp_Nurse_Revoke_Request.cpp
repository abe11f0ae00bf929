#include "data/Connection.h"
#include "db/StandIns.h"

namespace {

using StandIns::arg;

/// STATION..sp_Nurse_Revoke_Request (request number, user): revokes a ward request still
/// pending (RecordStatus 'R', with who and when) in the communication file and the log
/// book. A request the department has processed, or no request at all, is left as it
/// is. Answers one row, `Revoked`: the communication-file rows revoked (0 or 1).
Recordset revokeRequest(Connection& c, const QVariantList& args)
{
    const QString key = arg(args, 0).trimmed();
    const QVariant now = c.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    int revoked = 0;
    if (!key.isEmpty()) {
        const QString pending = QStringLiteral(" SET RecordStatus = 'R', RevokedBy = ?, RevokeDate = ? "
                                               "WHERE RequestNum = ? AND COALESCE(RecordStatus, '') = ''");
        revoked = c.Execute(QStringLiteral("UPDATE Station..tbNurseCommunicationFile") + pending, {arg(args, 1), now, key});
        c.Execute(QStringLiteral("UPDATE Station..TBNURSELOGBOOK") + pending, {arg(args, 1), now, key});
    }
    return Recordset({QStringLiteral("Revoked")}, {{QVariant(revoked)}});
}

} // namespace

void register_sp_Nurse_Revoke_Request()
{
    StandIns::addProc(QStringLiteral("Station..sp_Nurse_Revoke_Request"), revokeRequest);
}
