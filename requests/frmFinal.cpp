/*
 * Builds the exam request window for one patient. On the send tab, four check lists, pick windows
 * and typed entry add orders to a shared OrderSheet, which the orders and profile grids show. The
 * history tab shows three grids of the patient's requests. Form_Load only sets the patient's
 * numbers and resets lists and grids. Activation reads the header and histories through
 * LoadRequestPatient, which guards against re-entry. Save checks the orders, asks for a requesting
 * doctor and a validated user, sends, then reloads the histories and starts over. Pick windows are
 * looked up by list name, made on first use and handed the same sheet.
 */
#include "requests/frmFinal.h"

#include "data/Connection.h"
#include "data/Formats.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "patients/BillingDates.h"
#include "patients/SharedChecks.h"
#include "patients/modPatientLookups.h"
#include "platform/clsCurrentUser.h"
#include "platform/rules/clsPatientSearch.h"
#include "requests/PickWindow.h"
#include "requests/frmRemarks.h"
#include "requests/frmRequestingDoctor.h"
#include "requests/rules/SendRequests.h"
#include "rights/frmTransaction_UserValidation.h"
#include "requests/rules/ExamPicks.h"
#include "requests/rules/ExamProfiles.h"
#include "requests/rules/OrderSheet.h"
#include "requests/frmAudio.h"
#include "requests/frmCTfile.h"
#include "requests/frmHeart.h"
#include "requests/frmNeuRoExams.h"
#include "requests/frmNuclear.h"
#include "requests/frmPTFile.h"
#include "requests/frmRequest.h"
#include "requests/frmRTfile.h"
#include "requests/rules/ExamLists.h"
#include "requests/rules/OrdersGrid.h"
#include "requests/rules/RequestHistory.h"
#include "ui/CheckList.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/FormParts.h"
#include "ui/GridCells.h"
#include "ui/Layout.h"
#include "ui/Refusals.h"
#include "ui/SavedInput.h"
#include "ui/WaitCursor.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The access code, asked again for as long as the user answers Yes to `question` after
// a code that was refused or a dialog that was left; nobody (an empty id) on No.
ValidatedUser askValidatedUser(QWidget* owner, const QString& question, const QString& title)
{
    // Loops until ValidateUserAccess returns a non-empty id or the user answers anything but Yes;
    // the user last returned, possibly with an empty id, is the result.
    for (;;) {
        ValidatedUser user = ValidateUserAccess(owner);
        // With a non-empty id the question is never shown.
        if (!user.id.isEmpty() || MsgBox(question, vbInformation | vbYesNo, title) != vbYes)
            return user;
    }
}

const QString kExamRequestTitle = QStringLiteral("Exam Request");
// The grids' widths as designed (twips): the history grids lay their columns out by them.
constexpr int kHistoryWidth[3] = {6435, 6315, 6435};

// A result's records with an empty first field, so that the fields fill the grid's
// columns from 1 (column 0 is the row header).
Recordset withRowHeader(const Recordset& rs)
{
    // Column names shift by one as well: an empty name goes first so that each name stays over its
    // field.
    QStringList columns{QString()};
    columns << rs.columnNames();
    QVector<QVector<QVariant>> rows;
    rows.reserve(rs.RecordCount());
    for (const QVector<QVariant>& r : rs.rows()) {
        QVector<QVariant> row{QVariant()};
        row << r;
        rows.push_back(std::move(row));
    }
    return Recordset(columns, std::move(rows));
}

void layOut(FlexGrid* g, const QVector<data::GridColumn>& columns)
{
    // The grid gets exactly as many columns as the layout lists. A negative width keeps the grid's
    // own width for that column, but every column gets its header in row 0.
    g->setCols(int(columns.size()));
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].width >= 0)
            g->setColWidth(c, columns[c].width);
        g->setTextMatrix(0, c, columns[c].header);
    }
}

// The seven pick windows by the list each holds. Each is made, and its list read, the
// first time the request window needs it, not with the request window: most requests
// never open one.
struct PickWindowOfList {
    // The list's object name, matched exactly against the name pickWindowEntry is given.
    const char* list;
    // Tells whether the window exists now, without making it.
    bool (*loaded)();
    // Returns the window; examList calls it only after loaded() is true, so that lookup never
    // makes one.
    requests::PickWindow& (*get)();
    void (*unload)();
};

template <class W>
PickWindowOfList pickWindowOf(const char* list)
{
    // The lambda captures nothing, so it converts to the plain function pointer the table holds.
    return {list, &Forms::isLoaded<W>, []() -> requests::PickWindow& { return Forms::get<W>(); }, &Forms::unload<W>};
}

