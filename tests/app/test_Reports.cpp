/*
 * Tests report loading, table log-on, the report viewer's keys, strip and printing, the demo price
 * list, and where a second viewer opens. ReportFolderTest points the report folder at a temporary
 * directory and writes `.rpt` files into it, so each test reads only its own reports.
 * RecordingPrinter stands in for printing and counts calls. `dialogs->expect` runs a callback
 * while the modal viewer is up; the test inspects the viewer there and then closes it. LoadReport
 * makes its report `G.CurrentReport` on success, and the viewer releases that report when it
 * closes.
 */
#include "app/frmGenMain.h"
#include "reporting/frmReportViewer.h"
#include "reporting/modReports.h"
#include "data/Globals.h"
#include "platform/ReportError.h"
#include "platform/ReportOutput.h"
#include "platform/ReportViewControl.h"
#include "tests/app/StartupFixture.h"
#include "tests/support/FakeTdsServer.h"
#include "tests/support/Seeds.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Prints nothing; counts what it was asked to print. A fixture installs it after the
// base fixture's SetUp, which puts the real printer back for every test.
class RecordingPrinter : public ReportPrintService {
public:
    // Keeps the service it replaces so the destructor can put it back; `m_installed` records that
    // there is something to restore.
    void install() { m_previous = setReportPrintService(this); m_installed = true; }
    ~RecordingPrinter() override
    {
        // A printer that was never installed leaves the print service as it found it.
        if (m_installed)
            setReportPrintService(m_previous);
    }
    // Nothing is printed: it counts the call, keeps the page count of the last document asked for,
    // and answers `answer`.
    bool print(const ReportDocument& doc, QWidget*) override
    {
        ++calls;
        pages = doc.pageCount();
        return answer;
    }
    // The no-printer test clears `printers` to reach the viewer's offer to save a PDF instead.
    bool hasPrinter() const override { return printers; }
    // Public so tests can read the counts and set the answers directly.
    int calls = 0;
    bool printers = true;
    int pages = 0;
    bool answer = true;

private:
    ReportPrintService* m_previous = nullptr;
    bool m_installed = false;
};

