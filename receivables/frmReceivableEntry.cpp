#include "receivables/frmReceivableEntry.h"

#include "receivables/frmReceivable.h"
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
constexpr int kEnter = 13;
const int kListColumns = 8;
const char* const kListHeaders[kListColumns] = {"  ", "Dept. ", "Item. #", " Item   Description    ", "Qty.", "Amount ",
                                                "ChargeSlip #", ""};
const int kListWidths[kListColumns] = {1, 800, 800, 3900, 600, 1000, 800, 1600};

QString userId() { return G.CurrentUser ? G.CurrentUser->employeecode : QString(); }

clsCodeSearch& codeSearch()
{
    if (!G.CodeSearch)
        throw AppError(QStringLiteral("The code search component is not available."));
    return *G.CodeSearch;
}

} // namespace

using ui::box;
using ui::button;
using ui::frame;

frmReceivableEntry::frmReceivableEntry(QWidget* parent) : PatientWindow(parent)
{
    setObjectName(QStringLiteral("frmReceivableEntry"));
    setWindowTitle(kTitle);
    static_cast<patients::HeaderBoxes&>(*this) = buildHeader(this);
    buildEntry();
    buildList();
    layOut();

    Entry = new GridEntryEngine(grdTable, txtEntry, this);
    Charge = Entry->setPolicy(std::make_unique<charges::ChargeEntryPolicy>());

    // The program's searches and components, as the receivable rules ask for them.
    receivables::Components c;
    c.revenueSearch = &frmSearch::Ask;
    c.findDoctor = [](const QString& code) -> std::optional<receivables::DoctorFound> {
        clsCodeSearch& search = codeSearch();
        search.SearchMode = true;
        QString c = code;
        if (!search.SearchListing(c, csDoctor))
            return std::nullopt;
        const clsDoctorRecord& d = search.DoctorRecord;
        return receivables::DoctorFound{d.ResultCode, d.LastName, d.FirstName};
    };
    c.findItem = [](const QString& department, const QString& code, int kind) -> std::optional<pricing::CatalogueItem> {
        clsCodeSearch& search = codeSearch();
        search.SearchMode = true;
        search.OtherSectionID = department;
        QString c = code;
        if (!search.SearchListing(c, kind))
            return std::nullopt;
        return FoundItemOf(search, kind);
    };
    c.pickFromList = [](const QString& typed, const QString& location) {
        if (!G.DrugList)
            throw AppError(QStringLiteral("The drug list component is not available."));
        QString text = typed;
        QString at = location;
        return G.DrugList->ShowList(text, false, at);
    };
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
    c.pickDosage = []() -> std::optional<receivables::DosageFound> {
        clsCodeSearch& search = codeSearch();
        search.SearchMode = true;
        QString none;
        if (!search.SearchListing(none, csDosage))
            return std::nullopt;
        return receivables::DosageFound{search.DosageRecord.ResultCode, search.DosageRecord.Frequency};
    };
    c.chooseSpecimen = [](const QString& exam) { return ChooseLabSpecimen(exam); };
    Rules = std::make_unique<receivables::ReceivableEntry>(*Charge, std::move(c));

    ui::tabOrder({txtDoctorID, cmdDoctor, txtDoctor, grdTable, txtRemarks, cmdPackages, cmdSave, cmdDelete, cmdExit,
                  cmdListofCharges, mshflexList, cmdReprint, cmdCancelCharge});
    wireEvents();
}

frmReceivableEntry::~frmReceivableEntry() = default;

