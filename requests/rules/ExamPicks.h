#pragma once

#include "data/SqlNames.h"
#include "requests/rules/ExamLists.h"

#include <QString>
#include <QVariant>
#include <QVector>

/// Picking exams for a ward request: how a list item is read back, what each list,
/// department and pick window checks and writes, and the exam's price.
namespace requests {

/// The price text of an amount as an orders row shows it: a blank before a value that is
/// not negative, a minus before a negative one, no thousands separators, decimals only
/// when the value has any (350 " 350", 1250.5 " 1250.5"). A null amount is empty.
QString priceText(const QVariant& amount);
/// The exam's price for the room class (`STATION..Nurse_GetExamAmount`): its price text,
/// empty when the lookup has no row.
QString examAmount(const QString& department, const QString& roomClass, const QString& code);

/// An exam list item read back: department, code, description and (laboratory) section.
/// The code is read whole, so a code longer than four characters is read correctly.
struct ItemParts {
    QString department, code, description, section;
};
/// A pick window's item, read from its text (no section; the code read whole).
ItemParts departmentItemParts(const QString& item);
/// An item of the request window's laboratory, x-ray or ultrasound list: the department
/// and description from its text, the code and section as the list keeps them beside
/// it, whatever their lengths. An item kept without them is read from its positions.
ItemParts listItemParts(const CatalogueItem& item, bool laboratory);

/// The request window's own exam lists (laboratory, x-ray, ultrasound): one pick, told
/// apart by this table.
struct ListPick {
    QString listName;      ///< as the orders row names it
    QString department;    ///< "LB", "XR", "US"
    QString clearedName;   ///< "Laboratory", "Xray", "Ultrasound"
    QString cashFlag;      ///< the admission's flag ("OkeyLab", ...)
    QString cashName;      ///< "Laboratory", "Xray", "Ultrasound"
    bool laboratory;       ///< profiles, section, specimen, morning pick-up; else the portable machine
};
const QVector<ListPick>& listPicks();
/// The pick of the named list; nullptr for another list.
const ListPick* listPickOf(const QString& listName);
/// "Patient is already cleared by (Laboratory Department). If you have requests ..."
QString listClearedMessage(const ListPick& pick);
QString listCashMessage(const ListPick& pick);
/// The closed-account message of the list picks.
QString listClosedMessage();

/// A department of the "Other Departments" list as its click treats it.
struct OtherDepartment {
    QString code;
    QString name;          ///< in the cleared message
    QString cashFlag;      ///< empty: no cash-basis test
    QString cashMessage;   ///< the whole cash-basis message
    QString pickList;      ///< the pick window's list ("lstListPT", ...); empty: typed entry
    QString typedCaption;  ///< typed entry's caption
};
/// The department of an "Other Departments" item (its last two characters); a code
/// outside the known ones is named by the item's text without its code.
OtherDepartment otherDepartmentOf(const QString& item);
QString otherClearedMessage(const OtherDepartment& d);

/// The "Search ... Exams" buttons of the request window.
struct MoreButton {
    QString button;        ///< "cmdLabMore", "cmdUltraMore", "cmdXrayMore"
    QString department;
    QString clearedMessage;
    QString cashFlag;
    QString cashMessage;
    QString typedCaption;
};
const QVector<MoreButton>& moreButtons();
const MoreButton* moreButtonOf(const QString& button);

/// The discharge-order refusal, naming the patient.
QString dischargeMessage(const QString& lastName, const QString& firstName);

/// One department pick window: the seven are this one window configured.
struct PickWindowKind {
    QString className;     ///< "frmPTFile", ...
    QString caption;
    QString department;
    QString listName;
    QString departmentBox;
    QString closeButton;
    bool priced;           ///< audiometry's rows go without an amount and a stat flag
    bool rateClassTest;    ///< rate class "F" reads the catalogue's special rate
    SqlName specialRateTable;
    SqlName specialRateCode; ///< the catalogue's code column
    QString amountProc;    ///< the amount procedure of every other class
    bool closeBox;         ///< neurology's title bar has a close box
};
const QVector<PickWindowKind>& pickWindowKinds();
const PickWindowKind* pickWindowOfList(const QString& listName);

/// The amount of a pick window's exam: the special rate for a special patient (rate
/// class "F"), else the amount procedure with the window's room class. Empty when the
/// lookup has no row or the rate is null; audiometry is never priced.
QString pickWindowAmount(const PickWindowKind& kind, const QString& idNum, const QString& patientType,
                         const QString& room, const QString& roomClass, const QString& code);

} // namespace requests
