#include "requests/frmFinal.h"

#include "data/Connection.h"
#include "data/Formats.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "patients/modPatientLookups.h"
#include "requests/frmAudio.h"
#include "requests/frmCTfile.h"
#include "requests/frmHeart.h"
#include "requests/frmNeuRoExams.h"
#include "requests/frmNuclear.h"
#include "requests/frmPTFile.h"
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
#include "ui/WaitCursor.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Exam Request");
// The grids' widths as designed (twips): the history grids lay their columns out by them.
constexpr int kHistoryWidth[3] = {6435, 6315, 6435};

// A result's records with an empty first field, so that the fields fill the grid's
// columns from 1 (column 0 is the row header).
Recordset withRowHeader(const Recordset& rs)
{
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
    g->setCols(int(columns.size()));
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].width >= 0)
            g->setColWidth(c, columns[c].width);
        g->setTextMatrix(0, c, columns[c].header);
    }
}

} // namespace

frmFinal::frmFinal()
{
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    buildHeader();
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* send = new QWidget(SSTab1);
    auto* history = new QWidget(SSTab1);
    SSTab1->addTab(send, QStringLiteral("Send Request"));
    SSTab1->addTab(history, QStringLiteral("Activity Requests"));
    buildSendTab(send);
    buildHistoryTab(history);

    auto* top = new QHBoxLayout;
    top->addWidget(fraHospitalInfo, 2);
    top->addWidget(frame3, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSTab1, 1);
    resize(ui::twips(19500, this), ui::twips(10600, this));

    ui::tabOrder({lstListLaboratory, cmdLabMore, lstListXray, cmdXrayMore, lstListUltra, cmdUltraMore, lstListOthers,
                  mshflexOrders, cmdSave, cmdDelete, cmdExit});
    wireEvents();
}

void frmFinal::buildHeader()
{
    const patients::HeaderBoxes h = PatientWindow::buildHeader(this);
    fraHospitalInfo = h.fraHospitalInfo;
    txtPno = h.txtPno;
    txtId = h.txtId;
    txtRoom = h.txtRoom;
    txtDateAdmitted = h.txtDateAdmitted;
    txtCompanyName = h.txtCompanyName;
    txtAttendingDr = h.txtDoctorName;
    txtAttendingDr->setObjectName(QStringLiteral("txtAttendingDr"));
    frame3 = h.fraPatientInfo;
    frame3->setObjectName(QStringLiteral("frame3"));
    txtLastName = h.txtLastName;
    txtFirstName = h.txtFirstName;
    txtMiddleName = h.txtMiddleName;
    txtSex = h.txtSex;
    txtStatus = h.txtStatus;
    txtDob = h.txtDob;
    txtAge = h.txtAge;
    txtAddress = h.txtAddress;
}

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
    auto place = [&](int row, int col, const QString& caption, ui::CheckList* l, QPushButton* more) {
        auto* title = new QLabel(caption, fraCommonExams);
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
    mshflexProfileList->setMaximumHeight(ui::twips(1500, this));
    auto* ordersCaption = new QLabel(QStringLiteral("Orders:            Examination's Name"), tab);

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

    auto* body = new QHBoxLayout;
    body->addWidget(fraCommonExams, 3);
    body->addLayout(orders, 2);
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
    for (QPushButton* more : {cmdLabMore, cmdXrayMore, cmdUltraMore})
        ui::on(more, &QPushButton::clicked, this, &frmFinal::cmdMore_Click);
    for (ui::CheckList* l : {lstListLaboratory, lstListXray, lstListUltra, lstListOthers})
        ui::on(l, &ui::CheckList::ItemCheck, this, [this, l](int index) { lstList_ItemCheck(l, index); });
}

void frmFinal::Form_Load()
{
    txtPno->setText(patient().HospNum);
    txtId->setText(patient().IDNum);
    Form_Initialize();
}

bool frmFinal::isUncommitted() const
{
    ui::FlexGridCells orders(mshflexOrders);
    return requests::orderCount(orders) > 0;
}

ui::CheckList* frmFinal::examList(const QString& listName)
{
    if (listName == QLatin1String("lstListLaboratory"))
        return lstListLaboratory;
    if (listName == QLatin1String("lstListXray"))
        return lstListXray;
    if (listName == QLatin1String("lstListUltra"))
        return lstListUltra;
    if (listName == QLatin1String("lstListOthers"))
        return lstListOthers;
    if (listName == QLatin1String("lstListPT"))
        return Forms::get<frmPTFile>().lstListPT;
    if (listName == QLatin1String("lstListCT"))
        return Forms::get<frmCTfile>().lstListCT;
    if (listName == QLatin1String("lstListRTS"))
        return Forms::get<frmRTfile>().lstListRTS;
    if (listName == QLatin1String("lstListAudio"))
        return Forms::get<frmAudio>().lstListAudio;
    if (listName == QLatin1String("lstListHS"))
        return Forms::get<frmHeart>().lstListHS;
    if (listName == QLatin1String("lstListNuclear"))
        return Forms::get<frmNuclear>().lstListNuclear;
    if (listName == QLatin1String("lstListNeuro"))
        return Forms::get<frmNeuRoExams>().lstListNeuro;
    return nullptr;
}

