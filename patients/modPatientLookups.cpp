// Holds the patient lookups of Module1 and modFunctions (GetPatientRateClass,
// GetRoomClass, IsAccountClosed, IsClearedByDepartment, ...), with the patient header
// and the request window's patient notes.
#include "patients/modPatientLookups.h"

#include "patients/BillingDates.h"

#include "data/Connection.h"
#include "data/AppError.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/Formats.h"
#include "data/ServerDate.h"
#include "platform/rules/clsPatientSearch.h"

namespace {

// Every caller of the shared patient search goes through here, so an unstarted component raises
// AppError rather than being dereferenced.
clsPatientSearch& patientSearch()
{
    if (!G.PatientSearch)
        throw AppError(QStringLiteral("The patient search is not started."));
    return *G.PatientSearch;
}

// Gives empty text when the value is no readable date, so the header box stays blank.
QString shownDate(const QVariant& v)
{
    const QDateTime d = toDateTime(v);
    return d.isValid() ? data::formatDate(d, data::fmt::ShownDate) : QString();
}

// The marks the patient notes put into the request window's caption. The window
// loads the notes at every activation, so the caption is cut back before its first
// mark and the marks are added once more, instead of piling up.
QString captionWithoutMarks(const QString& caption)
{
    static const QString marks[] = {QStringLiteral("Executive Package Type :"), QStringLiteral("( Patient is Tag As VIP PATIENT )"),
                                    QStringLiteral("( Patient is Senior Citizen )")};
    // Cuts at the earliest of the marks found: "Request ( Patient is Senior Citizen )" becomes
    // "Request ", and a caption with no mark comes back whole.
    qsizetype cut = caption.size();
    for (const QString& m : marks) {
        const qsizetype at = caption.indexOf(m);
        if (at >= 0 && at < cut)
            cut = at;
    }
    return caption.left(cut);
}

} // namespace

// Returns the selected patient by value, not a reference to the global.
SelectedPatient CurrentSelectedPatient() { return G.Patient; }

void patients::select(const SelectedPatient& patient)
{
    // The patient and its type are set together, so G.PatientType matches the patient just
    // selected.
    G.Patient = patient;
    G.PatientType = patient.PatType;
}

const PatientRecord& patients::billingRecord(const QString& idNum, const QString& patientType)
{
    clsPatientSearch& ps = patientSearch();
    // Whatever record the component held before may be another patient's.
    ps.LoadPatient(idNum);
    // The reference is to the component's own admission or out-patient record, chosen by whether
    // the type is "I"; it is not a copy.
    return patientType == QLatin1String("I") ? ps.Admission : ps.PatientClass.clsOutPatient;
}

// Pairs each box name with its text, in a fixed order, for the window to fill.
QList<std::pair<QString, QString>> patients::PatientHeader::boxes() const
{
    QList<std::pair<QString, QString>> out{
        {QStringLiteral("txtId"), idNum}, {QStringLiteral("txtPno"), hospNum}, {QStringLiteral("txtInOut"), patientType}};
    // A header that was not found shows only the three identifying boxes and leaves the names and
    // the rest untouched.
    if (!found)
        return out;
    out << std::pair{QStringLiteral("txtLastName"), lastName} << std::pair{QStringLiteral("txtFirstName"), firstName}
        << std::pair{QStringLiteral("txtMiddleName"), middleName} << std::pair{QStringLiteral("txtSex"), sex}
        << std::pair{QStringLiteral("txtStatus"), civilStatus} << std::pair{QStringLiteral("txtDob"), birthDate}
        << std::pair{QStringLiteral("txtAge"), age} << std::pair{QStringLiteral("txtRoom"), room}
        << std::pair{QStringLiteral("txtCompanyName"), companyName}
        << std::pair{QStringLiteral("txtDateAdmitted"), dateAdmitted} << std::pair{QStringLiteral("txtAddress"), address};
    return out;
}

