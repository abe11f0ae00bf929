/*
 * Reads a laboratory exam's specimens through a stored procedure on the current connection, and
 * chooses the specimen the details dialog opens with.
 */
#include "requests/rules/RequestDetails.h"

#include "data/Connection.h"

namespace requests {

QList<LabSpecimen> labExamSpecimens(const QString& examId)
{
    // The trimmed exam ID is the procedure's only argument, and each record gives one specimen
    // from its Code and Description fields.
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"),
                                                      {examId.trimmed()});
    QList<LabSpecimen> out;
    for (int i = 0; i < rs.RecordCount(); ++i)
        out.push_back({rs.text(i, QStringLiteral("Code")), rs.text(i, QStringLiteral("Description"))});
    return out;
}

// Two or more specimens give empty text with moreThanOne set, so the user must pick one.
SpecimenChoice openingSpecimen(const QList<LabSpecimen>& specimens)
{
    if (specimens.isEmpty())
        return {QStringLiteral("0"), QStringLiteral("None"), false};
    if (specimens.size() == 1)
        return {specimens.first().code, specimens.first().description, false};
    return {QString(), QString(), true};
}

} // namespace requests
