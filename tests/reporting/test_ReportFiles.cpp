// The program's own report files printed with what the hospital stores at its longest:
// result texts that run over several pages, and a clerk's audit of many lines.
#include "data/Globals.h"
#include "platform/ReportOutput.h"
#include "reporting/modReports.h"
#include "tests/support/TestSupport.h"

#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

namespace {

// Database-backed fixture that sets the hospital heading the reports print and points report
// loading at the Reports folder under the directory named by BREVANTA_SOURCE_DIR, so every test
// renders the program's own report files.
class ReportFilesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The tests below pass this name and address as report parameters, so both are set before
        // any case builds its parameter lists.
        G.HospitalName = QStringLiteral("BREVANTA GENERAL HOSPITAL");
        G.HospitalAddress = QStringLiteral("1200 Rizal Avenue, Sta. Cruz");
        SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    }

    // The text of a PDF as a reader gets it.
    static QString pdfText(const ReportDocument& doc)
    {
        // The temporary directory and the PDF in it are removed when the function returns, after
        // pdftotext's output has been read.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        ExportReportPdf(doc, path);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        EXPECT_FALSE(pdftotext.isEmpty()) << "pdftotext is missing (poppler-utils)";
        QProcess p;
        // -layout keeps each printed row's columns on one text line, which the line-end patterns
        // of the figures test rely on; "-" sends the text to standard output instead of to a file.
        p.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        // Waits up to 60 seconds, and the output is read however the process ended, so a failed
        // run shows up as marks missing from the counts below.
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

// A stored text of numbered lines ("<tag>001 ...") as long as the column holds; some
// lines are longer than the printed width and wrap.
QString longText(const QString& tag, int maxChars)
{
    // The filler is longer than 200 characters, so left() always cuts a line to its full width
    // instead of the line ending early.
    static const QString words = QStringLiteral(
        "sinus rhythm with occasional premature ventricular contractions noted during sleep and at rest without pauses "
        "longer than two seconds, no sustained arrhythmia, heart rate variability within normal limits for age");
    QStringList lines;
    int length = 0;
    // Line i starts with the tag and i padded to three digits, e.g. "H001 sinus ...". Every ninth
    // line is cut at 200 characters so it wraps, and the rest at 78. A line is kept only while the
    // running length, counting one newline per line, stays within maxChars: for 250, three
    // 78-character lines reach 237, and a fourth would reach 316, so the text has three lines.
    for (int i = 1;; ++i) {
        const int width = i % 9 == 0 ? 200 : 78;
        const QString line = (QStringLiteral("%1%2 ").arg(tag).arg(i, 3, 10, QLatin1Char('0')) + words).left(width);
        if (length + line.size() + 1 > maxChars)
            break;
        length += line.size() + 1;
        lines << line;
    }
    // Joining n lines adds n-1 newlines, so the text is at most maxChars-1 characters long.
    return lines.join(QLatin1Char('\n'));
}

// Counts newlines plus one, matching how longText joins its lines: "a\nb" gives 2.
int lineCount(const QString& text) { return int(text.count(QLatin1Char('\n'))) + 1; }

// One report to check. name labels failures through SCOPED_TRACE, store inserts its rows, load
// opens the report with its parameters, and texts pairs each line tag with the number of numbered
// lines that must each appear exactly once.
struct LongTextCase {
    const char* name;
    std::function<void()> store; // the saved rows
    std::function<std::shared_ptr<Report>()> load;
    std::vector<std::pair<QString, int>> texts; // tag, lines
};

} // namespace

