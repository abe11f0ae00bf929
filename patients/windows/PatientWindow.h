#pragma once

#include "data/Globals.h"
#include "patients/windows/DoctorBoxes.h"
#include "patients/modPatientLookups.h"
#include "ui/Forms.h"

#include <QPointer>

#include <functional>
#include <optional>

class GridEntryEngine;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace patients {

/// The patient header most patient windows show: two frames of read-only boxes, which
/// `PatientWindow::loadPatient` fills through this struct.
struct HeaderBoxes {
    QGroupBox* fraHospitalInfo;
    QLineEdit* txtPno;
    QLineEdit* txtId;
    QLineEdit* txtRoom;
    QLineEdit* txtDateAdmitted;
    QLineEdit* txtCompanyName;
    QLineEdit* txtDoctorName;
    QLineEdit* txtInOut; // the patient type, kept hidden
    QGroupBox* fraPatientInfo;
    QLineEdit* txtLastName;
    QLineEdit* txtFirstName;
    QLineEdit* txtMiddleName;
    QLineEdit* txtSex;
    QLineEdit* txtStatus;
    QLineEdit* txtDob;
    QLineEdit* txtAge;
    QLineEdit* txtAddress;
};

/// Shows a patient's header in its boxes: every box emptied first (never another
/// patient's names under this number), then the numbers and, when the patient was
/// found, the rest with the attending doctor.
void showHeader(const HeaderBoxes& boxes, const PatientHeader& h);

/// The captions of the header's hospital boxes: the charge windows' by default; the
/// result windows write them their own way.
struct HeaderCaptions {
    QString hospitalNo = QStringLiteral("Hospital No.");
    QString idNo = QStringLiteral("OPD/Adm No.");
    QString room = QStringLiteral("Room No.");
    QString admissionDate = QStringLiteral("Admission Date");
    QString company = QStringLiteral("Company :");
};

/// The requesting-doctor boxes of a window that charges for the patient: the doctor's
/// code ("0" for a doctor typed by name only), the search button and the name, with the
/// caption whose access key focuses the code, and the part that runs them.
struct RequestingDoctor {
    QLabel* caption;
    QLineEdit* txtDoctorID;
    QPushButton* cmdDoctor;
    QLineEdit* txtDoctor;
    DoctorBoxes* boxes;
};

/// A window bound to one patient (Post Charges, cash assessment, and the result, request,
/// receivable and dental windows): it is opened for a patient and keeps that patient
/// for its whole life, whoever the main window selects meanwhile; its save, its
/// reload after the save and its printed slip are all for `patient()`.
///
/// What the base does, so that no patient window writes it again:
/// - opening for a patient (`openFor`): the open window as it stands for the same
///   patient; refused, with a message, while it holds unsaved work for another
///   patient; otherwise loaded afresh for the new one;
/// - the patient header: `loadPatient()` reads `PatientHeader` and fills the
///   `HeaderBoxes` that `buildHeader` made, or whatever `showPatient` does instead;
/// - unsaved work: the window watches its controls for the user's changes
///   (`watchChanges`, which marks them: `markDirty`) and the save or a fresh fill clears
///   it (`markClean`), and its entry grid's rows (`watchChanges` of its engine); closing
///   it (the close box, or `closeWindow()` from its Exit/Cancel button or its Esc) then
///   asks first, No the default, and the program's Exit names it in its question
///   (`uncommittedWindows`);
/// - printing after a save: `printSaved` tells a print that fails as "saved, but not
///   printed", never as a failed save.
///
/// A new patient window derives from this instead of `Form` (and from `HeaderBoxes`
/// when it shows the usual header: `buildHeader` fills them), calls `loadPatient()` in
/// its `Form_Load` and watches its controls and its entry grid.
class PatientWindow : public Form {
    Q_OBJECT
public:
    /// A window made without naming a patient (the program-wide instance a picker
    /// reaches) is for the patient selected when it is made.
    explicit PatientWindow(QWidget* parent = nullptr);

    /// The patient this window is for, from its opening to its unload.
    const SelectedPatient& patient() const { return m_patient; }
    /// The patient's header as `loadPatient` last read it.
    const PatientHeader& patientHeader() const { return m_header; }
    /// The window is for this patient (ID number, hospital number and type).
    bool isForPatient(const SelectedPatient& p) const;
    /// The patient's name as the window's questions give it: the name it was opened
    /// with (single-spaced, without the hospital number a hand-over puts after it), else
    /// the one its header shows ("LAST, FIRST MIDDLE"; a hand-over that carries only the
    /// patient's numbers), else the ID number.
    QString patientName() const;

    /// The window holds entries that are not saved yet. Closing asks before it drops
    /// them; a save that stored them leaves nothing uncommitted. By default what the
    /// window marked (`markDirty`) since it was last filled or saved (`markClean`), or a
    /// watched entry grid holding a row with an entry or text typed into its editor and
    /// not entered (`watchChanges`).
    virtual bool isUncommitted() const;

