#include "assessment/rules/AssessmentPricing.h"

#include "charges/rules/PostChargesRules.h"
#include "pricing/rules/DepartmentItems.h"

// Only the component's kind numbers, not the component.
#include "platform/rules/CodeSearchCatalogue.h"

#include <QStringList>

namespace assessment {

namespace {

bool isOneOf(const QString& code, std::initializer_list<const char*> list)
{
    for (const char* c : list)
        if (code == QLatin1String(c))
            return true;
    return false;
}

const QStringList kExamDepartments = {QStringLiteral("LB"), QStringLiteral("PA"), QStringLiteral("PT"),
                                      QStringLiteral("XR"), QStringLiteral("CT"), QStringLiteral("US"),
                                      QStringLiteral("AU"), QStringLiteral("NU"), QStringLiteral("HS")};

} // namespace

int SearchKindOf(const QString& department)
{
    // Drugs and supplies: their codes are found by the drug components, not here.
    return pricing::isDrugDepartment(department) ? 0 : pricing::itemSearchKindOf(department);
}

bool IsExamKind(int kind) { return kind != 0 && kind != csOtherRevenue; }

bool AlwaysUsesPickList(const QString& department)
{
    return isOneOf(department, {"DA", "RS", "DZ", "MN", "LC", "LM"});
}

QString PickListLocation(const QString& department, const QString& rowLocation)
{
    return department == QLatin1String("RS") ? QStringLiteral("134") : rowLocation;
}

bool IsFreeAmountDepartment(const QString& revenueId, const QString& withItems, bool searchInventory)
{
    return !charges::departmentTakesItemCode(withItems, searchInventory, revenueId);
}

const QVector<pricing::PriceRule>& AssessmentPriceRules()
{
    using pricing::PriceFrom;
    using pricing::PriceRule;
    using pricing::When;
    static const QVector<PriceRule> rules = [] {
        QVector<PriceRule> t;
        // Exams, and the start rate of other revenue: one column for every patient.
        for (const QStringList& departments : {kExamDepartments, QStringList()}) {
            PriceRule r;
            r.departments = departments;
            r.from = PriceFrom::FixedRate;
            r.rateG = When::No;
            r.letter = u'A';
            t << r;
            r.rateG = When::Yes;
            r.letter = u'G';
            t << r;
        }
        // Other revenue by the patient; a class outside A to J keeps the start rate.
        t << pricing::OtherRevenueRules();
        return t;
    }();
    return rules;
}

}