// The three identifiers are kept even when the procedure returns no row; found then stays false
// and boxes() yields only them.
patients::PatientHeader patients::header(const SelectedPatient& p)
{
    PatientHeader h;
    h.idNum = p.IDNum;
    h.hospNum = p.HospNum;
    h.patientType = p.PatType;
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_GetPatientInfo"),
                                                      {p.PatType, p.HospNum, p.IDNum});
    if (rs.isEmpty())
        return h;
    h.found = true;
    h.lastName = rs.text(0, QStringLiteral("LastName")).trimmed();
    h.firstName = rs.text(0, QStringLiteral("FirstName")).trimmed();
    h.middleName = rs.text(0, QStringLiteral("MiddleName")).trimmed();
    h.sex = rs.text(0, QStringLiteral("Sex"));
    h.civilStatus = rs.text(0, QStringLiteral("CivilStatus"));
    h.birthDate = shownDate(rs.value(0, QStringLiteral("BirthDate")));
    h.age = rs.text(0, QStringLiteral("Age"));
    h.room = rs.text(0, QStringLiteral("Room"));
    h.companyName = rs.text(0, QStringLiteral("Account"));
    h.dateAdmitted = shownDate(rs.value(0, QStringLiteral("AdmDate")));
    // AdmDate is read twice: dateAdmitted holds the shown text and admitted the date-time value.
    h.admitted = toDateTime(rs.value(0, QStringLiteral("AdmDate")));
    // The address box is filled from the Barangay column alone.
    h.address = rs.text(0, QStringLiteral("Barangay"));
    h.roomClass = rs.text(0, QStringLiteral("RoomClassID"));
    h.accountNum = rs.text(0, QStringLiteral("AccountNum"));
    h.doctor = rs.text(0, QStringLiteral("Doctor"));
    return h;
}

// Changes the caller's variant as well: null or invalid becomes a single space and anything else
// its string form, which is also returned.
QString NullToBlank(QVariant& value)
{
    if (!value.isValid() || value.isNull())
        value = QStringLiteral(" ");
    else
        value = value.toString();
    return value.toString();
}

QString GetPatientRateClass(const QString& idNum, const QString& patientType, const QString& room)
{
    // An empty answer (the room is missing from the room classification) is not a
    // price column: pricing must refuse to price the patient, never price at 0.
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area..sp_Generic_Get_PatientType"),
                                                      {idNum.trimmed(), patientType.trimmed()});
    // Traced: no row gives "A"; a null isSpecial goes to the room class; "0" gives "A" for an
    // out-patient and the room class otherwise; "1" or "9" give "F"; any other value falls back to
    // the room class.
    if (rs.isEmpty())
        return QStringLiteral("A");
    if (rs.isNull(0, QStringLiteral("isSpecial")))
        return GetRoomClass(room);
    const QString special = rs.value(0, QStringLiteral("isSpecial")).toString().trimmed();
    // The type is trimmed before the out-patient test, so "O " counts as an out-patient too.
    if (special == QLatin1String("0"))
        return patientType.trimmed() == QLatin1String("O") ? QStringLiteral("A") : GetRoomClass(room);
    if (special == QLatin1String("1") || special == QLatin1String("9"))
        return QStringLiteral("F");
    return GetRoomClass(room);
}

QString GetRoomClass(const QString& room)
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("STATION..sp_Nurse_Get_RoomClassification"), {room.trimmed()});
    if (rs.isEmpty())
        return QString(QLatin1String(""));
    // The class is upper-cased; an unknown room answers an empty text, which GetPatientRateClass
    // passes on rather than replacing.
    return rs.text(0, QStringLiteral("RoomClassID")).toUpper();
}