void frmReceivableEntry::buildEntry()
{
    const patients::RequestingDoctor doctor = buildRequestingDoctor(this);
    lblDoctorID = doctor.caption;
    txtDoctorID = doctor.txtDoctorID;
    cmdDoctor = doctor.cmdDoctor;
    txtDoctor = doctor.txtDoctor;
    txtDoctorID->setMaxLength(posting::TextLimit::DoctorId);

    fraExams = frame(this, "fraExams", QString());
    grdTable = new FlexGrid(fraExams);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    txtEntry = box(fraExams, "txtEntry", false);
    txtEntry->setAccessibleName(QStringLiteral("Entry"));
    txtEntry->setFrame(false);
    txtEntry->setVisible(false);
    auto* exams = new QVBoxLayout(fraExams);
    exams->addWidget(grdTable);

    lblLegend = new QLabel(QStringLiteral("Charge Codes Legend"), this);
    grdRevenue = new FlexGrid(this);
    grdRevenue->setObjectName(QStringLiteral("grdRevenue"));
    grdRevenue->setFocusPolicy(Qt::NoFocus);

    lblGross = new QLabel(QStringLiteral("TOTAL AMOUNT"), this);
    txtGross = box(this, "txtGross");
    txtGross->setAlignment(Qt::AlignRight);

    fraRemarks = frame(this, "fraRemarks", QStringLiteral("Remarks"));
    txtRemarks = box(fraRemarks, "txtRemarks", false);
    txtRemarks->setMaxLength(posting::TextLimit::Remarks);
    auto* remarks = new QVBoxLayout(fraRemarks);
    remarks->addWidget(txtRemarks);

    cmdSave = button(this, "cmdSave", QStringLiteral("&Save/Print"));
    cmdPackages = button(this, "cmdPackages", QStringLiteral("&View Packages"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("D&elete"));
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"));
}

void frmReceivableEntry::buildList()
{
    fraList = frame(this, "fraList", QStringLiteral("List of Charges Entered"));
    txtMessage = box(fraList, "txtMessage");
    txtMessage->setText(QStringLiteral("No Charges Entered........"));
    cmdListofCharges = button(fraList, "cmdListofCharges", QStringLiteral("&List Charges Entered"));
    cmdReprint = button(fraList, "cmdReprint", QStringLiteral("re-&Print ChargeSlip"));
    cmdCancelCharge = button(fraList, "cmdCancelCharge", QStringLiteral("C&ancel Charges"));
    cmdReprint->setEnabled(false);
    cmdCancelCharge->setEnabled(false);
    mshflexList = new FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    lblTotalChargeCaption = new QLabel(QStringLiteral("Total Charges"), fraList);
    lblTotalCharge = new QLabel(fraList);
    lblTotalCharge->setObjectName(QStringLiteral("lblTotalCharge"));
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

void frmReceivableEntry::layOut()
{
    // The header on top; the doctor, the grid, the total and the remarks on the left;
    // the legend and the posted charges on the right; the buttons below.
    auto* header = new QHBoxLayout;
    header->addWidget(fraHospitalInfo, 1);
    header->addWidget(fraPatientInfo, 1);

    auto* doctor = new QHBoxLayout;
    doctor->addWidget(lblDoctorID);
    doctor->addWidget(txtDoctorID);
    doctor->addWidget(cmdDoctor);
    doctor->addWidget(txtDoctor, 1);
    doctor->addWidget(lblChargeslip);

    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(lblGross);
    total->addWidget(txtGross);

    auto* left = new QVBoxLayout;
    left->addLayout(doctor);
    left->addWidget(fraExams, 1);
    left->addLayout(total);
    left->addWidget(fraRemarks);

    auto* right = new QVBoxLayout;
    grdRevenue->setMaximumWidth(ui::twips(4400, this));
    right->addWidget(lblLegend);
    right->addWidget(grdRevenue, 1);
    right->addWidget(fraList, 2);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 5);
    body->addLayout(right, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdPackages, cmdSave, cmdDelete, cmdExit})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(ui::scrollingContent(this));
    layout->addLayout(header);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(ui::twips(15000, this), ui::twips(10000, this));
}

void frmReceivableEntry::wireEvents()
{
    ui::on(cmdDelete, &QPushButton::clicked, this, &frmReceivableEntry::cmdDelete_Click);
    ui::on(cmdDoctor, &QPushButton::clicked, this, &frmReceivableEntry::cmdDoctor_Click);
    ui::on(cmdExit, &QPushButton::clicked, this, &frmReceivableEntry::cmdExit_Click);
    ui::on(cmdSave, &QPushButton::clicked, this, &frmReceivableEntry::cmdSave_Click);
    ui::on(cmdPackages, &QPushButton::clicked, this, &frmReceivableEntry::cmdPackages_Click);
    ui::on(cmdListofCharges, &QPushButton::clicked, this, &frmReceivableEntry::cmdListofCharges_Click);
    ui::on(cmdReprint, &QPushButton::clicked, this, &frmReceivableEntry::cmdReprint_Click);
    ui::on(cmdCancelCharge, &QPushButton::clicked, this, &frmReceivableEntry::cmdCancelCharge_Click);
    ui::on(mshflexList, &FlexGrid::Click, this, &frmReceivableEntry::mshflexList_Click);
    ui::on(mshflexList, &FlexGrid::DblClick, this, &frmReceivableEntry::mshflexList_DblClick);
    ui::onKeyPress(txtDoctorID, this, [this](int& k) { txtDoctorID_KeyPress(k); });
    ui::onKeyPress(txtDoctor, this, [this](int& k) { txtDoctor_KeyPress(k); });
}

