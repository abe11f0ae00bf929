#include "charges/PostChargesLookups.h"

#include "charges/frmPostCharges.h"
#include "data/AppError.h"
#include "data/DbError.h"
#include "data/Formats.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "platform/rules/clsDrug.h"
#include "platform/DrugPickList.h"
#include "platform/clsCodeSearch.h"
#include "pricing/rules/modDrugChecks.h"
#include "pricing/rules/modHospitalSettings.h"
#include "pricing/rules/modMarkup.h"
#include "pricing/rules/modPricingLookups.h"
#include "pricing/frmSpecimenEntry.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>

using namespace ChargeGridRow;

namespace {

struct DepartmentKind {
    const char* department;
    int kind;
};

// The exam catalogues by department; any other department's items are other revenue.
constexpr DepartmentKind kKinds[] = {
    {"LB", csLabExam}, {"PA", csRTSExam},     {"PT", csPTExam},     {"XR", csXRayExam}, {"CT", csCTExam},
    {"US", csUltraSound}, {"AU", csAudioExam}, {"NU", csNuclearExam}, {"HS", csHSExam},
};

pricing::RateCard card(const clsRateRecord& r)
{
    return pricing::RateCard::of({r.RateA, r.RateB, r.RateC, r.RateD, r.RateE, r.RateF, r.RateG, r.RateH, r.RateI, r.RateJ});
}

template <class R>
FoundItem found(const R& record, QString R::*description)
{
    return {record.ResultCode, record.*description, card(record), QString()};
}

// A step whose read found no current record is passed over; the lookup goes on.
template <class F>
void step(F&& f)
{
    try {
        f();
    } catch (const DbError& e) {
        if (!IsNoCurrentRecord(e))
            throw;
    }
}

clsCodeSearch& codeSearch()
{
    if (!G.CodeSearch)
        throw AppError(QStringLiteral("The code search component is not available."));
    return *G.CodeSearch;
}

clsDrug& drugComponent()
{
    if (!G.Drug)
        throw AppError(QStringLiteral("The drug component is not available."));
    return *G.Drug;
}

} // namespace

int ItemSearchKindOf(const QString& department)
{
    for (const DepartmentKind& k : kKinds)
        if (department == QLatin1String(k.department))
            return k.kind;
    return csOtherRevenue;
}