// A report folder of the test's own: files written by the test.
class ReportFolderTest : public DbTest {
protected:
    // The order matters: the base SetUp puts the real printer back, so installing first would be
    // undone. The folder is set after both.
    void SetUp() override
    {
        DbTest::SetUp();
        printer.install();
        // From here on ReportPath resolves names inside this test's temporary directory.
        SetReportsFolder(m_dir.path());
    }
    // Writes the text as UTF-8 under ReportPath(name), replacing any earlier file of that name,
    // and returns the full path that LoadReport takes.
    QString write(const QString& name, const QString& text)
    {
        QFile f(ReportPath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
        return f.fileName();
    }
    // Three parameter fields with values of their own, shown one per line.
    QString slip()
    {
        // Header lines start with "| ". The first header line shows the two hospital globals and
        // the second the three parameters. The two tables are one three-part name and one bare
        // name, which the log-on test relies on.
        return write(QStringLiteral("Slip.rpt"), QStringLiteral(R"([Report]
[Parameters]
First = one
Second = two
Third = three
[Tables]
Log = Clinical_Area.dbo.tbECGLogBook
Other = tbHolter
[ReportHeader]
| {HospitalName} / {HospitalAddress}
| {?First} {?Second} {?Third}
)"));
    }
    // Renders the report and returns the text of page 0 only.
    static QString text(const std::shared_ptr<Report>& report) { return report->render().pageText(0); }

    QTemporaryDir m_dir;
    RecordingPrinter printer;
};

// Values given to LoadReport replace the parameters' file values by position.
TEST_F(ReportFolderTest, LoadReportFillsTheParameterFieldsInOrder)
{
    G.HospitalName = QStringLiteral("BREVANTA GENERAL HOSPITAL");
    G.HospitalAddress = QStringLiteral("MANILA");
    struct Case {
        QVariantList values;
        const char* shown;
    };
    // Tracing the last case: an empty QString replaces "one" with nothing, "B" replaces "two", and
    // "three" stands, so the line is " B three" with its leading space.
    const Case cases[] = {
        {{}, "one two three"},                                            // the file's values stand
        {{QStringLiteral("A")}, "A two three"},                           // fewer: the rest stand
        {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}, "A B C"}, // more: ignored
        {{QString(), QStringLiteral("B")}, " B three"},
    };
    const QString path = slip();
    std::shared_ptr<Report> report;
    for (const Case& c : cases) {
        report = LoadReport(path, c.values);
        // Every expected text is the hospital line, a newline, then the case's parameter line; for
        // example {"A"} gives "…/ MANILA\nA two three".
        EXPECT_EQ(text(report), QStringLiteral("BREVANTA GENERAL HOSPITAL / MANILA\n") + QString::fromUtf8(c.shown));
    }
    // The report reads through the program's connection, with no log-on of its own.
    EXPECT_EQ(report->connection(), &db());
    // No table is left waiting for a log-on of its own.
    for (const auto& t : report->tables())
        EXPECT_TRUE(t.connected);
}

TEST_F(ReportFolderTest, ASecondLoadReplacesTheReportAndAFailedOneLeavesIt)
{
    // The run's open report is the one loaded last.
    const auto first = LoadReport(slip(), {QStringLiteral("X")});
    // A successful load makes its report the current one.
    EXPECT_EQ(G.CurrentReport, first);
    const auto second = LoadReport(slip(), {QStringLiteral("Y")});
    EXPECT_NE(second, first);
    EXPECT_EQ(G.CurrentReport, second);

    // A missing file throws ReportError rather than returning an empty report.
    EXPECT_THROW(LoadReport(ReportPath(QStringLiteral("Missing.rpt")), {}), ReportError);
    write(QStringLiteral("Bad.rpt"), QStringLiteral("[Report]\n[Detail]\nno bar here\n"));
    try {
        LoadReport(ReportPath(QStringLiteral("Bad.rpt")), {});
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Bad.rpt\" is not a valid report: line 3")));
    }
    write(QStringLiteral("Kind.rpt"), QStringLiteral("[Report]\n[Parameters]\nKind : number\n"));
    // "ORIGINAL COPY" cannot fill a parameter declared as a number, so the load throws.
    EXPECT_THROW(LoadReport(ReportPath(QStringLiteral("Kind.rpt")), {QStringLiteral("ORIGINAL COPY")}), ReportError);
    // None of the three failed loads replaced the current report.
    EXPECT_EQ(G.CurrentReport, second);
}

TEST_F(ReportFolderTest, WindowsStylePathsAreFound)
{
    slip();
    // Backslash separators still find the file, and "Z" fills the first parameter.
    EXPECT_TRUE(text(LoadReport(m_dir.path() + QStringLiteral("\\Slip.rpt"), {QStringLiteral("Z")})).endsWith(QStringLiteral("Z two three")));
}

// SetReportTableLogon rewrites a table's location to the connection's default database and reports
// that database through its second argument.
TEST_F(ReportFolderTest, TableLogonPointsATableAtTheConnectionsDatabase)
{
    const auto report = LoadReport(slip(), {});
    auto& tables = report->tables();
    QString database;
    SetReportTableLogon(tables[0], database);
    EXPECT_EQ(database, db().defaultDatabase());
    // "Clinical_Area.dbo.tbECGLogBook" from the file becomes `<default>.dbo.tbECGLogBook`.
    EXPECT_EQ(tables[0].location, db().defaultDatabase() + QStringLiteral(".dbo.tbECGLogBook"));
    database = QStringLiteral("ignored");
    // The second call starts with "ignored" in `database`. The bare name "tbHolter" still ends up
    // under the default database with ".dbo.".
    SetReportTableLogon(tables[1], database);
    EXPECT_EQ(tables[1].location, db().defaultDatabase() + QStringLiteral(".dbo.tbHolter"));
}

