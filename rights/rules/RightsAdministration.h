#pragma once

#include "data/Recordset.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

/// Rights administration: the administrator password, the employees and their rights,
/// the user's revenues and departments. Every save is one transaction that carries its
/// own audit line, so a save and its trace are stored together or not at all; a save
/// the database refuses says first that nothing was saved (or changed), then the
/// database's words.
namespace rights {

// ---- The administrator password ----

enum class AdminPasswordCheck {
    Accepted,
    Refused,
    NotSetUp, // the hospital's information has no row to compare with
};

/// Compares a typed password with the shared administrator password (the client name
/// followed by the OPD password of the hospital's information), exactly, letter case
/// included. The stored value is read for this comparison only, compared in constant
/// time and wiped afterwards.
AdminPasswordCheck checkAdministratorPassword(const QString& typed);

/// True when both are the same bytes; the time taken depends only on the longer length.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

// ---- Employees and their rights ----

/// The employees of the departments "00" and "GC" whose last name begins with the
/// text: EmployeeID and Employee Name (upper case), by name.
Recordset rightsEmployees(const QString& lastNameStart);
/// The staff of department "18" whose last name begins with the text: EmployeeID,
/// Employee Name and DepartmentID, by last name.
Recordset departmentStaff(const QString& lastNameStart);

/// The list kinds of menu rights, as the menu procedure takes them.
struct MenuList {
    const char* type;
    const char* group;
};
inline constexpr MenuList kMenus{"A", "1"};
inline constexpr MenuList kFiles{"A", "2"};
inline constexpr MenuList kReports{"B", "2"};

/// One list of an employee's rights: Code, Menu Description, Status (1 granted): the
/// rights of the list that decide something, each as the main window applies it.
Recordset userMenus(const QString& employeeId, MenuList list);
/// An employee's revenue access: MenuID, Menu, Setting (by name), Status.
Recordset revenueAccess(const QString& employeeId);

/// The stored code of a setting name: "Default" D, "Can Access" Y, "Immediate" I,
/// "No Access" N. Any other text is a code the list was loaded with and goes back as
/// it came.
QString settingCode(const QString& settingName);

struct MenuRight {
    QString menuId;
    bool granted = false;
};
struct RevenueRight {
    QString revenueId;
    QString revenueName;
    QString setting; // by name
    bool granted = false;
};

/// Stores every right of one employee in one transaction, with one audit line by the
/// user who saved them: all rows or none.
void saveRights(const QString& employeeId, const QString& employeeName, const QList<MenuRight>& menus,
                const QList<RevenueRight>& revenues, const QString& byUser);

/// Takes one revenue away from an employee, with its audit line, in one transaction.
void removeRevenueAccess(const QString& employeeId, const QString& revenueId, const QString& revenueName,
                         const QString& byUser);

/// One audit line of rights administration by the user (department "GC").
void logRightsEvent(const QString& byUser, const QString& remark);

// ---- The user's own revenue and department ----

struct RevenueChoice {
    QString code;
    QString name;
};
/// The revenues the user may work for: the rows set to "Can Access" that name a code,
/// in the stored order.
QList<RevenueChoice> accessibleRevenues(const QString& employeeCode);

/// The user's departments: Code, Department (name), Right1, Right2, Position.
Recordset userDepartments(const QString& employeeCode);

/// Stores the department (by name) as the user's default, read at the next start-up:
/// the user's row changes, or a new one with the rights code "U1" is added. One
/// transaction with its audit line.
void setDefaultDepartment(const QString& employeeCode, const QString& departmentName);


// ---- The audit trail and access codes ----

/// The user's audit lines of department "GC" from one day to another: TransDate, remarks.
Recordset userLogLines(const QDate& from, const QDate& to, const QString& userId);
/// The audit lines of every department from one day to another, of one user or, with an
/// empty user, of all: the columns of the user logs list.
Recordset userLogList(const QDate& from, const QDate& to, const QString& userId);

/// The employee whose user code and scrambled access code are allowed for the
/// department: "Last, First Middle", or nothing when the hospital's check finds none.
std::optional<QString> employeeWithAccessCode(const QString& userCode, const QString& scrambledCode,
                                              const QString& department);

}