const PickWindowOfList* pickWindowEntry(const QString& listName)
{
    // Built on the first call and compared in order by name.
    static const PickWindowOfList windows[] = {
        pickWindowOf<frmPTFile>("lstListPT"),     pickWindowOf<frmCTfile>("lstListCT"),
        pickWindowOf<frmRTfile>("lstListRTS"),    pickWindowOf<frmAudio>("lstListAudio"),
        pickWindowOf<frmHeart>("lstListHS"),      pickWindowOf<frmNuclear>("lstListNuclear"),
        pickWindowOf<frmNeuRoExams>("lstListNeuro"),
    };
    for (const PickWindowOfList& w : windows)
        if (listName == QLatin1String(w.list))
            return &w;
    // Any other name, the four check lists on this window included, has no pick window.
    return nullptr;
}

} // namespace

frmFinal::frmFinal()
{
    setWindowTitle(kExamRequestTitle);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Builds the hospital and patient boxes and assigns them to this window's HeaderBoxes part, so
    // the inherited pointers such as txtDoctorName and fraPatientInfo refer to widgets made here.
    static_cast<patients::HeaderBoxes&>(*this) = buildHeader(this);
    txtDoctorName->setObjectName(QStringLiteral("txtAttendingDr"));
    fraPatientInfo->setObjectName(QStringLiteral("frame3"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* send = new QWidget(SSTab1);
    auto* history = new QWidget(SSTab1);
    SSTab1->addTab(send, QStringLiteral("Send Request"));
    SSTab1->addTab(history, QStringLiteral("Activity Requests"));
    // Must run before the row wrappers below: it creates mshflexOrders and mshflexProfileList,
    // which they wrap.
    buildSendTab(send);
    buildHistoryTab(history);
    m_orderRows = std::make_unique<ui::FlexGridRows>(mshflexOrders);
    m_profileRows = std::make_unique<ui::FlexGridRows>(mshflexProfileList);
    // The sheet reads and writes both grids through these wrappers, so they are members that live
    // as long as the window; the sheet is shared because pick windows get it too.
    m_sheet = std::make_shared<requests::OrderSheet>(*m_orderRows, *m_profileRows);
    // Orders a profile takes off the sheet give their ticks back, wherever they were set.
    m_sheet->untick = [this](const QVector<requests::TickedItem>& items) {
        // examList finds nothing for a pick window that is not loaded, so its ticks are skipped.
        for (const requests::TickedItem& t : items)
            if (ui::CheckList* l = examList(t.list))
                l->untick(t.item);
    };

    auto* top = new QHBoxLayout;
    top->addWidget(fraHospitalInfo, 2);
    top->addWidget(fraPatientInfo, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSTab1, 1);
    // Read-only lists in rows of a line of text, as the program's other lists: the
    // orders, the profile and each history list show several rows at 1366 x 768.
    for (FlexGrid* list : {mshflexOrders, mshflexProfileList, mshflexProcessed[0], mshflexProcessed[1], mshflexProcessed[2]})
        list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    // As wide as a 1366-pixel screen allows; on a smaller screen as large as it allows
    // (setVisible).
    resize(ui::twips(20300, this), ui::twips(10600, this));

    // The tab order covers only the send tab's controls.
    ui::tabOrder({lstListLaboratory, cmdLabMore, lstListXray, cmdXrayMore, lstListUltra, cmdUltraMore, lstListOthers,
                  mshflexOrders, cmdSave, cmdDelete, cmdExit});
    // Connected last, once every widget it names exists.
    wireEvents();
}

frmFinal::~frmFinal() = default;

void frmFinal::buildSendTab(QWidget* tab)
{
    fraCommonExams = ui::frame(tab, "fraCommonExams", QStringLiteral("Common Diagnostic Exams"));
    auto list = [&](const char* name) {
        auto* l = new ui::CheckList(fraCommonExams);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lstListLaboratory = list("lstListLaboratory");
    lstListXray = list("lstListXray");
    lstListUltra = list("lstListUltra");
    lstListOthers = list("lstListOthers");
    cmdLabMore = ui::button(fraCommonExams, "cmdLabMore", QStringLiteral("Search Laboratory Exams"));
    cmdXrayMore = ui::button(fraCommonExams, "cmdXrayMore", QStringLiteral("Search Xray Exams"));
    cmdUltraMore = ui::button(fraCommonExams, "cmdUltraMore", QStringLiteral("Search Ultrasound Exams"));
    auto* lists = new QGridLayout(fraCommonExams);
    // Each cell of the 2 x 2 arrangement takes three grid rows: caption, list, then the search
    // button if any. For example, Ultrasound at (1, 0) uses grid rows 3, 4 and 5; Other
    // Departments leaves its third row empty.
    auto place = [&](int row, int col, const QString& caption, ui::CheckList* l, QPushButton* more) {
        auto* title = new QLabel(caption, fraCommonExams);
        // The buddy makes the caption's & mnemonic move focus to the list.
        title->setBuddy(l);
        lists->addWidget(title, row * 3, col);
        lists->addWidget(l, row * 3 + 1, col);
        if (more)
            lists->addWidget(more, row * 3 + 2, col);
    };
    place(0, 0, QStringLiteral("&Laboratory"), lstListLaboratory, cmdLabMore);
    place(0, 1, QStringLiteral("&Xray"), lstListXray, cmdXrayMore);
    place(1, 0, QStringLiteral("&Ultrasound"), lstListUltra, cmdUltraMore);
    place(1, 1, QStringLiteral("&Other Departments"), lstListOthers, nullptr);

    mshflexOrders = new FlexGrid(tab);
    mshflexOrders->setObjectName(QStringLiteral("mshflexOrders"));
    mshflexProfileList = new FlexGrid(tab);
    mshflexProfileList->setObjectName(QStringLiteral("mshflexProfileList"));
    mshflexProfileList->setFixedHeight(ui::twips(2600, this));
    auto* ordersCaption = new QLabel(QStringLiteral("Orders:            Examination's Name"), tab);

    // Starts at "0", the same text Form_Initialize puts back.
    lblTotalRequests = ui::label(tab, "lblTotalRequests", QStringLiteral("0"));
    cmdSave = ui::button(tab, "cmdSave", QStringLiteral("&Save"));
    cmdDelete = ui::button(tab, "cmdDelete", QStringLiteral("&Delete"));
    cmdExit = ui::button(tab, "cmdExit", QStringLiteral("&Exit"));

    pctMeter = new QFrame(tab);
    pctMeter->setObjectName(QStringLiteral("pctMeter"));
    pctMeter->setFrameShape(QFrame::StyledPanel);
    lblMeter = ui::label(pctMeter, "lblMeter", QStringLiteral("Loading Patient Records"));
    ProgressBarMeter = new QProgressBar(pctMeter);
    ProgressBarMeter->setObjectName(QStringLiteral("ProgressBarMeter"));
    ProgressBarMeter->setRange(0, 100);
    auto* meter = new QHBoxLayout(pctMeter);
    meter->addWidget(lblMeter);
    meter->addWidget(ProgressBarMeter, 1);
    // Hidden until LoadRequestPatient shows it around the history read.
    pctMeter->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Total Requests:"), tab));
    buttons->addWidget(lblTotalRequests);
    buttons->addWidget(pctMeter, 1);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdExit);

    auto* orders = new QVBoxLayout;
    orders->addWidget(ordersCaption);
    orders->addWidget(mshflexOrders, 3);
    orders->addWidget(mshflexProfileList, 1);

    // The orders as wide as the exam lists: an order's department, code, description,
    // quantity and amount in view without scrolling; the lists' names need less.
    auto* body = new QHBoxLayout;
    body->addWidget(fraCommonExams, 1);
    body->addLayout(orders, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

void frmFinal::buildHistoryTab(QWidget* tab)
{
    auto* layout = new QVBoxLayout(tab);
    const char* titles[] = {"imgRequest0", "imgRequest1", "imgRequest2"};
    const char* grids[] = {"mshflexProcessed0", "mshflexProcessed1", "mshflexProcessed2"};
    for (int i = 0; i < 3; ++i) {
        // Each history grid gets a bold caption from requests::historyTitle, by index 0 to 2.
        imgRequest[i] = ui::label(tab, titles[i], requests::historyTitle(i));
        QFont bold = imgRequest[i]->font();
        bold.setBold(true);
        imgRequest[i]->setFont(bold);
        mshflexProcessed[i] = new FlexGrid(tab);
        mshflexProcessed[i]->setObjectName(QString::fromLatin1(grids[i]));
        layout->addWidget(imgRequest[i]);
        layout->addWidget(mshflexProcessed[i], 1);
    }
}

void frmFinal::wireEvents()
{
    ui::on(cmdExit, &QPushButton::clicked, this, &frmFinal::cmdExit_Click);
    ui::on(cmdSave, &QPushButton::clicked, this, &frmFinal::cmdSave_Click);
    ui::on(cmdDelete, &QPushButton::clicked, this, &frmFinal::cmdDelete_Click);
    ui::on(mshflexOrders, &FlexGrid::DblClick, this, &frmFinal::mshflexOrders_DblClick);
    for (int i = 0; i < 3; ++i)
        ui::on(mshflexProcessed[i], &FlexGrid::DblClick, this, [this, i] { mshflexProcessed_DblClick(i); });
    ui::on(cmdLabMore, &QPushButton::clicked, this, &frmFinal::cmdLabMore_Click);
    ui::on(cmdUltraMore, &QPushButton::clicked, this, &frmFinal::cmdUltraMore_Click);
    ui::on(cmdXrayMore, &QPushButton::clicked, this, &frmFinal::cmdXrayMore_Click);
    // ItemCheck passes the index of the item whose tick changed.
    ui::on(lstListLaboratory, &ui::CheckList::ItemCheck, this, &frmFinal::lstListLaboratory_Click);
    ui::on(lstListXray, &ui::CheckList::ItemCheck, this, &frmFinal::lstListXray_Click);
    ui::on(lstListUltra, &ui::CheckList::ItemCheck, this, &frmFinal::lstListUltra_Click);
    ui::on(lstListOthers, &ui::CheckList::ItemCheck, this, &frmFinal::lstListOthers_Click);
}

void frmFinal::Form_Load()
{
    // The patient's numbers until his header is read, at the first activation.
    patients::PatientHeader numbers;
    // Only the numbers of the patient held by the PatientWindow base; showPatient fills the rest
    // of the sheet's patient when the header is read.
    numbers.idNum = patient().IDNum;
    numbers.hospNum = patient().HospNum;
    m_sheet->patient = requests::orderPatient(numbers);
    txtPno->setText(numbers.hospNum);
    txtId->setText(numbers.idNum);
    // Resets lists and grids; the header and histories wait for activation.
    Form_Initialize();
}

// Any order on the sheet counts as unsaved work.
bool frmFinal::isUncommitted() const { return m_sheet->count() > 0; }

ui::CheckList* frmFinal::examList(const QString& listName)
{
    // The four lists on this window are answered directly; only other names reach the pick-window
    // table.
    if (listName == QLatin1String("lstListLaboratory"))
        return lstListLaboratory;
    if (listName == QLatin1String("lstListXray"))
        return lstListXray;
    if (listName == QLatin1String("lstListUltra"))
        return lstListUltra;
    if (listName == QLatin1String("lstListOthers"))
        return lstListOthers;
    // A pick window not loaded holds no tick to take off: it is not made for that.
    const PickWindowOfList* pick = pickWindowEntry(listName);
    return pick && pick->loaded() ? pick->get().list() : nullptr;
}

requests::PickWindow* frmFinal::pickWindow(const QString& listName)
{
    const PickWindowOfList* pick = pickWindowEntry(listName);
    if (!pick)
        return nullptr;
    // A list that could not be read leaves no window behind (the window's load fails):
    // the next opening reads it again.
    requests::PickWindow* w = &pick->get();
    // Each call hands the window this window's sheet again, so its picks land on the current
    // sheet.
    w->setOrderSheet(m_sheet);
    return w;
}

void frmFinal::layOutOrders()
{
    // Both grids get the same treatment: cleared, cut to the header row and one blank row, then
    // given their columns, with redraw off meanwhile so one repaint shows the result.
    for (auto [grid, columns] : {std::pair{mshflexOrders, requests::ordersLayout()},
                                 std::pair{mshflexProfileList, requests::profileLayout()}}) {
        grid->setRedraw(false);
        grid->Clear();
        grid->setRows(2);
        layOut(grid, columns);
        grid->setRedraw(true);
    }
}

void frmFinal::Form_Initialize()
{
    ui::WaitCursor wait(true);
    m_sheet->resetCodes();
    // The order and profile grids go back to empty layouts before any list is refilled.
    layOutOrders();
    lblTotalRequests->setText(QStringLiteral("0"));
    // Every list is read afresh, the loaded pick windows' too (one not loaded reads its
    // list when it is first needed). Each list's items are replaced as its catalogue is
    // read (a list whose catalogue is unchanged keeps its items, unticked); a catalogue
    // that cannot be read ends the reset with the lists from it on left empty.
    const QVector<requests::ExamCatalogue>& catalogues = requests::examCatalogues();
    // filled counts the catalogues dealt with. After a full pass it equals the size and the guard
    // clears nothing. If the loop is left early at the third of five catalogues, filled is 2 and
    // the guard clears the lists of catalogues 2, 3 and 4 that examList can find.
    qsizetype filled = 0;
    const auto emptyTheRest = qScopeGuard([&] {
        for (qsizetype i = filled; i < catalogues.size(); ++i)
            if (ui::CheckList* list = examList(catalogues[i].listName))
                list->Clear();
    });
    for (const requests::ExamCatalogue& cat : catalogues) {
        // A pick window's list is refilled only in a window already made; the others are left for
        // their first opening.
        if (const PickWindowOfList* pick = pickWindowEntry(cat.listName)) {
            if (pick->loaded()) {
                requests::PickWindow& w = pick->get();
                w.setOrderSheet(m_sheet);
                w.refill();
            }
        } else {
            // A catalogue that is not a pick window must name one of the four check lists, since
            // examList's result is used without a check.
            requests::fillExamList(*examList(cat.listName), cat);
        }
        ++filled;
    }
}

bool frmFinal::event(QEvent* e)
{
    // Activation during unload is ignored; otherwise Form_Activate goes through ui::deliver, and
    // the event still reaches the base.
    if (e->type() == QEvent::WindowActivate && !isUnloading())
        ui::deliver(this, &frmFinal::Form_Activate);
    return PatientWindow::event(e);
}

void frmFinal::Form_Activate() { LoadRequestPatient(); }

void frmFinal::setVisible(bool visible)
{
    // Only the first time the top-level window is shown: m_placed keeps later shows after a hide
    // where the window was.
    if (visible && !isVisible() && !m_placed && isWindow()) {
        m_placed = true;
        // The layout's least size first, so that the window is fitted to the screen at the
        // size it will have.
        if (layout())
            layout()->activate();
        ui::centreOn(this, nullptr);
    }
    PatientWindow::setVisible(visible);
}

void frmFinal::LoadRequestPatient()
{
    // A message shown while loading activates the window again when it closes: that
    // activation finds the load still running and leaves it alone.
    if (m_loading)
        return;
    // The scope guard clears the flag on every exit from this method.
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });

    // The program-wide type and room class are written as they always were; this window
    // and its pickers read the patient on the sheet.
    G.PatientType = requests::patientTypeOf(patient().IDNum);
    // The room class is copied only when the patient is found; otherwise G.CurrentRoomClass keeps
    // its earlier value.
    const bool found = loadPatient();
    if (found)
        G.CurrentRoomClass = m_sheet->patient.roomClass;
    // A patient not found leaves the lists, search buttons, Save, Delete and the orders grid
    // disabled.
    enableOrdering(found);

    pctMeter->show();
    lblMeter->setEnabled(true);
    lblMeter->show();
    Get_CanPenProc();
    pctMeter->hide();

    const patients::PatientNotes notes = patients::notes(patient().IDNum, QString());
    // Codes are taken only when notes are found; otherwise the sheet keeps the codes it had.
    if (notes.found) {
        m_sheet->transplantCode = notes.transplantCode;
        m_sheet->dialysisCode = notes.dialysisCode;
    }
    // Two spaces then the caption, so the title reads "Exam Request  " followed by it; an empty
    // caption gives the plain title back.
    setWindowTitle(notes.caption.isEmpty() ? kExamRequestTitle : kExamRequestTitle + QStringLiteral("  ") + notes.caption);
    SSTab1->setEnabled(true);
}

void frmFinal::showPatient(const patients::PatientHeader& h)
{
    // The base fills the header boxes first; the sheet's patient is rebuilt from the same header
    // even when it was not found.
    PatientWindow::showPatient(h);
    m_sheet->patient = requests::orderPatient(h);
    if (!h.found)
        return;
    if (m_sheet->patient.type == QLatin1String("O")) {
        // An out-patient shows no room, company or address of an admission.
        txtRoom->setText(m_sheet->patient.room);
        txtDateAdmitted->setText(data::formatDate(h.admitted, data::fmt::ShownDate));
        txtCompanyName->clear();
        txtAddress->clear();
        return;
    }
    // An in-patient's admission shows date and time; an out-patient's uses the short shown date.
    txtDateAdmitted->setText(data::formatDate(h.admitted, u"mm/dd/yyyy hh:mm:ss AM/PM"));
}

void frmFinal::enableOrdering(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lstListLaboratory, lstListXray, lstListUltra, lstListOthers,
                                                      cmdLabMore, cmdXrayMore, cmdUltraMore, cmdSave, cmdDelete,
                                                      mshflexOrders})
        w->setEnabled(on);
}