// The ECG reports read the tables the program's own statements write, in the department's
// database, whatever database the login starts in: another one (DATABASE=), or none.
TEST_F(ReportFolderTest, TableLogonPointsTheEcgReportsAtTheProgramsDatabaseWhateverTheLoginStartsIn)
{
    // Uses the installed Reports folder so the real ECGLedger.rpt is read.
    SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    FakeTdsServer server;
    // Two logins: one that starts in Patient_Data and one that names no database.
    for (const QString& attributes : {QStringLiteral("DATABASE=Patient_Data;"), QString()}) {
        SCOPED_TRACE(attributes.toStdString());
        auto c = Connection::openOdbc(server.connectionString(attributes), QStringLiteral("brevanta"), QStringLiteral("secret"));
        // The report loads and renders through the fake server's connection rather than the test
        // database.
        SetCurrentConnection(c.get());
        const auto report = LoadReportByName(ReportPath(QStringLiteral("ECGLedger.rpt")),
                                             {{QStringLiteral("USERID"), QStringLiteral("4001")}});
        ASSERT_EQ(report->tables().size(), 1u);
        // The location stays in Clinical_Area even when the login starts in Patient_Data.
        EXPECT_EQ(report->tables()[0].location, QStringLiteral("Clinical_Area.dbo.tbECGLedgerPrint"));
        QString database;
        SetReportTableLogon(report->tables()[0], database);
        EXPECT_EQ(database, QStringLiteral("Clinical_Area"));
        report->render();
        // The current report and connection are reset before `c` is destroyed at the end of the
        // iteration, so neither still refers to it.
        G.CurrentReport.reset();
        SetCurrentConnection(&db());
    }
    const QVector<FakeTdsServer::Session> sessions = server.sessions();
    // One session for each login, in loop order, each keeping the database its login started in.
    ASSERT_EQ(sessions.size(), 2);
    EXPECT_EQ(sessions[0].database, QStringLiteral("Patient_Data"));
    EXPECT_EQ(sessions[1].database, QString());
    // Every session queried the fully qualified ledger table, whatever database it started in.
    for (const FakeTdsServer::Session& s : sessions)
        EXPECT_TRUE(s.statements.join(u'\n').contains(QStringLiteral("FROM Clinical_Area.dbo.tbECGLedgerPrint l")))
            << s.statements.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(ReportFolderTest, TheViewerShowsTheReportAndClosesWithEsc)
{
    // The viewer is modal: the callback checks it and Esc on the page area closes it, and only
    // then does ShowReportViewer return.
    auto report = LoadReport(slip(), {QStringLiteral("A")});
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        auto* v = static_cast<frmReportViewer*>(w);
        // The title is the third argument of ShowReportViewer.
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Slip"));
        EXPECT_EQ(v->CRViewer1->pageCount(), 1);
        EXPECT_EQ(v->CRViewer1->lblPage->text(), QStringLiteral("Page 1 of 1"));
        // With the second argument false, the group tree is hidden and disabled; the price-list
        // tests pass true and see it.
        EXPECT_FALSE(v->CRViewer1->trvGroups->isVisibleTo(v));
        EXPECT_FALSE(v->CRViewer1->trvGroups->isEnabled());
        EXPECT_EQ(v->cmdPrint->text(), QStringLiteral("&PRINT"));
        EXPECT_EQ(v->cmdClose->text(), QStringLiteral("&Close"));
        EXPECT_EQ(v->cmdShow->text(), QStringLiteral("<<"));
        EXPECT_EQ(v->printColour(), frmReportViewer::printDesignColour());
        QTest::keyClick(v->CRViewer1->scrPage, Qt::Key_Escape);
    });
    ShowReportViewer(report, false, QStringLiteral("Slip"), false);
    EXPECT_EQ(printer.calls, 0);
    // Closing the viewer clears G.CurrentReport.
    EXPECT_FALSE(G.CurrentReport) << "the viewer releases the report";
}

