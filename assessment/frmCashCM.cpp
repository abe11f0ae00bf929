/*
 * Shows the paid lines of one receipt in a grid, each marked by its credit memo state, and lets
 * the clerk tick the lines still open to credit, then store them and print the advice slip. The
 * opener sets IdNum, Patient and ORNumber before Form_Load fills the grid through
 * LoadCreditMemoItems. Every later step reads the grid's own cells, the State and Tick columns
 * above all, rather than a separate copy of the rows. A click on a line toggles its tick or, for a
 * pending memo, offers a reprint. Save/Print gathers the rows ticked "1", asks for an access
 * check, saves them and reloads the grid before the slip is printed. The pictures are drawn once
 * into m_pictures and looked up by a 1-based index.
 */
#include "assessment/frmCashCM.h"

#include "assessment/rules/CashCreditMemo.h"
#include "reporting/modReports.h"
#include "data/DbError.h"
#include "data/Messages.h"
#include "patients/windows/PatientWindow.h"
#include "rights/frmTransaction_UserValidation.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/Layout.h"
#include "ui/Refusals.h"
#include "ui/SavedInput.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace assessment;

namespace {

// Caption of every message box, refusal and print prompt this window shows.
const QString kTitle = QStringLiteral("Message");
// This order fixes the 1-based indexes that ImageList1 and pictureIndex use: "Unchecked" is 1 and
// "Pending" is 6, so the legend's 2, 3 and 6 are the tick, the cross and the pending mark, and 4
// and 5 are the idle and hovered button faces.
const QStringList kPictureKeys = {QStringLiteral("Unchecked"), QStringLiteral("Checked"), QStringLiteral("Crossed"),
                                  QStringLiteral("Blue"),      QStringLiteral("Yellow"),  QStringLiteral("Pending")};

// The list's pictures, drawn rather than read from files so the window needs none.
QIcon drawPicture(const QString& key)
{
    // "Blue" and "Yellow" are 96 by 28 button faces; every other key gets a 16 by 16 mark.
    const bool button = key == QLatin1String("Blue") || key == QLatin1String("Yellow");
    QPixmap pm(button ? QSize(96, 28) : QSize(16, 16));
    // A transparent start means only the drawn shape covers what lies under the label.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (button) {
        const QColor fill = key == QLatin1String("Blue") ? QColor(56, 120, 220) : QColor(240, 200, 40);
        p.setPen(fill.darker(130));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(1, 1, 94, 26), 6, 6);
        return QIcon(pm);
    }
    // The box the small marks share, inset 2 from each edge of the 16 by 16 image.
    const QRectF box(2, 2, 12, 12);
    if (key == QLatin1String("Pending")) {
        p.setPen(QPen(QColor(150, 150, 0), 1.5));
        p.setBrush(QColor(240, 230, 120));
        p.drawEllipse(box);
        p.drawLine(QPointF(8, 4.5), QPointF(8, 8));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        return QIcon(pm);
    }
    // Every other key, "Unchecked" included, gets the empty white box; "Checked" and "Crossed"
    // then draw over it.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    if (key == QLatin1String("Checked")) {
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawLine(QPointF(4.5, 8), QPointF(7, 11));
        p.drawLine(QPointF(7, 11), QPointF(12, 4.5));
    } else if (key == QLatin1String("Crossed")) {
        p.setPen(QPen(QColor(255, 0, 0), 2));
        p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
    }
    return QIcon(pm);
}

// Only a tickable line's picture depends on the tick; processed lines get the cross and pending
// ones the pending mark.
QString pictureKeyOf(CMState state, bool ticked)
{
    switch (state) {
    case CMState::MayTick:
        return ticked ? QStringLiteral("Checked") : QStringLiteral("Unchecked");
    case CMState::Processed:
        return QStringLiteral("Crossed");
    case CMState::Pending:
        break;
    }
    // Pending reaches here, as would any value outside the switch's cases.
    return QStringLiteral("Pending");
}

} // namespace

