#include "charges/frmPostCharges.h"

#include "charges/PostChargesEntry.h"
#include "charges/PostChargesLookups.h"
#include "charges/posting/ChargePosting.h"

#include "data/Globals.h"
#include "data/Messages.h"
#include "patients/modPatientLookups.h"
#include "platform/rules/CodeSearchCatalogue.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "patients/SharedChecks.h"
#include "pricing/rules/modHospitalSettings.h"
#include "pricing/rules/modPricingLookups.h"
#include "pricing/rules/modMarkupSettings.h"
#include "pricing/RevenueLegend.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/FormParts.h"
#include "ui/KeyFilters.h"
#include "ui/Layout.h"
#include "ui/TypedKeys.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ChargeGridRow;

namespace {

const QString kTitle = QStringLiteral("Post Charges");

} // namespace

using ui::box;
using ui::button;
using ui::frame;
using ui::labelled;

frmPostCharges::frmPostCharges(QWidget* parent) : PatientWindow(parent)
{
    setObjectName(QStringLiteral("frmPostCharges"));
    setWindowTitle(kTitle);
    static_cast<patients::HeaderBoxes&>(*this) = buildHeader(this);
    buildEntry();
    buildOptions();
    buildList();
    layOut();

    Entry = new GridEntryEngine(grdTable, txtEntry, this);
    Charge = Entry->setPolicy(std::make_unique<charges::ChargeEntryPolicy>());
    Charge->IsNonFixRate = [](const QString& department, const QString& code) { return IsNonFixRate(department, code); };
    Entry->keyPressHandler = [this](int& keyAscii) { txtEntry_KeyPress(keyAscii); };
    Rules = new PostChargesEntry(*this);
    Lookups = new PostChargesLookups(*this);

    // Tab order, in one place.
    ui::tabOrder({txtDoctorID, cmdDoctor, txtDoctor, grdTable, txtRemarks, cmdPackages, cmdSave, cmdDelete, cmdExit,
                  cmdListofCharges, mshflexList, cmdReprint, cmdCancelCharge});

    wireEvents();
}

void frmPostCharges::buildEntry()
{
    // Requesting doctor, above the grid: the clerk fills it before the items.
    const patients::RequestingDoctor doctor = buildRequestingDoctor(this);
    lblDoctorID = doctor.caption;
    txtDoctorID = doctor.txtDoctorID;
    cmdDoctor = doctor.cmdDoctor;
    txtDoctor = doctor.txtDoctor;
    txtDoctorID->setMaxLength(posting::TextLimit::DoctorId);

    // Charge entry: the grid and its floating editor share the frame.
    fraExams = frame(this, "fraExams", QString());
    grdTable = new FlexGrid(fraExams);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    txtEntry = box(fraExams, "txtEntry", false);
    txtEntry->setFrame(false);
    txtEntry->setVisible(false);
    auto* exams = new QVBoxLayout(fraExams);
    exams->addWidget(grdTable);

    // Legend of the user's chargeable revenues.
    lblLegend = new QLabel(QStringLiteral("Charge Codes Legend"), this);
    grdRevenue = new FlexGrid(this);
    grdRevenue->setObjectName(QStringLiteral("grdRevenue"));
    grdRevenue->setFocusPolicy(Qt::NoFocus);

    lblGross = new QLabel(QStringLiteral("TOTAL AMOUNT"), this);
    txtGross = box(this, "txtGross");
    txtGross->setEnabled(false);
    txtGross->setAlignment(Qt::AlignRight);

    cmdPackages = button(this, "cmdPackages", QStringLiteral("&View Packages"));
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save/Print"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("D&elete"));
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"));

    fraRemarks = frame(this, "fraRemarks", QStringLiteral("Remarks"));
    txtRemarks = box(fraRemarks, "txtRemarks", false);
    txtRemarks->setMaxLength(posting::TextLimit::Remarks);
    auto* remarks = new QVBoxLayout(fraRemarks);
    remarks->addWidget(txtRemarks);
}

