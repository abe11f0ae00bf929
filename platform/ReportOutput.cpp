#include "platform/ReportOutput.h"

#include "platform/ReportError.h"
#include "platform/ReportGlyphs.h"

#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QStandardPaths>
#include <memory>
#include <mutex>
#include <zlib.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Qt's PDF writer takes a buffer of megabytes for every page it compresses and frees it
// again. With the C library's defaults that memory goes back to the system after each
// page and is asked for again for the next one, which cost more than drawing the page
// (a month's audit report has some 400 pages). Kept: large blocks come from the heap,
// and the heap keeps a few tens of megabytes free instead of returning them at once.
void KeepPdfBuffersInHeap()
{
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

// The zlib level the PDF writer compresses at on this thread while it writes a report;
// zlib's default elsewhere.
thread_local int t_pdfDeflateLevel = Z_DEFAULT_COMPRESSION;

// A report's PDF compressed at kReportPdfLevel for as long as it lives on this thread.
class ReportPdfCompression {
public:
    ReportPdfCompression() : m_previous(t_pdfDeflateLevel) { t_pdfDeflateLevel = kReportPdfLevel; }
    ~ReportPdfCompression() { t_pdfDeflateLevel = m_previous; }
    ReportPdfCompression(const ReportPdfCompression&) = delete;
    ReportPdfCompression& operator=(const ReportPdfCompression&) = delete;

private:
    int m_previous;
};

} // namespace

// Qt's PDF writer compresses each page at zlib's default level (6) and lets no caller
// choose another. A report's page is some 100 KB of text operators, one per glyph; at
// level 6 compressing them cost as much as drawing them. The program's own
// deflateInit_ (zlib's is the same call with the default window and memory) is the one
// the writer calls: while a report's PDF is written it compresses at kReportPdfLevel,
// a third of the time for a file about a third larger. Everything else compresses as
// it asks.
extern "C" int deflateInit_(z_streamp strm, int level, const char* version, int streamSize)
{
    if (level == Z_DEFAULT_COMPRESSION)
        level = t_pdfDeflateLevel;
    return deflateInit2_(strm, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version, streamSize);
}

// -- shaped texts ----------------------------------------------------------------

struct ReportTextShapes::Shaped {
    bool plain = false;        // false: drawn by QPainter::drawText itself
    QList<QGlyphRun> runs;     // at the layout's origin
    qreal advance = 0;         // as the painter's text layout places an aligned line
    qreal width = 0, height = 0;
};

struct ReportTextShapes::Store {
    std::vector<QHash<QString, Shaped>> byFont; // by the document's font, then text
    std::vector<std::unique_ptr<ReportGlyphs>> glyphs; // by the document's font
};

ReportTextShapes::ReportTextShapes() : m_store(std::make_unique<Store>()) {}
ReportTextShapes::~ReportTextShapes() = default;

namespace {

// Texts the painter's own text drawing takes as they are: no control characters (it
// turns line breaks and tabs into something else) and nothing right to left (it then
// measures the line differently).
bool isPlainText(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u >= 0x0590)
            return false;
    }
    return true;
}

} // namespace

const ReportTextShapes::Shaped& ReportTextShapes::shape(QPainter& painter, const ReportDocument::Text& t)
{
    const QFont& font = painter.font();
    if (size_t(t.font) >= m_store->byFont.size()) {
        m_store->byFont.resize(size_t(t.font) + 1);
        m_store->glyphs.resize(size_t(t.font) + 1);
    }
    QHash<QString, Shaped>& shapes = m_store->byFont[size_t(t.font)];
    auto it = shapes.find(t.text);
    if (it == shapes.end()) {
        Shaped s;
        s.plain = isPlainText(t.text) && !font.underline() && !font.overline() && !font.strikeOut();
        auto& glyphs = m_store->glyphs[size_t(t.font)];
        if (s.plain && !glyphs)
            glyphs = std::make_unique<ReportGlyphs>(font);
        QGlyphRun run;
        double width = 0;
        if (s.plain && glyphs->run(t.text, run, width)) {
            // Latin text glyph after glyph, as the layout measured it: nothing to shape.
            s.runs = {run};
            s.advance = s.width = width;
            s.height = glyphs->ascent() + glyphs->descent();
        } else if (s.plain) {
            // Laid out as the painter lays out one line of text in a rectangle.
            QTextLayout layout(t.text, font);
            QTextOption option;
            option.setTextDirection(painter.layoutDirection());
            option.setAlignment(Qt::AlignLeft);
            option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(0x01000000);
            line.setPosition(QPointF(0, 0));
            layout.endLayout();
            s.advance = line.horizontalAdvance();
            s.width = line.naturalTextWidth();
            s.height = line.ascent() + line.descent(); // as measured for the clip, not rounded up
            s.runs = line.glyphRuns();
            s.plain = line.isValid() && layout.lineCount() == 1 && !s.runs.isEmpty();
        }
        it = shapes.insert(t.text, s);
    }
    return it.value();
}

