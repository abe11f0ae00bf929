/*
 * Drives the dental result window end to end from the result work list on the demo database,
 * checking what it shows, what a save writes and what it refuses. Each test opens the work list in
 * Entry or Inquiry mode, finds a row by reference number and item, and double-clicks it or presses
 * Process to open the dental form. Forms::get hands back one registered instance of each window,
 * so a mode switch or a second dispatch reuses the same work list and dental window. Text goes in
 * through simulated keys so masked date boxes and line edits take it as typed. Stored values are
 * read back with SQL that joins columns with '|' into one string. Each message is expected before
 * the click that raises it, and pending() then confirms it was shown.
 */
#include "data/DbError.h"
#include "data/Globals.h"
#include "results/frmDentalResultEntry.h"
#include "results/frmResultEntry.h"
#include "results/rules/DentalResult.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/TestSupport.h"
#include "ui/ListGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

using namespace results;
using namespace dental;

namespace {

/// The demo department user (4001) at the work list, on the demo hospital: VILLANUEVA,
/// LUZ's tooth extraction (G000093C, 922) charged, SORIANO, LIZA's oral prophylaxis
/// assessed and paid (GC0999, 921).
class DentalWindowTest : public DemoDbTest {
protected:
    // Runs the base setup, signs in department user 4001, and points the global result master
    // table at the generic master, so saves and the SQL checks below use the same table.
    void SetUp() override
    {
        DemoDbTest::SetUp();
        SignInDemoClerk(QStringLiteral("4001"));
        G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster");
    }

