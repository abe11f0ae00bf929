#include "app/frmGenMain.h"
#include "results/frmResultEntry.h"
#include "assessment/frmAssessmentEntry.h"
#include "ui/Events.h"
#include "ui/Layout.h"
#include "ui/WaitCursor.h"

#include "app/Emblem.h"
#include "app/rules/MainWindowRules.h"
#include "app/frmBackground.h"
#include "app/frmSearchPatient.h"
#include "patients/modPatientLookups.h"
#include "app/frmAuditReport.h"
#include "reporting/modReports.h"
#include "app/modStartup.h"
#include "assessment/frmAssessStatus.h"
#include "receivables/frmReceivable.h"
#include "requests/frmCSEntry.h"
#include "requests/frmPHEntry.h"
#include "receivables/frmReceivableEntry.h"
#include "requests/frmClearPatient.h"
#include "requests/frmDischargeNotice.h"
#include "requests/frmNursingRequest.h"
#include "charges/frmPostCharges.h"
#include "patients/windows/PatientWindow.h"
#include "rights/rules/CurrentRevenue.h"
#include "rights/rules/RightsAdministration.h"
#include "rights/frmAddMedTech.h"
#include "rights/frmGenericRights.h"
#include "rights/frmPassEntry.h"
#include "rights/frmTrails.h"
#include "rights/frmUserRights.h"
#include "rights/frmUserSettings.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/Formats.h"
#include "platform/AgentControl.h"
#include "platform/clsCurrentUser.h"
#include "pricing/frmGenericSettings.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kCharacter = QStringLiteral("merlin");

/// A menu command named as the system names it, with its shortcut key if it has one.
QAction* menuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {})
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}

} // namespace

frmGenMain::frmGenMain() : m_clock(new QTimer(this))
{
    setObjectName(QStringLiteral("frmGenMain"));
    setWindowIcon(QIcon(BrevantaEmblem(64)));
    buildMenus();
    buildToolbar();
    buildPatientFrame();
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->viewport()->installEventFilter(this);
    buildStatusBar();
    layOut();
    buildPolls();
    resize(1024, 720);
    wireEvents();
    tmrCheckPending->start();
}

