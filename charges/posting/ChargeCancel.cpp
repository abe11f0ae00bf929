#include "charges/posting/ChargeCancel.h"

#include "charges/posting/ChargePosting.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/ServerDate.h"
#include "data/StockSlips.h"
#include "platform/rules/clsDrug.h"
#include "rights/rules/clsGlobal.h"

namespace posting {

Recordset PostedCharges(const QString& hospNum, const QString& idNum, const QString& revenueId)
{
    return CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_ListAllCharges"), {hospNum, idNum, revenueId});
}

bool CheckCancelCharges(const QString& idNum, const QString& revenueId, const QString& itemId, const QString& refNum,
                        const QString& amount)
{
    const QString id = idNum.trimmed();
    const Recordset rs = CurrentConnection().Open(
        // Read with update locks: inside the cancel's transaction they are held to its
        // end on SQL Server, so a second cancel of the line waits and then finds this
        // one's credit (the embedded file's transaction holds its lock from the start).
        QStringLiteral("SELECT Amount FROM Billing..tbBillOPDailyOut WITH (UPDLOCK, HOLDLOCK) WHERE IDNum = ? AND ItemID = ? "
                       "AND RevenueID = ? AND RefNum = ? AND Amount <> 0 "
                       "UNION ALL SELECT Amount FROM Billing..tbBillDailyBill WITH (UPDLOCK, HOLDLOCK) WHERE IDNum = ? "
                       "AND ItemID = ? AND RevenueID = ? AND RefNum = ? AND Amount <> 0 "
                       "UNION ALL SELECT Amount FROM Inventory..tbInvStockCard WITH (UPDLOCK, HOLDLOCK) WHERE IDNum = ? "
                       "AND ItemID = ? AND RevenueID = ? AND RefNum = ? AND Amount <> 0"),
        {id, itemId, revenueId, refNum, id, itemId, revenueId, refNum, id, itemId, revenueId, refNum});
    bool anyCancelling = false;
    int charges = 0;
    int cancellings = 0;
    const std::optional<data::Money> listed = data::Money::parse(amount.trimmed());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const data::Money a = rs.money(r, QStringLiteral("Amount"));
        anyCancelling = anyCancelling || a.isNegative();
        if (!listed || listed->isZero())
            continue;
        const data::Money size = listed->isNegative() ? -*listed : *listed;
        if (a == size)
            ++charges;
        else if (a == -size)
            ++cancellings;
    }
    if (charges > 0)
        return cancellings >= charges;
    return anyCancelling;
}

bool SlipHasCredits(const QString& slip, const QString& idNum)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT idnum, refnum, amount FROM Billing..tbBillOPDailyOut WITH (UPDLOCK, HOLDLOCK) "
                       "WHERE DRCR = 'C' AND RefNum = ? AND IDNum = ? UNION ALL SELECT idnum, refnum, amount "
                       "FROM Billing..tbBillDailybill WITH (UPDLOCK, HOLDLOCK) WHERE DRCR = 'C' AND RefNum = ? AND IDNum = ?"),
        {slip.trimmed(), idNum.trimmed(), slip.trimmed(), idNum.trimmed()});
    return !rs.isEmpty();
}

std::optional<data::Money> RemainingAmount(const QString& idNum, const PostedLine& line)
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_CancelCharges"),
                                                      {idNum, line.itemId, line.slip, line.revenueId});
    if (rs.isEmpty())
        return std::nullopt;
    const QVariant v = rs.value(0, QStringLiteral("Amount"));
    if (v.isNull())
        return std::nullopt;
    return data::Money::fromDb(v);
}