    // Forms::get returns the one registered work list, so calling this again only changes its
    // mode; tests keep using an earlier reference after switching to Inquiry.
    frmResultEntry& workList(const QString& mode = QStringLiteral("Entry"))
    {
        frmResultEntry& w = Forms::get<frmResultEntry>();
        w.setMode(mode);
        w.show();
        return w;
    }
    int rowOf(frmResultEntry& w, const QString& ref, const QString& item)
    {
        // Row 0 is the grid's header, so the search starts at 1; the first row matching both
        // reference and item wins.
        for (int r = 1; r < w.mfgrdPatient->Rows(); ++r)
            if (w.mfgrdPatient->TextMatrix(r, WorkListColumn::RefNum) == ref
                && w.mfgrdPatient->TextMatrix(r, WorkListColumn::ItemID) == item)
                return r;
        // -1 means no match; openDental's EXPECT_GT reports it, and test 1 relies on it to show
        // that a saved exam has left the Entry list.
        return -1;
    }
    frmDentalResultEntry& openDental(frmResultEntry& w, const QString& ref, const QString& item)
    {
        // EXPECT is used rather than ASSERT because gtest's ASSERT macros can only return from
        // void functions, and this helper returns a reference.
        const int row = rowOf(w, ref, item);
        EXPECT_GT(row, 0) << ref.toStdString();
        // Selecting the row before the double-click handler matters: the handler opens the exam of
        // the grid's current row.
        w.mfgrdPatient->setRow(row);
        w.mfgrdPatient_DblClick();
        EXPECT_TRUE(Forms::isLoaded<frmDentalResultEntry>());
        frmDentalResultEntry& f = Forms::get<frmDentalResultEntry>();
        f.show();
        return f;
    }
    // Types a text as the keyboard sends it, letters beyond ASCII included.
    static void retype(QLineEdit* box, const QString& text)
    {
        // Select-all plus Delete empties the box first, so the typed text replaces the single
        // space the window puts in blank boxes.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        // An ASCII character is sent with its own key code from asciiToKey. Any other character
        // goes as Qt::Key_unknown with the character as the event text, which QLineEdit still
        // inserts; this is how the accented letter and the kanji typed below reach the box.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
    }
    QString stored(const QString& column)
    {
        // No WHERE clause, so the value comes from the table's single row; each test that calls
        // this saves exactly one dental result first.
        return scalar(QStringLiteral("SELECT %1 FROM Clinical_Area..tbDentalTeethResults").arg(column)).toString();
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
};

} // namespace

TEST_F(DentalWindowTest, AChartTypedAndSavedLeavesEntryAndReopensFromInquiry)
{
    // The whole round trip: type into all three tabs, save, confirm the work list drops the exam,
    // reopen it from Inquiry, then save again over the same record.
    frmResultEntry& w = workList();
    frmDentalResultEntry& f = openDental(w, QStringLiteral("G000093C"), QStringLiteral("922"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(f.header.txtLastName->text(), QStringLiteral("VILLANUEVA"));
    // Before its first save a result shows NEW instead of a number.
    EXPECT_EQ(f.txtResultID->text(), QStringLiteral("NEW"));
    EXPECT_EQ(f.txtRevenueid->text(), QStringLiteral("DT"));
    EXPECT_EQ(f.txtItemID84->text(), QStringLiteral("922"));
    EXPECT_EQ(f.header.txtInOut->text(), QStringLiteral("I"));
    EXPECT_EQ(f.SSTab1->currentIndex(), 0);
    // A blank box holds one space rather than nothing; a box that is never typed comes back the
    // same way, as the trailing "| |1" in the stored string below shows for iFFive.
    EXPECT_EQ(f.Text1[0]->text(), QStringLiteral(" "));
    EXPECT_FALSE(f.isUncommitted());

    // Year I's date, year II's tooth 48 (element 42), an examination, the history.
    QTest::keyClicks(f.txtDate1[0], QStringLiteral("03102026"));
    // Eight digits typed into the masked box; displayText shows the slashes that the mask adds
    // between the parts.
    EXPECT_EQ(f.txtDate1[0]->displayText(), QStringLiteral("03/10/2026"));
    retype(f.Text2[42], QStringLiteral(" d "));
    retype(f.Text4[21], QStringLiteral("O'Brien's ñ 歯"));
    f.SSTab1->setCurrentIndex(1);
    // Only four digits, so the year part stays blank; the stored value keeps the mask's trailing
    // spaces.
    QTest::keyClicks(f.txtDate1[6], QStringLiteral("0311"));
    retype(f.Text5[98], QStringLiteral("7"));
    // NO and YES of one finding are not exclusive. Ticking both stores 1 and 1, and with the
    // untouched gingivitis NO giving 0, the three flags join to "110" in the stored string below.
    f.Check1[28]->click();
    f.Check1[29]->click(); // NO and YES of one finding, both
    retype(f.Text5[31], QStringLiteral("1 2"));
    f.SSTab1->setCurrentIndex(2);
    f.Check1[110]->click();
    retype(f.Text5[84], QStringLiteral("Hypertension, 'maintenance'"));
    EXPECT_TRUE(f.Check1[28]->isChecked() && f.Check1[29]->isChecked());
    // Typing makes the window uncommitted; closing it in that state asks the "not saved yet"
    // question.
    EXPECT_TRUE(f.isUncommitted());

    // The message is expected before the click, because the click raises it synchronously.
    messages->expect(QStringLiteral("Result Successfully saved."));
    f.cmdSaveOnly->click();
    processEvents();
    EXPECT_EQ(messages->pending(), 0);
    // A successful Save Only unloads the window.
    EXPECT_FALSE(Forms::isLoaded<frmDentalResultEntry>());
    // Columns appear in the order the concatenation lists them; year II's date was never typed, so
    // it yields an empty field between two bars.
    EXPECT_EQ(stored(QStringLiteral("iDate || '|' || iiDate || '|' || iiFourtyEight || '|' || ivTFOur || '|' || "
                                    "DateExamination3 || '|' || AGE3 || '|' || isDentalCavitiesNO3 || isDentalCavitiesYES3 || "
                                    "isGingivitisNO3 || '|' || CariesFillingT3 || '|' || isBreatFeedYES || '|' || MedCondition || "
                                    "'|' || iFFive || '|' || ResultID")),
              QStringLiteral("03/10/2026|| d |O'Brien's ñ 歯|03/11/    |7|110|1 2|1|Hypertension, 'maintenance'| |1"));
    // The exam's master row is set to status W and linked to the new result number 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecordStatus || '/' || ResultID FROM Clinical_Area..tbGenericMaster "
                                    "WHERE RefNum = 'G000093C'")).toString(),
              QStringLiteral("W/1"));

