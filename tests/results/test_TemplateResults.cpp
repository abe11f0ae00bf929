/*
 * Drives the dental template editor and the template-based result entry window through their
 * widgets against the demo database, then checks the rows they leave with SQL. The fixture signs
 * in the printing user, points the globals at the generic master table and department DT, and
 * gives each test its own settings file. Each test queues the message boxes and dialogs it expects
 * on `messages` and `dialogs` before the click that raises them, then drives the form. Stored rows
 * are read back through the count and text helpers, and RTF is parsed with rtf::read. One test
 * checks the page-of-line rule with no database at all.
 */
#include "data/Globals.h"
#include "platform/Report.h"
#include "reporting/frmReportViewer.h"
#include "reporting/modReports.h"
#include "results/frmResultEntryTemplate.h"
#include "results/frmResultTemplates.h"
#include "rtf/Rtf.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/PrintingUser.h"
#include "tests/support/ShownReport.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/ListGrid.h"

#include <QAction>
#include <QColorDialog>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTableWidgetItem>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>

using namespace results;

namespace {

/// The demo department user (4001) writing templates and template results for dental
/// (DT) on the demo hospital, whose dental template "ORAL PROPHYLAXIS" (format 2) is
/// assigned to the oral prophylaxis (921).
class TemplateTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the database is there before the user signs in and the
        // forms read the globals set below.
        DemoDbTest::SetUp();
        // The later checks expect this user to be 4001, whose id and upper-cased name the entry
        // window fills in.
        SignInPrintingUser();
        // The entry window's save writes its bookkeeping row into this table, as the checks on
        // tbGenericMaster show.
        G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster");
        // Every template and result in these tests carries RevenueID DT because of this
        // department.
        G.ResultDepartment = QStringLiteral("DT");
        // A settings file of the test's own: the other tests of this fixture run at the
        // same time in other processes and set the same switch.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        // Starting at 1 makes the exam-information frame show on opening; the charged-exam test
        // turns it off and reads 0 back.
        QSettings().setValue(QStringLiteral("QUAVEN-HIS /DepartmentModule/showExamInfo"), 1);
    }
    void TearDown() override
    {
        // Puts the user-scope settings path back at the standard location before the base TearDown
        // runs.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        DemoDbTest::TearDown();
    }
    // A QTemporaryDir removes its directory when the fixture is destroyed, taking the test's
    // settings with it.
    QTemporaryDir m_settings;
    // A NULL or non-numeric scalar comes back as 0 through toInt.
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }
    // A NULL scalar comes back as an empty string, which the tests check with isEmpty.
    QString text(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toString(); }

    // Selects the whole text of the box, as a drag of the mouse does.
    static void selectAll(QTextEdit* t)
    {
        QTextCursor c = t->textCursor();
        c.select(QTextCursor::Document);
        t->setTextCursor(c);
    }
    static void selectBlock(QTextEdit* t, int block)
    {
        // Builds a cursor on the numbered block; block 0 is the template's title line.
        QTextCursor c(t->document()->findBlockByNumber(block));
        c.select(QTextCursor::BlockUnderCursor);
        // textCursor() hands back a copy, so the selection only reaches the box once it is set
        // back.
        t->setTextCursor(c);
    }
    static void clickRow(FlexGrid* g, int row)
    {
        // Sets the current row first, since the tests rely on the Click handler reading the row
        // set here.
        g->setRow(row);
        // Emitting Click stands in for a mouse click on that row without showing the grid.
        Q_EMIT g->Click();
    }
};

// The paid cash oral prophylaxis of SORIANO, LIZA (GC0999), awaiting its result.
const ResultExam kCashProphylaxis{QStringLiteral("00012541"), QStringLiteral("26004005B"), QStringLiteral("SORIANO, LIZA"),
                                  QStringLiteral("C"),        QStringLiteral("GC0999"),    QStringLiteral("NEW"),
                                  QStringLiteral("921"),      QStringLiteral("800.00"),    QStringLiteral("DT"),
                                  false};

} // namespace

