// Holds what frmPostCharges and frmReceivableEntry share: the charge-window frame.
#include "charges/frame/ChargeWindow.h"

#include "charges/posting/ChargeCancel.h"
#include "charges/posting/ChargePosting.h"
#include "charges/rules/PostChargesRules.h"
#include "data/AppError.h"
#include "data/Formats.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "patients/SharedChecks.h"
#include "platform/ReportError.h"
#include "platform/clsCurrentUser.h"
#include "pricing/RevenueLegend.h"
#include "pricing/rules/modHospitalSettings.h"
#include "pricing/rules/modPricingLookups.h"
#include "reporting/modReports.h"
#include "rights/rules/clsGlobal.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/FormParts.h"
#include "ui/GridCells.h"
#include "ui/Layout.h"
#include "ui/Refusals.h"
#include "ui/TypedKeys.h"
#include "ui/WaitCursor.h"
#include "ui/SavedInput.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace charges {

namespace {

// The posted-charges list: the slip number stands in column 6.
const int kListColumns = 8;
const char* const kListHeaders[kListColumns] = {"  ", "Dept. ", "Item. #", " Item   Description    ", "Qty.", "Amount ",
                                                "ChargeSlip #", ""};
const int kListWidths[kListColumns] = {1, 800, 800, 3900, 600, 1000, 800, 1600};
constexpr int kSlipColumn = 6;

} // namespace

using ui::box;
using ui::button;
using ui::frame;

ChargeWindow::ChargeWindow(const QString& objectName, const QString& title, Options options, QWidget* parent)
    : PatientWindow(parent), m_options(options)
{
    setObjectName(objectName);
    setWindowTitle(title);
    static_cast<patients::HeaderBoxes&>(*this) = buildHeader(this);
    buildEntry();
    buildList();

    Charge = Entry->setPolicy(std::make_unique<charges::ChargeEntryPolicy>());

    // Tab order, in one place.
    ui::tabOrder({txtDoctorID, cmdDoctor, txtDoctor, grdTable, txtEntry, txtRemarks, cmdPackages, cmdSave, cmdDelete,
                  cmdExit, cmdListofCharges, mshflexList, cmdReprint, cmdCancelCharge});
    wireEvents();
}

void ChargeWindow::buildEntry()
{
    // Requesting doctor, above the grid: the clerk fills it before the items.
    const patients::RequestingDoctor doctor = buildRequestingDoctor(this);
    lblDoctorID = doctor.caption;
    txtDoctorID = doctor.txtDoctorID;
    cmdDoctor = doctor.cmdDoctor;
    txtDoctor = doctor.txtDoctor;
    Doctor = doctor.boxes;
    ui::limitLength(txtDoctorID, posting::TextLimit::DoctorId);

    // Charge entry: the grid and its floating editor share the frame.
    fraExams = frame(this, "fraExams", QString());
    grdTable = new FlexGrid(fraExams);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    Entry = new GridEntryEngine(grdTable, this);
    txtEntry = Entry->editor();
    // The grid's rows, and what its editor shows, are the entries closing asks about.
    watchChanges({Entry});
    auto* exams = new QVBoxLayout(fraExams);
    exams->addWidget(grdTable);

    // Legend of the user's chargeable revenues.
    lblLegend = new QLabel(QStringLiteral("Charge Codes Legend"), this);
    grdRevenue = new FlexGrid(this);
    grdRevenue->setObjectName(QStringLiteral("grdRevenue"));
    grdRevenue->setFocusPolicy(Qt::NoFocus);

    // A long reason takes the width of the grid and goes on to another line, read whole
    // at any width of the window, its lines taken from the grid's room.
    lblEntryStatus = ui::statusLine(this, "lblEntryStatus");

    lblGross = new QLabel(QStringLiteral("TOTAL AMOUNT"), this);
    txtGross = box(this, "txtGross");
    txtGross->setAlignment(Qt::AlignRight);

    cmdPackages = button(this, "cmdPackages", QStringLiteral("&View Packages"));
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save/Print"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("D&elete"));
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"));

    fraRemarks = frame(this, "fraRemarks", QStringLiteral("Remarks"));
    txtRemarks = box(fraRemarks, "txtRemarks", false);
    ui::limitLength(txtRemarks, posting::TextLimit::Remarks);
    auto* remarks = new QVBoxLayout(fraRemarks);
    remarks->addWidget(txtRemarks);
}

