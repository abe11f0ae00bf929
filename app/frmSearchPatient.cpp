#include "app/frmSearchPatient.h"
#include "data/KeyCodes.h"
#include "ui/Events.h"
#include "ui/Layout.h"
#include "ui/WaitCursor.h"

#include "app/frmGenMain.h"
#include "app/PatientListModel.h"
#include "app/PatientListView.h"

#include "patients/modPatientLookups.h"
#include "requests/frmFinal.h"
#include "requests/rules/ExamLists.h"
#include <QTabWidget>
#include "data/Connection.h"
#include "data/Globals.h"
#include "data/Messages.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <QFocusEvent>
#include <QScrollBar>

namespace {

enum Column {
    ColHospNum = PatientListModel::ColHospNum,
    ColIdNum = PatientListModel::ColIdNum,
    ColName = PatientListModel::ColName,
    ColAdmitted = PatientListModel::ColAdmitted,
    ColBilling = PatientListModel::ColBilling
};

QIcon patientIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x6d, 0xa4));
    p.drawEllipse(QRectF(5, 1, 6, 6));
    p.drawRoundedRect(QRectF(2.5, 8, 11, 7), 3, 3);
    return QIcon(pm);
}

} // namespace

frmSearchPatient::frmSearchPatient()
{
    setObjectName(QStringLiteral("frmSearchPatient"));
    setWindowTitle(QStringLiteral("Patient Search"));

    Label2 = new QLabel(QStringLiteral("Patient Type:"), this);
    Label2->setGeometry(ui::twips(240), ui::twips(200), ui::twips(2400), ui::twips(255));
    optPatientType[0] = new QRadioButton(QStringLiteral("&In Patient"), this);
    optPatientType[0]->setGeometry(ui::twips(240), ui::twips(480), ui::twips(1395), ui::twips(315));
    optPatientType[1] = new QRadioButton(QStringLiteral("&Out Patient"), this);
    optPatientType[1]->setGeometry(ui::twips(1680), ui::twips(480), ui::twips(1500), ui::twips(315));
    optPatientType[0]->setChecked(true);

    const QString captions[] = {QStringLiteral("&Lastname :"), QStringLiteral("&Hospital Number :"),
                                QStringLiteral("&Admission Number :")};
    const int tops[] = {1140, 1800, 2400};
    for (int i = 0; i < 3; ++i) {
        txtSearch[i] = new QLineEdit(this);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch%1").arg(i));
        txtSearch[i]->setGeometry(ui::twips(180), ui::twips(tops[i]), ui::twips(3390), ui::twips(315));
        lblSearch[i] = new QLabel(captions[i], this);
        lblSearch[i]->setGeometry(ui::twips(180), ui::twips(tops[i] - 240), ui::twips(3390), ui::twips(240));
        lblSearch[i]->setBuddy(txtSearch[i]);   // the label's access key goes to its box
    }

    cmdSearch = new QPushButton(QStringLiteral("S&earch"), this);
    cmdSearch->setGeometry(ui::twips(120), ui::twips(2880), ui::twips(1635), ui::twips(525));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    setCancelButton(cmdClose);
    cmdClose->setGeometry(ui::twips(1920), ui::twips(2880), ui::twips(1635), ui::twips(525));

    ListView1 = new PatientListView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListModel = new PatientListModel(this);
    ListView1->setModel(ListModel);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setSortIndicatorShown(false);
    ListView1->setGeometry(ui::twips(3720), ui::twips(120), ui::twips(12000), ui::twips(6000));
    ImageList2Patient = patientIcon();
    ListModel->setIcon(ImageList2Patient);

    resize(ui::twips(16000), ui::twips(7000));

    // Tab order: the two options, each box under its label, Search, Close, the list.
    const QList<QWidget*> order = {optPatientType[0], optPatientType[1], txtSearch[0], txtSearch[1], txtSearch[2],
                                   cmdSearch, cmdClose, ListView1};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    wireEvents();
}

