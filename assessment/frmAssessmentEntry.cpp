#include "assessment/frmAssessmentEntry.h"

#include "assessment/AssessmentSaveCommands.h"

#include "assessment/rules/AssessmentGridRow.h"
#include "assessment/rules/AssessmentPricing.h"
#include "charges/rules/PostChargesRules.h"
#include "data/Doctors.h"
#include "data/Formats.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "patients/modPatientLookups.h"
#include "platform/rules/CodeSearchCatalogue.h"
#include "platform/rules/clsDrug.h"
#include "platform/DrugPickList.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "pricing/rules/modDrugChecks.h"
#include "pricing/rules/modHospitalSettings.h"
#include "pricing/rules/modMarkup.h"
#include "pricing/rules/modMarkupSettings.h"
#include "pricing/rules/modPricingLookups.h"
#include "pricing/RevenueLegend.h"
#include "ui/Forms.h"
#include "pricing/frmOPDPackage.h"
#include "pricing/frmSearch.h"
#include "pricing/DepartmentItemSearch.h"
#include "pricing/frmSpecimenEntry.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/FormParts.h"
#include "ui/GridCells.h"
#include "ui/Layout.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace AssessmentGridRow;
using Outcome = GridEntryEngine::EnterOutcome;
using data::Money;

namespace {

const QString kCaption = QStringLiteral("Assessment Entry - Cash Transaction ");

// A cell's number: its leading number, 0 for empty or other text.
double number(const QString& text) { return data::Money::fromText(text).toDouble(); }

} // namespace

using ui::box;
using ui::button;
using ui::labelled;

frmAssessmentEntry::frmAssessmentEntry(QWidget* parent) : PatientWindow(parent)
{
    setObjectName(QStringLiteral("frmAssessmentEntry"));
    // An entry window the clerk works in: resizable although it opens modally.
    ui::setSizableWhenModal(this);
    setWindowTitle(kCaption);
    buildPatient();
    buildEntry();
    layOut();

    // The charge grid's rules; on gaining the focus only the price's lock follows the
    // item (nothing is skipped), and a duplicate exam is found whatever blanks it carries.
    charges::ChargeEntryPolicy::Options rules;
    rules.skipFixedCells = false;
    rules.trimmedDuplicates = true;
    // The assessment's total reads as its amounts do: "0.00", never grouped.
    rules.totalFormat = data::fmt::Amount;
    Charge = Entry->setPolicy(std::make_unique<charges::ChargeEntryPolicy>(rules));
    Charge->IsNonFixRate = [](const QString& department, const QString& code) { return IsNonFixRate(department, code); };
    using charges::EnterRule;
    Charge->enterRule = charges::enterRuleTable({
        {EnterRule::Department, [this] { return departmentEnter(); }},
        {EnterRule::Price, [this] { return priceEnter(); }},
        {EnterRule::Quantity, [this] { return quantityEnter(); }},
        {EnterRule::Amount, [this] { return amountEnter(); }},
        {EnterRule::Stat, [this] { return statEnter(); }},
    });
    Charge->LookupEntryCode = [this](const QString& code, bool isDoctorFee) { LookupEntryCode(code, isDoctorFee); };

    ui::tabOrder({txtDoctorID, cmdDoctor, txtDoctor, grdTable, txtEntry, chkStat, cmdPackage, cmdDelete, cmdSave, cmdSavePrint, cmdExit});
    wireEvents();
}

void frmAssessmentEntry::buildPatient()
{
    // Patient.
    m_patientFrame = new QGroupBox(this);
    QGroupBox* patient = m_patientFrame;
    txtSname = box(patient, "txtSname");
    txtIDNum = box(patient, "txtIDNum");
    txtHospNum = box(patient, "txtHospNum");
    ui::limitLength(txtSname, assessment::TextLimit::PatientName);
    ui::limitLength(txtIDNum, assessment::TextLimit::IdNum);
    ui::limitLength(txtHospNum, assessment::TextLimit::HospNum);
    auto* pat = new QGridLayout(patient);
    labelled(pat, 0, 0, QStringLiteral("Patient Name"), txtSname, 3);
    labelled(pat, 1, 0, QStringLiteral("Admission No."), txtIDNum);
    labelled(pat, 1, 2, QStringLiteral("Hospital No."), txtHospNum);

    // Requesting doctor: "0" stands for a doctor only typed by name.
    const patients::RequestingDoctor d = buildRequestingDoctor(patient);
    txtDoctorID = d.txtDoctorID;
    txtDoctorID->setEnabled(false);
    cmdDoctor = d.cmdDoctor;
    txtDoctor = d.txtDoctor;
    Doctor = d.boxes;
    ui::limitLength(txtDoctorID, assessment::TextLimit::DoctorId);
    ui::limitLength(txtDoctor, assessment::TextLimit::DoctorName);
    auto* doctor = new QHBoxLayout;
    doctor->addWidget(txtDoctorID);
    doctor->addWidget(cmdDoctor);
    doctor->addWidget(txtDoctor, 1);
    pat->addWidget(d.caption, 2, 0);
    pat->addLayout(doctor, 2, 1, 1, 3);
}