patients::StatDefault patients::labStatDefault(const QString& labExamCode)
{
    StatDefault d;
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT COALESCE(Stat, '') AS Stat FROM BUILD_FILE..tbcoLabExam WHERE LabExamID = ?"), {labExamCode});
    // An exam missing from the master returns the defaults with found false.
    if (rs.isEmpty())
        return d;
    d.found = true;
    const QString stat = rs.text(0, QStringLiteral("Stat"));
    // "Y" forces the stat option with routine disabled, and "N" forces routine with stat disabled;
    // any other value, blank included, disables neither and picks by time.
    if (stat == QLatin1String("Y")) {
        d.option = 1;
        d.routineEnabled = false;
    } else if (stat == QLatin1String("N")) {
        d.option = 0;
        d.statEnabled = false;
    } else {
        // The server's clock, read once and decided here, so both engines agree.
        const QDateTime now = GetServerDate();
        // The test is strictly after 17:00: at exactly 17:00:00 on a weekday the default is
        // routine (0), and at 17:00:01 it is stat (1); any time on a Saturday gives 1.
        const bool afterFive = now.time() > QTime(17, 0, 0);
        const bool saturday = now.date().dayOfWeek() == Qt::Saturday;
        d.option = afterFive || saturday ? 1 : 0;
    }
    return d;
}

// Writes, for the given ID number, the transplant and dialysis codes that notes reads back.
void patients::saveOtherInfo(const QString& idNum, const QString& transplantCode, const QString& dialysisCode)
{
    CurrentConnection().CallProc(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"),
                                 {idNum, transplantCode, dialysisCode, QStringLiteral("I")});
}

patients::PatientNotes patients::notes(const QString& id, const QString& currentCaption)
{
    PatientNotes n;
    n.caption = currentCaption;
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT COALESCE(A.transplantID, '0') AS transplantID, COALESCE(A.dialysisID, '0') AS dialysisID, "
                       "COALESCE(B.Description, '') AS Package, COALESCE(A.VIP, 0) AS VIP "
                       "FROM PATIENT_DATA..tbPatient2 A "
                       "LEFT OUTER JOIN build_file..tbExecPackageCode B ON A.PackageID = B.PackageID "
                       "WHERE A.IDNum = ?"),
        {id});
    // With no tbPatient2 row, the notes keep the caption as given and found stays false.
    if (rs.isEmpty())
        return n;
    n.found = true;
    n.transplantCode = rs.text(0, QStringLiteral("transplantID"));
    n.dialysisCode = rs.text(0, QStringLiteral("dialysisID"));

    QString caption = captionWithoutMarks(currentCaption);
    const QString executive = rs.text(0, QStringLiteral("Package")).trimmed();
    if (!executive.isEmpty())
        caption = QStringLiteral(" Executive Package Type : ") + executive;
    // The VIP mark follows ten spaces after the trimmed caption, while the senior mark below
    // follows one.
    if (rs.flag(0, QStringLiteral("VIP")))
        caption = caption.trimmed() + QString(10, u' ') + QStringLiteral("( Patient is Tag As VIP PATIENT )");
    if (IsSeniorCitizen(id))
        caption = caption.trimmed() + QStringLiteral(" ( Patient is Senior Citizen )");
    // The ID number decides the package table: one ending in "B" is read as an out-patient and any
    // other as an admission.
    const QString type = id.trimmed().endsWith(u'B') ? QStringLiteral("O") : QStringLiteral("I");
    const QString admission = GetAdmissionPackage(id, type).trimmed();
    // The admission package text is appended straight after the trimmed caption; without one, the
    // caption is only trimmed.
    if (!admission.isEmpty())
        caption = caption.trimmed() + QStringLiteral("Executive Package Type : ") + admission;
    else
        caption = caption.trimmed();
    n.caption = caption;
    return n;
}

// Any row from the procedure counts as a senior citizen; its columns are not read.
bool IsSeniorCitizen(const QString& idNum)
{
    return !CurrentConnection()
                .CallProc(QStringLiteral("Station..sp_Nurse_Check_Patient_IsSeniorCitizen"), {idNum.trimmed()})
                .isEmpty();
}

