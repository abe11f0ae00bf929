// Holds what frmSearch and frmSearchRevenue share: the revenue search dialogs' layout
// and keys.
#include "pricing/SearchDialogBase.h"

#include "data/KeyCodes.h"
#include "data/Recordset.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/Layout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The blinking magnifier: lit, then dimmed.
QPixmap magnifier(const QColor& glass)
{
    // Draws one frame of the search picture on a transparent 32 by 32 pixmap: a dark ring filled
    // with the given glass colour and a thick round-capped handle toward the lower right. The two
    // frames differ only in that fill.
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 3));
    g.setBrush(glass);
    g.drawEllipse(QRectF(4, 4, 17, 17));
    g.setPen(QPen(QColor(60, 60, 60), 5, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(20, 20), QPointF(28, 28));
    return p;
}

} // namespace

SearchDialogBase::SearchDialogBase(QWidget* parent) : Form(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

    imgTitle = new QLabel(this);
    imgTitle->setObjectName(QStringLiteral("imgTitle"));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont heading = lblTitle->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    lblTitle->setFont(heading);
    lblHospital = new QLabel(this);
    lblHospital->setObjectName(QStringLiteral("lblHospital"));
    lblHelpTip = new QLabel(QStringLiteral("Help Tip"), this);
    lblHelpTip->setObjectName(QStringLiteral("lblHelpTip"));

    // Index 0 is the lit frame and 1 the dimmed one. The picture starts on 0, which matches the
    // start value of m_image, and Timer1_Timer flips between the two.
    ImageList1 = {magnifier(QColor(255, 214, 64)), magnifier(QColor(200, 200, 200))};
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(ImageList1[0]);

    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));

    fraDispWinFrame = new QGroupBox(QStringLiteral("Records List"), this);
    fraDispWinFrame->setObjectName(QStringLiteral("fraDispWinFrame"));
    grdDispWindow = new FlexGrid(fraDispWinFrame);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    grdDispWindow->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* frame = new QVBoxLayout(fraDispWinFrame);
    frame->addWidget(grdDispWindow);

    chkAutoSearch = new QCheckBox(QStringLiteral("AutoSearch"), this);
    chkAutoSearch->setObjectName(QStringLiteral("chkAutoSearch"));
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    // Neither button becomes the dialog's default when it takes focus. Enter in the box and in the
    // list is routed by eventFilter instead.
    cmdSelect->setAutoDefault(false);
    cmdSelect->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    setCancelButton(cmdCancel);

    Timer1 = new QTimer(this);
    // Each tick flips the picture, so one full blink, lit then dimmed, takes a second.
    Timer1->setInterval(500);

    auto* title = new QHBoxLayout;
    title->addWidget(imgTitle);
    title->addWidget(lblTitle);
    title->addStretch();
    title->addWidget(lblHospital);
    auto* search = new QHBoxLayout;
    search->addWidget(Picture1);
    search->addWidget(txtSearchStr, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkAutoSearch);
    buttons->addWidget(lblHelpTip, 1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addLayout(search);
    layout->addWidget(fraDispWinFrame, 1);
    layout->addLayout(buttons);
    resize(ui::twips(7000, this), ui::twips(6000, this));

    ui::tabOrder({txtSearchStr, grdDispWindow, cmdSelect, cmdCancel, chkAutoSearch});
    wireEvents();
    Timer1->start();
}

void SearchDialogBase::wireEvents()
{
    ui::on(txtSearchStr, &QLineEdit::textChanged, this, &SearchDialogBase::txtSearchStr_Change);
    ui::on(grdDispWindow, &QTableWidget::currentCellChanged, this, &SearchDialogBase::grdDispWindow_RowColChange);
    ui::on(grdDispWindow, &FlexGrid::DblClick, this, &SearchDialogBase::grdDispWindow_DblClick);
    ui::on(cmdSelect, &QPushButton::clicked, this, &SearchDialogBase::cmdSelect_Click);
    ui::on(cmdCancel, &QPushButton::clicked, this, &SearchDialogBase::cmdCancel_Click);
    ui::on(Timer1, &QTimer::timeout, this, &SearchDialogBase::Timer1_Timer);
    txtSearchStr->installEventFilter(this);
    grdDispWindow->installEventFilter(this);
}

