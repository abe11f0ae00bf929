// Holds the searches of clsECGMaster, clsECGExam, clsCoDoctor, clsCashPatient and
// clsOutpatientSearch, the records the ECG report windows read.
#include "ecg/rules/EcgRecords.h"

#include "data/Connection.h"
#include "data/Formats.h"

#include <QDateTime>

namespace ecg {

namespace {
// The first row's column as text, a null as empty text.
QString first(const Recordset& rs, const char* column) { return rs.text(0, QString::fromLatin1(column)); }
}

void clsECGMaster::Search(const QString& requestNum)
{
    const Recordset rs =
        CurrentConnection().Open(QStringLiteral("SELECT RequestNum, HospNum, IdNum, RefNum, ResultStatus, ItemID, TransDate, PatientType, DoctorID "
                                                "FROM Clinical_Area..tbECGMaster WHERE RequestNum = ?"), {requestNum});
    // The flag is set before the reset, and the reset also leaves it false.
    m_found = !rs.isEmpty();
    if (!m_found) {
        *this = clsECGMaster();
        return;
    }
    m_requestNum = first(rs, "RequestNum");
    m_hospNum = first(rs, "HospNum");
    m_idNum = first(rs, "IdNum");
    m_refNum = first(rs, "RefNum");
    m_resultStatus = first(rs, "ResultStatus");
    m_itemId = first(rs, "ItemID");
    const QDateTime d = rs.date(0, QStringLiteral("TransDate"));
    m_transDateTime = d;
    // The shown date is made only from a valid date; a request without one keeps an empty
    // TransDate and an invalid transDateTime.
    m_transDate = d.isValid() ? data::formatDate(d, data::fmt::ShownDate) : QString();
    m_patientType = first(rs, "PatientType");
    m_doctorId = first(rs, "DoctorID");
}

void clsECGExam::Search(const QString& examId)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT OtherRevenueID, OtherRevenue, Status FROM Build_File..tbCoOtherRevenue WHERE OtherRevenueID = ?"), {examId});
    if (rs.isEmpty()) {
        *this = clsECGExam();
        return;
    }
    m_examId = first(rs, "OtherRevenueID");
    m_exam = first(rs, "OtherRevenue");
    m_status = first(rs, "Status");
}

void clsCoDoctor::Search(const QString& doctorId)
{
    const Recordset rs =
        CurrentConnection().Open(QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName FROM Build_File..tbCoDoctor WHERE DoctorID = ?"), {doctorId});
    if (rs.isEmpty()) {
        *this = clsCoDoctor();
        return;
    }
    m_doctorId = first(rs, "DoctorID");
    m_lastName = first(rs, "LastName");
    m_firstName = first(rs, "FirstName");
    m_middleName = first(rs, "MiddleName");
}

void clsCashPatient::Search(const QString& hospNum)
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGlobal_CashPatient"),
                                                      {QStringLiteral("1"), hospNum});
    // The columns follow the order of m_v, so index 6 is BirthDate and index 11 is Province, the
    // same indexes the getters read.
    static const char* const columns[12] = {"HospNum", "LastName", "FirstName", "MiddleName", "CivilStatusID", "Sex",
                                            "BirthDate", "Age", "HouseStreet", "Barangay", "Town", "Province"};
    for (int i = 0; i < 12; ++i)
        m_v[i] = rs.isEmpty() ? QString() : first(rs, columns[i]);
    // A date reads in the form the windows show.
    if (!rs.isEmpty()) {
        const QDateTime born = rs.date(0, QStringLiteral("BirthDate"));
        if (born.isValid())
            m_v[6] = data::formatDate(born, data::fmt::ShownDate);
    }
}

// Answers false for any number, without a query.
bool clsOutpatientSearch::ValidatePatient(const QString&) const { return false; }

clsOutpatientSearch& OutpatientLookup()
{
    // A function-local static, made on the first call and shared by every later caller.
    static clsOutpatientSearch lookup;
    return lookup;
}

} // namespace ecg
