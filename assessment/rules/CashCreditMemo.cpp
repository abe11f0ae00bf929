#include "assessment/rules/CashCreditMemo.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Formats.h"
#include "data/Money.h"

#include <QHash>
#include <QSet>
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

// The next "OP" number, taken inside the save.
QString takeAdviceNumber(Connection& c)
{
    const std::optional<qlonglong> counter = TakeCounter(c, "BILLING..tbAssessmentNum", "CMAdvisenum");
    return counter ? QStringLiteral("OP") + data::formatNumber(double(*counter), data::fmt::Whole) : QString();
}

// An advice names its receipt, department, code, amount and the patient's name, not the
// line itself, its assessment nor the ID number: the advices of a receipt are paired with
// its paid lines as the list pairs them, within the lines that carry the advice's name
// (the name stored on the paid lines, never one a caller hands over), lines alike in
// department, code and amount taking the alike advices one each in the order the lines
// were assessed. Two patients of one name paid on one receipt share that order for their
// alike lines: nothing an advice stores tells them apart.
struct OpenLine {
    qlonglong transNum = 0;
    QString patientName; ///< the paid line's own, stored on its advice
};

// The alike lines under the ID number's names: its own open ones, and whether the name's
// alike lines on the receipt hold another ID number's too (a second visit of the patient,
// another patient of the name), with how many of all of them are open. An advice of such
// lines cannot tell whose line it credits: it can only credit every one of them left open.
struct AlikeLines {
    QVector<OpenLine> open;
    bool otherIdNumbers = false;
    int openOfAll = 0;
};

// The ID number's paid lines of the receipt alike to one ticked line that no advice is
// paired with yet, in the order they were assessed. The ID number's lines are found by
// the ID number and the receipt together, the lines of the receipt under their names by
// the receipt: both indexes lead with them, where the receipt's department would read
// every paid line of the department. Read with update locks held to the end of the save:
// a second workstation's check of the same lines waits.
AlikeLines openLines(Connection& c, const QString& idNum, const QString& receipt, const QString& department,
                     const QString& code, const data::Money& amount)
{
    const QVariantList key{receipt, department, code};
    const Recordset own = c.Open(QStringLiteral("SELECT TransNum, Amount, PatientName FROM Billing..tbCashAssessment "
                                                "WITH (UPDLOCK, HOLDLOCK) WHERE IdNum = ? AND ORNumber = ? "
                                                "AND RevenueID = ? AND COALESCE(ItemID, '') = ? AND RecordStatus = '1'"),
                                 QVariantList{idNum} + key);
    QSet<qlonglong> ownLines;
    QStringList names;
    for (int r = 0; r < own.RecordCount(); ++r) {
        if (own.money(r, QStringLiteral("Amount")) != amount)
            continue;
        ownLines.insert(own.value(r, QStringLiteral("TransNum")).toLongLong());
        const QString name = own.text(r, QStringLiteral("PatientName")).trimmed();
        if (!names.contains(name))
            names << name;
    }
    if (ownLines.isEmpty())
        return {};
    const Recordset receiptLines = c.Open(QStringLiteral("SELECT TransNum, Amount, PatientName FROM "
                                                         "Billing..tbCashAssessment WITH (UPDLOCK, HOLDLOCK) "
                                                         "WHERE ORNumber = ? AND RevenueID = ? "
                                                         "AND COALESCE(ItemID, '') = ? AND RecordStatus = '1' "
                                                         "ORDER BY TransNum"),
                                          key);
    const Recordset advices = c.Open(QStringLiteral("SELECT Amount, PatientName FROM Billing..tbCashCMAdvise "
                                                    "WITH (UPDLOCK, HOLDLOCK) WHERE ORNumber = ? AND RevenueID = ? "
                                                    "AND COALESCE(ItemID, '') = ?"),
                                     key);
    QHash<QString, int> advised;
    for (int r = 0; r < advices.RecordCount(); ++r)
        if (advices.money(r, QStringLiteral("Amount")) == amount)
            ++advised[advices.text(r, QStringLiteral("PatientName")).trimmed()];
    // Under each name the first lines take its advices; the ID number's lines after them
    // are open.
    AlikeLines alike;
    QHash<QString, int> seen;
    for (int r = 0; r < receiptLines.RecordCount(); ++r) {
        const QString name = receiptLines.text(r, QStringLiteral("PatientName")).trimmed();
        if (receiptLines.money(r, QStringLiteral("Amount")) != amount || !names.contains(name))
            continue;
        const qlonglong line = receiptLines.value(r, QStringLiteral("TransNum")).toLongLong();
        if (!ownLines.contains(line))
            alike.otherIdNumbers = true;
        if (seen[name]++ < advised.value(name))
            continue;
        ++alike.openOfAll;
        if (ownLines.contains(line))
            alike.open.append({line, name});
    }
    return alike;
}