frmCashCM::frmCashCM(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmCashCM"));
    setWindowTitle(QStringLiteral("Cash Credit Memo"));
    // Mouse tracking lets move events arrive with no button pressed, which the hover swap of the
    // button faces relies on.
    setMouseTracking(true);
    // Drawn in kPictureKeys order, so m_pictures[i] holds the picture of index i + 1.
    for (const QString& key : kPictureKeys)
        m_pictures.append(drawPicture(key));

    // Two sunken bold boxes for the patient's name and the receipt number; LoadCreditMemoItems
    // sets each text with a leading blank.
    lblPatient[0] = new QLabel(this);
    lblPatient[0]->setFixedWidth(ui::twips(5325, this));
    lblPatient[1] = new QLabel(this);
    lblPatient[1]->setFixedWidth(ui::twips(1155, this));
    for (QLabel* l : lblPatient) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    mshFlexCashCM = new FlexGrid(this);
    mshFlexCashCM->setObjectName(QStringLiteral("mshFlexCashCM"));
    // Row 0 is the header, so data rows run from 1 to lastDataRow.
    mshFlexCashCM->setFixedRows(1);
    mshFlexCashCM->setFixedCols(1);
    mshFlexCashCM->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshFlexCashCM->setSelectionMode(QAbstractItemView::SingleSelection);
    mshFlexCashCM->setMouseTracking(true);
    // The viewport's move events reach eventFilter, which returns both buttons to their idle face
    // when the pointer moves over the list.
    mshFlexCashCM->viewport()->setMouseTracking(true);

    lblLegend = new QLabel(QStringLiteral("LEGEND:"), this);
    QFont bold = lblLegend->font();
    bold.setBold(true);
    lblLegend->setFont(bold);
    const QStringList legend = {QStringLiteral("Selected Item"), QStringLiteral("Processed CM by Cashier"),
                                QStringLiteral("Pending CM")};
    // Picture indexes of "Checked", "Crossed" and "Pending", matching the three legend texts in
    // turn.
    const int legendPictures[3] = {2, 3, 6};
    for (int i = 0; i < 3; ++i) {
        imgLegend[i] = new QLabel(this);
        imgLegend[i]->setPixmap(ImageList1(legendPictures[i]).pixmap(16, 16));
        lblMessage[i] = new QLabel(legend[i], this);
    }
    lblGuideline = new QLabel(QStringLiteral("Guideline: Click on the item to Select/Unselect........."), this);

    const QStringList captions = {QStringLiteral("Exit"), QStringLiteral("Save/Print")};
    for (int i = 0; i < 2; ++i) {
        imgOption[i] = new QLabel(this);
        imgOption[i]->setFixedSize(96, 28);
        // Index 4 is the idle "Blue" face; lblExit_MouseMove swaps in 5, "Yellow", under the
        // pointer.
        imgOption[i]->setPixmap(ImageList1(4).pixmap(96, 28));
        imgOption[i]->setMouseTracking(true);
        // The caption is a child label covering the whole face, so it receives the pointer's
        // events; the filter on it turns a release into the click and a move or entry into the
        // hover.
        lblExit[i] = new QLabel(captions[i], imgOption[i]);
        lblExit[i]->setAlignment(Qt::AlignCenter);
        lblExit[i]->setGeometry(0, 0, 96, 28);
        QFont f = lblExit[i]->font();
        f.setBold(true);
        lblExit[i]->setFont(f);
        lblExit[i]->setStyleSheet(QStringLiteral("color: white;"));
        lblExit[i]->setCursor(Qt::PointingHandCursor);
        lblExit[i]->setMouseTracking(true);
        lblExit[i]->installEventFilter(this);
    }

    // Shown only for a pending line, from mshFlexCashCM_Click; its one action reprints that line's
    // advice.
    mnuReprint = new QMenu(QStringLiteral("Reprint CM"), this);
    mnuReprintCM = mnuReprint->addAction(QStringLiteral("Re-print CM"));
    // Runs the menu modally at the given point; replacing this function changes how the menu is
    // shown without touching the click logic.
    PopupMenu = [](QMenu* menu, const QPoint& at) { menu->exec(at); };

    auto* header = new QHBoxLayout;
    header->addWidget(lblPatient[0]);
    header->addWidget(lblPatient[1]);
    header->addStretch();
    auto* legendBox = new QGridLayout;
    legendBox->addWidget(lblLegend, 0, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        legendBox->addWidget(imgLegend[i], i + 1, 0);
        legendBox->addWidget(lblMessage[i], i + 1, 1);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(legendBox);
    bottom->addStretch();
    // Save/Print is added before Exit, so it sits to Exit's left.
    bottom->addWidget(imgOption[1]);
    bottom->addWidget(imgOption[0]);
    // Scroll bars where a small main window leaves less room than the controls need.
    auto* layout = new QVBoxLayout(ui::scrollingContent(this));
    layout->addLayout(header);
    // Stretch factor 1: the grid takes any height the window gains.
    layout->addWidget(mshFlexCashCM, 1);
    layout->addWidget(lblGuideline);
    layout->addLayout(bottom);
    // Starting size only; fitToColumns may widen the window once the list is loaded.
    resize(ui::twips(7600, this), ui::twips(5600, this));

    mshFlexCashCM->viewport()->installEventFilter(this);
    // Sets the column count and widths before any data arrives.
    setGridLayout();
    // Esc leaves as "Exit" does.
    setCancelAction([this] { lblExit_Click(0); });
    wireEvents();
}

void frmCashCM::wireEvents()
{
    ui::on(mshFlexCashCM, &FlexGrid::Click, this, &frmCashCM::mshFlexCashCM_Click);
    ui::on(mnuReprintCM, &QAction::triggered, this, &frmCashCM::mnuReprintCM_Click);
}

bool frmCashCM::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 2; ++i) {
        if (watched != lblExit[i])
            continue;
        // A release on either caption becomes its click and is consumed, so the base filter never
        // sees it.
        if (event->type() == QEvent::MouseButtonRelease) {
            ui::deliver(this, &frmCashCM::lblExit_Click, i);
            return true;
        }
        // A move within a caption or an entry into it lights that face and dims the other.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            ui::deliver(this, &frmCashCM::lblExit_MouseMove, i);
    }
    // Moves over the list's viewport restore both idle faces.
    if (watched == mshFlexCashCM->viewport() && event->type() == QEvent::MouseMove)
        ui::deliver(this, &frmCashCM::Form_MouseMove);
    return Form::eventFilter(watched, event);
}

