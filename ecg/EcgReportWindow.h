// Holds what frmHolter and frmECG share: the ECG report-window frame.
#pragma once

#include "ecg/rules/EcgRecords.h"
#include "ecg/rules/EcgReport.h"
#include "patients/windows/PatientWindow.h"
#include "ui/Forms.h"

#include <QString>

class QDateEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace ecg {

/// The patient of a request as the report's header shows it, from whichever source
/// knows the patient (the admission, the out-patient record, the cash patient).
struct RequestPatient {
    bool found = false;
    QString lastName, firstName, middleName, birthDate, age;
    QString sex; ///< as the source keeps it ("M", "F", ...)
    QString admissionDate, room;
    QString houseStreet, barangay, town, province;
};

/// The frame every ECG report window shares (the 24-hour Holter report, the ECG
/// readings): opened on one ECG request, it loads the request with its patient, exam,
/// attending doctor and, for a saved report, its reading cardiologist; it finds doctors
/// through the code search, moves on with Enter, asks before Exit, and saves the report
/// in one transaction with the log book and, on the first save, the request's status and
/// the ward's records (`saveReport`); "Save and Print" prints after the save. A window
/// derives from it, puts its own controls in `reportArea()` (and `addMeasure`) and fills
/// in the hooks.
///
/// No command of the main window opens these windows: a caller opens one on a request
/// with `open<W>(requestNum)` (the window's `RequestNum` is set before it loads) and it
/// shows itself. A request that matches nothing is told, and Save stays disabled.
///
/// The header is `HeaderBoxes`', as in the other patient windows, in this window's own
/// two frames ("fraPatient", "fraHospital") with its own box names: `txtLastName` is
/// "txtLname", `txtFirstName` "txtFname", `txtMiddleName` "txtMname", `txtDob` "txtBdate",
/// `txtPno` "txtHospNum", `txtId` "txtIDNum", `txtDateAdmitted` "txtAdmDate". It has no
/// company, attending-doctor, patient-type, civil-status or address box: those stay null.
class EcgReportWindow : public patients::PatientWindow, public patients::HeaderBoxes {
    Q_OBJECT
public:
    /// The reading cardiologist picked with "..." is written with his middle initial in
    /// both windows; `readerCodeFormat` is how Enter in his code writes him (the
    /// readings window's without the middle initial).
    explicit EcgReportWindow(patients::DoctorNameFormat readerCodeFormat, QWidget* parent = nullptr);

    /// Opens the program's report window of class W on a request and shows it: the open
    /// window as it stands when it holds that request; otherwise the window is loaded
    /// afresh (after asking about a report typed for another request and not saved).
    /// Null when the user keeps the other request's report.
    template <class W>
    static W* open(const QString& requestNum)
    {
        if (Forms::isLoaded<W>()) {
            W& w = Forms::get<W>();
            if (w.requestNumber() == requestNum) {
                w.Show();
                w.raise();
                return &w;
            }
            if (!w.closeWindow())
                return nullptr;
            Forms::unload<W>();
        }
        W& w = Forms::get<W>([&](W& fresh) { fresh.RequestNum(requestNum); });
        w.Show();
        return &w;
    }

    // The window's public members, set before it loads.
    void RequestNum(const QString& value) { m_requestNum = value; }
    void ShowRecord(bool value) { m_showRecord = value; }
    /// The report is saved already: the next save updates it. Loading sets it from the
    /// request, so only a value given after loading decides.
    void ViewingMode(bool value) { m_update = value; }

    const QString& requestNumber() const { return m_requestNum; }
    /// The request was found when the window loaded.
    bool requestFound() const { return m_request.found(); }
    /// The next save updates a saved report.
    bool updating() const { return m_update; }

    void Form_Load() override;

