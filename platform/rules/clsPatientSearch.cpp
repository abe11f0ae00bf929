/*
 * Loads a patient's admission or out-patient visit into the two PatientRecord members of
 * clsPatientSearch, reading through the run's current connection once InitConnection has seen it
 * open. LoadPatient picks the record by the ID number's suffix and clears the other one. Each
 * record's read chooses its table by whether it is the in-patient record.
 */
#include "platform/rules/clsPatientSearch.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "platform/rules/ComponentConnection.h"

bool clsPatientSearch::InitConnection(::Connection& connection, QString& mtsServer)
{
    m_mtsServer = mtsServer;
    m_connected = ConnectionIsOpen(&connection);
    return m_connected;
}

::Connection* clsPatientSearch::connection() const
{
    return m_connected && HasCurrentConnection() ? &CurrentConnection() : nullptr;
}

::Connection& clsPatientSearch::requireConnection()
{
    // Reads made before InitConnection succeeded throw here rather than running on whatever
    // connection happens to be current.
    if (!m_connected)
        throw DbError(QStringLiteral("patient search"), QStringLiteral("The patient search is not connected to the database."));
    return CurrentConnection();
}

bool clsPatientSearch::LoadPatient(const QString& idNum)
{
    // Blanks are dropped before the test and case is ignored, so "12345b " loads a visit and
    // "12345" loads an admission.
    const bool visit = idNum.trimmed().endsWith(u'B', Qt::CaseInsensitive);
    PatientRecord& current = visit ? PatientClass.clsOutPatient : Admission;
    PatientRecord& other = visit ? Admission : PatientClass.clsOutPatient;
    other.Clear();
    return current.Load(idNum);
}

void PatientRecord::Clear()
{
    m_loaded = false;
    IDNum.clear();
    HospNum.clear();
    AccountNum.clear();
    RoomID.clear();
    AdmDate = QDateTime();
    BillingDate = QVariant();
    AttendingDoctor1.Code.clear();
    m_okey.clear();
}

const QStringList& PatientRecord::okeyFlags()
{
    static const QStringList flags = {QStringLiteral("OkeyLab"), QStringLiteral("OkeyXray"), QStringLiteral("OkeyUltra"),
                                      QStringLiteral("OkeyPT"),  QStringLiteral("OkeyCT"),   QStringLiteral("OkeyRTS"),
                                      QStringLiteral("OkeyAU"),  QStringLiteral("OkeyNU"),   QStringLiteral("OkeyHS")};
    return flags;
}

bool PatientRecord::Okey(const QString& flag) const
{
    const QVariant v = m_okey.value(flag);
    // A flag absent from m_okey, as every flag of an out-patient visit is, gives a null QVariant
    // and so reads false.
    return !v.isNull() && v.toInt() != 0;
}

void PatientRecord::read(const QString& idNum)
{
    const QString sql = m_inPatient
        ? QStringLiteral("SELECT IDNum, HospNum, AccountNum, RoomID, AdmDate, BillingDate, AttendingDr1 AS DoctorID, ") + okeyFlags().join(QStringLiteral(", "))
              + QStringLiteral(" FROM Patient_Data..tbPatient WHERE IDNum = ?")
        : QStringLiteral("SELECT IDNum, HospNum, AccountNum, '' AS RoomID, AdmDate, BillingDate, DoctorID1 AS DoctorID FROM Patient_Data..tbOutPatient WHERE IDNum = ?");
    const Recordset rs = m_owner.requireConnection().Open(sql, {idNum.trimmed()});
    // Clear runs after Open, so a failing read throws with the old record intact. When Refresh
    // passes IDNum itself, the number is used before Clear empties it.
    Clear();
    if (rs.isEmpty())
        return;
    m_loaded = true;
    IDNum = rs.text(0, QStringLiteral("IDNum"));
    HospNum = rs.text(0, QStringLiteral("HospNum"));
    AccountNum = rs.text(0, QStringLiteral("AccountNum"));
    RoomID = rs.text(0, QStringLiteral("RoomID"));
    AdmDate = rs.date(0, QStringLiteral("AdmDate"));
    BillingDate = rs.value(0, QStringLiteral("BillingDate"));
    AttendingDoctor1.Code = rs.text(0, QStringLiteral("DoctorID"));
    // Only the admission query selects the Okey columns, so only the admission record fills
    // m_okey.
    if (m_inPatient)
        for (const QString& flag : okeyFlags())
            m_okey.insert(flag, rs.value(0, flag));
}

bool PatientRecord::Load(const QString& idNum)
{
    read(idNum);
    return m_loaded;
}

void PatientRecord::Refresh()
{
    if (!m_loaded)
        return;
    read(IDNum);
}