void frmGenMain::buildMenus()
{
    menuBar = new QMenuBar(this);
    mnuFile = menuBar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuCashAssessment = menuItem(mnuFile, "mnuCashAssessment", QStringLiteral("Cash Assessment"), Qt::Key_F2);
    mnuPostCharge = menuItem(mnuFile, "mnuPostCharge", QStringLiteral("Post Charge"), Qt::Key_F3);
    mCurrentUserRights = menuItem(mnuFile, "mCurrentUserRights", QStringLiteral("Department Access"), Qt::Key_F4);
    mRevenueAccess = menuItem(mnuFile, "mRevenueAccess", QStringLiteral("Revenue Access"), Qt::Key_F5);
    mnuUserRights = menuItem(mnuFile, "mnuUserRights", QStringLiteral("User Rights"), Qt::Key_F6);
    mnuModSetting = menuItem(mnuFile, "mnuModSetting", QStringLiteral("Module Setting"));
    mnuLogs = menuItem(mnuFile, "mnuLogs", QStringLiteral("User Logs"));
    mnuDeptStaff = menuItem(mnuFile, "mnuDeptStaff", QStringLiteral("Deparmental Staff"));
    mnuDeptStaff->setVisible(false);
    mnuFile->addSeparator();
    mnuExit = menuItem(mnuFile, "mnuExit", QStringLiteral("Exit"));

    mnurReport = menuBar->addMenu(QStringLiteral("R&eports"));
    mnurReport->setObjectName(QStringLiteral("mnurReport"));
    mnuAudit = menuItem(mnurReport, "mnuAudit", QStringLiteral("Audit Report"));
    mnSummary = menuItem(mnurReport, "mnSummary", QStringLiteral("Summary Report"));
    mnuIncome = mnurReport->addMenu(QStringLiteral("Income Report"));
    mnuIncome->setObjectName(QStringLiteral("mnuIncome"));
    mnuIncomeReportDetailed = menuItem(mnuIncome, "mnuIncomeReportDetailed", QStringLiteral("Detailed"));
    mnuIncomeReportSummart = menuItem(mnuIncome, "mnuIncomeReportSummart", QStringLiteral("Summary"));
    mnuPriceList = menuItem(mnurReport, "mnuPriceList", QStringLiteral("Price List"));

    mnuAssessment = menuBar->addMenu(QStringLiteral("Assess&ment"));
    mnuAssessment->setObjectName(QStringLiteral("mnuAssessment"));
    mnuAssessmentStatus = menuItem(mnuAssessment, "mnuAssessmentStatus", QStringLiteral("Assessment Status"));

    mnuResult = menuBar->addMenu(QStringLiteral("Resu&lts"));
    mnuResult->setObjectName(QStringLiteral("mnuResult"));
    mnuResultEntry = menuItem(mnuResult, "mnuResultEntry", QStringLiteral("Result Entry"), QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuResultInquiry = menuItem(mnuResult, "mnuResultInquiry", QStringLiteral("Result Inquiry"), QKeySequence(Qt::CTRL | Qt::Key_I));

}

void frmGenMain::buildToolbar()
{
    // Toolbar strip: eight picture buttons of one height.
    picToolBar = new QWidget(this);
    picToolBar->setObjectName(QStringLiteral("picToolBar"));
    cmdPatientList = makeButton(QStringLiteral("cmdPatientList"), QStringLiteral("&Patient List"), QStringLiteral("Patient List"), QStyle::SP_FileDialogDetailedView);
    cmdCash = makeButton(QStringLiteral("cmdCash"), QStringLiteral("Cash &Assess."), QStringLiteral("Cash Assessment"), QStyle::SP_FileDialogInfoView);
    cmdPostCharge = makeButton(QStringLiteral("cmdPostCharge"), QStringLiteral("Post &Charge"), QStringLiteral("Post Charge"), QStyle::SP_DialogSaveButton);
    cmdResultEntry = makeButton(QStringLiteral("cmdResultEntry"), QStringLiteral("&Results"), QString(), QStyle::SP_FileDialogContentsView);
    cmdReceivables = makeButton(QStringLiteral("cmdReceivables"), QStringLiteral("Rece&ivables"), QStringLiteral("CSR"), QStyle::SP_DirIcon);
    cmdCSRRequest = makeButton(QStringLiteral("cmdCSRRequest"), QStringLiteral("C&SR Request"), QStringLiteral("CSR"), QStyle::SP_FileIcon);
    // Alt+H: Alt+P is the patient list's.
    cmdPharmacy = makeButton(QStringLiteral("cmdPharmacy"), QStringLiteral("P&harmacy "), QString(), QStyle::SP_DialogApplyButton);
    cmdCommunication = makeButton(QStringLiteral("cmdCommunication"), QStringLiteral("Pending Req&uests"), QStringLiteral("Nurse Pending Requests"), QStyle::SP_MessageBoxInformation);
    // Disabled until the user's rights allow them.
    cmdCash->setEnabled(false);
    cmdPostCharge->setEnabled(false);

    auto* tools = new QHBoxLayout(picToolBar);
    // Clear of the window's edges, the department and revenue included.
    tools->setContentsMargins(4, 2, 12, 2);
    tools->setSpacing(2);
    for (QToolButton* b : {cmdPatientList, cmdCash, cmdPostCharge, cmdResultEntry, cmdReceivables, cmdCSRRequest,
                           cmdPharmacy, cmdCommunication})
        tools->addWidget(b);
    tools->addStretch(1);

    // Department and revenue, at the right of the strip.
    lblDefaultDeptDesc = new QLabel(picToolBar);
    lblDefaultDeptDesc->setObjectName(QStringLiteral("lblDefaultDeptDesc"));
    lblDefaultDeptCode = new QLabel(picToolBar);
    lblDefaultDeptCode->setObjectName(QStringLiteral("lblDefaultDeptCode"));
    lblDefaultDeptCode->setVisible(false);
    lblRevenue = new QLabel(picToolBar);
    lblRevenue->setObjectName(QStringLiteral("lblRevenue"));
    for (QLabel* l : {lblDefaultDeptDesc, lblRevenue}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setToolTip(QStringLiteral("Revenue Access"));
        l->installEventFilter(this);
    }
    auto* labels = new QVBoxLayout;
    auto* dept = new QHBoxLayout;
    dept->addWidget(new QLabel(QStringLiteral("Department:"), picToolBar));
    dept->addWidget(lblDefaultDeptDesc, 1);
    auto* rev = new QHBoxLayout;
    rev->addWidget(new QLabel(QStringLiteral("Revenue:"), picToolBar));
    rev->addWidget(lblRevenue, 1);
    labels->addLayout(dept);
    labels->addLayout(rev);
    tools->addLayout(labels);
}

void frmGenMain::buildPatientFrame()
{
    // The selected patient.
    fraPat = new QGroupBox(QStringLiteral("Selected Patient"), this);
    fraPat->setObjectName(QStringLiteral("fraPat"));
    auto box = [this](const char* name, const QString& tip, int width) {
        auto* e = new QLineEdit(fraPat);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setToolTip(tip);
        if (width > 0)
            e->setMaximumWidth(width);
        return e;
    };
    txtHospNum = box("txtHospNum", QStringLiteral("Hosptial Num / Patient ID"), 140);
    txtIDNum = box("txtIDNum", QStringLiteral("ID Num / Reg. Num"), 140);
    txtPatName = box("txtPatName", QStringLiteral("Patient Name"), 0);
    txtPatInOut = box("txtPatInOut", QStringLiteral("In/Out Patient"), 40);
    auto* pat = new QHBoxLayout(fraPat);
    pat->addWidget(txtHospNum);
    pat->addWidget(txtIDNum);
    pat->addWidget(txtPatName, 1);
    pat->addWidget(txtPatInOut);
    // Hidden until the first patient is selected, but holding its place from the start:
    // showing it must not push the work area down under the mouse, or the second click
    // of a double-click in the patient list lands on the next row's patient.
    QSizePolicy keepPlace = fraPat->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    fraPat->setSizePolicy(keepPlace);
    fraPat->setVisible(false);
}

void frmGenMain::buildStatusBar()
{
    // Status bar: user and server, then the date and the time, kept current.
    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(true);
    sbPanel1 = new QLabel(sbStatusBar);
    sbPanel2 = new QLabel(sbStatusBar);
    sbPanel3 = new QLabel(sbStatusBar);
    for (QLabel* p : {sbPanel2, sbPanel3}) {
        p->setFixedWidth(ui::twips(2540, this));
        p->setAlignment(Qt::AlignCenter);
    }
    // Panel 1 takes the width the date and time leave.
    sbStatusBar->addWidget(sbPanel1, 1);
    sbStatusBar->addPermanentWidget(sbPanel2);
    sbStatusBar->addPermanentWidget(sbPanel3);
    m_clock->setInterval(1000);
    updateClock();
    m_clock->start();
}

void frmGenMain::layOut()
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->setMenuBar(menuBar);
    lay->addWidget(picToolBar);
    auto* patRow = new QHBoxLayout;
    // The frame's caption and border clear of the window's edges.
    patRow->setContentsMargins(6, 2, 6, 4);
    patRow->addWidget(fraPat);
    lay->addLayout(patRow);
    lay->addWidget(mdiArea, 1);
    lay->addWidget(sbStatusBar);
}

