// Holds what frmPostCharges and frmReceivableEntry share: the charge-window frame.
#pragma once

#include "charges/posting/ChargePosting.h"
#include "charges/rules/ChargeEntryPolicy.h"
#include "data/Money.h"
#include "data/Refusal.h"
#include "patients/windows/PatientWindow.h"
#include "ui/GridEntryEngine.h"

#include <functional>

class FlexGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace charges {

/// The charge-window frame: what Post Charges and the receivable charge window share.
/// Both post charges for one patient (a patient window with the usual header), typed
/// into the charge grid through the grid-entry engine (`Entry`, running the charge
/// grid's row rules `Charge`), under a requesting doctor, beside the legend of the
/// user's revenues and the list of the patient's posted charges, which reprints a slip
/// and cancels a posted line.
///
/// The frame makes and lays out these controls, runs the requesting-doctor boxes and
/// the posted-charges list, and keeps the window's own copies of the patient's rate
/// class and company account as `LoadPatientInfo` read them. A charge window adds its
/// grid layout and row rules, its load steps, its save and print and its packages, and
/// says through `Options` where it does a shared step its own way.
class ChargeWindow : public patients::PatientWindow, public patients::HeaderBoxes {
    Q_OBJECT
public:
    /// Where a charge window runs a step of the frame its own way.
    struct Options {
        /// A reprint writes the user's audit line ("Re-Print Chargeslip : " and the slip).
        bool auditReprint = false;
        /// After a cancel the list's selection stays on the line just cancelled (so a
        /// second Cancel names that line again, never another one); otherwise nothing
        /// stays picked and Reprint and Cancel wait for the clerk's next pick.
        bool keepCancelledLine = false;
        /// The copy label the slip printed after a save carries ("ORIGINAL COPY");
        /// empty, the slip is given five values and prints its own default.
        QString slipCopyLabel;
    };

    bool CompleteRow(int row) const { return Charge->CompleteRow(row); }
    bool QualifiedRow(int row) const { return Entry->QualifiedRow(row); }
    bool Check_Code(const QString& code) const { return Charge->Check_Code(code); }
    /// The number of the last slip saved, which the printed slip carries.
    QString SavedChargeSlipNo;

    /// Posts the grid under one new slip number (`postGrid`); false after a refusal
    /// (told to the user, nothing written). A database error rolls the whole save back
    /// and reaches the caller as DbError; the grid keeps what was typed.
    virtual bool SaveCharges() = 0;

    /// Lists the patient's posted charges under the current revenue.
    void Get_Charges();
    /// The posted line already has a cancelling line.
    bool CheckCancelCharges(const QString& RevenueID, const QString& ItemID, const QString& RefNum);

    /// This window's patient, as loaded: the rate class its prices are read by
    /// (`RateClassLetter`, "H" for a company account while HMO rates apply), the
    /// patient type ("I", "O" or "C"), whether the company lets the patient be charged
    /// extra items, and that company account.
    QString RateClass() const { return m_rateClass; }
    QString PatientType() const { return m_patientType; }
    bool CanAddItems() const { return m_canAddItems; }
    QString CompanyAccountNum() const { return m_companyAccountNum; }
    /// The inventory switch as it stood when the window loaded.
    bool InventorySwitchOn() const { return m_inventorySwitch; }
    /// The patient's header row was found when the window loaded.
    bool PatientFound() const { return m_patientFound; }

Q_SIGNALS:
    /// Save/Print has ended, saved or not: the main window polls for pending requests.
    void PendingPollRequested();
    /// Save/Print has ended, saved or not, after the poll: the receivables list searches
    /// again while it is open.
    void SaveEnded();

public:
    // ---- Controls, as the system names them (the header's are `HeaderBoxes`') ----
    QLabel* lblDoctorID;
    QLineEdit* txtDoctorID;
    QPushButton* cmdDoctor;
    QLineEdit* txtDoctor;

    QGroupBox* fraExams;
    FlexGrid* grdTable;
    QLineEdit* txtEntry;

    QLabel* lblLegend;
    FlexGrid* grdRevenue;
    QLabel* lblGross;
    QLineEdit* txtGross;
    /// The grid's status line: why a clicked cell is not changed there.
    QLabel* lblEntryStatus;

    QPushButton* cmdPackages;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdExit;

    QGroupBox* fraRemarks;
    QLineEdit* txtRemarks;

    QGroupBox* fraList;
    QPushButton* cmdListofCharges;
    FlexGrid* mshflexList;
    QPushButton* cmdReprint;
    QPushButton* cmdCancelCharge;
    QLabel* lblTotalChargeCaption;
    QLabel* lblTotalCharge;
    QLineEdit* txtMessage;
    QLabel* lblCancelHint;
    QLabel* lblChargeslip;

