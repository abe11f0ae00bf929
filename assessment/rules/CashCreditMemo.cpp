#include "assessment/rules/CashCreditMemo.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Formats.h"
#include "data/Money.h"

#include <algorithm>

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
// line itself, its assessment nor the ID number. The paid lines of a receipt alike in the
// name they carry (the name stored on the paid lines, never one a caller hands over),
// department, code and amount are one pool, whichever ID numbers hold them (one patient's
// two visits, two patients of one name): the pool's advices credit its lines, never more
// of them than it has, but none tells which. Of the ID number's lines of a pool, as many
// as the pool's advices outnumber the other ID numbers' lines are surely credited (the
// first assessed first, as the list shows them); the rest are open while the pool has
// lines without an advice.
struct OpenLine {
    qlonglong transNum = 0;
    QString patientName; ///< the paid line's own, stored on its advice
};

// Where every line of a pool the ID number's line is in has its advice: told as that,
// rather than as a line credited since the list was read.
struct FullPool {
    QString name;
    QString description;
    int lines = 0;
    bool otherIdNumbers = false;
};

struct AlikeLines {
    QVector<OpenLine> open;
    std::optional<FullPool> full;
};

// The ID number's paid lines of the receipt alike to one ticked line that may still be
// credited, in the order they were assessed. The ID number's lines are found by the ID
// number and the receipt together, the lines of the receipt under their names by the
// receipt: both indexes lead with them, where the receipt's department would read every
// paid line of the department. Read with update locks held to the end of the save: a
// second workstation's check of the same pool waits.
AlikeLines openLines(Connection& c, const QString& idNum, const QString& receipt, const QString& department,
                     const QString& code, const data::Money& amount)
{
    const QVariantList key{receipt, department, code};
    const Recordset own = c.Open(QStringLiteral("SELECT TransNum, Amount, PatientName, Description FROM "
                                                "Billing..tbCashAssessment WITH (UPDLOCK, HOLDLOCK) WHERE IdNum = ? "
                                                "AND ORNumber = ? AND RevenueID = ? AND COALESCE(ItemID, '') = ? "
                                                "AND RecordStatus = '1' ORDER BY TransNum"),
                                 QVariantList{idNum} + key);
    QStringList names;
    QHash<QString, QVector<qlonglong>> ownLines;
    QString description;
    for (int r = 0; r < own.RecordCount(); ++r) {
        if (own.money(r, QStringLiteral("Amount")) != amount)
            continue;
        const QString name = own.text(r, QStringLiteral("PatientName")).trimmed();
        if (!names.contains(name))
            names << name;
        ownLines[name].append(own.value(r, QStringLiteral("TransNum")).toLongLong());
        if (description.isEmpty())
            description = own.text(r, QStringLiteral("Description")).trimmed();
    }
    if (names.isEmpty())
        return {};
    const Recordset receiptLines = c.Open(QStringLiteral("SELECT TransNum, Amount, PatientName FROM "
                                                         "Billing..tbCashAssessment WITH (UPDLOCK, HOLDLOCK) "
                                                         "WHERE ORNumber = ? AND RevenueID = ? "
                                                         "AND COALESCE(ItemID, '') = ? AND RecordStatus = '1'"),
                                          key);
    const Recordset advices = c.Open(QStringLiteral("SELECT Amount, PatientName FROM Billing..tbCashCMAdvise "
                                                    "WITH (UPDLOCK, HOLDLOCK) WHERE ORNumber = ? AND RevenueID = ? "
                                                    "AND COALESCE(ItemID, '') = ?"),
                                     key);
    QHash<QString, int> poolLines;
    for (int r = 0; r < receiptLines.RecordCount(); ++r)
        if (receiptLines.money(r, QStringLiteral("Amount")) == amount)
            ++poolLines[receiptLines.text(r, QStringLiteral("PatientName")).trimmed()];
    QHash<QString, int> advised;
    for (int r = 0; r < advices.RecordCount(); ++r)
        if (advices.money(r, QStringLiteral("Amount")) == amount)
            ++advised[advices.text(r, QStringLiteral("PatientName")).trimmed()];
    AlikeLines alike;
    for (const QString& name : names) {
        const QVector<qlonglong>& mine = ownLines[name];
        const int lines = poolLines.value(name);
        const int others = lines - int(mine.size());
        const int credited = std::clamp(advised.value(name) - others, 0, int(mine.size()));
        for (int i = credited; i < mine.size(); ++i)
            alike.open.append({mine[i], name});
        if (credited == mine.size() && !alike.full)
            alike.full = FullPool{name, description, lines, others > 0};
    }
    std::sort(alike.open.begin(), alike.open.end(),
              [](const OpenLine& a, const OpenLine& b) { return a.transNum < b.transNum; });
    return alike;
}

// Each ticked line paired with an open paid line alike to it, in order: the name to save
// its advice under. Empty, with `refused` naming the first ticked line left without one
// (and `full` its pool where every line of it has its advice), when the ticked lines
// outnumber the open ones.
struct Pairing {
    QStringList names;
    const CreditMemoItem* refused = nullptr;
    std::optional<FullPool> full;
};
Pairing pairWithOpenLines(Connection& c, const QVector<CreditMemoItem>& ticked, const QString& idNum,
                          const QString& receipt)
{
    Pairing pairing;
    QHash<QString, AlikeLines> left;
    for (const CreditMemoItem& item : ticked) {
        const QString department = item.department.trimmed();
        const QString code = item.code.trimmed();
        const data::Money amount = data::Money::fromText(item.amount.trimmed());
        const QString key = department + QChar(0) + code + QChar(0) + amount.plainText();
        if (!left.contains(key))
            left.insert(key, openLines(c, idNum.trimmed(), receipt.trimmed(), department, code, amount));
        AlikeLines& alike = left[key];
        if (alike.open.isEmpty()) {
            pairing.refused = &item;
            pairing.full = alike.full;
            pairing.names.clear();
            return pairing;
        }
        pairing.names << alike.open.takeFirst().patientName;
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
        QString message;
        if (pairing.full && pairing.full->otherIdNumbers) {
            // The pool's lines are of more than one ID number: the stored rows cannot say
            // which of them the advices credit, only that each of them has one.
            const FullPool& pool = *pairing.full;
            const QString what = pool.description.isEmpty() ? closed->description.trimmed() : pool.description;
            message = what
                      + QStringLiteral(" cannot be credited: receipt %1 pays %2 alike %3 at %4 under the name %5, "
                                       "on this and another ID number, and every one of them has its credit memo "
                                       "advice already. No item was saved; the list shows the lines as they stand "
                                       "now.")
                            .arg(receipt.trimmed(), QString::number(pool.lines), what,
                                 data::formatMoney(data::Money::fromText(closed->amount.trimmed()), data::fmt::Total)
                                     .trimmed(),
                                 pool.name);
        } else {
            message = closed->description.trimmed()
                      + QStringLiteral(" is not open for a credit memo any more: another workstation has credited "
                                       "it, or it is no longer paid. No item was saved; the list shows the lines as "
                                       "they stand now.");
        }
        SavedCreditMemo r = refusedMemo(message, closed->gridRow);
        r.listChanged = true;
        return r;
    }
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