void frmFinal::Get_CanPenProc()
{
    // Only a repaint here: input the user typed meanwhile waits until the load is done.
    fraPatientInfo->setEnabled(false);
    fraPatientInfo->repaint();
    // Each history grid is rebuilt as a header row plus one blank row, with its column count and
    // widths taken from its designed width.
    for (int g = 0; g < 3; ++g) {
        FlexGrid* grid = mshflexProcessed[g];
        grid->setRedraw(false);
        grid->Clear();
        grid->setRows(2);
        grid->setCols(requests::historyCols(g));
        const QVector<int> widths = requests::historyWidths(g, kHistoryWidth[g], 1);
        for (int c = 0; c < widths.size(); ++c)
            grid->setColWidth(c, widths[c]);
        const QStringList& headers = requests::historyHeaders();
        // Headers go from column 1, because column 0 is the row header that withRowHeader leaves
        // empty.
        for (int c = 0; c < headers.size(); ++c)
            grid->setTextMatrix(0, c + 1, headers[c]);
        grid->setRedraw(true);
    }
    // Each fill resets the meter to 0, and only a non-empty history brings it to 100, so the meter
    // ends at the last grid's state.
    fillHistory(requests::hgPending);
    fillHistory(requests::hgProcessed);
    fillHistory(requests::hgResults);
    SSTab1->setEnabled(true);
    // Input returns to the patient frame only after all three histories are read.
    fraPatientInfo->setEnabled(true);
}

