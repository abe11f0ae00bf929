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
        PriceRule r;
        r.socialized = When::Yes;
        r.outPatient = When::Yes;
        r.hmo = When::Yes; r.er = When::Yes; r.from = PriceFrom::HmoFixedRate; r.letter = u'I'; t << r;
        r.er = When::No; r.letter = u'H'; t << r;
        r.hmo = When::No; r.er = When::Any; r.from = PriceFrom::FixedRate; r.letter = u'A'; t << r;
        r.outPatient = When::No;
        // The intensive-care rates of other revenue are kept with the physical-therapy exams.
        r.hmo = When::Yes; r.icu = When::Yes; r.from = PriceFrom::HmoIcuRate; t << r;
        r.icu = When::No; r.from = PriceFrom::HmoClassRate; r.lastClass = u'J'; t << r;
        r.hmo = When::No; r.icu = When::Yes; r.from = PriceFrom::IcuRate; t << r;
        r.icu = When::No; r.from = PriceFrom::ClassRate; t << r;
        r = PriceRule();
        r.socialized = When::No;
        r.outPatient = When::Yes;
        r.er = When::Yes; r.from = PriceFrom::FixedRate; r.letter = u'I'; t << r;
        r.er = When::No; r.letter = u'A'; t << r;
        r.outPatient = When::No; r.er = When::Any; r.from = PriceFrom::ClassRate; r.lastClass = u'J'; t << r;
        return t;
    }();
    return rules;
}

}