TEST(TemplateRules, CaretPageByLine)
{
    const struct {
        int line, perPage;
        // An empty optional means no page at all, the expected answer when the page size is zero
        // or below.
        std::optional<int> page;
    } cases[] = {{0, 43, 1},  {43, 43, 1}, {44, 43, 2},  {86, 43, 2}, {87, 43, 3}, {129, 43, 3},
                 {130, 43, 4}, {5, 1, 5},   {0, 0, std::nullopt}, {3, -2, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(pageOfLine(c.line, c.perPage), c.page) << c.line << "/" << c.perPage;
}

// A template written in the editor with bold, a colour, a centred title and bullets,
// stored as RTF that reads back the same; its first number is 2 on an empty table.
TEST_F(TemplateTest, TheEditorWritesAFormattedTemplate)
{
    // With the table emptied, the new template's number is the empty table's 1 plus one, so 2.
    exec(QStringLiteral("DELETE FROM Clinical_Area..tbGenericResultFormats"));
    auto editor = Forms::open<frmResultTemplates>();
    frmResultTemplates& e = *editor;
    EXPECT_FALSE(e.cmdSave->isEnabled());
    // Before Add, nothing can be saved and the box cannot be typed in.
    EXPECT_TRUE(e.txtInterpretation->isReadOnly());

    // Add shows this prompt, so it is queued before the click.
    messages->expect(QStringLiteral("Please write a description for the new format."));
    e.cmdAdd->click();
    EXPECT_FALSE(e.cmdAdd->isEnabled());
    EXPECT_FALSE(e.txtInterpretation->isReadOnly());
    // The apostrophe and backtick check that the description reaches the table exactly as typed.
    e.txtDescription->setText(QStringLiteral("Panoramic X-Ray: Dr. O'Neil's `form`"));

    e.txtInterpretation->setPlainText(QStringLiteral("DENTAL REPORT\nFindings\nCaries: none\nGingiva: pink"));
    // Selects the first block so that bold, centring and colour apply only to the title.
    selectBlock(e.txtInterpretation, 0);
    e.formattingButton(QStringLiteral("Bold"))->trigger();
    // The checked state follows the format of the selection, so it turns on once the title is
    // bold.
    EXPECT_TRUE(e.formattingButton(QStringLiteral("Bold"))->isChecked());
    e.formattingButton(QStringLiteral("AlignCenter"))->trigger();
    EXPECT_TRUE(e.formattingButton(QStringLiteral("AlignCenter"))->isChecked());
    // The colour dialog is answered with navy, the colour checked on the stored title.
    dialogs->expect(QStringLiteral("QColorDialog"), [](QWidget* w) {
        auto* d = static_cast<QColorDialog*>(w);
        d->setCurrentColor(QColor(0, 0, 128));
        d->accept();
    });
    e.formattingButton(QStringLiteral("Color"))->trigger();
    // Cancelled, the font dialog changes nothing.
    dialogs->expect(QStringLiteral("QFontDialog"), [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    e.formattingButton(QStringLiteral("Font"))->trigger();
    // Each bullet is set with a bare cursor in block 2, then block 3, with no selection.
    for (int b : {2, 3}) {
        QTextCursor c(e.txtInterpretation->document()->findBlockByNumber(b));
        e.txtInterpretation->setTextCursor(c);
        e.formattingButton(QStringLiteral("Bullets"))->trigger();
    }
    // Saving stores the template and returns the editor to idle, as checked after the RTF.
    e.cmdSave->click();

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericResultFormats")), 1);
    // The || joins are SQLite string concatenation, so one scalar checks number, department and
    // description together.
    EXPECT_EQ(text(QStringLiteral("SELECT FormatID || '/' || RevenueID || '/' || Description FROM "
                                  "Clinical_Area..tbGenericResultFormats")),
              QStringLiteral("2/DT/Panoramic X-Ray: Dr. O'Neil's `form`"));
    QTextDocument stored;
    // clean() on the read result must hold, so the stored RTF parses without complaint.
    EXPECT_TRUE(rtf::read(text(QStringLiteral("SELECT Interpretation FROM Clinical_Area..tbGenericResultFormats")), stored)
                    .clean());
    EXPECT_EQ(stored.toPlainText(), QStringLiteral("DENTAL REPORT\nFindings\nCaries: none\nGingiva: pink"));
    const QTextBlock title = stored.begin();
    EXPECT_TRUE(title.blockFormat().alignment() & Qt::AlignHCenter);
    // GE rather than EQ lets any weight at or above Bold pass.
    EXPECT_GE(title.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(title.begin().fragment().charFormat().foreground().color(), QColor(0, 0, 128));
    // The plain line between the title and the bullets must not join the list.
    EXPECT_EQ(stored.findBlockByNumber(1).textList(), nullptr);
    ASSERT_NE(stored.findBlockByNumber(2).textList(), nullptr);
    // Both bulleted blocks sharing one QTextList means the second bullet joined the first's list
    // instead of starting its own.
    EXPECT_EQ(stored.findBlockByNumber(2).textList(), stored.findBlockByNumber(3).textList());

    // Idle again; the next template is number 3.
    EXPECT_TRUE(e.cmdAdd->isEnabled());
    EXPECT_TRUE(e.txtDescription->text().isEmpty());
    messages->expect(QStringLiteral("Please write a description for the new format."));
    e.cmdAdd->click();
    e.txtDescription->setText(QStringLiteral("Empty form"));
    // Update Form with no text typed stores the template without an interpretation; COALESCE turns
    // that NULL into 'none'. The template gets number 3.
    e.cmdAddInterpretation->click();
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Interpretation, 'none') FROM Clinical_Area..tbGenericResultFormats "
                                  "WHERE FormatID = 3")),
              QStringLiteral("none"));
}

// A template typed and not saved goes only when the user says so: "&Cancel", "C&reate"
// and a pick of another template ask first, and one Enter keeps what was typed.
TEST_F(TemplateTest, TheEditorAsksBeforeATemplateTypedGoesAndEnterKeepsIt)
{
    auto editor = Forms::open<frmResultTemplates>();
    frmResultTemplates& e = *editor;
    // The form is shown because QTest clicks and key presses go to visible widgets.
    e.show();
    messages->expect(QStringLiteral("Please write a description for the new format."));
    QTest::mouseClick(e.cmdAdd, Qt::LeftButton);
    QTest::keyClicks(e.txtDescription, QStringLiteral("Panoramic"));
    QTest::keyClicks(e.txtInterpretation, QStringLiteral("Findings: none"));
    // All three ways of leaving must show this same question.
    const QString question = QStringLiteral("The template typed is not saved yet.\nDiscard it?");
    // Leaves through Cancel, through Create, and through a pick in the template list.
    const std::pair<const char*, std::function<void()>> leaves[] = {
        {"Cancel", [&] { QTest::mouseClick(e.cmdCancel, Qt::LeftButton); }},
        {"Create", [&] { QTest::mouseClick(e.Command1, Qt::LeftButton); }},
        {"another template", [&] { clickRow(e.Grid1, 1); }},
    };
    for (const auto& [what, leave] : leaves) {
        SCOPED_TRACE(what);
        // Enter takes the box's default button, which must keep the typed template.
        messages->expect(question, ScriptedMessages::Enter);
        leave();
        processEvents();
        // editor turns false once the form is closed, so this proves the Enter kept it open.
        ASSERT_TRUE(editor);
        EXPECT_EQ(e.txtDescription->text(), QStringLiteral("Panoramic"));
        EXPECT_EQ(e.txtInterpretation->toPlainText(), QStringLiteral("Findings: none"));
    }
    // The question carries the editor's own title.
    EXPECT_EQ(messages->shown().last().title, QStringLiteral("Templates"));
    messages->expect(question, vbYes);
    // Yes discards the typed template and closes the editor.
    QTest::mouseClick(e.cmdCancel, Qt::LeftButton);
    processEvents();
    EXPECT_FALSE(editor);
    // The discarded template never reached the table.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericResultFormats WHERE Description = 'Panoramic'")),
              0);
    // No queued box is left over, so each one was shown.
    EXPECT_EQ(messages->pending(), 0);
}