void frmGenMain::buildPolls()
{
    tmrCheckPending = new QTimer(this);
    tmrCheckPending->setObjectName(QStringLiteral("tmrCheckPending"));
    tmrCheckPending->setInterval(60000);
    tmrPending = new QTimer(this);
    tmrPending->setObjectName(QStringLiteral("tmrPending"));
    tmrPending->setInterval(1000);
    tmrNotice = new QTimer(this);
    tmrNotice->setObjectName(QStringLiteral("tmrNotice"));
    tmrNotice->setInterval(1000);
    Agent1 = new AgentControl(this);
    // The character's place counts from the top left corner of the work area, below
    // the toolbar: it covers neither the title bar nor the buttons, and moves with the
    // window.
    Agent1->setAnchor(mdiArea);
}

frmGenMain::~frmGenMain() = default;

QToolButton* frmGenMain::makeButton(const QString& name, const QString& caption, const QString& tooltip, int icon)
{
    auto* b = new QToolButton(picToolBar);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(tooltip);
    // Every picture drawn at one size, whatever sizes the style has it in, so the
    // captions line up.
    const QSize size(28, 28);
    b->setIcon(QIcon(style()->standardIcon(QStyle::StandardPixmap(icon))
                         .pixmap(QSize(32, 32))
                         .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    b->setIconSize(size);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(false);
    b->setMinimumSize(86, 58);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return b;
}

void frmGenMain::SetToolbarAccessKeys(QMdiSubWindow* active)
{
    // The clerk's Alt+letter belongs to the window being typed in: while a child window
    // is active the strip's access keys stand down, so Alt+S saves in Post Charges
    // rather than landing on "C&SR Request". Clicks still work.
    for (QToolButton* b : {cmdPatientList, cmdCash, cmdPostCharge, cmdResultEntry, cmdReceivables, cmdCSRRequest,
                           cmdPharmacy, cmdCommunication})
        b->setShortcut(active ? QKeySequence() : QKeySequence::mnemonic(b->text()));
}

void frmGenMain::wireEvents()
{
    ui::on(cmdPatientList, &QToolButton::clicked, this, &frmGenMain::cmdPatientList_Click);
    ui::on(cmdCash, &QToolButton::clicked, this, &frmGenMain::cmdCash_Click);
    ui::on(cmdPostCharge, &QToolButton::clicked, this, &frmGenMain::cmdPostCharge_Click);
    ui::on(cmdResultEntry, &QToolButton::clicked, this, &frmGenMain::cmdResultEntry_Click);
    ui::on(cmdReceivables, &QToolButton::clicked, this, &frmGenMain::cmdReceivables_Click);
    ui::on(cmdCSRRequest, &QToolButton::clicked, this, &frmGenMain::cmdCSRRequest_Click);
    ui::on(cmdPharmacy, &QToolButton::clicked, this, &frmGenMain::cmdPharmacy_Click);
    ui::on(cmdCommunication, &QToolButton::clicked, this, &frmGenMain::cmdCommunication_Click);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &frmGenMain::SetToolbarAccessKeys);

    ui::on(mnuCashAssessment, &QAction::triggered, this, &frmGenMain::mnuCashAssessment_Click);
    ui::on(mnuPostCharge, &QAction::triggered, this, &frmGenMain::mnuPostCharge_Click);
    ui::on(mCurrentUserRights, &QAction::triggered, this, &frmGenMain::mCurrentUserRights_Click);
    ui::on(mRevenueAccess, &QAction::triggered, this, &frmGenMain::mRevenueAccess_Click);
    ui::on(mnuUserRights, &QAction::triggered, this, &frmGenMain::mnuUserRights_Click);
    ui::on(mnuModSetting, &QAction::triggered, this, &frmGenMain::mnuModSetting_Click);
    ui::on(mnuLogs, &QAction::triggered, this, &frmGenMain::mnuLogs_Click);
    ui::on(mnuDeptStaff, &QAction::triggered, this, &frmGenMain::mnuDeptStaff_Click);
    ui::on(mnuExit, &QAction::triggered, this, &frmGenMain::mnuExit_Click);
    ui::on(mnuAudit, &QAction::triggered, this, &frmGenMain::mnuAudit_Click);
    ui::on(mnSummary, &QAction::triggered, this, &frmGenMain::mnSummary_Click);
    ui::on(mnuIncomeReportDetailed, &QAction::triggered, this, &frmGenMain::mnuIncomeReportDetailed_Click);
    ui::on(mnuIncomeReportSummart, &QAction::triggered, this, &frmGenMain::mnuIncomeReportSummart_Click);
    ui::on(mnuPriceList, &QAction::triggered, this, &frmGenMain::mnuPriceList_Click);
    ui::on(mnuAssessmentStatus, &QAction::triggered, this, &frmGenMain::mnuAssessmentStatus_Click);
    ui::on(mnuResultEntry, &QAction::triggered, this, &frmGenMain::mnuResultEntry_Click);
    ui::on(mnuResultInquiry, &QAction::triggered, this, &frmGenMain::mnuResultInquiry_Click);

    ui::on(tmrCheckPending, &QTimer::timeout, this, &frmGenMain::tmrCheckPending_Timer);
    ui::on(tmrPending, &QTimer::timeout, this, &frmGenMain::tmrPending_Timer);
    ui::on(tmrNotice, &QTimer::timeout, this, &frmGenMain::tmrNotice_Timer);
    ui::on(Agent1, &AgentControl::DblClick, this, &frmGenMain::Agent1_DblClick);
    ui::on(m_clock, &QTimer::timeout, this, &frmGenMain::updateClock);
}

void frmGenMain::Form_Load()
{
    setWindowTitle(MainWindowCaption(BREVANTA_VERSION_MAJOR, BREVANTA_VERSION_MINOR, BREVANTA_VERSION_PATCH));
    if (G.CurrentUser)
        sbPanel1->setText(UserPanelText(G.CurrentUser->Employeename, G.CurrentUser->ServerName));

    LogStartupStep(QStringLiteral("Background"));
    // A blank background would only show as an empty frame in the client area.
    if (frmBackground& background = Forms::get<frmBackground>(); background.hasPicture())
        ShowChild(background, true);

    LogStartupStep(QStringLiteral("SetDepartment"));
    SetDepartment();
    SetRevenue();

    LogStartupStep(QStringLiteral("Initialize_Menu"));
    ApplyRights(UserRights().Initialize_Menu());

    setWindowState(windowState() | Qt::WindowMaximized);
    show();
    {
        ui::WaitCursor wait;
        QApplication::processEvents();
        ShowPatientList(false);
        QApplication::processEvents();
        Forms::get<frmSearchPatient>().LoadPatientData();
        tmrCheckPending_Timer();
    }

    Agent1->Load(kCharacter, ProgramFolder() + QStringLiteral("/merlin.acs"));
    // The discharge-notice poll runs from the start: waiting for the list to switch it
    // on would never start it, as the list opens only from the announcement.
    tmrNotice->start();
}

void frmGenMain::Form_Unload(int& cancel)
{
    // Entries typed and not saved are lost with the program: the question says so.
    QString question = QStringLiteral("Are you sure you want to exit this program?");
    const QStringList unsaved = patients::PatientWindow::uncommittedWindows();
    if (!unsaved.isEmpty())
        question = QStringLiteral("%1 holds entries that are not saved yet; they will be lost.\n")
                       .arg(unsaved.join(QStringLiteral(", ")))
            + question;
    // With unsaved work named, Enter keeps it: Cancel is the default, as a window's own
    // close makes No the default.
    if (MsgBox(question, vbOKCancel | vbQuestion | (unsaved.isEmpty() ? 0 : vbDefaultButton2)) != vbOK) {
        cancel = 1;
        return;
    }
    UnloadMDIChildren();
    tmrCheckPending->stop();
    tmrPending->stop();
    tmrNotice->stop();
    if (AgentCharacter* c = merlin()) {
        c->Stop();
        c->hide();
    }
}

void frmGenMain::SetDepartment()
{
    lblDefaultDeptDesc->setText(G.UserDepartmentCode + QStringLiteral(" ") + G.UserDepartmentName);
    lblDefaultDeptCode->setText(G.UserDepartmentCode);
}

void frmGenMain::SetRevenue() { lblRevenue->setText(G.CurrentRevenueCode + QStringLiteral(" ") + G.CurrentRevenueName); }

void frmGenMain::SetPatient(const QString& hospNum, const QString& idNum, const QString& patName, const QString& patType)
{
    patients::select({hospNum, idNum, patName, patType});
    txtHospNum->setText(hospNum);
    txtIDNum->setText(idNum);
    txtPatName->setText(patName);
    txtPatName->setToolTip(patName);
    txtPatInOut->setText(patType);
    const QString tip = PatientTypeTooltip(patType);
    if (!tip.isNull())
        txtPatInOut->setToolTip(tip);
    fraPat->setVisible(true);
}

void frmGenMain::ShowChild(Form& child, bool frameless)
{
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(child.parentWidget());
    const bool opening = !sub;
    if (!sub) {
        // The size the window gave itself (or, without one, the size its form asks
        // for): a window whose form scrolls would otherwise open as small as a scroll
        // area asks to be. The work area bounds it below.
        const QSize wanted = child.testAttribute(Qt::WA_Resized) ? child.size() : child.sizeHint();
        sub = mdiArea->addSubWindow(&child, frameless ? Qt::FramelessWindowHint : Qt::WindowFlags());
        connect(&child, &QObject::destroyed, sub, &QObject::deleteLater);
        if (wanted.isValid())
            sub->resize(wanted + (sub->sizeHint() - child.sizeHint()));
    }
    child.show();
    sub->show();
    fitChild(sub);
    // A window opened afresh stands in the middle of the work area, not wherever the
    // area finds room beside the windows already open (the bottom right corner beside
    // the background picture). One already open keeps its place.
    if (opening && !frameless)
        centreChild(sub);
    mdiArea->setActiveSubWindow(sub);
}

void frmGenMain::centreChild(QMdiSubWindow* sub)
{
    const QSize room = mdiArea->viewport()->size();
    if (room.isEmpty() || sub->isMaximized() || sub->isMinimized())
        return;
    sub->move(std::max(0, (room.width() - sub->width()) / 2), std::max(0, (room.height() - sub->height()) / 2));
}

void frmGenMain::fitChild(QMdiSubWindow* sub)
{
    // A child window keeps its whole frame inside the work area: smaller if it must
    // be, and moved back in from the right and bottom edges.
    if (!sub || sub->isMaximized() || sub->isMinimized())
        return;
    const QSize room = mdiArea->viewport()->size();
    if (room.isEmpty())
        return;
    const QSize size = sub->size().boundedTo(room);
    if (size != sub->size())
        sub->resize(size);
    const int x = std::clamp(sub->x(), 0, room.width() - size.width());
    const int y = std::clamp(sub->y(), 0, room.height() - size.height());
    if (QPoint(x, y) != sub->pos())
        sub->move(x, y);
}

void frmGenMain::UnloadMDIChildren()
{
    const QList<QMdiSubWindow*> subs = mdiArea->subWindowList();
    for (QMdiSubWindow* sub : subs) {
        if (auto* f = qobject_cast<Form*>(sub->widget()))
            f->Unload();
        else
            sub->close();
    }
}

AgentCharacter* frmGenMain::merlin() const { return Agent1->Characters(kCharacter); }

void frmGenMain::ApplyRights(const QList<RightsChange>& changes)
{
    for (const RightsChange& c : changes)
        setRightsItemEnabled(c.item, c.enabled);
}

void frmGenMain::setRightsItemEnabled(RightsItem item, bool enabled)
{
    switch (item) {
    case RightsItem::mnuFile: mnuFile->menuAction()->setEnabled(enabled); break;
    case RightsItem::mnuCashAssessment: mnuCashAssessment->setEnabled(enabled); break;
    case RightsItem::mnuPostCharge: mnuPostCharge->setEnabled(enabled); break;
    case RightsItem::mnuUserRights: mnuUserRights->setEnabled(enabled); break;
    case RightsItem::mnuModSetting: mnuModSetting->setEnabled(enabled); break;
    case RightsItem::mnuAssessment: mnuAssessment->menuAction()->setEnabled(enabled); break;
    case RightsItem::mnuAssessmentStatus: mnuAssessmentStatus->setEnabled(enabled); break;
    case RightsItem::mnuResult: mnuResult->menuAction()->setEnabled(enabled); break;
    case RightsItem::mnuResultEntry: mnuResultEntry->setEnabled(enabled); break;
    case RightsItem::cmdCash: cmdCash->setEnabled(enabled); break;
    case RightsItem::cmdPostCharge: cmdPostCharge->setEnabled(enabled); break;
    }
}

bool frmGenMain::CheckPatientSelected()
{
    if (!txtHospNum->text().isEmpty())
        return true;
    MsgBox(QStringLiteral("Please select a patient first."), vbInformation, QStringLiteral("Message"));
    ShowPatientList();
    return false;
}

void frmGenMain::ShowPatientList(bool loadNew)
{
    frmSearchPatient& list = Forms::get<frmSearchPatient>();
    if (!list.isVisible())
        ShowChild(list);
    // Closed and opened again, the list is a new one: it shows the patients in the
    // hospital as it did at start-up, not an empty list.
    if (loadNew && !list.loadedOnce())
        list.LoadPatientData();
}

// ---- Toolbar ----

void frmGenMain::cmdPatientList_Click()
{
    ShowChild(Forms::get<frmSearchPatient>());
    ShowPatientList();
}

void frmGenMain::cmdCash_Click()
{
    if (!CheckPatientSelected())
        return;
    frmAssessmentEntry::ShowForSelectedPatient(this);
}

void frmGenMain::cmdPostCharge_Click()
{
    if (!CheckPatientSelected())
        return;
    // Charges are posted to the current revenue's lists: without one there is
    // nothing to post to.
    if (!RequireCurrentRevenue())
        return;
    if (!PostChargeAllowed(txtHospNum->text(), txtIDNum->text()))
        return;
    if (frmPostCharges* charges = frmPostCharges::OpenForSelectedPatient()) {
        // Save/Print ends with a look for pending requests.
        connect(charges, &frmPostCharges::PendingPollRequested, this, &frmGenMain::tmrCheckPending_Timer,
                Qt::UniqueConnection);
        ShowChild(*charges);
    }
}

void frmGenMain::cmdResultEntry_Click()
{
    mnuResultEntry_Click();
    G.ResultEditMode = false;
}

void frmGenMain::cmdReceivables_Click()
{
    // The receivables list, modeless among the main window's children; the charge
    // window a double-click there opens joins them, and its Save/Print ends with a look
    // for pending requests.
    frmReceivable& list = Forms::get<frmReceivable>();
    connect(&list, &frmReceivable::ChargeWindowOpened, this, &frmGenMain::ShowReceivableEntry, Qt::UniqueConnection);
    ShowChild(list);
}

void frmGenMain::ShowReceivableEntry(frmReceivableEntry* entry)
{
    connect(entry, &frmReceivableEntry::PendingPollRequested, this, &frmGenMain::tmrCheckPending_Timer,
            Qt::UniqueConnection);
    ShowChild(*entry);
}

void frmGenMain::cmdCSRRequest_Click()
{
    if (!CheckPatientSelected())
        return;
    requests::showItemRequest<frmCSEntry>(G.Patient, this);
}

void frmGenMain::cmdPharmacy_Click()
{
    if (!CheckPatientSelected())
        return;
    if (!PharmacyRequestAllowed(txtIDNum->text(), txtPatInOut->text()))
        return;
    // Modal, owned by the main window.
    requests::showItemRequest<frmPHEntry>(G.Patient, this);
}

void frmGenMain::cmdCommunication_Click()
{
    // The nurse requests list, modeless among the main window's children; open already,
    // it comes forward as it is. Its hand-over selects the request's patient and shows
    // Post Charges here, whose Save/Print ends with a look for pending requests.
    frmNursingRequest& list = Forms::get<frmNursingRequest>([this](frmNursingRequest& l) {
        l.selectPatient = [this](const SelectedPatient& p) { SetPatient(p.HospNum, p.IDNum, p.PatName, p.PatType); };
        l.showChargeWindow = [this](frmPostCharges& charges) {
            connect(&charges, &frmPostCharges::PendingPollRequested, this, &frmGenMain::tmrCheckPending_Timer,
                    Qt::UniqueConnection);
            ShowChild(charges);
        };
    });
    ShowChild(list);
}

// ---- Menus ----

void frmGenMain::mnuCashAssessment_Click() { cmdCash_Click(); }
void frmGenMain::mnuPostCharge_Click() { cmdPostCharge_Click(); }

void frmGenMain::mCurrentUserRights_Click()
{
    ShowChild(Forms::get<frmUserRights>());
}

void frmGenMain::mRevenueAccess_Click()
{
    OpenRevenueChooser();
}

void frmGenMain::OpenRevenueChooser()
{
    frmGenericRights& chooser = Forms::get<frmGenericRights>();
    connect(&chooser, &frmGenericRights::RevenueSelected, this, &frmGenMain::RevenueSelected, Qt::UniqueConnection);
    chooser.Show(false, this);
}

void frmGenMain::RevenueSelected(bool changed)
{
    if (changed)
        SetResultTableNames();
    SetRevenue();
}

void frmGenMain::mnuUserRights_Click()
{
    if (!AskAdministratorPassword(this)) {
        MsgBox(QStringLiteral("Invalid entry."), vbOKOnly);
        return;
    }
    rights::logRightsEvent(platform::loggedInEmployee(), QStringLiteral("Opened Access Rights"));
    frmUserSettings& editor = Forms::get<frmUserSettings>();
    connect(&editor, &frmUserSettings::RightsSaved, this, &frmGenMain::ReapplyOwnRights, Qt::UniqueConnection);
    editor.Show(true, this);
}

void frmGenMain::ReapplyOwnRights()
{
    // The logged-in user's own rows, not the employee just edited: a change to one's
    // own rights shows at once.
    ApplyRights(UserRights().Get_AccessRights(platform::loggedInEmployee()));
}

void frmGenMain::mnuModSetting_Click()
{
    if (!G.CurrentUser || !G.CurrentUser->CheckUserSettings()) {
        MsgBox(QStringLiteral("Invalid entry."), vbOKOnly);
        return;
    }
    // Each opening loads the stored settings afresh.
    auto settings = Forms::open<frmGenericSettings>();
    settings->Show(true, this);
}

void frmGenMain::mnuLogs_Click()
{
    if (!AskAdministratorPassword(this)) {
        MsgBox(QStringLiteral("Access denied"), vbCritical);
        return;
    }
    rights::logRightsEvent(platform::loggedInEmployee(), QStringLiteral("Opened User Audit Trails"));
    Forms::get<frmTrails>().Show(true, this);
}

void frmGenMain::mnuDeptStaff_Click()
{
    Forms::get<frmAddMedTech>().Show(true, this);
}

void frmGenMain::mnuExit_Click() { close(); }

namespace {
// The report dialog for one kind of report, shown modally over the main window.
void ShowReportDialog(const QString& settingType, QWidget* owner)
{
    auto dialog = Forms::open<frmAuditReport>([&](frmAuditReport& d) { d.SettingType = settingType; });
    dialog->Show(true, owner);
}
}

void frmGenMain::mnuAudit_Click() { ShowReportDialog(QStringLiteral("Audit"), this); }

void frmGenMain::mnSummary_Click() { ShowReportDialog(QStringLiteral("Summary"), this); }

void frmGenMain::mnuIncomeReportDetailed_Click() { ShowReportDialog(QStringLiteral("Income_Detailed"), this); }

void frmGenMain::mnuIncomeReportSummart_Click() { ShowReportDialog(QStringLiteral("Income_Summary"), this); }

void frmGenMain::mnuPriceList_Click()
{
    ShowReportViewer(LoadReport(ReportPath(QStringLiteral("PriceList.rpt")), {G.HospitalName, G.HospitalAddress}), true,
                     QStringLiteral("Price List"), false);
}

void frmGenMain::mnuAssessmentStatus_Click()
{
    // The list of the user's cash assessments, modally.
    Forms::get<frmAssessStatus>().Show(true, this);
}

// The result work list in a mode, inside the main window: its exam's patient becomes the
// selected patient, and the result windows it opens show inside the main window too.
// Without a revenue there is no department master to list.
static void OpenResultWorkList(frmGenMain& main, const QString& mode)
{
    if (G.ResultMasterTable.isEmpty()) {
        MsgBox(QStringLiteral("No Deparment Selected."), vbOKOnly);
        return;
    }
    frmResultEntry& list = Forms::get<frmResultEntry>();
    list.selectPatient = [&main](const results::ResultExam& e) {
        main.SetPatient(e.hospNum, e.idNum, e.patientName, e.patientType);
    };
    list.showWindow = [&main](Form& w) { main.ShowChild(w); };
    main.ShowChild(list);
    list.setMode(mode);
}

void frmGenMain::mnuResultEntry_Click() { OpenResultWorkList(*this, QStringLiteral("Entry")); }

void frmGenMain::mnuResultInquiry_Click() { OpenResultWorkList(*this, QStringLiteral("Inquiry")); }

void frmGenMain::lblRevenue_Click()
{
    OpenRevenueChooser();
}

void frmGenMain::lblDefaultDeptDesc_Click()
{
    OpenRevenueChooser();
}

// ---- Polls ----

void frmGenMain::tmrCheckPending_Timer()
{
    // While an earlier run's error is still on screen, a database outage must not pile
    // up one box a minute.
    if (m_pendingErrorOpen)
        return;
    m_pendingErrorOpen = true;
    ui::deliver(
        [&] {
            if (app::pendingRequestCount(m_pollConnection.get(), platform::loggedInEmployee()) > 0) {
                tmrPending->start();
                tmrPending_Timer();
            } else {
                tmrPending->stop();
            }
        },
        ui::Told::Plain);
    m_pendingErrorOpen = false;
}

void frmGenMain::tmrPending_Timer() { setCommunicationBackColor(NextBlinkColor(m_communicationBackColor)); }

void frmGenMain::setCommunicationBackColor(QRgb color)
{
    m_communicationBackColor = color;
    cmdCommunication->setStyleSheet(
        QStringLiteral("QToolButton#cmdCommunication { background-color: %1; }").arg(QColor(color).name()));
}

void frmGenMain::tmrNotice_Timer()
{
    tmrNotice->stop();
    // A failing poll is told once; it goes on quietly until the database answers again.
    const bool answered = ui::deliver(
        [&] {
            AgentCharacter* character = merlin();
            const int count = app::dischargeNoticeCount(m_pollConnection.get(), G.CurrentRevenueCode);
            if (character) {
                if (count > 0) {
                    // An announcement still playing is not queued a second time.
                    if (!character->isBusy())
                        AnnounceDischargeNotice();
                } else {
                    character->Hide();
                }
            }
        },
        m_noticeErrorShown ? ui::Told::Quietly : ui::Told::Plain);
    m_noticeErrorShown = !answered;
    tmrNotice->start();
}

void frmGenMain::AnnounceDischargeNotice()
{
    AgentCharacter* c = merlin();
    if (!c)
        return;
    c->Show();
    c->setBalloonStyle(1);
    c->MoveTo(630, 1);
    c->Play(QStringLiteral("announce"));
    c->Speak(QStringLiteral("You have a discharge notice!"));
    c->Speak(QStringLiteral("Double Click on the wizard."));
    c->setBalloonVisible(false);
    c->Play(QStringLiteral("idle1_1"));
}

void frmGenMain::Agent1_DblClick(const QString& characterId, int button, int shift, int x, int y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    if (characterId != kCharacter)
        return;
    tmrNotice->stop();
    // The poll goes on afterwards even when the list failed to open.
    const auto restartPoll = qScopeGuard([this] { tmrNotice_Timer(); });
    if (AgentCharacter* c = merlin()) {
        c->Stop();
        c->Hide();
    }
    // The discharge notice list keeps the poll off and the character silent while it is
    // open; a notice chosen in it opens the clearing window.
    const frmDischargeNotice::Choice choice = frmDischargeNotice::Ask(this, [this](bool on) {
        if (on) {
            tmrNotice->start();
            return;
        }
        tmrNotice->stop();
        if (AgentCharacter* c = merlin()) {
            c->Stop();
            c->Hide();
        }
    });
    if (choice.Valid)
        frmClearPatient::ShowFor(this, choice.IdNum);
}

// ---- Window ----

void frmGenMain::updateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    sbPanel2->setText(data::formatDate(now, data::fmt::ShownDate));
    sbPanel3->setText(QLocale::c().toString(now.time(), QStringLiteral("h:mm AP")));
}

bool frmGenMain::eventFilter(QObject* watched, QEvent* e)
{
    // The window made smaller (restored from maximised, say): its child windows
    // stay whole inside it.
    if (e->type() == QEvent::Resize && watched == mdiArea->viewport()) {
        for (QMdiSubWindow* sub : mdiArea->subWindowList())
            fitChild(sub);
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        if (watched == lblRevenue)
            ui::deliver(this, &frmGenMain::lblRevenue_Click);
        else if (watched == lblDefaultDeptDesc)
            ui::deliver(this, &frmGenMain::lblDefaultDeptDesc_Click);
    }
    return Form::eventFilter(watched, e);
}
