/*
 * Guards and performs the save shared by the ECG report windows. checkReport runs first and, when
 * it refuses, names the box to correct. saveReport then opens one transaction and locks the
 * request's master row. It writes the log-book line, lets the caller's callback write its own
 * result and, on a first save, updates the request and the ward's records before committing.
 * logBookLine reads back what a saved report shows, and callers apply backquoted to the texts they
 * store.
 */
#include "ecg/rules/EcgReport.h"

#include "data/Connection.h"
#include "data/Doctors.h"
#include "data/ServerDate.h"

namespace ecg {

namespace {
// Drops the time of day: a value of 14:35 on some date becomes midnight of that date, so both
// dates are stored as whole days.
QDateTime dayOf(const QDateTime& d) { return QDateTime(d.date(), QTime(0, 0)); }
}

std::optional<data::Refusal> checkReport(const ReportSave& s)
{
    Connection& c = CurrentConnection();
    // The request is checked before any doctor, on its trimmed number; an empty number is refused
    // without querying.
    if (s.requestNum.trimmed().isEmpty()
        || !c.scalar(QStringLiteral("SELECT RequestNum FROM Clinical_Area..tbECGMaster WHERE RequestNum = ?"),
                     {s.requestNum.trimmed()})
                .isValid())
        return data::Refusal{QStringLiteral("ECG request %1 was not found: there is nothing to save the report on.")
                                 .arg(s.requestNum.trimmed()),
                             QStringLiteral("txtRequestNum")};
    const QString doctor = s.doctorId.trimmed();
    // The attending doctor may be left empty and only a given code must exist, while the
    // cardiologist below is required.
    if (!doctor.isEmpty() && !DoctorExists(doctor))
        return data::Refusal{QStringLiteral("No doctor has the code %1. Please enter the attending doctor again "
                                            "(\"...\" searches the doctors).")
                                 .arg(doctor),
                             QStringLiteral("txtDoctorID")};
    const QString cardio = s.cardioId.trimmed();
    if (cardio.isEmpty())
        return data::Refusal{QStringLiteral("Please enter the reading cardiologist."), QStringLiteral("txtCardiologistID")};
    if (!DoctorExists(cardio))
        return data::Refusal{QStringLiteral("No doctor has the code %1. Please enter the reading cardiologist again "
                                            "(\"...\" searches the doctors).")
                                 .arg(cardio),
                             QStringLiteral("txtCardiologistID")};
    return std::nullopt;
}

ReportSaved saveReport(const ReportSave& s, const std::function<void(Connection&, bool update)>& writeResult)
{
    Connection& c = CurrentConnection();
    Transaction saving(c);
    // Another window may have saved this request's report since this one opened it. The
    // request is held to the end of the save, so two windows never both save it first.
    const bool savedAlready
        = c.scalar(QStringLiteral("SELECT ResultStatus FROM Clinical_Area..tbECGMaster WITH (UPDLOCK, HOLDLOCK) "
                                  "WHERE RequestNum = ?"),
                   {s.requestNum.trimmed()})
              .toString()
              .trimmed()
        == QLatin1String("Z");
    // A status of "Z" marks a saved report. Only a first save that finds it set stops here,
    // returning before anything is written; an update goes on whatever the status.
    if (savedAlready && !s.update)
        return ReportSaved::SavedMeanwhile;
    const bool update = s.update;
    const QDateTime transDate = dayOf(s.transDate.isValid() ? s.transDate : GetServerDate());
    const QDateTime resultDate = dayOf(s.resultDate);
    c.CallProc(QStringLiteral("Clinical_Area..spECG_AddLogBook"),
               {s.hospNum.trimmed(), s.idNum.trimmed(), s.requestNum.trimmed(), s.itemId, transDate, resultDate,
                s.patientType, s.employeeCode, s.doctorId, QStringLiteral("A"), s.cardioId});
    // The callback writes inside the same transaction, after the log-book line, so a failure in it
    // loses the log-book line too.
    writeResult(c, update);
    if (!update) {
        c.CallProc(QStringLiteral("Clinical_Area..spECG_UpdateRequestStatus"), {s.requestNum});
        c.CallProc(QStringLiteral("Clinical_Area..spECG_UpdateNurseCommunication"),
                   {s.idNum, s.itemId.trimmed(), s.patientType, QString()});
        c.CallProc(QStringLiteral("Clinical_Area..spECG_UpdateNurseLogBook"),
                   {s.idNum, s.itemId, s.patientType, QString(), resultDate, s.employeeCode});
    }
    saving.commit();
    return update ? ReportSaved::Update : ReportSaved::First;
}

std::optional<LogBookLine> logBookLine(const QString& requestNum)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT ResultDate, DoctorID, CardioID FROM Clinical_Area..tbECGLogBook WHERE RequestNum = ?"),
        {requestNum});
    if (rs.isEmpty())
        return std::nullopt;
    return LogBookLine{rs.date(0, QStringLiteral("ResultDate")), rs.text(0, QStringLiteral("DoctorID")),
                       rs.text(0, QStringLiteral("CardioID"))};
}

QString backquoted(const QString& text)
{
    QString out = text;
    return out.replace(QLatin1Char('\''), QLatin1Char('`'));
}

} // namespace ecg
