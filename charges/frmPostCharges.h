#pragma once

#include "charges/frame/ChargeWindow.h"
#include "charges/rules/RequestHandOver.h"
#include "data/Money.h"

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
/// The main window's Post Charge opens it through `OpenForSelectedPatient`, the nurse
/// requests list's hand-over through `OpenHandOver`; neither lets one patient's rows sit
/// under another patient's header.
class frmPostCharges : public charges::ChargeWindow {
    Q_OBJECT
public:
    explicit frmPostCharges(QWidget* parent = nullptr);

    /// The window for the main window's selected patient, loaded when needed: the open
    /// window as it is when it already holds that patient; reloaded when it holds
    /// another patient and no row is entered yet. Refused, with a message, while rows
    /// are entered for another patient, and when the patient's record is not found.
    static frmPostCharges* OpenForSelectedPatient();
    /// The hand-over of a ward's requests: the window loaded afresh for the requests'
    /// patient in nurse-request mode, the requests' doctor shown and locked, the requests
    /// added through the grid's row rules and priced for the patient (`chargeWardRequest`),
    /// the posted charges listed and the total shown; then `show` shows it (the window
    /// shows itself without), and the clerk is told of the requests taken in whole units.
    /// Refused as `OpenForSelectedPatient` refuses; nothing opens without a request. A
    /// failure on the way unloads the window it opened and reaches the caller: the next
    /// window opened is a plain one.
    static frmPostCharges* OpenHandOver(const charges::RequestHandOver& handOver,
                                        const std::function<void(frmPostCharges&)>& show = {});
    /// The window holds a ward's requests handed over: its save closes them out and may
    /// go out without rows of its own.
    bool NurseRequestMode() const { return m_nurseRequest; }
    /// The requesting doctor is the handed-over request's own, shown and locked: the
    /// slip is charged under him as the ward sent him, on the doctors' list or not.
    bool RequestDoctorLocked() const { return m_requestDoctorLocked; }

    // ---- Public members (the save, totals and pickers read these) ----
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

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // ---- The save (PostChargesSave.cpp) ----
    /// Posts the grid under one new slip number (in nurse-request mode a slip without
    /// rows of its own too); false after a refusal (told to the user, nothing written). A
    /// database error rolls the whole save back and reaches the caller as DbError; the
    /// grid keeps what was typed.
    bool SaveCharges() override;
    /// The barcode prefix of a laboratory section ("" when none).
    QString GetBarcodePrefix(const QString& labSectionId) const;
    /// The numbers of the last slip saved: the department or BIR number (stock card,
    /// audit lines), whether the recovery-room series applied, and the number the other
    /// statements and the printed slip carry.
    QString PostingSlipNo;
    bool UseRRSlip = false;

public:
    // ---- Controls of this window's own (the shared ones are `ChargeWindow`'s) ----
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

    /// The column rules, totals, discount, stat and packages of the entry side.
    PostChargesEntry* Rules;
    /// The item lookups of the code column (Enter runs them through `Entry`).
    PostChargesLookups* Lookups;

public Q_SLOTS:
    /// Every key typed in the editor, by reference (0 swallows it).
    void txtEntry_KeyPress(int& keyAscii);
    void cmdPackages_Click();
    void chkStat_Click();
    void chkDiscount_Click();
    void txtDiscType_KeyPress(int& keyAscii);
    void cmdDiscSearch_Click();
    void cmdDiscount_Click();

protected:
    /// The list's total through `GetTotalCharges`, as the list asks for it.
    void showListTotal() override;
    /// The frame's header with the stat, discount and nurse-request values of this window.
    posting::SlipHeader slipHeader() const override;
    data::Money discountAmount() const override { return GetDiscountAmount(); }

private:
    void buildOptions();
    void wireEvents();
    void LoadMarkupRates();
    /// Shows the doctor of the doctor master; false when there is none of that code.
    bool LoadDoctorName(const QString& doctorId);
    /// Shows the handed-over request's doctor and locks both boxes: a listed doctor by
    /// his name, any other by his code and the name the ward typed.
    void ShowRequestDoctor();
    /// The hand-over's state, set before the load: the mode, the doctor's code and the
    /// name the ward typed for him.
    bool m_nurseRequest = false;
    QString m_requestDoctorId;
    QString m_requestDoctorName;
    bool m_requestDoctorLocked = false;
};
