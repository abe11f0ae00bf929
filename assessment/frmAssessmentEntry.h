#pragma once

#include "charges/rules/ChargeEntryPolicy.h"
#include "ui/GridEntryEngine.h"
#include "data/Money.h"
#include "pricing/rules/ItemLookup.h"
#include "pricing/rules/clsRevenueCode.h"
#include "patients/windows/PatientWindow.h"

#include <memory>
#include <optional>

class FlexGrid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The cash assessment window: the department assesses the selected patient's exams,
/// items and doctors' fees as one cash transaction, typed into the 14-column grid
/// through the shared grid-entry engine (`Entry`) with this window's own column rules,
/// item lookup and pricing. The main window opens it modally; every opening is a fresh
/// load for the patient selected at that moment, which the window keeps (a patient
/// window).
///
/// It prices by its own patient: the room class is read for this patient when the
/// window loads (`RoomClass()`), never taken from whichever window loaded a patient
/// last.
class frmAssessmentEntry : public patients::PatientWindow {
    Q_OBJECT
public:
    explicit frmAssessmentEntry(QWidget* parent = nullptr);

    /// Loads the window afresh for the main window's selected patient and shows it
    /// modally; returns when it closes.
    static void ShowForSelectedPatient(QWidget* owner = nullptr);

    void Form_Load() override;
    // ---- Public members (the save and the package picker read these) ----

    /// Some column of the row holds text that is not blank.
    bool QualifiedRow(int row) const { return Entry->QualifiedRow(row); }
    /// Another data row of the current row's department carries this code (trimmed).
    bool Check_Code(const QString& code) const;
    /// Another data row than `row` carries this department and code (trimmed): the
    /// same one test as `Check_Code`, so an exam is never refused or let through by a
    /// blank or by which row it sits in.
    bool IsDuplicateItem(int row, const QString& department, const QString& code) const;
    /// Reads the stock on hand of the item at the location into `StockOnHand()`.
    void GetStockOnHand(const QString& itemId, const QString& locationId);
    double StockOnHand() const { return m_stockOnHand; }

    /// Looks the current row's item up by its department and prices it. Answers the
    /// exam or other-revenue item written into the row; drug and supply rows answer
    /// nothing and set `DrugRow()`.
    std::optional<pricing::ItemFound> LookupDepartmentItem(const QString& code);
    /// Re-prices the amount of every row with a code, stat or plain by `chkStat`.
    void ApplyMarkups();
    /// The total of the Amount column into `txtGross`.
    void ComputeGross() { Charge->ComputeGross(); }
    /// The Enter rule of the Code column.
    void LookupEntryCode(const QString& code, bool isDoctorFee);
    /// A doctor's fee line for the doctor code.
    bool LookupProfessionalFee(const QString& code);

    /// The last item lookup found a drug or supply.
    bool DrugRow() const { return m_drugRow; }
    /// The rate class this window prices by: this patient's own.
    QString RoomClass() const { return m_roomClass; }
    /// The inventory switch as it stood when the window loaded.
    bool InventorySwitchOn() const { return m_inventorySwitch; }
    /// The package accepted in the package picker for this assessment; empty when none.
    QString SelectedPackageCode() const { return m_selectedPackageCode; }
    /// The number of the last successful save ("" before one).
    QString AssessmentNumber() const { return m_assessmentNumber; }
    void setAssessmentNumber(const QString& number) { m_assessmentNumber = number; }

    // ---- Controls, as the system names them ----
    QLineEdit* txtSname;
    QLineEdit* txtIDNum;
    QLineEdit* txtHospNum;
    QLineEdit* txtDoctorID;
    QLineEdit* txtDoctor;
    QPushButton* cmdDoctor;
    FlexGrid* grdRevenue;
    QGroupBox* fraExams;
    FlexGrid* grdTable;
    QLineEdit* txtEntry;
    QLineEdit* txtGross;
    QCheckBox* chkStat;
    /// The grid's status line: why a clicked cell is not changed there.
    QLabel* lblEntryStatus;
    QGroupBox* frmMarkUps;
    QLabel* lblHolidayRate;
    QLabel* lblStatRate;
    QLabel* lblWeekendRate;
    QLabel* lblAfterFivePmRate;
    QPushButton* cmdPackage;
    QPushButton* cmdDelete;
    QPushButton* cmdSave;
    QPushButton* cmdSavePrint;
    QPushButton* cmdExit;

    /// The requesting-doctor boxes' part, over `txtDoctorID`, `cmdDoctor` and `txtDoctor`.
    patients::DoctorBoxes* Doctor;
    /// The entry grid's engine, over `grdTable` and `txtEntry`.
    GridEntryEngine* Entry;
    /// The charge grid's row rules the engine runs (owned by `Entry`).
    charges::ChargeEntryPolicy* Charge;

public Q_SLOTS:
    void Form_Activate();
    void cmdDoctor_Click() { Doctor->search(); }
    void txtDoctorID_KeyPress(int& keyAscii) { Doctor->codeKeyPress(keyAscii); }
    void txtDoctor_KeyPress(int& keyAscii) { Doctor->nameKeyPress(keyAscii); }
    void chkStat_Click();
    void cmdPackage_Click();
    void cmdDelete_Click();
    void cmdExit_Click();
    /// Save, and save and print: the assessment save wires itself in here.
    void cmdSave_Click();
    void cmdSavePrint_Click();

    // The grid and its editor.
    void grdTable_EnterCell() { Entry->grdTable_EnterCell(); }
    void grdTable_LeaveCell() { Entry->grdTable_LeaveCell(); }
    void grdTable_GotFocus() { Entry->grdTable_GotFocus(); }
    void txtEntry_Change() { Entry->txtEntry_Change(); }
    void txtEntry_GotFocus() { Entry->txtEntry_GotFocus(); }
    void txtEntry_KeyDown(int& keyCode, int shift) { Entry->txtEntry_KeyDown(keyCode, shift); }
    void txtEntry_KeyPress(int& keyAscii) { Entry->txtEntry_KeyPress(keyAscii); }

protected:
    bool event(QEvent* e) override;
    /// The patient's name as the main window lists it, and the two numbers.
    void showPatient(const patients::PatientHeader& h) override;

private:
    // The form, part by part; the constructor runs them in this order.
    void buildPatient();
    void buildEntry();
    void layOut();
    void wireEvents();
    /// What follows the requesting doctor: the grid, opened.
    void doctorGiven();
    void LoadDefaultDoctor();
    void SetupRevenueGrid();
    void LoadRevenueList();
    void SetupEntryGrid();
    void LoadMarkupRates();

    // The column rules of Enter.
    GridEntryEngine::EnterOutcome departmentEnter();
    GridEntryEngine::EnterOutcome priceEnter();
    GridEntryEngine::EnterOutcome quantityEnter();
    GridEntryEngine::EnterOutcome amountEnter();
    GridEntryEngine::EnterOutcome statEnter();

    // The item lookup's steps.
    void specimenPass(bool withSection);
    void drugSearch(const QString& department, bool pickList);
    QString cell(int col) const;
    void setCell(int col, const QString& text);

    QGroupBox* m_patientFrame = nullptr;
    QLabel* m_revenueCaption = nullptr;
    QLabel* m_grossCaption = nullptr;
    std::unique_ptr<clsRevenueCode> m_revenue;
    bool m_inventorySwitch = false;
    bool m_drugRow = false;
    double m_stockOnHand = 0;
    bool m_activated = false;
    QString m_roomClass;
    QString m_patientType;
    QString m_selectedPackageCode;
    QString m_assessmentNumber;
};
