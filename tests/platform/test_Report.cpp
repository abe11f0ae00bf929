/*
 * Tests the text report engine from end to end against a small charges table. Covered are parsing
 * report files, binding parameters, running queries over a connection, grouping rows with
 * subtotals and an outline tree, paging, wrapping cells, PDF export, evaluating expressions, and
 * painting and compressing output. The ReportTest fixture creates and fills its table in SetUp.
 * Each test then builds a Report from text through report(), sets parameters and calls render(),
 * then compares the ReportDocument's page lines or text. Failures are checked by catching
 * ReportError and matching its message. The last two tests build a ReportDocument by hand with
 * linesPage and check painting and the PDF writer without any data.
 */
#include "platform/Report.h"
#include "platform/ReportError.h"
#include "platform/ReportExpression.h"
#include "platform/ReportOutput.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <zlib.h>

namespace {

// A department's charges: two departments, one with three lines, one with one.
class ReportTest : public DbTest {
protected:
    // The reports here read tables of the test's own.
    TestsOwnSql own;
    // The base set-up runs before the table is created, so the table and its rows go onto whatever
    // database the base prepares.
    void SetUp() override
    {
        DbTest::SetUp();
        // IDNum is text, so an ID holding a quote, such as O'BRIEN, can be stored and matched.
        exec(QStringLiteral("CREATE TABLE Clinical_Area..tbTestCharge (IDNum VARCHAR(10), Dept VARCHAR(5), "
                            "Item VARCHAR(60), Amount REAL, Discount REAL)"));
        // Patient 1001 has three LB lines and one XR line, and O'BRIEN has one XR line. Only
        // URINALYSIS carries a discount (20), which is what the italic "less" line in
        // chargesReport tests.
        const QVariantList rows[] = {
            {QStringLiteral("1001"), QStringLiteral("LB"), QStringLiteral("COMPLETE BLOOD COUNT"), 250.0, 0.0},
            {QStringLiteral("1001"), QStringLiteral("LB"), QStringLiteral("URINALYSIS"), 120.0, 20.0},
            {QStringLiteral("1001"), QStringLiteral("LB"), QStringLiteral("LIPID PROFILE"), 850.5, 0.0},
            {QStringLiteral("1001"), QStringLiteral("XR"), QStringLiteral("CHEST PA"), 350.0, 0.0},
            {QStringLiteral("O'BRIEN"), QStringLiteral("XR"), QStringLiteral("KUB"), 400.0, 0.0},
        };
        for (const auto& r : rows)
            exec(QStringLiteral("INSERT INTO Clinical_Area..tbTestCharge VALUES (?, ?, ?, ?, ?)"), r);
    }

    // The fixed path makes error messages name "Charges.rpt". Tests that need an unconnected
    // report reset the connection themselves after this.
    std::shared_ptr<Report> report(const QString& body)
    {
        auto r = Report::fromText(body, QStringLiteral("/reports/Charges.rpt"));
        r->setConnection(&db());
        return r;
    }

