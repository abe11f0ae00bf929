#include "receivables/rules/ReceivableEntry.h"

#include "receivables/rules/ReceivablePricing.h"

#include "charges/rules/ChargeGridRow.h"
#include "charges/rules/ChargeRowRule.h"
#include "charges/rules/ChargeValues.h"
#include "charges/rules/PostChargesRules.h"
#include "data/DbError.h"
#include "data/Doctors.h"
#include "data/Formats.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/Recordset.h"
#include "pricing/rules/ItemLookup.h"
#include "pricing/rules/modDrugChecks.h"
#include "pricing/rules/modHospitalSettings.h"
#include "pricing/rules/modPricingLookups.h"

using namespace ChargeGridRow;
using data::EnterOutcome;
using data::KeyRule;

namespace receivables {

namespace {

const QString kZento = QStringLiteral("ZENTO");
const QString kInvalidCode = QStringLiteral("Invalid Code");

QString yesNo(bool b) { return b ? QStringLiteral("Y") : QStringLiteral("N"); }

QString amountText(data::Money m) { return data::formatMoney(m, data::fmt::Amount); }

// The departments whose stock rows without a location the drug component still finds.
bool searchesInventoryWithoutLocation(const QString& department)
{
    return department == QLatin1String("DZ") || department == QLatin1String("DA") || department == QLatin1String("CS")
        || department == QLatin1String("PH");
}

} // namespace

QVector<data::GridColumn> ReceivableLayout()
{
    // Post Charges' grid without its spare column; the stat column is never shown here.
    QVector<data::GridColumn> columns = PostChargesLayout();
    columns.resize(ReceivableColumns);
    columns[Stat].width = 0;
    return columns;
}

ReceivableEntry::ReceivableEntry(charges::ChargeEntryPolicy& policy, Components components)
    : m_policy(policy), m_components(std::move(components)), m_revenue(m_components.revenueSearch)
{
    m_policy.IsNonFixRate = [](const QString& department, const QString& code) { return IsNonFixRate(department, code); };
    using charges::EnterRule;
    m_policy.enterRule = charges::enterRuleTable({
        {EnterRule::Department, [this] { return departmentEnter(); }},
        {EnterRule::Price, [this] { return priceEnter(); }},
        {EnterRule::Quantity, [this] { return quantityEnter(); }},
        {EnterRule::Amount, [this] { return amountEnter(); }},
        {EnterRule::Stat, [this] { return statEnter(); }},
    });
    m_policy.LookupEntryCode = [this](const QString& code, bool isDoctorFee) { LookupEntryCode(code, isDoctorFee); };
    m_policy.packageRowAdded = [this](int row) { completeFromDepartment(row); };
}

void ReceivableEntry::clearCells(int row, int from, int to)
{
    for (int c = from; c <= to && c < grid().cols(); ++c)
        setCell(row, c, QString());
}

void ReceivableEntry::moveOn()
{
    // The editor leaves the row it filled for the next open cell.
    grid().skipCell();
}

// ---- Enter in a column ----

EnterOutcome ReceivableEntry::departmentEnter()
{
    data::EntryGrid& g = grid();
    const int row = g.row();
    g.setLocked(Amount, true);
    int next = Department;
    // An empty department opens no search: a second Enter would pick its first entry.
    if (!cell(row, Department).trimmed().isEmpty() && m_revenue.ValidateRevenue(cell(row, Department))) {
        const clsRevenueCode& r = m_revenue;
        // Another department than the row had: its item goes with the old department.
        const auto change = m_policy.departmentValidated(row, r.RevenueID());
        if (change == charges::ChargeEntryPolicy::DepartmentChange::Declined) {
            // The charge stays as it was; the editor shows its own department again.
            g.setCol(Department);
            g.enterCell();
            return EnterOutcome::Ended;
        }
        if (change == charges::ChargeEntryPolicy::DepartmentChange::ItemDropped)
            m_policy.ComputeGross();
        setCell(row, Department, r.RevenueID());
        if (cell(row, Code).isEmpty())
            setCell(row, Description, r.Revenue());
        setCell(row, WithItems, r.WithItems());
        setCell(row, ZeroPrice, QStringLiteral("N"));
        setCell(row, StockItem, yesNo(r.SearchInventory()));
        setCell(row, Location, r.LocationID());
        if (charges::departmentTakesItemCode(r.WithItems(), r.SearchInventory(), r.RevenueID())) {
            next = Code;
        } else {
            // A free amount: no item code, the amount typed at once.
            g.setLocked(Amount, false);
            next = Amount;
        }
    }
    g.setCol(next);
    g.enterCell();
    return EnterOutcome::Ended;
}

EnterOutcome ReceivableEntry::priceEnter()
{
    return m_policy.takePrice(grid().row()) ? EnterOutcome::GoOn : EnterOutcome::Ended;
}

EnterOutcome ReceivableEntry::quantityEnter()
{
    data::EntryGrid& g = grid();
    const int row = g.row();
    if (G.ClientName != kZento) {
        if (IsNonFixRate(cell(row, Department), cell(row, Code))) {
            g.setLocked(Price, false);
        } else {
            g.setLocked(Price, true);
            // Once shut here the dosage column stays shut until the window closes.
            g.setLocked(DosageID, true);
        }
    } else if (cell(row, Department) == QLatin1String("LB")) {
        g.setLocked(Stat, false);
        setCell(row, Stat, QStringLiteral("N"));
    } else {
        g.setLocked(Stat, true);
    }
    // One parse of the typed or pasted quantity: an empty one, 0 or a fraction is
    // refused with "Input quantity." and the editor stays on it.
    if (!m_policy.takeQuantity(row))
        return EnterOutcome::Ended;
    ApplyMarkups();
    m_policy.ComputeGross();
    return EnterOutcome::GoOn;
}

EnterOutcome ReceivableEntry::amountEnter()
{
    if (!m_policy.takeAmount(grid().row()))
        return EnterOutcome::Ended;
    m_policy.ComputeGross();
    return EnterOutcome::GoOn;
}

EnterOutcome ReceivableEntry::statEnter()
{
    ApplyMarkups();
    m_policy.ComputeGross();
    return EnterOutcome::GoOn;
}

// ---- The code column ----

void ReceivableEntry::LookupEntryCode(const QString& code, bool isDoctorFee)
{
    data::EntryGrid& g = grid();
    const bool kept[3] = {g.locked(Price), g.locked(Quantity), g.locked(Amount)};
    if (isDoctorFee) {
        g.setLocked(Price, true);
        g.setLocked(Quantity, true);
        g.setLocked(Amount, false);
        if (LookupProfessionalFee(code)) {
            // The fee is typed into the amount; the locks stay for the rows that follow.
            m_policy.MoveToAmountCell();
            g.enterCell();
            return;
        }
        MsgBox(kInvalidCode, vbOKOnly);
        g.setLocked(Price, kept[0]);
        g.setLocked(Quantity, kept[1]);
        g.setLocked(Amount, kept[2]);
        return;
    }

    g.setLocked(Quantity, false);
    g.setLocked(Amount, true);
    const int row = g.row();
    if (LookupDepartmentItem(code) || InventoryItemFound) {
        moveOn();
        return;
    }
    // A stock department without a location: looked up once, in every location.
    if (!m_stockTried && searchesInventoryWithoutLocation(cell(row, Department)) && cell(row, StockItem) == QLatin1String("Y")) {
        if (LookupInventoryItem(cell(row, Code)))
            moveOn();
        else
            MsgBox(kInvalidCode, vbOKOnly);
    }
}

bool ReceivableEntry::LookupProfessionalFee(const QString& code)
{
    const std::optional<DoctorFound> d = m_components.findDoctor ? m_components.findDoctor(code) : std::nullopt;
    if (!d)
        return false;
    const int row = grid().row();
    setCell(row, Code, d->code);
    setCell(row, Description, data::doctorFeeLine(d->lastName, d->firstName));
    setCell(row, Price, QString());
    setCell(row, Quantity, QStringLiteral("1"));
    return true;
}

bool ReceivableEntry::LookupDepartmentItem(const QString& code)
{
    // Each lookup says afresh what it found: nothing of the last one carries over.
    InventoryItemFound = false;
    m_stockTried = false;
    data::EntryGrid& g = grid();
    const int row = g.row();
    const QString department = cell(row, Department);
    QStringList before;
    for (int c = 0; c < g.cols(); ++c)
        before << cell(row, c);

    try {
        const int kind = departmentSearchKind(department);
        std::optional<pricing::ItemFound> found;
        if (kind != 0 && m_components.findItem) {
            if (const std::optional<pricing::CatalogueItem> item = m_components.findItem(department, code, kind)) {
                pricing::ItemPricingSetup setup;
                setup.rules = &ReceivablePriceRules();
                setup.hmoPriceToAllPatients = false;
                setup.passOverMissingRecords = true;
                found = pricing::priceDepartmentItem(department, kind, *item, m_patient, setup);
            }
        }
        if (found) {
            // The duplicate test comes first: a refused exam asks for no specimen.
            if (!m_policy.takeFoundItem(*found))
                return false;
            if (department == QLatin1String("LB") && G.IsAllowShowLabSpecimen) {
                setCell(row, Specimen, m_components.chooseSpecimen ? m_components.chooseSpecimen(found->code) : QString());
                setCell(row, LabSection, found->labSection.value_or(QString()).trimmed());
            }
            return true;
        }
        if (isStockRow(department, cell(row, Location)))
            stockStep(row);
        return false;
    } catch (const DbError& e) {
        MsgBox(e.message(), vbCritical);
    }
    // A failed lookup leaves the row as it was, and nothing else looks the code up.
    for (int c = 0; c < before.size(); ++c)
        setCell(row, c, before[c]);
    InventoryItemFound = false;
    m_stockTried = true;
    return false;
}

void ReceivableEntry::stockStep(int row)
{
    m_stockTried = true;
    data::EntryGrid& g = grid();
    const QString department = cell(row, Department);
    const QString location = cell(row, Location);
    pricing::noteRevenueLocation(location);

    QString code = cell(row, Code).trimmed();
    // A name or nothing is looked for in the pick list; so is every code of the
    // departments that always choose from it.
    if (alwaysPicksFromList(department) || !(leadingNumber(code) > 0)) {
        if (!m_components.pickFromList)
            return;
        code = m_components.pickFromList(code, pickListLocation(department, location)).trimmed();
        if (code.isEmpty())
            return;
        setCell(row, Code, code);
    }

    const std::optional<StockFound> s = m_components.searchStock ? m_components.searchStock(code, location) : std::nullopt;
    DrugFound = s.has_value();
    if (!s) {
        MsgBox(QStringLiteral("Code Not Exists!"), vbOKOnly);
        g.enterCell();
        return;
    }

    LoadHospitalSettings();
    if (G.ActivatePNF && IsHemodialysisClassification(s->code) && IsValidPHICPatient(m_patient.idNum)
        && !IsPNFDrug(s->code)) {
        PNFAnswer = MsgBox(s->name + QStringLiteral(" is not under PNF List. Do you want to Proceed?"), vbYesNo | vbQuestion);
        if (PNFAnswer == vbNo) {
            clearCells(row, Code, Quantity);
            g.setCol(Code);
            g.enterCell();
            return;
        }
    }

    if (IsPharmacyRevenue(department) && m_components.pickDosage) {
        if (const std::optional<DosageFound> d = m_components.pickDosage()) {
            setCell(row, DosageID, d->id);
            setCell(row, Quantity, data::plainNumber(d->frequency));
            if (s->stockOnHand < leadingNumber(cell(row, Quantity))) {
                MsgBox(QStringLiteral("There is no stock left for ") + s->name
                           + QStringLiteral(". The system can't process the specified item."),
                       vbCritical, QStringLiteral("Notification"));
                clearCells(row, Code, WithItems);
                setCell(row, DosageID, QString());
                g.setCol(Code);
                g.enterCell();
                return;
            }
        }
    }

    if (m_policy.Check_Code(s->code)) {
        // The same drug under the same department is charged once: the row is emptied
        // for another code.
        MsgBox(QStringLiteral("Can't charge the same Medicine/Supply !"), vbOKOnly);
        clearCells(row, Code, Amount);
        setCell(row, DosageID, QString());
        g.setCol(Code);
        g.enterCell();
        return;
    }
    const data::Money price = stockItemPrice(m_patient.idNum, s->sellingPriceIn, s->sellingPriceOut);
    setCell(row, Code, s->code);
    setCell(row, Description, s->name);
    setCell(row, Price, amountText(price));
    setCell(row, WithItems, location);
    setCell(row, ZeroPrice, yesNo(price.isZero()));
    InventoryItemFound = true;
}

bool ReceivableEntry::LookupInventoryItem(const QString& code)
{
    data::EntryGrid& g = grid();
    const int row = g.row();
    const QString location = cell(row, Location);
    QString wanted = code.trimmed();
    if (!(leadingNumber(wanted) > 0) && m_components.pickFromList) {
        wanted = m_components.pickFromList(wanted, location).trimmed();
        setCell(row, Code, wanted);
    }
    const std::optional<StockFound> s = m_components.searchStock ? m_components.searchStock(wanted, location) : std::nullopt;
    DrugFound = s.has_value();
    if (!s)
        return false;
    if (m_policy.IsDuplicateItem(row, cell(row, Department), s->code)) {
        MsgBox(QStringLiteral("Supply already selected."), vbExclamation, QStringLiteral("Assessment"));
        setCell(row, Code, QString());
        g.setCol(Code);
        g.enterCell();
        return false;
    }
    const data::Money price = stockItemPrice(m_patient.idNum, s->sellingPriceIn, s->sellingPriceOut);
    setCell(row, Code, s->code);
    setCell(row, Description, s->name);
    setCell(row, Price, amountText(price));
    setCell(row, ZeroPrice, yesNo(price.isZero()));
    return true;
}

void ReceivableEntry::ApplyMarkups()
{
    data::EntryGrid& g = grid();
    for (int row = 1; row < g.rows(); ++row) {
        if (cell(row, Code).isEmpty())
            continue;
        // A package's line keeps its package amount; a refused quantity is priced nowhere.
        if (charges::isPackageLine(g, row))
            continue;
        if (charges::isRefusedQuantity(g, row)) {
            setCell(row, Amount, QString());
            continue;
        }
        if (cell(row, Department) == DoctorFeeDepartment()) {
            const charges::AmountValue a = charges::parseAmount(cell(row, Amount));
            if (a.ok())
                setCell(row, Amount, amountText(a.value));
            continue;
        }
        // A code that brought no item has no price to count.
        if (!charges::itemFound(g, row)) {
            setCell(row, Amount, QString());
            continue;
        }
        // No mark-up of any kind: quantity times price, rounded once.
        const QString quantity = cell(row, Quantity);
        setCell(row, Amount, quantity.trimmed().isEmpty() ? QString()
                                                          : amountText(charges::rowAmount(cell(row, Price), quantity)));
        setCell(row, Stat, QStringLiteral("N"));
    }
}

void ReceivableEntry::completeFromDepartment(int row)
{
    const QString department = cell(row, Department).trimmed();
    if (department.isEmpty())
        return;
    // The package's own department code, exactly: nothing to choose from here.
    clsRevenueCode revenue;
    if (!revenue.ValidateRevenue(department))
        return;
    setCell(row, WithItems, revenue.WithItems());
    setCell(row, ZeroPrice, QStringLiteral("N"));
    setCell(row, StockItem, yesNo(revenue.SearchInventory()));
    setCell(row, Location, revenue.LocationID());
    if (department == QLatin1String("LB") && !cell(row, Code).trimmed().isEmpty())
        setCell(row, LabSection, GetLabSectionID(cell(row, Code).trimmed()));
}

}
