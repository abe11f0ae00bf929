// Holds frmPostCharges's entry side: the grid's Enter rules, totals, discount, Stat and
// packages handlers.
#include "charges/PostChargesEntry.h"

#include "charges/frmPostCharges.h"
#include "charges/rules/PostChargesRules.h"
#include "data/Formats.h"
#include "data/Globals.h"
#include "data/KeyCodes.h"
#include "data/Messages.h"
#include "platform/rules/clsDrug.h"
#include "pricing/rules/ItemLookup.h"
#include "pricing/rules/clsRevenueCode.h"
#include "pricing/rules/modDiscountTypes.h"
#include "pricing/rules/modDrugChecks.h"
#include "pricing/rules/modHospitalSettings.h"
#include "pricing/rules/modMarkup.h"
#include "pricing/rules/modMarkupSettings.h"
#include "pricing/rules/modPricingLookups.h"
#include "pricing/frmDiscountType.h"
#include "pricing/frmOPDPackage.h"
#include "pricing/frmSearch.h"
#include "ui/FlexGrid.h"
#include "ui/GridCells.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ChargeGridRow;
using Outcome = GridEntryEngine::EnterOutcome;

namespace {

const QString kZento = QStringLiteral("ZENTO");

using FlexGridCells = ui::FlexGridCells;

} // namespace

// The window's revenue check, made at the first department typed and kept while the
// window lives.
struct PostChargesEntry::Revenue {
    clsRevenueCode code{&frmSearch::Ask};
};

PostChargesEntry::PostChargesEntry(frmPostCharges& window) : QObject(&window), w(window)
{
    using charges::EnterRule;
    w.Charge->enterRule = charges::enterRuleTable({
        {EnterRule::Department, [this] { return DepartmentRule(); }},
        {EnterRule::Price, [this] { return PriceRule(); }},
        {EnterRule::Quantity, [this] { return QuantityRule(); }},
        {EnterRule::Amount, [this] { return AmountRule(); }},
        {EnterRule::Stat, [this] { return StatRule(); }},
    });
    w.Charge->recomputeTotal = [this] { afterDelete(); };
}

PostChargesEntry::~PostChargesEntry() = default;

bool PostChargesEntry::DiscountApplied() const { return w.Charge->discountApplied(); }

QString PostChargesEntry::cell(int row, int col) const { return w.grdTable->TextMatrix(row, col); }

void PostChargesEntry::setCell(int row, int col, const QString& text) { w.grdTable->setTextMatrix(row, col, text); }

// ---- The editor's keys ----

void PostChargesEntry::txtEntry_KeyPress(int& keyAscii)
{
    // Enter runs the column's rule and moves on, Esc leaves the cell, and every key then
    // passes the column's key filter: the engine's shape with this window's rules.
    w.Entry->keyPress(keyAscii);
}

Outcome PostChargesEntry::DepartmentRule()
{
    GridEntryEngine& e = *w.Entry;
    const int row = w.grdTable->Row();
    e.Locked[Amount] = true;
    if (!m_revenue)
        m_revenue = std::make_unique<Revenue>();
    const clsRevenueCode& revenue = m_revenue->code;

    int next = Department;
    // An empty department opens no search: a second Enter would pick its first entry.
    if (!cell(row, Department).trimmed().isEmpty() && m_revenue->code.ValidateRevenue(cell(row, Department))) {
        // Another department than the row had: its item goes with the old department,
        // so the row is never posted under the new one with the previous item.
        const auto change = w.Charge->departmentValidated(row, revenue.RevenueID());
        if (change == charges::ChargeEntryPolicy::DepartmentChange::Declined) {
            // The charge stays as it was; the editor shows its own department again.
            w.grdTable->setCol(Department);
            e.grdTable_EnterCell();
            return Outcome::Ended;
        }
        if (change == charges::ChargeEntryPolicy::DepartmentChange::ItemDropped)
            GetTotalCharges();
        setCell(row, Department, revenue.RevenueID());
        // The department's name until an item is found; an item kept keeps its own.
        if (cell(row, Code).isEmpty())
            setCell(row, Description, revenue.Revenue());
        setCell(row, WithItems, revenue.WithItems());
        setCell(row, ZeroPrice, QStringLiteral("N"));
        setCell(row, StockItem, revenue.SearchInventory() ? QStringLiteral("Y") : QStringLiteral("N"));
        setCell(row, Location, revenue.LocationID());
        if (charges::departmentTakesItemCode(revenue.WithItems(), revenue.SearchInventory(), revenue.RevenueID())) {
            next = Code;
        } else {
            // A free-amount department: the clerk types the amount at once.
            e.Locked[Amount] = false;
            next = Amount;
        }
    }
    w.grdTable->setCol(next);
    e.grdTable_EnterCell();
    return Outcome::Ended;
}

Outcome PostChargesEntry::PriceRule()
{
    if (!w.Charge->takePrice(w.grdTable->Row()))
        return Outcome::Ended;
    return Outcome::GoOn;
}

