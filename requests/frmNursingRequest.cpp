#include "requests/frmNursingRequest.h"

#include "charges/frmPostCharges.h"
#include "data/KeyCodes.h"
#include "data/Messages.h"
#include "patients/modPatientLookups.h"
#include "platform/clsCurrentUser.h"
#include "reporting/modReports.h"
#include "requests/rules/NurseRequests.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/Layout.h"
#include "ui/ListGrid.h"
#include "ui/WaitCursor.h"
#include "ui/SavedInput.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using namespace requests;

namespace {
// The rows the list reads when it is loaded: more than a screen of them.
constexpr int kFirstScreen = 40;
}

frmNursingRequest::frmNursingRequest(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmNursingRequest"));
    setWindowTitle(QStringLiteral("Pending Requests"));

    Label6 = new QLabel(QStringLiteral("Pending Requests"), this);
    QFont title = Label6->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    Label6->setFont(title);
    Label3 = new QLabel(QStringLiteral("  Double-click on the patient you want to process."), this);

    grdRequest = new ui::ListGrid(this);
    grdRequest->setObjectName(QStringLiteral("grdRequest"));
    grdRequest->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRequest->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRequest->setCols(kPendingColumns);
    grdRequest->setFixedCols(1);

    cmdProcess = new QPushButton(QStringLiteral("Process"), this);
    cmdProcess->setObjectName(QStringLiteral("cmdProcess"));
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    Command1 = new QPushButton(QStringLiteral("&Print RequestForm"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel Request"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    setCancelButton(cmdClose);
    cmdProcess->setEnabled(false);
    cmdCancel->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label3);
    buttons->addStretch();
    for (QPushButton* b : {cmdProcess, cmdRefresh, Command1, cmdCancel, cmdClose})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label6);
    layout->addWidget(grdRequest, 1);
    layout->addLayout(buttons);
    setColumnWidths();
    grdRequest->setMinimumWidth(grdRequest->widthForColumns());
    resize(minimumSizeHint().width(), ui::twips(6000, this));

    ui::tabOrder({grdRequest, cmdProcess, cmdRefresh, Command1, cmdCancel, cmdClose});
    grdRequest->installEventFilter(this);
    wireEvents();
}

void frmNursingRequest::wireEvents()
{
    ui::on(grdRequest, &ui::ListGrid::Click, this, &frmNursingRequest::grdRequest_Click);
    ui::on(grdRequest, &ui::ListGrid::DblClick, this, &frmNursingRequest::grdRequest_DblClick);
    ui::on(cmdProcess, &QPushButton::clicked, this, &frmNursingRequest::cmdProcess_Click);
    ui::on(cmdRefresh, &QPushButton::clicked, this, &frmNursingRequest::cmdRefresh_Click);
    ui::on(Command1, &QPushButton::clicked, this, &frmNursingRequest::Command1_Click);
    ui::on(cmdCancel, &QPushButton::clicked, this, &frmNursingRequest::cmdCancel_Click);
    ui::on(cmdClose, &QPushButton::clicked, this, &frmNursingRequest::cmdClose_Click);
}

bool frmNursingRequest::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdRequest && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            int keyAscii = keys::Enter;
            ui::deliver(this, &frmNursingRequest::grdRequest_KeyPress, keyAscii);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmNursingRequest::Form_Load() { LoadPendingRequests(); }

void frmNursingRequest::setColumnWidths()
{
    // The numbers whole at the list's font.
    static const int widths[kPendingColumns] = {0, 1250, 3000, 1250, 0, 800, 2500, 2500, 0, 0, 1150, 0, 0, 0};
    for (int c = 0; c < kPendingColumns; ++c)
        grdRequest->setColWidth(c, widths[c]);
}

