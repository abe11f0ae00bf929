/*
 * Gives the typed-entry grid its row rules. Enter on a code searches through findExam, prices the
 * exam from the patient's rate class, refuses duplicates in the grid, in the sheet's orders and by
 * the patient checks, loads laboratory profiles and asks for details through askDetails. Quantity
 * and STAT go through the same checks on Enter and on typing. Hidden notes carry state between
 * steps: the amount's note holds the unit price, the quantity's note the exam's maximum, and the
 * description's note marks an unpriced class. On accept, typedOrders turns the rows into orders,
 * and TransferProfiles copies the profile rows.
 */
#include "requests/rules/RequestEntryPolicy.h"

#include "data/Messages.h"
#include "patients/SharedChecks.h"
#include "patients/modPatientLookups.h"
#include "requests/rules/SendRequests.h"

#include <QRegularExpression>
#include <cmath>

namespace requests {

namespace {

const QString kTitle = QStringLiteral("Notification");
const QString kSameExam = QStringLiteral("Can't Request the Same Examination!");
const QString kInOrders = QStringLiteral("Examination is already in the Orders List!");
const QString kOnlyOne = QStringLiteral("You can only enter one(1) as quantity for this procedure.");
const QString kStatYesNo = QStringLiteral("Please enter Y (STAT) or N (Routine).");
// Kept with the description of an exam the patient's rate class prices at nothing: the
// row is complete without an amount.
const QString kNoRate = QStringLiteral("no rate for the class");

// flag(true) is "1", and typedOrders compares the pick-up and portable cells against it.
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Line breaks of the remarks would break the one-line cell: each becomes a blank.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

QVector<data::GridColumn> requestEntryLayout(int gridWidth)
{
    using data::KeyRule;
    // A thirteenth of the designed width, rounded. The default 11295 gives 869, so code, quantity
    // and STAT are 869 wide, the section 1069 and the remarks 3519. The zero-width entries (row
    // number, amount and columns 8 to 13) stay hidden, and the list has fourteen entries, one for
    // each entry column.
    const int w13 = int(std::lround(gridWidth / 13.0));
    // header, width, locked, key rule, lookup on Enter, longest text, money, kept in view,
    // stored width of a text kept as typed
    return {
        {QString(), 0, true, KeyRule::None, false, 0},
        {QStringLiteral("CODE"), w13, false, KeyRule::UpperCase, false, 4},
        {QStringLiteral("DESCRIPTION"), 4001, true, KeyRule::UpperCase, false, 45},
        {QStringLiteral("QTY"), w13, false, KeyRule::Number, false, 2},
        {QStringLiteral("AMOUNT"), 0, true, KeyRule::UpperCase, false, 6},
        {QStringLiteral("SECTION"), w13 + 200, true, KeyRule::UpperCase, false, 3},
        {QStringLiteral("STAT"), w13, false, KeyRule::UpperCase, false, 1},
        {QStringLiteral("REMARKS"), w13 + 2650, false, KeyRule::UpperCase, false, 100, false, false, TextLimit::Remarks},
        {QString(), 0, true, KeyRule::None, false, 0},
        {QString(), 0, true, KeyRule::None, false, 0},
        {QString(), 0, true, KeyRule::None, false, 0},
        {QString(), 0, true, KeyRule::None, false, 0},
        {QString(), 0, true, KeyRule::None, false, 0},
        {QString(), 0, true, KeyRule::None, false, 0},
    };
}

bool quantityDepartment(const QString& department)
{
    // The department is trimmed first, so " LB" counts as the laboratory.
    const QString d = department.trimmed();
    return d == QLatin1String("LB") || d == QLatin1String("XR") || d == QLatin1String("US");
}

std::optional<data::Money> rateForClass(const FoundExam& exam, const QString& letter)
{
    // An empty or longer class letter names no rate.
    if (letter.size() != 1)
        return std::nullopt;
    // The letter's offset from "A" indexes the rates. "C" is rates[2]; with six rates, "G" gives 6
    // and nothing, and a letter before "A" gives a negative index and nothing.
    const int i = letter.at(0).unicode() - 'A';
    if (i < 0 || i >= exam.rates.size())
        return std::nullopt;
    return exam.rates.at(i);
}

QuantityAnswer readQuantity(const QString& text, double maxQty)
{
    // The leading number, as the quantity has always been read: "12abc" is 12.
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = leading.match(text);
    // Text with no leading number reads as 0, which the bounds below refuse. "12abc" with a
    // maximum of 20 is taken as 12.
    const double q = m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
    QuantityAnswer a;
    // A fraction of an exam is no quantity: refused like one out of bounds.
    if (q <= 0 || q > maxQty || q != std::floor(q)) {
        // A maximum of 1 or less gets the one-only message; any other maximum is named in the
        // message, cut to a whole number.
        a.refusal = maxQty <= 1 ? kOnlyOne
                                : QStringLiteral("Quantity should be > 0 and <= ") + QLatin1Char(' ')
                                      + QString::number(qint64(maxQty)) + QLatin1Char('!');
        return a;
    }
    a.quantity = qint64(q);
    return a;
}

// The department is trimmed once here, so every later comparison with "LB" and with the sheet's
// department cells uses it trimmed. The profiles grid may be null, and each use checks it.
RequestEntryPolicy::RequestEntryPolicy(QString department, OrderSheet& sheet, data::GridRows* profiles)
    : m_department(department.trimmed()), m_sheet(sheet), m_profiles(profiles)
{
}

bool RequestEntryPolicy::CompleteRow(int row) const
{
    // Code, description and quantity must be filled. A row without a price still counts as
    // complete when enterCode has marked its description's note as unpriced.
    for (int c : {ecCode, ecDescription, ecQty})
        if (grid().text(row, c).isEmpty())
            return false;
    return !grid().text(row, ecAmount).isEmpty() || grid().note(row, ecDescription) == kNoRate;
}

bool RequestEntryPolicy::Check_Code(const QString& code) const
{
    const QString wanted = code.trimmed();
    const int current = grid().row();
    // The row being edited is skipped, so an exam never matches itself; an empty code never
    // matches at all.
    for (int r = 1; r < grid().rows(); ++r)
        if (r != current && !wanted.isEmpty() && grid().text(r, ecCode).trimmed() == wanted)
            return true;
    return false;
}

bool RequestEntryPolicy::CheckOrderList(const QString& code) const
{
    const data::GridCells& orders = m_sheet.orders();
    // Both cells are trimmed before they are compared, so padding in the sheet's cells can't hide
    // a duplicate.
    for (int r = 1; r < orders.rows(); ++r)
        if (orders.text(r, ocDept).trimmed() == m_department && orders.text(r, ocCode).trimmed() == code.trimmed())
            return true;
    return false;
}

double RequestEntryPolicy::maxQty(int row) const
{
    const QString note = grid().note(row, ecQty);
    // enterCode writes the exam's maximum into this note. Until then the note is empty, so the
    // maximum is 1 and mayEdit keeps the quantity locked.
    return note.isEmpty() ? 1 : note.toDouble();
}

bool RequestEntryPolicy::mayEdit(int row, int col) const
{
    if (col == ecCode)
        return true;
    // Only the code takes the editor until the row holds an exam.
    if (grid().text(row, ecDescription).isEmpty())
        return false;
    if (col == ecQty)
        return quantityDepartment(m_department) && maxQty(row) > 1;
    return true;
}

void RequestEntryPolicy::clearRow(int row)
{
    // The code is read before the cells are blanked, because the profile rows are found by it.
    const QString code = grid().text(row, ecCode).trimmed();
    if (m_profiles && !code.isEmpty())
        RemoveProfileRows(code, *m_profiles);
    // Column 0, the row number, is left as it is.
    for (int c = ecCode; c < grid().cols(); ++c)
        grid().setText(row, c, QString());
}

void RequestEntryPolicy::rowDeleting(int row)
{
    // A deleted row takes its profile members out of the profile grid; the engine removes the
    // cells themselves.
    const QString code = grid().text(row, ecCode).trimmed();
    if (m_profiles && !code.isEmpty())
        RemoveProfileRows(code, *m_profiles);
}

QString RequestEntryPolicy::whyLocked(int row, int col) const
{
    // Rows outside the grid and the code column never get a reason.
    if (row < 1 || row >= grid().rows() || col == ecCode)
        return QString();
    if (grid().text(row, ecDescription).isEmpty())
        return QStringLiteral("This row has no examination yet: enter its code first.");
    if (col == ecQty)
        return QStringLiteral("This examination is ordered one at a time.");
    return QString();
}

QString RequestEntryPolicy::rowCaption(int row) const
{
    return (grid().text(row, ecCode).trimmed() + QLatin1Char(' ') + grid().text(row, ecDescription).trimmed()).trimmed();
}

RequestEntryPolicy::EnterOutcome RequestEntryPolicy::enter(int col)
{
    switch (col) {
    case ecCode:
        return enterCode();
    case ecQty:
        return enterQuantity();
    case ecStat:
        return enterStat();
    case ecRemarks:
        // Remarks typed and confirmed with Enter are stored exactly as the editor holds them; only
        // the details dialog's remarks go through oneLine.
        grid().setText(grid().row(), ecRemarks, grid().editorText());
        return EnterOutcome::GoOn;
    default:
        return EnterOutcome::GoOn;
    }
}

RequestEntryPolicy::EnterOutcome RequestEntryPolicy::refuseRow(int row, const QString& message)
{
    // An empty message means the refusing check has already told the nurse, so no second box is
    // shown.
    if (!message.isEmpty())
        MsgBox(message, vbExclamation | vbOKOnly, kTitle);
    clearRow(row);
    grid().enterCell(); // the editor stays on the code, emptied
    return EnterOutcome::Ended;
}

bool RequestEntryPolicy::replaceOrder(int row, const FoundExam& found) const
{
    const QString code = grid().text(row, ecCode).trimmed();
    // A row looked up is an order; the same exam entered again stays that order.
    if (code.isEmpty() || grid().text(row, ecDescription).isEmpty() || code == found.code.trimmed())
        return true;
    // The summary starts with the department, code and description, then "QTY n". "STAT" or
    // "ROUTINE" follows only when the cell is filled, and the quoted remarks only when they are
    // not empty.
    QStringList order{m_department + QLatin1Char(' ') + code + QLatin1Char(' ') + grid().text(row, ecDescription).trimmed()};
    order << QStringLiteral("QTY ") + grid().text(row, ecQty).trimmed();
    const QString stat = grid().text(row, ecStat).trimmed();
    if (!stat.isEmpty())
        order << (stat == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"));
    if (const QString remarks = grid().text(row, ecRemarks).trimmed(); !remarks.isEmpty())
        order << QLatin1Char('"') + remarks + QLatin1Char('"');
    const QString question = QStringLiteral("Row %1 is an order already: %2.\n\nPut %3 in its place and drop that order?")
                                 .arg(row)
                                 .arg(order.join(QStringLiteral(", ")),
                                      found.code.trimmed() + QLatin1Char(' ') + found.name.trimmed());
    // The nurse's answer through data::askBeforeDropping decides whether the old order is dropped.
    return data::askBeforeDropping(question, vbQuestion, kTitle);
}

RequestEntryPolicy::EnterOutcome RequestEntryPolicy::enterCode()
{
    const int row = grid().row();
    const bool lab = m_department == QLatin1String("LB");
    std::optional<FoundExam> found;
    // With no findExam hook nothing is found, so Enter on the code leaves the row as it was.
    if (findExam)
        found = findExam(m_department, grid().editorText().trimmed());
    if (!found)
        return EnterOutcome::Ended; // nothing found or chosen: the row as it was
    if (!replaceOrder(row, *found)) {
        grid().enterCell(); // the order stays, its code back in the box
        return EnterOutcome::Ended;
    }

    // The row's exam is replaced: a profile it held takes its members along, so a
    // profile entered again or overtyped never leaves them twice.
    const QString before = grid().text(row, ecCode).trimmed();
    if (m_profiles && !before.isEmpty())
        RemoveProfileRows(before, *m_profiles);

    const QString code = found->code.trimmed();
    grid().setText(row, ecCode, found->code);
    grid().setText(row, ecDescription, found->name);
    // A note left by an earlier unpriced exam is cleared, so it can't make this row complete
    // without an amount.
    grid().setNote(row, ecDescription, QString());
    const OrderPatient& patient = m_sheet.patient;
    // The rate class comes from the sheet's patient ID, type and room, and rateForClass picks that
    // class's price from the exam's rates.
    const QString rateClass = GetPatientRateClass(patient.idNum, patient.type, patient.room);
    // The amount is this exam's or none: never the price of the exam typed before.
    const std::optional<data::Money> price = rateForClass(*found, rateClass);
    grid().setText(row, ecAmount, price ? price->plainText() : QString());
    if (price)
        grid().setNote(row, ecAmount, price->plainText()); // the unit price the quantity multiplies
    else
        grid().setNote(row, ecDescription, kNoRate);
    // Only laboratory exams keep a section; every other department gets it blank.
    grid().setText(row, ecSection, lab ? found->section : QString());
    grid().setText(row, ecQty, QStringLiteral("1"));

    // Duplicates in this grid are checked first, then the sheet's orders, then the patient checks.
    // Each refusal blanks the row the exam was just written into.
    if (Check_Code(code))
        return refuseRow(row, kSameExam);
    if (CheckOrderList(code))
        return refuseRow(row, kInOrders);
    if (CheckExamStatus(patient.idNum, code, m_department) || CheckExamPosted(patient.idNum, code, m_department))
        return refuseRow(row, QString()); // the check has told the nurse

    // For the laboratory, a code that loads a profile list is a profile. A code that loads none is
    // refused when CheckExamInProfile finds it in this window's profile grid or in the sheet's.
    if (lab && m_profiles) {
        if (LoadProfileList(code, *m_profiles)) {
            // Members typed or ordered singly before their profile go; the profile's row
            // stays, and a second Enter on it asks its request details.
            if (CheckProfileInOrders(*m_profiles, grid(), ecCode)) {
                RemoveProfileExams(*m_profiles, grid(), ecCode);
                grid().enterCell();
                return EnterOutcome::Ended;
            }
            if (m_sheet.takeOffProfileMembers(*m_profiles)) {
                grid().enterCell();
                return EnterOutcome::Ended;
            }
        } else if (CheckExamInProfile(code, *m_profiles) || CheckExamInProfile(code, m_sheet.profiles())) {
            return refuseRow(row, QString());
        }
    }

    RequestDetails details;
    details.cancelled = false;
    // Without the hook, the details stay at their defaults: not cancelled, routine, no specimen.
    // The exam ID is passed only for the laboratory, whose dialog reads its specimens.
    if (askDetails)
        details = askDetails(m_department, lab ? code : QString());
    if (details.cancelled)
        return refuseRow(grid().row(), QString()); // left with Esc: the exam is not ordered

    // The current row is read again after the dialog, and the details go to that row.
    const int r = grid().row();
    grid().setText(r, ecStat, details.stat);
    grid().setText(r, ecRemarks, oneLine(details.remarks));
    grid().setText(r, ecSpecimen, details.specimen);
    grid().setText(r, ecTransplant, details.transplantCode);
    grid().setText(r, ecDialysis, details.dialysisCode);
    // The flags are written as "1" or "0", the form typedOrders reads back.
    grid().setText(r, ecAmPickUp, flag(details.amPickUp));
    grid().setText(r, ecPortable, flag(details.portable));
    grid().setText(r, ecReason, details.reason);
    // The maximum goes into the quantity's note for maxQty to read. Departments other than LB, XR
    // and US get 1, which keeps their quantity locked.
    grid().setNote(r, ecQty, QString::number(quantityDepartment(m_department) ? maxQuantity(m_department, code) : 1));
    return EnterOutcome::GoOn;
}

void RequestEntryPolicy::takeQuantity(int row, qint64 quantity, double max)
{
    // The row keeps its unit price: a second quantity prices the exam again from it.
    QString unit = grid().note(row, ecAmount);
    // A row without a unit note falls back to the amount shown, which for a first quantity is the
    // unit price itself.
    if (unit.isEmpty())
        unit = grid().text(row, ecAmount);
    grid().setText(row, ecQty, QString::number(quantity));
    if (!unit.isEmpty()) {
        // A unit of 150 and a quantity of 3 give an amount of 450. The note keeps 150, so a later
        // quantity of 2 gives 300, not 900.
        grid().setText(row, ecAmount, data::Money::fromText(unit).times(double(quantity)).plainText());
        grid().setNote(row, ecAmount, unit);
    }
    // The maximum is written back, so later checks on this row use the same bound.
    grid().setNote(row, ecQty, QString::number(max));
}

RequestEntryPolicy::EnterOutcome RequestEntryPolicy::enterQuantity()
{
    const int row = grid().row();
    // Outside the quantity departments, Enter accepts the cell without reading it.
    if (!quantityDepartment(m_department))
        return EnterOutcome::GoOn;
    const double max = maxQty(row);
    const QuantityAnswer q = readQuantity(grid().editorText(), max);
    if (!q.refusal.isEmpty()) {
        MsgBox(q.refusal, vbInformation | vbOKOnly, kTitle);
        grid().enterCell(); // back on the quantity, showing the cell's
        return EnterOutcome::Ended;
    }
    takeQuantity(row, q.quantity, max);
    return EnterOutcome::GoOn;
}

// Y or N, as typed in either case.
static QString statTyped(const QString& typed)
{
    // " y " gives "Y"; "yes" or "X" give nothing and are refused.
    const QString t = typed.trimmed().toUpper();
    return t == QLatin1String("Y") || t == QLatin1String("N") ? t : QString();
}

RequestEntryPolicy::EnterOutcome RequestEntryPolicy::enterStat()
{
    // A wrong entry shows the message and still goes on, and the STAT cell keeps what it held.
    if (const QString stat = statTyped(grid().editorText()); !stat.isEmpty())
        grid().setText(grid().row(), ecStat, stat);
    else
        MsgBox(kStatYesNo, vbInformation | vbOKOnly, kTitle);
    return EnterOutcome::GoOn;
}

data::TypedEntry RequestEntryPolicy::takeTyping(int row, int col)
{
    using data::TypedEntry;
    switch (col) {
    case ecQty: {
        // Outside the quantity departments, the base policy handles the typing.
        if (!quantityDepartment(m_department))
            return EntryPolicy::takeTyping(row, col);
        const double max = maxQty(row);
        const QuantityAnswer q = readQuantity(grid().editorText(), max);
        if (!q.refusal.isEmpty())
            return {TypedEntry::Refused, q.refusal};
        takeQuantity(row, q.quantity, max);
        return {};
    }
    case ecStat: {
        const QString stat = statTyped(grid().editorText());
        if (stat.isEmpty())
            return {TypedEntry::Refused, kStatYesNo};
        grid().setText(row, ecStat, stat);
        return {};
    }
    case ecRemarks:
        grid().setText(row, ecRemarks, grid().editorText());
        return {};
    case ecCode:
        return {TypedEntry::NeedsChoice,
                QStringLiteral("Enter finds the examination and asks for its request details.")};
    default:
        return EntryPolicy::takeTyping(row, col);
    }
}

QVector<Order> typedOrders(const data::GridCells& entry, const QString& department, const QString& transplant,
                           const QString& dialysis)
{
    QVector<Order> out;
    // Empty cells fall back: STAT to "N", specimen to "0", and transplant and dialysis to the
    // patient's state passed in.
    auto orDefault = [](const QString& v, const QString& d) { return v.isEmpty() ? d : v; };
    for (int r = 1; r < entry.rows(); ++r) {
        // Rows without a code are skipped, so blank rows add no order.
        if (entry.text(r, ecCode).isEmpty())
            continue;
        ExamOrdered exam;
        exam.department = department.trimmed();
        exam.code = entry.text(r, ecCode);
        exam.description = entry.text(r, ecDescription);
        exam.amount = entry.text(r, ecAmount);
        exam.section = entry.text(r, ecSection);
        // The details as the row holds them (the flags as the details dialog wrote them).
        RequestDetails details;
        details.cancelled = false;
        details.stat = orDefault(entry.text(r, ecStat), QStringLiteral("N"));
        details.remarks = entry.text(r, ecRemarks);
        details.specimen = orDefault(entry.text(r, ecSpecimen), QStringLiteral("0"));
        details.transplantCode = orDefault(entry.text(r, ecTransplant), transplant);
        details.dialysisCode = orDefault(entry.text(r, ecDialysis), dialysis);
        details.amPickUp = entry.text(r, ecAmPickUp) == flag(true);
        details.portable = entry.text(r, ecPortable) == flag(true);
        details.reason = entry.text(r, ecReason);
        Order o = examOrder(exam, details);
        // examOrder sets the quantity to 1, so the row's own quantity replaces it afterwards.
        o.qty = entry.text(r, ecQty);
        out.push_back(o);
    }
    return out;
}

void TransferProfiles(const data::GridCells& from, data::GridRows& to)
{
    // A grid whose only data row is blank adds nothing.
    if (from.rows() <= 2 && from.text(1, pcExamID).isEmpty())
        return;
    for (int r = 1; r < from.rows(); ++r) {
        if (from.text(r, pcExamID).isEmpty())
            continue;
        // The first copied row fills the target's blank row 1. Each later row, or every row when
        // row 1 is already taken, goes into a new last row; two members copied into an empty grid
        // land in rows 1 and 2.
        int target = 1;
        if (!to.text(1, pcExamID).isEmpty()) {
            to.addRow();
            target = to.rows() - 1;
        }
        // Only the four profile columns are copied; column 0 is left as it is.
        for (int c = pcExamID; c <= pcProfileName; ++c)
            to.setText(target, c, from.text(r, c));
    }
}

} // namespace requests