QIcon frmCashCM::ImageList1(int index) const
{
    // 1-based: index 0 or one past the list's end yields an empty icon. Example:
    // pictureIndex("Crossed") is 3, while an unknown key gives -1 + 1 = 0 and so no picture.
    return index >= 1 && index <= m_pictures.size() ? m_pictures[index - 1] : QIcon();
}

int frmCashCM::pictureIndex(const QString& key) { return int(kPictureKeys.indexOf(key)) + 1; }

QColor frmCashCM::stateColour(const QString& state, const QString& tick) const
{
    // Only a tick reading "1" after trimming turns a tickable line green; otherwise it takes the
    // palette's window text colour. Processed lines are red, pending ones dark yellow.
    switch (cmState(state)) {
    case CMState::MayTick:
        return tick.trimmed() == QLatin1String("1") ? QColor(0, 128, 0) : palette().color(QPalette::WindowText);
    case CMState::Processed:
        return QColor(255, 0, 0);
    case CMState::Pending:
        break;
    }
    return QColor(192, 192, 0);
}

void frmCashCM::Form_Load() { LoadCreditMemoItems(); }

void frmCashCM::setGridLayout()
{
    // A 0 width keeps column 0 and every column from index 6 on out of sight, while their cells
    // still hold the state, tick and advice number the click, reprint and save read.
    static const int widths[kCMColumns] = {0, 300, 1000, 1000, 4000, 500, 0, 0, 0, 0};
    if (mshFlexCashCM->Cols() != kCMColumns)
        mshFlexCashCM->setCols(kCMColumns);
    for (int c = 0; c < kCMColumns; ++c)
        mshFlexCashCM->setColWidth(c, widths[c]);
}

// Rows counts the header too: with 5 rows the data occupy rows 1 to 4.
int frmCashCM::lastDataRow() const { return mshFlexCashCM->Rows() - 1; }

