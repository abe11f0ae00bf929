#pragma once

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QString>
#include <QVariant>

class Connection;
class clsPatientSearch;

/// One admission or out-patient visit as the patient-search component keeps it: the
/// component's current record. Load makes a record current; Refresh reads the current
/// one again, so the billing state is that of the moment.
class PatientRecord {
public:
    /// Makes the admission or visit with this ID number current and reads it. Answers
    /// false (and holds no record) when there is none.
    bool Load(const QString& idNum);
    /// Reads the current record again; with none current, or once it is gone from the
    /// database, nothing is held.
    void Refresh();
    /// Forgets the current record.
    void Clear();

    bool isLoaded() const { return m_loaded; }
    QString IDNum;
    QString HospNum;
    QString AccountNum;
    QString RoomID;
    QDateTime AdmDate;
    /// Set by billing when it closes the account; null while the account is open.
    QVariant BillingDate;
    /// The attending doctor of the record (an admission's first attending doctor, a
    /// visit's first doctor): his code, empty when none is named.
    struct {
        QString Code;
    } AttendingDoctor1;
    /// An admission's department flags (OkeyLab, OkeyXray, OkeyUltra, OkeyPT, OkeyCT,
    /// OkeyRTS, OkeyAU, OkeyNU, OkeyHS): true while that department may charge it,
    /// false once billing has put the account on cash basis for it. A null flag, and
    /// any flag of an out-patient visit, reads false.
    bool Okey(const QString& flag) const;

    /// The department flags the admission record holds.
    static const QStringList& okeyFlags();

private:
    friend class clsPatientSearch;
    PatientRecord(clsPatientSearch& owner, bool inPatient) : m_owner(owner), m_inPatient(inPatient) {}
    void read(const QString& idNum);

    clsPatientSearch& m_owner;
    bool m_inPatient;
    bool m_loaded = false;
    QHash<QString, QVariant> m_okey;
};

/// The patient-search component: the admission and out-patient records of a patient.
class clsPatientSearch {
public:
    clsPatientSearch() = default;
    clsPatientSearch(const clsPatientSearch&) = delete;
    clsPatientSearch& operator=(const clsPatientSearch&) = delete;

    /// Connects the component for the run. `mtsServer` names the server of its shared
    /// classes (the hospital information's MTSServerName; empty runs them in this
    /// process). Answers true when the connection is open.
    bool InitConnection(::Connection& connection, QString& mtsServer);
    /// The run's connection once connected (nullptr before).
    ::Connection* connection() const;
    QString mtsServer() const { return m_mtsServer; }

    /// Loads the patient of an ID number as the current patient: a number ending in "B"
    /// is an out-patient visit, any other an admission. The other record is cleared, so
    /// the two never describe different patients. Answers whether the record exists.
    bool LoadPatient(const QString& idNum);

    /// The current admission.
    PatientRecord Admission{*this, true};
    /// The out-patient side: `PatientClass.clsOutPatient` is the current visit.
    struct PatientClassRecords {
        PatientRecord clsOutPatient;
    } PatientClass{PatientRecord(*this, false)};

private:
    friend class PatientRecord;
    ::Connection& requireConnection();

    // Reads go through the run's one connection; the component only remembers that it
    // was connected.
    bool m_connected = false;
    QString m_mtsServer;
};