void frmAssessmentEntry::buildEntry()
{
    // The revenues the user works for, as a legend.
    m_revenueCaption = new QLabel(QStringLiteral("Revenue Codes"), this);
    grdRevenue = new FlexGrid(this);
    grdRevenue->setObjectName(QStringLiteral("grdRevenue"));
    grdRevenue->setFocusPolicy(Qt::NoFocus);
    grdRevenue->setMaximumWidth(ui::twips(3200, this));

    // The grid and its floating editor share the frame; the frame opens once the
    // requesting doctor is given.
    fraExams = new QGroupBox(QStringLiteral("Examinations"), this);
    fraExams->setObjectName(QStringLiteral("fraExams"));
    fraExams->setEnabled(false);
    grdTable = new FlexGrid(fraExams);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    Entry = new GridEntryEngine(grdTable, this);
    txtEntry = Entry->editor();
    // The grid's rows, and what its editor shows, are the entries closing asks about.
    watchChanges({Entry});
    auto* exams = new QVBoxLayout(fraExams);
    exams->addWidget(grdTable);

    txtGross = box(this, "txtGross");
    txtGross->setAlignment(Qt::AlignRight);
    txtGross->setMaximumWidth(ui::twips(1800, this));
    m_grossCaption = new QLabel(QStringLiteral("Total "), this);
    m_grossCaption->setBuddy(txtGross);
    // The grid's status line: why a clicked cell is not changed there.
    // A long reason never widens the grid's side: it goes on to another line.
    lblEntryStatus = ui::statusLine(this, "lblEntryStatus");
    chkStat = new QCheckBox(QStringLiteral("S&AT"), this);
    chkStat->setObjectName(QStringLiteral("chkStat"));

    frmMarkUps = new QGroupBox(this);
    frmMarkUps->setObjectName(QStringLiteral("frmMarkUps"));
    lblHolidayRate = ui::label(frmMarkUps, "lblHolidayRate");
    lblStatRate = ui::label(frmMarkUps, "lblStatRate");
    lblWeekendRate = ui::label(frmMarkUps, "lblWeekendRate");
    lblAfterFivePmRate = ui::label(frmMarkUps, "lblAfterFivePmRate");
    auto* markups = new QGridLayout(frmMarkUps);
    labelled(markups, 0, 0, QStringLiteral("Holiday Rate"), lblHolidayRate);
    labelled(markups, 0, 2, QStringLiteral("Stat Rate"), lblStatRate);
    labelled(markups, 1, 0, QStringLiteral("Weekend Rate"), lblWeekendRate);
    labelled(markups, 1, 2, QStringLiteral("After Five PM Rate"), lblAfterFivePmRate);

    cmdPackage = button(this, "cmdPackage", QStringLiteral("&View Packages"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("Dele&te"));
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"));
    cmdSavePrint = button(this, "cmdSavePrint", QStringLiteral("S&ave/Print"));
    cmdExit = button(this, "cmdExit", QStringLiteral("&Cancel"));
}

void frmAssessmentEntry::layOut()
{
    // Patient and doctor on top; the grid with the revenue legend beside it; the total
    // and the stat box under the grid; mark-ups and buttons at the bottom.
    auto* right = new QVBoxLayout;
    right->addWidget(m_revenueCaption);
    right->addWidget(grdRevenue, 1);

    auto* total = new QHBoxLayout;
    total->addWidget(chkStat);
    total->addWidget(lblEntryStatus, 1);
    total->addWidget(m_grossCaption);
    total->addWidget(txtGross);

    auto* left = new QVBoxLayout;
    left->addWidget(fraExams, 1);
    left->addLayout(total);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 4);
    body->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(frmMarkUps);
    buttons->addStretch();
    for (QPushButton* b : {cmdPackage, cmdDelete, cmdSave, cmdSavePrint, cmdExit})
        buttons->addWidget(b, 0, Qt::AlignBottom);

    // Scroll bars where a small main window leaves less room than the controls need.
    auto* layout = new QVBoxLayout(ui::scrollingContent(this));
    layout->addWidget(m_patientFrame);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    // Wide enough for the grid's columns to the amount beside a legend of whole names.
    resize(ui::twips(14300, this), ui::twips(8200, this));
}

