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

// Whether the database keeps which paid line each advice credits: a table of the
// program's own beside the cashier's advices, which a hospital's database administrator
// adds (ServerObjects.md). Asked before each save, so a table added while the program
// runs counts from the next save. Without it every advice is read by its pool, as the
// advices stored before the table was there still are.
bool keepsAdviceLines(Connection& c)
{
    try {
        c.Open(QStringLiteral("SELECT AdviseID FROM Clinical_Area..tbGenericCMAdviseLine WHERE 1 = 0"));
        return true;
    } catch (const DbError&) {
        // The same read of the advices, which every database has: where it fails too,
        // the connection failed, not the table, and the save stops with that error.
        c.Open(QStringLiteral("SELECT AdviseID FROM Billing..tbCashCMAdvise WHERE 1 = 0"));
        return false;
    }
}

// An advice names its receipt, department, code, amount and the patient's name; the
// program's own table says which paid line it credits (its `TransNum`). The paid lines of
// a receipt alike in the name they carry (the name stored on the paid lines, never one a
// caller hands over), department, code and amount are one pool, whichever ID numbers hold
// them (one patient's two visits, two patients of one name). A line an advice is recorded
// for is credited, in its own ID number's list only. The pool's advices stored without
// that record (before the table was there, or on a database without it) credit the
// pool's other lines, never more of them than it has, but none tells which: of the ID
// number's lines among those, as many as those advices outnumber the other ID numbers'
// lines are surely credited (the first assessed first, as the list shows them); the rest
// are open while those lines outnumber those advices.
struct OpenLine {
    qlonglong transNum = 0;
    QString patientName; ///< the paid line's own, stored on its advice
};

// Why the ID number has no line of the pool left to credit.
struct ClosedPool {
    QString name;
    QString description;
    int lines = 0;           ///< the pool's paid lines, of every ID number
    bool otherIdNumbers = false;
    int ownLines = 0;        ///< the ID number's own lines of the pool
    QStringList ownAdvices;  ///< the advices recorded for the ID number's own lines
};

struct AlikeLines {
    QVector<OpenLine> open;
    std::optional<ClosedPool> closed;
};