void ChargeWindow::buildList()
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

void ChargeWindow::layOut(const QList<QWidget*>& beforeTotal, QWidget* beforeButtons)
{
    // The legend beside the patient's header, so that the posted charges have the
    // height of the entry side to themselves.
    auto* legend = new QVBoxLayout;
    grdRevenue->setMaximumWidth(ui::twips(4400, this));
    // As tall as the header frames beside it, scrolling when the user charges more
    // revenues than it shows.
    grdRevenue->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    grdRevenue->setMinimumHeight(ui::twips(1200, this));
    legend->addWidget(lblLegend);
    legend->addWidget(grdRevenue, 1);

    auto* header = new QHBoxLayout;
    header->addWidget(fraHospitalInfo, 1);
    header->addWidget(fraPatientInfo, 1);
    header->addLayout(legend);

    auto* doctor = new QHBoxLayout;
    doctor->addWidget(lblDoctorID);
    doctor->addWidget(txtDoctorID);
    doctor->addWidget(cmdDoctor);
    doctor->addWidget(txtDoctor, 1);
    doctor->addWidget(lblChargeslip);

    auto* total = new QHBoxLayout;
    for (QWidget* w : beforeTotal)
        total->addWidget(w);
    total->addStretch(1);
    total->addWidget(lblGross);
    total->addWidget(txtGross);

    auto* left = new QVBoxLayout;
    left->addLayout(doctor);
    left->addWidget(fraExams, 1);
    left->addWidget(lblEntryStatus);
    left->addLayout(total);
    left->addWidget(fraRemarks);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(fraList, 1);

    auto* buttons = new QHBoxLayout;
    if (beforeButtons)
        buttons->addWidget(beforeButtons);
    buttons->addStretch();
    for (QPushButton* b : {cmdPackages, cmdSave, cmdDelete, cmdExit})
        buttons->addWidget(b);

    // Read-only lists in rows of a line of text, as the program's other lists: the
    // posted charges show as many lines as their frame has room for.
    for (FlexGrid* list : {grdRevenue, mshflexList})
        list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);

    // Scroll bars where a small main window leaves less room than the controls need.
    auto* layout = new QVBoxLayout(ui::scrollingContent(this));
    layout->addLayout(header);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    // As wide as a 1366-pixel screen allows (the work area bounds it): the entry grid
    // and the posted charges side by side, each with its columns in view.
    resize(ui::twips(20400, this), ui::twips(10000, this));
}

void ChargeWindow::wireEvents()
{
    ui::on(cmdSave, &QPushButton::clicked, this, &ChargeWindow::cmdSave_Click);
    ui::on(cmdDelete, &QPushButton::clicked, this, &ChargeWindow::cmdDelete_Click);
    ui::on(Doctor, &patients::DoctorBoxes::given, this, &ChargeWindow::doctorGiven);
    ui::on(cmdExit, &QPushButton::clicked, this, &ChargeWindow::cmdExit_Click);
    ui::on(cmdListofCharges, &QPushButton::clicked, this, &ChargeWindow::cmdListofCharges_Click);
    ui::on(cmdReprint, &QPushButton::clicked, this, &ChargeWindow::cmdReprint_Click);
    ui::on(cmdCancelCharge, &QPushButton::clicked, this, &ChargeWindow::cmdCancelCharge_Click);
    ui::on(mshflexList, &FlexGrid::Click, this, &ChargeWindow::mshflexList_Click);
    ui::on(mshflexList, &FlexGrid::DblClick, this, &ChargeWindow::mshflexList_DblClick);
}

