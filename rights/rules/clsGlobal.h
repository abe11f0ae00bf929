#pragma once

#include <QString>

/// The one writer of audit lines. It keeps no state; every window shares the
/// program-wide instance (`AuditTrail()`).
class clsGlobal {
public:
    /// Writes one audit line: the department code, the user's employee code and what
    /// was done, each sent as it is (a remark like "O'Brien" is stored whole). The
    /// database stamps the date and time. It runs on the current user's connection,
    /// so a caller with a transaction open gets the line inside that transaction.
    /// A failing write throws DbError to the caller.
    void SaveAuditTrail_UserLogFile(const QString& departmentCode, const QString& userId, const QString& remark);
};

/// The program-wide audit writer, created on first use.
clsGlobal& AuditTrail();
