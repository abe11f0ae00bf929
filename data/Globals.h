#pragma once

#include "data/Money.h"

#include <QDateTime>
#include <QString>
#include <memory>

class clsCurrentUser;
class clsDrug;
class clsCodeSearch;
class clsPatientSearch;
class clsRequest;
class DrugPickList;
class clsUserSetting;
class clsGlobal;
class Report;

/// The main window's selected patient: set by the patient search list (through the main
/// window's SetPatient), shown by the main window, read by the lookups and the windows
/// that work on "the selected patient".
struct SelectedPatient {
    QString HospNum;
    QString IDNum;
    QString PatName;
    QString PatType; // "I" in-patient, "O" out-patient, "C" cash
};

/// The program-wide values: session state written at start-up or by one owner, read by
/// many. Never a way for a function to answer its caller: functions return their
/// results. Everything starts empty, false or unset; tests reset the block between cases.
struct Globals {
    // --- Components, created at start-up.
    std::shared_ptr<clsCurrentUser> CurrentUser;
    std::shared_ptr<clsDrug> Drug;
    std::shared_ptr<clsCodeSearch> CodeSearch;
    std::shared_ptr<clsPatientSearch> PatientSearch;
    std::shared_ptr<clsRequest> NurseRequest;
    std::shared_ptr<DrugPickList> DrugList;
    std::shared_ptr<DrugPickList> ItemList;
    std::shared_ptr<clsUserSetting> UserRights;
    std::shared_ptr<clsGlobal> AuditTrail;

    // --- The hospital.
    QString HospitalName;
    QString HospitalAddress;
    bool IsHmoRate = false;
    QString ClientName;
    QString MTSServerName;
    bool DrugListByGeneric = false;

    // --- Settings: the department's module settings.
    bool AllowSingleRevenue = false;
    bool IsAllowShowLabSpecimen = false;
    bool IsAllowShowDiscount = false;
    bool IsAllowNewStatRate = false;
    bool IsAllowHMORate = false;
    bool IsAllowAssessmentRateG = false;
    bool AllowHmoSocializedPricing = false;
    // The hospital's settings and inventory switches.
    bool AllowZeroOnHand = false;
    bool IsAllowHMOPriceToAllPatients = false;
    bool ActivatePNF = false;
    bool IsForBIR = false;
    // The time-based mark-up switches.
    bool AfterFiveRateOn = false;
    bool WeekendRateOn = false;
    bool AfterFiveLabSection2 = false;
    bool AfterFiveAllItems = false;
    bool MaximumRateOn = false;

    // --- Session: the user's revenue and departments.
    QString CurrentRevenueCode;
    QString CurrentRevenueName;
    QString UserDepartmentCode;
    QString UserDepartmentName;
    QString RequestDepartment;
    QString ResultDepartment;
    QString ResultMasterTable;
    bool ResultEditMode = false;

    // The user the access-code dialog last accepted (empty when its last showing
    // accepted nobody); written from the dialog's answer by `ValidateUserAccess` only.
    QString ValidatedUserID;
    QString ValidatedUserName;

    // The open report (at most one at a time).
    std::shared_ptr<Report> CurrentReport;

    // The selected patient, and the patient the open charge or request window works on.
    SelectedPatient Patient;
    QString PatientType;
    QString CurrentRoomClass;
    // A ward's nurse request handed to Post Charges: the mode and the request's doctor,
    // set by the nurse requests list before it opens the window; and whether the open
    // charge window's patient may be charged extra items at the company's rates.
    bool NurseRequestMode = false;
    QString NurseRequestDoctorID;
    bool AccountCanAddItems = false;

    // The package last accepted in the package picker, in whichever window; written from
    // the picker's answer by `ShowPackagePicker` only (each window keeps its own).
    QString SelectedPackageCode;

    // What the item lookups leave for the rest of the run, written from their returned
    // values by pricing/ItemLookup only: the inventory location last checked or looked
    // up, the section of the last laboratory exam found (the after-five mark-up of
    // section "2" reads it) and the last price before the mark-up.
    QString RevenueLocationID;
    QString LookupLabSectionID;
    data::Money MarkupBasePrice;
};

/// The one block of program-wide values.
extern Globals G;

/// Back to a fresh block (tests).
void ResetGlobals();