Outcome PostChargesEntry::QuantityRule()
{
    GridEntryEngine& e = *w.Entry;
    const int row = w.grdTable->Row();
    const QString department = cell(row, Department);
    const QString code = cell(row, Code);

    // Price lock: an item whose price may be changed opens the price column.
    if (G.ClientName != kZento) {
        if (IsNonFixRate(department, code)) {
            e.Locked[Price] = false;
        } else {
            e.Locked[Price] = true;
            e.Locked[DosageID] = true;
        }
    } else if (department == QLatin1String("LB")) {
        e.Locked[Stat] = false;
        setCell(row, Stat, w.chkStat->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    } else {
        e.Locked[Stat] = true;
    }

    // The typed or pasted text through the one parse: a quantity of 0, a negative one,
    // one that is no whole number or too large is refused.
    const std::optional<qint64> quantity = w.Charge->takeQuantity(row);
    if (!quantity)
        return Outcome::Ended;

    if (const QString location = LoadRevenueLocation(department.trimmed()); !location.isEmpty()) {
        GetStockOnHand(code, location);
        if (w.Charge->refuseAboveStock(row, *quantity, m_stockOnHand)) {
            // The row is priced for the quantity it now shows, never for the refused one.
            ApplyMarkups();
            GetTotalCharges();
            return Outcome::Ended;
        }
    }

    if (w.Charge->takingTyping()) {
        // A save asks no question: the clerk answers it with Enter.
        if (FormularyQuestionDue(row))
            w.Charge->choiceNeeded(QStringLiteral("Enter asks whether a drug outside the PNF list is charged."));
    } else if (!FormularyAccepted(row)) {
        // The drug goes with everything that was its own: its amount and its dosage too.
        for (const int col : {Code, Description, Price, Quantity, Amount, DosageID})
            setCell(row, col, QString());
        w.txtEntry->setText(QString());
        GetTotalCharges();
        return Outcome::Ended;
    }

    ApplyMarkups();
    GetTotalCharges();
    return Outcome::GoOn;
}

bool PostChargesEntry::FormularyQuestionDue(int row)
{
    // Only the drug this row's code found: the component remembers the last drug of any
    // row, and a laboratory row must not be asked about it.
    if (!G.Drug || cell(row, StockItem) != QLatin1String("Y"))
        return false;
    const QString code = G.Drug->Drug.DrugCode.trimmed();
    if (code.isEmpty() || cell(row, Code).trimmed() != code)
        return false;
    if (!LoadHospitalSettings().ActivatePNF)
        return false;
    return IsHemodialysisClassification(code) && IsValidPHICPatient(w.txtId->text()) && !IsPNFDrug(code);
}

bool PostChargesEntry::FormularyAccepted(int row)
{
    if (!FormularyQuestionDue(row))
        return true;
    return MsgBox(G.Drug->Drug.DrugName + QStringLiteral(" is not under PNF List. Do you want to Proceed?"),
                  vbYesNo | vbQuestion) == vbYes;
}

Outcome PostChargesEntry::AmountRule()
{
    const int row = w.grdTable->Row();
    if (!w.Charge->takeAmount(row))
        return Outcome::Ended;
    // A free amount (no item code) has become one unit at that amount in the policy.
    GetTotalCharges();
    return Outcome::GoOn;
}

Outcome PostChargesEntry::StatRule()
{
    ApplyMarkups();
    GetTotalCharges();
    return Outcome::GoOn;
}

// ---- Pricing and totals ----

void PostChargesEntry::ApplyMarkups()
{
    const pricing::StatRates r = pricing::loadStatRates();
    FlexGridCells cells(w.grdTable);
    charges::applyMarkups(cells, w.chkStat->isChecked(),
                          {r.STATRATE, r.StatAndAfterFivePmRate, r.StatAndWeekendRate, r.MaxMarkupRate},
                          {[] { return GetMarkupRateCode(pricing::lastLabSection()); },
                           [](const QString& department, const QString& code) { return GetOPDFirstRate(department, code); }});
}

void PostChargesEntry::GetTotalCharges()
{
    if (w.ListTotalMode) {
        const FlexGridCells list(w.mshflexList);
        w.lblTotalCharge->setText(data::formatMoney(charges::listTotal(list), data::fmt::Total));
        w.ListTotalMode = false;
        return;
    }
    // The grid's one total, with the discount, as Save would post it.
    refreshDiscount();
    w.Charge->ComputeGross();
}

void PostChargesEntry::GetDiscount()
{
    // The rate the frame checked, read by the same parse.
    m_appliedRate = charges::discountRate(w.txtDiscountRate->text());
    FlexGridCells cells(w.grdTable);
    charges::applyDiscount(cells, [this](int row) { return w.Charge->CompleteRow(row); }, m_appliedRate);
    w.Charge->setDiscountApplied(true);
}

void PostChargesEntry::refreshDiscount()
{
    if (!w.Charge->discountApplied())
        return;
    FlexGridCells cells(w.grdTable);
    charges::applyDiscount(cells, [this](int row) { return w.Charge->CompleteRow(row); }, m_appliedRate);
}

data::Money PostChargesEntry::GetDiscountAmount() const
{
    const FlexGridCells cells(w.grdTable);
    return charges::discountAmount(cells, [this](int row) { return w.Charge->CompleteRow(row); });
}

void PostChargesEntry::afterDelete() { GetTotalCharges(); }

void PostChargesEntry::GetStockOnHand(const QString& itemCode, const QString& locationId)
{
    m_stockOnHand = ::StockOnHand(itemCode, locationId);
}

// ---- Discount ----

bool PostChargesEntry::CheckDiscountCode(const QString& code)
{
    const std::optional<pricing::DiscountType> type = pricing::activeRevenueCode(code);
    if (!type)
        return false;
    w.txtDiscType->setText(type->code);
    w.txtDiscTypeDesc->setText(type->description);
    return true;
}

void PostChargesEntry::chkDiscount_Click()
{
    // The total and the discount read the rows as they are charged: the typing is left
    // first.
    if (!w.Entry->leaveTypingForBox(w.chkDiscount))
        return;
    if (w.chkDiscount->isChecked()) {
        w.fraDiscount->setVisible(true);
        w.txtDiscType->setFocus();
        return;
    }
    // The discount column keeps its figures; only the total and the posting stop using them.
    w.Charge->setDiscountApplied(false);
    w.fraDiscount->setVisible(false);
    GetTotalCharges();
}

void PostChargesEntry::txtDiscType_KeyPress(int& keyAscii)
{
    if (keyAscii == keys::Enter) {
        // The next control of the frame's tab order.
        w.cmdDiscSearch->setFocus();
        return;
    }
    if (keyAscii == keys::Escape) {
        // The box's handler hides the frame; it stays while the box stays ticked (the
        // grid's typing kept it).
        w.chkDiscount->setChecked(false);
        if (!w.chkDiscount->isChecked())
            w.fraDiscount->setVisible(false);
        return;
    }
    if (keyAscii > 0)
        keyAscii = int(QChar(char16_t(keyAscii)).toUpper().unicode());
}

void PostChargesEntry::cmdDiscSearch_Click()
{
    if (!CheckDiscountCode(w.txtDiscType->text())) {
        if (const auto chosen = PickDiscountType(w.txtDiscType->text())) {
            w.txtDiscType->setText(chosen->code);
            w.txtDiscTypeDesc->setText(chosen->description);
        }
    }
    w.txtDiscountRate->setFocus();
}

void PostChargesEntry::cmdDiscount_Click()
{
    const QString type = w.txtDiscType->text().trimmed();
    if (type.isEmpty()) {
        MsgBox(QStringLiteral("Please specify Discount Type!"), vbOKOnly);
        w.txtDiscType->setFocus();
        return;
    }
    // A credit line under a code that is no active revenue code would post nowhere.
    if (!CheckDiscountCode(type)) {
        MsgBox(QStringLiteral("Please specify a valid Discount Type!"), vbExclamation | vbOKOnly);
        w.txtDiscType->setFocus();
        return;
    }
    if (!charges::validDiscountRate(w.txtDiscountRate->text())) {
        MsgBox(QStringLiteral("Please enter a Discount Rate from 0 to 100!"), vbExclamation | vbOKOnly);
        w.txtDiscountRate->setFocus();
        return;
    }
    // The discount is figured on the rows as they are charged: the typing is left first.
    if (!w.Entry->leaveTypingForButton())
        return;
    w.fraDiscount->setVisible(false);
    GetDiscount();
    GetTotalCharges();
    if (!w.NurseRequestMode())
        w.Entry->focusEditor();
}

// ---- Stat and packages ----

void PostChargesEntry::chkStat_Click()
{
    // The rows are re-priced as they are charged: the typing is left first. The box and
    // the rows are one step: a re-pricing that fails half way puts both back.
    w.Entry->boxStep(w.chkStat, [this] {
        // The box re-prices the rows only once row 1 holds an item; until then the rows
        // are priced for it as each quantity is entered.
        if (!G.IsAllowNewStatRate || w.grdTable->Rows() < 2 || cell(1, Code).isEmpty())
            return;
        ApplyMarkups();
        GetTotalCharges();
    });
}

void PostChargesEntry::cmdPackages_Click()
{
    // A value typed over a cell and not entered is taken first, as a click elsewhere
    // takes it; a code goes back: a package fills a blank first row, and its rows must
    // not be undone afterwards.
    if (!w.Entry->leaveTypingForButton())
        return;
    w.Charge->settleTypedKey();
    if (const std::optional<pricing::PackagePick> package = ShowPackagePicker(&w))
        w.Charge->addPackage(*package, charges::PackageLayout::PostCharges);
    // The clerk goes on by clicking or tabbing into the grid; the total is the whole
    // grid's, the package's rows with the rows typed before.
    w.Entry->rowsWrittenBehind(Department, w.cmdPackages);
    GetTotalCharges();
}
