#include "charges/rules/RequestHandOver.h"

#include "charges/rules/ChargeValues.h"
#include "data/Connection.h"
#include "data/Formats.h"
#include "platform/rules/CodeSearchCatalogue.h"
#include "platform/rules/clsDrug.h"
#include "pricing/rules/modPricingLookups.h"

#include <cmath>

namespace charges {

namespace {

// The item's price for the patient as Post Charges prices the code typed into the row:
// the department's catalogue first, then, for a department with a stock location, the
// drug or supply's selling price (an out-patient visit's "B" numbers the out-patient one).
data::Money itemPrice(const WardRequest& r, const pricing::ItemPatient& patient)
{
    const int kind = pricing::itemSearchKindOf(r.department);
    if (const CodeSearchCatalogue* cat = CatalogueOf(kind)) {
        const Recordset rs =
            CatalogueRecord(CurrentConnection(), *cat, r.code.trimmed(), cat->bySection ? r.department.trimmed() : QString());
        if (!rs.isEmpty()) {
            pricing::CatalogueItem item;
            item.code = rs.text(0, cat->codeColumn);
            item.description = rs.text(0, cat->nameColumn);
            for (int i = 0; i < int(item.rates.rates.size()); ++i)
                item.rates.rates[i] = rs.money(0, QStringLiteral("Rate") + QLatin1Char(char('A' + i)));
            if (kind == csLabExam && !cat->extraColumn.isEmpty())
                item.labSection = rs.text(0, cat->extraColumn);
            pricing::ItemPricingSetup setup;
            setup.passOverMissingRecords = true;
            return pricing::priceDepartmentItem(r.department, kind, item, patient, setup).price;
        }
    }
    if (!r.location.trimmed().isEmpty()) {
        clsDrugItem drug;
        QString location = r.location;
        if (drug.SearchDrug(r.code, location))
            return patient.idNum.endsWith(u'B') ? drug.Invent.SellingPriceOut : drug.Invent.SellingPriceIn;
    }
    return {};
}

} // namespace

ChargedRequest chargeWardRequest(const WardRequest& request, const pricing::ItemPatient& patient)
{
    ChargedRequest out;
    out.request = request;
    const double asked = request.quantity > 0 ? request.quantity : 1;
    out.roundedUp = asked != std::floor(asked);
    // Nothing less than what was asked is issued; the clerk sees it and may change it.
    out.quantity = qint64(std::ceil(asked));
    if (patient.canAddItems && !patient.companyAccount.isEmpty()) {
        const data::Money rate = GetItemRate(patient.companyAccount, request.department, request.code);
        if (!rate.isZero()) {
            out.price = rate;
            out.amount = rate.times(double(out.quantity));
            return out;
        }
    }
    if (!out.roundedUp && !request.amount.isZero()) {
        // Whole units: the ward's own price for them, its amount for its quantity. An
        // amount that does not divide into whole centavos per unit (100.00 for 6) is no
        // line a charge can store, which is a price times a quantity: the unit price is
        // rounded once to the centavo (16.67), and the row charges that price times the
        // units (100.02), within half a centavo a unit of what the ward stored, and says so.
        out.price = data::Money::fromDouble(data::unitPrice(request.amount, asked).value_or(0));
        out.amount = out.price.times(double(out.quantity));
        out.unevenAmount = out.amount != request.amount;
        return out;
    }
    // A fraction's amount was rounded to the centavo, so no unit price can be read back
    // from it; a request without an amount has none to read.
    out.price = itemPrice(request, patient);
    out.amount = out.price.times(double(out.quantity));
    return out;
}

QString wholeUnitsNotice(const QVector<ChargedRequest>& rows)
{
    QStringList rounded;
    for (const ChargedRequest& r : rows)
        if (r.roundedUp)
            rounded << QStringLiteral("%1 %2: %3 asked, %4 charged at %5")
                           .arg(r.request.requestNum, r.request.description.trimmed(),
                                data::plainNumber(r.request.quantity), QString::number(r.quantity),
                                data::formatMoney(r.price, data::fmt::Grouped));
    if (rounded.isEmpty())
        return QString();
    return QStringLiteral("The ward asked for a fraction of a unit, and charges are made in whole units: "
                          "these requests are loaded with the whole units that cover them, at the item's price "
                          "for the patient.\n\n%1\n\n"
                          "Change a quantity before you save, or delete its row and revoke the request "
                          "in Pending Requests.")
        .arg(rounded.join(u'\n'));
}

QString unevenAmountNotice(const QVector<ChargedRequest>& rows)
{
    QStringList uneven;
    for (const ChargedRequest& r : rows)
        if (r.unevenAmount)
            uneven << QStringLiteral("%1 %2: %3 sent for %4, charged at %5 (%6)")
                          .arg(r.request.requestNum, r.request.description.trimmed(),
                               data::formatMoney(r.request.amount, data::fmt::Grouped), QString::number(r.quantity),
                               data::formatMoney(r.price, data::fmt::Grouped),
                               data::formatMoney(r.amount, data::fmt::Grouped));
    if (uneven.isEmpty())
        return QString();
    return QStringLiteral("The ward's amount for these requests does not divide into whole centavos per unit, and "
                          "a charge is its price times its quantity: they are charged at the ward's price per unit, "
                          "rounded to the centavo.\n\n%1\n\n"
                          "Change a quantity before you save, or delete its row and revoke the request "
                          "in Pending Requests.")
        .arg(uneven.join(u'\n'));
}

} // namespace charges