void frmNursingRequest::LoadPendingRequests()
{
    ui::WaitCursor wait;
    grdRequest->setRedraw(false);
    const auto redraw = qScopeGuard([this] { grdRequest->setRedraw(true); });
    // Read as the list is scrolled: the newest requests show at once however many wait.
    // The first read fills a screen; the list reads on as it is scrolled.
    auto rows = std::make_shared<PendingRequestRows>(platform::loggedInEmployee());
    grdRequest->SetDataSource(
        PendingRequestRows::columns(), [rows](int n, QVector<QVector<QVariant>>& out) { return rows->read(n, out); },
        kFirstScreen);
    if (grdRequest->Cols() < kPendingColumns)
        grdRequest->setCols(kPendingColumns);
    setColumnWidths();
    // The list starts on its newest request, so Enter hands that one over.
    if (grdRequest->Rows() > 1) {
        grdRequest->setRow(1);
        grdRequest->setCol(PendingColumn::IdNum);
    }
    // The highlighted row is the selected one: Process and Cancel act on it as after a
    // click.
    cmdCancel->setEnabled(grdRequest->Rows() > 1);
    cmdProcess->setEnabled(grdRequest->Rows() > 1);
}

bool frmNursingRequest::onRequestRow() const
{
    return grdRequest->Rows() > 1 && grdRequest->Row() >= 1 && grdRequest->Row() < grdRequest->Rows();
}

QString frmNursingRequest::cell(int col) const
{
    return onRequestRow() ? grdRequest->TextMatrix(grdRequest->Row(), col) : QString();
}

void frmNursingRequest::grdRequest_Click()
{
    cmdCancel->setEnabled(grdRequest->Rows() > 1);
    cmdProcess->setEnabled(true);
}

void frmNursingRequest::grdRequest_DblClick()
{
    // The hint asks for a double-click on the patient: it selects the row and hands it
    // over, as Process does.
    grdRequest_Click();
    ProcessSelectedRequest();
}

void frmNursingRequest::grdRequest_KeyPress(int& keyAscii)
{
    if (keyAscii == keys::Enter)
        ProcessSelectedRequest();
}

void frmNursingRequest::cmdProcess_Click() { ProcessSelectedRequest(); }

void frmNursingRequest::cmdRefresh_Click() { LoadPendingRequests(); }

void frmNursingRequest::cmdClose_Click() { Unload(); }

void frmNursingRequest::cmdCancel_Click()
{
    // Only a listed request is revoked: never the captions of an empty list.
    if (!onRequestRow())
        return;
    if (MsgBox(QStringLiteral("Are you sure to revoke the request?"), vbYesNo | vbDefaultButton2,
               QStringLiteral("Notification"))
        == vbYes) {
        const QString idNum = cell(PendingColumn::IdNum);
        // The list shows the request until it is read again: what its box answers is
        // told with the window closed to input.
        const ui::InputClosed closed(this);
        switch (revokePendingRequest(cell(PendingColumn::RequestNum), platform::loggedInEmployee(), idNum,
                                     cell(PendingColumn::ItemId))) {
        case DepartmentRevoke::Revoked:
            MsgBox(QStringLiteral("Request has been revoked."), vbInformation);
            break;
        case DepartmentRevoke::AlreadyCharged:
            MsgBox(QStringLiteral("This request has already been charged: it can no longer be revoked."), vbExclamation,
                   QStringLiteral("Notification"));
            break;
        case DepartmentRevoke::AlreadyRevoked:
            MsgBox(QStringLiteral("This request has already been revoked."), vbInformation, QStringLiteral("Notification"));
            break;
        case DepartmentRevoke::NotFound:
            MsgBox(QStringLiteral("This request is no longer on file."), vbExclamation, QStringLiteral("Notification"));
            break;
        }
    }
    LoadPendingRequests();
}

