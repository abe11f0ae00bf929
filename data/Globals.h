#pragma once

#include "data/Money.h"
#include "data/Recordset.h"

#include <QDateTime>
#include <QString>
#include <memory>

class clsCurrentUser;
class clsDrug;
class clsCodeSearch;
class clsPatientSearch;
class clsBilling;
class KeyPress;
class clsRequest;
class clsResults;
class DrugPickList;
class clsUserSetting;
class clsGlobal;
class Report;

/// The program-wide values: written at start-up or by one owner, read by many.
/// Everything starts empty, false or unset; tests reset the block between cases.
struct Globals {
    // Components created at start-up.
    std::shared_ptr<clsCurrentUser> CurrentUser;
    std::shared_ptr<clsDrug> Drug;
    std::shared_ptr<clsCodeSearch> CodeSearch;
    std::shared_ptr<clsPatientSearch> PatientSearch;
    std::shared_ptr<clsBilling> BillingComponent;
    std::shared_ptr<KeyPress> KeyPressFilter;
    std::shared_ptr<clsRequest> NurseRequest;
    std::shared_ptr<clsResults> NurseResults;
    std::shared_ptr<DrugPickList> DrugList;
    std::shared_ptr<DrugPickList> ItemList;
    std::shared_ptr<clsUserSetting> UserRights;
    std::shared_ptr<clsGlobal> AuditTrail;

    // Hospital information.
    QString HospitalName;
    QString HospitalAddress;
    bool IsHmoRate = false;
    QString ClientName;
    QString MTSServerName;
    bool DrugListByGeneric = false;

    // Module settings.
    bool AllowSingleRevenue = false;
    bool IsAllowShowLabSpecimen = false;
    bool IsAllowShowDiscount = false;
    bool IsAllowNewStatRate = false;
    bool IsAllowHMORate = false;
    bool IsAllowAssessmentRateG = false;
    bool AllowHmoSocializedPricing = false;

    // The user's revenue and department.
    QString CurrentRevenueCode;
    QString CurrentRevenueName;
    QString UserDepartmentCode;
    QString UserDepartmentName;
    QString RequestDepartment;
    QString ResultDepartment;
    QString ResultMasterTable;

    // Server clock.
    QDateTime ServerDate;
    QDateTime ReportDate;

    bool ResultEditMode = false;

    // The current report (at most one open at a time).
    std::shared_ptr<Report> CurrentReport;

    // Patient lookups.
    QString PatientType;
    QString CurrentRoomClass;
    bool PostChargeMode = false;
    QString TransplantCode;
    QString DialysisCode;
    Recordset SharedRecordset;

    // Validated user.
    QString ValidatedUserID;
    QString ValidatedUserName;

    // Hospital settings.
    bool AllowZeroOnHand = false;
    bool IsAllowHMOPriceToAllPatients = false;
    bool ActivatePNF = false;
    bool IsForBIR = false;

    // Time-based mark-up switches.
    bool AfterFiveRateOn = false;
    bool WeekendRateOn = false;
    bool AfterFiveLabSection2 = false;
    bool AfterFiveAllItems = false;
    bool MaximumRateOn = false;

    // Pricing lookups.
    bool AccountCanAddItems = false;
    QString OtherRevenueSectionID;
    QString RevenueLocationID;
    QString ChargeSlipNo;
    QString SelectedPackageCode;

    // Charge entry.
    bool NurseRequestMode = false;
    QString NurseRequestDoctorID;
    QString LookupLabSectionID;
    data::Money MarkupBasePrice;
};

/// The one block of program-wide values.
extern Globals G;

/// Back to a fresh block (tests).
void ResetGlobals();