void frmSearchPatient::wireEvents()
{
    for (int i = 0; i < 2; ++i)
        ui::on(optPatientType[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optPatientType_Click(i);
        });
    for (QLineEdit* box : txtSearch)
        box->installEventFilter(this);
    ui::on(cmdSearch, &QPushButton::clicked, this, &frmSearchPatient::cmdSearch_Click);
    ui::on(cmdClose, &QPushButton::clicked, this, &frmSearchPatient::cmdClose_Click);
    ui::on(ListView1, &PatientListView::clicked, this, [this] { ListView1_Click(); });
    ui::on(ListView1, &PatientListView::doubleClicked, this, [this] { ListView1_DblClick(); });
    ui::on(ListView1->header(), &QHeaderView::sectionClicked, this, &frmSearchPatient::ListView1_ColumnClick);
    ListView1->installEventFilter(this);
}

void frmSearchPatient::Form_Load()
{
    fitColumns();
    for (QLineEdit* box : txtSearch)
        box->clear();
    placeWindow();
}

void frmSearchPatient::placeWindow()
{
    // Fills the main window under its toolbar, within the main window's client area so
    // that no edge is cut; when the main window is too small the list keeps its
    // designed size.
    if (!Forms::isLoaded<frmGenMain>())
        return;
    frmGenMain& main = Forms::get<frmGenMain>();
    int w = main.width() - ui::twips(250);
    int h = main.height() - main.picToolBar->height() - ui::twips(1200);
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame && frame->mdiArea()) {
        const QSize room = frame->mdiArea()->viewport()->size();
        w = std::min(w, room.width() - ui::twips(1));
        h = std::min(h, room.height() - ui::twips(1));
    }
    if (w <= 0 || h <= 0)
        return;
    if (frame) {
        frame->setGeometry(ui::twips(1), ui::twips(1), w, h);
        m_placedGeometry = frame->geometry();
    } else {
        setGeometry(ui::twips(1), ui::twips(1), w, h);
    }
}

void frmSearchPatient::Form_Activate()
{
    txtSearch[0]->setFocus();
    // The box empties itself when it gains the focus; a window not yet active gets no
    // focus event, so the emptying is done here as well.
    if (!txtSearch[0]->hasFocus())
        txtSearch_GotFocus(0);
}

void frmSearchPatient::Form_Resize()
{
    const int h = height() - ui::twips(650);
    const int w = width() - ListView1->x() - ui::twips(350);
    if (h <= 0 || w <= 0)
        return;   // too small: the list keeps its size
    ListView1->resize(w, h);
}

void frmSearchPatient::txtSearch_GotFocus(int index)
{
    // The box entered starts a new search: the last-name box empties all three, each
    // number box the two others.
    const QString before = txtSearch[0]->text() + txtSearch[1]->text() + txtSearch[2]->text();
    clearOtherBoxes(index);
    // A list found by a text no box holds any more would stand under empty boxes (the
    // list coming back after Save/Print, say): it becomes the list the boxes now ask for.
    const QString after = txtSearch[0]->text() + txtSearch[1]->text() + txtSearch[2]->text();
    if (after != before && m_loadedOnce)
        QMetaObject::invokeMethod(
            this, [this] { ui::deliver(this, &frmSearchPatient::LoadPatientData); }, Qt::QueuedConnection);
}

void frmSearchPatient::clearOtherBoxes(int index)
{
    switch (index) {
    case 0:
        for (QLineEdit* box : txtSearch)
            box->clear();
        break;
    case 1:
        txtSearch[0]->clear();
        txtSearch[2]->clear();
        break;
    case 2:
        txtSearch[0]->clear();
        txtSearch[1]->clear();
        break;
    default:
        break;
    }
}

void frmSearchPatient::txtSearch_KeyPress(int index, int& keyAscii)
{
    if (keyAscii != keys::Enter)
        return;
    // Enter searches by the box it was typed in, whatever the others still hold.
    const QString kept = txtSearch[index]->text();
    clearOtherBoxes(index);
    txtSearch[index]->setText(kept);
    LoadPatientData();
    if (ListModel->rowCount() > 0) {
        ListView1->setFocus();
        // The first row stands selected, so Enter in the list opens it straight away.
        ListView1->setCurrentIndex(ListModel->index(0, 0));
    }
}