void frmFinal::layOutOrders()
{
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
    SpecimenCode = QStringLiteral("0");
    TransplantCode = QStringLiteral("0");
    DialysisCode = QStringLiteral("0");
    layOutOrders();
    lblTotalRequests->setText(QStringLiteral("0"));
    // Every list is read afresh, the pick windows' too (loaded hidden when they are not).
    Connection& c = CurrentConnection();
    for (const requests::ExamCatalogue& cat : requests::examCatalogues()) {
        ui::CheckList* list = examList(cat.listName);
        list->Clear();
        list->setItems(requests::catalogueItems(c, cat));
    }
}

bool frmFinal::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !isUnloading())
        ui::deliver(this, &frmFinal::Form_Activate);
    return PatientWindow::event(e);
}

void frmFinal::Form_Activate() { LoadRequestPatient(); }

void frmFinal::LoadRequestPatient()
{
    // A message shown while loading activates the window again when it closes: that
    // activation finds the load still running and leaves it alone.
    if (m_loading)
        return;
    m_loading = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_loading};

    const QString type = requests::patientTypeOf(patient().IDNum);
    G.PatientType = type;
    const bool found = loadPatient();
    if (found)
        G.CurrentRoomClass = type == QLatin1String("O") ? QStringLiteral("A") : patientHeader().roomClass;
    enableOrdering(found);

    pctMeter->show();
    lblMeter->setEnabled(true);
    lblMeter->show();
    Get_CanPenProc();
    pctMeter->hide();

    const patients::PatientNotes notes = patients::notes(patient().IDNum, QString());
    if (notes.found) {
        TransplantCode = notes.transplantCode;
        DialysisCode = notes.dialysisCode;
    }
    setWindowTitle(notes.caption.isEmpty() ? kTitle : kTitle + QStringLiteral("  ") + notes.caption);
    SSTab1->setEnabled(true);
}

void frmFinal::showPatient(const patients::PatientHeader& h)
{
    txtPno->setText(h.hospNum);
    txtId->setText(h.idNum);
    QLineEdit* boxes[] = {txtRoom, txtDateAdmitted, txtAttendingDr, txtCompanyName, txtLastName, txtFirstName,
                          txtMiddleName, txtSex, txtStatus, txtDob, txtAge, txtAddress};
    // Never another patient's names under this ID: a patient not found shows none.
    for (QLineEdit* b : boxes)
        b->clear();
    if (!h.found)
        return;
    txtLastName->setText(h.lastName);
    txtFirstName->setText(h.firstName);
    txtMiddleName->setText(h.middleName);
    txtSex->setText(h.sex);
    txtStatus->setText(h.civilStatus);
    txtDob->setText(h.birthDate);
    txtAge->setText(h.age);
    txtAttendingDr->setText(h.doctor);
    if (requests::patientTypeOf(h.idNum) == QLatin1String("O")) {
        txtRoom->setText(QStringLiteral("ER/OPD"));
        txtDateAdmitted->setText(data::formatDate(h.admitted, data::fmt::ShownDate));
        return;
    }
    txtRoom->setText(h.room);
    txtDateAdmitted->setText(data::formatDate(h.admitted, u"mm/dd/yyyy hh:mm:ss AM/PM"));
    txtCompanyName->setText(h.companyName);
    txtAddress->setText(h.address);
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
    frame3->setEnabled(false);
    frame3->repaint();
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
        for (int c = 0; c < headers.size(); ++c)
            grid->setTextMatrix(0, c + 1, headers[c]);
        grid->setRedraw(true);
    }
    fillHistory(requests::hgPending);
    fillHistory(requests::hgProcessed);
    fillHistory(requests::hgResults);
    SSTab1->setEnabled(true);
    frame3->setEnabled(true);
}

void frmFinal::fillHistory(int g)
{
    FlexGrid* grid = mshflexProcessed[g];
    const Recordset rs = requests::requestHistory(patient().IDNum, g);
    ProgressBarMeter->setValue(0);
    if (rs.isEmpty()) {
        grid->setRows(2);
        grid->setEnabled(false);
        return;
    }
    grid->setRedraw(false);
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

void frmFinal::cmdSave_Click() { notYet(QStringLiteral("Sending requests")); }

void frmFinal::cmdDelete_Click() { notYet(QStringLiteral("Removing orders")); }

void frmFinal::cmdMore_Click() { notYet(QStringLiteral("Searching exams")); }

void frmFinal::lstList_ItemCheck(ui::CheckList* list, int index)
{
    // Picking an exam comes with the request details dialog: until then no tick stays.
    list->setSelected(index, false);
    notYet(QStringLiteral("Picking exams"));
}
