#pragma once

#include "data/EntryGrid.h"
#include "requests/rules/RequestDetails.h"

#include <QString>
#include <QVector>

/// The request window's orders grid and profile grid, as every pick, dialog, profile
/// routine, send and removal reads and writes them: header row 0, column 0 the row
/// header, and always at least one data row (an empty grid is one blank row).
namespace requests {

/// The orders grid's columns.
enum OrderColumn {
    ocDept = 1,
    ocCode = 2,
    ocDescription = 3,
    ocQty = 4,
    ocAmount = 5,
    ocSection = 6,
    ocStat = 7,
    ocRemarks = 8,
    ocList = 9,       ///< the list the exam was ticked in (hidden)
    ocString = 10,    ///< that list item's text (hidden)
    ocIndex = 11,     ///< the item's position in the list when ticked (hidden)
    ocSpecimen = 12,
    ocTransplant = 13,
    ocDialysis = 14,
    ocAmPickUp = 15,  ///< "1" or "0"
    ocPortable = 16,  ///< "1", "0" or empty
    ocReason = 17,    ///< reason of the procedure
    ocExtra1 = 18,
    ocExtra2 = 19,
};
inline constexpr int kOrderCols = 20;

/// The profile grid's columns: the member exams of the laboratory profiles ordered.
enum ProfileColumn { pcExamID = 1, pcExamName = 2, pcProfileID = 3, pcProfileName = 4 };
inline constexpr int kProfileCols = 5;

/// The orders grid's columns as the window lays it out; `gridWidth` is the grid's
/// designed width in twips, `firstColWidth` column 0's width as the grid keeps it.
QVector<data::GridColumn> ordersLayout(int gridWidth = 4875, int firstColWidth = 1);
/// The profile grid's columns.
QVector<data::GridColumn> profileLayout();

/// One order as the picks, the dialogs and typed entry put it into the grid.
struct Order {
    QString dept, code, description, qty, amount, section, stat, remarks;
    QString list, item, index;
    QString specimen, transplant, dialysis, amPickUp, portable, reason, extra1, extra2;
};

/// An exam ordered one at a time (ticked in a list or typed), before its details.
struct ExamOrdered {
    QString department, code, description, section, amount;
    /// The list and item it was ticked in, and the item's position (none when typed).
    QString list, item, index;
    /// Routine or stat is kept (the unpriced pick lists keep it blank).
    bool withStat = true;
    /// Portable machine or not is kept (blank for the laboratory and the pick lists).
    bool withPortable = true;
};
/// The order row of an exam and the details the user gave it: quantity 1, the morning
/// pick-up and portable flags as "1" or "0".
Order examOrder(const ExamOrdered& exam, const RequestDetails& details);

/// True when the grid holds no order: its first data row's key cell (`keyCol`) is empty.
bool isGridEmpty(const data::GridCells& grid, int keyCol = ocDept);
/// Blanks every cell of a data row, hidden columns included, so that nothing of a
/// removed order is left for the next one.
void clearRow(data::GridRows& grid, int row);
/// Removes a data row; the only data row is blanked instead (`clearRow`).
void removeRow(data::GridRows& grid, int row);
/// Adds an order: into row 1 when the grid is empty, else into a new last row. Answers
/// the row.
int addOrder(data::GridRows& orders, const Order& order);
/// The order of a row, as the grid holds it.
Order orderAt(const data::GridCells& orders, int row);
/// The rows holding an order (none for an empty grid).
int orderCount(const data::GridCells& orders);
/// The first row whose code, trimmed, is `code` (compared exactly); 0 for none.
int rowOfCode(const data::GridCells& orders, const QString& code);
/// The first row of this department and code (both trimmed, compared exactly); 0 for none.
int rowOfOrder(const data::GridCells& orders, const QString& department, const QString& code);
/// The first row ticked as this list item (its text, compared exactly); 0 for none.
int rowOfItem(const data::GridCells& orders, const QString& item);

} // namespace requests