// A picked template is changed only after "Yes"; "Update Form" stores the edits; the
// delete asks first and keeps the assignments and the results written on it.
TEST_F(TemplateTest, PickEditUpdateAndDelete)
{
    auto editor = Forms::open<frmResultTemplates>();
    frmResultTemplates& e = *editor;
    // Row 1 holds the demo template, number 2, in column 1.
    ASSERT_EQ(e.Grid1->TextMatrix(1, 1), QStringLiteral("2"));
    clickRow(e.Grid1, 1);
    EXPECT_EQ(e.lblFormatID->text(), QStringLiteral("2"));
    EXPECT_EQ(e.txtDescription->text(), QStringLiteral("ORAL PROPHYLAXIS"));
    EXPECT_TRUE(e.txtInterpretation->toPlainText().startsWith(QStringLiteral("ORAL PROPHYLAXIS REPORT")));
    EXPECT_EQ(e.cmdAddInterpretation->text(), QStringLiteral("&Update Form"));
    // Picking a template only shows it; editing needs the double-click below.
    EXPECT_TRUE(e.txtInterpretation->isReadOnly());

    // No to the edit question leaves the box read-only and Save disabled.
    messages->expect(QStringLiteral("Do You Want To Edit the Template?"), vbNo);
    Q_EMIT e.Grid1->DblClick();
    EXPECT_TRUE(e.txtInterpretation->isReadOnly());
    EXPECT_FALSE(e.cmdSave->isEnabled());
    messages->expect(QStringLiteral("Do You Want To Edit the Template?"), vbYes);
    Q_EMIT e.Grid1->DblClick();
    EXPECT_FALSE(e.txtInterpretation->isReadOnly());
    QTextCursor end(e.txtInterpretation->document());
    end.movePosition(QTextCursor::End);
    // The curly quotes check that characters beyond ASCII survive the RTF store.
    end.insertText(QStringLiteral(" Scaling done; patient\u2019s \u201cgums\u201d fine."));
    e.cmdAddInterpretation->click();
    QTextDocument stored;
    rtf::read(text(QStringLiteral("SELECT Interpretation FROM Clinical_Area..tbGenericResultFormats WHERE FormatID = 2")),
              stored);
    // The two spaces after "Remarks:" are the template's own ending space plus the leading space
    // of the inserted text.
    EXPECT_TRUE(stored.toPlainText().endsWith(QStringLiteral("Remarks:  Scaling done; patient\u2019s \u201cgums\u201d fine.")));

    // A result written on format 2, to check that deleting the template leaves it in place.
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericResults (ResultID, HospNum, FormatId) VALUES ('77', 'X', '2')"));
    clickRow(e.Grid1, 1);
    // The question is matched by its beginning, as the failed-save check shows with its longer
    // text.
    messages->expect(QStringLiteral("Delete the template \"ORAL PROPHYLAXIS\""), vbNo);
    e.cmdDeleteForm->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericResultFormats")), 1);
    clickRow(e.Grid1, 1);
    messages->expect(QStringLiteral("Delete the template \"ORAL PROPHYLAXIS\""), vbYes);
    // Yes removes the template row itself.
    e.cmdDeleteForm->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericResultFormats")), 0);
    // Its exam assignment survives the delete.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericAssignedFormats WHERE FormatID = '2'")), 1);
    // The result written on it survives too.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericResults WHERE FormatId = '2'")), 1);
}