QString GetAdmissionPackage(const QString& idNum, const QString& patientType)
{
    // The type picks the table joined to the package codes: "I" reads tbPatient2 and any other
    // type reads tbOutPatient; a missing package gives an empty text through COALESCE.
    const QString sql = patientType.trimmed() == QLatin1String("I")
        ? QStringLiteral("SELECT COALESCE(B.Package, '') AS Package FROM Patient_data..tbPatient2 A "
                         "LEFT OUTER JOIN Build_file..tbCoADmPackage B ON A.PackageID = B.PackageID WHERE A.IDNum = ?")
        : QStringLiteral("SELECT COALESCE(B.Package, '') AS Package FROM Patient_data..tbOutPatient A "
                         "LEFT OUTER JOIN Build_file..tbCoADmPackage B ON A.PackageID = B.PackageID WHERE A.IDNum = ?");
    const Recordset rs = CurrentConnection().Open(sql, {idNum.trimmed()});
    return rs.isEmpty() ? QString(QLatin1String("")) : rs.text(0, QStringLiteral("Package"));
}

std::optional<data::Refusal> accountClosedRefusal(const QString& idNum, const QString& patientType)
{
    // billingRecord reloads the record for this ID number before its billing date is tested, and
    // only the record of the patient's type is looked at.
    if (!IsBillingDateSet(patients::billingRecord(idNum, patientType).BillingDate))
        return std::nullopt;
    data::Refusal closed{QStringLiteral("The patient's account has already been closed. \n\n"
                                        "If you have transactions to make, please notify the Billing staff immediately "
                                        "for further instructions.")};
    // The icon must be set here, because IsAccountClosed dereferences it when showing the message.
    closed.icon = vbExclamation;
    return closed;
}

bool IsAccountClosed(const QString& idNum, const QString& patientType)
{
    const std::optional<data::Refusal> closed = accountClosedRefusal(idNum, patientType);
    // Shows the refusal's message with its own icon and answers true; an open account shows
    // nothing.
    if (closed)
        MsgBox(closed->message, *closed->icon, QStringLiteral("Notification"));
    return closed.has_value();
}

// Only notices with status F or P count as sent, and any such row is enough.
bool IsDischargeNoticeSent(const QString& idNum)
{
    return !CurrentConnection()
                .Open(QStringLiteral("SELECT 1 AS Sent FROM STATION..TBNURSEDISCHARGENOTICE "
                                     "WHERE IDNUM = ? AND (RECORDSTATUS = 'F' OR RECORDSTATUS = 'P')"),
                      {idNum.trimmed()})
                .isEmpty();
}

QString SearchAccountNum(const QString& idNum)
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGlobal_SearchAccount"), {idNum});
    // Gives the first row's account number, or empty when the ID number has none.
    return rs.isEmpty() ? QString(QLatin1String("")) : rs.text(0, QStringLiteral("AccountNum"));
}

bool patients::personalAccountsAllowed()
{
    // No settings row, or no status in it, leaves personal accounts not allowed.
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT Status FROM Clinical_Area..tblGenericSettings WHERE ID = ?"), {QStringLiteral("3")});
    // Only a numeric Status of exactly 1 allows them; a missing row or a null Status answers
    // false.
    return !rs.isEmpty() && !rs.isNull(0, QStringLiteral("Status")) && rs.number(0, QStringLiteral("Status")) == 1;
}

bool IsClearedByDepartment(const QString& idNum, const QString& departmentCode)
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment"),
                                                      {idNum.trimmed(), departmentCode.trimmed()});
    // A row alone does not mean cleared: its ClearDate must be non-null and non-blank.
    return !rs.isEmpty() && !rs.isNull(0, QStringLiteral("ClearDate"))
        && !rs.text(0, QStringLiteral("ClearDate")).trimmed().isEmpty();
}

bool IsPatientsMedicine(const QString& idNum)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT COALESCE(PatientsMed, 0) AS PatientsMed FROM Patient_data..tbPatient2 WHERE IDNum = ?"),
        {idNum.trimmed()});
    // The query reads a null PatientsMed as 0, so such a patient answers false.
    return !rs.isEmpty() && rs.flag(0, QStringLiteral("PatientsMed"));
}

bool IsPersonalAccount(const QString& hospNum, const QString& idNum)
{
    // An ID number without an account answers "", which no hospital number equals.
    return SearchAccountNum(idNum) == hospNum;
}

