/*
 * Lays out the exam request window's orders grid and profile grid, and moves orders between those
 * grids and `Order` values by column. Row 0 is the header and row 1 always stays, so a grid with
 * only a blank row 1 counts as empty. addOrder fills that blank row before it appends, and
 * removeRow clears the last data row rather than deleting it. The row finders return 0 for "not
 * found", since row 0 never holds an order, and they skip rows with no department.
 */
#include "requests/rules/OrdersGrid.h"

namespace requests {

QVector<data::GridColumn> ordersLayout(int gridWidth, int firstColWidth)
{
    // For example, a grid 13000 wide gives narrow columns of 1000 + 500 = 1500 and a remarks
    // column of 1000 + 3000 = 4000.
    const int narrow = qRound(gridWidth / 13.0) + 500;
    const int remarks = qRound(gridWidth / 13.0) + 3000;
    auto col = [](const char* header, int width) { return data::GridColumn{QString::fromLatin1(header), width}; };
    return {
        col("", 1),
        col("DEPT", narrow),
        col("CODE", narrow),
        col("DESCRIPTION", firstColWidth + 4000),
        col("QTY", narrow),
        col("AMOUNT", -1),
        col("SECTION", narrow),
        col("STAT", narrow),
        col("REMARKS", remarks),
        col("LIST", 0),
        col("STRING", 0),
        col("INDEX", 0),
        col("SPECIMEN", 0),
        col("TRANSPLANT", 0),
        col("DIALYSIS", 0),
        col("", 0),
        col("", 0),
        col("", -1),
        col("", -1),
        col("", -1),
    };
}

QVector<data::GridColumn> profileLayout()
{
    auto col = [](const char* header, int width) { return data::GridColumn{QString::fromLatin1(header), width}; };
    return {col("", 1), col("ExamID", 700), col("ExamName", 2000), col("ProfileID", 700), col("ProfileName", 2000)};
}

bool isGridEmpty(const data::GridCells& grid, int keyCol)
{
    // Only a grid of at most the header and one row can be empty: with two rows and a blank key
    // cell it is empty, while three rows are never empty even when blank.
    return grid.rows() <= 2 && (grid.rows() < 2 || grid.text(1, keyCol).isEmpty());
}

void clearRow(data::GridRows& grid, int row)
{
    for (int c = 1; c < grid.cols(); ++c)
        grid.setText(row, c, QString());
}

void removeRow(data::GridRows& grid, int row)
{
    // With only the header and one data row left, that row is blanked instead, so row 1 is always
    // there for addOrder.
    if (grid.rows() <= 2)
        clearRow(grid, row);
    else
        grid.removeRow(row);
}

Order examOrder(const ExamOrdered& exam, const RequestDetails& details)
{
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    Order o;
    o.dept = exam.department;
    o.code = exam.code;
    o.description = exam.description;
    o.qty = QStringLiteral("1");
    o.amount = exam.amount;
    o.section = exam.section;
    // An exam without STAT leaves the order's stat cell at its default, whatever the dialog
    // answered.
    if (exam.withStat)
        o.stat = details.stat;
    o.remarks = details.remarks;
    o.list = exam.list;
    o.item = exam.item;
    o.index = exam.index;
    o.specimen = details.specimen;
    o.transplant = details.transplantCode;
    o.dialysis = details.dialysisCode;
    o.amPickUp = flag(details.amPickUp);
    if (exam.withPortable)
        o.portable = flag(details.portable);
    o.reason = details.reason;
    return o;
}

int addOrder(data::GridRows& orders, const Order& o)
{
    int row = 1;
    // A blank department in row 1 marks the placeholder row of an empty grid, which the first
    // order takes over.
    if (!orders.text(1, ocDept).isEmpty()) {
        orders.addRow();
        row = orders.rows() - 1;
    }
    // Whatever a row held before is gone: an order never inherits another's cells.
    clearRow(orders, row);
    const QString cells[] = {o.dept,     o.code,     o.description, o.qty,        o.amount,   o.section, o.stat,
                             o.remarks,  o.list,     o.item,        o.index,      o.specimen, o.transplant,
                             o.dialysis, o.amPickUp, o.portable,    o.reason,     o.extra1,   o.extra2};
    // The cells follow the grid's columns from ocDept to ocExtra2, and a grid with fewer columns
    // gets only the cells it has room for.
    for (int c = ocDept; c <= ocExtra2 && c < orders.cols(); ++c)
        orders.setText(row, c, cells[c - ocDept]);
    return row;
}

Order orderAt(const data::GridCells& g, int row)
{
    auto t = [&](int c) { return g.text(row, c); };
    return {t(ocDept),    t(ocCode),       t(ocDescription), t(ocQty),      t(ocAmount),   t(ocSection), t(ocStat),
            t(ocRemarks), t(ocList),       t(ocString),      t(ocIndex),    t(ocSpecimen), t(ocTransplant),
            t(ocDialysis), t(ocAmPickUp),  t(ocPortable),    t(ocReason),   t(ocExtra1),   t(ocExtra2)};
}

int orderCount(const data::GridCells& orders)
{
    // Counts only rows with a department, so cleared rows between orders are not counted.
    if (isGridEmpty(orders))
        return 0;
    int n = 0;
    for (int r = 1; r < orders.rows(); ++r)
        n += orders.text(r, ocDept).isEmpty() ? 0 : 1;
    return n;
}

int rowOfCode(const data::GridCells& orders, const QString& code)
{
    // Codes match after trimming in any department, so "X1 " in one department blocks "X1" from
    // another.
    const QString wanted = code.trimmed();
    for (int r = 1; r < orders.rows(); ++r)
        if (!orders.text(r, ocDept).isEmpty() && orders.text(r, ocCode).trimmed() == wanted)
            return r;
    return 0;
}

int rowOfOrder(const data::GridCells& orders, const QString& department, const QString& code)
{
    const QString dept = department.trimmed();
    const QString wanted = code.trimmed();
    for (int r = 1; r < orders.rows(); ++r)
        if (!orders.text(r, ocDept).isEmpty() && orders.text(r, ocDept).trimmed() == dept
            && orders.text(r, ocCode).trimmed() == wanted)
            return r;
    return 0;
}

int rowOfItem(const data::GridCells& orders, const QString& item)
{
    // The item text is compared exactly, without trimming, against the STRING column.
    for (int r = 1; r < orders.rows(); ++r)
        if (!orders.text(r, ocDept).isEmpty() && orders.text(r, ocString) == item)
            return r;
    return 0;
}

} // namespace requests