void frmFinal::fillHistory(int g)
{
    FlexGrid* grid = mshflexProcessed[g];
    const Recordset rs = requests::requestHistory(patient().IDNum, g);
    ProgressBarMeter->setValue(0);
    // An empty history keeps the blank row and disables its grid, so that grid takes no
    // double-click.
    if (rs.isEmpty()) {
        grid->setRows(2);
        grid->setEnabled(false);
        return;
    }
    grid->setRedraw(false);
    // Shifted one column to the right so that the fields line up under headers that start at
    // column 1.
    grid->FillRows(withRowHeader(rs));
    grid->setRedraw(true);
    grid->setEnabled(true);
    ProgressBarMeter->setValue(100);
}

void frmFinal::cmdExit_Click() { closeWindow(); }

void frmFinal::notYet(const QString& what)
{
    MsgBox(what + QStringLiteral(" is not available in this version."), vbInformation, QStringLiteral("Message"));
}

void frmFinal::cmdSave_Click()
{
    using namespace requests;
    const QString title = QStringLiteral("Notification");
    const OrderPatient& p = m_sheet->patient;
    const data::GridRows& orders = m_sheet->orders();
    // The orders are checked before anything is asked; a refusal is shown and nothing changes.
    if (const std::optional<data::Refusal> refusal = checkSendRequests(p, orders)) {
        ui::showRefusal(this, *refusal, title, vbInformation);
        return;
    }
    // When patientMovedMessage gives a message, it is shown and resetAfterSend drops the orders
    // and pick windows without sending.
    if (const std::optional<QString> moved = patientMovedMessage(p.idNum, p.hospNum, p.room)) {
        MsgBox(*moved, vbOKOnly, kExamRequestTitle);
        resetAfterSend();
        return;
    }
    // A cancelled doctor entry stops before the user is asked to validate.
    const std::optional<RequestingDoctor> doctor = AskRequestingDoctor(this);
    if (!doctor) {
        MsgBox(QStringLiteral("No requesting doctor was given: the request(s) were not sent."), vbInformation, title);
        return;
    }
    const ValidatedUser user =
        askValidatedUser(this, QStringLiteral("Entered request(s) were not saved! \r\nDo you want to save and send the request(s)?"),
                         QStringLiteral("Confirmation"));
    // A declined validation leaves the orders in place, unsent.
    if (user.id.isEmpty())
        return;

    SendHeader h;
    h.hospNum = p.hospNum;
    h.idNum = p.idNum;
    h.room = p.room;
    h.lastName = p.lastName;
    h.firstName = p.firstName;
    h.doctorCode = doctor->code;
    h.doctorName = doctor->name;
    h.requestingUser = user.id;
    h.employeeCode = platform::loggedInEmployee();
    h.transplantCode = m_sheet->transplantCode;
    h.dialysisCode = m_sheet->dialysisCode;
    QVector<Order> sent;
    // Row 0 is the header; rows with an empty department column, such as the blank row a fresh
    // grid keeps, are not sent.
    for (int r = 1; r < orders.rows(); ++r)
        if (!orders.text(r, ocDept).isEmpty())
            sent << orderAt(orders, r);

    // A failed send has written nothing: the orders stay as they are and Save is back
    // for another try.
    cmdSave->setEnabled(false);
    // The guard turns Save back on at every exit, a throw from sendRequests included, and on
    // success only after the reset below.
    const auto enable = qScopeGuard([this] { cmdSave->setEnabled(true); });
    // The program-wide type is set again from the number being sent, in case another patient was
    // selected meanwhile.
    G.PatientType = patientTypeOf(h.idNum);
    sendRequests(h, sent);
    // Sent: nothing reaches the window until it has started over empty, so that no
    // click sends the orders twice. A history that cannot be read again is told with the
    // window still closed, and the window starts over all the same: the requests stand.
    const ui::InputClosed closed(this);
    // The histories are read again so that they show the requests just sent.
    ui::deliver(this, &frmFinal::Get_CanPenProc);
    resetAfterSend();
}

