#include "assessment/frmAssessmentEntry.h"

#include "assessment/AssessmentSaveCommands.h"

#include "assessment/rules/AssessmentGridRow.h"
#include "assessment/rules/AssessmentPricing.h"
#include "charges/rules/PostChargesRules.h"
#include "data/Connection.h"
#include "data/Formats.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/Recordset.h"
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
#include "pricing/frmOPDPackage.h"
#include "pricing/frmSearch.h"
#include "pricing/frmSpecimenEntry.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilters.h"
#include "ui/Layout.h"
#include "ui/TypedKeys.h"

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
const QString kTitle = QStringLiteral("Assessment");
constexpr int kEnter = 13;

QLineEdit* box(QWidget* parent, const char* name, bool readOnly = true)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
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

QLabel* rateLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The grid's cells as the shared charge-grid rules read and write them.
class GridRows : public charges::GridCells {
public:
    explicit GridRows(FlexGrid* g) : m_g(g) {}
    int rows() const override { return m_g->Rows(); }
    QString text(int row, int col) const override { return m_g->TextMatrix(row, col); }
    void setText(int row, int col, const QString& text) override { m_g->setTextMatrix(row, col, text); }

private:
    FlexGrid* m_g;
};

// A cell's number: its leading number, 0 for empty or other text.
double number(const QString& text) { return data::Money::fromText(text).toDouble(); }

} // namespace

