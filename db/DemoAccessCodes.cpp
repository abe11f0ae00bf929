/*
 * Encrypts the demo access codes in place: it gets the file's scrambler key, reads every row, then
 * writes each row's code back through CryptText, matched by its EmployeeID.
 */
#include "db/DemoAccessCodes.h"

#include "data/Connection.h"
#include "data/modEncryption.h"

namespace EmbeddedDb {

void scrambleDemoAccessCodes(Connection& c)
{
    const ScramblerKey key = EnsureEmbeddedScrambler(c);
    const Recordset rs = c.Open(QStringLiteral("SELECT EmployeeID, AccessCode FROM Clinical_Area..tbGenericUserAccessCode"));
    // Each run encrypts whatever the column holds, so the codes must still be in clear.
    for (int i = 0; i < rs.RecordCount(); ++i)
        c.Execute(QStringLiteral("UPDATE Clinical_Area..tbGenericUserAccessCode SET AccessCode = ? WHERE EmployeeID = ?"),
                  {CryptText(QStringLiteral("E"), key, rs.text(i, QStringLiteral("AccessCode"))),
                   rs.text(i, QStringLiteral("EmployeeID"))});
}

}