FoundItem FoundItemOf(const clsCodeSearch& s, int kind)
{
    switch (kind) {
    case csLabExam: {
        FoundItem f = found(s.LABExamRecord, &clsLabExamRecord::LabExam);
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
    default: return found(s.OtherRevenueRecord, &clsOtherRevenueRecord::OtherRevenue);
    }
}

PostChargesLookups::PostChargesLookups(frmPostCharges& window) : QObject(&window), w(window)
{
    w.Entry->LookupEntryCode = [this](const QString& code, bool isDoctorFee) {
        QString c = code;
        LookupEntryCode(c, isDoctorFee);
    };
}

QString PostChargesLookups::cell(int row, int col) const { return w.grdTable->TextMatrix(row, col); }

void PostChargesLookups::setCell(int row, int col, const QString& text) { w.grdTable->setTextMatrix(row, col, text); }

void PostChargesLookups::moveOn()
{
    GridEntryEngine& e = *w.Entry;
    e.HideCellEditor();
    if (e.MoveToNextEntryCell())
        e.grdTable_EnterCell();
}

void PostChargesLookups::LookupEntryCode(QString& code, bool isDoctorFee)
{
    GridEntryEngine& e = *w.Entry;
    bool kept[3] = {};
    if (isDoctorFee) {
        // The fee is typed into the amount: price and quantity stay shut.
        for (int i = 0; i < 3; ++i)
            kept[i] = e.Locked[Price + i];
        e.Locked[Price] = true;
        e.Locked[Quantity] = true;
        e.Locked[Amount] = false;
    } else {
        e.Locked[Quantity] = false;
        e.Locked[Amount] = true;
    }

    if (w.grdTable->Col() == Code) {
        if (isDoctorFee) {
            if (LookupProfessionalFee(code)) {
                e.grdTable_LeaveCell();
                e.MoveToAmountCell();
                e.PutTextBox();
                return;
            }
            MsgBox(QStringLiteral("Invalid Code"), vbOKOnly);
        } else {
            const Outcome outcome = departmentItem(code).outcome;
            if (outcome == Outcome::Found) {
                moveOn();
            } else if (outcome == Outcome::NotFound && m_stockItemLooked) {
                const clsDrugItem& drug = drugComponent().Drug;
                if (drug.Invent.StockOnHand <= 0) {
                    MsgBox(drug.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                           vbCritical, QStringLiteral("Notification"));
                    const int row = w.grdTable->Row();
                    w.grdTable->viewport()->update();
                    w.txtEntry->clear();
                    for (int col : {Code, Description, Price})
                        setCell(row, col, QString());
                    return;
                }
                moveOn();
            }
        }
    }
    if (isDoctorFee)
        for (int i = 0; i < 3; ++i)
            e.Locked[Price + i] = kept[i];
}

bool PostChargesLookups::LookupProfessionalFee(QString& code)
{
    clsCodeSearch& search = codeSearch();
    search.SearchMode = true;
    if (!search.SearchListing(code, csDoctor))
        return false;
    const int row = w.grdTable->Row();
    const clsDoctorRecord& dr = search.DoctorRecord;
    setCell(row, Code, dr.ResultCode);
    setCell(row, Description, QStringLiteral("(PF) DR. ") + dr.LastName + QStringLiteral(", ") + dr.FirstName);
    setCell(row, Price, QString());
    setCell(row, Quantity, QStringLiteral("1"));
    return true;
}

std::optional<pricing::ItemFound> PostChargesLookups::LookupDepartmentItem(QString& code)
{
    const Looked looked = departmentItem(code);
    if (looked.outcome != Outcome::Found)
        return std::nullopt;
    return looked.item;
}

PostChargesLookups::Looked PostChargesLookups::departmentItem(QString& code)
{
    const int row = w.grdTable->Row();
    // A lookup that finds nothing must not check the stock of a drug found before.
    m_stockItemLooked = false;
    // On an error the row goes back to what it held.
    QStringList before;
    for (int c = 0; c < w.grdTable->Cols(); ++c)
        before << cell(row, c);

    try {
        clsCodeSearch& search = codeSearch();
        const QString department = cell(row, Department);
        search.SearchMode = true;
        search.OtherSectionID = department;

        bool isFound = false;
        pricing::ItemFound found;
        const int kind = ItemSearchKindOf(department);
        if (search.SearchListing(code, kind)) {
            isFound = true;
            const FoundItem item = FoundItemOf(search, kind);
            found.code = item.code;
            found.description = item.description;
            if (kind == csLabExam)
                found.labSection = item.labSection;
            if (kind == csOtherRevenue)
                step([] { LoadHospitalSettings(); });
            pricing::DbPriceFacts facts(w.txtId->text(), item.code, department, w.CompanyAccountNum());
            const pricing::PriceQuery query{department, item.code, item.rates, w.txtId->text(), w.RateClass(), w.CanAddItems()};
            const pricing::PriceOptions options{G.AllowHmoSocializedPricing, G.IsAllowHMOPriceToAllPatients,
                                                G.IsAllowAssessmentRateG};
            pricing::PricedItem priced;
            step([&] { priced = pricing::PriceItem(query, options, facts); });
            found.basePrice = priced.price;
            found.price = priced.price;
            found.zeroPrice = priced.zeroPrice;
            pricing::noteItemLookup(found);
            if (G.IsAllowNewStatRate)
                step([&] { found.price = pricing::markedUpPrice(found); });
        }

        const bool labSpecimen = department == QLatin1String("LB") && G.IsAllowShowLabSpecimen;
        // A code nobody found still gets the typed exam's specimen and section.
        if (labSpecimen && !isFound) {
            const QString typed = cell(row, Code);
            step([&] { setCell(row, Specimen, ChooseLabSpecimen(typed)); });
            step([&] { setCell(row, LabSection, GetLabSectionID(typed)); });
        }

        if (!cell(row, Location).isEmpty()) {
            const Stock stock = stockItemStep(row);
            if (stock == Stock::Refused)
                return {Outcome::Refused, {}};
        }

        if (!isFound)
            return {};
        if (w.Entry->IsDuplicateItem(row, cell(row, Department), found.code)) {
            MsgBox(QStringLiteral("Exam already selected."), vbExclamation, QStringLiteral("Assessment"));
            w.Entry->grdTable_LeaveCell();
            setCell(row, w.grdTable->Col(), QString());
            w.Entry->grdTable_EnterCell();
            return {};
        }
        setCell(row, Code, found.code);
        setCell(row, Description, found.description);
        setCell(row, Price, data::formatMoney(found.price, data::fmt::Amount));
        setCell(row, ZeroPrice, found.zeroPrice ? QStringLiteral("Y") : QStringLiteral("N"));
        if (labSpecimen) {
            // Asked once, for the exam found; its section with it.
            setCell(row, Specimen, ChooseLabSpecimen(found.code));
            setCell(row, LabSection, found.labSection.value_or(QString()).trimmed());
        }
        return {Outcome::Found, found};
    } catch (const DbError& e) {
        MsgBox(e.message(), vbCritical);
    } catch (const AppError& e) {
        MsgBox(e.message(), vbCritical);
    }
    for (int c = 0; c < before.size(); ++c)
        setCell(row, c, before[c]);
    return {Outcome::Refused, {}};
}

PostChargesLookups::Stock PostChargesLookups::stockItemStep(int row)
{
    // The drug components take the location by reference; they only read it.
    QString location = cell(row, Location);
    pricing::noteRevenueLocation(location);

    // A positive number is a code; anything else is looked for in the pick list.
    if (!(leadingNumber(w.txtEntry->text()) > 0)) {
        if (!G.DrugList)
            throw AppError(QStringLiteral("The drug list component is not available."));
        G.DrugList->ShowList(w.txtEntry, false, location);
    }

    clsDrugItem& drug = drugComponent().Drug;
    const bool isFound = w.InventorySwitchOn() ? drug.SearchDrug(w.txtEntry, location, QVariant(), w.txtId->text())
                                               : drug.SearchDrug(w.txtEntry, location);
    if (!isFound) {
        MsgBox(QStringLiteral("Code Not Exists!"), vbOKOnly);
        return Stock::NotFound;
    }

    LoadHospitalSettings();
    if (G.ActivatePNF && IsHemodialysisClassification(drug.DrugCode) && IsValidPHICPatient(w.txtId->text())
        && !IsPNFDrug(drug.DrugCode)) {
        if (MsgBox(drug.DrugName + QStringLiteral(" is not under PNF List. Do you want to Proceed?"), vbYesNo | vbQuestion)
            == vbNo) {
            for (int col : {Code, Description, Price, Quantity})
                setCell(row, col, QString());
            return Stock::Refused;
        }
    }

    if (IsPharmacyRevenue(cell(row, Department))) {
        clsCodeSearch& search = codeSearch();
        QString none;
        if (search.SearchListing(none, csDosage)) {
            setCell(row, DosageID, search.DosageRecord.ResultCode);
            setCell(row, Quantity, data::plainNumber(search.DosageRecord.Frequency));
            if (drug.Invent.StockOnHand < leadingNumber(cell(row, Quantity))) {
                MsgBox(QStringLiteral("There is no stock left for ") + drug.DrugName
                           + QStringLiteral(". The system can't process the specified item."),
                       vbCritical, QStringLiteral("Notification"));
                for (int col = Code; col <= WithItems; ++col)
                    setCell(row, col, QString());
                w.txtEntry->clear();
                w.grdTable->setCol(Code);
                return Stock::Refused;
            }
        }
    }

    w.txtEntry->setText(drug.DrugCode);
    if (w.Entry->Check_Code(w.txtEntry->text())) {
        MsgBox(QStringLiteral("Can't charge the same Medicine/Supply !"), vbOKOnly);
        setCell(row, Description, QString());
    } else {
        setCell(row, Code, drug.DrugCode);
        setCell(row, Description, drug.DrugName);
        setCell(row, Price, (w.txtId->text().endsWith(u'B') ? drug.Invent.SellingPriceOut : drug.Invent.SellingPriceIn).plainText());
        setCell(row, WithItems, location);
    }
    m_stockItemLooked = true;
    return Stock::Done;
}
