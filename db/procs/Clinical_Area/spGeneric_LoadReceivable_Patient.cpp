#include "db/StandIns.h"

#include "data/Recordset.h"

namespace {

using StandIns::arg;

// Highest character there is: every text that begins with a prefix sorts below the
// prefix followed by it, so a prefix match is a range on the (case-blind) index and
// no character of the search text ('%', '_', an apostrophe) means anything but itself.
const QString kAfterEveryName = QString::fromUcs4(U"\U0010FFFF");

QString joinReceivableName(const QString& last, const QString& first, const QString& middle)
{
    QString name = last.trimmed();
    const QString given = (first.trimmed() + u' ' + middle.trimmed()).trimmed();
    if (!given.isEmpty())
        name += QStringLiteral(", ") + given;
    return name;
}

/// Clinical_Area..spGeneric_LoadReceivable_Patient (search text, mode): the patients on
/// the hospital's receivables list (Billing..tbBillReceivable). Mode "A" matches the
/// beginning of the last name, any other mode the beginning of the ID number (admission
/// or visit number), whatever the letter case; the text is trimmed, and a blank one
/// lists every receivable. Rows by name (then the newest admission first) for a name,
/// by ID number for an ID number: both orders come from an index, so the first rows of
/// a long result come at once. Columns: hospital number, ID number, the patient's
/// name as "LAST, FIRST MIDDLE", admission date, discharge date (as the database holds
/// them, null when missing) and the patient type "I" or "O".
std::unique_ptr<RowStream> loadReceivablePatientStream(Connection& c, const QVariantList& args)
{
    const QString text = arg(args, 0).trimmed();
    const bool byName = arg(args, 1).trimmed() == QLatin1String("A");

    // Admissions and visits alike; the register says which one the ID number is.
    QString sql = QStringLiteral(
        "SELECT R.HospNum, R.IDNum, M.LastName, M.FirstName, M.MiddleName, "
        "COALESCE(P.AdmDate, O.AdmDate) AS AdmDate, COALESCE(P.DcrDate, O.DcrDate) AS DcrDate, R.PatientType "
        "FROM Billing..tbBillReceivable R "
        "INNER JOIN Patient_Data..tbMaster M ON M.HospNum = R.HospNum "
        "LEFT JOIN Patient_Data..tbPatient P ON P.IDNum = R.IDNum AND R.PatientType = 'I' "
        "LEFT JOIN Patient_Data..tbOutPatient O ON O.IDNum = R.IDNum AND R.PatientType <> 'I' ");
    QVariantList params;
    if (!text.isEmpty()) {
        const QString column = byName ? QStringLiteral("M.LastName") : QStringLiteral("R.IDNum");
        sql += QStringLiteral("WHERE ") + column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ? ");
        params << text << text + kAfterEveryName;
    }
    sql += byName ? QStringLiteral("ORDER BY M.LastName, M.FirstName, M.MiddleName, AdmDate DESC, R.IDNum")
                  : QStringLiteral("ORDER BY R.IDNum");

    return std::make_unique<MappedRowStream>(
        c.OpenStream(sql, params),
        QStringList{QStringLiteral("HospNum"), QStringLiteral("IDNum"), QStringLiteral("PatientName"),
                    QStringLiteral("AdmDate"), QStringLiteral("DcrDate"), QStringLiteral("PatientType")},
        [](const QVector<QVariant>& in, QVector<QVariant>& out) {
            out.resize(6);
            out[0] = in[0];
            out[1] = in[1];
            out[2] = joinReceivableName(in[2].toString(), in[3].toString(), in[4].toString());
            out[3] = in[5];
            out[4] = in[6];
            out[5] = in[7];
        });
}

Recordset loadReceivablePatient(Connection& c, const QVariantList& args)
{
    std::unique_ptr<RowStream> stream = loadReceivablePatientStream(c, args);
    QVector<QVector<QVariant>> rows;
    QVector<QVariant> row;
    while (stream->next(row))
        rows.push_back(row);
    return Recordset(stream->columns(), std::move(rows));
}

} // namespace

void register_spGeneric_LoadReceivable_Patient()
{
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_LoadReceivable_Patient"), loadReceivablePatient);
    ProcRegistry::addStream(QStringLiteral("Clinical_Area..spGeneric_LoadReceivable_Patient"), loadReceivablePatientStream);
}
