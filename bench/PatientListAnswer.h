#pragma once
// What the patient list must show after a search, for the benchmarks that time it: the
// first rows the search finds, in its order, one screen's read of them (or all, when
// fewer), and the list able to read on exactly when the search finds more.

#include "app/PatientListModel.h"
#include "data/Connection.h"
#include "data/RowStream.h"

#include <QString>
#include <QVariantList>
#include <memory>

/// An empty answer when the list `list` shows what the patient search (`args` as the
/// list hands them to the procedure) finds first, else what is wrong with it.
inline QString patientListWrong(Connection& c, const PatientListModel& list, const QVariantList& args)
{
    std::unique_ptr<RowStream> found = c.CallProcStream(QStringLiteral("Clinical_Area..spGeneric_GetPatient"), args);
    const int shown = list.rowCount();
    QVector<QVariant> row;
    int n = 0;
    for (; n < shown && found->next(row); ++n)
        if (list.text(n, PatientListModel::ColHospNum) != row.value(0).toString()
            || list.text(n, PatientListModel::ColIdNum) != row.value(1).toString())
            return QStringLiteral("row %1 shows %2 %3 where the search finds %4 %5 there")
                .arg(n + 1)
                .arg(list.text(n, PatientListModel::ColHospNum), list.text(n, PatientListModel::ColIdNum),
                     row.value(0).toString(), row.value(1).toString());
    if (n < shown)
        return QStringLiteral("%1 rows shown where the search finds %2").arg(shown).arg(n);
    const bool more = found->next(row);
    if (more && shown < PatientListModel::kBatch)
        return QStringLiteral("%1 rows shown where the search finds more").arg(shown);
    if (more == list.atEnd())
        return more ? QStringLiteral("the list cannot read on where the search finds more")
                    : QStringLiteral("the list would read on after the search's last row");
    return QString();
}
