/*
 * Lists the current revenue's discharge notices in a single-selection tree and returns the user's
 * pick through Ask. Ask gives the window the poll callback and a shared Choice, shows it modally,
 * and reads the Choice once Show returns. Form_Unload writes Valid and IdNum into that Choice and
 * turns the poll back on, after Form_Load turned it off. Select, Enter or a double-click takes the
 * admission number from the row's third column. A number CheckPending finds pending is refused and
 * the list stays open.
 */
#include "requests/frmDischargeNotice.h"

#include "data/Formats.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "requests/rules/DischargeNotices.h"
#include "ui/Events.h"
#include "ui/Layout.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The two status pictures: "clear" (cleared) and "open" (not cleared yet).
QIcon statusIcon(const QString& key)
{
    // Any key but "clear" gets the warning picture, so the open status and an unrecognised key
    // look the same.
    return QApplication::style()->standardIcon(key == QLatin1String("clear") ? QStyle::SP_DialogApplyButton
                                                                              : QStyle::SP_MessageBoxWarning);
}

} // namespace

frmDischargeNotice::Choice frmDischargeNotice::Ask(QWidget* owner, const std::function<void(bool)>& noticePoll)
{
    // Shared between Ask and the window: Form_Unload writes into it and Ask reads it after the
    // modal Show. The default Choice (Valid false, empty IdNum) stands if nothing is written.
    auto answer = std::make_shared<Choice>();
    // Hands the window the poll callback and the answer it fills on unload, ahead of the Show
    // below.
    auto list = Forms::open<frmDischargeNotice>([&](frmDischargeNotice& w) {
        w.m_noticePoll = noticePoll;
        w.m_answer = answer;
    });
    // Modal, so control returns here only once the window has closed and the answer has been
    // written.
    list->Show(true, owner);
    return *answer;
}

frmDischargeNotice::frmDischargeNotice(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmDischargeNotice"));
    setWindowTitle(QStringLiteral("Discharge Notice"));

    lblTitle = new QLabel(QStringLiteral("Discharge Notice"), this);
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    lblTitle->setFont(title);

    lvwRequest = new QTreeWidget(this);
    lvwRequest->setObjectName(QStringLiteral("lvwRequest"));
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setUniformRowHeights(true);
    lvwRequest->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwRequest->setAllColumnsShowFocus(true);

    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Close is also the cancel button; cmdClose_Click clears the choice before unloading.
    setCancelButton(cmdClose);
    // Enter on the highlighted notice selects it, as the button does.
    cmdSelect->setDefault(true);

    imgClear = new QLabel(this);
    imgClear->setObjectName(QStringLiteral("imgClear"));
    imgOpen = new QLabel(this);
    imgOpen->setObjectName(QStringLiteral("imgOpen"));

    auto* legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("Legend:"), this));
    legend->addWidget(imgClear);
    legend->addWidget(new QLabel(QStringLiteral("Cleared"), this));
    legend->addSpacing(12);
    legend->addWidget(imgOpen);
    legend->addWidget(new QLabel(QStringLiteral("Not Cleared"), this));
    legend->addStretch();
    legend->addWidget(cmdSelect);
    legend->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lvwRequest, 1);
    layout->addLayout(legend);
    resize(ui::twips(10000, this), ui::twips(5400, this));

    ui::tabOrder({lvwRequest, cmdSelect, cmdClose});
    ui::on(cmdSelect, &QPushButton::clicked, this, &frmDischargeNotice::cmdSelect_Click);
    ui::on(cmdClose, &QPushButton::clicked, this, &frmDischargeNotice::cmdClose_Click);
    ui::on(lvwRequest, &QTreeWidget::itemDoubleClicked, this, &frmDischargeNotice::lvwRequest_DblClick);
}

void frmDischargeNotice::Form_Load()
{
    // The poll goes off before the notices are read, so the main window stays quiet for the whole
    // time the list is up.
    if (m_noticePoll)
        m_noticePoll(false);
    // Each load starts with no choice, so closing without a successful Select answers Valid false
    // with an empty number.
    IdNum.clear();
    Valid = false;

    ui::WaitCursor wait(true);
    // The wait cursor lasts until Form_Load returns, covering both the read and the fill.
    const QVector<requests::DischargeNotice> notices = requests::dischargeNotices(G.CurrentRevenueCode);
    lvwRequest->clear();
    // Column 2 holds the admission number that cmdSelect_Click reads back.
    lvwRequest->setColumnCount(5);
    lvwRequest->setHeaderLabels({QStringLiteral("Patient"), QStringLiteral("Room"), QStringLiteral("Adm. #"),
                                 QStringLiteral("Discharge Nurse"), QStringLiteral("Notice Time")});
    lvwRequest->setColumnWidth(0, ui::twips(3000, this));
    lvwRequest->setColumnWidth(4, ui::twips(2100, this));
    QList<QTreeWidgetItem*> items;
    items.reserve(notices.size());
    for (const requests::DischargeNotice& n : notices) {
        auto* item = new QTreeWidgetItem(
            {n.patientName, n.roomId, n.idNum, n.dischargeNurse, data::generalDate(n.noticeDate)});
        item->setIcon(0, statusIcon(n.cleared ? QStringLiteral("clear") : QStringLiteral("open")));
        items.append(item);
    }
    // Items are built first and added in one call rather than one at a time.
    lvwRequest->addTopLevelItems(items);
    imgClear->setPixmap(statusIcon(QStringLiteral("clear")).pixmap(16, 16));
    imgOpen->setPixmap(statusIcon(QStringLiteral("open")).pixmap(16, 16));
}

void frmDischargeNotice::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // m_answer is set only through Ask; a window opened another way writes no answer but still
    // restores the poll.
    if (m_answer)
        *m_answer = {Valid, IdNum};
    if (m_noticePoll)
        m_noticePoll(true);
}

bool frmDischargeNotice::CheckPending(const QString& idNum)
{
    return requests::hasPendingRequests(idNum, G.CurrentRevenueCode);
}

void frmDischargeNotice::cmdSelect_Click()
{
    QTreeWidgetItem* item = lvwRequest->currentItem();
    // A current item that is not selected counts as nothing picked: the click is ignored.
    if (!item || !item->isSelected())
        return;
    // IdNum keeps a refused number until the next Select or Close; only Valid tells a chosen
    // number from a refused one.
    IdNum = item->text(2);
    if (CheckPending(IdNum)) {
        MsgBox(QStringLiteral("Sorry, but you cannot clear patient with pending requests.") + QLatin1Char('\n')
                   + QStringLiteral("Please process the request/s first."),
               vbInformation, QStringLiteral("With Pending"));
        Valid = false;
        return;
    }
    Valid = true;
    Unload();
}

void frmDischargeNotice::lvwRequest_DblClick() { cmdSelect_Click(); }

void frmDischargeNotice::cmdClose_Click()
{
    // Close drops any number left by a refused Select, so the answer is always an empty, invalid
    // Choice.
    IdNum.clear();
    Valid = false;
    Unload();
}