void frmFinal::resetAfterSend()
{
    // frmHeart and frmNeuRoExams are not unloaded here; if loaded, Form_Initialize refills them
    // and hands them the sheet.
    Forms::unload<frmPTFile>();
    Forms::unload<frmCTfile>();
    Forms::unload<frmRTfile>();
    Forms::unload<frmAudio>();
    Forms::unload<frmNuclear>();
    Form_Initialize();
}

void frmFinal::cmdDelete_Click()
{
    // Delete acts on the grid's current row as a double-click does, then recounts; a double-click
    // alone does not update the count.
    mshflexOrders_DblClick();
    CountRequests();
}

void frmFinal::mshflexOrders_DblClick()
{
    using namespace requests;
    data::GridRows& orders = m_sheet->orders();
    // Row 0 is the header; a row past the sheet's rows, or one without a code such as the blank
    // row, is ignored.
    const int r = mshflexOrders->Row();
    if (r < 1 || r >= orders.rows() || orders.text(r, ocCode).isEmpty())
        return;
    if (!data::askBeforeDropping(QStringLiteral("This transaction will remove ") + orders.text(r, ocDescription).toUpper()
                                     + QStringLiteral(" from the list. \r\n\r\nAre you sure you want to continue?"),
                                 vbQuestion, QStringLiteral("Confirmation")))
        return;
    // The exam's tick goes where it was set, found by the item's text: positions move
    // as lists are refilled and items come and go.
    const QString listName = orders.text(r, ocList);
    // Ticks in lstListOthers are left as they are; only the other lists get theirs taken off here.
    if (listName != QLatin1String("lstListOthers"))
        if (ui::CheckList* list = examList(listName)) {
            // indexOf gives -1 when the item is no longer in the list, and then no tick is
            // touched.
            const int i = list->indexOf(orders.text(r, ocString));
            if (i >= 0 && list->Selected(i))
                list->setSelected(i, false);
        }
    // Profile rows for the order's code are removed before the order row itself.
    RemoveProfileRows(orders.text(r, ocCode).trimmed(), m_sheet->profiles());
    removeRow(orders, r);
}