// ---- Opening and loading ----

frmReceivableEntry* frmReceivableEntry::OpenForHandedOverPatient()
{
    const SelectedPatient p = receivables::handedOverPatient();
    frmReceivableEntry* f = openFor<frmReceivableEntry>(p);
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

void frmReceivableEntry::refuseAnotherPatient()
{
    MsgBox(QStringLiteral("ReceivableEntry is open for %1 %2 with charges not saved yet.\n"
                          "Please save or close it before charging another patient.")
               .arg(txtFirstName->text(), txtLastName->text()).simplified(),
           vbExclamation, kTitle);
}

bool frmReceivableEntry::isUncommitted() const
{
    for (int r = 1; r < grdTable->Rows(); ++r)
        if (Entry->QualifiedRow(r))
            return true;
    return false;
}

void frmReceivableEntry::Form_Load()
{
    m_patientFound = LoadPatientInfo();
    m_patientType = txtInOut->text().trimmed();
    SetupEntryGrid();
    SetupRevenueGrid();
    LoadRevenueList();
    cmdSave->setEnabled(true);
    cmdPackages->setEnabled(true);
    mshflexList->setCols(7);
    m_inventorySwitch = IsInventorySwitchOn();
    Rules->setPatient({txtId->text(), m_rateClass, m_canAddItems, m_companyAccountNum});
    txtDoctorID->setFocus();
}

bool frmReceivableEntry::LoadPatientInfo()
{
    // This window's own copies: a window loaded after it never changes its prices.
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
    return found;
}

void frmReceivableEntry::SetupEntryGrid()
{
    GridEntryEngine::Setup setup;
    setup.columns = receivables::ReceivableLayout();
    setup.limitFocus = cmdSave;
    setup.totalBox = txtGross;
    Entry->SetupEntryGrid(setup);
    txtGross->clear();
}

void frmReceivableEntry::SetupRevenueGrid()
{
    grdRevenue->setCols(2);
    grdRevenue->setColWidth(0, 600);
    grdRevenue->setColWidth(1, 2800);
}

void frmReceivableEntry::LoadRevenueList()
{
    ShowRevenueLegend(grdRevenue, rights::userRevenues(userId(), true));
}

// ---- Requesting doctor ----

void frmReceivableEntry::txtDoctorID_KeyPress(int& keyAscii)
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

void frmReceivableEntry::cmdDoctor_Click()
{
    clsCodeSearch& search = codeSearch();
    search.SearchMode = true;
    QString code = txtDoctorID->text();
    if (!search.SearchListing(code, csDoctor))
        return;
    const clsDoctorRecord& d = search.DoctorRecord;
    txtDoctor->setText(QStringLiteral("DR. ") + d.LastName + QStringLiteral(", ") + d.FirstName + QLatin1Char(' ') + d.MiddleName);
    txtDoctorID->setText(d.ResultCode);
    fraExams->setEnabled(true);
    if (grdTable->isVisible())
        Entry->focusGrid();
}

void frmReceivableEntry::txtDoctor_KeyPress(int& keyAscii)
{
    keyAscii = UpperCaseKey(keyAscii);
    if (keyAscii == kEnter) {
        fraExams->setEnabled(true);
        if (grdTable->isVisible())
            Entry->focusGrid();
    }
}

// ---- Save and print ----

void frmReceivableEntry::afterSave()
{
    Q_EMIT PendingPollRequested();
    // The list is searched again only while it is open, with its text and option of now.
    if (Forms::isLoaded<frmReceivable>()) {
        frmReceivable& list = Forms::get<frmReceivable>();
        ui::deliver([&list] { list.ReceivableList(list.txtSearch->text()); });
    }
}

void frmReceivableEntry::cmdSave_Click()
{
    // However the save ends, refused, failed or done: the poll and the list's search.
    const auto after = qScopeGuard([this] { afterSave(); });

    if (txtDoctorID->text() != QLatin1String("0") && !DoctorExists(txtDoctorID->text())) {
        MsgBox(QStringLiteral("Please enter patient's requesting doctor"), vbExclamation, QStringLiteral("Assessment"));
        return;
    }

    // The slip is this window's patient's, taken before the save reloads the window.
    const QString savedIdNum = patient().IDNum;
    bool saved = false;
    // A failure is shown here, with the normal cursor back, before the list is searched.
    if (!ui::deliver([&] {
            ui::WaitCursor wait(true);
            saved = SaveCharges();
        }))
        return;
    if (!saved)
        return;

    const QVariantList parameters{G.HospitalName, G.HospitalAddress, SavedChargeSlipNo, savedIdNum, QStringLiteral("0")};
    printSaved(QStringLiteral("The charge"), SavedChargeSlipNo, QStringLiteral("the List of Charges Entered"), [&] {
        ShowReportViewer(LoadReport(ReportPath(QStringLiteral("ChargeSlipNew.rpt")), parameters), false,
                         QStringLiteral("Print ChargeSlip"), false);
    });
    Unload();
}

bool frmReceivableEntry::SaveCharges()
{
    const ui::FlexGridCells cells(grdTable);
    auto complete = [this](int r) { return CompleteRow(r); };
    if (posting::isBlankCharge(cells, grdTable->Row(), complete)) {
        MsgBox(QStringLiteral("Can't Save a Blank Charge!! Enter a Charge first....."), vbExclamation);
        Entry->focusGrid();
        return false;
    }

    const QVector<posting::SlipRow> rows = posting::slipRowsOf(cells, grdTable->Cols(), complete);
    LoadHospitalSettings();
    // Every row is checked before a number is taken: a refusal spends nothing.
    if (const std::optional<posting::Refusal> refusal = posting::CheckRows(rows)) {
        MsgBox(refusal->message, vbOKOnly);
        grdTable->setRow(refusal->gridRow);
        Entry->focusGrid();
        return false;
    }

    posting::SlipHeader h;
    h.hospNum = txtPno->text();
    h.idNum = txtId->text();
    h.room = txtRoom->text();
    h.doctorId = txtDoctorID->text();
    h.lastName = txtLastName->text();
    h.firstName = txtFirstName->text();
    h.remarks = txtRemarks->text();
    // This window's own patient type; no stat, discount or nurse request applies here.
    h.patientType = m_patientType;
    h.userId = userId();
    h.showLabSpecimen = G.IsAllowShowLabSpecimen;
    h.showDiscount = G.IsAllowShowDiscount;

    const posting::SaveResult result = posting::SaveSlip(h, rows, data::Money());
    if (!result.slip) {
        MsgBox(result.refusal, vbExclamation, windowTitle());
        if (result.refusalRow > 0) {
            grdTable->setRow(result.refusalRow);
            Entry->focusGrid();
        } else if (QWidget* w = findChild<QWidget*>(result.refusalFocus); w && !result.refusalFocus.isEmpty()) {
            w->setFocus();
        }
        return false;
    }
    SavedChargeSlipNo = result.slip->savedSlipNo;
    if (result.slip->departmentCounter)
        lblChargeslip->setText(QString::number(*result.slip->departmentCounter));
    cmdSave->setEnabled(false);
    cmdPackages->setEnabled(false);
    Form_Load();
    return true;
}

// ---- Packages ----

void frmReceivableEntry::cmdPackages_Click()
{
    const int rowsBefore = grdTable->Rows();
    const bool firstRowBlank = grdTable->TextMatrix(1, Department).trimmed().isEmpty();
    // The picker writes into this window's grid and total box only.
    ShowPackagePicker(grdTable, txtGross, QStringLiteral("Assessment"), nullptr, this);
    // The rows it added take their department's columns, as if typed.
    if (firstRowBlank && !grdTable->TextMatrix(1, Department).trimmed().isEmpty())
        Rules->completeFromDepartment(1);
    for (int r = rowsBefore; r < grdTable->Rows(); ++r)
        Rules->completeFromDepartment(r);
    grdTable->setRow(grdTable->Rows() - 1);
    grdTable->setCol(Department);
    Entry->focusElsewhere(cmdPackages);
    txtEntry->setVisible(false);
    Charge->ComputeGross();
}

void frmReceivableEntry::cmdExit_Click() { closeWindow(); }

// ---- The posted charges ----

void frmReceivableEntry::Get_Charges()
{
    mshflexList->Clear();
    mshflexList->setRows(2);
    mshflexList->setCols(kListColumns);
    for (int c = 0; c < kListColumns; ++c) {
        mshflexList->setTextMatrix(0, c, QString::fromLatin1(kListHeaders[c]));
        mshflexList->setColWidth(c, kListWidths[c]);
    }
    const Recordset rs = posting::PostedCharges(txtPno->text(), txtId->text(), G.CurrentRevenueCode);
    // The result's columns from column 1 on; the list grows to hold them all.
    mshflexList->setCols(qMax(kListColumns, rs.columnCount() + 1));
    mshflexList->setRows(1 + qMax(1, rs.RecordCount()));
    for (int r = 0; r < rs.RecordCount(); ++r)
        for (int c = 0; c < rs.columnCount(); ++c) {
            const QVariant v = rs.value(r, c);
            mshflexList->setTextMatrix(r + 1, c + 1, v.isNull() ? QString() : v.toString());
        }
    const bool empty = rs.isEmpty();
    txtMessage->setVisible(empty);
    mshflexList->setEnabled(!empty);
    if (empty) {
        cmdReprint->setEnabled(false);
        cmdCancelCharge->setEnabled(false);
    } else {
        mshflexList->setRow(1);
    }
}

bool frmReceivableEntry::CheckCancelCharges(const QString& RevenueID, const QString& ItemID, const QString& RefNum)
{
    return posting::CheckCancelCharges(txtId->text(), RevenueID, ItemID, RefNum);
}

void frmReceivableEntry::showListTotal()
{
    const ui::FlexGridCells cells(mshflexList);
    lblTotalCharge->setText(data::formatMoney(charges::listTotal(cells), data::fmt::Total));
}

void frmReceivableEntry::cmdListofCharges_Click()
{
    Get_Charges();
    showListTotal();
}

void frmReceivableEntry::mshflexList_Click()
{
    if (!mshflexList->isEnabled() || mshflexList->Row() < 1)
        return;
    cmdCancelCharge->setEnabled(true);
    cmdReprint->setEnabled(true);
}

void frmReceivableEntry::cmdReprint_Click()
{
    const int row = mshflexList->Row();
    if (!mshflexList->isEnabled() || row < 1 || mshflexList->TextMatrix(row, 6).trimmed().isEmpty())
        return;
    const QString slip = mshflexList->TextMatrix(row, 6).trimmed();
    // The reprint says it is one: the copy label after the slip's kind.
    ShowReportViewer(LoadReport(ReportPath(QStringLiteral("ChargeSlipNew.rpt")),
                                {G.HospitalName, G.HospitalAddress, slip, txtId->text().trimmed(), QStringLiteral("0"),
                                 QStringLiteral("REPRINT COPY")}),
                     false, QStringLiteral("Print ChargeSlip"), false);
}

void frmReceivableEntry::cmdCancelCharge_Click()
{
    const int row = mshflexList->Row();
    if (!mshflexList->isEnabled() || row < 1 || mshflexList->TextMatrix(row, 6).isEmpty())
        return;
    const ui::FlexGridCells cells(mshflexList);
    const posting::PostedLine line = posting::postedLineOf(cells, row, mshflexList->Cols());
    const posting::CancelContext ctx{txtPno->text(), txtId->text(), txtRoom->text(), userId()};
    if (posting::CancelPostedLine(ctx, line) != posting::CancelOutcome::Cancelled)
        return;
    Get_Charges();
    showListTotal();
    // Nothing stays picked: the clerk picks the next line to act on.
    cmdCancelCharge->setEnabled(false);
    cmdReprint->setEnabled(false);
}

void frmReceivableEntry::mshflexList_DblClick() { cmdCancelCharge_Click(); }