frmAssessmentEntry::frmAssessmentEntry(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAssessmentEntry"));
    setWindowTitle(kCaption);

    // Patient.
    auto* patient = new QGroupBox(this);
    txtSname = box(patient, "txtSname");
    txtIDNum = box(patient, "txtIDNum");
    txtHospNum = box(patient, "txtHospNum");
    auto* pat = new QGridLayout(patient);
    auto caption = [&](QGridLayout* g, int row, int col, const QString& text, QWidget* w, int span = 1) {
        auto* l = new QLabel(text, w->parentWidget());
        l->setBuddy(w);
        g->addWidget(l, row, col);
        g->addWidget(w, row, col + 1, 1, span);
    };
    caption(pat, 0, 0, QStringLiteral("Patient Name"), txtSname, 3);
    caption(pat, 1, 0, QStringLiteral("Admission No."), txtIDNum);
    caption(pat, 1, 2, QStringLiteral("Hospital No."), txtHospNum);

    // Requesting doctor: "0" stands for a doctor only typed by name.
    txtDoctorID = box(patient, "txtDoctorID", false);
    txtDoctorID->setEnabled(false);
    txtDoctorID->setMaximumWidth(ui::twips(1400, this));
    cmdDoctor = button(patient, "cmdDoctor", QStringLiteral("..."));
    cmdDoctor->setFixedWidth(ui::twips(400, this));
    txtDoctor = box(patient, "txtDoctor", false);
    auto* lblDoctor = new QLabel(QStringLiteral("Requesting &Doctor"), patient);
    lblDoctor->setBuddy(txtDoctorID);
    auto* doctor = new QHBoxLayout;
    doctor->addWidget(txtDoctorID);
    doctor->addWidget(cmdDoctor);
    doctor->addWidget(txtDoctor, 1);
    pat->addWidget(lblDoctor, 2, 0);
    pat->addLayout(doctor, 2, 1, 1, 3);

    // The revenues the user works for, as a legend.
    auto* lblRevenue = new QLabel(QStringLiteral("Revenue Codes"), this);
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
    txtEntry = box(fraExams, "txtEntry", false);
    txtEntry->setAccessibleName(QStringLiteral("Entry"));
    txtEntry->setFrame(false);
    txtEntry->setVisible(false);
    auto* exams = new QVBoxLayout(fraExams);
    exams->addWidget(grdTable);

    txtGross = box(this, "txtGross");
    txtGross->setAlignment(Qt::AlignRight);
    txtGross->setMaximumWidth(ui::twips(1800, this));
    auto* lblGross = new QLabel(QStringLiteral("Total "), this);
    lblGross->setBuddy(txtGross);
    chkStat = new QCheckBox(QStringLiteral("S&AT"), this);
    chkStat->setObjectName(QStringLiteral("chkStat"));

    frmMarkUps = new QGroupBox(this);
    frmMarkUps->setObjectName(QStringLiteral("frmMarkUps"));
    lblHolidayRate = rateLabel(frmMarkUps, "lblHolidayRate");
    lblStatRate = rateLabel(frmMarkUps, "lblStatRate");
    lblWeekendRate = rateLabel(frmMarkUps, "lblWeekendRate");
    lblAfterFivePmRate = rateLabel(frmMarkUps, "lblAfterFivePmRate");
    auto* markups = new QGridLayout(frmMarkUps);
    caption(markups, 0, 0, QStringLiteral("Holiday Rate"), lblHolidayRate);
    caption(markups, 0, 2, QStringLiteral("Stat Rate"), lblStatRate);
    caption(markups, 1, 0, QStringLiteral("Weekend Rate"), lblWeekendRate);
    caption(markups, 1, 2, QStringLiteral("After Five PM Rate"), lblAfterFivePmRate);

    cmdPackage = button(this, "cmdPackage", QStringLiteral("&View Packages"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("Dele&te"));
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"));
    cmdSavePrint = button(this, "cmdSavePrint", QStringLiteral("S&ave/Print"));
    cmdExit = button(this, "cmdExit", QStringLiteral("&Cancel"));

    // Patient and doctor on top; the grid with the revenue legend beside it; the total
    // and the stat box under the grid; mark-ups and buttons at the bottom.
    auto* right = new QVBoxLayout;
    right->addWidget(lblRevenue);
    right->addWidget(grdRevenue, 1);

    auto* total = new QHBoxLayout;
    total->addWidget(chkStat);
    total->addStretch();
    total->addWidget(lblGross);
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

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(patient);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(ui::twips(13500, this), ui::twips(8200, this));

    Entry = new GridEntryEngine(grdTable, txtEntry, this);
    Entry->IsNonFixRate = [](const QString& department, const QString& code) { return IsNonFixRate(department, code); };
    Entry->enterRule = [this](int col) { return enterRule(col); };
    Entry->LookupEntryCode = [this](const QString& code, bool isDoctorFee) { LookupEntryCode(code, isDoctorFee); };
    Entry->gotFocusRules = [this] { gotFocusRule(); };

    ui::tabOrder({txtDoctorID, cmdDoctor, txtDoctor, grdTable, chkStat, cmdPackage, cmdDelete, cmdSave, cmdSavePrint, cmdExit});
    wireEvents();
}

void frmAssessmentEntry::wireEvents()
{
    ui::on(cmdDoctor, &QPushButton::clicked, this, &frmAssessmentEntry::cmdDoctor_Click);
    ui::on(chkStat, &QCheckBox::toggled, this, &frmAssessmentEntry::chkStat_Click);
    ui::on(cmdPackage, &QPushButton::clicked, this, &frmAssessmentEntry::cmdPackage_Click);
    ui::on(cmdDelete, &QPushButton::clicked, this, &frmAssessmentEntry::cmdDelete_Click);
    ui::on(cmdSave, &QPushButton::clicked, this, &frmAssessmentEntry::cmdSave_Click);
    ui::on(cmdSavePrint, &QPushButton::clicked, this, &frmAssessmentEntry::cmdSavePrint_Click);
    ui::on(cmdExit, &QPushButton::clicked, this, &frmAssessmentEntry::cmdExit_Click);
    ui::onKeyPress(txtDoctorID, this, [this](int& k) { txtDoctorID_KeyPress(k); });
    ui::onKeyPress(txtDoctor, this, [this](int& k) { txtDoctor_KeyPress(k); });
}

// ---- Opening and loading ----

void frmAssessmentEntry::ShowForSelectedPatient(QWidget* owner)
{
    // Every opening starts from an empty grid for the patient selected now.
    Forms::unload<frmAssessmentEntry>();
    Forms::get<frmAssessmentEntry>().Show(true, owner);
}

void frmAssessmentEntry::Form_Load()
{
    // A package chosen for an earlier patient never rides along into this assessment.
    m_selectedPackageCode.clear();
    m_revenue = std::make_unique<clsRevenueCode>(&frmSearch::Ask);

    m_inventorySwitch = IsInventorySwitchOn();
    LoadDefaultDoctor();
    const SelectedPatient p = CurrentSelectedPatient();
    txtSname->setText(p.PatName);
    txtIDNum->setText(p.IDNum);
    txtHospNum->setText(p.HospNum);
    m_patientType = p.PatType;
    // This patient's own room class: the program-wide one belongs to whichever window
    // loaded a patient last.
    const patients::PatientHeader h = patients::header(p);
    m_roomClass = h.found ? h.roomClass : QString();
    SetupRevenueGrid();
    LoadRevenueList();
    SetupEntryGrid();
    LoadMarkupRates();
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
    const QString id = CurrentSelectedPatient().IDNum;
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT COALESCE(B.DoctorID, '') AS DoctorID, COALESCE(B.LastName, '') AS LastName, "
                       "COALESCE(B.FirstName, '') AS FirstName "
                       "FROM PATIENT_DATA..tbPatient A LEFT JOIN BUILD_FILE..tbCoDoctor B ON A.AttendingDr1 = B.DoctorID "
                       "WHERE A.IDNum = ? "
                       "UNION ALL "
                       "SELECT COALESCE(B.DoctorID, '') AS DoctorID, COALESCE(B.LastName, '') AS LastName, "
                       "COALESCE(B.FirstName, '') AS FirstName "
                       "FROM PATIENT_DATA..tbOutPatient A LEFT JOIN BUILD_FILE..tbCoDoctor B ON A.DoctorID1 = B.DoctorID "
                       "WHERE A.IDNum = ?"),
        {id, id});
    if (rs.isEmpty())
        return;
    txtDoctorID->setText(rs.text(0, QStringLiteral("DoctorID")));
    txtDoctor->setText(rs.text(0, QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(0, QStringLiteral("FirstName")));
}