bool SearchDialogBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == txtSearchStr) {
        // After the box's own focus handling, which would place the cursor instead.
        QTimer::singleShot(0, txtSearchStr, [this] { txtSearchStr_GotFocus(); });
        // Returning false lets the box take its focus as usual; the queued select-all is the only
        // thing added.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return Form::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // In the list only Enter is taken, and it reaches grdDispWindow_KeyPress as keys::Enter.
    // Arrows and other keys keep their usual grid behaviour.
    if (watched == grdDispWindow) {
        if (!enter)
            return false;
        ui::deliver(this, &SearchDialogBase::grdDispWindow_KeyPress, keys::Enter);
        return true;
    }
    if (watched != txtSearchStr)
        return false;
    if (k->key() == Qt::Key_Down || enter) {
        ui::deliver(this, &SearchDialogBase::txtSearchStr_KeyDown, enter ? keys::Enter : keys::Down);
        return true;
    }
    // Any other key marks the next text change as typed, even a key such as Left that changes
    // nothing. The flag then waits for the next change.
    m_typed = true;
    // When the dialog asks for upper case, a key whose text differs from its upper case and that
    // has no Ctrl is inserted in upper case and consumed. Typing a inserts A, and that insertion
    // is the typed change that searches. Ctrl keys pass, so their shortcuts still work.
    if (upperCaseTyping() && !k->text().isEmpty() && k->text() != k->text().toUpper() && !(k->modifiers() & Qt::ControlModifier)) {
        txtSearchStr->insert(k->text().toUpper());
        return true;
    }
    return false;
}

void SearchDialogBase::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    // The box gets focus unless a dialog has disabled it, in which case the list does.
    if (txtSearchStr->isEnabled())
        txtSearchStr->setFocus();
    else
        grdDispWindow->setFocus();
}

int SearchDialogBase::topVisibleRow() const
{
    const int top = grdDispWindow->rowAt(0);
    // rowAt gives -1 when no row is at the viewport's top, and any value below FixedRows is raised
    // to it. With one fixed row, -1 and 0 both become 1.
    return top < grdDispWindow->FixedRows() ? grdDispWindow->FixedRows() : top;
}

void SearchDialogBase::txtSearchStr_KeyDown(int keyCode)
{
    const bool hasEntries = grdDispWindow->Rows() > grdDispWindow->FixedRows();
    if (keyCode == keys::Down) {
        if (hasEntries)
            grdDispWindow->setRow(topVisibleRow());
        grdDispWindow->setFocus();
    } else if (keyCode == keys::Enter && hasEntries) {
        grdDispWindow->setRow(topVisibleRow());
        cmdSelect_Click();
    }
}

void SearchDialogBase::txtSearchStr_Change()
{
    // Only a change that follows a typed key searches. The flag is cleared after runSearch, so
    // later changes made by the program do not search.
    if (!m_typed)
        return;
    runSearch(txtSearchStr->text());
    m_typed = false;
}

void SearchDialogBase::txtSearchStr_GotFocus() { txtSearchStr->selectAll(); }

void SearchDialogBase::grdDispWindow_RowColChange()
{
    // Row changes made while bindList or formatList fill the list never write into the box.
    if (m_binding)
        return;
    const int row = grdDispWindow->Row();
    // Header rows and a list without column 1 leave the box as it is.
    if (row < grdDispWindow->FixedRows() || grdDispWindow->Cols() < 2)
        return;
    // The program's change: it must not search.
    m_typed = false;
    txtSearchStr->setText(grdDispWindow->TextMatrix(row, 1));
}

void SearchDialogBase::grdDispWindow_DblClick()
{
    if (cmdSelect->isEnabled())
        cmdSelect_Click();
}

void SearchDialogBase::grdDispWindow_KeyPress(int keyAscii)
{
    if (keyAscii == keys::Enter && cmdSelect->isEnabled())
        cmdSelect_Click();
}

void SearchDialogBase::cmdSelect_Click()
{
    const int row = grdDispWindow->Row();
    // A row outside the record rows selects nothing and keeps the dialog open. Otherwise the
    // dialog's selectRow takes the row before Unload closes it.
    if (row < grdDispWindow->FixedRows() || row >= grdDispWindow->Rows())
        return;
    selectRow(row);
    Unload();
}

void SearchDialogBase::cmdCancel_Click() { Unload(); }

void SearchDialogBase::Timer1_Timer()
{
    m_image = 1 - m_image;
    Picture1->setPixmap(ImageList1[m_image]);
}

void SearchDialogBase::bindList(const Recordset& rs)
{
    // SetDataSource moves the current cell, and the guard keeps that move out of the box. Select
    // is enabled when there are more rows than the single header row: a header plus three records
    // gives 4 rows and enables it, while a header alone disables it.
    m_binding = true;
    grdDispWindow->SetDataSource(rs);
    m_binding = false;
    cmdSelect->setEnabled(grdDispWindow->Rows() > 1);
}

void SearchDialogBase::formatList(int width0, int width1, int width2)
{
    m_binding = true;
    // Header cells from column 1 onward are bolded; column 0 is left as it is.
    for (int c = 1; c < grdDispWindow->Cols(); ++c) {
        if (QTableWidgetItem* item = grdDispWindow->item(0, c)) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
        }
    }
    if (grdDispWindow->Rows() > 1)
        grdDispWindow->setRow(1);
    if (grdDispWindow->Cols() > 1)
        grdDispWindow->setCol(1);
    const int widths[] = {width0, width1, width2};
    // Widths go to the first three columns only as far as those columns exist; with two columns,
    // width2 is unused.
    for (int c = 0; c < 3 && c < grdDispWindow->Cols(); ++c)
        grdDispWindow->setColWidth(c, widths[c]);
    m_binding = false;
}