TEST_F(ReportFilesTest, ALongTextRunsOnToTheNextPagesNeverOverTheFooter)
{
    // Most texts fill up to 8000 characters. The comments and the diagnosis take 1000, and the ECG
    // reading takes 250, which is three lines and just enough for the lines > 2 check below.
    const QString holter = longText(QStringLiteral("H"), 8000);
    const QString findings = longText(QStringLiteral("F"), 8000), interpretation = longText(QStringLiteral("I"), 8000);
    const QString template1 = longText(QStringLiteral("T"), 8000);
    const QString emg[4] = {longText(QStringLiteral("A"), 8000), longText(QStringLiteral("B"), 8000),
                            longText(QStringLiteral("C"), 8000), longText(QStringLiteral("D"), 8000)};
    const QString comments = longText(QStringLiteral("K"), 1000);
    const QString ecgReading = longText(QStringLiteral("R"), 250), diagnosis = longText(QStringLiteral("G"), 1000);
    const QString date = QStringLiteral("2026-03-02 10:00:00");
    // Builds an insert of one result row with ResultID 1 and the given columns, with one "?" per
    // value, so three values give "?, ?, ?". The inner lambda copies table, columns and values, so
    // it can run later from the cases loop after this call has returned.
    auto result = [&](const char* table, const QString& columns, QVariantList values) {
        return [=, this] {
            QString marks;
            for (int i = 0; i < values.size(); ++i)
                marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
            exec(QStringLiteral("INSERT INTO Clinical_Area..%1 (ResultID, RefNum, HospNum, IDNum, %2) VALUES (1, 'R1', "
                                  "'H1', 'A1', %3)")
                       .arg(QLatin1String(table), columns, marks),
                   values);
        };
    };
    // Loads a report with positional parameters, copied into the returned lambda when the case is
    // built.
    auto inOrder = [](const char* file, QVariantList params) {
        return [=] { return LoadReport(ReportPath(QLatin1String(file)), params); };
    };
    const QString name = G.HospitalName, address = G.HospitalAddress;
    QStringList remarks;
    // Forty one-line remarks: "N001 " and so on, followed by longText filler with its newlines
    // turned into spaces and cut to 250 characters. The filler's lowercase x tag cannot match the
    // uppercase marks counted below.
    for (int i = 0; i < 40; ++i) {
        QString remark = QStringLiteral("N%1 ").arg(i + 1, 3, 10, QLatin1Char('0')) + longText(QStringLiteral("x"), 400);
        remarks << remark.replace(QLatin1Char('\n'), QLatin1Char(' ')).left(250);
    }

    // store runs per case with no cleanup in between, so rows stored by one case stay in the
    // database for the cases after it.
    const LongTextCase cases[] = {
        {"ECGHolter.rpt",
         [&] {
             // The Encoder value matches the named ENCODER parameter this case loads with.
             exec(QStringLiteral("INSERT INTO Clinical_Area..tbECGHolterPrint (Encoder, PatientName, ResultDate, "
                                   "FinalReport, ReaderName) VALUES ('1002', 'DELA CRUZ, JUAN', ?, ?, 'DR. REYES, M.D.')"),
                    {date, holter});
         },
         [] { return LoadReportByName(ReportPath(QStringLiteral("ECGHolter.rpt")), {{QStringLiteral("ENCODER"), QStringLiteral("1002")}}); },
         {{QStringLiteral("H"), lineCount(holter)}}},
        {"StandardResults.rpt", result("tbStandardResults", QStringLiteral("Findings, Interpretation, VerifiedDate"),
                                       {findings, interpretation, date}),
         inOrder("StandardResults.rpt", {name, address, 1}),
         {{QStringLiteral("F"), lineCount(findings)}, {QStringLiteral("I"), lineCount(interpretation)}}},
        {"StandardResults.rpt (template result)",
         [&] {
             // ResultID '7' matches the 7 passed to the report, and the template text goes in as a
             // parameter rather than a stored column.
             exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericResults (HospNum, Idnum, ResultID, Refnum, "
                                   "ExamID, VerifiedDate) VALUES ('H1', 'A1', '7', 'R1', 'X1', ?)"),
                    {date});
         },
         inOrder("StandardResults.rpt", {name, address, 7, template1}),
         {{QStringLiteral("T"), lineCount(template1)}}},
        {"EEGResults.rpt", result("tbEEGResults", QStringLiteral("Findings, Interpretation"), {findings, interpretation}),
         inOrder("EEGResults.rpt", {1, QStringLiteral("03/02/2026"), name, address}),
         {{QStringLiteral("F"), lineCount(findings)}, {QStringLiteral("I"), lineCount(interpretation)}}},
        {"EMGResults.rpt",
         result("tbEMGResults", QStringLiteral("Findings1, Findings2, Findings3, Findings4, Interpretation"),
                {emg[0], emg[1], emg[2], emg[3], interpretation}),
         inOrder("EMGResults.rpt", {1, QStringLiteral("03/02/2026"), name, address}),
         {{QStringLiteral("A"), lineCount(emg[0])}, {QStringLiteral("B"), lineCount(emg[1])}, {QStringLiteral("C"), lineCount(emg[2])},
          {QStringLiteral("D"), lineCount(emg[3])}, {QStringLiteral("I"), lineCount(interpretation)}}},
        {"OAEResults.rpt", result("tbOAEResults", QStringLiteral("FirstRightEar, FirstLeftEar, Comments"), {1, 0, comments}),
         inOrder("OAEResults.rpt", {1, 1, QStringLiteral("03/02/2026"), name, address}),
         {{QStringLiteral("K"), lineCount(comments)}}},
        {"ECGResult.rpt",
         [&] {
             exec(QStringLiteral("INSERT INTO Clinical_Area..tbECGLogBook (RequestNum, HospNum, IdNum, UserID) "
                                   "VALUES ('E1', 'H1', 'A1', '1002')"));
             exec(QStringLiteral("INSERT INTO Clinical_Area..tbECGResultPrint (Encoder, PatientName, ResultDate, "
                                   "Interpretation, ReaderName) VALUES ('1002', 'DELA CRUZ, JUAN', ?, ?, 'DR. REYES')"),
                    {date, ecgReading});
             // The diagnosis row shares RequestNum E1 with the log book row and with the one
             // parameter ECGResult.rpt is loaded with.
             exec(QStringLiteral("INSERT INTO Clinical_Area..tbHrtECG (RequestNum, diagnosis) VALUES ('E1', ?)"), {diagnosis});
         },
         inOrder("ECGResult.rpt", {QStringLiteral("E1")}),
         {{QStringLiteral("R"), lineCount(ecgReading)}, {QStringLiteral("G"), lineCount(diagnosis)}}},
        {"GenericNurseRequestForm.rpt",
         [&] {
             // One request line per remark, with ItemIDs 100 to 139, all under request Q1, the
             // number the report is loaded with.
             for (int i = 0; i < remarks.size(); ++i)
                 exec(QStringLiteral("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, "
                                       "ItemID, Description, Quantity, Stat, Remarks) VALUES ('Q1', 'A1', 'LB', ?, ?, 1, "
                                       "'N', ?)"),
                        {QStringLiteral("%1").arg(100 + i), QStringLiteral("COMPLETE BLOOD COUNT WITH PLATELET COUNT"),
                         remarks[i]});
         },
         inOrder("GenericNurseRequestForm.rpt", {QStringLiteral("A1"), QStringLiteral("Q1"), name, address}),
         {{QStringLiteral("N"), int(remarks.size())}}},
    };

    // For each case, stores its rows and renders the report. Layout is then checked page by page,
    // and the line marks are counted over the whole document.
    for (const LongTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.store();
        const ReportDocument doc = c.load()->render();
        ASSERT_GE(doc.pageCount(), 1);
        // A 7-point size converted to pixels at the document's resolution (72 points per inch).
        // Only text of this size may stand below the footer rule.
        const int footerPixels = int(std::lround(7 / 72.0 * ReportDocument::DotsPerInch));
        // Every page: the body stays above the footer's rule, and below it stands only
        // the footer's small print.
        for (int p = 0; p < doc.pageCount(); ++p) {
            const auto& page = doc.pages[p];
            ASSERT_FALSE(page.rules.empty());
            // The lowest rule on the page is taken as the footer's rule.
            double footerRule = 0;
            for (const auto& r : page.rules)
                footerRule = std::max(footerRule, r.line.y1());
            for (const auto& t : page.texts) {
                EXPECT_LE(t.rect.bottom(), doc.size.height()) << "page " << p + 1 << ": " << t.text.toStdString();
                // Text starting above the rule must end on it, within half a pixel for rounding.
                // Text starting at or below the rule must be in the footer's size.
                if (t.rect.top() < footerRule)
                    EXPECT_LE(t.rect.bottom(), footerRule + 0.5) << "page " << p + 1 << ": " << t.text.toStdString();
                else
                    EXPECT_EQ(doc.fonts[t.font].pixelSize(), footerPixels) << "page " << p + 1 << ": " << t.text.toStdString();
            }
        }
        // Every stored line printed once, and the PDF says so too.
        const QString text = pdfText(doc);
        // Both the PDF read back and the rendered document's own text are counted, so a line lost
        // in export is caught as well as one lost in layout.
        const QString all = doc.allText();
        for (const auto& [tag, lines] : c.texts) {
            ASSERT_GT(lines, 2);
            for (int i = 1; i <= lines; ++i) {
                // \b keeps a mark from matching inside a longer word. A count of exactly one
                // catches a line dropped at a page break as well as a line repeated on the next
                // page.
                const QRegularExpression mark(QStringLiteral("\\b%1%2\\b").arg(tag).arg(i, 3, 10, QLatin1Char('0')));
                EXPECT_EQ(text.count(mark), 1) << tag.toStdString() << i;
                EXPECT_EQ(all.count(mark), 1) << tag.toStdString() << i;
            }
        }
    }
}