    // The query selects one patient's lines through the PatientID parameter and reads the table
    // location given under [Tables] as {Charges}. Net is Amount minus Discount, so URINALYSIS nets
    // 120 - 20 = 100. Rows are grouped by Dept, and extra is appended after the last section.
    static QString chargesReport(const QString& extra = QString())
    {
        return QStringLiteral(R"([Report]
Title = Charges
Margins = 10
[Parameters]
HospitalName =
PatientID =
CopyLabel = "ORIGINAL COPY"
[Tables]
Charges = Clinical_Area.dbo.tbTestCharge
[Query]
SELECT Dept, Item, Amount, Discount FROM {Charges} WHERE IDNum = {?PatientID} ORDER BY Dept, Item
[Formulas]
Net = {Amount} - {Discount}
[Columns]
Item    90 left
Amount  30 right #,##0.00
Net     30 right #,##0.00
[Group Department]
By = {Dept}
Tree = "Department " & {Dept}
[PageHeader]
bold center | {?HospitalName}
center | {HospitalName} / {HospitalAddress}
right | {?CopyLabel}
[GroupHeader Department]
bold | {Dept}
[Detail]
| {Item} | {Amount} | {@Net}
italic when {Discount} > 0 | | less {Format(Discount, "0.00")}
[GroupFooter Department]
italic | Subtotal {Dept} ({Count()}) | {Sum(Amount)} | {Sum(@Net)}
[ReportFooter]
bold | Total | {Sum(Amount)} | {Sum(@Net)}
[PageFooter]
right | Page {PageNumber} of {TotalPages}
)") + extra;
    }
};

TEST_F(ReportTest, PrintsParametersRowsGroupSubtotalsAndTotals)
{
    auto r = report(chargesReport());
    r->HospitalName = QStringLiteral("BREVANTA GENERAL HOSPITAL");
    r->HospitalAddress = QStringLiteral("MANILA");
    r->parameterField(QStringLiteral("HospitalName"))->setValue(QStringLiteral("PARAM HOSPITAL"));
    r->parameterField(QStringLiteral("PatientID"))->setValue(QStringLiteral("1001"));
    // Four rows fit on one page, so the whole result is checked on page 0.
    const ReportDocument doc = r->render();

    ASSERT_EQ(doc.pageCount(), 1);
    const auto lines = doc.pageLines(0);
    // {?HospitalName} reads the parameter while {HospitalName} reads the report's own field, hence
    // the two different names. LB subtotals are 250 + 850.5 + 120 = 1,220.50 and net 250 + 850.5 +
    // 100 = 1,200.50. Adding XR's 350 gives the totals of 1,570.50 and 1,550.50.
    const QStringList expected = {
        QStringLiteral("PARAM HOSPITAL"),
        QStringLiteral("BREVANTA GENERAL HOSPITAL / MANILA"),
        QStringLiteral("ORIGINAL COPY"),
        QStringLiteral("LB"),
        QStringLiteral("COMPLETE BLOOD COUNT | 250.00 | 250.00"),
        QStringLiteral("LIPID PROFILE | 850.50 | 850.50"),
        QStringLiteral("URINALYSIS | 120.00 | 100.00"),
        QStringLiteral("less 20.00"),
        QStringLiteral("Subtotal LB (3) | 1,220.50 | 1,200.50"),
        QStringLiteral("XR"),
        QStringLiteral("CHEST PA | 350.00 | 350.00"),
        QStringLiteral("Subtotal XR (1) | 350.00 | 350.00"),
        QStringLiteral("Total | 1,570.50 | 1,550.50"),
        QStringLiteral("Page 1 of 1"),
    };
    QStringList got;
    // A page line holds only the texts actually printed, so the discount line with its empty first
    // cell joins to just "less 20.00".
    for (const auto& l : lines)
        got << l.join(QStringLiteral(" | "));
    EXPECT_EQ(got, expected);

    // One tree entry is made per Department group, labelled by its Tree expression, and entries
    // keep the order they were printed in down the page.
    ASSERT_EQ(doc.tree.size(), 2u);
    EXPECT_EQ(doc.tree[0].label, QStringLiteral("Department LB"));
    EXPECT_EQ(doc.tree[1].label, QStringLiteral("Department XR"));
    EXPECT_LT(doc.tree[0].y, doc.tree[1].y);
}

TEST_F(ReportTest, OnlyPlainTableNamesOfTheHospitalsDatabasesReachAQuery)
{
    // Each location is marked with whether it must be accepted. A database name in other letter
    // case, and an empty schema between two dots, still count as plain names.
    const struct {
        const char* location;
        bool plain;
    } cases[] = {
        {"Clinical_Area.dbo.tbTestCharge", true},
        {"CLINICAL_AREA..tbTestCharge", true},
        {"Clinical_Area.dbo.tbTestCharge; DELETE FROM Clinical_Area..tbTestCharge", false},
        {"Clinical_Area.dbo.tbTestCharge WHERE 1=0 --", false},
        {"master.dbo.sysobjects", false},
        {"(SELECT * FROM Clinical_Area..tbTestCharge)", false},
    };
    for (const auto& c : cases) {
        auto r = report(chargesReport());
        // The location is changed after parsing, so the check has to happen when the report
        // renders, not only when it is read.
        r->tables()[0].location = QString::fromLatin1(c.location); // as the program or the settings may set it
        r->parameterField(QStringLiteral("PatientID"))->setValue(QStringLiteral("1001"));
        if (c.plain) {
            EXPECT_TRUE(r->render().pageText(0).contains(QStringLiteral("URINALYSIS"))) << c.location;
        } else {
            try {
                // A refused location must throw before any rows print; reaching the next line
                // means the location was used.
                r->render();
                ADD_FAILURE() << c.location << " was used";
            } catch (const ReportError& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("Charges.rpt"))) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QStringLiteral("not a plain table name"))) << e.message().toStdString();
            }
        }
    }
    // All five rows remain, so none of the text appended to a refused location was run against the
    // table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbTestCharge")).toInt(), 5);
}