void frmAssessmentEntry::wireEvents()
{
    ui::on(Doctor, &patients::DoctorBoxes::given, this, &frmAssessmentEntry::doctorGiven);
    ui::on(chkStat, &QCheckBox::toggled, this, &frmAssessmentEntry::chkStat_Click);
    ui::on(cmdPackage, &QPushButton::clicked, this, &frmAssessmentEntry::cmdPackage_Click);
    ui::on(cmdDelete, &QPushButton::clicked, this, &frmAssessmentEntry::cmdDelete_Click);
    ui::on(cmdSave, &QPushButton::clicked, this, &frmAssessmentEntry::cmdSave_Click);
    ui::on(cmdSavePrint, &QPushButton::clicked, this, &frmAssessmentEntry::cmdSavePrint_Click);
    ui::on(cmdExit, &QPushButton::clicked, this, &frmAssessmentEntry::cmdExit_Click);
}

// ---- Opening and loading ----

void frmAssessmentEntry::ShowForSelectedPatient(QWidget* owner)
{
    // Every opening starts from an empty grid for the patient selected now.
    openFresh<frmAssessmentEntry>(CurrentSelectedPatient()).Show(true, owner);
}

void frmAssessmentEntry::Form_Load()
{
    // A package chosen for an earlier patient never rides along into this assessment.
    m_selectedPackageCode.clear();
    m_revenue = std::make_unique<clsRevenueCode>(&frmSearch::Ask);

    m_inventorySwitch = IsInventorySwitchOn();
    LoadDefaultDoctor();
    m_patientType = patient().PatType;
    // This patient's own room class: the program-wide one belongs to whichever window
    // loaded a patient last.
    m_roomClass = loadPatient() ? patientHeader().roomClass : QString();
    SetupRevenueGrid();
    LoadRevenueList();
    SetupEntryGrid();
    LoadMarkupRates();
}

void frmAssessmentEntry::showPatient(const patients::PatientHeader& h)
{
    Q_UNUSED(h);
    txtSname->setText(patient().PatName);
    txtIDNum->setText(patient().IDNum);
    txtHospNum->setText(patient().HospNum);
}

bool frmAssessmentEntry::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        ui::deliver(this, &frmAssessmentEntry::Form_Activate);
    return Form::event(e);
}

void frmAssessmentEntry::Form_Activate()
{
    if (m_activated)
        return;
    m_activated = true;
    txtDoctorID->setEnabled(true);
    txtDoctorID->setReadOnly(false);
    txtDoctorID->setFocus();
}

void frmAssessmentEntry::LoadDefaultDoctor()
{
    // The admission's attending doctor or the visit's first doctor; the name is put
    // together here so the statement runs on both engines.
    const std::optional<patients::Doctor> d = patients::defaultDoctor(patient().IDNum);
    if (!d)
        return;
    txtDoctorID->setText(d->id);
    txtDoctor->setText(d->lastName + QStringLiteral(", ") + d->firstName);
}

void frmAssessmentEntry::SetupRevenueGrid()
{
    grdRevenue->setCols(2);
    grdRevenue->setColWidth(0, 400);
    grdRevenue->setColWidth(1, 2200);
}

void frmAssessmentEntry::LoadRevenueList()
{
    ShowRevenueLegend(grdRevenue, rights::userRevenues(platform::loggedInEmployee(), false));
}

void frmAssessmentEntry::SetupEntryGrid()
{
    GridEntryEngine::Setup setup;
    setup.columns = AssessmentLayout();
    setup.limitFocus = cmdSave;
    setup.totalBox = txtGross;
    setup.statusLine = lblEntryStatus;
    Entry->SetupEntryGrid(setup);
}

