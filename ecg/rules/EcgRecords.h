#pragma once

#include <QDateTime>
#include <QString>

/// The records the ECG report windows read: the ECG request, the exam it asks for, a
/// doctor, a cash (walk-in) patient and the out-patient record. Each is filled by one
/// `Search` by key and then read through its properties, all text; before the first
/// search, and after a search that finds nothing, every property is empty. A database
/// error reaches the caller.
///
/// The five classes of the design: `clsECGMaster`, `clsECGExam`, `clsCoDoctor`,
/// `clsCashPatient` and `clsOutpatientSearch`.
namespace ecg {

/// One ECG request (Clinical_Area..tbECGMaster).
class clsECGMaster {
public:
    void Search(const QString& requestNum);

    const QString& RequestNum() const { return m_requestNum; }
    const QString& HospNum() const { return m_hospNum; }
    const QString& IdNum() const { return m_idNum; }
    const QString& RefNum() const { return m_refNum; }
    /// "Z" once the request's report is saved.
    const QString& ResultStatus() const { return m_resultStatus; }
    const QString& ItemID() const { return m_itemId; }
    /// The transaction date as "mm/dd/yyyy"; empty when the request has none.
    const QString& TransDate() const { return m_transDate; }
    /// "I" for an in-patient; anything else an out-patient or cash patient.
    const QString& PatientType() const { return m_patientType; }
    const QString& DoctorID() const { return m_doctorId; }

    /// The request was found by the last search.
    bool found() const { return m_found; }
    /// The transaction date itself (invalid when the request has none).
    const QDateTime& transDateTime() const { return m_transDateTime; }

private:
    bool m_found = false;
    QString m_requestNum, m_hospNum, m_idNum, m_refNum, m_resultStatus, m_itemId, m_transDate, m_patientType, m_doctorId;
    QDateTime m_transDateTime;
};

/// One exam of the other-revenue master (Build_File..tbCoOtherRevenue).
class clsECGExam {
public:
    void Search(const QString& examId);
    const QString& ExamID() const { return m_examId; }
    const QString& Exam() const { return m_exam; }
    const QString& RecordStatus() const { return m_status; }

private:
    QString m_examId, m_exam, m_status;
};

/// One doctor of the doctors' master (Build_File..tbCoDoctor).
class clsCoDoctor {
public:
    void Search(const QString& doctorId);
    const QString& DoctorID() const { return m_doctorId; }
    const QString& LastName() const { return m_lastName; }
    const QString& FirstName() const { return m_firstName; }
    const QString& MiddleName() const { return m_middleName; }
    /// The first name, a space and the last name (a space alone for no doctor).
    QString shownName() const { return m_firstName + QLatin1Char(' ') + m_lastName; }

private:
    QString m_doctorId, m_lastName, m_firstName, m_middleName;
};

/// A cash (walk-in) patient, through Clinical_Area..spGlobal_CashPatient.
class clsCashPatient {
public:
    void Search(const QString& hospNum);
    const QString& HospNum() const { return m_v[0]; }
    const QString& LastName() const { return m_v[1]; }
    const QString& FirstName() const { return m_v[2]; }
    const QString& MiddleName() const { return m_v[3]; }
    const QString& CivilStatus() const { return m_v[4]; }
    const QString& Sex() const { return m_v[5]; }
    const QString& BirthDate() const { return m_v[6]; }
    const QString& Age() const { return m_v[7]; }
    const QString& HouseStreet() const { return m_v[8]; }
    const QString& Barangay() const { return m_v[9]; }
    const QString& Town() const { return m_v[10]; }
    const QString& Province() const { return m_v[11]; }

private:
    QString m_v[12];
};

/// The out-patient record. The hospital keeps no out-patient details these windows
/// could read, so its lookup finds nobody: `ValidatePatient` answers false for every
/// number and every property reads empty.
class clsOutpatientSearch {
public:
    bool ValidatePatient(const QString& idNumber) const;
    QString IDNumber() const { return {}; }
    QString HospitalNumber() const { return {}; }
    QString LastName() const { return {}; }
    QString FirstName() const { return {}; }
    QString MiddleName() const { return {}; }
    QString AccountNum() const { return {}; }
    QString Company() const { return {}; }
    QString AdmDate() const { return {}; }
    QString AdmTime() const { return {}; }
    QString DcrDate() const { return {}; }
    QString DcrTime() const { return {}; }
    QString BillingDate() const { return {}; }
    QString Sex() const { return {}; }
    QString BirthDate() const { return {}; }
    QString Age() const { return {}; }
    QString HouseStreet() const { return {}; }
    QString Barangay() const { return {}; }
    QString Town() const { return {}; }
    QString Province() const { return {}; }
    QString CivilStatus() const { return {}; }
};

/// The program's one out-patient record, made on first use.
clsOutpatientSearch& OutpatientLookup();

} // namespace ecg