// Each ticked line paired with an open paid line alike to it, in order: the name to save
// its advice under. Empty, with `refused` naming the first ticked line left without one,
// when the ticked lines outnumber the open ones; or with `untold` naming the first ticked
// line whose alike lines under its name include another ID number's left open after
// this save: its advice could not tell them apart.
struct Pairing {
    QStringList names;
    const CreditMemoItem* refused = nullptr;
    const CreditMemoItem* untold = nullptr;
    QString untoldName;
};
Pairing pairWithOpenLines(Connection& c, const QVector<CreditMemoItem>& ticked, const QString& idNum,
                          const QString& receipt)
{
    Pairing pairing;
    QHash<QString, AlikeLines> left;
    QHash<QString, int> tickedOf;
    QStringList keys;
    QHash<QString, int> firstOf;
    for (int i = 0; i < ticked.size(); ++i) {
        const CreditMemoItem& item = ticked[i];
        const QString department = item.department.trimmed();
        const QString code = item.code.trimmed();
        const data::Money amount = data::Money::fromText(item.amount.trimmed());
        const QString key = department + QChar(0) + code + QChar(0) + amount.plainText();
        if (!left.contains(key)) {
            left.insert(key, openLines(c, idNum.trimmed(), receipt.trimmed(), department, code, amount));
            keys << key;
            firstOf.insert(key, i);
        }
        AlikeLines& alike = left[key];
        if (alike.open.isEmpty()) {
            pairing.refused = &item;
            pairing.names.clear();
            return pairing;
        }
        ++tickedOf[key];
        pairing.names << alike.open.takeFirst().patientName;
    }
    for (const QString& key : keys) {
        const AlikeLines& alike = left[key];
        if (alike.otherIdNumbers && tickedOf.value(key) != alike.openOfAll) {
            pairing.untold = &ticked[firstOf.value(key)];
            pairing.untoldName = pairing.names.value(firstOf.value(key));
            pairing.names.clear();
            return pairing;
        }
    }
    return pairing;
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
                                const QString& validatedUser);
}

SavedCreditMemo SaveCreditMemo(const QVector<CreditMemoItem>& ticked, const QString& idNum, const QString& receipt,
                               const QString& validatedUser)
{
    try {
        return storeCreditMemo(ticked, idNum, receipt, validatedUser);
    } catch (const DbError& e) {
        throw NothingSaved(e);
    }
}

namespace {

SavedCreditMemo storeCreditMemo(const QVector<CreditMemoItem>& ticked, const QString& idNum, const QString& receipt,
                                const QString& validatedUser)
{
    Connection& c = CurrentConnection();
    Transaction saving(c);
    const QString advice = takeAdviceNumber(c);
    if (advice.isEmpty())
        return refusedMemo(QStringLiteral("No advice number could be taken: the number counter is not set up. "
                                      "No item was saved."),
                       0);
    const Pairing pairing = pairWithOpenLines(c, ticked, idNum, receipt);
    if (const CreditMemoItem* closed = pairing.refused) {
        SavedCreditMemo r = refusedMemo(closed->description.trimmed()
                                            + QStringLiteral(" is not open for a credit memo any more: another "
                                                             "workstation has credited it, or it is no longer paid. "
                                                             "No item was saved; the list shows the lines as they "
                                                             "stand now."),
                                        closed->gridRow);
        r.listChanged = true;
        return r;
    }
    if (const CreditMemoItem* untold = pairing.untold)
        return refusedMemo(untold->description.trimmed()
                               + QStringLiteral(" cannot be credited: receipt %1 pays the same %2 at %3 on another ID "
                                                "number under the name %4 as well, and a credit memo advice names "
                                                "neither the ID number nor the line, so it could not tell which of "
                                                "them it credits. No item was saved.")
                                     .arg(receipt.trimmed(), untold->description.trimmed(),
                                          data::formatMoney(data::Money::fromText(untold->amount.trimmed()),
                                                            data::fmt::Total).trimmed(),
                                          pairing.untoldName),
                           untold->gridRow);
    for (int i = 0; i < ticked.size(); ++i) {
        const CreditMemoItem& item = ticked[i];
        const data::Money amount = data::Money::fromText(item.amount.trimmed());
        const CreditedQuantity credited = creditedQuantityOf(item, amount);
        c.CallProc(QStringLiteral("BILLING..spCash_SaveCMAdvise"),
                   {item.department.trimmed(), advice, receipt.trimmed(), pairing.names[i], item.code.trimmed(),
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
