#include "patients/modPatientLookups.h"

#include "patients/BillingDates.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/Formats.h"
#include "data/ServerDate.h"
#include "platform/clsPatientSearch.h"

namespace {

std::function<SelectedPatient()>& selectedPatientSource()
{
    static std::function<SelectedPatient()> source;
    return source;
}

std::function<RequestPatientWindow*()>& requestWindowSource()
{
    static std::function<RequestPatientWindow*()> source;
    return source;
}

RequestPatientWindow& requestWindow()
{
    RequestPatientWindow* w = requestWindowSource() ? requestWindowSource()() : nullptr;
    if (!w)
        throw DbError(QStringLiteral("patient notes"), QStringLiteral("The ward request window is not available."));
    return *w;
}

clsPatientSearch& patientSearch()
{
    if (!G.PatientSearch)
        throw DbError(QStringLiteral("patient search"), QStringLiteral("The patient search is not started."));
    return *G.PatientSearch;
}

QString shownDate(const QVariant& v)
{
    const QDateTime d = toDateTime(v);
    return d.isValid() ? data::formatDate(d, data::fmt::ShownDate) : QString();
}

// The marks LoadPatientOtherInfo puts into the request window's caption. The window
// loads the notes at every activation, so the caption is cut back before its first
// mark and the marks are added once more, instead of piling up.
QString captionWithoutMarks(const QString& caption)
{
    static const QString marks[] = {QStringLiteral("Executive Package Type :"), QStringLiteral("( Patient is Tag As VIP PATIENT )"),
                                    QStringLiteral("( Patient is Senior Citizen )")};
    qsizetype cut = caption.size();
    for (const QString& m : marks) {
        const qsizetype at = caption.indexOf(m);
        if (at >= 0 && at < cut)
            cut = at;
    }
    return caption.left(cut);
}

} // namespace

SelectedPatient CurrentSelectedPatient()
{
    return selectedPatientSource() ? selectedPatientSource()() : SelectedPatient{};
}

void SetSelectedPatientSource(std::function<SelectedPatient()> source) { selectedPatientSource() = std::move(source); }

void SetRequestWindowSource(std::function<RequestPatientWindow*()> source) { requestWindowSource() = std::move(source); }

void FillPatientHeader(PatientHeaderWindow& window)
{
    const SelectedPatient p = CurrentSelectedPatient();
    window.setHeaderText(QStringLiteral("txtId"), p.IDNum);
    window.setHeaderText(QStringLiteral("txtPno"), p.HospNum);
    window.setHeaderText(QStringLiteral("txtInOut"), p.PatType);

    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_GetPatientInfo"),
                                                      {p.PatType, p.HospNum, p.IDNum});
    if (rs.isEmpty())
        return;
    window.setHeaderText(QStringLiteral("txtLastName"), rs.text(0, QStringLiteral("LastName")).trimmed());
    window.setHeaderText(QStringLiteral("txtFirstName"), rs.text(0, QStringLiteral("FirstName")).trimmed());
    window.setHeaderText(QStringLiteral("txtMiddleName"), rs.text(0, QStringLiteral("MiddleName")).trimmed());
    window.setHeaderText(QStringLiteral("txtSex"), rs.text(0, QStringLiteral("Sex")));
    window.setHeaderText(QStringLiteral("txtStatus"), rs.text(0, QStringLiteral("CivilStatus")));
    window.setHeaderText(QStringLiteral("txtDob"), shownDate(rs.value(0, QStringLiteral("BirthDate"))));
    window.setHeaderText(QStringLiteral("txtAge"), rs.text(0, QStringLiteral("Age")));
    window.setHeaderText(QStringLiteral("txtRoom"), rs.text(0, QStringLiteral("Room")));
    window.setHeaderText(QStringLiteral("txtCompanyName"), rs.text(0, QStringLiteral("Account")));
    window.setHeaderText(QStringLiteral("txtDateAdmitted"), shownDate(rs.value(0, QStringLiteral("AdmDate"))));
    window.setHeaderText(QStringLiteral("txtAddress"), rs.text(0, QStringLiteral("Barangay")));
    // An empty rate class (a room missing from the room classification) is handed on
    // as it is: pricing must refuse to price such a patient rather than read a rate
    // column of no class as 0.
    G.CurrentRoomClass = rs.text(0, QStringLiteral("RoomClassID"));
}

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
    if (rs.isEmpty())
        return QStringLiteral("A");
    if (rs.isNull(0, QStringLiteral("isSpecial")))
        return GetRoomClass(room);
    const QString special = rs.value(0, QStringLiteral("isSpecial")).toString().trimmed();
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
    return rs.text(0, QStringLiteral("RoomClassID")).toUpper();
}