    // The request's number and date, in the hospital information beside the header's boxes.
    QLineEdit* txtRequestNum;
    QLineEdit* txtTransDate;
    // The exam, the doctors and the measurements.
    QGroupBox* fraExam;
    QLineEdit* txtExamName;
    QLineEdit* txtDoctorID;
    QLineEdit* txtDoctor;
    QPushButton* cmdDoctor;
    QLineEdit* txtCardiologistID;
    QLineEdit* txtReader;
    QPushButton* cmdReader;
    /// The attending doctor's and the reading cardiologist's boxes, each run by the
    /// doctor boxes' part.
    patients::DoctorBoxes* Doctor;
    patients::DoctorBoxes* Cardiologist;
    QDateEdit* dtpResultDate;
    QLineEdit* txtExamTime;
    QLineEdit* txtWeight;
    QLineEdit* txtBP;
    // Buttons.
    QPushButton* cmdSave;
    QPushButton* cmdSavePrint;
    QPushButton* cmdExit;
    QPushButton* cmdCancel;

public Q_SLOTS:
    void cmdDoctor_Click();
    void txtDoctorID_KeyPress(int& keyAscii);
    void cmdReader_Click();
    void txtCardiologistID_KeyPress(int& keyAscii);
    void cmdSave_Click();
    void cmdSavePrint_Click();
    void cmdExit_Click();

protected:
    /// Where a window puts its own controls, under the exam frame.
    QVBoxLayout* reportArea() const { return m_reportArea; }
    /// The exam frame's grid (caption in column 0, code in 1, name in 2, button in 3),
    /// for a further doctor's row below the measurements.
    QGridLayout* examGrid() const { return m_exam; }
    /// The row of the result date, for a control beside it (the ECG's exam time).
    QHBoxLayout* resultDateRow() const { return m_dateRow; }
    /// A further measurement box beside weight and blood pressure (the Holter's height);
    /// Enter in it moves on.
    void addMeasure(const QString& caption, QLineEdit* box);
    /// Enter in the widget moves the focus to the next control.
    void enterMovesOn(QWidget* w);

    /// Shows the request's patient in the header; a window with more (the Holter's
    /// address) adds to it.
    virtual void showRequestPatient(const RequestPatient& p);
    /// Empties the window's own controls.
    virtual void clearReport() = 0;
    /// Loads a saved report into the window's own controls.
    virtual void loadSavedReport() = 0;
    /// Saves the report in one transaction (the frame's `saveReport` with the window's
    /// result statement); a database error reaches the frame.
    virtual ReportSaved saveOwnReport(const ReportSave& save) = 0;
    /// Prints the saved report.
    virtual void printReport() = 0;
    /// What the report is called in messages ("The Holter report").
    virtual QString reportName() const = 0;
    /// A request that is not an in-patient's is an out-patient's when its hospital number
    /// reads as a number, else a cash patient's; a window may narrow it.
    virtual bool isOutPatientRequest(const clsECGMaster& request) const;
    /// What the window's own boxes must pass before the save, after the frame's checks.
    virtual std::optional<data::Refusal> checkOwnReport() const { return std::nullopt; }
    /// Names the window's own doctors from their codes as they stand, before the save.
    virtual void confirmOwnDoctors() {}
    /// The settings of a doctor's boxes in these windows: every code is searched, "..."
    /// searches by the name shown (every doctor when none is), Enter on a doctor found
    /// goes on, the name is written in `format` (in `codeFormat`, when given, for a
    /// doctor found from his code).
    static patients::DoctorBoxes::Settings
    doctorSettings(patients::DoctorNameFormat format, std::optional<patients::DoctorNameFormat> codeFormat = std::nullopt);
    /// Runs a doctor's boxes of the window with `format`: a doctor found marks the
    /// report changed, Enter on one goes on.
    patients::DoctorBoxes* doctorBoxes(QLineEdit* code, QPushButton* search, QLineEdit* name,
                                       patients::DoctorNameFormat format,
                                       std::optional<patients::DoctorNameFormat> codeFormat = std::nullopt);

    /// The save's values from the frame's boxes.
    ReportSave reportSave() const;
    /// The request as loaded.
    const clsECGMaster& request() const { return m_request; }
    /// The patient's printed name: family, ", ", given, " ", middle.
    QString printedPatientName() const;

    bool confirmDiscard() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildRequestHeader();
    void wireEvents();
    void loadRequest();
    RequestPatient findPatient() const;
    /// Runs the save; true when it stored the report (the user was told otherwise).
    bool save();

    QString m_requestNum;
    bool m_showRecord = false;
    bool m_update = false;
    clsECGMaster m_request;
    QGridLayout* m_measures;
    QGridLayout* m_exam;
    QHBoxLayout* m_dateRow;
    QVBoxLayout* m_reportArea;
};

} // namespace ecg
