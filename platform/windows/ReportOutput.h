#pragma once

#include "platform/windows/ReportDocument.h"

#include <QString>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;

/// The one way a report page is drawn, whatever it is drawn on: `scale` is device
/// units per dot (1/1200 inch). The painter's origin is the page's top left corner.
void PaintReportPage(QPainter& painter, const ReportDocument& doc, int page, double scale);

/// Writes every page to a PDF file. ReportError when the file cannot be written.
void ExportReportPdf(const ReportDocument& doc, const QString& path);

/// Sets a printer up for the report's paper and orientation.
void SetUpPrinter(QPrinter& printer, const ReportDocument& doc);
/// Prints the pages the printer's range asks for (all by default) on a printer that
/// is set up; false when the printer could not start.
bool PrintReportPages(const ReportDocument& doc, QPrinter& printer);

/// Printing a report on the system's printer: the print dialog, then the pages. The
/// program uses the real dialog; tests put a recording service in its place.
class ReportPrintService {
public:
    virtual ~ReportPrintService() = default;
    /// Answers false when the user cancelled the dialog or nothing was printed.
    virtual bool print(const ReportDocument& doc, QWidget* parent) = 0;
};
ReportPrintService& reportPrintService();
/// Replaces the service (nullptr: the real one); answers the previous one.
ReportPrintService* setReportPrintService(ReportPrintService* service);

/// Asks where to save an exported PDF; an empty answer means the user cancelled.
/// Tests replace the question.
using SaveFileQuestion = std::function<QString(QWidget* parent, const QString& suggestedName)>;
QString AskSaveFileName(QWidget* parent, const QString& suggestedName);
void setSaveFileQuestion(SaveFileQuestion question);