void frmAssessmentEntry::LoadMarkupRates()
{
    const std::optional<pricing::ShownRates> rates = pricing::loadShownRates();
    if (!rates)
        return;
    // A rate not set reads as 0, as the pricing reads it.
    auto percent = [](const pricing::ShownRate& r) { return data::plainNumber(r.number) + QLatin1Char('%'); };
    lblHolidayRate->setText(percent(rates->holiday));
    lblStatRate->setText(percent(rates->stat));
    lblAfterFivePmRate->setText(percent(rates->afterFive));
    lblWeekendRate->setText(percent(rates->weekend));
}

// ---- Requesting doctor ----

void frmAssessmentEntry::doctorGiven()
{
    // The doctor is given: the grid opens and is where the clerk goes next.
    fraExams->setEnabled(true);
    Entry->focusGrid();
}

// ---- Buttons ----

void frmAssessmentEntry::chkStat_Click()
{
    // The rows are re-priced as they are charged: the typing is left first. The box and
    // the rows are one step: a re-pricing that fails half way puts both back.
    Entry->boxStep(chkStat, [this] {
        // The box re-prices the rows only once row 1 holds an item; until then the rows
        // are priced for it as each quantity is entered.
        if (!G.IsAllowNewStatRate || grdTable->TextMatrix(1, Code).isEmpty())
            return;
        ApplyMarkups();
        ComputeGross();
    });
}

void frmAssessmentEntry::cmdPackage_Click()
{
    // A value typed over a cell and not entered is taken first, as a click elsewhere
    // takes it; a code goes back: a package fills a blank first row, and its rows must
    // not be undone afterwards.
    if (!Entry->leaveTypingForButton())
        return;
    Charge->settleTypedKey();
    if (const std::optional<pricing::PackagePick> package = ShowPackagePicker(this)) {
        Charge->addPackage(*package, charges::PackageLayout::Assessment);
        if (!package->code.isEmpty())
            m_selectedPackageCode = package->code;
    }
    // The package's rows went in behind the editor; the clerk goes on by clicking or
    // tabbing into the grid.
    Entry->rowsWrittenBehind(Department, cmdPackage);
    // The whole grid's total, the package's rows with the rows typed before.
    ComputeGross();
}

void frmAssessmentEntry::cmdDelete_Click()
{
    // The row asked about is the row as it is charged: the typing is left first.
    if (!Entry->leaveTypingForButton())
        return;
    Entry->cmdDelete_Click();
}

void frmAssessmentEntry::cmdExit_Click() { closeWindow(); }

namespace {

assessment::AssessmentPatient typedPatient(const frmAssessmentEntry& f)
{
    return {f.txtSname->text(), f.txtIDNum->text(), f.txtHospNum->text(), f.txtDoctorID->text(), f.txtDoctor->text()};
}

} // namespace

void frmAssessmentEntry::cmdSave_Click()
{
    // What the editor shows is what is saved: its text goes through Enter's checks first.
    if (!Entry->takeTyping())
        return;
    if (!assessment::SaveAndShowNumber(typedPatient(*this), assessment::AssessmentLinesFromGrid(*grdTable),
                                       SelectedPackageCode(), this))
        return;
    txtSname->clear();
    Unload();
}

void frmAssessmentEntry::cmdSavePrint_Click()
{
    // What the editor shows is what is saved: its text goes through Enter's checks first.
    if (!Entry->takeTyping())
        return;
    if (!assessment::SaveAndPrintSlip(typedPatient(*this), assessment::AssessmentLinesFromGrid(*grdTable),
                                      SelectedPackageCode(), this))
        return;
    txtSname->clear();
    Unload();
}

// ---- Duplicates and stock ----

bool frmAssessmentEntry::Check_Code(const QString& code) const { return Charge->Check_Code(code); }

bool frmAssessmentEntry::IsDuplicateItem(int row, const QString& department, const QString& code) const
{
    return Charge->IsDuplicateItem(row, department, code);
}

void frmAssessmentEntry::GetStockOnHand(const QString& itemId, const QString& locationId)
{
    m_stockOnHand = ::StockOnHand(itemId, locationId);
}

// ---- The grid's column rules ----

QString frmAssessmentEntry::cell(int col) const { return grdTable->TextMatrix(grdTable->Row(), col); }

void frmAssessmentEntry::setCell(int col, const QString& text) { grdTable->setTextMatrix(grdTable->Row(), col, text); }

Outcome frmAssessmentEntry::priceEnter()
{
    if (!Charge->takePrice(grdTable->Row()))
        return Outcome::Ended;
    return Outcome::GoOn;
}

