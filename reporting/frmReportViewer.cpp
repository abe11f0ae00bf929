/*
 * Shows a report in a resizable window with a bottom strip holding the print and close buttons and
 * a small toggle that hides that strip. The caller fills ReportSource, ShowGroupTree and
 * DirectPrint before Form_Load, which hands them to the viewer control and then prints or views.
 * Form_Resize places every widget by hand from the window size and runs on each resize and each
 * toggle. Mouse moves over the window, the strip and the print button all reach pointerMoved,
 * which colours the button by whether the pointer is over it.
 */
#include "reporting/frmReportViewer.h"
#include "ui/Events.h"
#include "ui/Layout.h"

#include "data/Globals.h"
#include "data/Messages.h"
#include "platform/Report.h"
#include "platform/ReportOutput.h"
#include "platform/ReportError.h"
#include "platform/ReportViewControl.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace {
// The strip's height in pixels, also the height the strip's buttons are centred in.
const int kStripHeight = 40;
}

frmReportViewer::frmReportViewer(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmReportViewer"));
    // The report fills whatever size the user gives the window.
    ui::setSizableWhenModal(this);
    setWindowTitle(QStringLiteral("Print"));
    // A comfortable size that still fits a small screen.
    QSize size(1100, 800);
    // For example, an available screen of 1280x720 bounds the size to 1178x662, so the window
    // opens at 1100x662.
    if (QScreen* sc = QGuiApplication::primaryScreen())
        size = size.boundedTo(sc->availableGeometry().size() * 0.92);
    resize(size);
    // Tracking lets moves arrive with no button pressed; the strip and the print button also
    // track, because the print colour follows them.
    setMouseTracking(true);

    CRViewer1 = new ReportViewControl(this);
    Toolbar1 = new QWidget(this);
    Toolbar1->setMouseTracking(true);
    Toolbar1->setAutoFillBackground(true);
    cmdPrint = new QPushButton(QStringLiteral("&PRINT"), Toolbar1);
    cmdPrint->setMouseTracking(true);
    cmdPrint->setAutoFillBackground(true);
    cmdPrint->setMinimumSize(110, 30);
    cmdPrint->resize(110, 30);
    cmdClose = new QPushButton(QStringLiteral("&Close"), Toolbar1);
    cmdClose->resize(90, 30);
    cmdShow = new QPushButton(QStringLiteral("<<"), this);
    cmdShow->resize(28, 22);
    cmdShow->setToolTip(QStringLiteral("Hide or show the print strip"));
    // Raised because the viewer was created first and would otherwise cover the toggle.
    cmdShow->raise();
    setPrintColour(printDesignColour());
    setTabOrder(cmdPrint, cmdClose);
    setTabOrder(cmdClose, CRViewer1);
    wireEvents();
}

void frmReportViewer::wireEvents()
{
    ui::on(cmdPrint, &QPushButton::clicked, this, &frmReportViewer::cmdPrint_Click);
    ui::on(cmdClose, &QPushButton::clicked, this, &frmReportViewer::cmdClose_Click);
    ui::on(cmdShow, &QPushButton::clicked, this, &frmReportViewer::cmdShow_Click);
    // The filters let the window see moves that the button and the strip receive themselves.
    cmdPrint->installEventFilter(this);
    Toolbar1->installEventFilter(this);
}

void frmReportViewer::Form_Load()
{
    // A missing report throws before the viewer control is touched.
    if (!ReportSource)
        throw ReportError(QStringLiteral("There is no report to show."));
    CRViewer1->setReportSource(ReportSource);
    CRViewer1->Zoom(ReportViewControl::PageWidth);
    CRViewer1->setDisplayGroupTree(ShowGroupTree);
    CRViewer1->setEnableGroupTree(ShowGroupTree);
    // The layout is done before printing or viewing, so the control already has its final size.
    Form_Resize();
    if (DirectPrint)
        CRViewer1->PrintReport();
    else
        CRViewer1->ViewReport();
    cmdPrint->setFocus();
}