    // After a refresh the saved exam is gone from the Entry list.
    w.cmdRefresh_Click();
    EXPECT_EQ(rowOf(w, QStringLiteral("G000093C"), QStringLiteral("922")), -1);
    // Switches the same work list instance to Inquiry; the earlier reference w stays valid, which
    // is why openDental is called with w.
    workList(QStringLiteral("Inquiry"));
    frmDentalResultEntry& again = openDental(w, QStringLiteral("G000093C"), QStringLiteral("922"));
    EXPECT_EQ(again.txtResultID->text(), QStringLiteral("1"));
    EXPECT_EQ(again.txtVerifiedDate->text(), QStringLiteral("03/10/2026 10:00:00 AM"));
    EXPECT_EQ(again.txtDate1[0]->displayText(), QStringLiteral("03/10/2026"));
    // A date box that was never typed comes back as the bare mask.
    EXPECT_EQ(again.txtDate1[1]->displayText(), QStringLiteral("  /  /    "));
    EXPECT_EQ(again.Text2[42]->text(), QStringLiteral(" d "));
    EXPECT_EQ(again.Text4[21]->text(), QStringLiteral("O'Brien's ñ 歯"));
    EXPECT_TRUE(again.Check1[28]->isChecked());
    EXPECT_TRUE(again.Check1[29]->isChecked());
    EXPECT_FALSE(again.Check1[30]->isChecked());
    EXPECT_TRUE(again.Check1[110]->isChecked());
    EXPECT_EQ(again.Text5[84]->text(), QStringLiteral("Hypertension, 'maintenance'"));
    // recordValues exposes the record as 450 values, one per stored field.
    EXPECT_EQ(again.recordValues().size(), 450u);

    // Saved again, the same result changes; nothing is booked a second time.
    retype(again.Text1[16], QStringLiteral("RC"));
    messages->expect(QStringLiteral("Result Successfully saved."));
    again.cmdSaveOnly->click();
    processEvents();
    // Still one row in the results table, now with the new value, and the first save's values
    // unchanged.
    EXPECT_EQ(stored(QStringLiteral("COUNT(*) || '|' || iOtwo || '|' || iiFourtyEight")), QStringLiteral("1|RC| d "));
    // Each save writes one user-log line for the patient and reference, so two saves leave two
    // lines.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks LIKE "
                                   "'Result Entry for Patient : VILLANUEVA, LUZ( G000093C ); %'")),
              2);
}

TEST_F(DentalWindowTest, TheItemBoxCannotLinkTheResultToAnotherExam)
{
    frmResultEntry& w = workList();
    // A cash exam, shown by patient type C, opened from the Entry list.
    frmDentalResultEntry& f = openDental(w, QStringLiteral("GC0999"), QStringLiteral("921"));
    EXPECT_EQ(f.header.txtInOut->text(), QStringLiteral("C"));
    // The item box is editable, and here it is given another item's number before the save.
    retype(f.txtItemID84, QStringLiteral("922"));
    retype(f.Text1[0], QStringLiteral("/"));
    messages->expect(QStringLiteral("Result Successfully saved."));
    f.cmdSaveOnly->click();
    processEvents();
    // The cash assessment is linked to result 1 just as it would be without the edit.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GCResultID FROM Billing..tbCashAssessment WHERE RefNum = 'GC0999'")).toString(),
              QStringLiteral("1"));
    // The master row keeps the exam's own item 921; only the dental record takes the typed item.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ItemID || '/' || RecordStatus || '/' || ResultID FROM Clinical_Area..tbGenericMaster "
                                    "WHERE RefNum = 'GC0999'")).toString(),
              QStringLiteral("921/W/1"));
    // The record keeps what its box held.
    EXPECT_EQ(stored(QStringLiteral("ItemID || '|' || iFFive")), QStringLiteral("922|/"));
    // The exam is looked up by its real item, 921, and is gone from the Entry list.
    w.cmdRefresh_Click();
    EXPECT_EQ(rowOf(w, QStringLiteral("GC0999"), QStringLiteral("921")), -1);
}

