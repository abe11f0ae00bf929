#include "app/frmSearchPatient.h"
#include "ui/Events.h"
#include "ui/Layout.h"
#include "ui/WaitCursor.h"

#include "app/NotAvailable.h"
#include "app/frmGenMain.h"

#include "patients/modPatientLookups.h"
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
#include <QTreeWidget>

namespace {


enum Column { ColHospNum, ColIdNum, ColName, ColAdmitted, ColBilling };

// Rows sort by their text without regard to letter case; the two date columns sort by
// the date behind the text.
class PatientRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int col = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (col == ColAdmitted || col == ColBilling) {
            // Empty dates sort first when ascending.
            const QString a = data(col, Qt::UserRole).toString();
            const QString b = other.data(col, Qt::UserRole).toString();
            if (a != b)
                return a < b;
        }
        return QString::compare(text(col), other.text(col), Qt::CaseInsensitive) < 0;
    }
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

// A date cell: its text, and a key that sorts as the date does ("" when there is no
// date). Dates are taken apart without a time zone: a long list must not pay for a
// time-zone lookup on every date.
struct DateCell {
    QString text;
    QString sortKey;
};

DateCell listDate(const QVariant& v)
{
    QDate date;
    QTime time;
    if (v.metaType().id() == QMetaType::QDateTime) {
        date = v.toDateTime().date();
        time = v.toDateTime().time();
    } else if (!v.isNull() && v.isValid()) {
        const QString s = v.toString().trimmed();
        if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-') {
            date = QDate::fromString(s.left(10), Qt::ISODate);
            time = s.size() >= 19 ? QTime::fromString(s.mid(11, 8), Qt::ISODate) : QTime(0, 0);
        } else {
            const QDateTime d = toDateTime(v);
            date = d.date();
            time = d.time();
        }
    }
    if (!date.isValid())
        return {};
    if (!time.isValid())
        time = QTime(0, 0);
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QString text = QStringLiteral("%1/%2/%3 %4:%5:%6 %7")
                             .arg(date.month(), 2, 10, QLatin1Char('0'))
                             .arg(date.day(), 2, 10, QLatin1Char('0'))
                             .arg(date.year(), 4, 10, QLatin1Char('0'))
                             .arg(hour12, 2, 10, QLatin1Char('0'))
                             .arg(time.minute(), 2, 10, QLatin1Char('0'))
                             .arg(time.second(), 2, 10, QLatin1Char('0'))
                             .arg(time.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM"));
    return {text, date.toString(Qt::ISODate) + u' ' + time.toString(Qt::ISODate)};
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
    cmdClose->setGeometry(ui::twips(1920), ui::twips(2880), ui::twips(1635), ui::twips(525));

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setSortIndicatorShown(false);
    ListView1->setGeometry(ui::twips(3720), ui::twips(120), ui::twips(12000), ui::twips(6000));
    ImageList2Patient = patientIcon();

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
        connect(optPatientType[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                ui::guarded([&] { optPatientType_Click(i); });
        });
    for (QLineEdit* box : txtSearch)
        box->installEventFilter(this);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { ui::guarded([&] { cmdSearch_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { ui::guarded([&] { cmdClose_Click(); }); });
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { ui::guarded([&] { ListView1_Click(); }); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ui::guarded([&] { ListView1_DblClick(); }); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { ui::guarded([&] { ListView1_ColumnClick(section); }); });
    ListView1->installEventFilter(this);
}

void frmSearchPatient::Form_Load()
{
    ListView1->setColumnCount(5);
    ListView1->setHeaderLabels({QStringLiteral("Hospital #"), QStringLiteral("Admission #"), QStringLiteral("Patient Name"),
                                QStringLiteral("Admission Date"), QStringLiteral("Billing Date")});
    const int widths[] = {1500, 1500, 4000, 2500, 2000};
    for (int i = 0; i < 5; ++i)
        ListView1->setColumnWidth(i, ui::twips(widths[i]));
    for (QLineEdit* box : txtSearch)
        box->clear();
    placeWindow();
}

void frmSearchPatient::placeWindow()
{
    // Fills the main window under its toolbar; when the main window is too small the
    // list keeps its designed size.
    if (!Forms::isLoaded<frmGenMain>())
        return;
    frmGenMain& main = Forms::get<frmGenMain>();
    const int w = main.width() - ui::twips(250);
    const int h = main.height() - main.picToolBar->height() - ui::twips(1200);
    if (w <= 0 || h <= 0)
        return;
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame)
        frame->setGeometry(ui::twips(1), ui::twips(1), w, h);
    else
        setGeometry(ui::twips(1), ui::twips(1), w, h);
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
    Q_UNUSED(index);
    if (keyAscii != 13)
        return;
    LoadPatientData();
    if (ListView1->topLevelItemCount() > 0) {
        ListView1->setFocus();
        // A row stands selected, so Enter in the list opens it straight away.
        QTreeWidgetItem* row = ListView1->currentItem() ? ListView1->currentItem() : ListView1->topLevelItem(0);
        ListView1->setCurrentItem(row);
        row->setSelected(true);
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
        ListView1->clear();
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
    ui::WaitCursor wait(true);
    m_patientType = optPatientType[0]->isChecked() ? QStringLiteral("I")
        : optPatientType[1]->isChecked()           ? QStringLiteral("O")
                                                   : QString();
    // The boxes go to the procedure as typed: bound values, so a quote is only a letter.
    const Recordset rs = CurrentConnection().CallProc(
        QStringLiteral("Clinical_Area..spGeneric_GetPatient"),
        {m_patientType, txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text()});

    ListView1->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i) {
        auto* row = new PatientRow();
        row->setText(ColHospNum, rs.text(i, QStringLiteral("hospital #")));
        row->setIcon(ColHospNum, ImageList2Patient);
        row->setText(ColIdNum, rs.text(i, QStringLiteral("Admission #")));
        row->setText(ColName, rs.text(i, QStringLiteral("Patient Name")));
        const DateCell admitted = listDate(rs.value(i, QStringLiteral("admission date")));
        const DateCell billed = listDate(rs.value(i, QStringLiteral("Billing Date")));
        row->setText(ColAdmitted, admitted.text);
        row->setData(ColAdmitted, Qt::UserRole, admitted.sortKey);
        row->setText(ColBilling, billed.text);
        row->setData(ColBilling, Qt::UserRole, billed.sortKey);
        rows << row;
    }
    ListView1->addTopLevelItems(rows);
    sortList();
}

void frmSearchPatient::sortList()
{
    if (m_sortKey >= 0)
        ListView1->sortItems(m_sortKey, m_sortOrder);
}

void frmSearchPatient::ListView1_Click()
{
    QTreeWidgetItem* row = ListView1->currentItem();
    if (!row || !row->isSelected())
        return;
    Forms::get<frmGenMain>().SetPatient(row->text(ColHospNum), row->text(ColIdNum), row->text(ColName), m_patientType);
}

void frmSearchPatient::ListView1_DblClick()
{
    QTreeWidgetItem* row = ListView1->currentItem();
    if (!row || !row->isSelected())
        return;
    m_hospNum = row->text(ColHospNum);
    m_idNum = row->text(ColIdNum);
    // Personal accounts not allowed: nothing opens, nothing is said.
    if (IsPersonalAccount(m_hospNum, m_idNum) && !patients::personalAccountsAllowed())
        return;
    openRequestWindow(m_hospNum, m_idNum);
}

void frmSearchPatient::openRequestWindow(const QString& hospNum, const QString& idNum)
{
    // The ward exam request window is opened here, for this patient, once it is built.
    Q_UNUSED(hospNum);
    Q_UNUSED(idNum);
    NotAvailableInThisVersion(QStringLiteral("Ward Exam Request"));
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
    sortList();
}

void frmSearchPatient::cmdClose_Click() { Unload(); }

bool frmSearchPatient::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched != txtSearch[i])
            continue;
        if (event->type() == QEvent::FocusIn) {
            ui::guarded([&] { txtSearch_GotFocus(i); });
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                int keyAscii = 13;
                ui::guarded([&] { txtSearch_KeyPress(i, keyAscii); });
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
            ui::guarded([&] { ListView1_KeyPress(keyAscii); });
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmSearchPatient::keyPressEvent(QKeyEvent* event)
{
    // Close is the window's cancel button.
    if (event->key() == Qt::Key_Escape) {
        ui::guarded([&] { cmdClose_Click(); });
        return;
    }
    Form::keyPressEvent(event);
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
        ui::guarded([&] { Form_Activate(); });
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
        m_lastActive = area->currentSubWindow();
        if (m_lastActive == frame)
            ui::guarded([&] { Form_Activate(); });
        connect(area, &QMdiArea::subWindowActivated, this, [this, frame](QMdiSubWindow* active) {
            if (!active)
                return;
            const bool activated = active == frame && m_lastActive != frame;
            m_lastActive = active;
            if (activated)
                ui::guarded([&] { Form_Activate(); });
        });
    }
}
