#include "assessment/rules/AssessmentPricing.h"

// Only the component's kind numbers, not the component.
#include "platform/CodeSearchCatalogue.h"

#include <QStringList>

namespace assessment {

namespace {

struct DepartmentKind {
    const char* department;
    int kind;
};

// First match wins; a department not listed is searched as other revenue.
constexpr DepartmentKind kSearchKinds[] = {
    {"LB", csLabExam},     {"PA", csRTSExam},  {"PT", csPTExam},
    {"XR", csXRayExam},    {"CT", csCTExam},   {"US", csUltraSound},
    {"AU", csAudioExam},   {"NU", csNuclearExam}, {"HS", csHSExam},
    // Drugs and supplies: their codes are found by the drug components, not here.
    {"PH", 0}, {"DA", 0}, {"MN", 0}, {"LM", 0}, {"LC", 0}, {"RS", 0}, {"UR", 0},
};

bool isOneOf(const QString& code, std::initializer_list<const char*> list)
{
    for (const char* c : list)
        if (code == QLatin1String(c))
            return true;
    return false;
}

bool isClassLetter(const QString& letter)
{
    return letter.size() == 1 && letter.at(0) >= QLatin1Char('A') && letter.at(0) <= QLatin1Char('J');
}

} // namespace

int SearchKindOf(const QString& department)
{
    for (const DepartmentKind& d : kSearchKinds)
        if (department == QLatin1String(d.department))
            return d.kind;
    return csOtherRevenue;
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
    if (withItems == QLatin1String("Y") || searchInventory || revenueId == QLatin1String("MD"))
        return false;
    return !isOneOf(revenueId, {"LB", "XR", "CT", "US", "HS", "AU", "PA", "NU", "PT", "DA", "DZ", "MN", "UR"});
}

QString StartRateLetter(bool rateG) { return rateG ? QStringLiteral("G") : QStringLiteral("A"); }

RateRule OtherRevenueRateRule(bool socializedPricing, bool outPatient, const QString& roomClass,
                              const PatientQuestions& ask)
{
    const QString cls = roomClass.trimmed();
    // By the room class, or the start rate for a class the item has no column of.
    auto byClass = [&](RateFrom from) {
        return isClassLetter(cls) ? RateRule{from, cls} : RateRule{RateFrom::StartRate, {}};
    };
    if (socializedPricing) {
        if (outPatient) {
            if (!ask.isHmoAccount())
                return {RateFrom::Column, QStringLiteral("A")};
            return {RateFrom::HmoRate, ask.isERPatient() ? QStringLiteral("I") : QStringLiteral("H")};
        }
        if (ask.isHmoAccount())
            return ask.isInICU() ? RateRule{RateFrom::PTHmoIcu, {}} : byClass(RateFrom::HmoRate);
        return ask.isInICU() ? RateRule{RateFrom::PTIcu, {}} : byClass(RateFrom::Column);
    }
    if (outPatient)
        return {RateFrom::Column, ask.isERPatient() ? QStringLiteral("I") : QStringLiteral("A")};
    return byClass(RateFrom::Column);
}

}