void frmAssessmentEntry::SetupRevenueGrid()
{
    grdRevenue->setCols(2);
    grdRevenue->setColWidth(0, 400);
    grdRevenue->setColWidth(1, 2200);
}

void frmAssessmentEntry::LoadRevenueList()
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT REVENUEID, RevenueName FROM Clinical_Area..tbGenericAccess WHERE userid = ? AND status = 1"),
        {G.CurrentUser ? G.CurrentUser->employeecode : QString()});
    if (rs.isEmpty())
        return;
    grdRevenue->setRows(rs.RecordCount() + 1);
    for (int i = 0; i < rs.RecordCount(); ++i) {
        grdRevenue->setTextMatrix(i + 1, 0, rs.text(i, QStringLiteral("RevenueID")) + QStringLiteral(" -"));
        grdRevenue->setTextMatrix(i + 1, 1, rs.text(i, QStringLiteral("RevenueName")));
    }
}

void frmAssessmentEntry::SetupEntryGrid()
{
    GridEntryEngine::Setup setup;
    setup.columns = AssessmentLayout();
    setup.limitFocus = cmdSave;
    setup.totalBox = txtGross;
    Entry->SetupEntryGrid(setup);
}

void frmAssessmentEntry::LoadMarkupRates()
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("clinical_area..spGeneric_ModuleSettings"), {});
    if (rs.isEmpty())
        return;
    // A rate not set reads as 0, as the pricing reads it.
    auto percent = [&](const char* column) {
        return data::plainNumber(rs.number(0, QString::fromLatin1(column))) + QLatin1Char('%');
    };
    lblHolidayRate->setText(percent("HolidayRate"));
    lblStatRate->setText(percent("STATRATE"));
    lblAfterFivePmRate->setText(percent("AfterFivePmRate"));
    lblWeekendRate->setText(percent("WeekendRate"));
}

