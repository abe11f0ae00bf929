/*
 * Shows a laid-out report one page at a time in a scroll area, with page buttons, a zoom box, a
 * PDF export button and a group tree beside the page. setReportSource builds a ReportLayout. If
 * the first blocks do not finish it, the layout is kept in m_layout and a zero-interval timer
 * calls layOutMore, one slice per tick, until adoptLayout moves the finished pages into m_doc and
 * drops the layout. While m_layout exists, document() and pageCount() read from it instead of
 * m_doc, so every method that draws or counts goes through those two. ReportPageView holds only a
 * pointer to the current document, so it must be reset or re-pointed before that document's owner
 * is destroyed.
 */
#include "platform/ReportViewControl.h"
#include "ui/Events.h"

#include "data/Messages.h"
#include "platform/Report.h"
#include "platform/ReportError.h"
#include "platform/ReportOutput.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace {
const int kPageMargin = 12; // pixels of grey around the page
// A slice of the layout behind the page shown: short enough that the window answers
// the user within a frame.
constexpr std::chrono::microseconds kLayoutSlice{8000};
}

ReportPageView::ReportPageView(QWidget* parent) : QWidget(parent) {}

// The pointer does not own the document. The fixed size is the scaled page plus a margin on each
// side: a 600x800 page at scale 0.5 gives 324x424. A null document or an invalid size keeps the
// previous size.
void ReportPageView::setPage(const ReportDocument* doc, int page, double scale)
{
    m_doc = doc;
    m_page = page;
    m_scale = scale;
    if (doc && doc->size.isValid())
        setFixedSize(int(doc->size.width() * scale) + 2 * kPageMargin, int(doc->size.height() * scale) + 2 * kPageMargin);
    update();
}

// Grey fills the whole widget, and with no document or no pages nothing else is drawn. Otherwise a
// dark shadow offset by 3 pixels goes under the white paper. The origin moves to the paper's
// corner so PaintReportPage draws relative to the page.
void ReportPageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    if (!m_doc || m_doc->pageCount() == 0)
        return;
    const QRectF paper(kPageMargin, kPageMargin, m_doc->size.width() * m_scale, m_doc->size.height() * m_scale);
    p.fillRect(paper.translated(3, 3), QColor(70, 70, 70));
    p.fillRect(paper, Qt::white);
    p.translate(paper.topLeft());
    PaintReportPage(p, *m_doc, m_page, m_scale);
}

ReportViewControl::ReportViewControl(QWidget* parent) : QWidget(parent)
{
    toolStrip = new QWidget(this);
    auto* bar = new QHBoxLayout(toolStrip);
    bar->setContentsMargins(4, 2, 4, 2);
    // Every tool button refuses focus, so the keys stay with the control and reach keyPressEvent
    // for the page shortcuts.
    auto button = [&](const QString& text, const QString& tip) {
        auto* b = new QToolButton(toolStrip);
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    cmdFirst = button(QStringLiteral("|<"), QStringLiteral("First page (Ctrl+Home)"));
    cmdPrevious = button(QStringLiteral("<"), QStringLiteral("Previous page (Page Up)"));
    lblPage = new QLabel(toolStrip);
    // Room for the longest count, "+" included while the pages are still laid out.
    lblPage->setMinimumWidth(std::max(90, lblPage->fontMetrics().horizontalAdvance(QStringLiteral("Page 8888 of 8888+")) + 8));
    lblPage->setAlignment(Qt::AlignCenter);
    bar->addWidget(lblPage);
    cmdNext = button(QStringLiteral(">"), QStringLiteral("Next page (Page Down)"));
    cmdLast = button(QStringLiteral(">|"), QStringLiteral("Last page (Ctrl+End)"));
    bar->addSpacing(12);
    cboZoom = new QComboBox(toolStrip);
    cboZoom->setFocusPolicy(Qt::NoFocus);
    // The item data is the value Zoom takes: the enum value for the two fitted modes, the
    // percentage itself for the fixed ones.
    cboZoom->addItem(QStringLiteral("Page width"), int(PageWidth));
    cboZoom->addItem(QStringLiteral("Whole page"), int(WholePage));
    for (int pct : {50, 75, 100, 125, 150, 200})
        cboZoom->addItem(QStringLiteral("%1%").arg(pct), pct);
    bar->addWidget(cboZoom);
    bar->addSpacing(12);
    cmdExport = button(QStringLiteral("Export PDF..."), QStringLiteral("Save the report as a PDF file"));
    bar->addStretch(1);
    bar->addSpacing(40); // room for the window's own button over the corner

    trvGroups = new QTreeWidget(this);
    trvGroups->setHeaderHidden(true);
    trvGroups->setColumnCount(1);
    trvGroups->setMinimumWidth(120);
    scrPage = new QScrollArea(this);
    // The page sits in the middle of the grey whatever the zoom.
    scrPage->setAlignment(Qt::AlignCenter);
    scrPage->setBackgroundRole(QPalette::Dark);
    // Not resizable, so the page view keeps the fixed size setPage gives it, and scroll bars
    // appear when it is larger than the viewport.
    scrPage->setWidgetResizable(false);
    pageView = new ReportPageView;
    scrPage->setWidget(pageView);
    // Viewport resizes reach eventFilter, which refits the two fitted zooms.
    scrPage->viewport()->installEventFilter(this);

    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(trvGroups);
    splitter->addWidget(scrPage);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 800});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolStrip);
    layout->addWidget(splitter, 1);
    setFocusPolicy(Qt::StrongFocus);
    // A zero-interval timer fires when the event loop has nothing else pending, so each layout
    // slice runs between the user's events.
    m_layoutTimer = new QTimer(this);
    m_layoutTimer->setInterval(0);
    wireEvents();
    updatePageButtons();
}

