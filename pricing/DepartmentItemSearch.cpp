/*
 * Turns a department's code search into a priced item. LookupDepartmentItem sets up the shared
 * code-search component and searches one listing. It then converts that listing's record with
 * FoundItemOf and hands it to pricing::priceDepartmentItem.
 */
#include "pricing/DepartmentItemSearch.h"

#include "data/AppError.h"
#include "data/Globals.h"
#include "platform/clsCodeSearch.h"

namespace {

pricing::RateCard card(const clsRateRecord& r)
{
    // The ten rates, RateA to RateJ, go into the rate card in that order.
    return pricing::RateCard::of({r.RateA, r.RateB, r.RateC, r.RateD, r.RateE, r.RateF, r.RateG, r.RateH, r.RateI, r.RateJ});
}

template <class R>
pricing::CatalogueItem found(const R& record, QString R::*description)
{
    // The pointer to member picks each record type's description field; the fourth field is left
    // empty.
    return {record.ResultCode, record.*description, card(record), QString()};
}

} // namespace

pricing::CatalogueItem FoundItemOf(const clsCodeSearch& s, int kind)
{
    switch (kind) {
    case csLabExam: {
        pricing::CatalogueItem f = found(s.LABExamRecord, &clsLabExamRecord::LabExam);
        // Only lab exams carry a section.
        f.labSection = s.LABExamRecord.LabSectionID;
        return f;
    }
    case csRTSExam: return found(s.RTSExamRecord, &clsRTSExamRecord::RtsExam);
    case csPTExam: return found(s.PTExamRecord, &clsPTExamRecord::PTExam);
    case csXRayExam: return found(s.XRayExamRecord, &clsXRayExamRecord::XrayExam);
    case csCTExam: return found(s.CTExamRecord, &clsCTExamRecord::ctExam);
    case csUltraSound: return found(s.UltraSoundRecord, &clsUltraSoundRecord::UltraExam);
    case csAudioExam: return found(s.AudioExamRecord, &clsAudioExamRecord::AudioExam);
    case csNuclearExam: return found(s.NuclearExamRecord, &clsNuclearExamRecord::nuclearExam);
    case csHSExam: return found(s.HSExamRecord, &clsHSExamRecord::hsExam);
    // Any kind not listed reads the other-revenue record.
    default: return found(s.OtherRevenueRecord, &clsOtherRevenueRecord::OtherRevenue);
    }
}

std::optional<pricing::ItemFound> LookupDepartmentItem(const QString& department, QString& code, int kind,
                                                       const pricing::ItemPatient& patient,
                                                       const pricing::ItemPricingSetup& setup)
{
    clsCodeSearch& search = CodeSearchComponent();
    // These settings stay on the shared component after the call.
    search.SearchMode = true;
    search.OtherSectionID = department;
    // Kind 0 answers nothing, without searching.
    if (kind == 0 || !search.SearchListing(code, kind))
        return std::nullopt;
    return pricing::priceDepartmentItem(department, kind, FoundItemOf(search, kind), patient, setup);
}