TEST_F(ReportFolderTest, EnterPrintsAndCloses)
{
    auto report = LoadReport(slip(), {});
    QPointer<frmReportViewer> viewer;
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        viewer = static_cast<frmReportViewer*>(w);
        // Return on the view control prints and hides the viewer inside the same call.
        QTest::keyClick(viewer->CRViewer1, Qt::Key_Return);
        EXPECT_FALSE(viewer->isVisible());
    });
    ShowReportViewer(report, false, QStringLiteral("Print ChargeSlip"), false);
    EXPECT_EQ(printer.calls, 1);
    EXPECT_EQ(printer.pages, 1);
    // Lets the viewer's deferred deletion run, so the QPointer becomes null.
    processEvents();
    EXPECT_FALSE(viewer);

    // Printing directly prints as the viewer opens.
    report = LoadReport(slip(), {});
    // With the fourth argument true, printing has already happened when the callback runs: one
    // call from before plus this one makes 2.
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        EXPECT_EQ(printer.calls, 2);
        static_cast<frmReportViewer*>(w)->cmdClose_Click();
    });
    ShowReportViewer(report, false, QStringLiteral("Print"), true);
    // Closing with cmdClose prints nothing more.
    EXPECT_EQ(printer.calls, 2);
}

TEST_F(ReportFolderTest, WithoutAPrinterPrintSaysSoAndSavesOnlyWhereTheUserSays)
{
    // With no printer, "&PRINT" asks first instead of calling print.
    printer.printers = false;
    QTemporaryDir out;
    auto report = LoadReport(slip(), {});
    bool stillOpen = false;
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        auto* v = static_cast<frmReportViewer*>(w);
        // Declined: nothing printed, nothing written, the report stays on screen.
        messages->expect(QStringLiteral("There is no printer set up on this computer."), vbNo);
        // First press, answered No: nothing is printed or written, and the viewer stays up.
        v->cmdPrint_Click();
        stillOpen = v->isVisible();
        EXPECT_EQ(messages->shown().value(0).buttons(), vbYesNo);
        // Accepted: the PDF goes where the user names it and the viewer closes.
        messages->expect(QStringLiteral("Save the report as a PDF file instead?"), vbYes);
        // Second press, answered Yes: the save question answers "slip" with no extension; the test
        // later finds "slip.pdf".
        setSaveFileQuestion([&](QWidget*, const QString&) { return out.filePath(QStringLiteral("slip")); });
        v->cmdPrint_Click();
        setSaveFileQuestion(nullptr);
        EXPECT_FALSE(v->isVisible());
    });
    ShowReportViewer(report, false, QStringLiteral("Print ChargeSlip"), false);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(printer.calls, 0);
    // Exactly one file is written, and ".pdf" is added to the name the user gave.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList({QStringLiteral("slip.pdf")}));
    // The next export's dialog opens where this one saved.
    EXPECT_EQ(ExportFolder(), out.path());
    QSettings().remove(QStringLiteral("Reports/ExportFolder"));
    EXPECT_NE(ExportFolder(), out.path());
}

TEST_F(ReportFolderTest, TheStripHidesAndComesBack)
{
    auto report = LoadReport(slip(), {});
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        auto* v = static_cast<frmReportViewer*>(w);
        // At 900×600, cmdShow sits 31 pixels in from the view control's right edge, "&PRINT" is
        // centred on that control, and cmdClose is 33 pixels in from the form's right edge.
        v->resize(900, 600);
        const int viewerW = v->CRViewer1->width();
        EXPECT_EQ(v->cmdShow->x(), viewerW - 31);
        EXPECT_EQ(v->cmdPrint->x() + v->cmdPrint->width() / 2, viewerW / 2);
        EXPECT_EQ(v->cmdClose->x(), v->width() - v->cmdClose->width() - 33);

        // Hiding the strip hides the toolbar and both buttons, lets the view control take the
        // form's full height, and moves cmdShow to width − 53.
        v->cmdShow_Click();
        EXPECT_EQ(v->cmdShow->text(), QStringLiteral(">>"));
        EXPECT_FALSE(v->Toolbar1->isVisible());
        EXPECT_FALSE(v->cmdPrint->isVisible());
        EXPECT_FALSE(v->cmdClose->isVisible());
        EXPECT_EQ(v->CRViewer1->height(), v->height());
        EXPECT_EQ(v->cmdShow->x(), v->CRViewer1->width() - 53);
        // Enter does not print while "&PRINT" is hidden.
        QTest::keyClick(v, Qt::Key_Return);
        EXPECT_EQ(printer.calls, 0);
        // A resize puts the button back at its corner whichever state it is in.
        v->resize(1000, 700);
        EXPECT_EQ(v->cmdShow->x(), v->CRViewer1->width() - 31);

        // Showing the strip again gives the height back to it.
        v->cmdShow_Click();
        EXPECT_EQ(v->cmdShow->text(), QStringLiteral("<<"));
        EXPECT_TRUE(v->cmdPrint->isVisible());
        EXPECT_TRUE(v->cmdClose->isVisible());
        EXPECT_LT(v->CRViewer1->height(), v->height());

        // The pointer colours "&PRINT": over it, and away from it over the strip.
        QMouseEvent over(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // Hover colour when the pointer moves over "&PRINT"; away colour when it moves over the
        // toolbar instead.
        QCoreApplication::sendEvent(v->cmdPrint, &over);
        EXPECT_EQ(v->printColour(), frmReportViewer::printHoverColour());
        QMouseEvent away(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v->Toolbar1, &away);
        EXPECT_EQ(v->printColour(), frmReportViewer::printAwayColour());
        v->cmdClose_Click();
    });
    ShowReportViewer(report, false, QStringLiteral("Slip"), false);
}

