#include "charges/frmPostCharges.h"

#include "charges/PostChargesEntry.h"
#include "charges/PostChargesLookups.h"

#include "data/Connection.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "patients/modPatientLookups.h"
#include "platform/rules/CodeSearchCatalogue.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "patients/SharedChecks.h"
#include "pricing/rules/modHospitalSettings.h"
#include "pricing/rules/modPricingLookups.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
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

QLineEdit* box(QWidget* parent, const char* name, bool readOnly = true)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    // Boxes that only show take a click (to copy from), never the Tab key.
    if (readOnly)
        e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Enter in a box never presses a button of this window.
    b->setAutoDefault(false);
    return b;
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

// A caption beside its box, in a grid of captions and boxes.
void labelled(QGridLayout* grid, int row, int col, const QString& caption, QWidget* w, int span = 1)
{
    auto* l = new QLabel(caption, w->parentWidget());
    l->setBuddy(w);
    grid->addWidget(l, row, col);
    grid->addWidget(w, row, col + 1, 1, span);
}

} // namespace

frmPostCharges::frmPostCharges(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmPostCharges"));
    setWindowTitle(kTitle);

    // Patient header.
    fraHospitalInfo = frame(this, "fraHospitalInfo", QStringLiteral("Hospital Info"));
    txtPno = box(fraHospitalInfo, "txtPno");
    txtId = box(fraHospitalInfo, "txtId");
    txtRoom = box(fraHospitalInfo, "txtRoom");
    txtDateAdmitted = box(fraHospitalInfo, "txtDateAdmitted");
    txtCompanyName = box(fraHospitalInfo, "txtCompanyName");
    txtDoctorName = box(fraHospitalInfo, "txtDoctorName");
    txtInOut = box(fraHospitalInfo, "txtInOut");
    txtInOut->setVisible(false);
    auto* hosp = new QGridLayout(fraHospitalInfo);
    labelled(hosp, 0, 0, QStringLiteral("Hospital No."), txtPno);
    labelled(hosp, 0, 2, QStringLiteral("OPD/Adm No."), txtId);
    labelled(hosp, 1, 0, QStringLiteral("Room No."), txtRoom);
    labelled(hosp, 1, 2, QStringLiteral("Admission Date"), txtDateAdmitted);
    labelled(hosp, 2, 0, QStringLiteral("Company :"), txtCompanyName, 3);
    labelled(hosp, 3, 0, QStringLiteral("Attending Dr.:"), txtDoctorName, 3);

    fraPatientInfo = frame(this, "fraPatientInfo", QStringLiteral("Patient Info"));
    txtLastName = box(fraPatientInfo, "txtLastName");
    txtFirstName = box(fraPatientInfo, "txtFirstName");
    txtMiddleName = box(fraPatientInfo, "txtMiddleName");
    txtSex = box(fraPatientInfo, "txtSex");
    txtStatus = box(fraPatientInfo, "txtStatus");
    txtDob = box(fraPatientInfo, "txtDob");
    txtAge = box(fraPatientInfo, "txtAge");
    txtAddress = box(fraPatientInfo, "txtAddress");
    auto* pat = new QGridLayout(fraPatientInfo);
    labelled(pat, 0, 0, QStringLiteral("Last Name"), txtLastName);
    labelled(pat, 0, 2, QStringLiteral("First Name"), txtFirstName);
    labelled(pat, 0, 4, QStringLiteral("Middle Name"), txtMiddleName);
    labelled(pat, 1, 0, QStringLiteral("Sex"), txtSex);
    labelled(pat, 1, 2, QStringLiteral("Status"), txtStatus);
    labelled(pat, 1, 4, QStringLiteral("Birthdate"), txtDob);
    labelled(pat, 2, 0, QStringLiteral("Age"), txtAge);
    labelled(pat, 2, 2, QStringLiteral("Address"), txtAddress, 3);

    // Requesting doctor, above the grid: the clerk fills it before the items.
    txtDoctorID = box(this, "txtDoctorID", false);
    txtDoctorID->setMaximumWidth(ui::twips(1400, this));
    lblDoctorID = new QLabel(QStringLiteral("Requesting &Doctor"), this);
    lblDoctorID->setBuddy(txtDoctorID);
    cmdDoctor = button(this, "cmdDoctor", QStringLiteral("..."));
    cmdDoctor->setFixedWidth(ui::twips(400, this));
    txtDoctor = box(this, "txtDoctor", false);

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
    auto* remarks = new QVBoxLayout(fraRemarks);
    remarks->addWidget(txtRemarks);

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

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(ui::twips(15000, this), ui::twips(10000, this));

    Entry = new GridEntryEngine(grdTable, txtEntry, this);
    Entry->IsNonFixRate = [](const QString& department, const QString& code) { return IsNonFixRate(department, code); };
    Entry->keyPressHandler = [this](int& keyAscii) { txtEntry_KeyPress(keyAscii); };
    Rules = new PostChargesEntry(*this);
    Lookups = new PostChargesLookups(*this);

    // Tab order, in one place.
    ui::tabOrder({txtDoctorID, cmdDoctor, txtDoctor, grdTable, txtRemarks, cmdPackages, cmdSave, cmdDelete, cmdExit,
                  cmdListofCharges, mshflexList, cmdReprint, cmdCancelCharge});

    wireEvents();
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
    if (Forms::isLoaded<frmPostCharges>()) {
        frmPostCharges& open = Forms::get<frmPostCharges>();
        if (open.IsForPatient(p))
            return &open;
        if (open.HasEnteredRows()) {
            MsgBox(QStringLiteral("Post Charges is open for %1 %2 with charges not saved yet.\n"
                                  "Please save or close it before charging another patient.")
                       .arg(open.txtFirstName->text(), open.txtLastName->text()).simplified(),
                   vbExclamation, kTitle);
            return nullptr;
        }
        // Nothing typed yet: the window loads again for the new patient, keeping the
        // nurse-request mode its opener has just set.
        const bool nurseMode = G.NurseRequestMode;
        const QString nurseDoctor = G.NurseRequestDoctorID;
        open.Unload();
        G.NurseRequestMode = nurseMode;
        G.NurseRequestDoctorID = nurseDoctor;
    }
    frmPostCharges& f = Forms::get<frmPostCharges>();
    if (!f.PatientFound()) {
        MsgBox(QStringLiteral("The record of patient %1 (%2) was not found. Charges cannot be posted for this patient.")
                   .arg(p.HospNum, p.IDNum),
               vbExclamation, kTitle);
        f.Unload();
        return nullptr;
    }
    return &f;
}