// ---- Requesting doctor ----

void frmAssessmentEntry::cmdDoctor_Click()
{
    clsCodeSearch& search = *G.CodeSearch;
    search.SearchMode = true;
    QString code = txtDoctorID->text();
    if (!search.SearchListing(code, csDoctor))
        return;
    const clsDoctorRecord& d = search.DoctorRecord;
    txtDoctor->setText(QStringLiteral("DR. ") + d.LastName + QStringLiteral(", ") + d.FirstName + QLatin1Char(' ') + d.MiddleName);
    txtDoctorID->setText(d.ResultCode);
    // The doctor is given: the grid is where the clerk goes next.
    fraExams->setEnabled(true);
    Entry->focusGrid();
}

void frmAssessmentEntry::txtDoctorID_KeyPress(int& keyAscii)
{
    if (keyAscii == kEnter) {
        if (txtDoctorID->text().trimmed() != QLatin1String("0"))
            cmdDoctor_Click();
        else
            txtDoctor->setFocus();
        return;
    }
    keyAscii = UpperCaseKey(keyAscii);
}

void frmAssessmentEntry::txtDoctor_KeyPress(int& keyAscii)
{
    keyAscii = UpperCaseKey(keyAscii);
    if (keyAscii == kEnter) {
        fraExams->setEnabled(true);
        if (grdTable->isVisible())
            Entry->focusGrid();
    }
}

// ---- Buttons ----

void frmAssessmentEntry::chkStat_Click()
{
    if (!G.IsAllowNewStatRate || grdTable->TextMatrix(1, Code).isEmpty())
        return;
    ApplyMarkups();
    ComputeGross();
}

void frmAssessmentEntry::cmdPackage_Click()
{
    const QString code = ShowPackagePicker(grdTable, txtGross, QStringLiteral("Assessment"), nullptr, this);
    if (!code.isEmpty())
        m_selectedPackageCode = code;
}

void frmAssessmentEntry::cmdExit_Click() { Unload(); }

namespace {

assessment::AssessmentPatient typedPatient(const frmAssessmentEntry& f)
{
    return {f.txtSname->text(), f.txtIDNum->text(), f.txtHospNum->text(), f.txtDoctorID->text(), f.txtDoctor->text()};
}

} // namespace

void frmAssessmentEntry::cmdSave_Click()
{
    if (!assessment::SaveAndShowNumber(typedPatient(*this), assessment::AssessmentLinesFromGrid(*grdTable),
                                       SelectedPackageCode(), this))
        return;
    txtSname->clear();
    Unload();
}

void frmAssessmentEntry::cmdSavePrint_Click()
{
    if (!assessment::SaveAndPrintSlip(typedPatient(*this), assessment::AssessmentLinesFromGrid(*grdTable),
                                      SelectedPackageCode(), this))
        return;
    txtSname->clear();
    Unload();
}

// ---- Duplicates and stock ----

bool frmAssessmentEntry::Check_Code(const QString& code) const { return Entry->Check_Code(code); }

bool frmAssessmentEntry::IsDuplicateItem(int row, const QString& department, const QString& code) const
{
    const QString dept = department.trimmed();
    const QString wanted = code.trimmed();
    for (int i = 1; i < grdTable->Rows(); ++i) {
        if (i == row)
            continue;
        if (grdTable->TextMatrix(i, Department).trimmed() == dept && grdTable->TextMatrix(i, Code).trimmed() == wanted)
            return true;
    }
    return false;
}

void frmAssessmentEntry::GetStockOnHand(const QString& itemId, const QString& locationId)
{
    m_stockOnHand = 0;
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT COALESCE(OnHand, 0) AS Onhand FROM INVENTORY..tbinvent WHERE ItemID = ? AND LocationID = ?"),
        {itemId, locationId});
    if (!rs.isEmpty())
        m_stockOnHand = rs.number(0, QStringLiteral("Onhand"));
}

// ---- The grid's column rules ----