ReportViewControl::~ReportViewControl() = default;

void ReportViewControl::wireEvents()
{
    ui::on(cmdFirst, &QToolButton::clicked, this, &ReportViewControl::cmdFirst_Click);
    ui::on(cmdPrevious, &QToolButton::clicked, this, &ReportViewControl::cmdPrevious_Click);
    ui::on(cmdNext, &QToolButton::clicked, this, &ReportViewControl::cmdNext_Click);
    ui::on(cmdLast, &QToolButton::clicked, this, &ReportViewControl::cmdLast_Click);
    ui::on(cmdExport, &QToolButton::clicked, this, &ReportViewControl::cmdExport_Click);
    ui::on(cboZoom, &QComboBox::activated, this, &ReportViewControl::cboZoom_Click);
    ui::on(trvGroups, &QTreeWidget::itemClicked, this, &ReportViewControl::trvGroups_Click);
    // Both a click and an activation of an item jump to that group's page.
    ui::on(trvGroups, &QTreeWidget::itemActivated, this, &ReportViewControl::trvGroups_Click);
    connect(m_layoutTimer, &QTimer::timeout, this, &ReportViewControl::layOutMore);
}

// The new layout is prepared before any member changes. If the user cancels the first blocks,
// ReportCancelled leaves the previous report and pages on screen. An unfinished layout is kept and
// driven by the timer; a finished one has its pages taken at once, and a null report shows an
// empty document.
void ReportViewControl::setReportSource(std::shared_ptr<Report> report)
{
    std::unique_ptr<ReportLayout> layout;
    if (report) {
        const ReportProgress progress = reportProgressService().start(QStringLiteral("Preparing the report..."), this);
        layout = std::make_unique<ReportLayout>(report);
        if (!layout->layOutTo(0, progress, kFirstBlocks))
            throw ReportCancelled();
    }
    stopLayout();
    m_report = std::move(report);
    if (layout && !layout->finished()) {
        m_layout = std::move(layout);
        // Recording the restart count now lets layOutMore spot a later restart.
        m_layoutStarts = m_layout->startedAgain();
        m_layout->readyToShow(0);
        // m_doc is emptied because document() reads from the layout until it is adopted.
        m_doc = ReportDocument();
        m_page = 0;
        fillTree();
        updateScale();
        updatePageButtons();
        m_layoutTimer->start();
        return;
    }
    setDocument(layout ? layout->take() : ReportDocument());
}

void ReportViewControl::setDocument(ReportDocument doc)
{
    stopLayout();
    m_doc = std::move(doc);
    m_page = 0;
    fillTree();
    updateScale();
    updatePageButtons();
}

// A reference returned while a layout runs points into the layout, which adoptLayout and
// stopLayout destroy.
const ReportDocument& ReportViewControl::document() const { return m_layout ? m_layout->document() : m_doc; }

int ReportViewControl::pageCount() const { return m_layout ? m_layout->pagesReady() : m_doc.pageCount(); }

// The page view is pointed away from the layout's pages before the layout is destroyed, so a later
// paint never reads them; the current scale is kept.
void ReportViewControl::stopLayout()
{
    m_layoutTimer->stop();
    if (m_layout)
        pageView->setPage(nullptr, 0, pageView->scale());
    m_layout.reset();
}

