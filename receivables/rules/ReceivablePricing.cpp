/*
 * Decides which departments are priced as exams, which take drugs from a pick list, where a stock
 * row's pick list looks, and which stock price a patient pays. It also builds the receivable price
 * table once. The table runs its rules in the order priceRules adds them, and ReceivablePriceRules
 * keeps the table in a function-local static after the first call.
 */
#include "receivables/rules/ReceivablePricing.h"

#include "pricing/rules/DepartmentItems.h"

#include <QStringList>

namespace receivables {

namespace {

const QStringList kExamDepartments = {QStringLiteral("LB"), QStringLiteral("PA"), QStringLiteral("PT"),
                                      QStringLiteral("XR"), QStringLiteral("CT"), QStringLiteral("US"),
                                      QStringLiteral("NU"), QStringLiteral("HS")};

const QStringList kPickListDepartments = {QStringLiteral("DA"), QStringLiteral("RS"), QStringLiteral("DZ"),
                                          QStringLiteral("MN"), QStringLiteral("LC"), QStringLiteral("LM"),
                                          QStringLiteral("UR")};

QVector<pricing::PriceRule> priceRules()
{
    using pricing::PriceFrom;
    using pricing::PriceRule;
    using pricing::When;
    QVector<PriceRule> t;
    // Exams by the class letter: A to E, and H.
    {
        PriceRule r;
        r.departments = kExamDepartments;
        r.from = PriceFrom::ClassRate;
        r.firstClass = u'A'; r.lastClass = u'E'; t << r;
        r.firstClass = u'H'; r.lastClass = u'H'; t << r;
    }
    // Audiometry: one rate for every class.
    {
        PriceRule r;
        r.departments = {QStringLiteral("AU")};
        r.from = PriceFrom::FixedRate;
        // Two rules split on the RateG switch: off prices at letter A, on at letter G.
        r.rateG = When::No; r.letter = u'A'; t << r;
        r.rateG = When::Yes; r.letter = u'G'; t << r;
    }
    // The company's agreed rate replaces the exam's price.
    {
        PriceRule r;
        // It covers the exam departments plus "AU" and is added after their rate rules, so it runs
        // later in the table's order.
        r.departments = kExamDepartments + QStringList{QStringLiteral("AU")};
        r.companyItems = When::Yes;
        r.from = PriceFrom::CompanyRate;
        t << r;
    }
    // Other revenue.
    t << pricing::OtherRevenueRules();
    return t;
}

} // namespace

int departmentSearchKind(const QString& department)
{
    // A drug department answers 0 before its catalogue kind is looked at.
    return pricing::isDrugDepartment(department) ? 0 : pricing::itemSearchKindOf(department);
}

bool alwaysPicksFromList(const QString& department) { return kPickListDepartments.contains(department); }

bool isStockRow(const QString& department, const QString& location)
{
    // For example, "DA" with no location is stock, while "EM" with a location of only spaces is
    // not, because the location is trimmed.
    return alwaysPicksFromList(department) || !location.trimmed().isEmpty();
}

QString pickListLocation(const QString& department, const QString& rowLocation)
{
    return department == QLatin1String("RS") ? RecoveryRoomListLocation() : rowLocation;
}

data::Money stockItemPrice(const QString& idNum, data::Money sellingPriceIn, data::Money sellingPriceOut)
{
    // For example, "12345B " is trimmed to "12345B" and takes the out-patient price; "12345" takes
    // the in-patient price.
    return idNum.trimmed().endsWith(u'B') ? sellingPriceOut : sellingPriceIn;
}

const QVector<pricing::PriceRule>& ReceivablePriceRules()
{
    static const QVector<pricing::PriceRule> rules = priceRules();
    return rules;
}

}
