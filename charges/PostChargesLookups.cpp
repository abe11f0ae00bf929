// Holds frmPostCharges's item lookups (LookupEntryCode, LookupDepartmentItem,
// LookupProfessionalFee).
#include "charges/PostChargesLookups.h"

#include "charges/frmPostCharges.h"
#include "data/AppError.h"
#include "data/DbError.h"
#include "data/Doctors.h"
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
#include "pricing/DepartmentItemSearch.h"
#include "pricing/frmSpecimenEntry.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>

using namespace ChargeGridRow;

namespace {

// A step whose read found no current record is passed over; the lookup goes on.
template <class F>
void step(F&& f)
{
    // Any database error other than "no current record" is thrown on, where departmentItem shows
    // it and puts the row back.
    try {
        f();
    } catch (const DbError& e) {
        if (!IsNoCurrentRecord(e))
            throw;
    }
}

// Throws AppError when the global drug component is absent; inside departmentItem that error is
// shown and the row is restored.
clsDrug& drugComponent()
{
    if (!G.Drug)
        throw AppError(QStringLiteral("The drug component is not available."));
    return *G.Drug;
}

} // namespace

// Hands the charge policy its code lookup; the code is copied because LookupEntryCode takes it by
// reference while the policy passes it as const.
PostChargesLookups::PostChargesLookups(frmPostCharges& window) : QObject(&window), w(window)
{
    w.Charge->LookupEntryCode = [this](const QString& code, bool isDoctorFee) {
        QString c = code;
        LookupEntryCode(c, isDoctorFee);
    };
}

QString PostChargesLookups::cell(int row, int col) const { return w.grdTable->TextMatrix(row, col); }

void PostChargesLookups::setCell(int row, int col, const QString& text) { w.grdTable->setTextMatrix(row, col, text); }

// The editor is hidden first; the new cell is entered only when MoveToNextEntryCell reports that a
// move happened.
void PostChargesLookups::moveOn()
{
    GridEntryEngine& e = *w.Entry;
    e.HideCellEditor();
    if (e.MoveToNextEntryCell())
        e.grdTable_EnterCell();
}