void frmFinal::CountRequests() { lblTotalRequests->setText(QString::number(m_sheet->count())); }

void frmFinal::mshflexProcessed_DblClick(int index)
{
    using namespace requests;
    // Only the pending grid can revoke; a double-click on the other two grids just reloads.
    if (index == hgPending) {
        FlexGrid* grid = mshflexProcessed[index];
        const int row = grid->Row();
        // The request key is in the last column; row 0 or an out-of-range row gives an empty key,
        // so nothing is asked.
        const QString key = row >= 1 && row < grid->Rows() ? grid->TextMatrix(row, grid->Cols() - 1).trimmed() : QString();
        if (!key.isEmpty()
            && data::askBeforeDropping(QStringLiteral("Are you sure you want to Cancel this request?"), vbQuestion,
                                       kExamRequestTitle)) {
            const ValidatedUser user = askValidatedUser(
                this, QStringLiteral("Entered request(s) will not be save! \r\nDo you want to save and send the request(s)?"),
                QStringLiteral("Message"));
            if (!user.id.isEmpty()) {
                const QString employee = platform::loggedInEmployee();
                // What the revoke's box answers is told with the window closed to input.
                const ui::InputClosed closed(this);
                // Each of the three outcomes gets its own message; none of them changes the sheet.
                switch (revokeRequest(key, user.id, employee, m_sheet->patient.lastName, m_sheet->patient.firstName)) {
                case RevokeOutcome::Revoked:
                    MsgBox(QStringLiteral("Request has been revoked."), vbInformation, kExamRequestTitle);
                    break;
                case RevokeOutcome::AlreadyProcessed:
                    MsgBox(QStringLiteral("This request has already been processed by the department and can no longer be "
                                          "revoked."),
                           vbInformation, kExamRequestTitle);
                    break;
                case RevokeOutcome::NoRequest:
                    MsgBox(QStringLiteral("This request is no longer on file; nothing was revoked."), vbInformation, kExamRequestTitle);
                    break;
                }
            }
        }
    }
    // Each double-click reads all three histories again, on any grid and whatever was answered.
    Get_CanPenProc();
}