void frmSearchPatient::cmdSearch_Click()
{
    const bool allEmpty = txtSearch[0]->text().trimmed().isEmpty() && txtSearch[1]->text().trimmed().isEmpty()
        && txtSearch[2]->text().trimmed().isEmpty();
    if (allEmpty) {
        LoadPatientData();
        txtSearch[0]->setFocus();
        if (!txtSearch[0]->hasFocus())
            txtSearch_GotFocus(0);
    } else {
        ListModel->clear();
        LoadPatientData();
    }
}

void frmSearchPatient::optPatientType_Click(int index)
{
    Q_UNUSED(index);
    LoadPatientData();
}

void frmSearchPatient::LoadPatientData()
{
    // The hourglass lets pending events run: the boxes and options are read only after
    // them, and nothing runs between the reading and the filling, so the list always
    // shows what the boxes say.
    ui::WaitCursor wait(true);
    const QString type = optPatientType[0]->isChecked() ? QStringLiteral("I")
        : optPatientType[1]->isChecked()                ? QStringLiteral("O")
                                                        : QString();
    // The boxes go to the procedure as typed: bound values, so a quote is only a letter.
    const QVariantList args{type, txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text()};
    try {
        // The list reads the result as it shows it, through the connection it chooses.
        ListModel->load([args](Connection& c) {
            return c.CallProcStream(QStringLiteral("Clinical_Area..spGeneric_GetPatient"), args);
        });
    } catch (...) {
        // The rows listed are still those of the previous type: so is the type picked.
        showType(m_patientType);
        throw;
    }
    m_patientType = type;
    m_loadedOnce = true;
    // A new result comes in the order the search gives it.
    ListView1->header()->setSortIndicatorShown(false);
}

void frmSearchPatient::showType(const QString& type)
{
    const QSignalBlocker b0(optPatientType[0]);
    const QSignalBlocker b1(optPatientType[1]);
    if (type == QLatin1String("O"))
        optPatientType[1]->setChecked(true);
    else
        optPatientType[0]->setChecked(true);
}

int frmSearchPatient::selectedRow() const
{
    const QModelIndex current = ListView1->currentIndex();
    if (!current.isValid() || !ListView1->selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return -1;
    return current.row();
}

void frmSearchPatient::ListView1_Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    Forms::get<frmGenMain>().SetPatient(ListModel->text(row, ColHospNum), ListModel->text(row, ColIdNum),
                                        ListModel->text(row, ColName), m_patientType);
}

void frmSearchPatient::ListView1_DblClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    m_hospNum = ListModel->text(row, ColHospNum);
    m_idNum = ListModel->text(row, ColIdNum);
    // Personal accounts not allowed: nothing opens, and the clerk is told why in the
    // words Post Charge uses for the same refusal.
    if (!PostChargeAllowed(m_hospNum, m_idNum))
        return;
    openRequestWindow(m_hospNum, m_idNum);
}

void frmSearchPatient::openRequestWindow(const QString& hospNum, const QString& idNum)
{
    // The window is for this patient for its whole life: an open one for another patient
    // starts over for this one (or, holding orders not sent yet, refuses with a word).
    QString name;
    if (const int row = selectedRow(); row >= 0)
        name = ListModel->text(row, ColName);
    const SelectedPatient p{hospNum, idNum, name, requests::patientTypeOf(idNum)};
    frmFinal* w = patients::PatientWindow::openFor<frmFinal>(p);
    if (!w)
        return;
    w->SSTab1->setCurrentIndex(0);
    w->Show();
}

void frmSearchPatient::ListView1_KeyPress(int& keyAscii)
{
    Q_UNUSED(keyAscii);
    ListView1_DblClick();
}

