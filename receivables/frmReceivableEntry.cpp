/*
 * Builds the receivable charge window on ChargeWindow and hands receivables::ReceivableEntry the
 * program's lookups as callbacks, so the rules reach doctor, item, stock, dosage and specimen
 * searches only through Components. Form_Load loads the patient, sets up the entry and revenue
 * grids, and then gives the rules the patient's id, rate class, item allowance and company
 * account. The packages button settles any typed value before adding a package, then recomputes
 * the gross.
 */
#include "receivables/frmReceivableEntry.h"

#include "receivables/rules/ReceivableEntry.h"
#include "receivables/rules/ReceivableList.h"

#include "charges/posting/ChargeCancel.h"
#include "charges/posting/ChargePosting.h"
#include "charges/rules/ChargeGridRow.h"
#include "charges/rules/PostChargesRules.h"
#include "data/AppError.h"
#include "data/Formats.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "patients/SharedChecks.h"
#include "platform/DrugPickList.h"
#include "platform/ReportError.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "platform/rules/CodeSearchCatalogue.h"
#include "platform/rules/clsDrug.h"
#include "pricing/DepartmentItemSearch.h"
#include "pricing/RevenueLegend.h"
#include "pricing/frmOPDPackage.h"
#include "pricing/frmSearch.h"
#include "pricing/frmSpecimenEntry.h"
#include "pricing/rules/modHospitalSettings.h"
#include "pricing/rules/modPricingLookups.h"
#include "reporting/modReports.h"
#include "rights/rules/CurrentRevenue.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/FormParts.h"
#include "ui/GridCells.h"
#include "ui/KeyFilters.h"
#include "ui/Layout.h"
#include "ui/TypedKeys.h"
#include "ui/WaitCursor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace ChargeGridRow;

namespace {

const QString kTitle = QStringLiteral("ReceivableEntry");

} // namespace

frmReceivableEntry::frmReceivableEntry(QWidget* parent)
    : ChargeWindow(QStringLiteral("frmReceivableEntry"), kTitle, Options{}, parent)
{
    layOut();

    // The program's searches and components, as the receivable rules ask for them.
    receivables::Components c;
    c.revenueSearch = &frmSearch::Ask;
    // Each lookup switches the shared code search component into search mode and returns nullopt
    // when the listing finds nothing.
    c.findDoctor = [](const QString& code) -> std::optional<receivables::DoctorFound> {
        clsCodeSearch& search = CodeSearchComponent();
        search.SearchMode = true;
        QString c = code;
        if (!search.SearchListing(c, csDoctor))
            return std::nullopt;
        const clsDoctorRecord& d = search.DoctorRecord;
        return receivables::DoctorFound{d.ResultCode, d.LastName, d.FirstName};
    };
    c.findItem = [](const QString& department, const QString& code, int kind) -> std::optional<pricing::CatalogueItem> {
        clsCodeSearch& search = CodeSearchComponent();
        search.SearchMode = true;
        search.OtherSectionID = department;
        QString c = code;
        if (!search.SearchListing(c, kind))
            return std::nullopt;
        return FoundItemOf(search, kind);
    };
    c.pickFromList = [](const QString& typed, const QString& location) {
        // When the drug list component is missing, the lambda throws AppError instead of returning
        // an empty pick.
        if (!G.DrugList)
            throw AppError(QStringLiteral("The drug list component is not available."));
        QString text = typed;
        QString at = location;
        return G.DrugList->ShowList(text, false, at);
    };
    // It captures this, so m_inventorySwitch and the patient id in txtId are read at call time;
    // with the switch on, the patient id goes to the search as well.
    c.searchStock = [this](const QString& code, const QString& location) -> std::optional<receivables::StockFound> {
        if (!G.Drug)
            throw AppError(QStringLiteral("The drug component is not available."));
        clsDrugItem& drug = G.Drug->Drug;
        QString at = location;
        const bool found = m_inventorySwitch ? drug.SearchDrug(code, at, QVariant(), txtId->text()) : drug.SearchDrug(code, at);
        if (!found)
            return std::nullopt;
        return receivables::StockFound{drug.DrugCode, drug.DrugName, drug.Invent.SellingPriceIn, drug.Invent.SellingPriceOut,
                                       drug.Invent.StockOnHand};
    };
    // The dosage listing starts from empty search text.
    c.pickDosage = []() -> std::optional<receivables::DosageFound> {
        clsCodeSearch& search = CodeSearchComponent();
        search.SearchMode = true;
        QString none;
        if (!search.SearchListing(none, csDosage))
            return std::nullopt;
        return receivables::DosageFound{search.DosageRecord.ResultCode, search.DosageRecord.Frequency};
    };
    c.chooseSpecimen = [](const QString& exam) { return ChooseLabSpecimen(exam); };
    // Constructing the rules installs their enter rules, code lookup, non-fixed-rate test and
    // package-row handler into Charge's policy.
    Rules = std::make_unique<receivables::ReceivableEntry>(*Charge, std::move(c));
    wireEvents();
}

// Defined here, where ReceivableEntry is a complete type, so the unique_ptr can destroy it.
frmReceivableEntry::~frmReceivableEntry() = default;

void frmReceivableEntry::wireEvents()
{
    ui::on(cmdPackages, &QPushButton::clicked, this, &frmReceivableEntry::cmdPackages_Click);
}

// ---- Opening and loading ----

frmReceivableEntry* frmReceivableEntry::OpenForHandedOverPatient(const SelectedPatient& patient)
{
    return openCharging<frmReceivableEntry>(patient);
}

void frmReceivableEntry::Form_Load()
{
    m_patientFound = LoadPatientInfo();
    m_patientType = txtInOut->text().trimmed();
    SetupEntryGrid(receivables::ReceivableLayout());
    txtGross->clear();
    SetupRevenueGrid();
    LoadRevenueList();
    cmdSave->setEnabled(true);
    cmdPackages->setEnabled(true);
    // The list grid gets seven columns after the grids are set up.
    mshflexList->setCols(7);
    // The switch is read again on each load; searchStock uses it.
    m_inventorySwitch = IsInventorySwitchOn();
    // The rules get the patient only after it is loaded, so items are priced with this load's id,
    // rate class and company account.
    Rules->setPatient({txtId->text(), m_rateClass, m_canAddItems, m_companyAccountNum});
    txtDoctorID->setFocus();
}

// ---- Packages ----

void frmReceivableEntry::cmdPackages_Click()
{
    // A value typed over a cell and not entered is taken first, as a click elsewhere
    // takes it; a code goes back: a package fills a blank first row, and its rows must
    // not be undone afterwards.
    if (!Entry->leaveTypingForButton())
        return;
    Charge->settleTypedKey();
    // The package's rows take their department's columns, as if typed (the receivable
    // rules complete each one).
    if (const std::optional<pricing::PackagePick> package = ShowPackagePicker(this))
        Charge->addPackage(*package, charges::PackageLayout::Assessment);
    // The gross is recomputed after the package step even when the picker was cancelled.
    Entry->rowsWrittenBehind(Department, cmdPackages);
    Charge->ComputeGross();
}