TEST_F(ReportTest, ParametersAreBoundNotPasted)
{
    // A value with a quote is a value: it finds its row and breaks nothing.
    auto r = report(chargesReport());
    // The quote inside the value is matched as part of the ID, so O'BRIEN's single KUB row is
    // found.
    r->parameterField(QStringLiteral("PatientID"))->setValue(QStringLiteral("O'BRIEN"));
    EXPECT_TRUE(r->render().pageText(0).contains(QStringLiteral("KUB | 400.00")));

    // The whole string is compared as one ID. No row has it, so no rows print and both totals are
    // 0.00.
    r->parameterField(QStringLiteral("PatientID"))->setValue(QStringLiteral("1001' OR '1'='1"));
    const QString text = r->render().pageText(0);
    EXPECT_FALSE(text.contains(QStringLiteral("KUB")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total | 0.00 | 0.00")));
}

TEST_F(ReportTest, LongReportsBreakIntoPagesWithRepeatedHeaders)
{
    // Adds 120 rows for patient 2002, numbered ITEM 000 to 099 in LB and ITEM 100 to 119 in XR, at
    // 10 each. Zero padding makes ORDER BY Item keep numeric order.
    for (int i = 0; i < 120; ++i)
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbTestCharge VALUES ('2002', ?, ?, 10, 0)"),
             {i < 100 ? QStringLiteral("LB") : QStringLiteral("XR"), QStringLiteral("ITEM %1").arg(i, 3, 10, QLatin1Char('0'))});
    QString text = chargesReport();
    // RepeatHeader and NewPage are added to the group, so LB's heading repeats on each page it
    // spans and XR starts on a fresh page.
    text.replace(QStringLiteral("Tree = \"Department \" & {Dept}"),
                 QStringLiteral("Tree = \"Department \" & {Dept}\nRepeatHeader = yes\nNewPage = yes"));
    auto r = report(text);
    r->parameterField(QStringLiteral("HospitalName"))->setValue(QStringLiteral("HOSP"));
    r->parameterField(QStringLiteral("PatientID"))->setValue(QStringLiteral("2002"));
    const ReportDocument doc = r->render();

    // 120 rows must run over at least three pages.
    ASSERT_GE(doc.pageCount(), 3);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const auto lines = doc.pageLines(p);
        // The first line of every page is the page header's bold hospital name, and the last line
        // is the page footer with the final page count.
        EXPECT_EQ(lines.front().join(QString()), QStringLiteral("HOSP"));
        EXPECT_EQ(lines.back().join(QString()), QStringLiteral("Page %1 of %2").arg(p + 1).arg(doc.pageCount()));
    }
    // The laboratory runs over several pages, its header on top of each; the x-ray
    // group starts a page of its own.
    int xrayPage = -1;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QString page = doc.pageText(p);
        // Only the XR group contains ITEM 100. Its page must hold no LB row and no LB heading,
        // which is the group header standing alone on its line.
        if (page.contains(QStringLiteral("ITEM 100"))) {
            xrayPage = p;
            EXPECT_FALSE(page.contains(QStringLiteral("ITEM 099")));
            EXPECT_FALSE(page.contains(QStringLiteral("\nLB\n")));
        } else if (page.contains(QStringLiteral("ITEM"))) {
            EXPECT_TRUE(page.contains(QStringLiteral("\nLB\n"))) << "page " << p + 1;
        }
    }
    // XR cannot start on the first page because LB's 100 rows come before it.
    ASSERT_GT(xrayPage, 0);
    ASSERT_EQ(doc.tree.size(), 2u);
    EXPECT_EQ(doc.tree[0].page, 0);
    EXPECT_EQ(doc.tree[1].page, xrayPage);
    // The report footer on the last page totals 120 × 10 = 1,200.00.
    EXPECT_TRUE(doc.pageText(doc.pageCount() - 1).contains(QStringLiteral("Total | 1,200.00")));
    // Every row printed once, in order.
    QString all = doc.allText();
    int last = -1;
    // Each row's first appearance must come after the previous row's, so no row is missing or out
    // of order.
    for (int i = 0; i < 120; ++i) {
        const int at = int(all.indexOf(QStringLiteral("ITEM %1 |").arg(i, 3, 10, QLatin1Char('0'))));
        ASSERT_GT(at, last) << i;
        last = at;
    }
}

TEST_F(ReportTest, AGroupFooterNeverStandsOnAPageWithoutRows)
{
    // However many rows the group has, the page its subtotal prints on shows at least
    // its last row: the footer never starts a page after a repeated heading.
    for (int i = 0; i < 100; ++i)
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbTestCharge VALUES ('3003', 'LB', ?, 10, 0)"),
             {QStringLiteral("ITEM %1").arg(i, 3, 10, QLatin1Char('0'))});
    QString text = chargesReport();
    // Adds an UpTo parameter; the condition Item < UpTo then keeps ITEM 000 to ITEM n-1, exactly n
    // rows.
    text.replace(QStringLiteral("PatientID =\n"), QStringLiteral("PatientID =\nUpTo =\n"));
    text.replace(QStringLiteral("WHERE IDNum = {?PatientID}"), QStringLiteral("WHERE IDNum = {?PatientID} AND Item < {?UpTo}"));
    text.replace(QStringLiteral("Tree = \"Department \" & {Dept}"), QStringLiteral("Tree = \"Department \" & {Dept}\nRepeatHeader = yes"));
    int split = 0;
    // Sweeping n from 30 to 100 moves the subtotal across the end of a page, including the case
    // where it would otherwise fall just after a repeated heading.
    for (int n = 30; n <= 100; ++n) {
        auto r = report(text);
        r->parameterField(QStringLiteral("PatientID"))->setValue(QStringLiteral("3003"));
        r->parameterField(QStringLiteral("UpTo"))->setValue(QStringLiteral("ITEM %1").arg(n, 3, 10, QLatin1Char('0')));
        const ReportDocument doc = r->render();
        split = std::max(split, doc.pageCount());
        for (int p = 0; p < doc.pageCount(); ++p) {
            const QString page = doc.pageText(p);
            // Wherever the subtotal prints, the group's last row, ITEM n-1, must print on the same
            // page.
            if (page.contains(QStringLiteral("Subtotal LB")))
                EXPECT_TRUE(page.contains(QStringLiteral("ITEM %1 |").arg(n - 1, 3, 10, QLatin1Char('0'))))
                    << n << " rows, page " << p + 1;
        }
        EXPECT_TRUE(doc.allText().contains(QStringLiteral("Subtotal LB (%1)").arg(n))) << n;
    }
    // At least one n in the sweep must produce more than one page, or the check above never met a
    // page break.
    EXPECT_GE(split, 2);   // the range runs over a page break
}

