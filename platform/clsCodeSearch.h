#pragma once

#include "data/Money.h"
#include "platform/rules/CodeSearchCatalogue.h"

#include <QString>

class Connection;

/// The prices of an exam or other revenue item by rate class.
struct clsRateRecord {
    data::Money RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ;
    /// The rate of the class "A" .. "J" (exactly so); 0 for any other letter.
    data::Money Rate(const QString& letter) const;
};

struct clsDoctorRecord {
    QString ResultCode, LastName, FirstName, MiddleName;
};
struct clsDosageRecord {
    QString ResultCode, Dosage;
    double Frequency = 0; // the day's quantity
};
struct clsAudioExamRecord : clsRateRecord {
    QString ResultCode, AudioExam;
};
struct clsCTExamRecord : clsRateRecord {
    QString ResultCode, ctExam;
};
struct clsHSExamRecord : clsRateRecord {
    QString ResultCode, hsExam;
};
struct clsLabExamRecord : clsRateRecord {
    QString ResultCode, LabExam, LabSectionID;
};
struct clsNuclearExamRecord : clsRateRecord {
    QString ResultCode, nuclearExam;
};
struct clsOtherRevenueRecord : clsRateRecord {
    QString ResultCode, OtherRevenue, OtherSectionID;
};
struct clsPTExamRecord : clsRateRecord {
    QString ResultCode, PTExam;
};
struct clsRTSExamRecord : clsRateRecord {
    QString ResultCode, RtsExam;
};
struct clsUltraSoundRecord : clsRateRecord {
    QString ResultCode, UltraExam;
};
struct clsXRayExamRecord : clsRateRecord {
    QString ResultCode, XrayExam;
};

/// The code-search component: finds a doctor, dosage, exam or other revenue item by
/// the code a clerk typed. A code found as it stands is taken at once; otherwise (in
/// search mode) a search window lists the catalogue narrowed to what was typed, by
/// code or name, and the clerk picks or cancels. Start-up sets it up once for the run.
class clsCodeSearch {
public:
    /// Server of the component's shared classes; empty runs them in this process.
    QString MTS_Server;
    /// Set before every search: with it the search window may be shown; without it
    /// only a code found as it stands counts.
    bool SearchMode = false;
    /// The department of an other revenue search: only that department's items are
    /// found. The exam catalogues are each one department's own.
    QString OtherSectionID;

    /// Prepares the record objects the searches fill.
    void Initialize_Classes();
    bool classesInitialised() const { return m_classesInitialised; }

    /// Finds a record of the kind (CodeSearchKind) for the code. True when one was
    /// found or picked: the kind's record then holds it until its next search, and
    /// `code` becomes its code. False when nothing was found or the search was
    /// cancelled; the record keeps what it held.
    bool SearchListing(QString& code, int kind);
    /// The same search, as typed order entry calls it.
    bool Searcher(QString& code, int kind) { return SearchListing(code, kind); }

    clsDoctorRecord DoctorRecord;
    clsAudioExamRecord AudioExamRecord;
    clsCTExamRecord CTExamRecord;
    clsDosageRecord DosageRecord;
    clsHSExamRecord HSExamRecord;
    clsLabExamRecord LABExamRecord;
    clsNuclearExamRecord NuclearExamRecord;
    clsOtherRevenueRecord OtherRevenueRecord;
    clsPTExamRecord PTExamRecord;
    clsRTSExamRecord RTSExamRecord;
    clsUltraSoundRecord UltraSoundRecord;
    clsXRayExamRecord XRayExamRecord;

private:
    void fill(int kind, const Recordset& rs);

    bool m_classesInitialised = false;
};

/// The program's code-search component (`G.CodeSearch`); an AppError when the program
/// has none.
clsCodeSearch& CodeSearchComponent();