Outcome frmAssessmentEntry::amountEnter()
{
    if (!Charge->takeAmount(grdTable->Row()))
        return Outcome::Ended;
    ComputeGross();
    return Outcome::GoOn;
}

Outcome frmAssessmentEntry::statEnter()
{
    ApplyMarkups();
    ComputeGross();
    return Outcome::GoOn;
}

Outcome frmAssessmentEntry::departmentEnter()
{
    Entry->Locked[Amount] = true;
    // An empty department opens no search: a second Enter would pick its first entry.
    if (cell(Department).trimmed().isEmpty() || !m_revenue->ValidateRevenue(cell(Department))) {
        grdTable->setCol(Department);
        Entry->grdTable_EnterCell();
        return Outcome::Ended;
    }
    const clsRevenueCode& r = *m_revenue;
    const auto change = Charge->departmentValidated(grdTable->Row(), r.RevenueID());
    if (change == charges::ChargeEntryPolicy::DepartmentChange::Declined) {
        // The charge stays as it was; the editor shows its own department again.
        grdTable->setCol(Department);
        Entry->grdTable_EnterCell();
        return Outcome::Ended;
    }
    if (change == charges::ChargeEntryPolicy::DepartmentChange::ItemDropped)
        ComputeGross();
    setCell(Department, r.RevenueID());
    // The department's name until an item is found; an item kept keeps its own.
    if (cell(Code).isEmpty())
        setCell(Description, r.Revenue());
    setCell(WithItems, r.WithItems());
    setCell(ZeroPrice, QStringLiteral("N"));
    setCell(StockItem, r.SearchInventory() ? QStringLiteral("Y") : QStringLiteral("N"));
    setCell(Location, r.LocationID());
    if (assessment::IsFreeAmountDepartment(r.RevenueID(), r.WithItems(), r.SearchInventory())) {
        Entry->Locked[Amount] = false;
        grdTable->setCol(Amount);
    } else {
        grdTable->setCol(Code);
    }
    Entry->grdTable_EnterCell();
    return Outcome::Ended;
}