TEST_F(ReportTest, AGroupHeadingNeverEndsAPageWithoutItsFirstRow)
{
    // A long laboratory group pushes the x-ray group, one row and its subtotal, down the
    // page until its heading lands at the page's foot: the heading then goes over with
    // its row instead of standing alone.
    for (int i = 0; i < 100; ++i)
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbTestCharge VALUES ('3003', 'LB', ?, 10, 0)"),
             {QStringLiteral("ITEM %1").arg(i, 3, 10, QLatin1Char('0'))});
    // A single XR row follows the LB rows, so its heading, row and subtotal are pushed down as n
    // grows.
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbTestCharge VALUES ('3003', 'XR', 'CHEST PA', 350, 0)"));
    QString text = chargesReport();
    text.replace(QStringLiteral("PatientID =\n"), QStringLiteral("PatientID =\nUpTo =\n"));
    text.replace(QStringLiteral("WHERE IDNum = {?PatientID}"),
                 QStringLiteral("WHERE IDNum = {?PatientID} AND (Dept = 'XR' OR Item < {?UpTo})"));
    text.replace(QStringLiteral("Tree = \"Department \" & {Dept}"), QStringLiteral("Tree = \"Department \" & {Dept}\nRepeatHeader = yes"));
    int pages = 0;
    for (int n = 30; n <= 100; ++n) {
        auto r = report(text);
        r->parameterField(QStringLiteral("PatientID"))->setValue(QStringLiteral("3003"));
        r->parameterField(QStringLiteral("UpTo"))->setValue(QStringLiteral("ITEM %1").arg(n, 3, 10, QLatin1Char('0')));
        const ReportDocument doc = r->render();
        pages = std::max(pages, doc.pageCount());
        int headings = 0;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const QString page = doc.pageText(p);
            // Only pages showing the XR heading matter, and each must also show its CHEST PA row.
            if (!page.contains(QStringLiteral("\nXR\n")))
                continue;
            ++headings;
            EXPECT_TRUE(page.contains(QStringLiteral("CHEST PA |"))) << n << " rows before it, page " << p + 1;
        }
        // With a single row, the XR heading must print exactly once, never left behind at the foot
        // of a page and repeated on the next.
        EXPECT_EQ(headings, 1) << n;
        EXPECT_TRUE(doc.allText().contains(QStringLiteral("Subtotal XR (1)"))) << n;
    }
    EXPECT_GE(pages, 2); // the range runs over a page break
}