void frmReportViewer::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // cancel is left alone, so the unload always goes on and the shared report is released.
    G.CurrentReport.reset();
}

void frmReportViewer::Form_Resize()
{
    const int w = width();
    // With the strip hidden, the viewer takes the full height; the strip keeps its place below,
    // out of sight.
    const int stripH = Toolbar1->isHidden() ? 0 : kStripHeight;
    CRViewer1->setGeometry(0, 0, w, height() - stripH);
    Toolbar1->setGeometry(0, height() - kStripHeight, w, kStripHeight);
    const int viewerW = CRViewer1->width();
    cmdShow->move(viewerW - ui::twips(465), CRViewer1->y() + ui::twips(100));
    // The print button is centred on the viewer's width and centred vertically in the strip: a
    // 30-pixel button in the 40-pixel strip sits at y 5.
    cmdPrint->move(viewerW / 2 - cmdPrint->width() / 2, (kStripHeight - cmdPrint->height()) / 2);
    cmdClose->move(w - cmdClose->width() - ui::twips(500), (kStripHeight - cmdClose->height()) / 2);
    cmdShow->raise();
}

void frmReportViewer::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    Form_Resize();
}

void frmReportViewer::cmdPrint_Click()
{
    // Whether a printer exists is read before PrintReport runs.
    const bool printer = reportPrintService().hasPrinter();
    // Printed, the window closes. Without a printer and with nothing saved instead,
    // the report stays on screen.
    if (CRViewer1->PrintReport() || printer)
        Unload();
}

void frmReportViewer::cmdClose_Click() { Unload(); }

void frmReportViewer::cmdShow_Click()
{
    // The button's own text holds the state: "<<" means the strip is shown.
    if (cmdShow->text() == QLatin1String("<<")) {
        cmdShow->setText(QStringLiteral(">>"));
        Toolbar1->hide();
        Form_Resize();
        // With the strip hidden, the toggle is placed further left than the 465 ui::twips offset
        // Form_Resize gives it.
        cmdShow->move(CRViewer1->width() - ui::twips(800), cmdShow->y());
    } else {
        cmdShow->setText(QStringLiteral("<<"));
        Toolbar1->show();
        Form_Resize();
    }
}

void frmReportViewer::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused button takes Enter; otherwise "&PRINT" is the default button.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b != cmdPrint && b->isVisible()) {
            b->click();
        } else if (!Toolbar1->isHidden()) {
            cmdPrint_Click();
        }
        return;
    case Qt::Key_Escape:
        // Escape closes the window the same way the Close button does.
        cmdClose_Click();
        return;
    default:
        Form::keyPressEvent(e);
    }
}

QColor frmReportViewer::printColour() const { return cmdPrint->palette().color(QPalette::Button); }

void frmReportViewer::setPrintColour(const QColor& c)
{
    QPalette p = cmdPrint->palette();
    p.setColor(QPalette::Button, c);
    cmdPrint->setPalette(p);
}

void frmReportViewer::pointerMoved(QWidget* over, const QPoint& at)
{
    // A move the button does not take goes on to the strip and the window: the colour
    // follows where the pointer is, not which of them saw the move last.
    const bool onPrint = cmdPrint->isVisible() && cmdPrint->rect().contains(cmdPrint->mapFrom(over, at));
    setPrintColour(onPrint ? printHoverColour() : printAwayColour());
}

void frmReportViewer::mouseMoveEvent(QMouseEvent* e)
{
    pointerMoved(this, e->position().toPoint());
    Form::mouseMoveEvent(e);
}

bool frmReportViewer::eventFilter(QObject* watched, QEvent* e)
{
    // Only moves from the print button and the strip are handled here, and every event still goes
    // on to Form::eventFilter.
    if (e->type() == QEvent::MouseMove && (watched == cmdPrint || watched == Toolbar1))
        pointerMoved(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(e)->position().toPoint());
    return Form::eventFilter(watched, e);
}