bool CancelLine(const CancelContext& ctx, const PostedLine& line)
{
    Connection& c = CurrentConnection();
    Transaction cancelling(c);
    // Checked again under the transaction's lock: two clerks cancelling the same line
    // at once cancel it once.
    if (CheckCancelCharges(ctx.idNum, line.revenueId, line.itemId, line.slip, line.amount))
        return false;

    const Recordset ar = c.CallProc(QStringLiteral("station..sp_OPD_ArCode"), {line.revenueId});
    const QString arCode = ar.isEmpty() ? QString() : ar.text(0, QStringLiteral("cmcode"));
    QString stockRevenue = line.location.trimmed().isEmpty() ? QString() : GetRevenueStockInfo(line.revenueId.trimmed());

    // The line gives back the discount it received, a stock line's return too (the
    // slip's discount covered its stock lines). A stock line's discount stands under the
    // number the slip was saved and printed under.
    // Read under the cancel's lock: the stock line it writes goes to the card the
    // pairing reads.
    const QString discountSlip = line.location.isEmpty()
        ? line.slip
        : data::slipOfStockNumber(c, ctx.idNum, line.slip, data::PairingRead::Held);
    if (SlipHasCredits(discountSlip, ctx.idNum))
        c.CallProc(QStringLiteral("Patient_data..opd_autorecompute_discount"), {discountSlip, ctx.idNum, line.amount});

    if (!line.location.isEmpty()) {
        QString dosage = line.dosage;
        QString stockRevenueAgain = stockRevenue;
        const QDateTime now = GetServerDate();
        clsDrugItem standalone;
        clsDrugItem& drug = G.Drug ? G.Drug->Drug : standalone;
        // Whatever the patient type, a return goes back as the component books it.
        drug.AppendStockCard(ctx.hospNum, ctx.idNum, line.itemId, now.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")),
                             line.slip, -leadingNumber(line.quantity), 0, -data::Money::fromText(line.amount),
                             ctx.userId, dosage, QString(), line.location, QString(), ctx.room, 1, stockRevenue,
                             stockRevenueAgain, {}, {}, {}, {}, QStringLiteral("O"), {}, {}, {}, 0);
    } else {
        const QString patientType = ctx.idNum.endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I");
        const QDateTime now = GetServerDate();
        c.CallProc(QStringLiteral("STATION..OPDRegistration_UpdateCharging"),
                   {ctx.hospNum, ctx.idNum, line.itemId, line.amount, line.quantity,
                    now.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")), line.revenueId, ctx.userId, patientType,
                    QStringLiteral("C"), ctx.room, line.slip, arCode});
    }
    AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), ctx.userId,
                                            QStringLiteral("Cancel Request : ") + line.slip.trimmed()
                                                + QStringLiteral(" - ") + line.itemId);
    cancelling.commit();
    return true;
}

QString PrintedSlipNumber(const QString& idNum, const QString& slip)
{
    return data::slipOfStockNumber(CurrentConnection(), idNum, slip);
}

PostedLine postedLineOf(const data::GridCells& list, int row, int cols)
{
    PostedLine line;
    line.revenueId = list.text(row, 1);
    line.itemId = list.text(row, 2);
    line.description = list.text(row, 3);
    line.quantity = list.text(row, 4);
    line.amount = list.text(row, 5);
    line.slip = list.text(row, 6);
    line.location = cols > 9 ? list.text(row, 9) : QString();
    line.dosage = cols > 11 ? list.text(row, 11) : QString();
    return line;
}

CancelOutcome CancelPostedLine(const CancelContext& ctx, const PostedLine& line)
{
    const QString already = QStringLiteral("You have already Cancelled this item!");
    if (CheckCancelCharges(ctx.idNum, line.revenueId, line.itemId, line.slip, line.amount)) {
        MsgBox(already, vbOKOnly, QStringLiteral("MESSAGE"));
        return CancelOutcome::AlreadyCancelled;
    }
    // What is left of the line is looked at before anything is asked or written.
    if (const std::optional<data::Money> left = RemainingAmount(ctx.idNum, line);
        left && (left->isZero() || left->isNegative())) {
        MsgBox(QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!"), vbCritical,
               QStringLiteral("Message"));
        return CancelOutcome::NothingLeft;
    }
    // The question names the line, as the row-delete question does: the clerk may have
    // clicked a row other than the one meant.
    QStringList named;
    for (const QString& part : {line.revenueId, line.itemId, line.description})
        if (!part.trimmed().isEmpty())
            named << part.trimmed();
    QString question = QStringLiteral("Are you sure you want to Cancel this Charge?");
    if (!named.isEmpty())
        question += QStringLiteral("\n\n") + named.join(QLatin1Char(' '));
    if (!data::askBeforeDropping(question))
        return CancelOutcome::Declined;
    bool cancelled = false;
    try {
        cancelled = CancelLine(ctx, line);
    } catch (const DbError& e) {
        throw NothingChanged(e, QStringLiteral("The charge could not be cancelled; it stays posted, nothing was changed."));
    }
    if (!cancelled) {
        MsgBox(already, vbOKOnly, QStringLiteral("MESSAGE"));
        return CancelOutcome::AlreadyCancelled;
    }
    return CancelOutcome::Cancelled;
}

}