TEST_F(ReportTest, NestedGroupsAndTheTree)
{
    // There is no [Columns] section, so each band line is a single cell. Sort = descending puts
    // O'BRIEN before 1001 although the query orders ascending.
    auto r = report(QStringLiteral(R"([Report]
[Query]
SELECT IDNum, Dept, Item, Amount FROM Clinical_Area..tbTestCharge ORDER BY IDNum, Dept
[Group Patient]
By = {IDNum}
Sort = descending
[Group Dept]
By = {Dept}
[GroupFooter Dept]
| {IDNum}/{Dept}: {Sum(Amount)}
[GroupFooter Patient]
| {IDNum}: {Count()}
)"));
    const ReportDocument doc = r->render();
    // Sums without a format print as plain numbers, such as 1220.5. The Patient footer follows the
    // footers of its inner Dept groups.
    EXPECT_EQ(doc.pageText(0), QStringLiteral("O'BRIEN/XR: 400\nO'BRIEN: 1\n1001/LB: 1220.5\n1001/XR: 350\n1001: 4"));
    ASSERT_EQ(doc.tree.size(), 2u);
    // The tree nests: each patient is a top-level node and its departments are its children, so
    // 1001 has LB and then XR.
    EXPECT_EQ(doc.tree[0].label, QStringLiteral("O'BRIEN"));
    ASSERT_EQ(doc.tree[1].children.size(), 2u);
    EXPECT_EQ(doc.tree[1].children[1].label, QStringLiteral("XR"));
}

TEST_F(ReportTest, LongTextWrapsAndRunsIntoEmptyCells)
{
    // Three columns of 20 mm each, with an empty [Detail] so that only the report header prints.
    auto r = report(QStringLiteral(R"([Report]
[Columns]
A 20 left
B 20 left
C 20 right
[Detail]
[ReportHeader]
| A TEXT THAT RUNS ON | | 5
| | | A TEXT RUNNING LEFT
| TITLE | | PAGE 10 OF 230
| WORDS THAT DO NOT FIT IN A CELL | x
)"));
    const auto lines = r->render().pageLines(0);
    ASSERT_GE(lines.size(), 5u);
    // The long text in column A runs on into the empty column B and still shares the line with C's
    // "5".
    EXPECT_EQ(lines[0], (QStringList{QStringLiteral("A TEXT THAT RUNS ON"), QStringLiteral("5")}));
    // Right-aligned text in column C runs leftward over the empty A and B and prints as one text.
    EXPECT_EQ(lines[1], (QStringList{QStringLiteral("A TEXT RUNNING LEFT")}));
    // A short text on the left takes no cell it does not need: a page number on the
    // right runs on into the empty cell between them, on one line.
    EXPECT_EQ(lines[2], (QStringList{QStringLiteral("TITLE"), QStringLiteral("PAGE 10 OF 230")}));
    // The fourth line wraps within its own cell; the row grows to hold it.
    EXPECT_EQ(lines[3].last(), QStringLiteral("x"));
    QStringList wrapped;
    // The remaining lines hold the wrapped words, minus the "x" from column B. Joined with spaces
    // they must rebuild the original sentence on at least two lines.
    for (size_t i = 3; i < lines.size(); ++i)
        for (const QString& t : lines[i])
            if (t != QLatin1String("x"))
                wrapped << t;
    EXPECT_GE(wrapped.size(), 2);
    EXPECT_EQ(wrapped.join(QLatin1Char(' ')), QStringLiteral("WORDS THAT DO NOT FIT IN A CELL"));
}

TEST_F(ReportTest, ExtraQueriesAndAReportWithoutRows)
{
    // Named queries are read by name, as in {Patient.Item}. Nobody returns no rows, so its field
    // prints empty. The number parameter Kind evaluates 1 + 1 to 2.
    auto r = report(QStringLiteral(R"([Report]
[Parameters]
Kind : number = 1
[Query Patient]
SELECT Item FROM Clinical_Area..tbTestCharge WHERE IDNum = 'O''BRIEN'
[Query Nobody]
SELECT Item FROM Clinical_Area..tbTestCharge WHERE IDNum = 'NONE'
[ReportHeader]
| {Patient.Item}/{Nobody.Item}/{?Kind + 1}
)"));
    EXPECT_EQ(r->render().pageText(0), QStringLiteral("KUB//2"));
}

TEST_F(ReportTest, ExportsAPdfAReaderCanRead)
{
    auto r = report(chargesReport());
    r->parameterField(QStringLiteral("HospitalName"))->setValue(QStringLiteral("BREVANTA GENERAL HOSPITAL"));
    r->parameterField(QStringLiteral("PatientID"))->setValue(QStringLiteral("1001"));
    const ReportDocument doc = r->render();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("charges.pdf"));
    // The document from render is written to a file, and the file must begin with the PDF
    // signature.
    ExportReportPdf(doc, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext is missing (poppler-utils, installed by scripts/setup.sh)";
    QProcess p;
    // "-" makes the text extractor write to standard output; -layout keeps words of a line
    // together.
    p.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits up to 20 seconds for the extractor to finish.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("BREVANTA GENERAL HOSPITAL")));
    EXPECT_TRUE(text.contains(QStringLiteral("1,220.50")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));

    // A folder that does not exist makes the export throw ReportError rather than fail silently.
    EXPECT_THROW(ExportReportPdf(doc, dir.filePath(QStringLiteral("no/such/folder/x.pdf"))), ReportError);
}

TEST_F(ReportTest, ParameterFieldsRefuseValuesOfTheWrongKind)
{
    auto r = report(QStringLiteral("[Report]\n[Parameters]\nKind : number = 0\nFrom : date =\n"));
    // The name is looked up without regard to letter case, so "kind" finds Kind.
    auto* kind = r->parameterField(QStringLiteral("kind"));
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->value().toDouble(), 0.0);
    // Surrounding spaces are trimmed before the number is read.
    kind->setValue(QStringLiteral(" 12 "));
    EXPECT_EQ(kind->value().toDouble(), 12.0);
    try {
        kind->setValue(QStringLiteral("ORIGINAL COPY"));
        FAIL() << "a number field took text";
    } catch (const ReportError& e) {
        // The message names the parameter as declared (Kind) and the report by its file name.
        EXPECT_EQ(e.message(), QStringLiteral("The report \"Charges.rpt\" cannot take \"ORIGINAL COPY\" for its "
                                              "parameter Kind: a number is expected."));
    }
    auto* from = r->parameterField(QStringLiteral("From"));
    // A date parameter declared with nothing after "=" has no value.
    EXPECT_FALSE(from->hasValue());
    // A date written as year/month/day is accepted, while free words such as "yesterday" are
    // refused.
    from->setValue(QStringLiteral("2026/03/10"));
    EXPECT_EQ(from->value().toDateTime().date(), QDate(2026, 3, 10));
    EXPECT_THROW(from->setValue(QStringLiteral("yesterday")), ReportError);
}