// One timer tick: lays out for kLayoutSlice, then either adopts the finished layout or redraws
// after a restart and updates the count.
void ReportViewControl::layOutMore()
{
    if (!m_layout) {
        m_layoutTimer->stop();
        return;
    }
    // Not started by the user: a report error met here is told once, and the report
    // stays as far as it was laid out (Print and Export tell the error again).
    if (!ui::deliver([this] { m_layout->layOutFor(kLayoutSlice); }, ui::Told::Plain)) {
        m_layoutTimer->stop();
        return;
    }
    if (m_layout->finished()) {
        adoptLayout();
        return;
    }
    // The layout started again (its rows came in an order its groups could not follow):
    // the page shown is drawn again as it reads now.
    if (m_layout->startedAgain() != m_layoutStarts) {
        m_layoutStarts = m_layout->startedAgain();
        pageView->update();
    }
    updatePageButtons();
}

// The pages are moved into m_doc first; then the tree, scale and buttons are rebuilt from the
// finished document.
void ReportViewControl::adoptLayout()
{
    m_layoutTimer->stop();
    m_doc = m_layout->take();
    // The page view draws from the finished pages before the layout goes.
    pageView->setPage(&m_doc, m_page, pageView->scale());
    m_layout.reset();
    fillTree();
    updateScale();
    updatePageButtons();
}

// Used by Last, Print and Export, which need every page. The timer stays stopped while layOutAll
// runs and is restarted only when the user cancels.
bool ReportViewControl::finishLayout()
{
    if (!m_layout)
        return true;
    m_layoutTimer->stop();
    // A report error goes to the caller to tell; the layout stays where it failed.
    if (!m_layout->layOutAll(reportProgressService().start(QStringLiteral("Preparing the report..."), this))) {
        // Cancelled: the report stays as far as it is, and goes on behind the page.
        m_layoutTimer->start();
        return false;
    }
    adoptLayout();
    return true;
}

// Each node's page and y go into the item's user roles, where trvGroups_Click reads them back. The
// std::function lets the lambda call itself for the children.
void ReportViewControl::fillTree()
{
    trvGroups->clear();
    std::function<void(QTreeWidgetItem*, const ReportDocument::TreeNode&)> add = [&](QTreeWidgetItem* parent,
                                                                                     const ReportDocument::TreeNode& n) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(trvGroups);
        item->setText(0, n.label);
        item->setData(0, Qt::UserRole, n.page);
        item->setData(0, Qt::UserRole + 1, n.y);
        for (const auto& c : n.children)
            add(item, c);
    };
    for (const auto& n : document().tree)
        add(nullptr, n);
}

void ReportViewControl::setDisplayGroupTree(bool shown)
{
    trvGroups->setVisible(shown);
}

void ReportViewControl::setEnableGroupTree(bool enabled)
{
    trvGroups->setEnabled(enabled);
}

// A value missing from the box, such as 90, still applies; the box just keeps showing its previous
// entry.
void ReportViewControl::Zoom(int mode)
{
    m_zoom = mode;
    const int i = cboZoom->findData(mode);
    if (i >= 0)
        cboZoom->setCurrentIndex(i);
    updateScale();
}

void ReportViewControl::updateScale()
{
    const ReportDocument& doc = document();
    if (!doc.size.isValid() || pageCount() == 0) {
        pageView->setPage(nullptr, 0, 1);
        return;
    }
    const QSize vp = scrPage->viewport()->size();
    double scale;
    // The fitted zooms divide the viewport, less both margins and 4 pixels of slack, by the page
    // size: an 800-pixel-wide viewport and a 600-unit-wide page give (800-24-4)/600, about 1.29.
    // WholePage takes the smaller of the width and height ratios.
    if (m_zoom == PageWidth)
        scale = (vp.width() - 2 * kPageMargin - 4) / doc.size.width();
    else if (m_zoom == WholePage)
        scale = std::min((vp.width() - 2 * kPageMargin - 4) / doc.size.width(),
                         (vp.height() - 2 * kPageMargin - 4) / doc.size.height());
    else
        scale = m_zoom / 100.0 * logicalDpiX() / ReportDocument::DotsPerInch;
    // The floor keeps a tiny or collapsed viewport from giving a zero or negative scale.
    scale = std::max(scale, 0.02);
    pageView->setPage(&doc, m_page, scale);
}

void ReportViewControl::updatePageButtons()
{
    const int n = pageCount();
    // While the rest is laid out, the count is of the pages so far, and more follow.
    const bool more = bool(m_layout);
    // With 12 pages ready and more to come the label reads "Page 1 of 12+"; with no pages it is
    // blank.
    lblPage->setText(n ? QStringLiteral("Page %1 of %2%3").arg(m_page + 1).arg(n).arg(more ? QStringLiteral("+") : QString())
                       : QString());
    cmdFirst->setEnabled(m_page > 0);
    cmdPrevious->setEnabled(m_page > 0);
    // Next and Last stay enabled at the last ready page while more may follow, because showPage
    // lays out the page it goes to.
    cmdNext->setEnabled(m_page + 1 < n || more);
    cmdLast->setEnabled(m_page + 1 < n || more);
    cmdExport->setEnabled(n > 0);
}

