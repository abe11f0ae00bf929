// Holds Module1's laboratory-profile procedures (LoadProfileList, CheckProfileInOrders,
// RemoveProfileExams, CheckExamInProfile, RemoveProfileRows) and its maximum quantities
// (GetLabMaxQty, GetXrayMaxQty, GetUltraMaxQty).
#pragma once

#include "data/EntryGrid.h"

#include <QString>
#include <QVector>

/// Laboratory profiles and maximum quantities, shared by the request window and typed
/// order entry. A profile is a laboratory exam code that stands for member exams; while
/// a profile is ordered its members are listed in a profile grid, a member is refused
/// as a single order, and members ordered singly before the profile are taken out.
/// The grids are handed in; warnings go through the message seam ("Notification").
namespace requests {

/// Adds the profile's member exams at the end of the profile grid (into its blank first
/// row when it is empty). False, the grid unchanged, when the code is no profile.
/// Loading a profile twice lists its members twice.
bool LoadProfileList(const QString& profileCode, data::GridRows& profiles);

/// Warns about the first member exam of the listed profiles found among the orders
/// (order rows first, then profile rows) and answers true; false, silently, when none is.
/// `codeCol` is the order grid's code column.
bool CheckProfileInOrders(const data::GridCells& profiles, const data::GridCells& orders, int codeCol);

/// An exam a removed order was ticked in: the list, the item's text and its position.
struct TickedItem {
    QString list;
    QString item;
    int index = -1;
};

/// Takes every order whose code is a member exam of the listed profiles out of the
/// order grid (the only row is blanked instead). On the request window's orders grid
/// (`codeCol` the orders grid's code column) it answers the list items those orders
/// were ticked in, each in the list its own row names, for the window to untick; typed
/// orders name none.
QVector<TickedItem> RemoveProfileExams(const data::GridCells& profiles, data::GridRows& orders, int codeCol);

/// Warns and answers true when the exam is a member of a listed profile.
bool CheckExamInProfile(const QString& examCode, const data::GridCells& profiles);

/// Takes the profile's member rows out of the profile grid (the only row is blanked
/// instead). A code not listed changes nothing.
void RemoveProfileRows(const QString& profileCode, data::GridRows& profiles);

/// The largest quantity of one request of the exam: the catalogue's MaxQty for an exam
/// that is a procedure open to quantities, else 1; 1 for a code the catalogue lacks and
/// for an open procedure without a maximum.
double GetLabMaxQty(const QString& examCode);
double GetXrayMaxQty(const QString& examCode);
double GetUltraMaxQty(const QString& examCode);
/// The same by department ("LB", "XR", "US"); 1 for any other department.
double maxQuantity(const QString& department, const QString& examCode);

} // namespace requests