void frmPostCharges::buildOptions()
{
    // Stat and discount switches: their frame stays hidden, so neither applies here.
    fraOptions = new QFrame(this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    chkStat = new QCheckBox(QStringLiteral("Stat"), fraOptions);
    chkStat->setObjectName(QStringLiteral("chkStat"));
    chkDiscount = new QCheckBox(QStringLiteral("Discount"), fraOptions);
    chkDiscount->setObjectName(QStringLiteral("chkDiscount"));
    auto* options = new QHBoxLayout(fraOptions);
    options->addWidget(chkStat);
    options->addWidget(chkDiscount);
    fraOptions->setVisible(false);

    fraDiscount = frame(this, "fraDiscount", QStringLiteral("Discount Type/Rate"));
    txtDiscType = box(fraDiscount, "txtDiscType", false);
    cmdDiscSearch = button(fraDiscount, "cmdDiscSearch", QStringLiteral("..."));
    txtDiscTypeDesc = box(fraDiscount, "txtDiscTypeDesc");
    txtDiscType->setMaxLength(posting::TextLimit::DiscType);
    txtDiscTypeDesc->setMaxLength(posting::TextLimit::DiscTypeDesc);
    txtDiscountRate = box(fraDiscount, "txtDiscountRate", false);
    txtDiscountRate->setText(QStringLiteral("20"));
    cmdDiscount = button(fraDiscount, "cmdDiscount", QStringLiteral("&Save"));
    auto* disc = new QHBoxLayout(fraDiscount);
    disc->addWidget(txtDiscType);
    disc->addWidget(cmdDiscSearch);
    disc->addWidget(txtDiscTypeDesc, 1);
    disc->addWidget(txtDiscountRate);
    disc->addWidget(cmdDiscount);
    fraDiscount->setVisible(false);

    // Mark-up percentages: loaded, never shown.
    frmMarkUps = frame(this, "frmMarkUps", QString());
    lblHolidayRate = new QLabel(frmMarkUps);
    lblStatRate = new QLabel(frmMarkUps);
    lblAfterFivePmRate = new QLabel(frmMarkUps);
    lblWeekendRate = new QLabel(frmMarkUps);
    auto* markups = new QGridLayout(frmMarkUps);
    labelled(markups, 0, 0, QStringLiteral("Holiday Rate: "), lblHolidayRate);
    labelled(markups, 1, 0, QStringLiteral("Stat Rate:"), lblStatRate);
    labelled(markups, 2, 0, QStringLiteral("After Five PM Rate:"), lblAfterFivePmRate);
    labelled(markups, 3, 0, QStringLiteral("Weekend Rate:"), lblWeekendRate);
    frmMarkUps->setVisible(false);
}

void frmPostCharges::buildList()
{
    // Charges already posted for the patient.
    fraList = frame(this, "fraList", QStringLiteral("List of Charges Entered"));
    cmdListofCharges = button(fraList, "cmdListofCharges", QStringLiteral("&List Charges Entered"));
    mshflexList = new FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    cmdReprint = button(fraList, "cmdReprint", QStringLiteral("re-&Print ChargeSlip"));
    cmdCancelCharge = button(fraList, "cmdCancelCharge", QStringLiteral("C&ancel Charges"));
    cmdReprint->setEnabled(false);
    cmdCancelCharge->setEnabled(false);
    lblTotalChargeCaption = new QLabel(QStringLiteral("Total Charges"), fraList);
    lblTotalCharge = new QLabel(fraList);
    lblTotalCharge->setObjectName(QStringLiteral("lblTotalCharge"));
    txtMessage = box(fraList, "txtMessage");
    txtMessage->setText(QStringLiteral("No Charges Entered........"));
    lblCancelHint = new QLabel(QStringLiteral("Double-click on the entry you want to be cancelled."), fraList);
    auto* list = new QGridLayout(fraList);
    list->addWidget(cmdListofCharges, 0, 0);
    list->addWidget(txtMessage, 0, 1, 1, 3);
    list->addWidget(mshflexList, 1, 0, 1, 4);
    list->addWidget(lblCancelHint, 2, 0, 1, 4);
    list->addWidget(cmdReprint, 3, 0);
    list->addWidget(cmdCancelCharge, 3, 1);
    list->addWidget(lblTotalChargeCaption, 3, 2, Qt::AlignRight);
    list->addWidget(lblTotalCharge, 3, 3);
    lblChargeslip = new QLabel(this);
    lblChargeslip->setObjectName(QStringLiteral("lblChargeslip"));
}

void frmPostCharges::layOut()
{
    // The window: header on top, doctor, then the grid with the legend and the list on
    // its right, the total, remarks and buttons below.
    auto* header = new QHBoxLayout;
    header->addWidget(fraHospitalInfo, 1);
    header->addWidget(fraPatientInfo, 1);

    auto* doctor = new QHBoxLayout;
    doctor->addWidget(lblDoctorID);
    doctor->addWidget(txtDoctorID);
    doctor->addWidget(cmdDoctor);
    doctor->addWidget(txtDoctor, 1);
    doctor->addWidget(lblChargeslip);

    auto* right = new QVBoxLayout;
    grdRevenue->setMaximumWidth(ui::twips(4400, this));
    right->addWidget(lblLegend);
    right->addWidget(grdRevenue, 1);
    right->addWidget(fraList, 2);

    auto* total = new QHBoxLayout;
    total->addWidget(fraOptions);
    total->addWidget(fraDiscount, 1);
    total->addStretch();
    total->addWidget(lblGross);
    total->addWidget(txtGross);

    auto* left = new QVBoxLayout;
    left->addLayout(doctor);
    left->addWidget(fraExams, 1);
    left->addLayout(total);
    left->addWidget(fraRemarks);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 5);
    body->addLayout(right, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(frmMarkUps);
    buttons->addStretch();
    buttons->addWidget(cmdPackages);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdExit);

    // Scroll bars where a small main window leaves less room than the controls need.
    auto* layout = new QVBoxLayout(ui::scrollingContent(this));
    layout->addLayout(header);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(ui::twips(15000, this), ui::twips(10000, this));
}