void frmNursingRequest::Command1_Click()
{
    if (!onRequestRow())
        return;
    RequestFormRow row;
    row.idNum = cell(PendingColumn::IdNum);
    row.hospNum = cell(PendingColumn::HospNum);
    row.patientName = cell(PendingColumn::PatientName);
    row.requestDate = cell(PendingColumn::RequestDate);
    row.nurse = cell(PendingColumn::Nurse);
    row.requestNum = cell(PendingColumn::RequestNum);
    auditRequestFormPrint(row.patientName, platform::loggedInEmployee());
    ShowReportViewer(LoadReport(ReportPath(QStringLiteral("GenericNurseRequestForm.rpt")),
                                requestFormParameters(row, G.HospitalName, G.HospitalAddress, platform::loggedInEmployeeName())),
                     false, QStringLiteral("Nurse Request Form"), false);
}

void frmNursingRequest::ProcessSelectedRequest()
{
    if (!onRequestRow())
        return;
    // The hand-over fills Post Charges afresh: entries typed there and not saved are
    // never dropped or mixed with another patient's requests.
    if (Forms::isLoaded<frmPostCharges>()) {
        frmPostCharges& open = Forms::get<frmPostCharges>();
        if (open.isUncommitted()) {
            MsgBox(QStringLiteral("Post Charges holds charges for %1 that are not saved yet.\n"
                                  "Please save or close it before processing a request.")
                       .arg(open.patientName()),
                   vbExclamation, QStringLiteral("Notification"));
            return;
        }
    }
    const QString hospNum = cell(PendingColumn::HospNum);
    const SelectedPatient p{hospNum, cell(PendingColumn::IdNum),
                            cell(PendingColumn::PatientName) + QLatin1Char(',') + hospNum, cell(PendingColumn::Type)};
    if (selectPatient)
        selectPatient(p);
    else
        patients::select(p);
    // The request's doctor as the ward sent him: the list shows his code only.
    const std::optional<RequestDoctor> doctor = requestDoctor(cell(PendingColumn::RequestNum));
    LoadExam(CurrentSelectedPatient().IDNum, cell(PendingColumn::StationId).trimmed(),
             doctor ? doctor->code : cell(PendingColumn::DoctorId), doctor ? doctor->typedName : QString());
}

QString frmNursingRequest::Get_AccountNum(const QString& IdNum, const QString& PatientType)
{
    return accountNumber(IdNum, PatientType);
}

void frmNursingRequest::LoadExam(const QString& IdNum, const QString& StationID, const QString& DoctorID,
                                 const QString& DoctorName)
{
    Q_UNUSED(StationID); // each row carries its own request number
    // The list goes whatever happens below.
    const auto unload = qScopeGuard([this] { Unload(); });
    // The hand-over is read whole before anything opens: a read that fails leaves no
    // window and no mode behind.
    charges::RequestHandOver handOver;
    handOver.patient = CurrentSelectedPatient();
    handOver.doctorCode = DoctorID;
    handOver.doctorName = DoctorName;
    handOver.requests = requestedExams(IdNum, platform::loggedInEmployee(), RequestDoctor(DoctorID, DoctorName));
    // The list shows the requests as they were when it was read: the one picked may have
    // been revoked or charged since. The user is told so whether or not the doctor's other
    // requests of the patient are left to open, which may look like the one picked.
    const QString picked = cell(PendingColumn::RequestNum).trimmed();
    const bool pickedLeft = std::any_of(handOver.requests.cbegin(), handOver.requests.cend(),
                                        [&](const charges::WardRequest& r) { return r.requestNum.trimmed() == picked; });
    if (!pickedLeft)
        MsgBox(QStringLiteral("Request %1 (%2) of %3 was revoked or charged since the list was read: there is "
                              "nothing of it left to charge.")
                   .arg(picked, cell(PendingColumn::Description).trimmed(), cell(PendingColumn::PatientName).simplified()),
               vbInformation, QStringLiteral("Notification"));
    if (handOver.requests.isEmpty())
        return;
    frmPostCharges::OpenHandOver(handOver, showChargeWindow);
}