TEST_F(ReportFolderTest, AReportThatCannotBePrintedOpensNoViewer)
{
    // The file loads, but its query names a table the database lacks.
    write(QStringLiteral("Broken.rpt"), QStringLiteral("[Report]\n[Query]\nSELECT x FROM Clinical_Area..tbNothing\n"));
    auto report = LoadReport(ReportPath(QStringLiteral("Broken.rpt")), {});
    // The failure surfaces when the report is shown, and the viewer is never put up.
    EXPECT_THROW(ShowReportViewer(report, false, QStringLiteral("Broken"), false), ReportError);
    EXPECT_TRUE(dialogs->shownClasses().isEmpty());
}

// The price list of the demo hospital, as the installed program finds it.
class PriceListTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        // Same order as ReportFolderTest: base SetUp, then the recording printer, then the folder.
        DemoDbTest::SetUp();
        printer.install();
        SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    }
    RecordingPrinter printer;
};

// Each page opens with the two parameter lines and ends with a footer line that holds "Price List"
// and "Page n of N" as separate fields.
TEST_F(PriceListTest, EveryDepartmentsItemsWithTheirPricesByClass)
{
    const ReportDocument doc = LoadReport(ReportPath(QStringLiteral("PriceList.rpt")),
                                          {QStringLiteral("BREVANTA GENERAL HOSPITAL"), QStringLiteral("1200 Rizal Avenue, Sta. Cruz")})
                                   ->render();
    ASSERT_GE(doc.pageCount(), 2);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const auto lines = doc.pageLines(p);
        EXPECT_EQ(lines[0].join(QString()), QStringLiteral("BREVANTA GENERAL HOSPITAL"));
        EXPECT_EQ(lines[1].join(QString()), QStringLiteral("1200 Rizal Avenue, Sta. Cruz"));
        EXPECT_EQ(lines.back(), (QStringList{QStringLiteral("Price List"),
                                             QStringLiteral("Page %1 of %2").arg(p + 1).arg(doc.pageCount())}));
    }
    const QString all = doc.allText();
    // Sections are "Code - Name" headings, then a header row with the ten price classes A–J, then
    // one row per item.
    EXPECT_TRUE(all.contains(QStringLiteral("LB - LABORATORY\nCode | Description | A | B | C | D | E | F | G | H | I | J")));
    EXPECT_TRUE(all.contains(QStringLiteral("1001 | COMPLETE BLOOD COUNT | 250.00 | 275.00 | 300.00 | 340.00 | 375.00 | "
                                            "225.00 | 260.00 | 310.00 | 350.00 | 440.00")));
    EXPECT_TRUE(all.contains(QStringLiteral("CT - CT SCAN")));
    EXPECT_TRUE(all.contains(QStringLiteral("846 | OAE SCREENING - FIRST TEST")));
    // Drugs and supplies by their out- and in-patient prices, under each stocking department.
    EXPECT_TRUE(all.contains(QStringLiteral("PH - PHARMACY\nCode | Item | OPD Price | IPD Price")));
    EXPECT_TRUE(all.contains(QStringLiteral("10001 | BIOGESIC 500MG TAB | 5.50 | 6.50")));
    // The saline line is asserted twice: once under each department that stocks it.
    EXPECT_EQ(all.count(QStringLiteral("10008 | PLAIN NSS 1L | 85.00 | 95.00")), 2);

    // The footer count is the rows of every exam table plus stock rows whose location has a
    // revenue code. The join leaves out stock at locations without one.
    const int items = scalar(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM Build_File..tbCoLabExam) + (SELECT COUNT(*) FROM Build_File..tbCoXrayExam) + "
        "(SELECT COUNT(*) FROM Build_File..tbCoUltraExam) + (SELECT COUNT(*) FROM Build_File..tbCoCTExam) + "
        "(SELECT COUNT(*) FROM Build_File..tbCoPTExam) + (SELECT COUNT(*) FROM Build_File..tbCoRtsExam) + "
        "(SELECT COUNT(*) FROM Build_File..tbCoAudioExam) + (SELECT COUNT(*) FROM Build_File..tbCoHSExam) + "
        "(SELECT COUNT(*) FROM Build_File..tbCoNucExam) + (SELECT COUNT(*) FROM Build_File..tbCoOtherRevenue) + "
        "(SELECT COUNT(*) FROM Inventory..tbInvent s JOIN Build_File..tbCoRevenueCode r ON r.LocationID = s.LocationID)"))
                          .toInt(); // the wards' own stock locations are no revenue's
    EXPECT_TRUE(all.contains(QStringLiteral("%1 items in the price list").arg(items)));

    QStringList departments;
    for (const auto& n : doc.tree)
        departments << n.label;
    EXPECT_TRUE(departments.contains(QStringLiteral("LB - LABORATORY")));
    EXPECT_TRUE(departments.contains(QStringLiteral("PH - PHARMACY")));
    EXPECT_TRUE(departments.contains(QStringLiteral("CS - CENTRAL SUPPLY")));
    // Each group-tree node points to a page that contains its heading.
    for (const auto& n : doc.tree)
        EXPECT_TRUE(doc.pageText(n.page).contains(n.label)) << n.label.toStdString();
}