void frmPostCharges::wireEvents()
{
    ui::on(cmdDelete, &QPushButton::clicked, this, &frmPostCharges::cmdDelete_Click);
    ui::on(cmdDoctor, &QPushButton::clicked, this, &frmPostCharges::cmdDoctor_Click);
    ui::on(cmdExit, &QPushButton::clicked, this, &frmPostCharges::cmdExit_Click);
    ui::on(cmdSave, &QPushButton::clicked, this, &frmPostCharges::cmdSave_Click);
    ui::on(cmdPackages, &QPushButton::clicked, this, &frmPostCharges::cmdPackages_Click);
    ui::on(cmdDiscSearch, &QPushButton::clicked, this, &frmPostCharges::cmdDiscSearch_Click);
    ui::on(cmdDiscount, &QPushButton::clicked, this, &frmPostCharges::cmdDiscount_Click);
    ui::on(cmdListofCharges, &QPushButton::clicked, this, &frmPostCharges::cmdListofCharges_Click);
    ui::on(cmdReprint, &QPushButton::clicked, this, &frmPostCharges::cmdReprint_Click);
    ui::on(cmdCancelCharge, &QPushButton::clicked, this, &frmPostCharges::cmdCancelCharge_Click);
    ui::on(mshflexList, &FlexGrid::Click, this, &frmPostCharges::mshflexList_Click);
    ui::on(mshflexList, &FlexGrid::DblClick, this, &frmPostCharges::mshflexList_DblClick);
    ui::onKeyPress(txtDoctorID, this, [this](int& k) { txtDoctorID_KeyPress(k); });
    ui::onKeyPress(txtDoctor, this, [this](int& k) { txtDoctor_KeyPress(k); });
    ui::on(chkStat, &QCheckBox::toggled, this, &frmPostCharges::chkStat_Click);
    ui::on(chkDiscount, &QCheckBox::toggled, this, &frmPostCharges::chkDiscount_Click);
    ui::onKeyPress(txtDiscType, this, [this](int& k) { txtDiscType_KeyPress(k); });
}

