#pragma once

#include "charges/rules/ChargeEntryPolicy.h"
#include "patients/windows/PatientWindow.h"
#include "ui/GridEntryEngine.h"

#include <memory>

class FlexGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace receivables {
class ReceivableEntry;
}

/// The receivable charge window ("ReceivableEntry"): charges for a patient picked from
/// the receivables list, typed into the 17-column charge grid through the charge grids'
/// one grid-entry engine (`Entry`), configured with the receivable rules
/// (`receivables::ReceivableEntry`, plugged into the charge grid's row rules), and
/// posted, listed, reprinted and cancelled through the charge posting.
///
/// A patient window: opened for the patient the list handed over, it keeps that
/// patient through its save, its reload and its slip, whoever is double-clicked in the
/// list meanwhile. It prices and posts by its own copies of the patient's type, rate
/// class and company account, read when it loads; it never takes part in a ward's
/// nurse request handed to Post Charges.
class frmReceivableEntry : public patients::PatientWindow, public patients::HeaderBoxes {
    Q_OBJECT
public:
    explicit frmReceivableEntry(QWidget* parent = nullptr);
    ~frmReceivableEntry() override;

    /// The window for the patient the receivables list handed over (`ReceivablePatient*`):
    /// the open one as it stands for that patient, loaded afresh otherwise; refused,
    /// with a message, while it holds charges not saved for another patient, and when
    /// the patient's record is not found.
    static frmReceivableEntry* OpenForHandedOverPatient();

    void Form_Load() override;
    bool isUncommitted() const override;

    // ---- Public members ----
    bool CompleteRow(int row) const { return Charge->CompleteRow(row); }
    bool QualifiedRow(int row) const { return Entry->QualifiedRow(row); }
    bool Check_Code(const QString& code) const { return Charge->Check_Code(code); }
    /// The entry total into `txtGross`.
    void GetTotalCharges() { Charge->ComputeGross(); }
    /// Lists the patient's posted charges under the current revenue.
    void Get_Charges();
    bool CheckCancelCharges(const QString& RevenueID, const QString& ItemID, const QString& RefNum);
    /// Posts the grid under one new slip number; false after a refusal (told, nothing
    /// written). A database error rolls the save back and reaches the caller.
    bool SaveCharges();
    QString SavedChargeSlipNo;

    /// This window's patient as loaded: its rate class (`RateClassLetter`, "H" for a
    /// company account while HMO rates apply), its type, its company's extra items.
    QString RateClass() const { return m_rateClass; }
    QString PatientType() const { return m_patientType; }
    bool CanAddItems() const { return m_canAddItems; }
    QString CompanyAccountNum() const { return m_companyAccountNum; }
    bool InventorySwitchOn() const { return m_inventorySwitch; }
    bool PatientFound() const { return m_patientFound; }

Q_SIGNALS:
    /// Save/Print has ended, saved or not: the main window polls for pending requests.
    void PendingPollRequested();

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
    QGroupBox* fraRemarks;
    QLineEdit* txtRemarks;
    QPushButton* cmdSave;
    QPushButton* cmdPackages;
    QPushButton* cmdDelete;
    QPushButton* cmdExit;
    QGroupBox* fraList;
    QLineEdit* txtMessage;
    QPushButton* cmdListofCharges;
    QPushButton* cmdReprint;
    QPushButton* cmdCancelCharge;
    FlexGrid* mshflexList;
    QLabel* lblTotalChargeCaption;
    QLabel* lblTotalCharge;
    QLabel* lblCancelHint;
    QLabel* lblChargeslip;

    /// The charge grid's engine, over `grdTable` and `txtEntry`.
    GridEntryEngine* Entry;
    /// The charge grid's row rules the engine runs (owned by `Entry`).
    charges::ChargeEntryPolicy* Charge;
    /// The receivable rules plugged into `Charge`.
    std::unique_ptr<receivables::ReceivableEntry> Rules;

public Q_SLOTS:
    void grdTable_EnterCell() { Entry->grdTable_EnterCell(); }
    void grdTable_LeaveCell() { Entry->grdTable_LeaveCell(); }
    void grdTable_GotFocus() { Entry->grdTable_GotFocus(); }
    void grdTable_Click() { Entry->grdTable_Click(); }
    void txtEntry_Change() { Entry->txtEntry_Change(); }
    void txtEntry_GotFocus() { Entry->txtEntry_GotFocus(); }
    void txtEntry_KeyDown(int& keyCode, int shift) { Entry->txtEntry_KeyDown(keyCode, shift); }
    void txtEntry_KeyPress(int& keyAscii) { Entry->txtEntry_KeyPress(keyAscii); }
    void cmdDelete_Click() { Entry->cmdDelete_Click(); }

    void txtDoctorID_KeyPress(int& keyAscii);
    void cmdDoctor_Click();
    void txtDoctor_KeyPress(int& keyAscii);

    void cmdSave_Click();
    void cmdPackages_Click();
    void cmdExit_Click();
    void cmdListofCharges_Click();
    void cmdReprint_Click();
    void cmdCancelCharge_Click();
    void mshflexList_Click();
    void mshflexList_DblClick();

private:
    void buildEntry();
    void buildList();
    void layOut();
    void wireEvents();
    void SetupEntryGrid();
    void SetupRevenueGrid();
    void LoadRevenueList();
    bool LoadPatientInfo();
    void refuseAnotherPatient() override;
    /// After every Save/Print: the pending poll, and the list searched again when open.
    void afterSave();
    void showListTotal();

    QString m_rateClass;
    QString m_patientType;
    bool m_canAddItems = false;
    QString m_companyAccountNum;
    bool m_inventorySwitch = false;
    bool m_patientFound = false;
};
