// The hospital-size file's receivables list: 200,000 of the generated admissions, with
// one patient in twenty named SANTOS as a common surname is in a hospital's history.
#include "bench/HospitalSize.h"

#include "data/Connection.h"

namespace HospitalSize {

namespace {

constexpr int kSantosPerMille = 50;

// Patients of the generated history (hospital numbers "1" and seven digits); the demo
// hospital's own are shorter.
const char* const kGeneratedPatient = "length(HospNum) = 8 AND HospNum LIKE '1%'";

// Renames patients of rare surnames (fewer than a hundred patients share one) to
// SANTOS until one generated patient in twenty is a SANTOS. Picked by a fixed spread
// over the hospital numbers, so every file gets the same patients.
void ensureCommonSantos(Connection& c)
{
    const QString generated = QString::fromLatin1(kGeneratedPatient);
    const int patients = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Patient_Data..tbMaster WHERE ") + generated).toInt();
    const int santos = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Patient_Data..tbMaster WHERE LastName = 'SANTOS' AND ")
                                + generated)
                           .toInt();
    const int wanted = patients * kSantosPerMille / 1000;
    if (santos >= wanted)
        return;
    c.runScript(QStringLiteral(
                    "BEGIN;"
                    "CREATE TEMP TABLE rare AS SELECT LastName FROM Patient_Data..tbMaster WHERE %1 "
                    "  GROUP BY LastName HAVING COUNT(*) < 100;"
                    "UPDATE Patient_Data..tbMaster SET LastName = 'SANTOS' WHERE HospNum IN ("
                    "  SELECT HospNum FROM Patient_Data..tbMaster WHERE %1 AND LastName IN (SELECT LastName FROM temp.rare) "
                    "  ORDER BY (CAST(substr(HospNum, 2) AS INTEGER) * 40503) % 300007 LIMIT %2);"
                    "DROP TABLE temp.rare;"
                    "COMMIT;")
                    .arg(generated)
                    .arg(wanted - santos));
}

} // namespace

void ensureReceivables(Connection& c)
{
    Connection::EmbeddedOnlySql generating;
    ensureCommonSantos(c);
    // The demo hospital's own few receivables do not count: the generated admissions'.
    const QString generated = QStringLiteral("length(IDNum) = 8 AND IDNum LIKE '3%'");
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbBillReceivable WHERE ") + generated).toInt() == kReceivables) {
        // Made before, the statistics too.
        return;
    }
    c.runScript(QStringLiteral("BEGIN;"
                               "DELETE FROM Billing..tbBillReceivable WHERE %1;"
                               "INSERT INTO Billing..tbBillReceivable (IDNum, HospNum, PatientType, TransferDate) "
                               "SELECT IDNum, HospNum, 'I', DcrDate FROM Patient_Data..tbPatient "
                               "WHERE %1 AND CAST(substr(IDNum, 2) AS INTEGER) % %2 = 0;"
                               "COMMIT;"
                               "ANALYZE;")
                    .arg(generated)
                    .arg(kAdmissions / kReceivables));
}

}