QString frmAssessmentEntry::cell(int col) const { return grdTable->TextMatrix(grdTable->Row(), col); }

void frmAssessmentEntry::setCell(int col, const QString& text) { grdTable->setTextMatrix(grdTable->Row(), col, text); }

void frmAssessmentEntry::gotFocusRule()
{
    // Only the price's lock follows the item; nothing is skipped.
    if (grdTable->Col() == Price && grdTable->Row() >= 1)
        Entry->Locked[Price] = !IsNonFixRate(cell(Department), cell(Code));
}

Outcome frmAssessmentEntry::enterRule(int col)
{
    switch (col) {
    case Department:
        return departmentEnter();
    case Price: {
        const double price = number(cell(Price));
        setCell(Price, data::formatNumber(price, data::fmt::Amount));
        const double qty = cell(Quantity).isEmpty() ? 1 : number(cell(Quantity));
        setCell(Amount, data::formatNumber(qty * price, data::fmt::Amount));
        return Outcome::GoOn;
    }
    case Quantity:
        return quantityEnter();
    case Amount:
        setCell(Amount, data::formatNumber(number(cell(Amount)), data::fmt::Amount));
        ComputeGross();
        return Outcome::GoOn;
    case Stat:
        ApplyMarkups();
        ComputeGross();
        return Outcome::GoOn;
    default:
        return Outcome::GoOn;
    }
}