TEST_F(PriceListTest, TheViewerLeadsFromTheGroupTreeToTheGroupsPageAndExports)
{
    auto report = LoadReport(ReportPath(QStringLiteral("PriceList.rpt")), {QStringLiteral("BREVANTA GENERAL HOSPITAL"), QString()});
    QTemporaryDir dir;
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        auto* v = static_cast<frmReportViewer*>(w);
        ReportViewControl* c = v->CRViewer1;
        const int pages = c->pageCount();
        ASSERT_GE(pages, 2);
        // In the demo data X-RAY's group is on the last page: clicking it there leaves Next
        // disabled.
        QTreeWidgetItem* xray = c->trvGroups->findItems(QStringLiteral("XR - X-RAY"), Qt::MatchExactly).value(0);
        ASSERT_TRUE(xray);
        c->trvGroups_Click(xray);
        EXPECT_EQ(c->currentPage(), pages - 1);
        EXPECT_EQ(c->lblPage->text(), QStringLiteral("Page %1 of %1").arg(pages));
        EXPECT_FALSE(c->cmdNext->isEnabled());
        c->cmdPrevious_Click();
        EXPECT_EQ(c->currentPage(), pages - 2);
        c->cmdFirst_Click();
        EXPECT_EQ(c->currentPage(), 0);

        // Export: the name the user gives gets its ".pdf"; a cancelled question writes nothing.
        setSaveFileQuestion([&](QWidget*, const QString& suggested) {
            EXPECT_EQ(suggested, QStringLiteral("PriceList.pdf"));
            return dir.filePath(QStringLiteral("prices"));
        });
        EXPECT_TRUE(c->ExportReport());
        // An empty answer counts as cancelled: ExportReport returns false and writes nothing.
        setSaveFileQuestion([](QWidget*, const QString&) { return QString(); });
        EXPECT_FALSE(c->ExportReport());
        setSaveFileQuestion(nullptr);
        v->cmdClose_Click();
    });
    ShowReportViewer(report, true, QStringLiteral("Price List"), false);
    QFile pdf(dir.filePath(QStringLiteral("prices.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Checks only the PDF signature in the first bytes.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_EQ(printer.calls, 0);
}

class PriceListCommandTest : public StartupTest {
protected:
    // Logged in, with two revenue codes and one exam under each, so the list has exactly two
    // groups.
    void SetUp() override
    {
        StartupTest::SetUp();
        printer.install();
        login();
        G.HospitalName = QStringLiteral("TEST HOSPITAL");
        G.HospitalAddress = QStringLiteral("1 Main St");
        SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
        exec(QStringLiteral("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName) VALUES ('XR', 'X-RAY'), ('US', 'ULTRASOUND')"));
        seeds::Exam(db(), seeds::Department::Xray).id("101").name("CHEST PA").rate('A', 350).insert();
        seeds::Exam(db(), seeds::Department::Ultrasound).id("201").name("PELVIC").rate('A', 1200).insert();
    }
    RecordingPrinter printer;
};

TEST_F(PriceListCommandTest, ReportsPriceListShowsTheListWithItsGroupTree)
{
    frmGenMain& main = Forms::get<frmGenMain>();
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        auto* v = static_cast<frmReportViewer*>(w);
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Price List"));
        EXPECT_TRUE(v->CRViewer1->trvGroups->isVisibleTo(v));
        EXPECT_TRUE(v->CRViewer1->trvGroups->isEnabled());
        // Two top-level groups, with XR - X-RAY as the second.
        ASSERT_EQ(v->CRViewer1->trvGroups->topLevelItemCount(), 2);
        EXPECT_EQ(v->CRViewer1->trvGroups->topLevelItem(1)->text(0), QStringLiteral("XR - X-RAY"));
        const QString page = v->CRViewer1->document().pageText(0);
        EXPECT_TRUE(page.startsWith(G.HospitalName + QLatin1Char('\n') + G.HospitalAddress)) << page.toStdString();
        // 1200 is shown with a thousands separator and two decimals.
        EXPECT_TRUE(page.contains(QStringLiteral("201 | PELVIC | 1,200.00")));
        // Enter on the form prints once and closes, which lets mnuPriceList_Click return.
        QTest::keyClick(v, Qt::Key_Enter);
    });
    main.mnuPriceList_Click();
    EXPECT_EQ(printer.calls, 1);
}