// ---- Loading ----

void ChargeWindow::refusePatientNotFound(const SelectedPatient& p, const QString& title)
{
    MsgBox(QStringLiteral("The record of patient %1 (%2) was not found. Charges cannot be posted for this patient.")
               .arg(p.HospNum, p.IDNum),
           vbExclamation, title);
}

void ChargeWindow::refuseAnotherPatient()
{
    MsgBox(QStringLiteral("%1 is open for %2 %3 with charges not saved yet.\n"
                          "Please save or close it before charging another patient.")
               .arg(windowTitle(), txtFirstName->text(), txtLastName->text()).simplified(),
           vbExclamation, windowTitle());
}

bool ChargeWindow::LoadPatientInfo()
{
    // This window's own copies: nothing of the patient charged before carries over, and
    // a window loaded after this one never changes its prices.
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

void ChargeWindow::SetupEntryGrid(const QVector<data::GridColumn>& columns)
{
    GridEntryEngine::Setup setup;
    setup.columns = columns;
    setup.limitFocus = cmdSave;
    setup.totalBox = txtGross;
    setup.statusLine = lblEntryStatus;
    Entry->SetupEntryGrid(setup);
}

void ChargeWindow::SetupRevenueGrid()
{
    grdRevenue->setCols(2);
    grdRevenue->setColWidth(0, 600);
    grdRevenue->setColWidth(1, 2800);
}

void ChargeWindow::LoadRevenueList()
{
    ShowRevenueLegend(grdRevenue, rights::userRevenues(platform::loggedInEmployee(), true));
}

// ---- Requesting doctor ----

void ChargeWindow::doctorGiven()
{
    // The doctor is given: the grid is where the clerk goes next.
    fraExams->setEnabled(true);
    if (grdTable->isVisible())
        Entry->focusGrid();
}

// ---- Delete ----

void ChargeWindow::cmdDelete_Click()
{
    if (!Entry->leaveTypingForButton())
        return;
    Entry->cmdDelete_Click();
}

// ---- The save ----

posting::SlipHeader ChargeWindow::slipHeader() const
{
    posting::SlipHeader h;
    h.hospNum = txtPno->text();
    h.idNum = txtId->text();
    h.room = txtRoom->text();
    h.doctorId = txtDoctorID->text();
    h.lastName = txtLastName->text();
    h.firstName = txtFirstName->text();
    h.remarks = txtRemarks->text();
    // This window's own patient type, never the program-wide one another window wrote.
    h.patientType = m_patientType;
    h.userId = platform::loggedInEmployee();
    h.showLabSpecimen = G.IsAllowShowLabSpecimen;
    h.showDiscount = G.IsAllowShowDiscount;
    return h;
}

void ChargeWindow::cmdSave_Click()
{
    // However the save ends, refused, failed or done: the pending poll, then the rest.
    const auto ended = qScopeGuard([this] {
        Q_EMIT PendingPollRequested();
        Q_EMIT SaveEnded();
    });
    if (const std::optional<data::Refusal> refusal = posting::CheckHeader(slipHeader())) {
        showRefusal(*refusal);
        return;
    }

    // The slip is this window's patient's, read before the save reloads the window.
    const QString savedIdNum = patient().IDNum;
    bool saved = false;
    if (!ui::saveUnderHourglass([&] { saved = SaveCharges(); }) || !saved)
        return;
    // Posted: the window closes after its slip and takes no key or click before it, as
    // every window that has saved.
    ui::closeInput(this);

    // What the slip is printed with, as the save left it.
    QVariantList parameters{G.HospitalName, G.HospitalAddress, SavedChargeSlipNo, savedIdNum, QStringLiteral("0")};
    if (!m_options.slipCopyLabel.isEmpty())
        parameters << m_options.slipCopyLabel;
    printSaved(QStringLiteral("The charge"), SavedChargeSlipNo, QStringLiteral("the List of Charges Entered"), [&] {
        ShowReportViewer(LoadReport(ReportPath(QStringLiteral("ChargeSlipNew.rpt")), parameters), false,
                         QStringLiteral("Print ChargeSlip"), false);
    });
    Unload();
}

void ChargeWindow::showRefusal(const data::Refusal& refusal)
{
    ui::showRefusal(this, refusal, windowTitle(), vbExclamation);
}

std::optional<posting::SavedSlip> ChargeWindow::postGrid(bool refuseBlank)
{
    // What the editor shows is what is saved: its text goes through Enter's checks
    // first, or nothing is. Every charge window's save comes through here.
    if (!Entry->takeTyping())
        return std::nullopt;
    const ui::FlexGridCells cells(grdTable);
    auto complete = [this](int r) { return CompleteRow(r); };
    // Every row typed into goes through the row rule first, the one beside the editor
    // too: a line the rule refuses, or one without its amount yet, is named, never passed
    // over as a blank charge or left out of the slip.
    if (const std::optional<posting::Refusal> refusal = posting::CheckLines(posting::slipRowsOf(cells, grdTable->Cols(), complete))) {
        showRefusal(*refusal);
        return std::nullopt;
    }
    if (refuseBlank && posting::isBlankCharge(cells, grdTable->Row(), complete)) {
        showRefusal(posting::BlankChargeRefusal(posting::slipRowsOf(cells, grdTable->Cols(), complete)));
        return std::nullopt;
    }

    // Rows 1 to Rows - 1, the trailing empty row included.
    const QVector<posting::SlipRow> rows = posting::slipRowsOf(cells, grdTable->Cols(), complete);
    LoadHospitalSettings();
    // Every row is checked before a number is taken: a refusal spends nothing.
    if (const std::optional<posting::Refusal> refusal = posting::CheckRows(rows)) {
        showRefusal(*refusal);
        return std::nullopt;
    }

    const posting::SaveResult result = posting::SaveSlip(slipHeader(), rows, discountAmount());
    if (!result.slip) {
        if (result.refusal)
            showRefusal(*result.refusal);
        return std::nullopt;
    }
    SavedChargeSlipNo = result.slip->savedSlipNo;
    if (result.slip->departmentCounter)
        lblChargeslip->setText(QString::number(*result.slip->departmentCounter));
    cmdSave->setEnabled(false);
    cmdPackages->setEnabled(false);
    Form_Load();
    return result.slip;
}

// ---- The posted charges ----

void ChargeWindow::Get_Charges()
{
    mshflexList->Clear();
    mshflexList->setRows(2);
    mshflexList->setCols(kListColumns);
    for (int c = 0; c < kListColumns; ++c) {
        mshflexList->setTextMatrix(0, c, QString::fromLatin1(kListHeaders[c]));
        mshflexList->setColWidth(c, kListWidths[c]);
    }
    // The amounts as the total below them shows amounts.
    mshflexList->setColFormat(5, data::fmt::Grouped);

    const Recordset rs = posting::PostedCharges(txtPno->text(), txtId->text(), G.CurrentRevenueCode);
    // The result's columns from column 1 on; the list grows to hold them all.
    mshflexList->setCols(qMax(kListColumns, rs.columnCount() + 1));
    mshflexList->setRows(1 + qMax(1, rs.RecordCount()));
    for (int r = 0; r < rs.RecordCount(); ++r)
        for (int f = 0; f < rs.columnCount(); ++f) {
            const QVariant v = rs.value(r, f);
            mshflexList->setTextMatrix(r + 1, f + 1, v.isNull() ? QString() : v.toString());
        }

    const bool empty = rs.isEmpty();
    txtMessage->setVisible(empty);
    mshflexList->setEnabled(!empty);
    // Reprint and cancel act on a listed line only.
    if (empty) {
        cmdReprint->setEnabled(false);
        cmdCancelCharge->setEnabled(false);
    } else {
        mshflexList->setRow(1);
    }
}

bool ChargeWindow::CheckCancelCharges(const QString& RevenueID, const QString& ItemID, const QString& RefNum)
{
    return posting::CheckCancelCharges(txtId->text(), RevenueID, ItemID, RefNum);
}

void ChargeWindow::showListTotal()
{
    const ui::FlexGridCells cells(mshflexList);
    lblTotalCharge->setText(data::formatMoney(charges::listTotal(cells), data::fmt::Total));
}

void ChargeWindow::cmdListofCharges_Click()
{
    Get_Charges();
    showListTotal();
}

void ChargeWindow::mshflexList_Click()
{
    if (!mshflexList->isEnabled() || mshflexList->Row() < 1)
        return;
    cmdCancelCharge->setEnabled(true);
    cmdReprint->setEnabled(true);
}

void ChargeWindow::cmdReprint_Click()
{
    const int row = mshflexList->Row();
    if (!mshflexList->isEnabled() || row < 1 || mshflexList->TextMatrix(row, kSlipColumn).trimmed().isEmpty())
        return;
    // A drug or supply line of a recovery-room slip carries the department's number; the
    // slip it was printed on is the save's own.
    const QString slip = posting::PrintedSlipNumber(txtId->text().trimmed(),
                                                     mshflexList->TextMatrix(row, kSlipColumn).trimmed());
    // The reprint says it is one: the copy label after the slip's kind. The receivable
    // window's reprint sends both as well: the slip's values go by position, and a slip
    // given no label prints its default, "ORIGINAL COPY", which a reprint must never
    // say. A missing or damaged report file stops here, before the audit line.
    const auto report = LoadReport(ReportPath(QStringLiteral("ChargeSlipNew.rpt")),
                                   {G.HospitalName, G.HospitalAddress, slip, txtId->text().trimmed(), QStringLiteral("0"),
                                    QStringLiteral("REPRINT COPY")});
    if (m_options.auditReprint)
        AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), platform::loggedInEmployee(),
                                                QStringLiteral("Re-Print Chargeslip : ") + slip);
    ShowReportViewer(report, false, QStringLiteral("Print ChargeSlip"), false);
}