    /// The requesting-doctor boxes' part, over `txtDoctorID`, `cmdDoctor` and `txtDoctor`.
    patients::DoctorBoxes* Doctor;
    /// The charge grid's engine, over `grdTable` and `txtEntry`.
    GridEntryEngine* Entry;
    /// The charge grid's row rules the engine runs (owned by `Entry`).
    charges::ChargeEntryPolicy* Charge;

public Q_SLOTS:
    // The grid and its editor.
    void grdTable_EnterCell() { Entry->grdTable_EnterCell(); }
    void grdTable_LeaveCell() { Entry->grdTable_LeaveCell(); }
    void grdTable_GotFocus() { Entry->grdTable_GotFocus(); }
    void grdTable_Click() { Entry->grdTable_Click(); }
    void txtEntry_Change() { Entry->txtEntry_Change(); }
    void txtEntry_GotFocus() { Entry->txtEntry_GotFocus(); }
    void txtEntry_KeyDown(int& keyCode, int shift) { Entry->txtEntry_KeyDown(keyCode, shift); }
    /// Delete: the typing left first, as for the package button (a department or code
    /// typed over the row goes back, the question then names the row as it is charged);
    /// a value that stays in the editor stops it.
    void cmdDelete_Click();

    // The requesting doctor.
    void txtDoctorID_KeyPress(int& keyAscii) { Doctor->codeKeyPress(keyAscii); }
    void cmdDoctor_Click() { Doctor->search(); }
    void txtDoctor_KeyPress(int& keyAscii) { Doctor->nameKeyPress(keyAscii); }

    void cmdExit_Click() { closeWindow(); }
    /// Save/Print: the slip's header checked (`posting::CheckHeader`: the requesting
    /// doctor, the typed texts), the grid saved under the hourglass (`SaveCharges`), the
    /// slip printed and the window unloaded. A refusal or a failure is told, with the
    /// focus where to correct it, and the window keeps what was typed. However it ends,
    /// `PendingPollRequested`, then `SaveEnded`.
    void cmdSave_Click();

    // The posted-charges list.
    void cmdListofCharges_Click();
    void cmdReprint_Click();
    void cmdCancelCharge_Click();
    void mshflexList_Click();
    /// Cancels the current list line, through the same check as the cancel button.
    void mshflexList_DblClick() { cmdCancelCharge_Click(); }

protected:
    /// Makes the frame's controls and the grid's engine over the charge grid's row rules;
    /// the window then makes its own controls and calls `layOut`.
    ChargeWindow(const QString& objectName, const QString& title, Options options, QWidget* parent);

    /// Lays the window out: the header on top; the doctor, the grid, the total and the
    /// remarks on the left; the legend and the posted charges on the right; the buttons
    /// below. `beforeTotal` stand left of the total, `beforeButtons` left of the buttons.
    void layOut(const QList<QWidget*>& beforeTotal = {}, QWidget* beforeButtons = nullptr);

    /// The program-wide window of class `W` for the patient (`openFor`), refused with a
    /// message and unloaded when the patient's record is not found.
    template <class W>
    static W* openCharging(const SelectedPatient& p, const std::function<void(W&)>& prepare = {})
    {
        W* f = openFor<W>(p, prepare);
        if (f && !f->PatientFound()) {
            refusePatientNotFound(p, f->windowTitle());
            f->Unload();
            return nullptr;
        }
        return f;
    }

    /// Lays out the charge grid with `columns`, Save taking the focus at the item limit
    /// and the total going to `txtGross`.
    void SetupEntryGrid(const QVector<data::GridColumn>& columns);
    /// The legend's two columns and the revenues the user may charge.
    void SetupRevenueGrid();
    void LoadRevenueList();
    /// Reads the patient's header and this window's copies of the rate class and the
    /// company account (nothing of a patient loaded before carries over). Answers
    /// whether the patient's record was found.
    bool LoadPatientInfo();
    void refuseAnotherPatient() override;
    /// Shows the list's total in `lblTotalCharge`.
    virtual void showListTotal();
    /// The list that could not be read again: no line, no total, nothing to reprint or
    /// cancel until the list is read.
    void showListUnread();

    /// Posts the grid under one new slip number (`posting::SaveSlip`, one transaction):
    /// a blank grid (when `refuseBlank`), a refused row and the save's own refusal are
    /// told (`showRefusal`) and nothing is written. A saved slip leaves its number in
    /// `SavedChargeSlipNo`, shows the department counter, disables Save and Packages and
    /// loads the window again. A database error rolls the save back and reaches the
    /// caller; the grid keeps what was typed.
    std::optional<posting::SavedSlip> postGrid(bool refuseBlank);
    /// Tells a refusal of the save, as every charge window tells one: the message
    /// (exclamation icon and this window's title unless the refusal names its own),
    /// then the box to correct, or the grid's editor on the row refused.
    void showRefusal(const data::Refusal& refusal);
    /// The slip's header as the save takes it, read once the hospital settings are
    /// loaded: the patient, the doctor, the remarks, the clerk and the settings' switches.
    virtual posting::SlipHeader slipHeader() const;
    /// The discount credit the slip posts (none by default).
    virtual data::Money discountAmount() const { return data::Money(); }

    QString m_rateClass;
    QString m_patientType;
    bool m_canAddItems = false;
    QString m_companyAccountNum;
    bool m_inventorySwitch = false;
    bool m_patientFound = false;

private:
    static void refusePatientNotFound(const SelectedPatient& p, const QString& title);
    void buildEntry();
    void buildList();
    void wireEvents();
    /// What follows the requesting doctor: the grid.
    void doctorGiven();

    Options m_options;
};

} // namespace charges