// ---- Loading ----

frmPostCharges* frmPostCharges::OpenForSelectedPatient()
{
    const SelectedPatient p = CurrentSelectedPatient();
    // A window loaded afresh for the new patient keeps the nurse-request mode its
    // opener has just set (the unload of the old one clears it).
    const bool nurseMode = G.NurseRequestMode;
    const QString nurseDoctor = G.NurseRequestDoctorID;
    frmPostCharges* f = openFor<frmPostCharges>(p, [&](frmPostCharges&) {
        G.NurseRequestMode = nurseMode;
        G.NurseRequestDoctorID = nurseDoctor;
    });
    if (!f)
        return nullptr;
    if (!f->PatientFound()) {
        MsgBox(QStringLiteral("The record of patient %1 (%2) was not found. Charges cannot be posted for this patient.")
                   .arg(p.HospNum, p.IDNum),
               vbExclamation, kTitle);
        f->Unload();
        return nullptr;
    }
    return f;
}

void frmPostCharges::refuseAnotherPatient()
{
    MsgBox(QStringLiteral("Post Charges is open for %1 %2 with charges not saved yet.\n"
                          "Please save or close it before charging another patient.")
               .arg(txtFirstName->text(), txtLastName->text()).simplified(),
           vbExclamation, kTitle);
}

bool frmPostCharges::isUncommitted() const
{
    for (int r = 1; r < grdTable->Rows(); ++r)
        if (Entry->QualifiedRow(r))
            return true;
    return false;
}

void frmPostCharges::Form_Load()
{
    m_inventorySwitch = IsInventorySwitchOn();
    m_patientFound = LoadPatientInfo();
    m_patientType = txtInOut->text();
    SetupEntryGrid();
    SetupRevenueGrid();
    LoadRevenueList();
    cmdSave->setEnabled(true);
    cmdPackages->setEnabled(true);
    mshflexList->setCols(7);
    LoadMarkupRates();
    if (!G.IsAllowShowDiscount)
        chkDiscount->setVisible(false);
    // The handed-over request's doctor is shown and locked; a doctor not on file is
    // left for the clerk to name, or the save could never find one.
    if (G.NurseRequestMode && LoadDoctorName(G.NurseRequestDoctorID)) {
        txtDoctorID->setEnabled(false);
        txtDoctor->setEnabled(false);
    }
    // The clerk names the requesting doctor first, then types the items.
    if (txtDoctorID->isEnabled())
        txtDoctorID->setFocus();
}

void frmPostCharges::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    G.NurseRequestMode = false;
    G.AccountCanAddItems = false;
}

void frmPostCharges::SetupEntryGrid()
{
    GridEntryEngine::Setup setup;
    setup.columns = PostChargesLayout();
    setup.limitFocus = cmdSave;
    setup.totalBox = txtGross;
    Entry->SetupEntryGrid(setup);
}

bool frmPostCharges::LoadPatientInfo()
{
    // Nothing of the patient charged before may carry over to this one.
    m_rateClass.clear();
    m_canAddItems = false;
    m_companyAccountNum.clear();

    const bool found = loadPatient();
    if (found) {
        const patients::PatientHeader& h = patientHeader();
        m_rateClass = h.roomClass;
        if (HasCompanyAccount(h.accountNum) && G.IsHmoRate)
            m_rateClass = QStringLiteral("H");
        if (::CanAddItems(h.accountNum)) {
            m_canAddItems = true;
            m_companyAccountNum = h.accountNum;
        }
    }
    // The program-wide values other windows read are this window's patient's, none
    // when the patient is not on file.
    G.CurrentRoomClass = m_rateClass;
    G.AccountCanAddItems = m_canAddItems;
    return found;
}

