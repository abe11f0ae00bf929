#pragma once

#include <QFont>
#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

/// Told how far a long piece of work on a report has come (`done` of `total` steps:
/// rows laid out, pages written); answers false to stop it. An empty one is never asked.
using ReportProgress = std::function<bool(int done, int total)>;

/// A report laid out into pages: what the preview shows, the printer prints and the
/// PDF holds, painted by the one routine in ReportOutput. Positions are in dots of
/// 1/1200 inch from the page's top left corner.
struct ReportDocument {
    static constexpr double DotsPerInch = 1200.0;
    static double mm(double millimetres) { return millimetres / 25.4 * DotsPerInch; }

    struct Text {
        QRectF rect;
        QString text;
        int font = 0;           // index into fonts
        Qt::Alignment align = Qt::AlignLeft;
    };
    struct Rule {
        QLineF line;
    };
    struct Page {
        std::vector<Text> texts;
        std::vector<Rule> rules;
    };
    /// A group of the report in the group tree: where its header stands.
    struct TreeNode {
        QString label;
        int page = 0;  // 0-based
        double y = 0;  // dots from the top of the page
        std::vector<TreeNode> children;
    };

    QString title;
    QPageSize pageSize{QPageSize::Letter};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF size; // the page in dots, as oriented
    std::vector<QFont> fonts;
    std::vector<Page> pages;
    std::vector<TreeNode> tree;

    int pageCount() const { return int(pages.size()); }
    /// The printed lines of a page from top to bottom, each as its texts from left to
    /// right: what a reader sees.
    std::vector<QStringList> pageLines(int page) const;
    /// The same as text: the texts of a line joined by " | ", lines by newlines.
    QString pageText(int page) const;
    /// Every page's text, pages separated by a form feed.
    QString allText() const;
};