// The ID number's paid lines of the receipt alike to one ticked line that may still be
// credited, in the order they were assessed. The ID number's lines are found by the ID
// number and the receipt together, the lines of the receipt under their names by the
// receipt: both indexes lead with them, where the receipt's department would read every
// paid line of the department. Read with update locks held to the end of the save: a
// second workstation's check of the same pool waits.
AlikeLines openLines(Connection& c, bool recorded, const QString& idNum, const QString& receipt,
                     const QString& department, const QString& code, const data::Money& amount)
{
    const QVariantList key{receipt, department, code};
    const Recordset own = c.Open(QStringLiteral("SELECT TransNum, Amount, PatientName, Description FROM "
                                                "Billing..tbCashAssessment WITH (UPDLOCK, HOLDLOCK) WHERE IdNum = ? "
                                                "AND ORNumber = ? AND RevenueID = ? AND COALESCE(ItemID, '') = ? "
                                                "AND RecordStatus = '1' ORDER BY TransNum"),
                                 QVariantList{idNum} + key);
    QStringList names;
    QSet<qlonglong> ownLines;
    QString description;
    for (int r = 0; r < own.RecordCount(); ++r) {
        if (own.money(r, QStringLiteral("Amount")) != amount)
            continue;
        const QString name = own.text(r, QStringLiteral("PatientName")).trimmed();
        if (!names.contains(name))
            names << name;
        ownLines.insert(own.value(r, QStringLiteral("TransNum")).toLongLong());
        if (description.isEmpty())
            description = own.text(r, QStringLiteral("Description")).trimmed();
    }
    if (names.isEmpty())
        return {};
    const Recordset receiptLines = c.Open(QStringLiteral("SELECT TransNum, Amount, PatientName FROM "
                                                         "Billing..tbCashAssessment WITH (UPDLOCK, HOLDLOCK) "
                                                         "WHERE ORNumber = ? AND RevenueID = ? "
                                                         "AND COALESCE(ItemID, '') = ? AND RecordStatus = '1' "
                                                         "ORDER BY TransNum"),
                                          key);
    const Recordset advices = c.Open(QStringLiteral("SELECT AdviseID, CMAdviceNumber, Amount, PatientName FROM "
                                                    "Billing..tbCashCMAdvise WITH (UPDLOCK, HOLDLOCK) WHERE "
                                                    "ORNumber = ? AND RevenueID = ? AND COALESCE(ItemID, '') = ?"),
                                     key);
    // The paid line each of the receipt's advices of the department and code is recorded for.
    QHash<qlonglong, qlonglong> lineOfAdvice;
    if (recorded) {
        const Recordset links = c.Open(QStringLiteral("SELECT l.AdviseID, l.TransNum FROM "
                                                      "Clinical_Area..tbGenericCMAdviseLine l WITH (UPDLOCK, HOLDLOCK) "
                                                      "INNER JOIN Billing..tbCashCMAdvise cm WITH (UPDLOCK, HOLDLOCK) "
                                                      "ON cm.AdviseID = l.AdviseID WHERE cm.ORNumber = ? "
                                                      "AND cm.RevenueID = ? AND COALESCE(cm.ItemID, '') = ?"),
                                       key);
        for (int r = 0; r < links.RecordCount(); ++r)
            lineOfAdvice.insert(links.value(r, QStringLiteral("AdviseID")).toLongLong(),
                                links.value(r, QStringLiteral("TransNum")).toLongLong());
    }
    QHash<QString, QVector<qlonglong>> poolLines;
    for (int r = 0; r < receiptLines.RecordCount(); ++r)
        if (receiptLines.money(r, QStringLiteral("Amount")) == amount)
            poolLines[receiptLines.text(r, QStringLiteral("PatientName")).trimmed()].append(
                receiptLines.value(r, QStringLiteral("TransNum")).toLongLong());
    struct PoolAdvices {
        QHash<qlonglong, QString> recordedLines; ///< a line of the pool, and the advice recorded for it
        int unrecorded = 0;
    };
    QHash<QString, PoolAdvices> pools;
    for (int r = 0; r < advices.RecordCount(); ++r) {
        if (advices.money(r, QStringLiteral("Amount")) != amount)
            continue;
        const QString name = advices.text(r, QStringLiteral("PatientName")).trimmed();
        const auto line = lineOfAdvice.constFind(advices.value(r, QStringLiteral("AdviseID")).toLongLong());
        PoolAdvices& pool = pools[name];
        if (line == lineOfAdvice.constEnd())
            ++pool.unrecorded;
        else if (poolLines.value(name).contains(*line) && !pool.recordedLines.contains(*line))
            pool.recordedLines.insert(*line, advices.text(r, QStringLiteral("CMAdviceNumber")).trimmed());
        // An advice recorded for a line that is no paid line of the pool now credits
        // none of the pool's other lines.
    }
    AlikeLines alike;
    for (const QString& name : names) {
        const PoolAdvices& pool = pools[name];
        const QVector<qlonglong>& lines = poolLines[name];
        QVector<qlonglong> mine;
        int others = 0;
        ClosedPool closed{name, description, int(lines.size()), false, 0, {}};
        for (qlonglong line : lines) {
            const bool isOwn = ownLines.contains(line);
            closed.ownLines += isOwn ? 1 : 0;
            closed.otherIdNumbers = closed.otherIdNumbers || !isOwn;
            if (pool.recordedLines.contains(line)) {
                if (isOwn)
                    closed.ownAdvices << pool.recordedLines.value(line);
                continue;
            }
            if (isOwn)
                mine.append(line);
            else
                ++others;
        }
        const int credited = std::clamp(pool.unrecorded - others, 0, int(mine.size()));
        for (int i = credited; i < mine.size(); ++i)
            alike.open.append({mine[i], name});
        if (credited == mine.size() && !alike.closed)
            alike.closed = closed;
    }
    std::sort(alike.open.begin(), alike.open.end(),
              [](const OpenLine& a, const OpenLine& b) { return a.transNum < b.transNum; });
    return alike;
}

// Each ticked line paired with an open paid line alike to it, in order: the line its
// advice credits and the name to save it under. Empty, with `refused` naming the first
// ticked line left without one (and `closed` why its pool has none left), when the
// ticked lines outnumber the open ones.
struct Pairing {
    QVector<OpenLine> lines;
    const CreditMemoItem* refused = nullptr;
    std::optional<ClosedPool> closed;
};
Pairing pairWithOpenLines(Connection& c, bool recorded, const QVector<CreditMemoItem>& ticked, const QString& idNum,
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
            left.insert(key, openLines(c, recorded, idNum.trimmed(), receipt.trimmed(), department, code, amount));
        AlikeLines& alike = left[key];
        if (alike.open.isEmpty()) {
            pairing.refused = &item;
            pairing.closed = alike.closed;
            pairing.lines.clear();
            return pairing;
        }
        pairing.lines << alike.open.takeFirst();
    }
    return pairing;
}

