#pragma once

#include "platform/ReportDocument.h"

#include <QString>
#include <functional>
#include <memory>

class QPainter;
class ReportGlyphs;
class QPrinter;
class QWidget;

/// The texts of a report shaped once for one painter: a report prints the same texts
/// (items, patients, amounts, its headings) on page after page, and shaping a text
/// cost more than writing it into a PDF. Lives while that painter paints one report.
class ReportTextShapes {
public:
    ReportTextShapes();
    ~ReportTextShapes();
    ReportTextShapes(const ReportTextShapes&) = delete;
    ReportTextShapes& operator=(const ReportTextShapes&) = delete;

    /// Draws a text of the report with the painter's current font (the report's font
    /// `text.font`), where and as QPainter::drawText(text.rect, alignment | AlignTop |
    /// TextSingleLine) draws it.
    void draw(QPainter& painter, const ReportDocument::Text& text);
    /// Draws texts of one printed line (the same font and top), as draw() draws each:
    /// the Latin ones that fit their cells go out as one run of glyphs, which a PDF
    /// writes as one piece of text instead of one for every cell.
    void drawLine(QPainter& painter, const ReportDocument::Text* begin, const ReportDocument::Text* end);

private:
    struct Shaped;
    struct Store;
    /// The glyph table of the report's font `font` (the painter's current font); null
    /// when the font draws lines with its texts.
    ReportGlyphs* table(QPainter& painter, int font);
    const Shaped& shape(QPainter& painter, const ReportDocument::Text& text);
    /// Where the shaped text starts in its rectangle; false when it does not fit there.
    static bool origin(const Shaped& s, const ReportDocument::Text& text, QPointF& at);
    std::unique_ptr<Store> m_store;
};

/// The one way a report page is drawn, whatever it is drawn on: `scale` is device
/// units per dot (1/1200 inch). The painter's origin is the page's top left corner.
/// `shapes` (for the same painter over every page) saves shaping a text again.
void PaintReportPage(QPainter& painter, const ReportDocument& doc, int page, double scale,
                     ReportTextShapes* shapes = nullptr);

/// The zlib level a report's PDF pages are compressed at: fast, for a file somewhat
/// larger than zlib's default level makes.
constexpr int kReportPdfLevel = 3;

/// Writes every page to a PDF file. ReportError when the file cannot be written; false
/// when `progress` said stop (the unfinished file is removed).
bool ExportReportPdf(const ReportDocument& doc, const QString& path, const ReportProgress& progress = {});

/// Sets a printer up for the report's paper and orientation.
void SetUpPrinter(QPrinter& printer, const ReportDocument& doc);
/// Prints the pages the printer's range asks for (all by default) on a printer that
/// is set up; false when the printer could not start. When `progress` says stop, the
/// print job is withdrawn and ReportCancelled thrown.
bool PrintReportPages(const ReportDocument& doc, QPrinter& printer, const ReportProgress& progress = {});

/// Long work on a report (laying out a month's audit report, writing its PDF, printing
/// it) shows how far it has come, with a Cancel button. The program shows a progress
/// window once the work has taken half a second; tests put a scripted service in its
/// place.
class ReportProgressService {
public:
    virtual ~ReportProgressService() = default;
    /// A progress for one piece of work: `what` says what is being done, `parent` is
    /// the window it is done for. It lives as long as the work.
    virtual ReportProgress start(const QString& what, QWidget* parent) = 0;
};
ReportProgressService& reportProgressService();
/// Replaces the service (nullptr: the real one); answers the previous one.
ReportProgressService* setReportProgressService(ReportProgressService* service);

/// Printing a report on the system's printer: the print dialog, then the pages. The
/// program uses the real dialog; tests put a recording service in its place.
class ReportPrintService {
public:
    virtual ~ReportPrintService() = default;
    /// Answers false when the user cancelled the dialog or nothing was printed.
    /// ReportCancelled when the user stopped the printing under way.
    virtual bool print(const ReportDocument& doc, QWidget* parent) = 0;
    /// True when the computer has a printer to print on.
    virtual bool hasPrinter() const { return true; }
};
ReportPrintService& reportPrintService();
/// Replaces the service (nullptr: the real one); answers the previous one.
ReportPrintService* setReportPrintService(ReportPrintService* service);

/// The folder the export's file dialog opens in: the last folder a report was exported
/// to, else the user's documents folder, else the home folder.
QString ExportFolder();
/// Remembers the folder of a file a report was exported to, for the next export.
void RememberExportFolder(const QString& filePath);

/// Asks where to save an exported PDF; an empty answer means the user cancelled.
/// Tests replace the question.
using SaveFileQuestion = std::function<QString(QWidget* parent, const QString& suggestedName)>;
QString AskSaveFileName(QWidget* parent, const QString& suggestedName);
void setSaveFileQuestion(SaveFileQuestion question);