void frmPostCharges::LoadMarkupRates()
{
    const std::optional<pricing::ShownRates> rates = pricing::loadShownRates();
    if (!rates)
        return;
    lblHolidayRate->setText(rates->holiday.text + QLatin1Char('%'));
    lblStatRate->setText(rates->stat.text + QLatin1Char('%'));
    lblAfterFivePmRate->setText(rates->afterFive.text + QLatin1Char('%'));
    lblWeekendRate->setText(rates->weekend.text + QLatin1Char('%'));
}

void frmPostCharges::SetupRevenueGrid()
{
    grdRevenue->setColWidth(0, 600);
    grdRevenue->setColWidth(1, 2800);
}

void frmPostCharges::LoadRevenueList()
{
    ShowRevenueLegend(grdRevenue, rights::userRevenues(G.CurrentUser ? G.CurrentUser->employeecode : QString(), true));
}

bool frmPostCharges::LoadDoctorName(const QString& doctorId)
{
    const std::optional<patients::Doctor> d = patients::doctor(doctorId);
    if (!d)
        return false;
    // Last name, a comma and a blank, first name; a missing part is an empty text.
    txtDoctor->setText(d->lastName + QStringLiteral(", ") + d->firstName);
    txtDoctorID->setText(doctorId);
    return true;
}

// ---- The grid ----

void frmPostCharges::txtEntry_KeyPress(int& keyAscii) { Rules->txtEntry_KeyPress(keyAscii); }

void frmPostCharges::cmdDelete_Click() { Entry->cmdDelete_Click(); }

// ---- Requesting doctor ----

void frmPostCharges::txtDoctorID_KeyPress(int& keyAscii)
{
    if (keyAscii == 13) {
        if (txtDoctorID->text().trimmed() != QLatin1String("0"))
            cmdDoctor_Click();
        else
            txtDoctor->setFocus();
        return;
    }
    keyAscii = UpperCaseKey(keyAscii);
}

void frmPostCharges::cmdDoctor_Click()
{
    clsCodeSearch& search = *G.CodeSearch;
    search.SearchMode = true;
    QString code = txtDoctorID->text();
    if (!search.SearchListing(code, csDoctor))
        return;
    const clsDoctorRecord& d = search.DoctorRecord;
    txtDoctor->setText(QStringLiteral("DR. ") + d.LastName + QStringLiteral(", ") + d.FirstName + QLatin1Char(' ') + d.MiddleName);
    txtDoctorID->setText(d.ResultCode);
    if (grdTable->isVisible())
        Entry->focusGrid();
}

void frmPostCharges::txtDoctor_KeyPress(int& keyAscii)
{
    keyAscii = UpperCaseKey(keyAscii);
    if (keyAscii == 13 && grdTable->isVisible())
        Entry->focusGrid();
}

// ---- Buttons ----

void frmPostCharges::cmdExit_Click() { closeWindow(); }

// ---- Totals, discount, stat and packages: the entry side's own ----

void frmPostCharges::GetDiscount() { Rules->GetDiscount(); }
void frmPostCharges::GetTotalCharges() { Rules->GetTotalCharges(); }
data::Money frmPostCharges::GetDiscountAmount() const { return Rules->GetDiscountAmount(); }
bool frmPostCharges::CheckDiscountCode(const QString& code) { return Rules->CheckDiscountCode(code); }
void frmPostCharges::ApplyMarkups() { Rules->ApplyMarkups(); }
void frmPostCharges::cmdPackages_Click() { Rules->cmdPackages_Click(); }
void frmPostCharges::chkStat_Click() { Rules->chkStat_Click(); }
void frmPostCharges::chkDiscount_Click() { Rules->chkDiscount_Click(); }
void frmPostCharges::txtDiscType_KeyPress(int& keyAscii) { Rules->txtDiscType_KeyPress(keyAscii); }
void frmPostCharges::cmdDiscSearch_Click() { Rules->cmdDiscSearch_Click(); }
void frmPostCharges::cmdDiscount_Click() { Rules->cmdDiscount_Click(); }
