#pragma once

#include "charges/rules/ChargeEntryPolicy.h"
#include "ui/GridEntryEngine.h"
#include "data/Money.h"
#include "patients/windows/PatientWindow.h"

class FlexGrid;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class PostChargesEntry;
class PostChargesLookups;

/// The Post Charges window: the department posts charges for one patient, typing them
/// into the charge grid through the grid-entry engine (`Entry`). One program-wide
/// instance, a patient window: opened for a patient, it keeps that patient through its
/// save, its reload and its slip, whoever the main window selects meanwhile.
///
/// It keeps its own copies of the patient's rate class, patient type and company
/// account state for its pricing and posting (`RateClass()` ...): the program-wide
/// values it also writes are overwritten by any window loaded after it.
///
/// Openers (the main window's Post Charge, the nurse requests list's hand-over) go
/// through `OpenForSelectedPatient`, which never lets one patient's rows sit under
/// another patient's header.
class frmPostCharges : public patients::PatientWindow, public patients::HeaderBoxes {
    Q_OBJECT
public:
    explicit frmPostCharges(QWidget* parent = nullptr);

    /// The window for the main window's selected patient, loaded when needed: the open
    /// window as it is when it already holds that patient; reloaded when it holds
    /// another patient and no row is entered yet. Refused, with a message, while rows
    /// are entered for another patient, and when the patient's record is not found.
    /// A nurse-request mode set before the call holds through a reload.
    static frmPostCharges* OpenForSelectedPatient();

    // ---- Public members (the save, totals and pickers read these) ----
    bool CompleteRow(int row) const { return Charge->CompleteRow(row); }
    bool QualifiedRow(int row) const { return Entry->QualifiedRow(row); }
    bool Check_Code(const QString& code) const { return Charge->Check_Code(code); }
    /// Writes the discount column of every complete row at the rate of the discount frame.
    void GetDiscount();
    /// The entry total into `txtGross`, or, while `ListTotalMode` is set, the posted-charges
    /// list's total into `lblTotalCharge` (and the flag cleared).
    void GetTotalCharges();
    /// The discount credit: the discount column summed over the complete rows.
    data::Money GetDiscountAmount() const;
    /// The code is an active revenue code; the discount boxes then show it and its name.
    bool CheckDiscountCode(const QString& code);
    /// Re-prices every item row for the Stat box.
    void ApplyMarkups();
    /// Set by the posted-charges list before it asks for its total.
    bool ListTotalMode = false;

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
    /// Some data row of the grid holds an entry not saved yet.
    bool isUncommitted() const override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // ---- The posted-charges list (PostChargesList.cpp) ----
    /// Lists the patient's posted charges under the current revenue.
    void Get_Charges();
    /// The posted line already has a cancelling line.
    bool CheckCancelCharges(const QString& RevenueID, const QString& ItemID, const QString& RefNum);

    // ---- The save (PostChargesSave.cpp) ----
    /// Posts the grid under one new slip number; false after a refusal (told to the
    /// user, nothing written). A database error rolls the whole save back and reaches
    /// the caller as DbError; the grid keeps what was typed.
    bool SaveCharges();
    /// The barcode prefix of a laboratory section ("" when none).
    QString GetBarcodePrefix(const QString& labSectionId) const;
    /// The numbers of the last slip saved: the department or BIR number (stock card,
    /// audit lines), whether the recovery-room series applied, and the number the other
    /// statements and the printed slip carry.
    QString PostingSlipNo;
    bool UseRRSlip = false;
    QString SavedChargeSlipNo;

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

    QPushButton* cmdPackages;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdExit;

    QGroupBox* fraRemarks;
    QLineEdit* txtRemarks;

    QFrame* fraOptions;
    QCheckBox* chkStat;
    QCheckBox* chkDiscount;

    QGroupBox* fraDiscount;
    QLineEdit* txtDiscType;
    QPushButton* cmdDiscSearch;
    QLineEdit* txtDiscTypeDesc;
    QLineEdit* txtDiscountRate;
    QPushButton* cmdDiscount;

    QGroupBox* frmMarkUps;
    QLabel* lblHolidayRate;
    QLabel* lblStatRate;
    QLabel* lblAfterFivePmRate;
    QLabel* lblWeekendRate;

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

    /// The charge grid's engine, over `grdTable` and `txtEntry`.
    GridEntryEngine* Entry;
    /// The charge grid's row rules the engine runs (owned by `Entry`).
    charges::ChargeEntryPolicy* Charge;
    /// The column rules, totals, discount, stat and packages of the entry side.
    PostChargesEntry* Rules;
    /// The item lookups of the code column (Enter runs them through `Entry`).
    PostChargesLookups* Lookups;

public Q_SLOTS:
    // The grid and its editor.
    void grdTable_EnterCell() { Entry->grdTable_EnterCell(); }
    void grdTable_LeaveCell() { Entry->grdTable_LeaveCell(); }
    void grdTable_GotFocus() { Entry->grdTable_GotFocus(); }
    void grdTable_Click() { Entry->grdTable_Click(); }
    void txtEntry_Change() { Entry->txtEntry_Change(); }
    void txtEntry_GotFocus() { Entry->txtEntry_GotFocus(); }
    void txtEntry_KeyDown(int& keyCode, int shift) { Entry->txtEntry_KeyDown(keyCode, shift); }
    /// Every key typed in the editor, by reference (0 swallows it).
    void txtEntry_KeyPress(int& keyAscii);
    void cmdDelete_Click();

    // The requesting doctor.
    void txtDoctorID_KeyPress(int& keyAscii);
    void cmdDoctor_Click();
    void txtDoctor_KeyPress(int& keyAscii);

    void cmdExit_Click();
    /// Save and print: the posting's own work.
    void cmdSave_Click();
    void cmdPackages_Click();
    void chkStat_Click();
    void chkDiscount_Click();
    void txtDiscType_KeyPress(int& keyAscii);
    void cmdDiscSearch_Click();
    void cmdDiscount_Click();
    void cmdListofCharges_Click();
    void cmdReprint_Click();
    void cmdCancelCharge_Click();
    void mshflexList_Click();
    /// Cancels the current list line, through the same check as the cancel button.
    void mshflexList_DblClick();

private:
    // The form, part by part; the constructor runs them in this order.
    void buildEntry();
    void buildOptions();
    void buildList();
    void layOut();
    void wireEvents();
    void SetupEntryGrid();
    bool LoadPatientInfo();
    void refuseAnotherPatient() override;
    void LoadMarkupRates();
    void SetupRevenueGrid();
    void LoadRevenueList();
    /// Shows the doctor of the doctor master; false when there is none of that code.
    bool LoadDoctorName(const QString& doctorId);

    QString m_rateClass;
    QString m_patientType;
    bool m_canAddItems = false;
    QString m_companyAccountNum;
    bool m_inventorySwitch = false;
    bool m_patientFound = false;
};