void frmFinal::openTypedEntry(const QString& caption, const QString& department)
{
    ShowTypedEntry(this, *m_sheet, caption, department);
}

const PatientRecord& frmFinal::refreshedRecord()
{
    // This window's own patient, whoever the main window has selected meanwhile.
    return patients::billingRecord(m_sheet->patient.idNum, m_sheet->patient.type);
}

// listPickOf must know this list's name, since its result is used without a check; the same holds
// for the two handlers below.
void frmFinal::lstListLaboratory_Click(int index) { pickFromList(*requests::listPickOf(lstListLaboratory->objectName()), lstListLaboratory, index); }

void frmFinal::lstListXray_Click(int index) { pickFromList(*requests::listPickOf(lstListXray->objectName()), lstListXray, index); }

void frmFinal::lstListUltra_Click(int index) { pickFromList(*requests::listPickOf(lstListUltra->objectName()), lstListUltra, index); }

void frmFinal::pickFromList(const requests::ListPick& pick, ui::CheckList* list, int index)
{
    using namespace requests;
    // An index outside the list, such as -1, is ignored.
    if (index < 0 || index >= list->ListCount())
        return;
    const QString message = QStringLiteral("Message");
    // The tick state after the click chooses the path: ticked adds the exam, unticked takes it off
    // the sheet.
    const bool ticked = list->Selected(index);
    auto untick = [&] { list->setSelected(index, false); };
    // Cleared before any check, so a refused click leaves no code from an earlier pick.
    SelectedExamCode.clear();
    const OrderPatient& p = m_sheet->patient;
    const PatientRecord& record = refreshedRecord();
    if (IsClearedByDepartment(p.idNum, pick.department)) {
        MsgBox(listClearedMessage(pick), vbInformation, message);
        if (ticked)
            untick();
        return;
    }
    // A set billing date refuses the pick but, unlike the other refusals, leaves the tick as
    // clicked.
    if (IsBillingDateSet(record.BillingDate)) {
        MsgBox(listClosedMessage(), vbExclamation, message);
        return;
    }
    // The cash check applies only to in-patients ("I").
    if (p.type == QLatin1String("I") && !record.Okey(pick.cashFlag)) {
        MsgBox(listCashMessage(pick), vbExclamation, message);
        if (ticked)
            untick();
        return;
    }
    SelectedItemText = list->List(index);
    const ItemParts parts = listItemParts(keyedItem(SelectedItemText, list->ItemData(index)), pick.laboratory);
    SelectedExamCode = parts.code;

    ExamPick chosen;
    chosen.exam.department = parts.department;
    chosen.exam.code = SelectedExamCode;
    chosen.exam.description = parts.description;
    chosen.exam.section = parts.section;
    chosen.exam.list = pick.listName;
    chosen.exam.item = SelectedItemText;
    chosen.exam.index = QString::number(index);
    // Only exams from lists other than the laboratory one are marked as possibly portable.
    chosen.exam.withPortable = !pick.laboratory;
    chosen.checkDepartment = pick.department;
    chosen.laboratory = pick.laboratory;
    if (!ticked) {
        unpickExam(*m_sheet, chosen);
        return;
    }
    // A callback, so the amount is worked out from the patient's room class only when pickExam
    // calls it; the captured locals live until this method returns.
    chosen.price = [&] { return examAmount(parts.department, p.roomClass, SelectedExamCode); };
    // A refused pick takes the tick back, so the list matches the sheet.
    if (pickExam(*m_sheet, chosen, AskRequestDetails) == Picked::Refused)
        untick();
}