Outcome frmAssessmentEntry::quantityEnter()
{
    if (G.ClientName != QLatin1String("ZENTO")) {
        Entry->Locked[Price] = !IsNonFixRate(cell(Department), cell(Code));
    } else if (cell(Department) == QLatin1String("LB")) {
        Entry->Locked[Stat] = false;
        setCell(Stat, chkStat->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    } else {
        Entry->Locked[Stat] = true;
    }

    // The charge grids' one parse of the typed or pasted quantity, and their stock refusal.
    const std::optional<qint64> quantity = Charge->takeQuantity(grdTable->Row());
    if (!quantity)
        return Outcome::Ended;

    if (const QString location = LoadRevenueLocation(cell(Department).trimmed()); !location.isEmpty()) {
        GetStockOnHand(cell(Code), location);
        if (Charge->refuseAboveStock(grdTable->Row(), *quantity, m_stockOnHand)) {
            ApplyMarkups();
            ComputeGross();
            return Outcome::Ended;
        }
    }
    ApplyMarkups();
    ComputeGross();
    return Outcome::GoOn;
}

// ---- Code column ----

void frmAssessmentEntry::LookupEntryCode(const QString& code, bool isDoctorFee)
{
    QVector<bool>& locked = Entry->Locked;
    const bool kept[3] = {locked[Price], locked[Quantity], locked[Amount]};
    if (isDoctorFee) {
        locked[Price] = true;
        locked[Quantity] = true;
        locked[Amount] = false;
    } else {
        locked[Quantity] = false;
        locked[Amount] = true;
    }

    if (grdTable->Col() == Code) {
        if (isDoctorFee) {
            if (LookupProfessionalFee(code)) {
                Entry->grdTable_LeaveCell();
                Charge->MoveToAmountCell();
                Entry->PutTextBox();
                return;
            }
            MsgBox(QStringLiteral("Invalid Code"), vbOKOnly);
        } else if (LookupDepartmentItem(code)) {
            Entry->HideCellEditor();
            if (Entry->MoveToNextEntryCell())
                Entry->grdTable_EnterCell();
        } else if (m_drugRow) {
            const clsDrugItem& drug = G.Drug->Drug;
            if (drug.Invent.StockOnHand <= 0) {
                MsgBox(drug.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                       vbCritical, QStringLiteral("Notification"));
                txtEntry->clear();
                setCell(Code, QString());
                setCell(Description, QString());
                setCell(Price, QString());
                grdTable->viewport()->update();
                return;
            }
            Entry->HideCellEditor();
            if (Entry->MoveToNextEntryCell())
                Entry->grdTable_EnterCell();
        }
    }
    if (isDoctorFee) {
        locked[Price] = kept[0];
        locked[Quantity] = kept[1];
        locked[Amount] = kept[2];
    }
}

bool frmAssessmentEntry::LookupProfessionalFee(const QString& code)
{
    clsCodeSearch& search = CodeSearchComponent();
    search.SearchMode = true;
    QString c = code;
    if (!search.SearchListing(c, csDoctor))
        return false;
    const clsDoctorRecord& d = search.DoctorRecord;
    setCell(Code, d.ResultCode);
    setCell(Description, data::doctorFeeLine(d.LastName, d.FirstName));
    setCell(Price, QString());
    setCell(Quantity, QString());
    return true;
}

// ---- Item lookup and pricing ----

std::optional<pricing::ItemFound> frmAssessmentEntry::LookupDepartmentItem(const QString& code)
{
    // Each lookup tells afresh whether it found a drug: a lookup that finds nothing must
    // not leave an earlier drug's answer behind.
    m_drugRow = false;
    const QString department = cell(Department);
    pricing::ItemPricingSetup pricingSetup;
    pricingSetup.rules = &assessment::AssessmentPriceRules();
    pricingSetup.hmoPriceToAllPatients = false;
    QString searched = code;
    const std::optional<pricing::ItemFound> item = ::LookupDepartmentItem(
        department, searched, assessment::SearchKindOf(department), {txtIDNum->text(), m_roomClass, false, QString()},
        pricingSetup);

    // The specimen of a laboratory code as typed, found or not.
    if (department == QLatin1String("LB") && G.IsAllowShowLabSpecimen)
        specimenPass(true);

    if (assessment::AlwaysUsesPickList(department))
        drugSearch(department, true);
    else if (!cell(Location).isEmpty())
        drugSearch(department, !(number(txtEntry->text()) > 0 && Money::parse(txtEntry->text()).has_value()));

    if (!item || !Charge->takeFoundItem(*item))
        return std::nullopt;
    if (department == QLatin1String("LB") && G.IsAllowShowLabSpecimen)
        specimenPass(false);
    return item;
}

void frmAssessmentEntry::specimenPass(bool withSection)
{
    const QString exam = cell(Code);
    setCell(Specimen, ChooseLabSpecimen(exam));
    if (withSection)
        setCell(LabSection, GetLabSectionID(exam));
}

void frmAssessmentEntry::drugSearch(const QString& department, bool pickList)
{
    QString location = cell(Location);
    pricing::noteRevenueLocation(location);
    if (pickList) {
        QString listed = assessment::PickListLocation(department, location);
        txtEntry->setText(G.DrugList->ShowList(txtEntry, false, listed));
    }
    clsDrugItem& drug = G.Drug->Drug;
    const bool found = m_inventorySwitch ? drug.SearchDrug(txtEntry, location, QVariant(), txtIDNum->text())
                                         : drug.SearchDrug(txtEntry, location);
    if (!found) {
        MsgBox(QStringLiteral("Code Not Exists!"), vbOKOnly);
        return;
    }
    txtEntry->setText(drug.DrugCode);
    if (Check_Code(txtEntry->text())) {
        MsgBox(QStringLiteral("Can't charge the same Medicine/Supply !"), vbOKOnly);
        setCell(Description, QString());
    } else {
        setCell(Code, drug.DrugCode);
        setCell(Description, drug.DrugName);
        setCell(Price, drug.Invent.SellingPriceOut.plainText());
        setCell(WithItems, location);
    }
    m_drugRow = true;
}

void frmAssessmentEntry::ApplyMarkups()
{
    // The stat re-pricing is the charge grids' own: rates read afresh, the time class
    // asked row by row.
    const pricing::StatRates r = pricing::loadStatRates();
    ui::FlexGridCells cells(grdTable);
    charges::applyMarkups(cells, chkStat->isChecked(),
                          {r.STATRATE, r.StatAndAfterFivePmRate, r.StatAndWeekendRate, r.MaxMarkupRate},
                          {[] { return GetMarkupRateCode(pricing::lastLabSection()); },
                           [](const QString& department, const QString& code) { return GetOPDFirstRate(department, code); }});
}