TEST_F(ReportTest, MistakesInAFileAreNamedWithTheirLine)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // Each case pairs a report text with a fragment of the message it must raise. Line numbers
    // count from 1 and point at the offending line or section heading.
    const Case cases[] = {
        {"", "it has no [Report] section"},
        {"hello\n[Report]", "line 1: text before the first section"},
        {"[Report]\n[Colums]", "line 2: there is no section called [Colums]"},
        {"[Report]\nPaper = Folio", "line 2: the paper \"Folio\" is not known"},
        {"[Report]\n[Detail]\nbold {x}", "line 3: a line of a band is written as"},
        {"[Report]\n[Detail]\nbolder | x", "line 3: the line option \"bolder\" is not known"},
        {"[Report]\n[Detail]\n| {Amount", "line 3: A \"{\" is not closed"},
        {"[Report]\n[Detail]\n| {Amount +}", "line 3: \"}\" is not expected here"},
        {"[Report]\n[Detail]\n| {Frobnicate(1)}", "line 3: There is no function called Frobnicate"},
        {"[Report]\n[Detail]\n| a | b", "line 3: a line with several cells needs a [Columns]"},
        {"[Report]\n[Columns]\nA 10\n[Detail]\n| a | b", "line 5: the line has 2 cells but [Columns] lists 1"},
        {"[Report]\n[Columns]\nA 300", "the columns are 300.0 mm wide but the page has room for 190.5 mm"},
        {"[Report]\n[GroupHeader X]", "line 2: there is no [Group X] before this section"},
        {"[Report]\n[Group X]\nTree = {a}", "line 2: [Group X] needs By ="},
        {"[Report]\n[Query]\n\n[Detail]", "line 2: the query has no SQL text"},
        {"[Report]\n[Query]\nSELECT {Nope}", "line 2: the query uses {Nope}, which is neither a parameter nor a table"},
        {"[Report]\n[Parameters]\nA : money = 1", "line 3: the parameter type should be text, number or date"},
        {"[Report]\n[Report]", "line 2: the section [Report] is written twice"},
    };
    for (const Case& c : cases) {
        try {
            Report::fromText(QString::fromUtf8(c.text), QStringLiteral("/r/Bad.rpt"));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ReportError& e) {
            // Every parse error shares this prefix, which carries the path as given.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("The report file \"/r/Bad.rpt\" is not a valid report: ")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
}

// A report's queries run with the user's rights: a file that any user of the computer
// may change, or replace in its folder, is refused with the reason; as installed
// (written by its owner only) it opens.
TEST_F(ReportTest, AReportFileAnyUserMayChangeIsNotRun)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Plain.rpt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Report]\nTitle = Plain\n");
    file.close();
    // The owner may read, write and enter; group and others may only read, which is the
    // arrangement that opens.
    const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const auto others = QFile::ReadGroup | QFile::ReadOther;
    // Returns an empty string when the file opens, or else the refusal message.
    const auto refusal = [&]() -> QString {
        try {
            Report::open(path);
            return QString();
        } catch (const ReportError& e) {
            return e.message();
        }
    };
    EXPECT_EQ(refusal(), QString());
    // The file becomes writable by any user and is refused. The message shows the path with native
    // separators.
    ASSERT_TRUE(QFile::setPermissions(path, owner | others | QFile::WriteOther));
    EXPECT_TRUE(refusal().startsWith(QStringLiteral("The report file \"%1\" is not opened: it may be changed by any user")
                                         .arg(QDir::toNativeSeparators(path))))
        << refusal().toStdString();
    ASSERT_TRUE(QFile::setPermissions(path, owner | others));
    // The file is restored, but its folder becomes writable and enterable by others, which is
    // refused as well.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), owner | others | QFile::ExeOther | QFile::WriteOther));
    EXPECT_TRUE(refusal().contains(QStringLiteral("is not opened: its folder may be changed by any user")))
        << refusal().toStdString();
    // With the folder limited to its owner, the file opens again.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), owner));
    EXPECT_EQ(refusal(), QString());
}

TEST_F(ReportTest, FilesThatCannotBeReadOrPrinted)
{
    QTemporaryDir dir;
    try {
        Report::open(dir.filePath(QStringLiteral("PriceList.rpt")));
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("PriceList.rpt\" cannot be opened: it does not exist.")));
    }
    QFile binary(dir.filePath(QStringLiteral("Old.rpt")));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    // A few bytes of binary data rather than report text must be refused when opened.
    binary.write(QByteArray("\xD0\xCF\x11\xE0\0\0\0", 7));
    binary.close();
    EXPECT_THROW(Report::open(binary.fileName()), ReportError);

    // Names that only the data can check, and queries that fail, stop the printout
    // with the file and the line.
    auto unknown = report(QStringLiteral("[Report]\n[Query]\nSELECT Item FROM Clinical_Area..tbTestCharge\n[Detail]\n| {Itme}"));
    try {
        unknown->render();
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("line 5: {Itme} is not a field"))) << e.message().toStdString();
    }
    // A query on a missing table fails at render, and the message names the line where the [Query]
    // section begins.
    auto failing = report(QStringLiteral("[Report]\n[Query]\nSELECT Nothing FROM Clinical_Area..tbNoSuchTable"));
    try {
        failing->render();
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("The report \"Charges.rpt\" could not read its data (the query at line 2)")));
    }
    // The formulas A and B refer to each other, and rendering them must end in ReportError, not
    // endless recursion.
    auto looping = report(QStringLiteral("[Report]\n[Formulas]\nA = {@B}\nB = {@A}\n[ReportHeader]\n| {@A}"));
    EXPECT_THROW(looping->render(), ReportError);
    auto unconnected = report(QStringLiteral("[Report]\n[Query]\nSELECT 1 AS One"));
    // Without a connection, a report that has a query cannot render.
    unconnected->setConnection(nullptr);
    EXPECT_THROW(unconnected->render(), ReportError);
}