// A store the database refuses says first, in the program's words, that the template
// was not saved, then the database's words; the editor keeps what was typed, and the
// same Save then stores it.
TEST_F(TemplateTest, AFailedSaveSaysNothingWasSavedAndKeepsTheTemplate)
{
    // This SQLite trigger aborts every insert into the templates table with the given message,
    // standing for the database refusing the store.
    exec(QStringLiteral("CREATE TRIGGER trFailFormat BEFORE INSERT ON Clinical_Area..tbGenericResultFormats "
                        "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    auto editor = Forms::open<frmResultTemplates>();
    frmResultTemplates& e = *editor;
    messages->expect(QStringLiteral("Please write a description for the new format."));
    e.cmdAdd->click();
    e.txtDescription->setText(QStringLiteral("PANORAMIC"));
    e.txtInterpretation->setPlainText(QStringLiteral("Findings: none"));
    // The program's own words come first, then a blank line, then the database's message.
    const QString failed = QStringLiteral("The template could not be saved. Nothing was saved; the entries are kept as "
                                          "typed, so the save can be tried again.\n\n");
    messages->expect(failed);
    e.cmdSave->click();
    // The failure box was shown, and the check below shows it carries the trigger's message after
    // the program's text.
    ASSERT_EQ(messages->pending(), 0);
    EXPECT_TRUE(messages->shown().last().text.startsWith(failed));
    EXPECT_TRUE(messages->shown().last().text.contains(QStringLiteral("the disk is full")));
    EXPECT_EQ(messages->shown().last().icon(), vbCritical);
    EXPECT_EQ(e.txtDescription->text(), QStringLiteral("PANORAMIC"));
    EXPECT_EQ(e.txtInterpretation->toPlainText(), QStringLiteral("Findings: none"));
    // Save stays enabled, so the same click can try again.
    EXPECT_TRUE(e.cmdSave->isEnabled());

    exec(QStringLiteral("DROP TRIGGER trFailFormat"));
    // With the trigger gone, the same Save stores the kept entries.
    e.cmdSave->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericResultFormats WHERE Description = 'PANORAMIC'")),
              1);

    // A change and a delete that fail say that nothing changed.
    exec(QStringLiteral("CREATE TRIGGER trFailDelete BEFORE DELETE ON Clinical_Area..tbGenericResultFormats "
                        "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    clickRow(e.Grid1, 1);
    messages->expect(QStringLiteral("Delete the template"), vbYes);
    // The delete is confirmed, then fails, and says nothing changed.
    messages->expect(QStringLiteral("The template could not be deleted; nothing was changed.\n\n"));
    e.cmdDeleteForm->click();
    EXPECT_EQ(messages->pending(), 0);
}

// "Set" sends only the exams whose tick changed: an exam on another template stays
// there unless the user ticks it for this one.
TEST_F(TemplateTest, SetAssignsOnlyTheExamsTheUserChanged)
{
    // A second dental template, number 5, listed in row 2 after the demo's number 2.
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericResultFormats (FormatID, Description, RevenueID) "
                        "VALUES (5, 'EXTRACTION', 'DT')"));
    auto editor = Forms::open<frmResultTemplates>();
    frmResultTemplates& e = *editor;
    clickRow(e.Grid1, 2); // format 5
    ASSERT_EQ(e.lblFormatID->text(), QStringLiteral("5"));
    // Assign shows the exam panel, Frame3, for the picked template.
    e.cmdAssign->click();
    ASSERT_TRUE(e.Frame3->isVisibleTo(&e));
    // Three rows are the header plus two exams.
    ASSERT_EQ(e.grdExams->Rows(), 3); // 921 (on format 2) and 922
    EXPECT_EQ(e.grdExams->TextMatrix(1, 1), QStringLiteral("921"));
    // Column 3 shows the template an exam is on now, and column 4 is this template's tick.
    EXPECT_EQ(e.grdExams->TextMatrix(1, 3), QStringLiteral("2"));
    EXPECT_EQ(e.grdExams->TextMatrix(1, 4), QStringLiteral("0")); // not this template's
    // The extraction is on no template yet.
    EXPECT_EQ(e.grdExams->TextMatrix(2, 3), QStringLiteral("None"));

    // A click on an exam row toggles its tick.
    clickRow(e.grdExams, 2); // tick the extraction
    EXPECT_EQ(e.grdExams->TextMatrix(2, 4), QStringLiteral("1"));
    messages->expect(QStringLiteral("Format Successfully assigned."));
    // Only the extraction's tick changed, so only it is sent.
    e.cmdSet->click();
    auto formatOf = [&](const char* exam) {
        return text(QStringLiteral("SELECT FormatID || '/' || Status FROM Clinical_Area..tbGenericAssignedFormats "
                                   "WHERE RevenueID = 'DT' AND Examid = ?"),
                    {QString::fromLatin1(exam)});
    };
    // The prophylaxis was left unticked, so it stays on template 2 with status 1.
    EXPECT_EQ(formatOf("921"), QStringLiteral("2/1"));
    // The extraction is now on template 5 with status 1.
    EXPECT_EQ(formatOf("922"), QStringLiteral("5/1"));
    EXPECT_EQ(e.grdExams->TextMatrix(2, 3), QStringLiteral("5")); // the panel read again

    // "Select All" then clearing the extraction: the prophylaxis moves, the extraction
    // leaves this template.
    e.chkSelect->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand.
    e.chkSelect_Click();
    // Clearing the extraction's tick after Select All leaves only the prophylaxis ticked.
    clickRow(e.grdExams, 2);
    messages->expect(QStringLiteral("Format Successfully assigned."));
    e.cmdSet->click();
    // The prophylaxis, ticked by Select All, moves to template 5.
    EXPECT_EQ(formatOf("921"), QStringLiteral("5/1"));
    // The extraction keeps its row on template 5, with status 0.
    EXPECT_EQ(formatOf("922"), QStringLiteral("5/0"));
}

// A result written on the default template for a cash patient: saved with its template
// and its bookkeeping, marked grey in the list, found again by a new opening on the same
// exam (one result per template), reopened identical and printed.
TEST_F(TemplateTest, AResultWrittenOnATemplateIsSavedMarkedReopenedAndPrinted)
{
    // Forms::get hands back the window, which is opened on the exam next.
    auto& w = Forms::get<frmResultEntryTemplate>();
    w.openExam(kCashProphylaxis);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Result Entry"));
    EXPECT_EQ(w.txtRevenueid->text(), QStringLiteral("DT"));
    EXPECT_EQ(w.lblAreaSection->text(), QStringLiteral("DT"));
    EXPECT_TRUE(w.lblPatName->text().startsWith(QStringLiteral("SORIANO, LIZA")));
    EXPECT_EQ(w.Label3->text(), QStringLiteral("Interpretation: ORAL PROPHYLAXIS"));
    // The writer's id and name come from the signed-in user.
    EXPECT_EQ(w.txtAudioID->text(), QStringLiteral("4001"));
    EXPECT_EQ(w.txtAudiometrist->text(), G.CurrentUser->Employeename.toUpper());
    EXPECT_FALSE(w.cmdPrint->isEnabled()); // nothing stored yet
    // The default template is in the box and counts as picked.
    EXPECT_TRUE(w.txtInterpretation->toPlainText().startsWith(QStringLiteral("ORAL PROPHYLAXIS REPORT")));
    // The default template counts as picked without a click.
    EXPECT_EQ(w.SelectedFormatID(), QStringLiteral("2"));
    ASSERT_EQ(w.Grid1->TextMatrix(1, 1), QStringLiteral("2"));
    // The dark green foreground marks a template that has a saved result, and none is saved yet.
    EXPECT_NE(w.Grid1->CellForeColor(1, 2), QColor(0, 0x40, 0));

    QTextCursor end(w.txtInterpretation->document());
    end.movePosition(QTextCursor::End);
    // Apostrophe, backtick, em dash, Greek, Cyrillic and CJK text check that the RTF round trip
    // keeps every character.
    end.insertText(QStringLiteral("Patient O'Brien\u2019s gums: `healthy` \u2014 \u0394 \u0416 \u65e5"));
    const QString typed = w.txtInterpretation->toPlainText();
    // RTF taken before the save, to compare byte for byte with the stored column.
    const QString typedRtf = rtf::writeText(*w.txtInterpretation->document());
    // A template click over typed text asks first.
    messages->expect(QStringLiteral("Discard the text typed"), vbNo);
    // A No to the question keeps the typed text in place.
    clickRow(w.Grid1, 1);
    EXPECT_EQ(w.txtInterpretation->toPlainText(), typed);

    messages->expect(QStringLiteral("Result Successfully saved."));
    w.cmdSave->click();
    processEvents();
    // A successful save closes the entry window.
    EXPECT_FALSE(Forms::isLoaded<frmResultEntryTemplate>());

    // The result is found by the exam's reference number.
    const QString id = text(QStringLiteral("SELECT ResultID FROM Clinical_Area..tbGenericResults WHERE Refnum = 'GC0999'"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT FormatId || '/' || RevenueID || '/' || ExamID || '/' || UserID FROM "
                                  "Clinical_Area..tbGenericResults WHERE ResultID = ?"),
                   {id}),
              QStringLiteral("2/DT/921/4001"));
    const QString storedRtf = text(QStringLiteral("SELECT Resultrtf FROM Clinical_Area..tbGenericResults WHERE ResultID = ?"), {id});
    // The stored RTF equals the editor's RTF exactly.
    EXPECT_EQ(storedRtf, typedRtf);
    // The bookkeeping of a cash patient's first result, and its audit line.
    EXPECT_EQ(text(QStringLiteral("SELECT RevenueID || '/' || RecordStatus || '/' || ResultID FROM "
                                  "Clinical_Area..tbGenericMaster WHERE RefNum = 'GC0999'")),
              QStringLiteral("DT/W/%1").arg(id));
    // The cash assessment row now points at the new result.
    EXPECT_EQ(text(QStringLiteral("SELECT GCResultID FROM Billing..tbCashAssessment WHERE RefNum = 'GC0999'")), id);
    // The trailing % lets the audit remark carry more after the patient part.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks LIKE ?"),
                    {QStringLiteral("Result Entry for Patient : SORIANO, LIZA( GC0999 )%")}),
              1);

    // Opened again as new for the same exam: the template is marked, its click loads
    // the saved text, and the save keeps the one result.
    auto& again = Forms::get<frmResultEntryTemplate>();
    again.openExam(kCashProphylaxis);
    again.show();
    // A template that has a saved result for this exam shows dark green text on a grey cell.
    EXPECT_EQ(again.Grid1->CellForeColor(1, 2), QColor(0, 0x40, 0));
    EXPECT_EQ(again.Grid1->item(1, 1)->background().color(), QColor(0xC0, 0xC0, 0xC0));
    // Clicking the marked template loads the saved text, not the template's.
    clickRow(again.Grid1, 1);
    EXPECT_EQ(again.txtInterpretation->toPlainText(), typed);
    messages->expect(QStringLiteral("Result Successfully saved."));
    again.cmdSave->click();
    processEvents();
    // The second save updated the one result instead of adding another.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericResults WHERE Refnum = 'GC0999'")), 1);
    // The master table still holds one row for the exam.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE RefNum = 'GC0999'")), 1);

    // The stored result reopened: identical, and printed with its text.
    ResultExam stored = kCashProphylaxis;
    stored.resultId = id;
    // editMode with a resultId opens the stored result instead of a new one.
    stored.editMode = true;
    auto& shown = Forms::get<frmResultEntryTemplate>();
    shown.openExam(stored);
    shown.show();
    EXPECT_EQ(shown.txtInterpretation->toPlainText(), typed);
    // Opening and re-writing the stored result reproduces the stored RTF exactly.
    EXPECT_EQ(rtf::writeText(*shown.txtInterpretation->document()), storedRtf);
    EXPECT_EQ(shown.SelectedFormatID(), QStringLiteral("2"));
    EXPECT_EQ(shown.txtAudioID->text(), QStringLiteral("4001"));
    // A stored result shows a verified date.
    EXPECT_FALSE(shown.txtVerifiedDate->text().isEmpty());
    ASSERT_TRUE(shown.cmdPrint->isEnabled());
    ShownReport report;
    // The report shown by the next click is captured into report.
    expectReportShown(*dialogs, report);
    shown.cmdPrint->click();
    EXPECT_EQ(report.caption, QStringLiteral("Report Generator"));
    const QStringList& values = report.values;
    QString printed = report.text;
    // The report's first three values are the hospital's name, its address and the result's id.
    EXPECT_EQ(values.mid(0, 3), (QStringList{G.HospitalName, G.HospitalAddress, id}));
    EXPECT_TRUE(printed.contains(QStringLiteral("ORAL PROPHYLAXIS REPORT"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("SORIANO"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("O'Brien"))) << printed.toStdString();

    // Re-Print prints the stored result, not edits made since and not saved.
    shown.cmdEdit->click();
    QTextCursor more(shown.txtInterpretation->document());
    more.movePosition(QTextCursor::End);
    more.insertText(QStringLiteral(" NOT SAVED YET"));
    // The viewer is handled by rendering the current report and closing it.
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* v) {
        printed = G.CurrentReport->render().allText();
        static_cast<frmReportViewer*>(v)->cmdClose_Click();
    });
    shown.cmdPrint->click();
    EXPECT_TRUE(printed.contains(QStringLiteral("O'Brien"))) << printed.toStdString();
    // The unsaved words are absent from the print.
    EXPECT_FALSE(printed.contains(QStringLiteral("NOT SAVED YET"))) << printed.toStdString();
    // The unsaved edit makes the close ask, and the queued answer is Yes.
    messages->expect(QStringLiteral("not saved yet"), vbYes);
    shown.closeWindow();
}