bool PostChargeAllowed(const QString& hospNum, const QString& idNum)
{
    // Non-personal accounts pass without reading the settings. A personal one passes only when the
    // settings allow it; otherwise the user is told to use the cash assessment entry and false is
    // returned.
    if (!IsPersonalAccount(hospNum, idNum))
        return true;
    if (patients::personalAccountsAllowed())
        return true;
    MsgBox(QStringLiteral("Patient`s with Personal Account is Not Allowed.\nPlease Use Cash Assessment Entry Option for this Patient."),
           vbInformation, QStringLiteral("Message"));
    return false;
}

bool PharmacyRequestAllowed(const QString& idNum, const QString& patientType)
{
    // The checks run in this order: a pharmacy clearance refuses first, patients-medicine only
    // informs and continues, and a closed account refuses last.
    if (IsClearedByDepartment(idNum, QStringLiteral("PH"))) {
        MsgBox(QStringLiteral("Patient is already cleared by (Pharmacy Department). "
                              "If you have requests to make, notify the Billing staff immediately for further instructions....."),
               vbInformation, QStringLiteral("Message"));
        return false;
    }
    if (IsPatientsMedicine(idNum))
        MsgBox(QStringLiteral("Records indicate that this Patient is under patients medicine."), vbInformation,
               QStringLiteral("Message"));

    // The component's current record is made the selected patient's before it is
    // refreshed: whatever record it held before may be another patient's.
    clsPatientSearch& ps = patientSearch();
    ps.LoadPatient(idNum);
    // Only the record of the patient's own type is refreshed, because only its billing date
    // decides below.
    if (patientType == QLatin1String("I"))
        ps.Admission.Refresh();
    else
        ps.PatientClass.clsOutPatient.Refresh();
    // Both billing dates are passed, and IsAccountClosedForPharmacy picks the one of the patient's
    // type.
    if (IsAccountClosedForPharmacy(patientType, ps.Admission.BillingDate, ps.PatientClass.clsOutPatient.BillingDate)) {
        MsgBox(QStringLiteral("The patient's account has already been closed . "
                              "If you have charges to make, notify the Billing staff immediately for further instructions....."),
               vbExclamation, QStringLiteral("Message"));
        return false;
    }
    return true;
}

namespace patients {

std::optional<Doctor> doctor(const QString& doctorId)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT LastName, FirstName FROM Build_File..tbcodoctor WHERE doctorid = ?"), {doctorId});
    if (rs.isEmpty())
        return std::nullopt;
    // The code is returned as passed in, not as stored.
    return Doctor{doctorId, rs.text(0, QStringLiteral("LastName")), rs.text(0, QStringLiteral("FirstName"))};
}

std::optional<Doctor> defaultDoctor(const QString& idNum)
{
    // The name is put together by the caller so the statement runs on both engines.
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT COALESCE(B.DoctorID, '') AS DoctorID, COALESCE(B.LastName, '') AS LastName, "
                       "COALESCE(B.FirstName, '') AS FirstName "
                       "FROM PATIENT_DATA..tbPatient A LEFT JOIN BUILD_FILE..tbCoDoctor B ON A.AttendingDr1 = B.DoctorID "
                       "WHERE A.IDNum = ? "
                       "UNION ALL "
                       "SELECT COALESCE(B.DoctorID, '') AS DoctorID, COALESCE(B.LastName, '') AS LastName, "
                       "COALESCE(B.FirstName, '') AS FirstName "
                       "FROM PATIENT_DATA..tbOutPatient A LEFT JOIN BUILD_FILE..tbCoDoctor B ON A.DoctorID1 = B.DoctorID "
                       "WHERE A.IDNum = ?"),
        {idNum, idNum});
    // The first row of the union is taken, whichever table it came from; a patient row whose
    // doctor code matches no doctor still yields a Doctor with empty fields through COALESCE.
    if (rs.isEmpty())
        return std::nullopt;
    return Doctor{rs.text(0, QStringLiteral("DoctorID")), rs.text(0, QStringLiteral("LastName")),
                  rs.text(0, QStringLiteral("FirstName"))};
}

} // namespace patients