TEST_F(ReportFilesTest, AuditPagesRepeatTheRevenueHeadingAndTheGrandTotalKeepsItsLines)
{
    // A long first revenue, then a second one growing a line at a time: its heading
    // comes back on every page it runs on to, and the grand total, wherever the page
    // breaks, shares its page with the last lines.
    exec(QStringLiteral("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName) VALUES ('ZA', 'ZETA ALPHA'), "
                        "('ZB', 'ZETA BETA')"));
    // Each call adds one debit line of 150 for the revenue. ItemIDs cycle through 900 to 939, the
    // description (e.g. "ITEM ZA007" for i 7) is unique per line, and RefNum pads i to seven
    // digits, e.g. G0000007C.
    auto line = [&](const QString& revenue, int i) {
        exec(QStringLiteral("INSERT INTO Billing..tbBillDailyBill (HospNum, IDNum, ItemID, RevenueID, Description, "
                            "Quantity, Amount, TransDate, DRCR, UserID, RefNum) VALUES ('H1', 'A1', ?, ?, ?, 1, 150, ?, "
                            "'D', '1002', ?)"),
             {QString::number(900 + i % 40), revenue, QStringLiteral("ITEM %1%2").arg(revenue).arg(i, 3, 10, QLatin1Char('0')),
              QStringLiteral("2026-03-02 08:00:00"), QStringLiteral("G%1C").arg(i, 7, 10, QLatin1Char('0'))});
    };
    // Adds 130 ZA lines, numbered 000 to 129. The per-revenue report must run to at least three
    // pages with them, as asserted below.
    for (int i = 0; i < 130; ++i)
        line(QStringLiteral("ZA"), i);
    // Files whose names start with "All" take the date range, user and heading. The others are
    // also given revenue ZA.
    auto print = [&](const char* file) {
        const QVariantList all = {QStringLiteral("2026/03/01"), QStringLiteral("2026/03/31"), QStringLiteral("1002"), G.HospitalName,
                                  G.HospitalAddress, QStringLiteral("Audit Report"), QStringLiteral("MARIA SANTOS")};
        const QVariantList one = {QStringLiteral("2026/03/01"), QStringLiteral("2026/03/31"), QStringLiteral("ZA"),
                                  QStringLiteral("MARIA SANTOS"), G.HospitalName, G.HospitalAddress, QStringLiteral("ZA AUDIT")};
        return LoadReport(ReportPath(QLatin1String(file)), QLatin1String(file).startsWith(QLatin1String("All")) ? all : one)->render();
    };

    // Every page of the single-revenue report must carry the ZA heading on a line of its own.
    const ReportDocument single = print("PerRevenueTransactions.rpt");
    ASSERT_GE(single.pageCount(), 3);
    for (int p = 0; p < single.pageCount(); ++p)
        EXPECT_TRUE(single.pageText(p).contains(QStringLiteral("\nZA - ZETA ALPHA\n"))) << "page " << p + 1;

    // Counts the runs where the page holding the grand total lacks the newest ZB line.
    int lonely = 0;
    // Growing ZB from 1 to 60 lines moves the last page break through many positions, and each
    // position is checked for headings and for the grand total's page.
    for (int n = 1; n <= 60; ++n) {
        line(QStringLiteral("ZB"), n);
        const ReportDocument doc = print("AllRevenueTransactions.rpt");
        for (int p = 0; p < doc.pageCount(); ++p) {
            const QString page = doc.pageText(p);
            if (page.contains(QStringLiteral("ITEM ZA")))
                EXPECT_TRUE(page.contains(QStringLiteral("\nZA - ZETA ALPHA\n"))) << n << ", page " << p + 1;
            if (page.contains(QStringLiteral("ITEM ZB")))
                EXPECT_TRUE(page.contains(QStringLiteral("\nZB - ZETA BETA\n"))) << n << ", page " << p + 1;
        }
        const QString last = doc.pageText(doc.pageCount() - 1);
        ASSERT_TRUE(last.contains(QStringLiteral("GRAND TOTAL"))) << n;
        // The newest line is padded like the others, e.g. ITEM ZB007 for n 7.
        if (!last.contains(QStringLiteral("ITEM ZB%1").arg(n, 3, 10, QLatin1Char('0'))))
            ++lonely;
        // The total is every line at 150: for n 1, 131 lines give 19,650.00, grouped as English
        // prints it.
        const QString total = QLocale(QLocale::English).toString((130 + n) * 150.0, 'f', 2);
        EXPECT_TRUE(last.contains(QStringLiteral("%1 line(s) | GRAND TOTAL | %2").arg(130 + n).arg(total))) << n;
    }
    EXPECT_EQ(lonely, 0);
}