Outcome frmAssessmentEntry::departmentEnter()
{
    Entry->Locked[Amount] = true;
    if (!m_revenue->ValidateRevenue(cell(Department))) {
        grdTable->setCol(Department);
        Entry->grdTable_EnterCell();
        return Outcome::Ended;
    }
    const clsRevenueCode& r = *m_revenue;
    setCell(Department, r.RevenueID());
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

    if (!Entry->IsQuantityEntered(grdTable->Row())) {
        MsgBox(QStringLiteral("Input quantity."), vbExclamation);
        Entry->grdTable_LeaveCell();
        grdTable->setCol(Quantity);
        Entry->grdTable_EnterCell();
        return Outcome::Ended;
    }

    if (const QString location = LoadRevenueLocation(cell(Department).trimmed()); !location.isEmpty()) {
        GetStockOnHand(cell(Code), location);
        if (number(txtEntry->text().trimmed()) > m_stockOnHand) {
            MsgBox(QStringLiteral("Available stockOnhand for this item is : (") + data::plainNumber(m_stockOnHand) +
                       QStringLiteral(") \r\n Please enter quantity not greater than the stock onhand"),
                   vbInformation);
            setCell(Quantity, QStringLiteral("1"));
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
                Entry->MoveToAmountCell();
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
    clsCodeSearch& search = *G.CodeSearch;
    search.SearchMode = true;
    QString c = code;
    if (!search.SearchListing(c, csDoctor))
        return false;
    const clsDoctorRecord& d = search.DoctorRecord;
    setCell(Code, d.ResultCode);
    setCell(Description, QStringLiteral("(PF) DR. ") + d.LastName + QStringLiteral(", ") + d.FirstName);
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
    clsCodeSearch& search = *G.CodeSearch;
    const QString department = cell(Department);
    search.SearchMode = true;
    search.OtherSectionID = department;

    const int kind = assessment::SearchKindOf(department);
    bool found = false;
    pricing::ItemFound item;
    if (kind != 0) {
        QString searched = code;
        found = search.SearchListing(searched, kind);
        if (found) {
            const clsRateRecord* rates = nullptr;
            auto take = [&](const clsRateRecord& rec, const QString& resultCode, const QString& name) {
                rates = &rec;
                item.code = resultCode;
                item.description = name;
            };
            switch (kind) {
            case csLabExam:
                take(search.LABExamRecord, search.LABExamRecord.ResultCode, search.LABExamRecord.LabExam);
                item.labSection = search.LABExamRecord.LabSectionID;
                break;
            case csRTSExam: take(search.RTSExamRecord, search.RTSExamRecord.ResultCode, search.RTSExamRecord.RtsExam); break;
            case csPTExam: take(search.PTExamRecord, search.PTExamRecord.ResultCode, search.PTExamRecord.PTExam); break;
            case csXRayExam: take(search.XRayExamRecord, search.XRayExamRecord.ResultCode, search.XRayExamRecord.XrayExam); break;
            case csCTExam: take(search.CTExamRecord, search.CTExamRecord.ResultCode, search.CTExamRecord.ctExam); break;
            case csUltraSound:
                take(search.UltraSoundRecord, search.UltraSoundRecord.ResultCode, search.UltraSoundRecord.UltraExam);
                break;
            case csAudioExam: take(search.AudioExamRecord, search.AudioExamRecord.ResultCode, search.AudioExamRecord.AudioExam); break;
            case csNuclearExam:
                take(search.NuclearExamRecord, search.NuclearExamRecord.ResultCode, search.NuclearExamRecord.nuclearExam);
                break;
            case csHSExam: take(search.HSExamRecord, search.HSExamRecord.ResultCode, search.HSExamRecord.hsExam); break;
            default:
                take(search.OtherRevenueRecord, search.OtherRevenueRecord.ResultCode, search.OtherRevenueRecord.OtherRevenue);
                LoadHospitalSettings();
                break;
            }
            item.basePrice = itemPrice(*rates, searched, department);
            item.price = item.basePrice;
            item.zeroPrice = item.basePrice.isZero();
            pricing::noteItemLookup(item);
            if (G.IsAllowNewStatRate)
                item.price = pricing::markedUpPrice(item);
        }
    }

    // The specimen of a laboratory code as typed, found or not.
    if (department == QLatin1String("LB") && G.IsAllowShowLabSpecimen)
        specimenPass(true);

    if (assessment::AlwaysUsesPickList(department))
        drugSearch(department, true);
    else if (!cell(Location).isEmpty())
        drugSearch(department, !(number(txtEntry->text()) > 0 && Money::parse(txtEntry->text()).has_value()));

    if (!found)
        return std::nullopt;
    if (IsDuplicateItem(grdTable->Row(), department, item.code)) {
        MsgBox(QStringLiteral("Exam already selected."), vbExclamation, kTitle);
        Entry->grdTable_LeaveCell();
        setCell(Code, QString());
        Entry->grdTable_EnterCell();
        return std::nullopt;
    }
    setCell(Code, item.code);
    setCell(Description, item.description);
    setCell(Price, data::formatMoney(item.price, data::fmt::Amount));
    setCell(ZeroPrice, item.zeroPrice ? QStringLiteral("Y") : QStringLiteral("N"));
    if (department == QLatin1String("LB") && G.IsAllowShowLabSpecimen)
        specimenPass(false);
    return item;
}

Money frmAssessmentEntry::itemPrice(const clsRateRecord& r, const QString& code, const QString& department)
{
    pricing::PriceQuery query;
    query.department = department;
    query.itemCode = code;
    query.rates = pricing::RateCard::of({r.RateA, r.RateB, r.RateC, r.RateD, r.RateE, r.RateF, r.RateG, r.RateH, r.RateI, r.RateJ});
    query.idNum = txtIDNum->text();
    query.rateClass = m_roomClass;
    pricing::PriceOptions options;
    options.allowHmoSocializedPricing = G.AllowHmoSocializedPricing;
    options.allowAssessmentRateG = G.IsAllowAssessmentRateG;
    pricing::DbPriceFacts facts(txtIDNum->text(), code, department, QString());
    return pricing::PriceItem(query, options, facts, assessment::AssessmentPriceRules()).price;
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
    GridRows cells(grdTable);
    charges::applyMarkups(cells, chkStat->isChecked(),
                          {r.STATRATE, r.StatAndAfterFivePmRate, r.StatAndWeekendRate, r.MaxMarkupRate},
                          {[] { return GetMarkupRateCode(pricing::lastLabSection()); },
                           [](const QString& department, const QString& code) { return GetOPDFirstRate(department, code); }});
}