bool ReportTextShapes::origin(const Shaped& s, const ReportDocument::Text& t, QPointF& at)
{
    if (!s.plain)
        return false;
    const QRectF& r = t.rect;
    qreal boundsOff = 0, lineOff = 0;
    if (t.align & Qt::AlignRight) {
        boundsOff = r.width() - s.width;
        lineOff = r.width() - s.advance;
    } else if (t.align & Qt::AlignHCenter) {
        boundsOff = (r.width() - s.width) / 2;
        lineOff = (r.width() - s.advance) / 2;
    }
    // A text that does not fit is clipped to its rectangle; that is left to drawText.
    if (!r.contains(QRectF(r.x() + boundsOff, r.y(), s.width, s.height)))
        return false;
    at = QPointF(r.x() + lineOff, r.y());
    return true;
}

void ReportTextShapes::draw(QPainter& painter, const ReportDocument::Text& t)
{
    if (t.font >= 0) {
        const Shaped& s = shape(painter, t);
        QPointF at;
        if (origin(s, t, at)) {
            for (const QGlyphRun& run : s.runs)
                painter.drawGlyphRun(at, run);
            return;
        }
    }
    painter.drawText(t.rect, int(t.align | Qt::AlignTop | Qt::TextSingleLine), t.text);
}

ReportGlyphs* ReportTextShapes::table(QPainter& painter, int font)
{
    if (size_t(font) >= m_store->byFont.size()) {
        m_store->byFont.resize(size_t(font) + 1);
        m_store->glyphs.resize(size_t(font) + 1);
    }
    auto& glyphs = m_store->glyphs[size_t(font)];
    if (!glyphs)
        glyphs = std::make_unique<ReportGlyphs>(painter.font());
    return glyphs->bare() ? glyphs.get() : nullptr;
}

void ReportTextShapes::drawLine(QPainter& painter, const ReportDocument::Text* begin, const ReportDocument::Text* end)
{
    if (end - begin < 2 || begin->font < 0) {
        for (const auto* t = begin; t != end; ++t)
            draw(painter, *t);
        return;
    }
    // Each Latin text straight from the font's glyph table, without looking it up among
    // the shaped ones: a long report's line is mostly texts printed once (numbers,
    // amounts, names), and finding or keeping them cost more than their few glyphs.
    ReportGlyphs* glyphs = table(painter, begin->font);
    if (!glyphs) {
        for (const auto* t = begin; t != end; ++t)
            draw(painter, *t);
        return;
    }
    qsizetype length = 0;
    for (const auto* t = begin; t != end; ++t)
        length += t->text.size();
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(length);
    positions.reserve(length);
    const double height = glyphs->ascent() + glyphs->descent();
    for (const auto* t = begin; t != end; ++t) {
        const double width = t->text.isEmpty() ? -1 : glyphs->width(t->text);
        const QRectF& r = t->rect;
        double left = r.x();
        if (t->align & Qt::AlignRight)
            left += r.width() - width;
        else if (t->align & Qt::AlignHCenter)
            left += (r.width() - width) / 2;
        // A text that does not fit is clipped to its rectangle; that is left to draw().
        if (width < 0 || !r.contains(QRectF(left, r.y(), width, height))) {
            draw(painter, *t);
            continue;
        }
        glyphs->append(t->text, left, indexes, positions);
    }
    if (indexes.isEmpty())
        return;
    QGlyphRun line;
    line.setRawFont(glyphs->rawFont());
    line.setGlyphIndexes(indexes);
    line.setPositions(positions);
    painter.drawGlyphRun(QPointF(0, begin->rect.top()), line);
}

void PaintReportPage(QPainter& painter, const ReportDocument& doc, int page, double scale, ReportTextShapes* shapes)
{
    if (page < 0 || page >= doc.pageCount())
        return;
    const ReportDocument::Page& p = doc.pages[page];
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QPen pen(Qt::black);
    pen.setWidthF(ReportDocument::mm(0.2));
    painter.setPen(pen);
    for (const auto& r : p.rules)
        painter.drawLine(r.line);
    int font = -1;
    for (size_t i = 0; i < p.texts.size();) {
        const auto& t = p.texts[i];
        if (t.font != font) {
            font = t.font;
            painter.setFont(doc.fonts[font]);
        }
        if (!shapes) {
            painter.drawText(t.rect, int(t.align | Qt::AlignTop | Qt::TextSingleLine), t.text);
            ++i;
            continue;
        }
        // The texts that follow in the same font at the same height: one printed line.
        size_t j = i + 1;
        while (j < p.texts.size() && p.texts[j].font == t.font && p.texts[j].rect.top() == t.rect.top())
            ++j;
        shapes->drawLine(painter, &p.texts[i], &p.texts[i] + (j - i));
        i = j;
    }
    painter.restore();
}