void ChargeWindow::cmdCancelCharge_Click()
{
    const int row = mshflexList->Row();
    if (!mshflexList->isEnabled() || row < 1 || mshflexList->TextMatrix(row, kSlipColumn).isEmpty())
        return;
    const ui::FlexGridCells cells(mshflexList);
    const posting::PostedLine line = posting::postedLineOf(cells, row, mshflexList->Cols());
    const posting::CancelContext ctx{txtPno->text(), txtId->text(), txtRoom->text(), platform::loggedInEmployee()};
    if (posting::CancelPostedLine(ctx, line) != posting::CancelOutcome::Cancelled)
        return;
    // The list and its total as they now stand.
    Get_Charges();
    showListTotal();
    int handled = 0;
    if (m_options.keepCancelledLine)
        for (int r = 1; r < mshflexList->Rows() && handled == 0; ++r)
            if (mshflexList->TextMatrix(r, 1) == line.revenueId && mshflexList->TextMatrix(r, 2) == line.itemId
                && mshflexList->TextMatrix(r, kSlipColumn) == line.slip && mshflexList->TextMatrix(r, 5) == line.amount)
                handled = r;
    if (handled > 0) {
        mshflexList->setRow(handled);
    } else {
        // Nothing stays picked: the clerk picks the next line to act on.
        cmdCancelCharge->setEnabled(false);
        cmdReprint->setEnabled(false);
    }
}

} // namespace charges