TEST_F(DentalWindowTest, EveryDispatchShowsTheRecordOfTheExamHandedOver)
{
    // A stored record for the charged exam, shown in Inquiry.
    ResultExam charged;
    {
        // First stores a record for the charged exam in Entry mode, with one box filled, to
        // recognise later.
        frmResultEntry& w = workList();
        frmDentalResultEntry& f = openDental(w, QStringLiteral("G000093C"), QStringLiteral("922"));
        retype(f.Text3[16], QStringLiteral("AM"));
        messages->expect(QStringLiteral("Result Successfully saved."));
        f.cmdSaveOnly->click();
        processEvents();
    }
    frmResultEntry& w = workList(QStringLiteral("Inquiry"));
    // The last row clicked is another exam's; the dispatched row is the dental one.
    w.mfgrdPatient->setRow(rowOf(w, QStringLiteral("G000094C"), QStringLiteral("847")));
    w.mfgrdPatient_Click();
    w.mfgrdPatient->setRow(rowOf(w, QStringLiteral("G000093C"), QStringLiteral("922")));
    w.cmdProcess_Click();
    frmDentalResultEntry& f = Forms::get<frmDentalResultEntry>();
    // The Inquiry window shows the stored value, proving the dispatched exam's record was loaded.
    EXPECT_EQ(f.Text3[16]->text(), QStringLiteral("AM"));

    // The same window handed a new exam starts blank, under that exam's header.
    frmResultEntry& entry = workList();
    // A new exam dispatched from Entry while the dental window is still loaded.
    entry.mfgrdPatient->setRow(rowOf(entry, QStringLiteral("G000102C"), QStringLiteral("921")));
    entry.cmdProcess_Click();
    // The same window instance is reused for the new exam.
    EXPECT_EQ(&Forms::get<frmDentalResultEntry>(), &f);
    EXPECT_EQ(f.txtRefnum->text(), QStringLiteral("G000102C"));
    EXPECT_EQ(f.txtResultID->text(), QStringLiteral("NEW"));
    EXPECT_EQ(f.Text3[16]->text(), QStringLiteral(" "));
    EXPECT_EQ(f.txtVerifiedDate->text(), QString());
    // Every value of the reused window is reset, so nothing from the earlier record carries over
    // to the new one.
    EXPECT_EQ(f.recordValues(), blankDentalRecord());
}

