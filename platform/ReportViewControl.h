#pragma once

#include "platform/ReportDocument.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QTimer;
class QScrollArea;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class Report;
class ReportLayout;

/// One page of a report, drawn at the view's zoom.
class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);
    void setPage(const ReportDocument* doc, int page, double scale);
    double scale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const ReportDocument* m_doc = nullptr;
    int m_page = 0;
    double m_scale = 0.1;
};

/// The report viewer control: the report's pages with page buttons, zoom and export
/// to PDF, and beside them the group tree, whose groups lead to their page.
///
/// A long report shows its first page as soon as that page is laid out; the pages after
/// it are laid out behind it, a slice at a time between the user's events on the
/// program's own thread (the layout's fonts and texts belong to that thread). Until the
/// end the page count follows the layout ("Page 1 of 12+"), the group tree is empty and
/// a page shows "..." for the number of pages in its header or footer; the page
/// buttons lay out what they go to, and Last, Print and Export wait for the end (under
/// the progress window, which can cancel the wait).
class ReportViewControl : public QWidget {
    Q_OBJECT
public:
    enum ZoomMode { PageWidth = 1, WholePage = 2 };

    explicit ReportViewControl(QWidget* parent = nullptr);
    ~ReportViewControl() override;

    QWidget* toolStrip = nullptr;
    QToolButton* cmdFirst = nullptr;
    QToolButton* cmdPrevious = nullptr;
    QLabel* lblPage = nullptr;
    QToolButton* cmdNext = nullptr;
    QToolButton* cmdLast = nullptr;
    QComboBox* cboZoom = nullptr;
    QToolButton* cmdExport = nullptr;
    QSplitter* splitter = nullptr;
    QTreeWidget* trvGroups = nullptr;
    QScrollArea* scrPage = nullptr;
    ReportPageView* pageView = nullptr;

    /// Shows a report: reads its data and lays out its first page, or the whole report
    /// when it is short (errors of the report propagate; ReportCancelled when the user
    /// stopped the preparation), goes to page 1 and lays out the rest behind it.
    void setReportSource(std::shared_ptr<Report> report);
    /// Shows pages that are already laid out.
    void setDocument(ReportDocument doc);
    /// The pages: while the report is still being laid out, the pages so far.
    const ReportDocument& document() const;
    /// Whether every page is laid out.
    bool layoutFinished() const { return !m_layout; }
    /// Lays out the rest of the report now, under the progress window; false when the
    /// user cancelled.
    bool finishLayout();
    /// Blocks laid out at once before the viewer shows a report (besides its first
    /// page): a report of a few pages is shown whole.
    static constexpr int kFirstBlocks = 1000;

    void setDisplayGroupTree(bool shown);
    void setEnableGroupTree(bool enabled);

    /// 1 fits the page's width, 2 the whole page; any other value is a percentage.
    void Zoom(int mode);
    /// Displays the report from its first page.
    void ViewReport();
    /// Prints through the print dialog; false when the user cancelled (the dialog or
    /// the printing under way). Without a printer it says so and offers the PDF export
    /// instead.
    bool PrintReport();
    /// Exports to a PDF file the user names; false when the user cancelled.
    bool ExportReport();
    /// Writes the report to that PDF file; false when the user stopped the writing.
    bool ExportReportTo(const QString& path);

    void showPage(int page, double y = 0);
    int currentPage() const { return m_page; }
    /// The pages laid out so far (all of them once the layout is finished).
    int pageCount() const;

public slots:
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdExport_Click();
    void cboZoom_Click();
    void trvGroups_Click(QTreeWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void wireEvents();
    void fillTree();
    void updateScale();
    void updatePageButtons();
    void layOutMore();
    void adoptLayout();
    void stopLayout();

    std::shared_ptr<Report> m_report;
    ReportDocument m_doc;
    std::unique_ptr<ReportLayout> m_layout; // while the pages after the first are laid out
    int m_layoutStarts = 0;                 // the times it started again, as last shown
    QTimer* m_layoutTimer = nullptr;
    int m_page = 0;
    int m_zoom = PageWidth;
};