void SetLabStatOption(const QString& labExamCode, LabStatOptionWindow& window)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT COALESCE(Stat, '') AS Stat FROM BUILD_FILE..tbcoLabExam WHERE LabExamID = ?"), {labExamCode});
    if (rs.isEmpty())
        return;
    const QString stat = rs.text(0, QStringLiteral("Stat"));
    if (stat == QLatin1String("Y")) {
        window.selectOption(1);
        window.setOptionEnabled(0, false);
        window.setOptionEnabled(1, true);
    } else if (stat == QLatin1String("N")) {
        window.selectOption(0);
        window.setOptionEnabled(1, false);
        window.setOptionEnabled(0, true);
    } else {
        window.setOptionEnabled(0, true);
        window.setOptionEnabled(1, true);
        // The server's clock, read once and decided here, so both engines agree.
        const QDateTime now = GetServerDate();
        const bool afterFive = now.time() > QTime(17, 0, 0);
        const bool saturday = now.date().dayOfWeek() == Qt::Saturday;
        window.selectOption(afterFive || saturday ? 1 : 0);
    }
}

void UpdatePatientOtherInfo() { UpdatePatientOtherInfo(requestWindow()); }

void UpdatePatientOtherInfo(RequestPatientWindow& window)
{
    CurrentConnection().CallProc(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"),
                                 {window.requestIdNum(), G.TransplantCode, G.DialysisCode, QStringLiteral("I")});
}

void LoadPatientOtherInfo() { LoadPatientOtherInfo(requestWindow()); }

void LoadPatientOtherInfo(RequestPatientWindow& window)
{
    const QString id = window.requestIdNum();
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT COALESCE(A.transplantID, '0') AS transplantID, COALESCE(A.dialysisID, '0') AS dialysisID, "
                       "COALESCE(B.Description, '') AS Package, COALESCE(A.VIP, 0) AS VIP "
                       "FROM PATIENT_DATA..tbPatient2 A "
                       "LEFT OUTER JOIN build_file..tbExecPackageCode B ON A.PackageID = B.PackageID "
                       "WHERE A.IDNum = ?"),
        {id});
    if (rs.isEmpty())
        return;
    G.TransplantCode = rs.text(0, QStringLiteral("transplantID"));
    G.DialysisCode = rs.text(0, QStringLiteral("dialysisID"));

    QString caption = captionWithoutMarks(window.requestCaption());
    const QString executive = rs.text(0, QStringLiteral("Package")).trimmed();
    if (!executive.isEmpty())
        caption = QStringLiteral(" Executive Package Type : ") + executive;
    if (rs.flag(0, QStringLiteral("VIP")))
        caption = caption.trimmed() + QString(10, u' ') + QStringLiteral("( Patient is Tag As VIP PATIENT )");
    if (IsSeniorCitizen(id))
        caption = caption.trimmed() + QStringLiteral(" ( Patient is Senior Citizen )");
    const QString type = id.trimmed().endsWith(u'B') ? QStringLiteral("O") : QStringLiteral("I");
    const QString admission = GetAdmissionPackage(id, type).trimmed();
    if (!admission.isEmpty())
        caption = caption.trimmed() + QStringLiteral("Executive Package Type : ") + admission;
    else
        caption = caption.trimmed();
    window.setRequestCaption(caption);
}

bool IsSeniorCitizen(const QString& idNum)
{
    return !CurrentConnection()
                .CallProc(QStringLiteral("Station..sp_Nurse_Check_Patient_IsSeniorCitizen"), {idNum.trimmed()})
                .isEmpty();
}