TEST_F(DentalWindowTest, AFailedSaveKeepsTheWindowOpenWithWhatWasTyped)
{
    frmResultEntry& w = workList();
    frmDentalResultEntry& f = openDental(w, QStringLiteral("GC0999"), QStringLiteral("921"));
    retype(f.Text1[5], QStringLiteral("X"));
    f.Check1[136]->click();
    // Registers a procedure for the history part of the save that throws DbError, so the save
    // fails after it has started.
    ProcRegistry::add(saveProcedure(Statement::History), [](Connection&, const QVariantList&) -> Recordset {
        throw DbError(QStringLiteral("Clinical_Area..spGeneric_SaveDentalMedHistory"), QStringLiteral("injected failure"));
    });
    // The DbError's text is what the user is shown.
    messages->expect(QStringLiteral("injected failure"));
    f.cmdSaveOnly->click();
    processEvents();
    EXPECT_EQ(messages->pending(), 0);
    // ASSERT, because the checks that follow read the window's boxes.
    ASSERT_TRUE(Forms::isLoaded<frmDentalResultEntry>());
    EXPECT_EQ(f.Text1[5]->text(), QStringLiteral("X"));
    EXPECT_TRUE(f.Check1[136]->isChecked());
    EXPECT_EQ(f.txtResultID->text(), QStringLiteral("NEW"));
    EXPECT_TRUE(f.isUncommitted());
    // Nothing was written anywhere, neither the result row, the cash assessment link nor a master
    // row, so a failed save leaves no partial state.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbDentalTeethResults")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE RefNum = 'GC0999' "
                                   "AND GCResultID IS NOT NULL")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE RefNum = 'GC0999'")), 0);
    // The window is still uncommitted, so close asks first; answering vbYes discards what was
    // typed.
    messages->expect(QStringLiteral("not saved yet"), vbYes);
    f.cmdClose->click();
}