    /// The program-wide window of class `W` for the patient: see the class comment.
    /// `prepare` runs on a window about to load (a new one), before its `Form_Load`.
    /// Null when refused (the user has been told).
    template <class W>
    static W* openFor(const SelectedPatient& p, const std::function<void(W&)>& prepare = {})
    {
        if (Forms::isLoaded<W>()) {
            W& open = Forms::get<W>();
            if (open.isForPatient(p))
                return &open;
            if (open.isUncommitted()) {
                static_cast<PatientWindow&>(open).refuseAnotherPatient();
                // The window that holds the work comes forward, where it can be saved
                // or closed, in front of the list the other patient was picked in.
                ui::bringToFront(&open);
                return nullptr;
            }
            open.Unload();
        }
        return &Forms::get<W>([&](W& w) {
            static_cast<PatientWindow&>(w).setPatient(p);
            if (prepare)
                prepare(w);
        });
    }
    /// The program-wide window of class `W` loaded afresh for the patient, whatever it
    /// held: for modal windows, which nothing else can hold open meanwhile.
    template <class W>
    static W& openFresh(const SelectedPatient& p)
    {
        Forms::unload<W>();
        return Forms::get<W>([&](W& w) { static_cast<PatientWindow&>(w).setPatient(p); });
    }

    /// Closes the window as its close box does: asks first when it holds unsaved work.
    /// False when the user keeps it open.
    bool closeWindow();

    /// The captions of the loaded patient windows that hold unsaved work, oldest first.
    static QStringList uncommittedWindows();

protected:
    /// Makes the usual two header frames on `parent`, their boxes named for
    /// `loadPatient`, the hospital boxes under `captions`.
    HeaderBoxes buildHeader(QWidget* parent, const HeaderCaptions& captions = {});
    /// Makes the requesting-doctor boxes on `parent`, run by a `DoctorBoxes` part with the
    /// requesting doctor's settings; the window lays them out and says where `given`
    /// leads.
    RequestingDoctor buildRequestingDoctor(QWidget* parent);
    /// Reads the patient's header afresh and shows it (`showPatient`). Answers whether
    /// the patient's record was found.
    bool loadPatient();
    /// Shows the header: by default in the boxes `buildHeader` made (`showHeader`). A
    /// window with other boxes overrides this.
    virtual void showPatient(const PatientHeader& h);
    /// Tells the user that the window is busy with another patient's unsaved work. A
    /// window may say it in its own words.
    virtual void refuseAnotherPatient();
    /// Asks whether to drop the unsaved work; true to go on.
    virtual bool confirmDiscard();

    /// Runs `print` for what was just saved. A print that fails (its report missing or
    /// broken, its work table not written) is told as "`what` was saved as `number`,
    /// but its slip could not be printed", with where to reprint it from: the save
    /// stands and is never repeated. True when it printed.
    bool printSaved(const QString& what, const QString& number, const QString& reprintFrom,
                    const std::function<void()>& print) const;

    /// Watches the controls for the user's changes, each of which marks the window as
    /// holding entries not saved yet (`markDirty`): a line box as typed (`textEdited`), a
    /// check box or option button clicked, a text box or a date or time box changed
    /// while it has the focus (the window filling it never counts), a doctor's boxes part
    /// (`DoctorBoxes`) when it finds a doctor. An entry grid's engine (`GridEntryEngine`)
    /// tells by what its grid holds: the window holds entries while a row has one, or
    /// while its editor shows text not entered, whoever put them there (so a grid that a
    /// save empties or a fresh fill clears holds nothing again). AppError for a control of
    /// any other kind.
    void watchChanges(const QList<QObject*>& controls);
    /// The window holds entries not saved yet: a watched control changed, or an action
    /// of the window (a pick from a list, a template chosen) changed what it holds.
    void markDirty() { m_dirty = true; }
    /// The window holds nothing unsaved: its entries were saved, or it was filled afresh.
    void markClean() { m_dirty = false; }

    /// Asks before unsaved work is dropped; once the window closes, what was typed
    /// went with it.
    void closeEvent(QCloseEvent* e) override;

    /// The patient this window is for, for a window that finds its patient in its own
    /// record (an ECG report finds it in its request) before it loads the header.
    void setPatient(const SelectedPatient& p) { m_patient = p; }

private:

    SelectedPatient m_patient;
    PatientHeader m_header;
    std::optional<HeaderBoxes> m_headerBoxes; // made by buildHeader
    bool m_dirty = false;                      // markDirty since the last markClean
    QList<QPointer<GridEntryEngine>> m_grids;  // entry grids watched: their rows tell
};

/// The same as `PatientWindow::printSaved`, for a save command that runs apart from its
/// window; `title` is the message's title.
bool printSaved(const QString& what, const QString& number, const QString& reprintFrom,
                const std::function<void()>& print, const QString& title);

} // namespace patients