QString GetAdmissionPackage(const QString& idNum, const QString& patientType)
{
    const QString sql = patientType.trimmed() == QLatin1String("I")
        ? QStringLiteral("SELECT COALESCE(B.Package, '') AS Package FROM Patient_data..tbPatient2 A "
                         "LEFT OUTER JOIN Build_file..tbCoADmPackage B ON A.PackageID = B.PackageID WHERE A.IDNum = ?")
        : QStringLiteral("SELECT COALESCE(B.Package, '') AS Package FROM Patient_data..tbOutPatient A "
                         "LEFT OUTER JOIN Build_file..tbCoADmPackage B ON A.PackageID = B.PackageID WHERE A.IDNum = ?");
    const Recordset rs = CurrentConnection().Open(sql, {idNum.trimmed()});
    return rs.isEmpty() ? QString(QLatin1String("")) : rs.text(0, QStringLiteral("Package"));
}

bool IsAccountClosed()
{
    clsPatientSearch& ps = patientSearch();
    const bool inPatient = G.PatientType == QLatin1String("I");
    if (inPatient)
        ps.Admission.Refresh();
    else
        ps.PatientClass.clsOutPatient.Refresh();
    const bool admissionClosed = IsBillingDateSet(ps.Admission.BillingDate);
    const bool visitClosed = IsBillingDateSet(ps.PatientClass.clsOutPatient.BillingDate);
    if (!(inPatient ? admissionClosed : visitClosed))
        return false;
    MsgBox(QStringLiteral("The patient's account has already been closed. \n\n"
                          "If you have transactions to make, please notify the Billing staff immediately for further instructions."),
           vbExclamation, QStringLiteral("Notification"));
    return true;
}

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
    return rs.isEmpty() ? QString(QLatin1String("")) : rs.text(0, QStringLiteral("AccountNum"));
}

void LoadPersonalAccountSetting()
{
    G.PostChargeMode = false;
    G.SharedRecordset = CurrentConnection().Open(
        QStringLiteral("SELECT Status FROM Clinical_Area..tblGenericSettings WHERE ID = ?"), {QStringLiteral("3")});
    // No settings row, or no status in it, leaves personal accounts not allowed.
    const Recordset& rs = G.SharedRecordset;
    G.PostChargeMode = !rs.isEmpty() && !rs.isNull(0, QStringLiteral("Status")) && rs.number(0, QStringLiteral("Status")) == 1;
    G.SharedRecordset = Recordset();
}

bool IsClearedByDepartment(const QString& idNum, const QString& departmentCode)
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment"),
                                                      {idNum.trimmed(), departmentCode.trimmed()});
    return !rs.isEmpty() && !rs.isNull(0, QStringLiteral("ClearDate"))
        && !rs.text(0, QStringLiteral("ClearDate")).trimmed().isEmpty();
}

bool IsPatientsMedicine(const QString& idNum)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT COALESCE(PatientsMed, 0) AS PatientsMed FROM Patient_data..tbPatient2 WHERE IDNum = ?"),
        {idNum.trimmed()});
    return !rs.isEmpty() && rs.flag(0, QStringLiteral("PatientsMed"));
}

bool IsPersonalAccount(const QString& hospNum, const QString& idNum)
{
    // An ID number without an account answers "", which no hospital number equals.
    return SearchAccountNum(idNum) == hospNum;
}

bool PostChargeAllowed(const QString& hospNum, const QString& idNum)
{
    if (!IsPersonalAccount(hospNum, idNum))
        return true;
    LoadPersonalAccountSetting();
    if (G.PostChargeMode)
        return true;
    MsgBox(QStringLiteral("Patient`s with Personal Account is Not Allowed.\nPlease Use Cash Assessment Entry Option for this Patient."),
           vbInformation, QStringLiteral("Message"));
    return false;
}

bool PharmacyRequestAllowed(const QString& idNum, const QString& patientType)
{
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
    if (patientType == QLatin1String("I"))
        ps.Admission.Refresh();
    else
        ps.PatientClass.clsOutPatient.Refresh();
    if (IsAccountClosedForPharmacy(patientType, ps.Admission.BillingDate, ps.PatientClass.clsOutPatient.BillingDate)) {
        MsgBox(QStringLiteral("The patient's account has already been closed . "
                              "If you have charges to make, notify the Billing staff immediately for further instructions....."),
               vbExclamation, QStringLiteral("Message"));
        return false;
    }
    return true;
}
