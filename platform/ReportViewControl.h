#pragma once

#include "platform/ReportDocument.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class Report;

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

    /// Shows a report: renders it (errors of the report propagate; ReportCancelled when
    /// the user stopped a long preparation) and goes to page 1.
    void setReportSource(std::shared_ptr<Report> report);
    /// Shows pages that are already laid out.
    void setDocument(ReportDocument doc);
    const ReportDocument& document() const { return m_doc; }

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
    int pageCount() const { return m_doc.pageCount(); }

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

    std::shared_ptr<Report> m_report;
    ReportDocument m_doc;
    int m_page = 0;
    int m_zoom = PageWidth;
};