void frmSearchPatient::ListView1_ColumnClick(int column)
{
    m_sortKey = column;
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // The whole result is sorted, not only the rows read so far.
    ListModel->sort(m_sortKey, m_sortOrder);
    ListView1->header()->setSortIndicator(m_sortKey, m_sortOrder);
    ListView1->header()->setSortIndicatorShown(true);
    if (ListView1->currentIndex().isValid())
        ListView1->scrollTo(ListView1->currentIndex());
}

void frmSearchPatient::fitColumns()
{
    // The designed widths, widened where the text needs more (a date and time, the
    // numbers beside the icon); the name takes the width that is left, so the dates
    // are never cut off while the name has room to spare.
    QHeaderView* header = ListView1->header();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(ui::twips(600));
    const QFontMetrics fm(ListView1->font());
    const QFontMetrics hfm(header->font());
    const int pad = 2 * ListView1->style()->pixelMetric(QStyle::PM_HeaderMargin) + 16;
    const int widths[] = {1500, 1500, 4000, 2500, 2000};
    for (int i = 0; i < PatientListModel::ColumnCount; ++i) {
        int w = std::max(ui::twips(widths[i]), hfm.horizontalAdvance(ListModel->headerData(i, Qt::Horizontal).toString()) + pad);
        if (i == ColAdmitted || i == ColBilling)
            w = std::max(w, fm.horizontalAdvance(QStringLiteral("12/31/2026 12:00:00 PM")) + pad);
        else if (i == ColHospNum || i == ColIdNum)   // as wide as a number needs, the rest to the name
            w = std::max(hfm.horizontalAdvance(ListModel->headerData(i, Qt::Horizontal).toString()) + pad,
                         fm.horizontalAdvance(QStringLiteral("00000000B")) + pad + (i == ColHospNum ? 20 : 0));
        header->setSectionResizeMode(i, i == ColName ? QHeaderView::Stretch : QHeaderView::Interactive);
        ListView1->setColumnWidth(i, w);
    }
}

void frmSearchPatient::cmdClose_Click() { Unload(); }

bool frmSearchPatient::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (frame && frame->mdiArea() && watched == frame->mdiArea()->viewport()) {
            if (frame->geometry() == m_placedGeometry && !frame->isMaximized() && !frame->isMinimized())
                placeWindow();
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (watched != txtSearch[i])
            continue;
        if (event->type() == QEvent::FocusIn) {
            // Entering a box empties the others; the focus coming back with the window
            // (after a message box, another program) is no entering, and leaves the
            // typed text alone.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                ui::deliver(this, &frmSearchPatient::txtSearch_GotFocus, i);
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                int keyAscii = keys::Enter;
                ui::deliver(this, &frmSearchPatient::txtSearch_KeyPress, i, keyAscii);
                return true;
            }
        }
        return Form::eventFilter(watched, event);
    }
    if (watched == ListView1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // A key that types a character (Enter included) opens the row; Tab and Esc keep
        // their work of moving on and closing.
        if (!text.isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Escape) {
            int keyAscii = text.at(0).unicode();
            ui::deliver(this, &frmSearchPatient::ListView1_KeyPress, keyAscii);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmSearchPatient::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmSearchPatient::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame) {
        ui::deliver(this, &frmSearchPatient::Form_Activate);
        return;
    }
    if (m_placed)
        return;
    // Shown inside the main window for the first time: its frame now exists to place,
    // and the window is activated when it becomes the active one among the main
    // window's windows (not when the main window itself is activated again, after a
    // message box for instance).
    m_placed = true;
    placeWindow();
    if (QMdiArea* area = frame->mdiArea()) {
        // Until the user moves or sizes it, the window follows the main window's size
        // (which a window manager settles only after the first show).
        area->viewport()->installEventFilter(this);
        m_lastActive = area->currentSubWindow();
        if (m_lastActive == frame)
            ui::deliver(this, &frmSearchPatient::Form_Activate);
        connect(area, &QMdiArea::subWindowActivated, this, [this, frame](QMdiSubWindow* active) {
            if (!active)
                return;
            const bool activated = active == frame && m_lastActive != frame;
            m_lastActive = active;
            if (activated)
                ui::deliver(this, &frmSearchPatient::Form_Activate);
        });
    }
}