void ReportViewControl::ViewReport() { showPage(0); }

// Takes any page number: a page past the ready ones is laid out first, and the result is clamped,
// so Previous on page 0 stays on page 0.
void ReportViewControl::showPage(int page, double y)
{
    if (m_layout && page >= m_layout->pagesReady()) {
        // A page not laid out yet is laid out now (the next one: a few milliseconds).
        if (!m_layout->layOutTo(page, reportProgressService().start(QStringLiteral("Preparing the report..."), this)))
            return;
        if (m_layout->finished())
            adoptLayout();
    }
    if (pageCount() == 0)
        return;
    m_page = std::clamp(page, 0, pageCount() - 1);
    if (m_layout)
        m_layout->readyToShow(m_page);
    // The view is re-pointed using its old scale, or 0.1 if that is not positive; updateScale then
    // sets the scale for the current zoom.
    pageView->setPage(&document(), m_page, pageView->scale() > 0 ? pageView->scale() : 0.1);
    updateScale();
    // y is in page units, so it is scaled to pixels for the scroll position.
    scrPage->verticalScrollBar()->setValue(int(y * pageView->scale()));
    updatePageButtons();
}

bool ReportViewControl::PrintReport()
{
    if (pageCount() == 0)
        return false;
    // Every page is printed: the rest of the layout first.
    if (!finishLayout())
        return false;
    ReportPrintService& printer = reportPrintService();
    if (!printer.hasPrinter()) {
        // The print dialog would only offer a file nobody named: say so, and let the
        // user choose the file.
        if (MsgBox(QStringLiteral("There is no printer set up on this computer.\n"
                                  "Save the report as a PDF file instead?"),
                   vbYesNo | vbExclamation, QStringLiteral("Print"))
            != vbYes)
            return false;
        return ExportReport();
    }
    try {
        // After finishLayout has succeeded, m_doc holds every page.
        return printer.print(m_doc, window());
    } catch (const ReportCancelled&) {
        return false;
    }
}

bool ReportViewControl::ExportReport()
{
    if (pageCount() == 0)
        return false;
    // The suggested name is the report file's base name, else the document title, else "report".
    QString name = m_report ? QFileInfo(m_report->fileName()).completeBaseName() : document().title;
    if (name.isEmpty())
        name = QStringLiteral("report");
    QString path = AskSaveFileName(window(), name + QStringLiteral(".pdf"));
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (!ExportReportTo(path))
        return false;
    // The folder is remembered only after the file was written.
    RememberExportFolder(path);
    return true;
}

bool ReportViewControl::ExportReportTo(const QString& path)
{
    // Every page goes into the file: the rest of the layout first.
    if (!finishLayout())
        return false;
    return ExportReportPdf(m_doc, path, reportProgressService().start(QStringLiteral("Writing the PDF file..."), this));
}

void ReportViewControl::cmdFirst_Click() { showPage(0); }
void ReportViewControl::cmdPrevious_Click() { showPage(m_page - 1); }
void ReportViewControl::cmdNext_Click() { showPage(m_page + 1); }
void ReportViewControl::cmdLast_Click()
{
    // Last needs the final page count, so it waits for the whole layout; on cancel the page stays
    // where it is.
    if (finishLayout())
        showPage(pageCount() - 1);
}

void ReportViewControl::cmdExport_Click()
{
    ExportReport();
}

void ReportViewControl::cboZoom_Click()
{
    Zoom(cboZoom->currentData().toInt());
}

void ReportViewControl::trvGroups_Click(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The page and y stored by fillTree.
    showPage(item->data(0, Qt::UserRole).toInt(), item->data(0, Qt::UserRole + 1).toDouble());
}

bool ReportViewControl::eventFilter(QObject* watched, QEvent* e)
{
    // Only the fitted zooms depend on the viewport size, so fixed percentages ignore resizes.
    if (watched == scrPage->viewport() && e->type() == QEvent::Resize && (m_zoom == PageWidth || m_zoom == WholePage))
        updateScale();
    return QWidget::eventFilter(watched, e);
}

void ReportViewControl::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageDown: cmdNext_Click(); return;
    case Qt::Key_PageUp: cmdPrevious_Click(); return;
    // Home and End without Ctrl fall through to the base class.
    case Qt::Key_Home:
        if (e->modifiers() & Qt::ControlModifier) {
            cmdFirst_Click();
            return;
        }
        break;
    case Qt::Key_End:
        if (e->modifiers() & Qt::ControlModifier) {
            cmdLast_Click();
            return;
        }
        break;
    default: break;
    }
    QWidget::keyPressEvent(e);
}
