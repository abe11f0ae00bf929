#include "assessment/rules/CashCreditMemo.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Formats.h"
#include "data/Money.h"

#include <QHash>
#include <QStringList>

namespace assessment {

namespace {

double quantityOf(const CreditMemoItem& item) { return leadingNumber(item.quantity.trimmed()); }

// A doctor's fee is assessed with no quantity, only its amount: it is credited whole,
// as one unit worth the line's amount. Every other line keeps its own quantity.
struct CreditedQuantity {
    double quantity = 0.0;
    double unit = 0.0;
};
CreditedQuantity creditedQuantityOf(const CreditMemoItem& item, const data::Money& amount)
{
    const double quantity = quantityOf(item);
    if (quantity == 0.0)
        return {1.0, amount.toDouble()};
    return {quantity, data::unitPrice(amount, quantity).value_or(0.0)};
}

// The next "OP" number, read under an update lock held to the end of the save.
QString takeAdviceNumber(Connection& c)
{
    const Recordset rs = c.Open(QStringLiteral("SELECT CMAdvisenum FROM BILLING..tbAssessmentNum WITH (UPDLOCK, HOLDLOCK)"));
    if (rs.isEmpty() || rs.isNull(0, QStringLiteral("CMAdvisenum")))
        return QString();
    const qlonglong counter = rs.value(0, QStringLiteral("CMAdvisenum")).toLongLong();
    c.Execute(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET CMAdvisenum = ? WHERE CMAdvisenum = ?"),
              {counter + 1, counter});
    return QStringLiteral("OP") + data::formatNumber(double(counter), data::fmt::Whole);
}

// An advice names its receipt, department, code, amount and the patient's name, not the
// line itself nor the ID number: the paid lines of a receipt alike in all of them (two
// free amounts, two fees of one doctor) are credited one advice each, and a receipt that
// pays the lines of several ID numbers has each ID number's advices told apart by the
// name the window saved them under, the name its paid lines carry. How many such lines
// are still open: the ID number's paid lines less the advices of the receipt under their
// name, counted as the list counts them. The paid lines are found by the ID number and
// the receipt together, the index that leads with them: by the receipt alone the
// database would go through every paid line of the department. Read with update locks
// held to the end of the save: a second workstation's check of the same lines waits.
int openLines(Connection& c, const QString& idNum, const QString& receipt, const QString& department,
              const QString& code, const data::Money& amount)
{
    const QVariantList key{receipt, department, code};
    const Recordset paidLines = c.Open(QStringLiteral("SELECT Amount, PatientName FROM Billing..tbCashAssessment "
                                                      "WITH (UPDLOCK, HOLDLOCK) WHERE IdNum = ? AND ORNumber = ? "
                                                      "AND RevenueID = ? AND COALESCE(ItemID, '') = ? "
                                                      "AND RecordStatus = '1'"),
                                       QVariantList{idNum} + key);
    int paid = 0;
    QStringList names;
    for (int r = 0; r < paidLines.RecordCount(); ++r) {
        if (paidLines.money(r, QStringLiteral("Amount")) != amount)
            continue;
        ++paid;
        names << paidLines.text(r, QStringLiteral("PatientName")).trimmed();
    }
    const Recordset advices = c.Open(QStringLiteral("SELECT Amount, PatientName FROM Billing..tbCashCMAdvise "
                                                    "WITH (UPDLOCK, HOLDLOCK) WHERE ORNumber = ? AND RevenueID = ? "
                                                    "AND COALESCE(ItemID, '') = ?"),
                                     key);
    int advised = 0;
    for (int r = 0; r < advices.RecordCount(); ++r)
        if (advices.money(r, QStringLiteral("Amount")) == amount
            && names.contains(advices.text(r, QStringLiteral("PatientName")).trimmed()))
            ++advised;
    return paid - advised;
}

// The first ticked line with no paid line of its own left to credit, if any: each
// ticked line takes one of the open lines alike to it.
const CreditMemoItem* firstNotOpen(Connection& c, const QVector<CreditMemoItem>& ticked, const QString& idNum,
                                   const QString& receipt)
{
    QHash<QString, int> left;
    for (const CreditMemoItem& item : ticked) {
        const QString department = item.department.trimmed();
        const QString code = item.code.trimmed();
        const data::Money amount = data::Money::fromText(item.amount.trimmed());
        const QString key = department + QChar(0) + code + QChar(0) + amount.plainText();
        if (!left.contains(key))
            left.insert(key, openLines(c, idNum.trimmed(), receipt.trimmed(), department, code, amount));
        int& open = left[key];
        if (open <= 0)
            return &item;
        --open;
    }
    return nullptr;
}

SavedCreditMemo refusedMemo(const QString& message, int gridRow)
{
    SavedCreditMemo r;
    r.refusal = data::Refusal{message, QStringLiteral("mshFlexCashCM"), gridRow};
    return r;
}

} // namespace

CMState cmState(const QString& stateCell)
{
    const QString s = stateCell.trimmed();
    if (s == QLatin1String("0"))
        return CMState::MayTick;
    if (s == QLatin1String("1"))
        return CMState::Processed;
    return CMState::Pending;
}

Recordset LoadCreditMemoItems(const QString& idNum, const QString& receipt)
{
    return CurrentConnection().CallProc(QStringLiteral("PATIENT_DATA..sp_AOPD_Get_CreditMemo_Details"),
                                        {idNum.trimmed(), QStringLiteral("OP"), receipt.trimmed()});
}

namespace {
SavedCreditMemo storeCreditMemo(const QVector<CreditMemoItem>& ticked, const QString& idNum, const QString& receipt,
                                const QString& patientName, const QString& validatedUser);
}

SavedCreditMemo SaveCreditMemo(const QVector<CreditMemoItem>& ticked, const QString& idNum, const QString& receipt,
                               const QString& patientName, const QString& validatedUser)
{
    try {
        return storeCreditMemo(ticked, idNum, receipt, patientName, validatedUser);
    } catch (const DbError& e) {
        throw NothingSaved(e);
    }
}

namespace {

SavedCreditMemo storeCreditMemo(const QVector<CreditMemoItem>& ticked, const QString& idNum, const QString& receipt,
                                const QString& patientName, const QString& validatedUser)
{
    Connection& c = CurrentConnection();
    Transaction saving(c);
    const QString advice = takeAdviceNumber(c);
    if (advice.isEmpty())
        return refusedMemo(QStringLiteral("No advice number could be taken: the number counter is not set up. "
                                      "No item was saved."),
                       0);
    if (const CreditMemoItem* closed = firstNotOpen(c, ticked, idNum, receipt)) {
        SavedCreditMemo r = refusedMemo(closed->description.trimmed()
                                            + QStringLiteral(" is not open for a credit memo any more: another "
                                                             "workstation has credited it, or it is no longer paid. "
                                                             "No item was saved; the list shows the lines as they "
                                                             "stand now."),
                                        closed->gridRow);
        r.listChanged = true;
        return r;
    }
    for (const CreditMemoItem& item : ticked) {
        const data::Money amount = data::Money::fromText(item.amount.trimmed());
        const CreditedQuantity credited = creditedQuantityOf(item, amount);
        c.CallProc(QStringLiteral("BILLING..spCash_SaveCMAdvise"),
                   {item.department.trimmed(), advice, receipt.trimmed(), patientName.trimmed(), item.code.trimmed(),
                    credited.unit, credited.quantity, amount.toDb(), validatedUser.trimmed()});
    }
    saving.commit();
    SavedCreditMemo saved;
    saved.saved = true;
    saved.adviceNumber = advice;
    return saved;
}

} // namespace

} // namespace assessment