// A charged exam's result saved on a picked template; the exam-information switch
// follows and keeps the user's choice; "Templates..." opens the editor on the department.
TEST_F(TemplateTest, AChargedResultOnAPickedTemplateAndTheExamSwitch)
{
    // An interpretation of plain words rather than RTF, to check the box still shows it as text.
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericResultFormats (FormatID, Interpretation, Description, RevenueID) "
                        "VALUES (6, 'Plain words, no rich text', 'PLAIN', 'DT')"));
    const ResultExam charged{QStringLiteral("00012441"), QStringLiteral("26000180"), QStringLiteral("VILLANUEVA, LUZ"),
                             QStringLiteral("I"),        QStringLiteral("G000093C"), QStringLiteral("NEW"),
                             QStringLiteral("922"),      QStringLiteral("1,000.00"), QStringLiteral("DT"),
                             false};
    auto& w = Forms::get<frmResultEntryTemplate>();
    w.openExam(charged);
    w.show();
    // The frame shows because SetUp set the switch to 1.
    EXPECT_TRUE(w.fraExamData->isVisible());
    w.chkExamInfo->setChecked(false);
    // setChecked does not emit clicked, so the handler is called by hand.
    w.chkExamInfo_Click();
    EXPECT_FALSE(w.fraExamData->isVisible());
    // The user's choice is written to the settings file at once.
    EXPECT_EQ(QSettings().value(QStringLiteral("QUAVEN-HIS /DepartmentModule/showExamInfo")).toInt(), 0);

    // The editor opens on the department with three rows: the header plus templates 2 and 6.
    dialogs->expect(QStringLiteral("frmResultTemplates"), [](QWidget* e) {
        auto* editor = static_cast<frmResultTemplates*>(e);
        EXPECT_EQ(editor->lblAreaSection->text(), QStringLiteral("DT"));
        EXPECT_EQ(editor->Grid1->Rows(), 3);
        editor->cmdCancel_Click();
    });
    // The Templates action opens the editor, which is answered by the expectation above.
    w.mTemplates->click();

    ASSERT_EQ(w.Grid1->TextMatrix(2, 1), QStringLiteral("6"));
    clickRow(w.Grid1, 2); // nothing typed: no question
    EXPECT_EQ(w.txtInterpretation->toPlainText(), QStringLiteral("Plain words, no rich text"));
    // A picked template shows its description in the title label.
    EXPECT_EQ(w.lblTemplateTitle->text(), QStringLiteral("Template Description: PLAIN"));
    w.txtCaseNum->setText(QStringLiteral("C-17"));
    messages->expect(QStringLiteral("Result Successfully saved."));
    w.cmdSave->click();
    processEvents();
    const QString id = text(QStringLiteral("SELECT ResultID FROM Clinical_Area..tbGenericResults WHERE Refnum = 'G000093C'"));
    // The result keeps the picked template, 6, and the typed case number.
    EXPECT_EQ(text(QStringLiteral("SELECT FormatId || '/' || CaseNum FROM Clinical_Area..tbGenericResults WHERE ResultID = ?"),
                   {id}),
              QStringLiteral("6/C-17"));
    // The master row for this charged item, 922, is filled with the result id and status W.
    EXPECT_EQ(text(QStringLiteral("SELECT ResultID || '/' || RecordStatus FROM Clinical_Area..tbGenericMaster "
                                  "WHERE RefNum = 'G000093C' AND ItemID = '922'")),
              id + QStringLiteral("/W"));

    // The next opening starts from the stored switch.
    auto& next = Forms::get<frmResultEntryTemplate>();
    next.openExam(charged);
    // A new opening reads the stored 0 and starts with the switch off.
    EXPECT_FALSE(next.chkExamInfo->isChecked());
    // Nothing was saved here, so the window is unloaded by hand.
    next.Unload();
}
