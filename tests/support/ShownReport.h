#pragma once

#include "data/Globals.h"
#include "platform/Report.h"
#include "platform/ReportOutput.h"
#include "reporting/frmReportViewer.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

/// What the report viewer showed: its caption, the values of the report's parameters
/// in their order, and the text of its pages.
struct ShownReport {
    QString caption;
    QStringList values;
    QString text;
    QString pdfText; // kept by expectReportPrinted only
};

/// The report's pages exported to PDF, as the viewer's Export writes them, and read
/// back as a PDF reader lays out their text (`pdftotext -layout`).
inline QString pdfTextOf(const ReportDocument& doc)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    if (!ExportReportPdf(doc, pdf))
        return QString();
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return QStringLiteral("pdftotext is missing (poppler-utils, installed by scripts/setup.sh)");
    QProcess reader;
    reader.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    reader.waitForFinished(60000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

/// The report viewer is the next modal window: when it opens, what it shows is kept in
/// `shown` and the viewer is closed, as the user closes it.
inline void expectReportShown(ScriptedDialogs& dialogs, ShownReport& shown)
{
    dialogs.expect(QStringLiteral("frmReportViewer"), [&shown](QWidget* w) {
        shown.caption = w->windowTitle();
        for (const auto& p : G.CurrentReport->parameterFields())
            shown.values << p.value().toString();
        shown.text = G.CurrentReport->render().allText();
        static_cast<frmReportViewer*>(w)->cmdClose_Click();
    });
}

/// As `expectReportShown`, the pages' PDF read back kept too.
inline void expectReportPrinted(ScriptedDialogs& dialogs, ShownReport& shown)
{
    dialogs.expect(QStringLiteral("frmReportViewer"), [&shown](QWidget* w) {
        shown.caption = w->windowTitle();
        for (const auto& p : G.CurrentReport->parameterFields())
            shown.values << p.value().toString();
        const ReportDocument doc = G.CurrentReport->render();
        shown.text = doc.allText();
        shown.pdfText = pdfTextOf(doc);
        static_cast<frmReportViewer*>(w)->cmdClose_Click();
    });
}
