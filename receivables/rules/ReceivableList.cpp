#include "receivables/rules/ReceivableList.h"

#include "data/Formats.h"
#include "data/Connection.h"

namespace receivables {

namespace {

QString shownDateTime(const QVariant& v)
{
    const QDateTime d = toDateTime(v);
    if (!d.isValid())
        return QString();
    return data::formatDate(d, data::fmt::ShownDate) + QLatin1Char(' ') + data::formatDate(d, data::fmt::ShortTime12);
}

} // namespace

QString searchModeOf(bool byLastName) { return byLastName ? QStringLiteral("A") : QStringLiteral("B"); }

Recordset LoadReceivablePatients(const QString& searchText, const QString& searchMode)
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_LoadReceivable_Patient"),
                                                      {searchText, searchMode});
    QVector<QVector<QVariant>> rows;
    rows.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const QVector<QVariant>& in = rs.rowAt(i);
        QVector<QVariant> out = in;
        // Dates by position: the procedure's column names are its own.
        for (int c : {3, 4})
            if (c < out.size())
                out[c] = shownDateTime(in[c]);
        rows.push_back(std::move(out));
    }
    return Recordset(rs.columnNames(), std::move(rows));
}

void handOver(const HandOver& patient)
{
    G.ReceivablePatientHospNum = patient.hospNum;
    G.ReceivablePatientIdNum = patient.idNum;
    G.ReceivablePatientType = patient.patientType;
}

SelectedPatient handedOverPatient()
{
    SelectedPatient p;
    p.HospNum = G.ReceivablePatientHospNum;
    p.IDNum = G.ReceivablePatientIdNum;
    p.PatType = G.ReceivablePatientType;
    return p;
}

}