bool frmPostCharges::IsForPatient(const SelectedPatient& p) const
{
    return txtId->text() == p.IDNum && txtPno->text() == p.HospNum && txtInOut->text() == p.PatType;
}

bool frmPostCharges::HasEnteredRows() const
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
    G.PatientType = m_patientType;
    SetupEntryGrid();
    SetupRevenueGrid();
    LoadRevenueList();
    cmdSave->setEnabled(true);
    cmdPackages->setEnabled(true);
    mshflexList->setCols(7);
    LoadMarkupRates();
    if (!G.IsAllowShowDiscount)
        chkDiscount->setVisible(false);
    if (G.NurseRequestMode) {
        LoadDoctorName(G.NurseRequestDoctorID);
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
    const SelectedPatient p = CurrentSelectedPatient();
    txtId->setText(p.IDNum);
    txtPno->setText(p.HospNum);
    txtInOut->setText(p.PatType);

    // Nothing of the patient charged before may carry over to this one.
    m_rateClass.clear();
    m_canAddItems = false;
    m_companyAccountNum.clear();

    const patients::PatientHeader h = patients::header(p);
    if (h.found)
        FillPatientHeader(h);
    // The program-wide values other windows read are this window's patient's, none
    // when the patient is not on file.
    G.CurrentRoomClass = m_rateClass;
    G.AccountCanAddItems = m_canAddItems;
    return h.found;
}

void frmPostCharges::FillPatientHeader(const patients::PatientHeader& h)
{
    txtLastName->setText(h.lastName);
    txtFirstName->setText(h.firstName);
    txtMiddleName->setText(h.middleName);
    txtSex->setText(h.sex);
    txtStatus->setText(h.civilStatus);
    txtDob->setText(h.birthDate);
    txtAge->setText(h.age);
    txtRoom->setText(h.room);
    txtCompanyName->setText(h.companyName);
    txtDateAdmitted->setText(h.dateAdmitted);
    txtAddress->setText(h.address);
    txtDoctorName->setText(h.doctor);

    m_rateClass = h.roomClass;
    if (HasCompanyAccount(h.accountNum) && G.IsHmoRate)
        m_rateClass = QStringLiteral("H");
    if (::CanAddItems(h.accountNum)) {
        m_canAddItems = true;
        m_companyAccountNum = h.accountNum;
    }
}

void frmPostCharges::LoadMarkupRates()
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("clinical_area..spGeneric_ModuleSettings"), {});
    if (rs.isEmpty())
        return;
    lblHolidayRate->setText(rs.text(0, QStringLiteral("HolidayRate")) + QLatin1Char('%'));
    lblStatRate->setText(rs.text(0, QStringLiteral("STATRATE")) + QLatin1Char('%'));
    lblAfterFivePmRate->setText(rs.text(0, QStringLiteral("AfterFivePmRate")) + QLatin1Char('%'));
    lblWeekendRate->setText(rs.text(0, QStringLiteral("WeekendRate")) + QLatin1Char('%'));
}

void frmPostCharges::SetupRevenueGrid()
{
    grdRevenue->setColWidth(0, 600);
    grdRevenue->setColWidth(1, 2800);
}

void frmPostCharges::LoadRevenueList()
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT REVENUEID, RevenueName FROM Clinical_Area..tbGenericAccess "
                       "WHERE userid = ? AND RevTransSetting = 'Y' AND Status = 1"),
        {G.CurrentUser ? G.CurrentUser->employeecode : QString()});
    if (rs.isEmpty())
        return;
    grdRevenue->setRows(rs.RecordCount() + 1);
    for (int i = 0; i < rs.RecordCount(); ++i) {
        grdRevenue->setTextMatrix(i + 1, 0, rs.text(i, QStringLiteral("RevenueID")) + QStringLiteral(" -"));
        grdRevenue->setTextMatrix(i + 1, 1, rs.text(i, QStringLiteral("RevenueName")));
    }
}

void frmPostCharges::LoadDoctorName(const QString& doctorId)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT LastName, FirstName FROM Build_File..tbcodoctor WHERE doctorid = ?"), {doctorId});
    if (rs.isEmpty())
        return;
    // Last name, a comma and a blank, first name; a missing part is an empty text.
    txtDoctor->setText(rs.text(0, QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(0, QStringLiteral("FirstName")));
    txtDoctorID->setText(doctorId);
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

void frmPostCharges::cmdExit_Click() { Unload(); }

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