// For a doctor fee, the three lock flags from Price on are saved and put back at the end, except
// after a found fee, where the amount is left open for the fee to be typed.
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

    // The lookup runs only from the Code column; from any other column only the locks change.
    if (w.grdTable->Col() == Code) {
        if (isDoctorFee) {
            if (LookupProfessionalFee(code)) {
                e.grdTable_LeaveCell();
                w.Charge->MoveToAmountCell();
                e.PutTextBox();
                return;
            }
            MsgBox(QStringLiteral("Invalid Code"), vbOKOnly);
        } else {
            const Outcome outcome = departmentItem(code).outcome;
            // Found moves on. A refused lookup stays in the cell. A miss after the stock step has
            // found a drug still checks that drug's stock.
            if (outcome == Outcome::Found) {
                moveOn();
            } else if (outcome == Outcome::NotFound && m_stockItemLooked) {
                const clsDrugItem& drug = drugComponent().Drug;
                // With nothing on hand, the row's code, description and price are emptied and the
                // editor stays on the cell.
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

// Searches the doctor listing; a hit fills the code and the fee line, leaves the price blank and
// sets the quantity to 1.
bool PostChargesLookups::LookupProfessionalFee(QString& code)
{
    clsCodeSearch& search = CodeSearchComponent();
    search.SearchMode = true;
    if (!search.SearchListing(code, csDoctor))
        return false;
    const int row = w.grdTable->Row();
    const clsDoctorRecord& dr = search.DoctorRecord;
    setCell(row, Code, dr.ResultCode);
    setCell(row, Description, data::doctorFeeLine(dr.LastName, dr.FirstName));
    setCell(row, Price, QString());
    setCell(row, Quantity, QStringLiteral("1"));
    return true;
}

// A refused lookup and a miss both give no item; only Found carries one.
std::optional<pricing::ItemFound> PostChargesLookups::LookupDepartmentItem(QString& code)
{
    const Looked looked = departmentItem(code);
    if (looked.outcome != Outcome::Found)
        return std::nullopt;
    return looked.item;
}

// Every column of the row is saved first, so that a DbError or AppError can put the row back to
// its earlier text.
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
        const QString department = cell(row, Department);
        pricing::ItemPricingSetup pricingSetup;
        // Missing records are passed over inside the pricing lookup rather than stopping it.
        pricingSetup.passOverMissingRecords = true;
        const std::optional<pricing::ItemFound> looked =
            ::LookupDepartmentItem(department, code, pricing::itemSearchKindOf(department),
                                   {w.txtId->text(), w.RateClass(), w.CanAddItems(), w.CompanyAccountNum()}, pricingSetup);
        const bool isFound = looked.has_value();
        const pricing::ItemFound found = looked.value_or(pricing::ItemFound());

        const bool labSpecimen = department == QLatin1String("LB") && G.IsAllowShowLabSpecimen;
        // A code nobody found still gets the typed exam's specimen and section.
        if (labSpecimen && !isFound) {
            const QString typed = cell(row, Code);
            step([&] { setCell(row, Specimen, ChooseLabSpecimen(typed)); });
            step([&] { setCell(row, LabSection, GetLabSectionID(typed)); });
        }

        // The stock step runs only for rows whose department set a location, and it runs whether
        // or not the item was found. A refusal returns without restoring, because the step has
        // already cleared the cells it owns.
        if (!cell(row, Location).isEmpty()) {
            const Stock stock = stockItemStep(row);
            if (stock == Stock::Refused)
                return {Outcome::Refused, {}};
        }

        if (!isFound)
            return {};
        // The policy may decline the found item; that counts as a miss.
        if (!w.Charge->takeFoundItem(found))
            return {};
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
    // Reached only after a caught error; any other exception type is left to propagate without
    // restoring the row.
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
    // With the inventory switch on, the patient id is also passed to the drug search.
    const bool isFound = w.InventorySwitchOn() ? drug.SearchDrug(w.txtEntry, location, QVariant(), w.txtId->text())
                                               : drug.SearchDrug(w.txtEntry, location);
    if (!isFound) {
        MsgBox(QStringLiteral("Code Not Exists!"), vbOKOnly);
        return Stock::NotFound;
    }

    LoadHospitalSettings();
    // Answering No to the formulary question empties the code, description, price and quantity,
    // and the lookup is refused.
    if (G.ActivatePNF && IsHemodialysisClassification(drug.DrugCode) && IsValidPHICPatient(w.txtId->text())
        && !IsPNFDrug(drug.DrugCode)) {
        if (MsgBox(drug.DrugName + QStringLiteral(" is not under PNF List. Do you want to Proceed?"), vbYesNo | vbQuestion)
            == vbNo) {
            for (int col : {Code, Description, Price, Quantity})
                setCell(row, col, QString());
            return Stock::Refused;
        }
    }

    // For pharmacy departments, a chosen dosage sets the quantity from its frequency. For example,
    // a frequency of 3 with 2 on hand is refused. If no dosage is chosen, the quantity is left as
    // it was.
    if (IsPharmacyRevenue(cell(row, Department))) {
        clsCodeSearch& search = CodeSearchComponent();
        QString none;
        if (search.SearchListing(none, csDosage)) {
            setCell(row, DosageID, search.DosageRecord.ResultCode);
            setCell(row, Quantity, data::plainNumber(search.DosageRecord.Frequency));
            if (drug.Invent.StockOnHand < leadingNumber(cell(row, Quantity))) {
                MsgBox(QStringLiteral("There is no stock left for ") + drug.DrugName
                           + QStringLiteral(". The system can't process the specified item."),
                       vbCritical, QStringLiteral("Notification"));
                // Every column from Code through WithItems is emptied, and the grid returns to the
                // Code column.
                for (int col = Code; col <= WithItems; ++col)
                    setCell(row, col, QString());
                w.txtEntry->clear();
                w.grdTable->setCol(Code);
                return Stock::Refused;
            }
        }
    }

    w.txtEntry->setText(drug.DrugCode);
    // A drug code already charged on another row is refused with a message; its code is not
    // written and the description is blanked.
    if (w.Charge->Check_Code(w.txtEntry->text())) {
        MsgBox(QStringLiteral("Can't charge the same Medicine/Supply !"), vbOKOnly);
        setCell(row, Description, QString());
    } else {
        setCell(row, Code, drug.DrugCode);
        setCell(row, Description, drug.DrugName);
        // A patient id ending in "B" is priced at the out-patient selling price; any other id uses
        // the in-patient price.
        setCell(row, Price, (w.txtId->text().endsWith(u'B') ? drug.Invent.SellingPriceOut : drug.Invent.SellingPriceIn).plainText());
        setCell(row, WithItems, location);
    }
    // The flag is set even for a duplicate code, so a later miss still checks this drug's stock.
    m_stockItemLooked = true;
    return Stock::Done;
}