// Expressions and formats, evaluated without data.
class NoData : public ReportScope {
public:
    // Only Text and When have values here; every other name, such as Missing, is null.
    QVariant value(const ReportName& n) override
    {
        if (n.name == QLatin1String("Text"))
            return QStringLiteral("abc");
        if (n.name == QLatin1String("When"))
            return QStringLiteral("2026-03-10 17:05:00");
        return QVariant();
    }
    // No summary range and no current row, so expressions are evaluated as if no rows existed.
    std::pair<int, int> summaryRows() const override { return {0, 0}; }
    int currentRow() const override { return -1; }
    void setCurrentRow(int) override {}
};

TEST(ReportExpressionTest, ValuesAndFormats)
{
    struct Case {
        const char* expr;
        const char* shown;
    };
    // 2.675 shows as 2.68 even though its double lies just below 2.675. Division by zero and
    // negating a null both show as empty text. "10" = 10 compares as equal. + binds tighter than
    // &, so Val("12abc") + 1 gives 13 before "x" is joined to it. Doubled quotes inside a
    // single-quoted string stand for one quote, and 17:05 formats as 05:05 PM.
    const Case cases[] = {
        {"Format(1250.5, \"#,##0.00\")", "1,250.50"},
        {"Format(2.675, \"0.00\")", "2.68"},
        {"Format(-1234567.891, \"#,##0.00\")", "-1,234,567.89"},
        {"Format(0.5, \"#.00\")", ".50"},
        {"Format(7, \"P #,##0.00\")", "P 7.00"},
        {"Format(0.125, \"0.0%\")", "12.5%"},
        {"Format({When}, \"mm/dd/yyyy hh:nn AM/PM\")", "03/10/2026 05:05 PM"},
        {"Format({When}, \"yyyy/mm/dd\")", "2026/03/10"},
        {"Format({When}, \"mmmm d, yyyy\")", "March 10, 2026"},
        {"Format({Text}, \"0.00\")", "abc"},
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"10 / 4", "2.5"},
        {"10 / 0", ""},
        {"\"a\" & 1 & {Text}", "a1abc"},
        {"\"a\" + \"b\"", "ab"},
        {"IIf(2 > 1 and not (1 = 2), \"yes\", \"no\")", "yes"},
        {"IIf({Missing} = \"\", \"empty\", \"full\")", "empty"},
        {"IsNull({Missing})", "True"},
        {"\"10\" = 10", "True"},
        {"\"B\" > \"A\" or false", "True"},
        {"UCase(Left(\"hospital\", 4)) & Right(\"abc\", 1) & Len(\"four\")", "HOSPc4"},
        {"Trim(\"  x  \") & Val(\"12abc\") + 1", "x13"},
        {"Round(2.345, 2)", "2.35"},
        {"-{Missing}", ""},
        {"'single ''quoted'''", "single 'quoted'"},
    };
    NoData scope;
    for (const Case& c : cases) {
        // Each expression is parsed, evaluated against the data-less scope, and shown as the text
        // a report would print.
        const QString got = ReportValues::toText(ReportExpression::parse(QString::fromUtf8(c.expr)).evaluate(scope));
        EXPECT_EQ(got, QString::fromUtf8(c.shown)) << c.expr;
    }
}

} // namespace

