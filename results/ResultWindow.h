// Holds the frame frmEarCareResult, frmDentalResultEntry and frmResultEntryTemplate share,
// and through FindingsResultWindow frmEMGResult, frmEEGResult and frmStandardResult.
#pragma once

#include "data/Refusal.h"
#include "data/Recordset.h"
#include "patients/modPatientLookups.h"
#include "patients/windows/PatientWindow.h"
#include "results/rules/ResultBookkeeping.h"
#include "results/rules/ResultHandOff.h"

#include <optional>

class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
namespace ui {
class ListGrid;
}

class QHBoxLayout;

namespace results {

/// The frame every result window shares (ear care, EMG, EEG, standard): the patient
/// header, the exam's transaction boxes as the work list hands them, the verified date,
/// the reading doctor found through the code search, the staff member picked from the
/// department's staff list, the buttons, and the way a result is opened, checked, saved
/// with its bookkeeping and printed. A result window derives from it, puts its own
/// controls into `resultArea()` and fills in the hooks.
///
/// The window is set up afresh for every exam the work list hands it (`openExam`): a
/// new result ("NEW") starts empty and open for entry; a stored one (Inquiry) is loaded,
/// and in the windows that lock it (ear care) locked until "Edit". A save writes the
/// result and its bookkeeping in one transaction and closes the window, or, in the
/// windows that stay open after "Save" (EMG), keeps it open on the saved result: the
/// "Result ID" box then holds its number, so a further save changes that result. A
/// refused or failed save leaves the window open with what was typed.
class ResultWindow : public patients::PatientWindow, public ResultHandOff {
    Q_OBJECT
public:
    explicit ResultWindow(ResultWindowKind kind, QWidget* parent = nullptr);

    void openExam(const ResultExam& exam) override;
    bool holdsExam(const ResultExam& exam) const override;

    /// The exam the window holds.
    const ResultExam& exam() const { return m_exam; }
    /// The number the last save used (empty until the window's first save).
    const QString& SavedResultID() const { return m_savedResultId; }

    // Hospital and patient info, transaction info.
    patients::HeaderBoxes header;
    QGroupBox* fraTransaction;
    QLineEdit* txtRefnum;
    QLineEdit* txtResultID;
    QLineEdit* txtItemID;
    QLineEdit* txtAmount;
    // Verified date and verified by.
    QDateEdit* dtpVerifiedDate;
    QLineEdit* txtPicker;
    /// The verified date as a plain box, in the windows without the picker (standard).
    QLineEdit* txtVerifiedDate;
    QLineEdit* txtReaderId;
    QLineEdit* txtReader;
    QPushButton* cmdReader;
    QLabel* lblSearchDoctor;
    /// The reader boxes' part, over `txtReaderId`, `cmdReader` and `txtReader`.
    patients::DoctorBoxes* Reader;
    // The staff member, with the pick list.
    QLabel* lblStaff;
    QLineEdit* txtAudioID;
    QLineEdit* txtAudiometrist;
    QPushButton* cmdAudio;
    QFrame* Picture1;
    ui::ListGrid* grdAudio;
    // Buttons.
    QPushButton* cmdSave;
    QPushButton* cmdSavePrint;
    QPushButton* cmdEdit;
    QPushButton* cmdClose;

Q_SIGNALS:
    /// A result was saved (with its bookkeeping): the exam no longer awaits it.
    void resultSaved();

public Q_SLOTS:
    void dtpVerifiedDate_Change();
    void cmdReader_Click() { Reader->search(); }
    void txtReaderId_KeyPress(int& keyAscii) { Reader->codeKeyPress(keyAscii); }
    void cmdAudio_Click();
    void txtAudioID_KeyPress(int& keyAscii);
    void grdAudio_Click();
    void cmdSave_Click();
    void cmdSavePrint_Click();
    void cmdEdit_Click();
    void cmdClose_Click();

protected:
    /// Where a window puts its own result controls.
    QVBoxLayout* resultArea() const { return m_resultArea; }
    /// The staff box's caption ("Audiometrist:" in ear care).
    void setStaffCaption(const QString& caption);
    /// The reading doctor's caption ("Verified By:" unless the window names it otherwise).
    void setReaderCaption(const QString& caption);
    /// "Save" keeps the window open on the saved result (it closes by default).
    void setStaysOpenAfterSave(bool stays) { m_staysOpen = stays; }
    /// A stored result opens locked until "Edit" (the default), or open for a change
    /// with the focus on "Save / Print".
    void setLocksStoredResult(bool locks) { m_locksStored = locks; }
    /// Shows the verified date in the plain box `txtVerifiedDate` in place of the picker.
    void useVerifiedDateBox();
    /// A further box of "Transaction Info", under the four the work list fills.
    void addTransactionBox(const QString& caption, QLineEdit* box);
    /// A window without a reading doctor and a staff member (the dental chart): their
    /// frame and its pick list do not show.
    void withoutReaderAndStaff();
    /// The row of the patient header's frames: a window may put a frame of its own beside them.
    QHBoxLayout* headerRow() const { return m_headerRow; }
    /// The column of the buttons: a window may put a control of its own under them.
    QVBoxLayout* buttonColumn() const { return m_buttonColumn; }
    /// The buttons stand beside the scrolling form instead of in it: on a screen too
    /// small for the form (a form wider than a 1024-pixel screen), they stay in view.
    void buttonsBesideForm();
    /// Where the focus goes in a result open for entry (the reader's code by default).
    virtual QWidget* firstEntry() const;

