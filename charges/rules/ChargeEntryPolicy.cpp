#include "charges/rules/ChargeEntryPolicy.h"

#include "data/Formats.h"
#include "data/Messages.h"
#include "data/Money.h"

using namespace ChargeGridRow;

namespace charges {

bool ChargeEntryPolicy::nonFixRate(int row) const
{
    return IsNonFixRate && IsNonFixRate(grid().text(row, Department), grid().text(row, Code));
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

bool ChargeEntryPolicy::lookup(int row, int col, const QString& text)
{
    Q_UNUSED(col);
    if (!LookupEntryCode)
        return false;
    // The "MD" department marks a doctor's fee row.
    const data::EntryGrid& g = grid();
    LookupEntryCode(text, g.cols() > Department && g.text(row, Department) == DoctorFeeDepartment());
    return true;
}

void ChargeEntryPolicy::rowsDeleted()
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
        if (g.text(row, WithItems) == QLatin1String("Y"))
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

void ChargeEntryPolicy::ComputeGross()
{
    data::EntryGrid& g = grid();
    data::Money total;
    for (int i = 1; i < g.rows(); ++i)
        total += data::Money::fromText(g.text(i, Amount));
    g.showTotal(data::formatMoney(total, data::fmt::Amount));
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
    g.setText(row, Code, item.code);
    g.setText(row, Description, item.description);
    g.setText(row, Price, data::formatMoney(item.price, data::fmt::Amount));
    g.setText(row, ZeroPrice, item.zeroPrice ? QStringLiteral("Y") : QStringLiteral("N"));
    return true;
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
