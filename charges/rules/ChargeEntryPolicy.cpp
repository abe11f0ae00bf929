#include "charges/rules/ChargeEntryPolicy.h"

#include "charges/rules/ChargeRowRule.h"
#include "charges/rules/ChargeValues.h"

#include "data/Formats.h"
#include "data/Messages.h"
#include "data/Money.h"
#include "pricing/rules/modDrugChecks.h"

#include <QScopeGuard>
#include <QStringList>

using namespace ChargeGridRow;

namespace charges {

bool ChargeEntryPolicy::nonFixRate(int row) const
{
    return IsNonFixRate && IsNonFixRate(grid().text(row, Department), grid().text(row, Code));
}

ChargeLine ChargeEntryPolicy::lineFor(int row, int col) const
{
    ChargeLine line = chargeLineOf(grid(), row);
    // The revenue master is asked only about an item's dosage, the one cell it decides.
    if (col == DosageID && rowKind(line) == RowKind::Item) {
        const QString department = line.department.trimmed();
        line.pharmacy = IsPharmacyRevenue ? IsPharmacyRevenue(department) : ::IsPharmacyRevenue(department);
    }
    return line;
}

bool ChargeEntryPolicy::freeAmountAt(int row) const
{
    // A department whose items are found by code has no free amount: a row of it without
    // its code is an item still to be entered.
    const data::EntryGrid& g = grid();
    return isFreeAmountRow(g.text(row, Department), g.text(row, Code))
        && !(g.cols() > StockItem && chargeLineOf(g, row).departmentTakesCodes.value_or(false));
}

void ChargeEntryPolicy::cellClicked(int row, int col)
{
    data::EntryGrid& g = grid();
    if (g.cols() <= Price)
        return;
    if (col == Department || col == Code)
        g.setLocked(Price, true);
    else if (row >= 1)
        g.setLocked(Price, !nonFixRate(row));
}

void ChargeEntryPolicy::editorGotFocus()
{
    if (gotFocusRules)
        gotFocusRules();
    else
        chargeGotFocusRules();
}

EnterOutcome ChargeEntryPolicy::enter(int col) { return enterRule ? enterRule(col) : EnterOutcome::GoOn; }

data::Looked ChargeEntryPolicy::lookup(int row, int col, const QString& text)
{
    if (!LookupEntryCode)
        return data::Looked::No;
    data::EntryGrid& g = grid();
    // The code the row's item came with, before it was typed over.
    const bool typedOver = row == m_keyRow && col == m_keyCol;
    const QString before = typedOver ? m_keyBefore : g.text(row, col);
    // And the note it kept with it (a package's mark), which the typing dropped.
    const QString beforeNote = typedOver ? m_keyNote : g.note(row, col);
    // The code is entered: what the lookup makes of it (the item found, or the cell
    // emptied after a refusal) is the row's own.
    if (typedOver)
        m_keyRow = m_keyCol = -1;
    QStringList cells;
    m_cellNotesBefore.clear();
    for (int c = 0; c < g.cols(); ++c) {
        cells << g.text(row, c);
        m_cellNotesBefore << g.note(row, c);
    }
    // The "MD" department marks a doctor's fee row.
    m_itemBefore = col == Code ? before : QString();
    m_itemNoteBefore = col == Code ? beforeNote : QString();
    const auto done = qScopeGuard([this] {
        m_itemBefore.clear();
        m_itemNoteBefore.clear();
        m_cellNotesBefore.clear();
    });
    LookupEntryCode(text, g.cols() > Department && g.text(row, Department) == DoctorFeeDepartment());
    keepUnfoundItem(row, col, text, before, cells);
    // Whatever the lookup made of the row (another item, or none), the row and the total
    // show only what the row rule stores.
    showTotalAgain();
    const bool stays = row < g.rows() && g.row() == row && g.col() == col;
    // Nothing found: the editor still over a code that is not the row's, and nothing of
    // an item written beside it. That code is no item's: it is never the row's own (a
    // click elsewhere puts the row's code back, a save refuses it, so nothing prices,
    // opens or stores it as an item), and it waits in the editor to be typed again.
    const QString shown = stays ? g.text(row, col) : QString();
    if (col == Code && typedOver && stays && !shown.trimmed().isEmpty() && shown != before
        && g.cols() == cells.size() && g.text(row, Description) == cells.value(Description)
        && g.text(row, Price) == cells.value(Price)) {
        m_keyRow = row;
        m_keyCol = col;
        m_keyBefore = before;
        m_keyNote = beforeNote;
        m_keyTyped = true;
        m_keyUnfound = shown;
        g.showStatus(nothingFound(row, shown) + QStringLiteral(": enter another code."));
        return data::Looked::NotTaken;
    }
    // The editor still over the code (nothing typed, or the row's own code put back):
    // what the cell holds now is the row's own, and a code typed over it next and left
    // without Enter goes back to it, as over any code the editor comes to.
    if (typedOver && m_keyRow < 0 && stays) {
        m_keyRow = row;
        m_keyCol = col;
        m_keyBefore = g.text(row, col);
        m_keyNote = g.note(row, col);
        m_keyTyped = false;
        m_keyUnfound.clear();
    }
    return data::Looked::Placed;
}

bool ChargeEntryPolicy::unfoundAt(int row, int col) const
{
    return col == Code && row == m_keyRow && col == m_keyCol && !m_keyUnfound.isEmpty() && row < grid().rows()
        && grid().text(row, col) == m_keyUnfound;
}

QString ChargeEntryPolicy::nothingFound(int row, const QString& code) const
{
    const QString department = grid().text(row, Department).trimmed();
    if (department == DoctorFeeDepartment())
        return QStringLiteral("No doctor has the code \"%1\"").arg(code.trimmed());
    return QStringLiteral("No item of %1 has the code \"%2\"").arg(department, code.trimmed());
}

QString ChargeEntryPolicy::nothingFoundKept(int row, const QString& code) const
{
    return QStringLiteral("%1: it was not taken, and row %2 keeps %3.").arg(nothingFound(row, code)).arg(row).arg(rowCaption(row));
}

void ChargeEntryPolicy::keepUnfoundItem(int row, int col, const QString& looked, const QString& before,
                                         const QStringList& cells)
{
    data::EntryGrid& g = grid();
    // A free amount takes no code: one typed on it and found nothing would be saved with
    // the amount under it.
    if (col == Code && before.trimmed().isEmpty() && row < g.rows() && g.cols() == cells.size()
        && isFreeAmountRow(cells.value(Department), QString()) && !cells.value(Amount).isEmpty()
        && !g.text(row, Code).trimmed().isEmpty() && g.text(row, Description) == cells.value(Description)
        && g.text(row, Amount) == cells.value(Amount)) {
        putBack(row, looked, before, cells, {}, true);
        return;
    }
    // A doctor's code that found no doctor is no fee's: a fee is typed only for the doctor
    // found, and the row keeps the doctor it had, or none.
    if (col == Code && row < g.rows() && g.cols() == cells.size()
        && cells.value(Department).trimmed() == DoctorFeeDepartment() && g.text(row, Code) != before
        && !g.text(row, Code).trimmed().isEmpty() && g.text(row, Description) == cells.value(Description)
        && g.text(row, Department) == cells.value(Department)) {
        putBack(row, looked, before, cells);
        return;
    }
    // Only a code typed over a row that held an item: a row without one has nothing of
    // another code's beside the one typed.
    if (col != Code || before.trimmed().isEmpty() || row >= g.rows() || g.cols() != cells.size()
        || cells.value(Description).isEmpty())
        return;
    const QString code = g.text(row, Code);
    // The lookup left the row without an item (no stocks left, a medicine charged
    // already, the formulary's No, the exam selected already), or the code found nothing
    // and the row still shows the item it was typed over.
    const bool noItem = code.trimmed().isEmpty() || g.text(row, Description).isEmpty();
    const bool unfound = g.row() == row && g.col() == Code && code != before
        && g.text(row, Description) == cells.value(Description) && g.text(row, Price) == cells.value(Price);
    if (!noItem && code == before) {
        // The same item entered again. A package's line stays the package's: what the
        // lookup wrote over its price, quantity and amount goes, and its mark comes back.
        if (!m_itemNoteBefore.isEmpty() && g.text(row, Department) == cells.value(Department))
            putBack(row, looked, before, cells,
                    QStringLiteral("Row %1 stays the package's line: %2.").arg(row).arg(rowCaption(row)));
        return;
    }
    if (noItem || unfound) {
        putBack(row, looked, before, cells, {}, unfound && !noItem);
        return;
    }
    // Another item found over the row's: the row becomes that item, priced afresh once
    // its quantity is entered; a charge is dropped only when the clerk says so. A
    // doctor's fee keeps the fee typed for the doctor found.
    if (cells.value(Department).trimmed() == DoctorFeeDepartment())
        return;
    const bool charge = !cells.value(Department).isEmpty() && !cells.value(Amount).isEmpty() && !cells.value(Price).isEmpty();
    if (charge) {
        QStringList was{cells.value(Department).trimmed(), before.trimmed(), cells.value(Description).trimmed()};
        const QString question = QStringLiteral("Row %1 is a charge already: %2, %3.\n\nPut %4 in its place and drop "
                                                "that charge?")
                                     .arg(row)
                                     .arg(was.join(QLatin1Char(' ')),
                                          data::formatMoney(data::Money::fromText(cells.value(Amount)), data::fmt::Grouped),
                                          (code.trimmed() + QLatin1Char(' ') + g.text(row, Description).trimmed()));
        if (!data::askBeforeDropping(question)) {
            putBack(row, looked, before, cells);
            return;
        }
    }
    // What the lookup did not write is the other item's: its quantity, amount and
    // discount go, and the total with them.
    bool dropped = false;
    for (const int c : {int(Quantity), int(Amount), int(Discount)})
        if (c < g.cols() && g.text(row, c) == cells.value(c) && !cells.value(c).isEmpty()) {
            g.setText(row, c, QString());
            dropped = true;
        }
    // The editor over a cell emptied shows it empty, never the other item's quantity.
    if (dropped && g.row() == row)
        g.enterCell();
    showTotalAgain();
}

void ChargeEntryPolicy::putBack(int row, const QString& looked, const QString& before, const QStringList& cells,
                                 const QString& status, bool foundNothing)
{
    data::EntryGrid& g = grid();
    // The code that was not taken would stand beside the item, price and amount of the
    // one it was typed over, and the row would be saved under it: the row keeps its own
    // item whole (what a lookup wrote for the code typed goes with it), which is what it
    // is priced and saved for.
    for (int c = 0; c < cells.size(); ++c)
        g.setText(row, c, c == Code ? before : cells.at(c));
    // And the notes the cells kept (a stat price's plain price, a refused quantity's
    // mark), which the lookup's writing dropped.
    for (int c = 0; c < cells.size() && c < m_cellNotesBefore.size(); ++c)
        if (c != Code)
            g.setNote(row, c, m_cellNotesBefore.at(c));
    g.setNote(row, Code, m_itemNoteBefore);
    // The editor comes back over a row whose code is its own again: a code typed there
    // next goes back to this one, never to what the lookup left in the cell.
    m_keyRow = m_keyCol = -1;
    showTotalAgain();
    if (g.row() == row)
        g.setCol(Code);
    g.enterCell();
    // The clerk reads why: a code that found nothing is told so, as over a row without an
    // item.
    if (!status.isEmpty())
        g.showStatus(status);
    else if (foundNothing)
        g.showStatus(nothingFoundKept(row, looked));
    else
        g.showStatus(
            QStringLiteral("The code \"%1\" was not taken: row %2 keeps %3.").arg(looked.trimmed()).arg(row).arg(rowCaption(row)));
}

void ChargeEntryPolicy::rowsChanging()
{
    // The typed cell is now another row's.
    m_keyRow = m_keyCol = -1;
}

void ChargeEntryPolicy::rowDeleting(int row)
{
    Q_UNUSED(row);
    // The typed cell goes with its row, or is now another row's.
    m_keyRow = m_keyCol = -1;
}

void ChargeEntryPolicy::cellTyped(int row, int col)
{
    if (row == m_keyRow && col == m_keyCol)
        m_keyTyped = true;
}

void ChargeEntryPolicy::rowsDeleted()
{
    showTotalAgain();
}

void ChargeEntryPolicy::showTotalAgain()
{
    if (recomputeTotal)
        recomputeTotal();
    else
        ComputeGross();
}

void ChargeEntryPolicy::chargeGotFocusRules()
{
    data::EntryGrid& g = grid();
    const int row = g.row();
    const int col = g.col();
    if (row < 1 || g.cols() <= WithItems)
        return;
    if (col == Price) {
        if (nonFixRate(row)) {
            g.setLocked(Price, false);
            return;
        }
        g.setLocked(Price, true);
        // A fixed price of 0 keeps the editor: the clerk types the price.
        if (m_options.skipFixedCells && g.cols() > ZeroPrice && g.text(row, ZeroPrice) == QLatin1String("N"))
            g.skipCell();
    } else if (col == Amount && m_options.skipFixedCells) {
        // A doctor's fee is typed here though its department lists doctors.
        if (g.text(row, WithItems) == QLatin1String("Y") && !rowOpens(row, Amount))
            g.skipCell();
    }
}

void ChargeEntryPolicy::MoveToAmountCell() { grid().setCol(Amount); }

bool ChargeEntryPolicy::IsQuantityEntered(int row) const
{
    Q_UNUSED(row);
    return !grid().editorText().isEmpty();
}

bool ChargeEntryPolicy::CompleteRow(int row) const
{
    const data::EntryGrid& g = grid();
    auto filled = [&](int col) { return !g.text(row, col).isEmpty(); };
    if (!filled(Department) || !filled(Description) || !filled(Amount))
        return false;
    return g.text(row, Department) == DoctorFeeDepartment() || filled(Price);
}

bool ChargeEntryPolicy::Check_Code(const QString& code) const
{
    // Every data row but the current one: the last row counts too, or a drug already in
    // the last row could be charged again from another row.
    const data::EntryGrid& g = grid();
    const int current = g.row();
    const QString department = g.text(current, Department).trimmed();
    const QString wanted = code.trimmed();
    for (int i = 1; i < g.rows(); ++i) {
        if (i == current)
            continue;
        if (g.text(i, Department).trimmed() == department && g.text(i, Code).trimmed() == wanted)
            return true;
    }
    return false;
}

bool ChargeEntryPolicy::IsDuplicateItem(int row, const QString& department, const QString& code) const
{
    data::EntryGrid& g = grid();
    const bool trim = m_options.trimmedDuplicates;
    auto same = [trim](const QString& a, const QString& b) { return trim ? a.trimmed() == b.trimmed() : a == b; };
    // No repainting while the rows are read.
    const bool redraw = g.redraw();
    g.setRedraw(false);
    bool found = false;
    for (int i = 1; i < g.rows() && !found; ++i)
        if (i != row && same(g.text(i, Department), department) && same(g.text(i, Code), code))
            found = true;
    g.setRedraw(redraw);
    return found;
}

data::Money ChargeEntryPolicy::Total() const
{
    const data::EntryGrid& g = grid();
    return entryTotal(
        g, [this, &g](int row) { return CompleteRow(row) && !chargeLineFault(chargeLineOf(g, row)); }, m_discountApplied);
}

void ChargeEntryPolicy::keepAmountsHonest()
{
    data::EntryGrid& g = grid();
    if (g.cols() <= StockItem)
        return;
    for (int row = 1; row < g.rows(); ++row) {
        const ChargeLine line = chargeLineOf(g, row);
        if (line.amount.isEmpty())
            continue;
        const RowKind kind = rowKind(line);
        if (kind != RowKind::Item && kind != RowKind::NoItem)
            continue;
        // An item's amount the rule refuses is no price of its own: another item's left
        // behind, or one priced for a quantity that was refused. A fee's, a free amount's
        // and a package's amount were given, and stay for the save to name.
        // An item without its quantity shows no amount: none is stored or counted until
        // its quantity is entered.
        if (kind == RowKind::Item && line.quantity.trimmed().isEmpty()) {
            g.setText(row, Amount, QString());
            continue;
        }
        // An item's amount is never typed: one the rule refuses in its own column (a
        // mark-up made it larger than any amount) goes too.
        const std::optional<RowNumberFault> fault = chargeLineFault(line);
        if (fault && (fault->column == Quantity || fault->column == Code || (kind == RowKind::Item && fault->column == Amount)))
            g.setText(row, Amount, QString());
    }
}

void ChargeEntryPolicy::ComputeGross()
{
    keepAmountsHonest();
    grid().showTotal(data::formatMoney(Total(), m_options.totalFormat));
}

bool ChargeEntryPolicy::mayEdit(int row, int col) const
{
    const data::EntryGrid& g = grid();
    if (row < 1 || row >= g.rows() || g.cols() <= StockItem)
        return true;
    const ChargeLine line = lineFor(row, col);
    if (!rowTakesTyping(line, col))
        return false;
    // An item's price is its own unless the item leaves it open: whatever lock another
    // row left on the column, a fixed price is never typed over.
    if (col == Price && rowKind(line) == RowKind::Item)
        return priceOpen(row);
    return true;
}

bool ChargeEntryPolicy::rowOpens(int row, int col) const
{
    const data::EntryGrid& g = grid();
    if (col != Amount || row < 1 || row >= g.rows() || g.cols() <= StockItem)
        return false;
    const ChargeLine line = chargeLineOf(g, row);
    const RowKind kind = rowKind(line);
    return (kind == RowKind::DoctorFee || kind == RowKind::FreeAmount) && rowTakesTyping(line, Amount);
}

bool ChargeEntryPolicy::priceOpen(int row) const
{
    // An open rate, or an item found at 0.00 (given its price here, as the got-focus rules
    // keep the editor on it).
    const data::EntryGrid& g = grid();
    const QString price = g.text(row, Price);
    return nonFixRate(row) || (g.cols() > ZeroPrice && g.text(row, ZeroPrice) == QLatin1String("Y"))
        || (!g.text(row, Code).trimmed().isEmpty() && !price.trimmed().isEmpty()
            && data::Money::fromText(price).isZero());
}

void ChargeEntryPolicy::editorPlaced(int row, int col, bool again)
{
    // Placed back on the same cell (a refused department) is no new start: the row's
    // item still belongs to the department remembered.
    if (col == Department && !(again && row == m_departmentRow)) {
        m_departmentBefore = grid().text(row, Department);
        m_departmentRow = row;
    }
    if (row == m_keyRow && col == m_keyCol)
        return; // still over the cell being typed (placed back after a refusal)
    settleTypedKey();
    if (col == Department || col == Code) {
        m_keyRow = row;
        m_keyCol = col;
        m_keyBefore = grid().text(row, col);
        m_keyNote = grid().note(row, col);
        m_keyTyped = false;
        m_keyUnfound.clear();
    }
}

bool ChargeEntryPolicy::settleTypedKey()
{
    data::EntryGrid& g = grid();
    const int row = m_keyRow;
    const int col = m_keyCol;
    m_keyRow = m_keyCol = -1;
    m_keyUnfound.clear();
    if (!m_keyTyped || row < 1 || row >= g.rows() || col < 0 || col >= g.cols())
        return false;
    if (g.text(row, col) == m_keyBefore) {
        // Typed again as it stood: the cell is unchanged, its note too (the first key's
        // writing dropped it, a package line's mark with it).
        if (g.note(row, col) != m_keyNote)
            g.setNote(row, col, m_keyNote);
        return false;
    }
    g.setText(row, col, m_keyBefore);
    // Typing over the cell dropped its note: the row's own text comes back with it.
    g.setNote(row, col, m_keyNote);
    if (col == Department && row == m_departmentRow)
        m_departmentBefore = m_keyBefore;
    return true;
}

QString ChargeEntryPolicy::rowCaption(int row) const
{
    const data::EntryGrid& g = grid();
    QStringList parts;
    for (const int col : {int(Department), int(Code), int(Description)})
        if (col < g.cols() && !g.text(row, col).trimmed().isEmpty())
            parts << g.text(row, col).trimmed();
    return parts.join(QLatin1Char(' '));
}

ChargeEntryPolicy::Correction ChargeEntryPolicy::correction(int row, int col) const
{
    const data::EntryGrid& g = grid();
    const QString department = g.text(row, Department);
    const QString code = g.text(row, Code);
    if (isPackageLine(g, row) && (col == Price || col == Quantity || col == Amount))
        return {false, QStringLiteral("This line is the package's: delete it, or pick the package again.")};
    switch (col) {
    case Quantity:
        if (takesQuantity(department, code))
            return {true, {}};
        return {false, QStringLiteral("This row has no quantity to change here: delete the row and enter it again.")};
    case Amount:
        if (department.trimmed() == DoctorFeeDepartment() || freeAmountAt(row))
            return {true, {}};
        break;
    case Price:
        if (priceOpen(row))
            return {true, {}};
        break;
    default:
        break;
    }
    return EntryPolicy::correction(row, col);
}

QString ChargeEntryPolicy::whyLocked(int row, int col) const
{
    const data::EntryGrid& g = grid();
    if (row < 1 || row >= g.rows() || g.cols() <= Amount)
        return QString();
    const QString department = g.text(row, Department);
    const QString code = g.text(row, Code);
    if (department.trimmed().isEmpty())
        return col == Code || col == Price || col == Quantity || col == Amount
            ? QStringLiteral("This row has no department yet: enter its department first.")
            : QString();
    if (isPackageLine(g, row) && (col == Price || col == Quantity || col == Amount))
        return QStringLiteral("This line is the package's: its price, quantity and amount are the package's own.");
    const bool typedAmount = department.trimmed() == DoctorFeeDepartment() || freeAmountAt(row);
    // A fee is typed for the doctor found: before one, nothing of the row takes a number.
    if (department.trimmed() == DoctorFeeDepartment() && code.trimmed().isEmpty()
        && (col == Price || col == Quantity || col == Amount))
        return QStringLiteral("This doctor's fee has no doctor yet: enter the doctor's code first.");
    // A department whose items are found by code, its code not entered yet: nothing of the
    // row is priced or counted before its item is.
    if (code.trimmed().isEmpty() && !typedAmount && g.cols() > StockItem
        && chargeLineOf(g, row).departmentTakesCodes.value_or(false)
        && (col == Price || col == Quantity || col == Amount))
        return QStringLiteral("This row has no item yet: enter its item code first.");
    switch (col) {
    case Quantity:
        if (!takesQuantity(department, code))
            return QStringLiteral("This row has no quantity: its amount is typed in the Amount column.");
        break;
    case Price:
        if (!nonFixRate(row))
            return QStringLiteral("This item's price is fixed: it cannot be changed here.");
        break;
    case Amount:
        if (!typedAmount)
            return QStringLiteral("The amount is the price times the quantity: change the quantity.");
        break;
    case Description:
        return QStringLiteral("The description comes with the code: enter another code to change it.");
    case DosageID:
        if (rowKind(chargeLineOf(g, row)) != RowKind::Item)
            return QStringLiteral("A dosage goes with an item: this row has none.");
        if (!rowTakesTyping(lineFor(row, col), col))
            return QStringLiteral("A dosage goes with a pharmacy item only: this row's item is not one.");
        break;
    default:
        break;
    }
    return QString();
}

void ChargeEntryPolicy::correcting(int row, int col)
{
    Q_UNUSED(row);
    data::EntryGrid& g = grid();
    if (col == Quantity) {
        g.setLocked(Quantity, false);
        g.setLocked(Amount, true);
    } else if (col == Amount || col == Price) {
        g.setLocked(col, false);
    }
}

ChargeEntryPolicy::DepartmentChange ChargeEntryPolicy::departmentValidated(int row, const QString& revenueId)
{
    data::EntryGrid& g = grid();
    const QString shown = row == m_departmentRow ? m_departmentBefore : QString();
    const QString before = shown.trimmed();
    // Complete as the row stood under its own department (the cell now holds the one
    // typed over it).
    auto filled = [&](int col) { return !g.text(row, col).isEmpty(); };
    const bool complete = filled(Description) && filled(Amount) && (before == DoctorFeeDepartment() || filled(Price));
    if (!before.isEmpty() && before != revenueId.trimmed() && complete) {
        // A charge typed in full goes only when the clerk says so: a department typed over
        // it by a key meant for another row must not drop it.
        QStringList charge{before};
        for (const int col : {int(Code), int(Description)})
            if (!g.text(row, col).trimmed().isEmpty())
                charge << g.text(row, col).trimmed();
        const QString question = QStringLiteral("Row %1 is a charge already: %2, %3.\n\nPut %4 in its department and "
                                                "drop that charge?")
                                     .arg(row)
                                     .arg(charge.join(QLatin1Char(' ')),
                                          data::formatMoney(data::Money::fromText(g.text(row, Amount)), data::fmt::Grouped),
                                          revenueId.trimmed());
        if (!data::askBeforeDropping(question)) {
            g.setText(row, Department, shown);
            return DepartmentChange::Declined;
        }
    }
    m_departmentBefore = revenueId;
    m_departmentRow = row;
    if (row == m_keyRow && m_keyCol == Department) {
        m_keyBefore = revenueId; // what Enter made of the typed department
        m_keyNote = grid().note(row, Department);
    }
    if (before.isEmpty() || before == revenueId.trimmed())
        return DepartmentChange::Kept;
    for (const int col : itemColumns())
        if (col < g.cols())
            g.setText(row, col, QString());
    return DepartmentChange::ItemDropped;
}

data::TypedEntry ChargeEntryPolicy::leaveTyping(int row, int col)
{
    // A department or code left without Enter was never looked up: it goes back to the
    // row's own, whatever cell or button the editor leaves it for, and the status line
    // says so.
    if (col == Department || col == Code) {
        const QString typed = grid().text(row, col).trimmed();
        if (!(row == m_keyRow && col == m_keyCol))
            return {};
        const bool unfound = unfoundAt(row, col);
        if (!settleTypedKey()) {
            // Nothing to put back (the cell holds the row's own): the editor may stay over
            // it (a button, a box), and what is typed there next goes back the same way.
            m_keyRow = row;
            m_keyCol = col;
            m_keyTyped = false;
            return {};
        }
        // Still over the cell until the engine moves it: the row's own text again.
        m_keyRow = row;
        m_keyCol = col;
        m_keyTyped = false;
        const QString what = col == Department ? QStringLiteral("department") : QStringLiteral("code");
        const QString caption = rowCaption(row);
        if (unfound)
            return {data::TypedEntry::Taken, nothingFoundKept(row, typed)};
        if (caption.isEmpty())
            return {data::TypedEntry::Taken,
                    QStringLiteral("The %1 \"%2\" was not taken: Enter looks it up.").arg(what, typed)};
        return {data::TypedEntry::Taken, QStringLiteral("The %1 \"%2\" was not taken (Enter looks it up): row %3 keeps %4.")
                                             .arg(what, typed)
                                             .arg(row)
                                             .arg(caption)};
    }
    return takeTyping(row, col);
}

data::TypedEntry ChargeEntryPolicy::takeTyping(int row, int col)
{
    using data::TypedEntry;
    if (col == Department || col == Code) {
        const bool typed = row == m_keyRow && col == m_keyCol && m_keyTyped && grid().text(row, col) != m_keyBefore;
        if (!typed)
            return {};
        // Its Enter found nothing: no Enter takes it as it stands.
        if (unfoundAt(row, col))
            return {TypedEntry::Refused, nothingFound(row, grid().text(row, col)) + QStringLiteral(": enter another code.")};
        return {TypedEntry::NeedsChoice, col == Department ? QStringLiteral("Enter looks the department up (it may ask).")
                                                           : QStringLiteral("Enter looks the code up and prices the row for it.")};
    }
    const ColumnEnterRule* rule = enterRuleOf(col);
    if (!rule || rule->alwaysEnds || !enterRule)
        return {}; // the cell holds what was typed, and Enter would do nothing more
    m_taking = TypedEntry{};
    const auto done = qScopeGuard([this] { m_taking.reset(); });
    enterRule(col);
    return *m_taking;
}

void ChargeEntryPolicy::choiceNeeded(const QString& why)
{
    if (m_taking && m_taking->kind == data::TypedEntry::Taken)
        *m_taking = {data::TypedEntry::NeedsChoice, why};
}

void ChargeEntryPolicy::refuseIn(int row, int col, const QString& message)
{
    Q_UNUSED(row);
    if (m_taking) {
        if (m_taking->kind == data::TypedEntry::Taken)
            *m_taking = {data::TypedEntry::Refused, message};
        return;
    }
    MsgBox(message, vbExclamation | vbOKOnly);
    data::EntryGrid& g = grid();
    g.setCol(col);
    g.enterCell();
}

std::optional<qint64> ChargeEntryPolicy::takeQuantity(int row)
{
    data::EntryGrid& g = grid();
    const QuantityValue q = parseQuantity(g.editorText());
    if (!q.ok()) {
        refuseIn(row, Quantity, quantityMessage(q));
        return std::nullopt;
    }
    const QString typed = QString::number(q.value);
    // At the plain price, and at the marked-up one a stat row shows: the row is priced
    // at one of them.
    for (const QString& price : {plainPrice(g, row), g.text(row, Price)}) {
        if (!price.trimmed().isEmpty() && rowAmount(price, typed) > MaxAmount) {
            refuseIn(row, Quantity, amountTooLargeMessage(rowAmount(price, typed)));
            return std::nullopt;
        }
    }
    g.setText(row, Quantity, typed);
    return q.value;
}

bool ChargeEntryPolicy::takePrice(int row)
{
    data::EntryGrid& g = grid();
    const QString typed = g.text(row, Price);
    if (!parsePrice(typed)) {
        refuseIn(row, Price, QStringLiteral("Please enter the price as a number (for example 1,250.50)."));
        return false;
    }
    // Typed past its centavos it would be charged as the centavos it rounds to (0.0015
    // shows, 0.00 is charged): the clerk says which.
    if (pastCentavos(typed)) {
        refuseIn(row, Price, pastCentavosMessage(QStringLiteral("price")));
        return false;
    }
    const data::Money amount = rowAmount(typed, g.text(row, Quantity));
    if (amount > MaxAmount) {
        refuseIn(row, Price, amountTooLargeMessage(amount));
        return false;
    }
    g.setText(row, Price, priceText(typed));
    // An amount is the price times a quantity: before the quantity is there, the row
    // shows none, as it stores none and the total counts none.
    const bool counted = !g.text(row, Quantity).trimmed().isEmpty();
    g.setText(row, Amount, counted ? data::formatMoney(amount, data::fmt::Amount) : QString());
    // The total with it, however the price was left (Enter, or a click elsewhere).
    showTotalAgain();
    return true;
}

bool ChargeEntryPolicy::takeAmount(int row)
{
    data::EntryGrid& g = grid();
    // Typed past its centavos it would be charged rounded, not as shown: the clerk says
    // which.
    if (pastCentavos(g.text(row, Amount))) {
        refuseIn(row, Amount, pastCentavosMessage(QStringLiteral("amount")));
        return false;
    }
    const AmountValue a = parseAmount(g.text(row, Amount));
    if (!a.ok()) {
        refuseIn(row, Amount, amountMessage(a));
        return false;
    }
    const QString amount = data::formatMoney(a.value, data::fmt::Amount);
    g.setText(row, Amount, amount);
    // A free amount is one unit at that amount, so that it counts and posts as a charge.
    if (freeAmountAt(row)) {
        g.setText(row, Price, amount);
        g.setText(row, Quantity, QStringLiteral("1"));
    }
    return true;
}

bool ChargeEntryPolicy::refuseAboveStock(int row, qint64 quantity, double stockOnHand)
{
    if (double(quantity) <= stockOnHand)
        return false;
    if (m_taking) {
        // For a save the quantity stays as typed: the clerk corrects it. The row is
        // priced for it nowhere, on screen or in the total.
        if (m_taking->kind == data::TypedEntry::Taken)
            *m_taking = {data::TypedEntry::Refused, stockMessage(stockOnHand)};
        markRefusedQuantity(grid(), row);
        grid().setText(row, Amount, QString());
        return true;
    }
    MsgBox(stockMessage(stockOnHand), vbInformation | vbOKOnly);
    data::EntryGrid& g = grid();
    g.setText(row, Quantity, QStringLiteral("1"));
    // Placed again over the quantity: the "1" shows selected, and a key typed next
    // replaces it rather than adding to it.
    g.setCol(Quantity);
    g.enterCell();
    return true;
}

bool ChargeEntryPolicy::takeFoundItem(const pricing::ItemFound& item)
{
    data::EntryGrid& g = grid();
    const int row = g.row();
    if (IsDuplicateItem(row, g.text(row, Department), item.code)) {
        MsgBox(QStringLiteral("Exam already selected."), vbExclamation, QStringLiteral("Assessment"));
        g.setText(row, g.col(), QString());
        g.enterCell();
        return false;
    }
    // Another item than the row held: the quantity and amount were that item's, and the
    // row is priced again once the quantity is entered for this one, never left with
    // this item's price beside the other's amount.
    const bool replaced = !m_itemBefore.trimmed().isEmpty() && item.code.trimmed() != m_itemBefore.trimmed();
    if (replaced)
        for (const int col : {int(Quantity), int(Amount), int(Discount)})
            if (col < g.cols())
                g.setText(row, col, QString());
    g.setText(row, Code, item.code);
    g.setText(row, Description, item.description);
    g.setText(row, Price, data::formatMoney(item.price, data::fmt::Amount));
    g.setText(row, ZeroPrice, item.zeroPrice ? QStringLiteral("Y") : QStringLiteral("N"));
    if (replaced) {
        showTotalAgain();
    }
    // Told now, not first by the save's refusal of a charge of nothing; the editor goes on
    // to the price the clerk must type, not past it to the quantity.
    if (item.noAgreedRate) {
        g.setLocked(Price, false);
        MsgBox(item.description.trimmed() + QStringLiteral(" has no rate agreed with the patient's company, whose agreed "
                                                           "rates replace the hospital's prices: it is priced 0.00, "
                                                           "and a charge of 0.00 can't be saved."),
               vbExclamation | vbOKOnly);
    }
    return true;
}

void ChargeEntryPolicy::addPackage(const pricing::PackagePick& package, PackageLayout layout)
{
    data::EntryGrid& g = grid();
    for (const pricing::PackageLine& line : package.selected) {
        // A blank row 1 takes the item, and so does the blank entry row at the end (the
        // next row a quantity's Enter starts); otherwise it goes into a new last row.
        int row = 1;
        if (g.rows() <= 1 || !g.text(1, Department).trimmed().isEmpty()) {
            row = g.rows() - 1;
            if (row <= 1 || !g.text(row, Department).trimmed().isEmpty()) {
                g.addRow();
                row = g.rows() - 1;
            }
        }
        g.setText(row, RowNumber, QStringLiteral(" ") + QString::number(g.rows() - 1));
        g.setText(row, Department, line.department);
        g.setText(row, Code, line.code);
        // The line keeps the package's quantity and amount through every re-pricing, and
        // the save holds it to them.
        markPackageLine(g, row, {package.code, line.quantity, line.amount});
        g.setText(row, Description, line.description);
        g.setText(row, Price, line.unitPrice);
        g.setText(row, Quantity, line.quantity);
        g.setText(row, Amount, line.amount);
        g.setText(row, Specimen, line.specimen);
        if (layout == PackageLayout::PostCharges) {
            g.setText(row, WithItems, line.location);
            for (const int col : {int(ZeroPrice), int(StockItem), int(Location), int(Discount)})
                g.setText(row, col, QString());
            g.setText(row, Stat, QStringLiteral("N"));
            g.setText(row, LabSection, line.labSection);
            g.setText(row, NurseRequest, package.code);
        }
        if (packageRowAdded)
            packageRowAdded(row);
    }
    if (!package.selected.isEmpty())
        g.showTotal(package.gross);
}

void ChargeEntryPolicy::addRequests(const QVector<ChargedRequest>& rows)
{
    data::EntryGrid& g = grid();
    for (const ChargedRequest& r : rows) {
        int row = 1;
        if (g.rows() <= 1 || !g.text(1, Department).trimmed().isEmpty()) {
            g.addRow();
            row = g.rows() - 1;
        }
        const WardRequest& w = r.request;
        g.setText(row, Department, w.department);
        g.setText(row, Code, w.code);
        g.setText(row, Description, w.description);
        g.setText(row, Price, data::formatMoney(r.price, data::fmt::Amount));
        g.setText(row, Quantity, QString::number(r.quantity));
        g.setText(row, Amount, data::formatMoney(r.amount, data::fmt::Amount));
        g.setText(row, WithItems, w.withItems);
        g.setText(row, ZeroPrice, r.price.isZero() ? QStringLiteral("Y") : QStringLiteral("N"));
        g.setText(row, StockItem, w.stockItem ? QStringLiteral("Y") : QStringLiteral("N"));
        g.setText(row, Location, w.location);
        g.setText(row, Stat, w.stat);
        g.setText(row, Specimen, w.specimen);
        g.setText(row, LabSection, w.labSection);
        g.setText(row, Discount, QString());
        g.setText(row, NurseRequest, w.requestNum);
    }
}

std::function<EnterOutcome(int col)> enterRuleTable(EnterHandlers handlers)
{
    return [handlers = std::move(handlers)](int col) {
        const ColumnEnterRule* rule = enterRuleOf(col);
        if (!rule)
            return EnterOutcome::GoOn;
        const auto handler = handlers.find(rule->rule);
        return handler == handlers.end() ? EnterOutcome::GoOn : handler->second();
    };
}

} // namespace charges