TEST_F(PriceListCommandTest, AMissingPriceListIsReportedAndNothingElseBreaks)
{
    QTemporaryDir empty;
    // The empty folder has no PriceList.rpt, so the command must report it.
    SetReportsFolder(empty.path());
    frmGenMain& main = Forms::get<frmGenMain>();
    messages->expect(QStringLiteral("PriceList.rpt\" cannot be opened: it does not exist."));
    // The menu action runs the same command as mnuPriceList_Click; the failure ends in a message,
    // not a viewer.
    main.mnuPriceList->trigger();
    EXPECT_TRUE(dialogs->shownClasses().isEmpty());
    // The missing-file message uses the critical icon.
    EXPECT_EQ(messages->shown().last().icon(), vbCritical);
    EXPECT_FALSE(G.CurrentReport);
}

} // namespace

// A viewer left open (the ledger's): the next one opens in its place and at its size,
// whole on the screen, never lower each time.
TEST_F(ReportFolderTest, ASecondViewerOpensInTheFirstsPlaceWholeOnTheScreen)
{
    auto report = LoadReport(slip(), {QStringLiteral("A")});
    // Detached viewers return at once, so both stay open together and the test unloads them
    // itself.
    frmReportViewer* first = ShowReportViewerDetached(report, false, QStringLiteral("ONE"));
    processEvents();
    const QRect screen = first->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(first->frameGeometry()));
    // Moving the first by (7, 13) means the second's place must come from where the first is now.
    first->move(first->pos() + QPoint(7, 13));
    processEvents();
    frmReportViewer* second = ShowReportViewerDetached(report, false, QStringLiteral("TWO"));
    processEvents();
    // The second takes the first's current position and size, and stays whole on the same screen.
    EXPECT_EQ(second->pos(), first->pos());
    EXPECT_EQ(second->size(), first->size());
    EXPECT_TRUE(screen.contains(second->frameGeometry()));
    second->Unload();
    first->Unload();
}