// Records, for each advice line just stored under `advice`, the paid line it credits.
// The procedure answers nothing: the advice's rows are read back by their number, which
// the save took from the counter inside its transaction, each matched to its ticked line
// by department, code and amount in the order they were stored (the last ones of the
// number: a row an earlier counter left under the same number comes before them). False
// when they are not all there: the save then keeps nothing, rather than an advice whose
// line the list could not show as credited.
bool recordAdviceLines(Connection& c, const QString& advice, const QVector<CreditMemoItem>& ticked,
                       const QVector<OpenLine>& lines)
{
    const Recordset stored = c.Open(QStringLiteral("SELECT AdviseID, RevenueID, ItemID, Amount FROM "
                                                   "Billing..tbCashCMAdvise WITH (UPDLOCK, HOLDLOCK) "
                                                   "WHERE CMAdviceNumber = ? ORDER BY AdviseID"),
                                    {advice});
    const int first = std::max(0, stored.RecordCount() - int(ticked.size()));
    QSet<int> taken;
    for (int i = 0; i < ticked.size(); ++i) {
        const CreditMemoItem& item = ticked[i];
        const data::Money amount = data::Money::fromText(item.amount.trimmed());
        int row = -1;
        for (int r = first; r < stored.RecordCount() && row < 0; ++r)
            if (!taken.contains(r) && stored.text(r, QStringLiteral("RevenueID")).trimmed() == item.department.trimmed()
                && stored.text(r, QStringLiteral("ItemID")).trimmed() == item.code.trimmed()
                && stored.money(r, QStringLiteral("Amount")) == amount)
                row = r;
        if (row < 0)
            return false;
        taken.insert(row);
        c.Execute(QStringLiteral("INSERT INTO Clinical_Area..tbGenericCMAdviseLine (AdviseID, TransNum) VALUES (?, ?)"),
                  {stored.value(row, QStringLiteral("AdviseID")).toLongLong(), lines[i].transNum});
    }
    return true;
}

SavedCreditMemo refusedMemo(const QString& message, int gridRow)
{
    SavedCreditMemo r;
    r.refusal = data::Refusal{message, QStringLiteral("mshFlexCashCM"), gridRow};
    return r;
}

// Why a ticked line cannot be credited, in words naming it.
QString refusalOf(const CreditMemoItem& item, const std::optional<ClosedPool>& closed, const QString& receipt)
{
    static const QString kept = QStringLiteral(" No item was saved; the list shows the lines as they stand now.");
    const QString what = closed && !closed->description.isEmpty() ? closed->description : item.description.trimmed();
    if (closed && !closed->ownAdvices.isEmpty()) {
        // The ID number's own line has its advice recorded: the same line again, from a
        // list read before that advice was saved (here or at another workstation).
        const QString advices = closed->ownAdvices.join(QStringLiteral(", "));
        if (closed->ownLines == 1)
            return what
                   + QStringLiteral(" is not open for a credit memo any more: this ID number's %1 on receipt %2 has "
                                    "its credit memo advice %3 already.")
                         .arg(what, receipt, advices)
                   + kept;
        return what
               + QStringLiteral(" is not open for a credit memo any more: each of this ID number's %1 alike %2 on "
                                "receipt %3 has its credit memo advice already (%4).")
                     .arg(QString::number(closed->ownLines), what, receipt, advices)
               + kept;
    }
    if (closed && closed->otherIdNumbers) {
        // The pool's lines are of more than one ID number and its advices were stored
        // without the line each credits: they cannot say which, only that each has one.
        return what
               + QStringLiteral(" cannot be credited: receipt %1 pays %2 alike %3 at %4 under the name %5, on this and "
                                "another ID number, and every one of them has its credit memo advice already.")
                     .arg(receipt, QString::number(closed->lines), what,
                          data::formatMoney(data::Money::fromText(item.amount.trimmed()), data::fmt::Total).trimmed(),
                          closed->name)
               + kept;
    }
    return item.description.trimmed()
           + QStringLiteral(" is not open for a credit memo any more: another workstation has credited it, or it is "
                            "no longer paid.")
           + kept;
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
    const bool recorded = keepsAdviceLines(c);
    Transaction saving(c);
    const QString advice = takeAdviceNumber(c);
    if (advice.isEmpty())
        return refusedMemo(QStringLiteral("No advice number could be taken: the number counter is not set up. "
                                          "No item was saved."),
                           0);
    const Pairing pairing = pairWithOpenLines(c, recorded, ticked, idNum, receipt);
    if (const CreditMemoItem* closed = pairing.refused) {
        SavedCreditMemo r = refusedMemo(refusalOf(*closed, pairing.closed, receipt.trimmed()), closed->gridRow);
        r.listChanged = true;
        return r;
    }
    for (int i = 0; i < ticked.size(); ++i) {
        const CreditMemoItem& item = ticked[i];
        const data::Money amount = data::Money::fromText(item.amount.trimmed());
        const CreditedQuantity credited = creditedQuantityOf(item, amount);
        c.CallProc(QStringLiteral("BILLING..spCash_SaveCMAdvise"),
                   {item.department.trimmed(), advice, receipt.trimmed(), pairing.lines[i].patientName,
                    item.code.trimmed(), credited.unit, credited.quantity, amount.toDb(), validatedUser.trimmed()});
    }
    if (recorded && !recordAdviceLines(c, advice, ticked, pairing.lines))
        return refusedMemo(QStringLiteral("The advice's lines could not be read back after they were stored, so "
                                          "which paid line each credits could not be kept. No item was saved."),
                           0);
    saving.commit();
    SavedCreditMemo saved;
    saved.saved = true;
    saved.adviceNumber = advice;
    return saved;
}

} // namespace

} // namespace assessment