void frmCashCM::LoadCreditMemoItems()
{
    // Redraw stays off while the grid is rebuilt and is turned on again at the end; an exception
    // from the load leaves it off, which lblExit_Click's handler undoes.
    mshFlexCashCM->setRedraw(false);
    mshFlexCashCM->Clear();
    // The grid starts from the header and one blank row before the data source is bound.
    mshFlexCashCM->setRows(2);
    setGridLayout();
    const Recordset rs = assessment::LoadCreditMemoItems(IdNum, ORNumber);
    mshFlexCashCM->SetDataSource(rs);
    // Applied again after binding, so the widths and hidden columns hold whatever the binding did
    // to the columns.
    setGridLayout();
    // With an empty record set, no row is sized or given a picture, and colourRows is skipped.
    for (int r = 1; r <= lastDataRow() && !rs.isEmpty(); ++r) {
        mshFlexCashCM->setRowHeightTwips(r, 280);
        // The picture follows the state alone; a tick the list brings shows in colour.
        const CMState state = cmState(mshFlexCashCM->TextMatrix(r, CMColumn::State));
        mshFlexCashCM->setCellPicture(r, CMColumn::Picture, ImageList1(pictureIndex(pictureKeyOf(state, false))));
    }
    if (!rs.isEmpty())
        colourRows();
    mshFlexCashCM->setRedraw(true);
    // The leading blank is trimmed off again where the receipt is read back for saving and
    // printing.
    lblPatient[0]->setText(QStringLiteral(" ") + Patient);
    lblPatient[1]->setText(QStringLiteral(" ") + ORNumber);
    fitToColumns();
}

void frmCashCM::fitToColumns()
{
    // The list's columns widen to their texts (a doctor's whole name, how many of a
    // pool's lines are credited): the window widens with them, when it opens and when a
    // save reads the list again, so that every one of them, the quantity last, shows
    // without scrolling. Beyond the room its screen has, the list scrolls sideways within
    // the window rather than the window's content past its edge, so Save/Print and Exit
    // always show whole.
    const QMargins margins = mshFlexCashCM->parentWidget()->layout()->contentsMargins();
    // The content layout's side margins, which the window needs beyond the grid's own width.
    const int around = margins.left() + margins.right();
    // Example: columns needing 900 on a screen 1000 wide with margins of 20 give 900; on a screen
    // 700 wide they give 680, and the grid scrolls sideways.
    const int wanted = qMin(mshFlexCashCM->widthForColumns(), ui::widestOnScreen(this) - around);
    // The minimum width makes the layout keep the grid that wide; the window is widened by the
    // margins around it.
    mshFlexCashCM->setMinimumWidth(wanted);
    ui::widen(this, wanted + around);
}

void frmCashCM::colourRows()
{
    // Every data row is coloured from column 1 on; the hidden column 0 is left as it is.
    for (int r = 1; r <= lastDataRow(); ++r) {
        const QColor colour = stateColour(mshFlexCashCM->TextMatrix(r, CMColumn::State),
                                          mshFlexCashCM->TextMatrix(r, CMColumn::Tick));
        for (int c = 1; c < mshFlexCashCM->Cols(); ++c)
            mshFlexCashCM->setCellForeColor(r, c, colour);
    }
}

void frmCashCM::mshFlexCashCM_Click()
{
    const int row = mshFlexCashCM->Row();
    // Clicks on the header, past the data, or on the blank row of an empty list are ignored.
    if (row < 1 || row > lastDataRow() || mshFlexCashCM->TextMatrix(row, CMColumn::State).isEmpty())
        return;
    mshFlexCashCM->setRedraw(false);
    mshFlexCashCM->setCol(CMColumn::Picture);
    const CMState state = cmState(mshFlexCashCM->TextMatrix(row, CMColumn::State));
    if (state == CMState::Pending) {
        // Redraw is turned back on before the modal menu, since this early return skips the end of
        // the method.
        mshFlexCashCM->setRedraw(true);
        PopupMenu(mnuReprint, QCursor::pos());
        return;
    }
    if (state == CMState::MayTick) {
        // Any non-blank tick counts as ticked here and is cleared; only a blank one becomes "1",
        // the one value that colourRows and the save read as ticked.
        const bool ticked = !mshFlexCashCM->TextMatrix(row, CMColumn::Tick).trimmed().isEmpty();
        mshFlexCashCM->setTextMatrix(row, CMColumn::Tick, ticked ? QString() : QStringLiteral("1"));
        mshFlexCashCM->setCellPicture(row, CMColumn::Picture,
                                      ImageList1(pictureIndex(ticked ? QStringLiteral("Unchecked") : QStringLiteral("Checked"))));
    }
    // Runs for processed lines too, where only the colours are set again.
    colourRows();
    // The clicked row is set current again before redraw resumes.
    mshFlexCashCM->setRow(row);
    mshFlexCashCM->setRedraw(true);
}

void frmCashCM::lblExit_MouseMove(int index)
{
    // The face under the pointer turns yellow and the other, 1 - index, goes back to blue.
    imgOption[index]->setPixmap(ImageList1(5).pixmap(96, 28));
    imgOption[1 - index]->setPixmap(ImageList1(4).pixmap(96, 28));
}