namespace {

// A page of printed lines as a long report has them: several texts to a line, left,
// right and centre aligned, and the texts the line drawing leaves to the general way
// (one too wide for its cell, another script, a tab, an empty one); the last lines in
// an underlined font.
ReportDocument linesPage(int pages)
{
    ReportDocument doc;
    // US letter size (215.9 × 279.4 mm), converted to document units by mm().
    doc.size = QSizeF(ReportDocument::mm(215.9), ReportDocument::mm(279.4));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(133);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    QFont underlined = font;
    underlined.setUnderline(true);
    // Font index 0 is plain and index 1 is the same font underlined.
    doc.fonts = {font, underlined};
    // Beyond ordinary names, this set includes Arabic script, a tab, an empty text and a name too
    // wide for its 2400-unit cell.
    const QString names[] = {QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("PEÑA, NIÑA JOSÉ"),
                             QStringLiteral("\u0645\u0631\u062d\u0628\u0627"), QStringLiteral("A\tB"), QString(),
                             QStringLiteral("A NAME FAR TOO LONG FOR THE NARROW CELL IT IS GIVEN")};
    for (int p = 0; p < pages; ++p) {
        ReportDocument::Page page;
        for (int i = 0; i < 60; ++i) {
            const double top = 600 + i * 200;
            const int font = i >= 55 ? 1 : 0;
            // n keeps counting across pages, so each page's texts differ. Dates stay within days
            // 01 to 28.
            const int n = p * 60 + i;
            page.texts.push_back({QRectF(500, top, 1500, 160), QStringLiteral("%1/02/2026").arg(n % 28 + 1, 2, 10, QChar(u'0')), font, Qt::AlignLeft});
            page.texts.push_back({QRectF(2100, top, 2400, 160), names[n % 6], font, Qt::AlignLeft});
            page.texts.push_back({QRectF(4600, top, 800, 160), QString::number(n % 7 + 1), font, Qt::AlignHCenter});
            page.texts.push_back({QRectF(5500, top, 1400, 160), QStringLiteral("%1.50").arg(n * 37 % 9000), font, Qt::AlignRight});
        }
        // One horizontal rule across the top of each page, above the first line at 600.
        page.rules.push_back({QLineF(500, 500, 9000, 500)});
        doc.pages.push_back(page);
    }
    return doc;
}

QImage painted(const ReportDocument& doc, ReportTextShapes* shapes)
{
    // The image is filled white first so that the two paintings compare pixel for pixel.
    QImage image(1100, 1400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Page 0 is painted at scale 0.1, optionally handing the painter a ReportTextShapes.
    PaintReportPage(painter, doc, 0, 0.1, shapes);
    return image;
}

} // namespace

// The texts of a line drawn as one run of glyphs land pixel for pixel where each text
// drawn on its own lands.
TEST(ReportOutputTest, ALineOfTextsIsDrawnWhereEachTextIsDrawn)
{
    const ReportDocument doc = linesPage(1);
    ReportTextShapes shapes;
    // Painting with a ReportTextShapes must give the same image as painting without one.
    EXPECT_TRUE(painted(doc, &shapes) == painted(doc, nullptr));
}

// The PDF's pages are compressed at the fast level while a report is written, and
// nothing else's compression changes: each page's stream is what zlib makes of its
// text at that level.
TEST(ReportOutputTest, APdfsPagesAreCompressedAtTheReportLevel)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.pdf"));
    ExportReportPdf(linesPage(3), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    int pages = 0;
    // Scans every "stream\n" marker in the file's bytes.
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        // "endstream\n" also contains "stream\n"; a preceding 'd' identifies it, and it is
        // skipped.
        if (at > 0 && pdf[at - 1] == 'd') // "endstream"
            continue;
        // 7 is the length of "stream\n", so the stored data starts just after the marker.
        const qsizetype start = at + 7;
        const QByteArray stored = pdf.mid(start, pdf.indexOf("\nendstream", start) - start);
        // A 1 MiB buffer holds the inflated stream. Streams that do not inflate, or that contain
        // no Tj text-showing operator, are not page contents.
        QByteArray text(1 << 20, Qt::Uninitialized);
        uLongf textLength = uLongf(text.size());
        if (uncompress(reinterpret_cast<Bytef*>(text.data()), &textLength, reinterpret_cast<const Bytef*>(stored.constData()),
                       uLong(stored.size())) != Z_OK || !text.left(qsizetype(textLength)).contains(" Tj\n"))
            continue; // not a page's text
        ++pages;
        // Recompressing the page text at kReportPdfLevel must reproduce the stored bytes exactly,
        // which shows the page was written at that level.
        QByteArray again(int(compressBound(textLength)), Qt::Uninitialized);
        uLongf againLength = uLongf(again.size());
        ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(again.data()), &againLength, reinterpret_cast<const Bytef*>(text.constData()),
                            textLength, kReportPdfLevel),
                  Z_OK);
        EXPECT_EQ(again.left(qsizetype(againLength)), stored) << "page " << pages;
    }
    // One text stream for each of the three pages.
    EXPECT_EQ(pages, 3);

    // Outside the export zlib compresses at its own default level.
    const QByteArray sample = QByteArray("DELA CRUZ, JUAN 1,250.50 ").repeated(2000);
    QByteArray a(int(compressBound(uLong(sample.size()))), Qt::Uninitialized), b = a;
    uLongf aLength = uLongf(a.size()), bLength = uLongf(b.size());
    z_stream s{};
    // Deflating at Z_DEFAULT_COMPRESSION must give the same bytes as compress2 at level 6, zlib's
    // default. This shows the export left the library's default level unchanged.
    ASSERT_EQ(deflateInit(&s, Z_DEFAULT_COMPRESSION), Z_OK);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(sample.constData()));
    s.avail_in = uInt(sample.size());
    s.next_out = reinterpret_cast<Bytef*>(a.data());
    s.avail_out = uInt(aLength);
    ASSERT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    aLength = s.total_out;
    deflateEnd(&s);
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(b.data()), &bLength, reinterpret_cast<const Bytef*>(sample.constData()),
                        uLong(sample.size()), 6),
              Z_OK);
    EXPECT_EQ(a.left(qsizetype(aLength)), b.left(qsizetype(bLength)));
}