    /// Empties the window's own controls for a new result.
    virtual void clearResult() = 0;
    /// Loads a stored result into the frame's and the window's controls; false when no
    /// result is stored under the number.
    virtual bool loadResult(const QString& resultId) = 0;
    /// Locks (a stored result shown) or opens the window's own controls for entry.
    virtual void lockResult(bool locked) = 0;
    /// Checks what was typed before anything is written: what stops the save, with the
    /// control to go to, or nothing.
    virtual std::optional<data::Refusal> checkResult() = 0;
    /// Saves the result with its bookkeeping (one transaction) and answers its number.
    virtual QString saveResult(const ResultHeader& header) = 0;
    /// Prints the saved result.
    virtual void printResult(const QString& resultId) = 0;
    /// The staff the "..." list offers (code, name): the department's audiometrists
    /// unless the window keeps another list.
    virtual Recordset staffList() const;
    /// "Edit" on a stored result: opens the window's own controls for a change.
    virtual void editResult() { lockResult(false); }
    /// The staff member was picked: the window's next control takes the focus.
    virtual void staffPicked() {}

    /// The bookkeeping's view of the exam and the patient.
    ResultHeader resultHeader() const;
    /// Shows a stored result's frame values (reader, staff, verified date).
    void showStored(const QString& readerId, const QString& readerName, const QString& staffId,
                    const QString& staffName, const QDateTime& verified);

    QSize sizeHint() const override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool confirmDiscard() override;

private:
    void showExamPatient();
    bool save();
    /// Empties the name beside a reader or staff code that a refusal names.
    void dropRefusedName(const data::Refusal& refusal);
    void focusFirst();
    void wireEvents();
    // The constructor's parts, in the order it builds them.
    void buildExamHeader(ResultWindowKind kind);
    void buildTransaction();
    void buildVerified();
    void buildStaffList();
    void buildButtons();
    void layOut();
    /// What follows the reader: the staff box.
    void readerGiven();
    /// Places the floating staff list by the staff box.
    void placeStaffList();

    ResultWindowKind m_kind;
    ResultExam m_exam;
    QString m_savedResultId;
    bool m_locked = false;
    bool m_staysOpen = false;
    bool m_locksStored = true;
    bool m_stored = false; // the window shows a stored result
    QVBoxLayout* m_resultArea;
    QHBoxLayout* m_headerRow;
    QVBoxLayout* m_buttonColumn;
    QHBoxLayout* m_middle = nullptr;
    QHBoxLayout* m_outer = nullptr;
    QWidget* m_side = nullptr; // the buttons beside the form (buttonsBesideForm)
    QGroupBox* m_fraVerified;
    QLabel* m_readerCaption;
    QWidget* m_content; // the form inside its scrolling
    QScrollArea* m_scroll;
    bool m_sized = false;
};

/// Where the work list finds the result windows of this library: ear care (also for
/// EEG), EMG, and the dental chart for every other exam.
ResultWindowFinder defaultResultWindow(ResultWindowKind kind);

} // namespace results