// The largest figures the charge windows take (a quantity of ten digits, an amount of
// 9,999,999,999.99) and a total of two such amounts, on the charge slip, the assessment
// slip and the credit memo advice: each figure whole on the line of its item, as the
// slip's PDF reads back.
TEST_F(ReportFilesTest, TheLargestFiguresTheWindowsTakeArePrintedWholeOnTheirLines)
{
    // One stored item, with its quantity and price kept as the text typed.
    struct Line {
        const char* code;
        const char* description;
        const char* quantity;
        const char* price;
    };
    // Both lines come to the same amount, 9999999999.99: once as a ten-digit quantity at price 1,
    // once as quantity 1 at the largest price.
    const Line lines[] = {{"101", "CHEST PA", "9999999999", "1"}, {"102", "CHEST LATERAL", "1", "9999999999.99"}};
    // Each item goes into three tables with the same code, description, quantity and amount. These
    // are the daily bill under RefNum G9000C, the cash assessment under GC9000 with OR 0049000,
    // and credit memo advice OP90 on that OR, whose unit price is the item's own price.
    for (const Line& l : lines) {
        const QVariantList values = {QString::fromLatin1(l.code), QString::fromLatin1(l.description),
                                     QString::fromLatin1(l.quantity), QStringLiteral("9999999999.99")};
        exec(QStringLiteral("INSERT INTO Billing..tbBillDailyBill (HospNum, IDNum, ItemID, RevenueID, Description, Quantity, "
                            "Amount, TransDate, DRCR, UserID, RefNum) VALUES ('H1', 'A1', ?, 'XR', ?, ?, ?, "
                            "'2026-03-10 09:00:00', 'D', '1002', 'G9000C')"),
             values);
        exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, HospNum, IdNum, PatientName, RevenueID, "
                            "ItemID, Description, Quantity, Amount, UserID, RecordStatus, ORNumber) VALUES ('GC9000', "
                            "'2026-03-10 09:00:00', 'H1', 'A1B', 'PATIENT, ONE', 'XR', ?, ?, ?, ?, '1002', '1', '0049000')"),
             values);
        exec(QStringLiteral("INSERT INTO Billing..tbCashCMAdvise (CMAdviceNumber, TransDate, RevenueID, ItemID, ORNumber, "
                            "PatientName, UnitPrice, Quantity, Amount, UserID) VALUES ('OP90', '2026-03-11 09:00:00', 'XR', ?, "
                            "'0049000', 'PATIENT, ONE', ?, ?, ?, '1002')"),
             {values[0], QString::fromLatin1(l.price), values[2], values[3]});
    }
    struct Slip {
        const char* file;
        QVariantList values;
    };
    // The two charge slips differ in the reference, the patient ID and the fifth value. The credit
    // memo slip is found by its OR number and advice number.
    const Slip slips[] = {
        {"ChargeSlipNew.rpt", {G.HospitalName, G.HospitalAddress, "G9000C", "A1", "0", "ORIGINAL COPY"}},
        {"ChargeSlipNew.rpt", {G.HospitalName, G.HospitalAddress, "GC9000", "A1B", "1", "ORIGINAL COPY"}},
        {"CashCM_Slip.rpt", {"0049000", "OP90"}},
    };
    for (const Slip& s : slips) {
        // Labels failures with the third value, the reference, or with the advice number for the
        // two-value credit memo slip.
        SCOPED_TRACE(s.values[s.values.size() > 2 ? 2 : 1].toString().toStdString());
        // Each pattern requires the figures in full, with thousands grouping and nothing after
        // them on the line. The total is 9,999,999,999.99 twice, 19,999,999,999.98.
        const QString text = pdfText(LoadReport(ReportPath(QLatin1String(s.file)), s.values)->render());
        for (const char* printed : {"CHEST PA\\s+9,999,999,999\\s+1\\.00\\s+9,999,999,999\\.99\\s*$",
                                    "CHEST LATERAL\\s+1\\s+9,999,999,999\\.99\\s+9,999,999,999\\.99\\s*$",
                                    "(TOTAL|Total)\\s+19,999,999,999\\.98\\s*$"})
            EXPECT_TRUE(QRegularExpression(QString::fromLatin1(printed), QRegularExpression::MultilineOption)
                            .match(text)
                            .hasMatch())
                << printed << "\n" << text.toStdString();
    }
}