void frmCashCM::Form_MouseMove()
{
    for (QLabel* img : imgOption)
        img->setPixmap(ImageList1(4).pixmap(96, 28));
}

void frmCashCM::lblExit_Click(int index)
{
    // Index 0 is Exit and 1 is Save/Print, as the captions were built.
    if (index == 0) {
        Unload();
        return;
    }
    QVector<CreditMemoItem> ticked;
    // Only ticks reading "1" after trimming are taken; each item keeps its grid row r.
    for (int r = 1; r <= lastDataRow(); ++r) {
        if (mshFlexCashCM->TextMatrix(r, CMColumn::Tick).trimmed() != QLatin1String("1"))
            continue;
        ticked.append({mshFlexCashCM->TextMatrix(r, CMColumn::Department), mshFlexCashCM->TextMatrix(r, CMColumn::Code),
                       mshFlexCashCM->TextMatrix(r, CMColumn::Description),
                       mshFlexCashCM->TextMatrix(r, CMColumn::Quantity), mshFlexCashCM->TextMatrix(r, CMColumn::Amount),
                       r});
    }
    if (ticked.isEmpty()) {
        MsgBox(QStringLiteral("Please select item(s) to Process Cash Credit Memo!"), vbInformation, kTitle);
        return;
    }
    QString user;
    // The access check repeats until it yields a user id; any answer but Yes to the warning leaves
    // without saving.
    for (;;) {
        user = ValidateUserAccess(this).id;
        if (!user.isEmpty())
            break;
        if (MsgBox(QStringLiteral("Selected item(s) to be Cash CM will not be saved! \n"
                                  "Are you sure you want to save this item(s) for Cash CM?"),
                   vbInformation | vbYesNo, kTitle)
            != vbYes)
            return;
    }
    // The receipt comes from the header label, without the leading blank LoadCreditMemoItems put
    // there.
    const QString receipt = lblPatient[1]->text().trimmed();
    const SavedCreditMemo saved = SaveCreditMemo(ticked, IdNum, receipt, user);
    // A refusal is shown even after a save that went through; when the list changed meanwhile it
    // is read again first.
    if (saved.refusal) {
        if (saved.listChanged)
            LoadCreditMemoItems();
        ui::showRefusal(this, *saved.refusal, kTitle, vbInformation);
    }
    // Only a completed save goes on to the reload and the slip.
    if (!saved.saved)
        return;
    // Stored: no key or click reaches the list until its box, reload and slip are done
    // (Save again on the same ticks would store a second advice).
    const ui::InputClosed closed(this);
    MsgBox(QStringLiteral("Item(s) Successfully Saved!"), vbInformation, kTitle);
    // The advice stands whatever the list does next: a list that cannot be read again is
    // told as that, and the advice is printed all the same.
    try {
        LoadCreditMemoItems();
    } catch (const DbError& e) {
        // The load turned redraw off before it threw, so it is turned back on here.
        mshFlexCashCM->setRedraw(true);
        MsgBox(QStringLiteral("The credit memo advice %1 was saved, but the list could not be read again:\n%2\n"
                              "Exit and open the credit memo again to see its lines as they stand.")
                   .arg(saved.adviceNumber, e.message()),
               vbExclamation, kTitle);
    }
    // The printing is passed as a callable using the receipt and advice number taken before the
    // reload.
    patients::printSaved(QStringLiteral("The credit memo advice"), saved.adviceNumber,
                         QStringLiteral("Re-print CM on its line of the credit memo list"),
                         [&] { printSlip(receipt, saved.adviceNumber); }, kTitle);
}

void frmCashCM::mnuReprintCM_Click()
{
    // Reprint works on the current row, the pending line just clicked, and its AdviceNumber
    // column.
    const int row = mshFlexCashCM->Row();
    if (row < 1 || row > lastDataRow())
        return;
    printSlip(lblPatient[1]->text().trimmed(), mshFlexCashCM->TextMatrix(row, CMColumn::AdviceNumber).trimmed());
}

void frmCashCM::printSlip(const QString& receipt, const QString& adviceNumber)
{
    // The report takes the receipt and the advice number, in that order, as its parameters.
    ShowReportViewer(LoadReport(ReportPath(QStringLiteral("CashCM_Slip.rpt")), {receipt, adviceNumber}), false,
                     QStringLiteral("CASH CREDIT MEMO PRINTING"), false);
}