TEST_F(DentalWindowTest, TheScreensBoxesAreTheArraysOfTheRecord)
{
    frmResultEntry& w = workList();
    // Widgets are named like VB control arrays, name(index), so findChild can find any single
    // element.
    frmDentalResultEntry& f = openDental(w, QStringLiteral("G000102C"), QStringLiteral("921"));
    // Every element by its name; the shaded boxes take neither focus nor input.
    for (const char* name : {"Text1(0)", "Text1(83)", "Text2(26)", "Text2(67)", "Text5(101)", "Check1(136)", "txtDate1(9)",
                             "Label49(49)", "Label50(207)", "txtItemID(84)", "txtItemID(0)", "cmdSaveOnly", "cmdPrintSave",
                             "cmdPrintOnly", "cmdClose", "SSTab1"})
        EXPECT_NE(f.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // Index 90 of Text5 does not exist; the arrays have gaps.
    EXPECT_EQ(f.findChild<QWidget*>(QStringLiteral("Text5(90)")), nullptr);
    // Shaded boxes are disabled, take no focus and show " X".
    for (QLineEdit* shaded : {f.Text2[26], f.Text2[41], f.Text2[68], f.Text1[52], f.Text4[83]}) {
        EXPECT_FALSE(shaded->isEnabled());
        EXPECT_EQ(shaded->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(shaded->text(), QStringLiteral(" X"));
    }
    EXPECT_EQ(f.Label50[52 + 26]->text(), QStringLiteral("48"));
    EXPECT_EQ(f.Check1[107]->text(), QStringLiteral("NO"));
    // The check box caption wraps with line breaks, so they are turned into spaces before
    // comparing.
    EXPECT_EQ(f.Check1[131]->text().replace(u'\n', u' '),
              QStringLiteral("Dengue fever / Typhoid Fever Meningcoccemia/Japanese Ecephalitis"));

    // A date box takes digits only, at their places.
    QTest::keyClicks(f.txtDate1[3], QStringLiteral("ab12x3"));
    EXPECT_EQ(f.txtDate1[3]->displayText(), QStringLiteral("12/3 /    "));
    // Ticking YES leaves NO as it was.
    f.Check1[85]->click();
    EXPECT_FALSE(f.Check1[84]->isChecked());
    f.Check1[84]->click();
    EXPECT_TRUE(f.Check1[85]->isChecked());
    // No printed form: the print buttons cannot be pressed.
    EXPECT_FALSE(f.cmdPrintSave->isEnabled());
    EXPECT_FALSE(f.cmdPrintOnly->isEnabled());
    // Switching tabs keeps what was typed.
    f.SSTab1->setCurrentIndex(2);
    f.SSTab1->setCurrentIndex(0);
    EXPECT_TRUE(f.Check1[85]->isChecked());
    messages->expect(QStringLiteral("not saved yet"), vbYes);
    f.cmdClose->click();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmDentalResultEntry>());
}

TEST_F(DentalWindowTest, ADayTheCalendarDoesNotHaveIsRefusedNamingItsBox)
{
    struct Case {
        const char* shown;
        bool possible;
    };
    // Cases cover a month and day out of range, days past a month's end, all zeros, 29 February in
    // a non-leap and in a leap year, and partly or fully blank boxes. A blank year is accepted,
    // including with 29 February, and a fully blank box is accepted too.
    const Case cases[] = {{"13/45/2026", false}, {"02/30/2026", false}, {"00/00/0000", false}, {"02/29/2025", false},
                          {"04/31/2026", false}, {"02/29/2024", true},  {"03/10/2026", true},  {"03/11/    ", true},
                          {"  /  /    ", true},    {"02/29/    ", true},  {"12/31/2026", true}};
    for (const Case& c : cases)
        EXPECT_EQ(isPossibleBoxDate(QString::fromLatin1(c.shown)), c.possible) << c.shown;

    frmResultEntry& w = workList();
    frmDentalResultEntry& f = openDental(w, QStringLiteral("G000093C"), QStringLiteral("922"));
    f.SSTab1->setCurrentIndex(1);
    // The box is typed while another tab is shown, then a third tab is selected before saving.
    QTest::keyClicks(f.txtDate1[0], QStringLiteral("02302026"));
    f.SSTab1->setCurrentIndex(2);
    messages->expect(QStringLiteral("Year I-Date is not a valid date: 02/30/2026."));
    f.cmdSaveOnly->click();
    processEvents();
    EXPECT_EQ(messages->pending(), 0);
    // The refusal brings back the first tab, where the box it names lives.
    EXPECT_EQ(f.SSTab1->currentIndex(), 0);
    // A refused save writes nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbDentalTeethResults")), 0);

    // Examination dates are named by their number.
    f.txtDate1[0]->clear();
    f.SSTab1->setCurrentIndex(1);
    QTest::keyClicks(f.txtDate1[6], QStringLiteral("1345"));
    // Examination date boxes are named by their number in the message, and the mask's blank year
    // appears as typed.
    messages->expect(QStringLiteral("Date of Examination 3 is not a valid date: 13/45/    ."));
    f.cmdSaveOnly->click();
    processEvents();
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbDentalTeethResults")), 0);
    messages->expect(QStringLiteral("not saved yet"), vbYes);
    f.cmdClose->click();
}

// In the work area of a 1024 x 768 screen the chart scrolls, and its buttons stay in view
// beside it: Save Only is never behind the scroll bar.
TEST_F(DentalWindowTest, OnASmallScreenTheButtonsStayInViewBesideTheScrollingChart)
{
    // 1000 x 600 stands in for the work area of a 1024 x 768 screen after the taskbar and window
    // frame.
    frmDentalResultEntry& f = openDental(workList(), QStringLiteral("G000093C"), QStringLiteral("922"));
    f.resize(1000, 600);
    processEvents();
    auto* scroll = f.findChild<QScrollArea*>(QStringLiteral("scrForm"));
    ASSERT_NE(scroll, nullptr);
    // The chart inside the scroll area is wider than its viewport at this size, so it really does
    // scroll.
    EXPECT_GT(scroll->widget()->width(), scroll->viewport()->width()) << "the chart scrolls at this size";
    for (QPushButton* b : {f.cmdSaveOnly, f.cmdClose}) {
        SCOPED_TRACE(b->objectName().toStdString());
        ASSERT_TRUE(b->isVisible());
        // Maps the button's top-left corner into form coordinates so its whole rectangle can be
        // tested against the form.
        const QRect shown(b->mapTo(&f, QPoint(0, 0)), b->size());
        EXPECT_TRUE(f.rect().contains(shown));
        // The buttons are not children of the scroll area, so scrolling cannot move them out of
        // view.
        EXPECT_FALSE(scroll->isAncestorOf(b)) << "scrolled with the chart";
    }
}
