#include "db/StandIns.h"

#include "data/Recordset.h"

namespace {

using StandIns::arg;

// Highest character there is: every text that begins with a prefix sorts below the
// prefix followed by it, so a prefix match is a range on the (case-blind) index.
const QString kAfterEverything = QString::fromUcs4(U"\U0010FFFF");

QString joinName(const QString& last, const QString& first, const QString& middle)
{
    QString name = last.trimmed();
    const QString given = (first.trimmed() + u' ' + middle.trimmed()).trimmed();
    if (!given.isEmpty())
        name += QStringLiteral(", ") + given;
    return name;
}

/// Clinical_Area..spGeneric_GetPatient (patient type, last name, hospital number,
/// admission number). Type "I" searches the admissions, any other type the out-patient
/// visits. Each criterion is trimmed; a blank one is left out, and every other one
/// matches the beginning of its column, whatever the letter case (the last name, the
/// hospital number, the admission or visit number). With every criterion blank the list
/// holds the patients still in the hospital (no discharge date). Rows come in the order
/// of what was searched, so that the first of a long result come at once from the
/// index: by name for a name (and for the patients in the hospital), by hospital number
/// for a hospital number, by admission number for an admission number; a patient's
/// latest admission first. The dates come as the database holds them (null when
/// missing).
std::unique_ptr<RowStream> getPatientStream(Connection& c, const QVariantList& args)
{
    const bool inPatient = arg(args, 0).trimmed() == QLatin1String("I");
    const QString last = arg(args, 1).trimmed();
    const QString hosp = arg(args, 2).trimmed();
    const QString adm = arg(args, 3).trimmed();

    QString sql = inPatient
        ? QStringLiteral("SELECT M.HospNum, P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.AdmDate, P.BillingDate "
                         "FROM Patient_Data..tbPatient P INNER JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum ")
        : QStringLiteral("SELECT M.HospNum, P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.AdmDate, P.BillingDate "
                         "FROM Patient_Data..tbOutPatient P INNER JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum ");
    QStringList where;
    QVariantList params;
    auto prefix = [&](const QString& column, const QString& value) {
        if (value.isEmpty())
            return;
        where << column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?");
        params << value << value + kAfterEverything;
    };
    prefix(QStringLiteral("M.LastName"), last);
    prefix(QStringLiteral("P.HospNum"), hosp);
    prefix(QStringLiteral("P.IDNum"), adm);
    if (where.isEmpty())
        where << QStringLiteral("P.DcrDate IS NULL");
    QString order = QStringLiteral(" ORDER BY M.LastName, M.FirstName, M.MiddleName, P.AdmDate DESC, P.IDNum");
    if (last.isEmpty() && !hosp.isEmpty())
        order = QStringLiteral(" ORDER BY P.HospNum, P.AdmDate DESC, P.IDNum");
    else if (last.isEmpty() && !adm.isEmpty())
        order = QStringLiteral(" ORDER BY P.IDNum");
    sql += QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND ")) + order;

    return std::make_unique<MappedRowStream>(
        c.OpenStream(sql, params),
        QStringList{QStringLiteral("hospital #"), QStringLiteral("Admission #"), QStringLiteral("Patient Name"),
                    QStringLiteral("admission date"), QStringLiteral("Billing Date")},
        [](const QVector<QVariant>& in, QVector<QVariant>& out) {
            out.resize(5);
            out[0] = in[0];
            out[1] = in[1];
            out[2] = joinName(in[2].toString(), in[3].toString(), in[4].toString());
            out[3] = in[5];
            out[4] = in[6];
        });
}

Recordset getPatient(Connection& c, const QVariantList& args)
{
    std::unique_ptr<RowStream> stream = getPatientStream(c, args);
    QVector<QVector<QVariant>> rows;
    QVector<QVariant> row;
    while (stream->next(row))
        rows.push_back(row);
    return Recordset(stream->columns(), std::move(rows));
}

} // namespace

void register_spGeneric_GetPatient()
{
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_GetPatient"), getPatient);
    ProcRegistry::addStream(QStringLiteral("Clinical_Area..spGeneric_GetPatient"), getPatientStream);
}