bool ExportReportPdf(const ReportDocument& doc, const QString& path, const ReportProgress& progress)
{
    KeepPdfBuffersInHeap();
    QPdfWriter writer(path);
    writer.setResolution(int(ReportDocument::DotsPerInch));
    writer.setPageLayout(QPageLayout(doc.pageSize, doc.orientation, QMarginsF()));
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("Brevanta"));
    const ReportPdfCompression compression;
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("The PDF file \"%1\" cannot be written (check the folder and its permissions).")
                              .arg(QDir::toNativeSeparators(path)));
    const double scale = writer.resolution() / ReportDocument::DotsPerInch;
    ReportTextShapes shapes;
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (progress && !progress(p, doc.pageCount())) {
            painter.end();
            QFile::remove(path);
            return false;
        }
        if (p > 0)
            writer.newPage();
        PaintReportPage(painter, doc, p, scale, &shapes);
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("The PDF file \"%1\" could not be finished.").arg(QDir::toNativeSeparators(path)));
    return true;
}

void SetUpPrinter(QPrinter& printer, const ReportDocument& doc)
{
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(doc.pageSize, doc.orientation, QMarginsF()));
    printer.setDocName(doc.title);
    printer.setFromTo(1, doc.pageCount());
}

bool PrintReportPages(const ReportDocument& doc, QPrinter& printer, const ReportProgress& progress)
{
    int from = 1, to = doc.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(doc.pageCount(), printer.toPage() > 0 ? printer.toPage() : to);
    }
    KeepPdfBuffersInHeap();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double scale = printer.resolution() / ReportDocument::DotsPerInch;
    // Texts are drawn as text here: printers' own engines are not all the PDF writer.
    for (int p = from; p <= to; ++p) {
        if (progress && !progress(p - from, to - from + 1)) {
            printer.abort();
            painter.end();
            throw ReportCancelled();
        }
        if (p > from)
            printer.newPage();
        PaintReportPage(painter, doc, p - 1, scale);
    }
    return painter.end();
}

namespace {

class RealPrintService : public ReportPrintService {
public:
    bool print(const ReportDocument& doc, QWidget* parent) override
    {
        QPrinter printer(QPrinter::HighResolution);
        SetUpPrinter(printer, doc);
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Print %1").arg(doc.title));
        dialog.setMinMax(1, doc.pageCount());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (!PrintReportPages(doc, printer, reportProgressService().start(QStringLiteral("Printing..."), parent)))
            throw ReportError(QStringLiteral("The report could not be sent to the printer \"%1\".").arg(printer.printerName()));
        return true;
    }
    bool hasPrinter() const override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }
};

// A progress window with Cancel, shown once the work has taken half a second. Setting
// its value lets the window draw and take the click on Cancel.
class RealProgressService : public ReportProgressService {
public:
    ReportProgress start(const QString& what, QWidget* parent) override
    {
        auto dialog = std::make_shared<QProgressDialog>(what, QStringLiteral("Cancel"), 0, 1, parent);
        dialog->setWindowTitle(parent ? parent->window()->windowTitle() : QString());
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setMinimumDuration(500);
        dialog->setAutoReset(false);
        dialog->setAutoClose(false);
        return [dialog](int done, int total) {
            if (dialog->maximum() != total)
                dialog->setMaximum(total);
            dialog->setValue(done);
            return !dialog->wasCanceled();
        };
    }
};

const char* const kExportFolderKey = "Reports/ExportFolder";

RealPrintService g_realPrint;
ReportPrintService* g_print = nullptr;
RealProgressService g_realProgress;
ReportProgressService* g_progress = nullptr;
SaveFileQuestion g_question;

} // namespace

ReportPrintService& reportPrintService() { return g_print ? *g_print : g_realPrint; }

ReportPrintService* setReportPrintService(ReportPrintService* service)
{
    ReportPrintService* prev = g_print;
    g_print = service;
    return prev;
}

ReportProgressService& reportProgressService() { return g_progress ? *g_progress : g_realProgress; }

ReportProgressService* setReportProgressService(ReportProgressService* service)
{
    ReportProgressService* prev = g_progress;
    g_progress = service;
    return prev;
}

QString AskSaveFileName(QWidget* parent, const QString& suggestedName)
{
    if (g_question)
        return g_question(parent, suggestedName);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Export to PDF"), QDir(ExportFolder()).filePath(suggestedName),
                                        QStringLiteral("PDF files (*.pdf)"));
}

QString ExportFolder()
{
    const QString last = QSettings().value(QLatin1String(kExportFolderKey)).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void RememberExportFolder(const QString& filePath)
{
    QSettings().setValue(QLatin1String(kExportFolderKey), QFileInfo(filePath).absolutePath());
}

void setSaveFileQuestion(SaveFileQuestion question) { g_question = std::move(question); }