void frmFinal::lstListOthers_Click(int index)
{
    using namespace requests;
    if (index < 0 || index >= lstListOthers->ListCount())
        return;
    const QString title = QStringLiteral("Notification");
    const QString item = lstListOthers->List(index);
    const OrderPatient& p = m_sheet->patient;
    // A closed account returns at once and leaves the tick as clicked.
    if (IsAccountClosed(p.idNum, p.type))
        return;
    const OtherDepartment d = otherDepartmentOf(item);
    // The item is found by text rather than index, so the right item is still hit if the list is
    // refilled while a message or window is up.
    auto uncheck = [&] {
        const int i = lstListOthers->indexOf(item);
        if (i >= 0)
            lstListOthers->setSelected(i, false);
    };
    const bool ticked = lstListOthers->Selected(index);
    if (IsClearedByDepartment(p.idNum, d.code)) {
        MsgBox(otherClearedMessage(d), vbInformation, title);
        uncheck();
        return;
    }
    // With a discharge notice sent, the message appears only on ticking, but the tick is taken off
    // either way.
    if (IsDischargeNoticeSent(p.idNum)) {
        if (ticked)
            MsgBox(dischargeMessage(p.lastName, p.firstName), vbCritical, title);
        uncheck();
        return;
    }
    // Unticking with no other reason does nothing here.
    if (!ticked)
        return;
    // A department without a pick list goes to typed entry, and its tick comes off once that
    // returns.
    if (d.pickList.isEmpty()) {
        openTypedEntry(d.typedCaption, d.code);
        uncheck();
        return;
    }
    // d.pickList must be one of the seven names in the table, since a null window is used without
    // a check.
    PickWindow* w = pickWindow(d.pickList);
    // The department box is set before the cash check, so the window holds this department even
    // when the pick is refused.
    w->departmentBox()->setText(item);
    if (!d.cashFlag.isEmpty() && p.type == QLatin1String("I") && !refreshedRecord().Okey(d.cashFlag)) {
        MsgBox(d.cashMessage, vbExclamation, title);
        uncheck();
        return;
    }
    // Modal: the line below runs only after the window has closed.
    w->Show(true, this);
    // Closed as "&Close" closes it (the close box and Esc too): the department's tick goes.
    uncheckOtherDepartment(w->departmentBox()->text());
}

void frmFinal::uncheckOtherDepartment(const QString& item)
{
    const QString department = item.trimmed();
    // Both sides are trimmed, and every item that matches loses its tick, not just the first.
    for (int i = 0; i < lstListOthers->ListCount(); ++i)
        if (lstListOthers->List(i).trimmed() == department)
            lstListOthers->setSelected(i, false);
}

// moreButtonOf must know each of the three button names, since its result is used without a check.
void frmFinal::cmdLabMore_Click() { moreClick(*requests::moreButtonOf(QStringLiteral("cmdLabMore"))); }

void frmFinal::cmdUltraMore_Click() { moreClick(*requests::moreButtonOf(QStringLiteral("cmdUltraMore"))); }

void frmFinal::cmdXrayMore_Click() { moreClick(*requests::moreButtonOf(QStringLiteral("cmdXrayMore"))); }

void frmFinal::moreClick(const requests::MoreButton& b)
{
    const QString title = QStringLiteral("Notification");
    const requests::OrderPatient& p = m_sheet->patient;
    // A closed account returns silently. After that come the cleared, discharge and in-patient
    // cash checks, each with its own message, and only then typed entry.
    if (IsAccountClosed(p.idNum, p.type))
        return;
    if (IsClearedByDepartment(p.idNum, b.department)) {
        MsgBox(b.clearedMessage, vbInformation, title);
        return;
    }
    if (IsDischargeNoticeSent(p.idNum)) {
        MsgBox(requests::dischargeMessage(p.lastName, p.firstName), vbCritical, title);
        return;
    }
    if (p.type == QLatin1String("I") && !refreshedRecord().Okey(b.cashFlag)) {
        MsgBox(b.cashMessage, vbExclamation, title);
        return;
    }
    openTypedEntry(b.typedCaption, b.department);
}
