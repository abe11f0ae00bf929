#include "assessment/rules/CashCreditMemo.h"

#include "data/Connection.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "data/Money.h"

namespace assessment {

namespace {

const QString kTitle = QStringLiteral("Message");

double quantityOf(const CreditMemoItem& item) { return leadingNumber(item.quantity.trimmed()); }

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

SavedCreditMemo SaveCreditMemo(const QVector<CreditMemoItem>& ticked, const QString& receipt,
                               const QString& patientName, const QString& validatedUser)
{
    for (const CreditMemoItem& item : ticked) {
        if (quantityOf(item) == 0.0) {
            MsgBox(QStringLiteral("The quantity of ") + item.description.trimmed()
                       + QStringLiteral(" is zero: it cannot be credited. No item was saved."),
                   vbInformation, kTitle);
            return {};
        }
    }

    Connection& c = CurrentConnection();
    Transaction saving(c);
    const QString advice = takeAdviceNumber(c);
    if (advice.isEmpty()) {
        MsgBox(QStringLiteral("No advice number could be taken: the number counter is not set up. "
                              "No item was saved."),
               vbInformation, kTitle);
        return {};
    }
    for (const CreditMemoItem& item : ticked) {
        const double quantity = quantityOf(item);
        const data::Money amount = data::Money::fromText(item.amount.trimmed());
        const double unit = data::unitPrice(amount, quantity).value_or(0.0);
        c.CallProc(QStringLiteral("BILLING..spCash_SaveCMAdvise"),
                   {item.department.trimmed(), advice, receipt.trimmed(), patientName.trimmed(), item.code.trimmed(),
                    unit, quantity, amount.toDb(), validatedUser.trimmed()});
    }
    saving.commit();
    return {true, advice};
}

} // namespace assessment
