/*
 * Drives the result work list (frmResultEntry) and the ear-care window through their real widgets
 * against the demo database. Outcomes are checked both on screen and with queries against the
 * tables. ResultWindowsTest signs in a printing user and points the global master table at
 * tbGenericMaster. Its helpers open the single work-list form in a mode, find a row by reference
 * and item, and open an exam's window by double-clicking it. The messages and dialogs fixtures
 * script every expected message box and report viewer. DentalDouble stands in the dental dispatch
 * target and only records the exams handed to it.
 */
#include "data/DbError.h"
#include "patients/windows/PatientWindow.h"
#include "data/Globals.h"
#include "platform/Report.h"
#include "reporting/frmReportViewer.h"
#include "reporting/modReports.h"
#include "results/frmEMGResult.h"
#include "results/frmEarCareResult.h"
#include "results/frmResultEntry.h"
#include "results/rules/ResultHandOff.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/FailedSave.h"
#include "tests/support/PrintingUser.h"
#include "tests/support/ShownReport.h"
#include "tests/support/TestSupport.h"
#include "ui/ListGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace results;

namespace {

/// The demo department user (3001) at the work list, on the demo hospital.
class ResultWindowsTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        SignInPrintingUser();
        // The windows read the master table from this global, so it has to be set before any list
        // is loaded.
        G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster");
    }

    // Forms::get hands back the one loaded instance. Calling this again with another mode reuses
    // the same window, so a reference taken earlier still points at it after the switch to
    // Inquiry.
    frmResultEntry& workList(const QString& mode = QStringLiteral("Entry"))
    {
        frmResultEntry& w = Forms::get<frmResultEntry>();
        w.setMode(mode);
        w.show();
        return w;
    }
    int rowOf(frmResultEntry& w, const QString& ref, const QString& item)
    {
        // Row 0 is the header row, so the search starts at 1. The helper returns -1 when no row
        // has both the reference and the item.
        for (int r = 1; r < w.mfgrdPatient->Rows(); ++r)
            if (w.mfgrdPatient->TextMatrix(r, WorkListColumn::RefNum) == ref
                && w.mfgrdPatient->TextMatrix(r, WorkListColumn::ItemID) == item)
                return r;
        return -1;
    }
    QStringList refs(frmResultEntry& w)
    {
        QStringList out;
        // Each row becomes "reference/item", in the order the grid shows them.
        for (int r = 1; r < w.mfgrdPatient->Rows(); ++r)
            out << w.mfgrdPatient->TextMatrix(r, WorkListColumn::RefNum) + u'/' + w.mfgrdPatient->TextMatrix(r, WorkListColumn::ItemID);
        return out;
    }
    frmEarCareResult& openEarCare(frmResultEntry& w, const QString& ref, const QString& item)
    {
        const int row = rowOf(w, ref, item);
        // EXPECT is used rather than ASSERT because ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_GT(row, 0) << ref.toStdString();
        w.mfgrdPatient->setRow(row);
        w.mfgrdPatient_DblClick();
        EXPECT_TRUE(Forms::isLoaded<frmEarCareResult>());
        return Forms::get<frmEarCareResult>();
    }
    // Types the reader's code and Enter, picks the first staff member, and a comment.
    void typeResult(frmEarCareResult& f, const QString& comment)
    {
        f.show();
        QTest::keyClicks(f.txtReaderId, QStringLiteral("105"));
        QTest::keyClick(f.txtReaderId, Qt::Key_Return);
        QTest::keyClick(f.txtAudioID, Qt::Key_Return); // the staff list
        // Row 1 is the first staff entry; later tests expect it to fill the staff box with "A02".
        f.grdAudio->setRow(1);
        f.grdAudio_Click();
        QTest::keyClicks(f.txtComment, comment);
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
};

/// A dental chart that only records what it was handed.
class DentalDouble : public Form, public ResultHandOff {
public:
    // Each handed-over exam is stored by value, so the test can check the exam's fields after the
    // dispatch.
    void openExam(const ResultExam& exam) override { exams.push_back(exam); }
    QList<ResultExam> exams;
};

} // namespace

TEST_F(ResultWindowsTest, EntryListsTheDepartmentsExamsAndInquiryTheirResults)
{
    frmResultEntry& w = workList();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Result Entry - Select Patient"));
    EXPECT_EQ(w.cboSearchBy->currentText(), QStringLiteral("Admission No."));
    EXPECT_EQ(refs(w), (QStringList{"G000102C/921", "G000095C/912", "GC0997/912", "GC0998/846", "G000101C/846", "G000101C/848",
                                    "G000098C/911", "GC0999/921", "G000093C/922"}));
    EXPECT_EQ(w.mfgrdPatient->TextMatrix(0, 0), QStringLiteral("Patient Name"));
    // The result id column is kept in the grid but has zero width, so it is not visible.
    EXPECT_EQ(w.mfgrdPatient->ColWidth(WorkListColumn::ResultID), 0);

    // The department list by name; choosing one lists its exams only.
    w.cmbRevenues->setCurrentIndex(w.cmbRevenues->findText(QStringLiteral("DENTAL")));
    w.cmbRevenues_Click();
    EXPECT_EQ(refs(w), (QStringList{"G000102C/921", "GC0999/921", "G000093C/922"}));

    // A last-name search typed with Enter.
    w.cboSearchBy->setCurrentIndex(1);
    w.cboSearchBy_Click();
    w.cmbRevenues->setCurrentIndex(0);
    QTest::keyClicks(w.txtTextSearch, QStringLiteral("ram"));
    QTest::keyClick(w.txtTextSearch, Qt::Key_Return);
    EXPECT_EQ(refs(w), (QStringList{"G000101C/846", "G000101C/848"}));

    // Opened again in the other mode, the list is read again.
    w.cmdRefresh_Click();
    workList(QStringLiteral("Inquiry"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Result Inquiry - Select Patient"));
    EXPECT_EQ(refs(w), (QStringList{"G000094C/847"}));
}

TEST_F(ResultWindowsTest, TheListOpensOnItsFirstScreenAndReadsOnAsMoreIsShown)
{
    // 600 more exams awaiting a result, of as many patients.
    exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 599) "
                        "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) SELECT 'W' || x, 'WW' || x, 'ANA' FROM n"));
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericMaster (HospNum, IDNum, TransDate, RevenueID, ItemID, Quantity, "
                        "RefNum, Amount, UserID, PatientType, RecordStatus) SELECT HospNum, 'V' || HospNum, "
                        "'2026-03-02 08:00:00', 'HC', '846', 1, 'Q' || HospNum, 660, '1002', 'I', 'X' "
                        "FROM Patient_Data..tbMaster WHERE HospNum LIKE 'W%'"));
    // RecordCount gives the full number of awaiting exams without paging, which is the total the
    // grid must reach.
    const int awaiting = LoadWorkList({WorkListMode::Entry, SearchBy::None, {}, {}, QStringLiteral("4001")}).RecordCount();
    ASSERT_GT(awaiting, 600);
    frmResultEntry& w = workList();
    QCoreApplication::processEvents();
    // Rows counts the header row, so the number of exams read is one less.
    const int first = w.mfgrdPatient->Rows() - 1;
    EXPECT_LT(first, 100);
    // Whatever the window's height, the rows it shows are read.
    w.resize(w.width(), 3000);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const int tall = w.mfgrdPatient->Rows() - 1;
    EXPECT_GT(tall, first);
    const QRect last = w.mfgrdPatient->visualRect(w.mfgrdPatient->model()->index(tall - 1, 0));
    EXPECT_FALSE(w.mfgrdPatient->viewport()->rect().contains(last.topLeft())) << tall << " rows read";
    // The list still has rows to read: it is the key that must read them.
    ASSERT_LT(tall, awaiting);
    // One Ctrl+End reads it to its end and goes to its last row: every exam once, read
    // by the key itself, not by the view fetching as it scrolls afterwards.
    w.mfgrdPatient->setFocus();
    // Ctrl+End must read every remaining row by itself. With the header at row 0, the last exam is
    // at row awaiting, and the grid lands on it.
    QTest::keyClick(w.mfgrdPatient, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(w.mfgrdPatient->Rows() - 1, awaiting);
    EXPECT_EQ(w.mfgrdPatient->Row(), awaiting);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.mfgrdPatient->verticalScrollBar()->value(), w.mfgrdPatient->verticalScrollBar()->maximum());
    const QStringList all = refs(w);
    EXPECT_EQ(all.size(), awaiting);
    // The set's size matches the count, so no exam was read twice.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), awaiting);
}

TEST_F(ResultWindowsTest, TheDispatchHandsTheCurrentRowToItsWindow)
{
    DentalDouble dental;
    // The factory registered for the dental kind returns the double, so the dispatch does not
    // build a real window.
    setResultWindow(ResultWindowKind::Dental, [&](const ResultExam&) { return &dental; });
    frmResultEntry& w = workList();
    // The boxes follow the row clicked; the dispatch takes the current row.
    w.mfgrdPatient->setRow(rowOf(w, QStringLiteral("GC0999"), QStringLiteral("921")));
    w.mfgrdPatient_Click();
    w.mfgrdPatient->setRow(rowOf(w, QStringLiteral("G000101C"), QStringLiteral("848")));
    w.cmdProcess_Click();
    // The hospital number box still shows the clicked exam, while the dispatch and the global
    // patient follow the current row, exam 848.
    EXPECT_EQ(w.txtHospNo->text(), QStringLiteral("00012541"));
    EXPECT_EQ(w.txtResultID->text(), QString());
    ASSERT_EQ(dental.exams.size(), 1);
    const ResultExam& e = dental.exams[0];
    EXPECT_EQ(e.refNum, QStringLiteral("G000101C"));
    EXPECT_EQ(e.itemId, QStringLiteral("848"));
    EXPECT_EQ(e.department, QStringLiteral("HC"));
    EXPECT_EQ(e.resultId, QStringLiteral("NEW"));
    EXPECT_EQ(e.amount, QStringLiteral("550.00"));
    EXPECT_EQ(G.Patient.HospNum, QStringLiteral("00012488"));
    EXPECT_EQ(G.Patient.IDNum, QStringLiteral("26000198"));
    EXPECT_EQ(G.ResultDepartment, QStringLiteral("HC"));
    EXPECT_FALSE(G.ResultEditMode);

    // An EMG exam goes to the EMG window.
    w.mfgrdPatient->setRow(rowOf(w, QStringLiteral("G000095C"), QStringLiteral("912")));
    // The EMG exam opens the real EMG window, which is closed afterwards so later tests do not
    // find it loaded.
    w.cmdProcess_Click();
    ASSERT_TRUE(Forms::isLoaded<frmEMGResult>());
    EXPECT_EQ(Forms::get<frmEMGResult>().txtRefnum->text(), QStringLiteral("G000095C"));
    Forms::get<frmEMGResult>().Unload();
}

TEST_F(ResultWindowsTest, AnEarCareResultTypedAndSavedMovesFromEntryToInquiry)
{
    frmResultEntry& w = workList();
    frmEarCareResult& f = openEarCare(w, QStringLiteral("G000101C"), QStringLiteral("846"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Ear Care Result Entry"));
    EXPECT_EQ(f.header.txtLastName->text(), QStringLiteral("RAMOS"));
    EXPECT_EQ(f.header.txtPno->text(), QStringLiteral("00012488"));
    EXPECT_EQ(f.txtRefnum->text(), QStringLiteral("G000101C"));
    EXPECT_EQ(f.txtResultID->text(), QStringLiteral("NEW"));
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("660.00"));
    // A new entry starts with the second-test option and Edit disabled.
    EXPECT_FALSE(f.optSecondTest->isEnabled());
    EXPECT_FALSE(f.cmdEdit->isEnabled());

    typeResult(f, QStringLiteral("Mother's consent given"));
    EXPECT_EQ(f.txtReader->text(), QStringLiteral("DR. TAN,GRACE UY"));
    EXPECT_EQ(f.txtAudioID->text(), QStringLiteral("A02")); // the list is by name
    f.optLeft2->click(); // REFER for the left ear
    EXPECT_TRUE(f.isUncommitted());
    // A result window is a patient window: its patient is the exam's, and the program's
    // Exit names it while the result is not saved.
    EXPECT_EQ(f.patient().HospNum, QStringLiteral("00012488"));
    // The unsaved ear-care window is the only one the program's Exit would list.
    EXPECT_EQ(patients::PatientWindow::uncommittedWindows(), QStringList{f.windowTitle()});
    messages->expect(QStringLiteral("Result Successfully saved."));
    f.cmdSave->click();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmEarCareResult>());
    EXPECT_EQ(scalar(QStringLiteral("SELECT FirstRightEar || FirstLeftEar || SecondRightEar || SecondLeftEar || '|' || Comments "
                                    "FROM Clinical_Area..tbOAEResults WHERE ResultID = 2")).toString(),
              QStringLiteral("1011|Mother's consent given"));

    w.cmdRefresh_Click();
    // After the save and a refresh, the exam is gone from the entry list. Inquiry then opens it
    // with result number 2, Save disabled and Edit enabled.
    EXPECT_EQ(rowOf(w, QStringLiteral("G000101C"), QStringLiteral("846")), -1);
    workList(QStringLiteral("Inquiry"));
    frmEarCareResult& again = openEarCare(w, QStringLiteral("G000101C"), QStringLiteral("846"));
    EXPECT_EQ(again.txtResultID->text(), QStringLiteral("2"));
    EXPECT_EQ(again.txtComment->text(), QStringLiteral("Mother's consent given"));
    EXPECT_EQ(again.txtAudiometrist->text(), QStringLiteral("BENJIE T. SALCEDO"));
    EXPECT_TRUE(again.optLeft2->isChecked());
    EXPECT_FALSE(again.cmdSave->isEnabled());
    EXPECT_TRUE(again.cmdEdit->isEnabled());
}

TEST_F(ResultWindowsTest, ASavedResultLeavesTheEntryListAtOnceWhichStartsInTheList)
{
    frmResultEntry& w = workList();
    // The arrow keys move in the list from the start.
    ASSERT_EQ(w.focusWidget(), w.mfgrdPatient);
    QTest::keyClick(w.focusWidget(), Qt::Key_Down);
    EXPECT_EQ(w.mfgrdPatient->Row(), 2);

    const int row = rowOf(w, QStringLiteral("G000101C"), QStringLiteral("846"));
    frmEarCareResult& f = openEarCare(w, QStringLiteral("G000101C"), QStringLiteral("846"));
    typeResult(f, QStringLiteral("Passed"));
    messages->expect(QStringLiteral("Result Successfully saved."));
    f.cmdSave->click();
    processEvents();
    // Without a Refresh: the exam is gone, the next one is where it was.
    EXPECT_EQ(rowOf(w, QStringLiteral("G000101C"), QStringLiteral("846")), -1);
    // No refresh has happened. The saved row is removed, the current row keeps its index, and the
    // next exam (848) moves into that index.
    EXPECT_EQ(w.mfgrdPatient->Row(), row);
    EXPECT_EQ(rowOf(w, QStringLiteral("G000101C"), QStringLiteral("848")), row);
}

TEST_F(ResultWindowsTest, AnotherExamWhileAResultIsTypedSelectsItsPatientOnlyOnceTheTypedOneIsDropped)
{
    frmResultEntry& w = workList();
    frmEarCareResult& f = openEarCare(w, QStringLiteral("G000101C"), QStringLiteral("846"));
    typeResult(f, QStringLiteral("Typed, not saved"));
    const QString typedFor = G.Patient.HospNum;
    const int other = rowOf(w, QStringLiteral("G000098C"), QStringLiteral("911"));
    ASSERT_GT(other, 0);
    const QString otherPatient = w.mfgrdPatient->TextMatrix(other, WorkListColumn::HospNum);
    ASSERT_NE(otherPatient, typedFor);

    // Kept: the main window stays on the patient of the typed result.
    w.mfgrdPatient->setRow(other);
    // Answering No keeps the typed result. The global patient, department and the window's fields
    // all stay on the first exam.
    messages->expect(QStringLiteral("is not saved yet"), vbNo);
    w.mfgrdPatient_DblClick();
    EXPECT_EQ(G.Patient.HospNum, typedFor);
    EXPECT_EQ(G.ResultDepartment, QStringLiteral("HC"));
    EXPECT_EQ(f.txtRefnum->text(), QStringLiteral("G000101C"));
    EXPECT_EQ(f.txtComment->text(), QStringLiteral("Typed, not saved"));

    // Dropped: the other exam and its patient.
    messages->expect(QStringLiteral("is not saved yet"), vbYes);
    w.mfgrdPatient_DblClick();
    EXPECT_EQ(G.Patient.HospNum, otherPatient);
    EXPECT_EQ(G.ResultDepartment, QStringLiteral("EG"));
    EXPECT_EQ(f.txtRefnum->text(), QStringLiteral("G000098C"));
}

TEST_F(ResultWindowsTest, ACashExamIsBookedUnderItsDepartmentAndLinked)
{
    frmResultEntry& w = workList();
    frmEarCareResult& f = openEarCare(w, QStringLiteral("GC0998"), QStringLiteral("846"));
    EXPECT_EQ(f.header.txtLastName->text(), QStringLiteral("NAVARRO"));
    typeResult(f, QStringLiteral("ok"));
    messages->expect(QStringLiteral("Result Successfully saved."));
    f.cmdSave->click();
    // The cash link is stored on the assessment row, and the new master row is booked under "HC"
    // with the reader code as its doctor.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GCResultID FROM Billing..tbCashAssessment WHERE RefNum = 'GC0998'")).toString(),
              QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT RevenueID || '/' || RecordStatus || '/' || ResultID || '/' || DoctorID "
                                    "FROM Clinical_Area..tbGenericMaster WHERE RefNum = 'GC0998'")).toString(),
              QStringLiteral("HC/W/2/105"));
    w.cmdRefresh_Click();
    EXPECT_EQ(rowOf(w, QStringLiteral("GC0998"), QStringLiteral("846")), -1);
}

TEST_F(ResultWindowsTest, ARefusedOrFailedSaveKeepsTheWindowAndWritesNothing)
{
    frmResultEntry& w = workList();
    // An EEG exam is opened in the ear-care window. The reader is entered, but no staff member is
    // picked yet.
    frmEarCareResult& f = openEarCare(w, QStringLiteral("G000098C"), QStringLiteral("911")); // an EEG exam
    f.show();
    QTest::keyClicks(f.txtReaderId, QStringLiteral("105"));
    QTest::keyClick(f.txtReaderId, Qt::Key_Return);
    const int results = count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbOAEResults"));

    // No staff member: told, nothing written, the window stays with what was typed.
    messages->expect(QStringLiteral("Please fill up the required information."));
    // Save/Print refuses before saving or printing anything, and the typed code stays in its box.
    f.cmdSavePrint->click();
    EXPECT_TRUE(Forms::isLoaded<frmEarCareResult>());
    EXPECT_EQ(f.txtReaderId->text(), QStringLiteral("105"));

    // The master update fails: the error is shown, the result is not kept.
    f.cmdAudio_Click();
    f.grdAudio->setRow(1);
    f.grdAudio_Click();
    {
        // FailingProc lives only inside this block, so the update procedure is restored before the
        // window is unloaded.
        const FailingProc failing(QStringLiteral("Clinical_Area..spGeneric_UpdateMaster"),
                                  QStringLiteral("The master table is locked."));
        messages->expect(QStringLiteral("The master table is locked."));
        f.cmdSave->click();
        // The program's words first: what failed and that nothing was saved.
        expectToldAsFailedSave(failing, messages->shown().back(),
                               QStringLiteral("The result could not be saved. Nothing was saved"),
                               QStringLiteral("The master table is locked."));
    }
    EXPECT_TRUE(Forms::isLoaded<frmEarCareResult>());
    // The master update fails after the result statement. The result count is unchanged and the
    // exam keeps its awaiting status, so the result write was rolled back with it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbOAEResults")), results);
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecordStatus FROM Clinical_Area..tbGenericMaster WHERE RefNum = 'G000098C'")).toString(),
              QStringLiteral("X"));
    EXPECT_EQ(f.txtAudioID->text(), QStringLiteral("A02"));
    f.Unload();
}

TEST_F(ResultWindowsTest, ARefusedCodeTakesItsNameWithItAndAMissingOneKeepsTheOtherBoxes)
{
    frmResultEntry& w = workList();
    frmEarCareResult& f = openEarCare(w, QStringLiteral("G000101C"), QStringLiteral("846"));
    typeResult(f, QStringLiteral("Both ears passed"));
    const QString reader = f.txtReader->text();
    ASSERT_FALSE(reader.isEmpty());

    // A code typed over the found one, without the search: its name goes.
    f.txtReaderId->setText(QStringLiteral("999"));
    messages->expect(QStringLiteral("Invalid Doctor's ID. Please try again."));
    f.cmdSave->click();
    EXPECT_TRUE(f.txtReader->text().isEmpty());
    EXPECT_EQ(f.focusWidget(), f.txtReaderId);

    // A missing code is asked for; the names beside the boxes stay.
    f.txtReaderId->clear();
    f.txtReader->setText(reader);
    messages->expect(QStringLiteral("Please fill up the required information."));
    f.cmdSave->click();
    EXPECT_EQ(f.txtReader->text(), reader);
    EXPECT_EQ(f.focusWidget(), f.txtReaderId);
    f.txtReaderId->setText(QStringLiteral("105"));
    const QString staff = f.txtAudiometrist->text();
    f.txtAudioID->clear();
    messages->expect(QStringLiteral("Please fill up the required information."));
    f.cmdSave->click();
    EXPECT_EQ(f.txtAudiometrist->text(), staff);
    EXPECT_EQ(f.focusWidget(), f.txtAudioID);
    // No expected message was left unshown, so each refusal showed exactly the message scripted
    // for it.
    EXPECT_EQ(messages->pending(), 0);
    f.Unload();
}

TEST_F(ResultWindowsTest, SavePrintShowsTheOaeSlipAfterTheSave)
{
    frmResultEntry& w = workList();
    frmEarCareResult& f = openEarCare(w, QStringLiteral("G000101C"), QStringLiteral("846"));
    typeResult(f, QStringLiteral("Both ears passed"));
    ShownReport shown;
    messages->expect(QStringLiteral("Result Successfully saved."));
    // expectReportShown records the viewer's caption, values and text into shown when Save/Print
    // opens it.
    expectReportShown(*dialogs, shown);
    f.cmdSavePrint->click();
    EXPECT_EQ(shown.caption, QStringLiteral("Ear Care - OAE Result"));
    EXPECT_EQ(shown.values.value(0), QStringLiteral("2"));
    EXPECT_EQ(shown.values.value(1), QStringLiteral("1"));
    for (const char* text : {"OTOACOUSTIC EMISSION (OAE)", "RAMOS, SOFIA", "* PASS", "Both ears passed", "BENJIE T. SALCEDO",
                             "DR. TAN, GRACE UY"})
        EXPECT_TRUE(shown.text.contains(QString::fromLatin1(text))) << text << "\n" << shown.text.toStdString();
    EXPECT_FALSE(Forms::isLoaded<frmEarCareResult>());
}

TEST_F(ResultWindowsTest, ASlipThatCannotBePrintedIsToldAsSavedButNotPrinted)
{
    const QTemporaryDir noReports;
    // An empty temporary folder holds no report files, so the slip cannot be produced after the
    // save.
    SetReportsFolder(noReports.path());
    frmResultEntry& w = workList();
    frmEarCareResult& f = openEarCare(w, QStringLiteral("G000101C"), QStringLiteral("846"));
    typeResult(f, QStringLiteral("Both ears passed"));
    messages->expect(QStringLiteral("Result Successfully saved."));
    // Two messages follow: the save confirmation, then a warning that starts with this text and
    // ends with the reprint hint.
    messages->expect(QStringLiteral("The result was saved as 2, but its slip could not be printed:\n"));
    f.cmdSavePrint->click();
    EXPECT_TRUE(messages->shown().back().text.endsWith(QStringLiteral("\nReprint it from Result Inquiry.")))
        << messages->shown().back().text.toStdString();
    EXPECT_EQ(messages->shown().back().icon(), int(vbExclamation));
    // The result stays stored even though printing failed, and the window still closes.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbOAEResults WHERE ResultID = 2")), 1);
    EXPECT_FALSE(Forms::isLoaded<frmEarCareResult>());
}

TEST_F(ResultWindowsTest, AStoredResultThatIsMissingOpensAnEmptyWindow)
{
    // The inquiry row still carries result number 1 after its row is deleted. Opening it shows the
    // message and an empty window that can be saved.
    exec(QStringLiteral("DELETE FROM Clinical_Area..tbOAEResults"));
    frmResultEntry& w = workList(QStringLiteral("Inquiry"));
    messages->expect(QStringLiteral("No result is stored under the number 1."));
    frmEarCareResult& f = openEarCare(w, QStringLiteral("G000094C"), QStringLiteral("847"));
    EXPECT_EQ(f.txtResultID->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.txtReader->text().isEmpty());
    EXPECT_TRUE(f.cmdSave->isEnabled());
}

// The result frame's captions, as ear care and EMG (and the EEG and standard windows
// built like EMG) show them: every hospital caption with its colon, and the reader's.
TEST_F(ResultWindowsTest, TheFrameCaptionsOfEarCareAndEmg)
{
    const auto captionOf = [](ResultWindow& f, QWidget* box) {
        // The caption is the text of the label whose buddy is the box, with its & mnemonic markers
        // removed. "(none)" means the box has no label.
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->buddy() == box)
                return l->text().remove(u'&');
        return QStringLiteral("(none)");
    };
    frmEarCareResult earCare;
    frmEMGResult emg;
    for (ResultWindow* f : std::initializer_list<ResultWindow*>{&earCare, &emg}) {
        const std::pair<QWidget*, const char*> expected[] = {
            {f->header.txtPno, "Hospital No.:"},   {f->header.txtId, "OPD/Adm No.:"},
            {f->header.txtDateAdmitted, "Admission Date:"}, {f->header.txtRoom, "Room No.:"},
            {f->header.txtCompanyName, "Company:"}, {f->txtReaderId, "Verified By:"},
        };
        for (const auto& [box, caption] : expected)
            EXPECT_EQ(captionOf(*f, box), QString::fromLatin1(caption)) << f->objectName().toStdString();
    }
}

// "Edit" on a stored result keeps its answers: Save / Print, the way to reprint a locked
// result, stores and prints the referred ear as referred.
TEST_F(ResultWindowsTest, EditKeepsTheStoredAnswersAndTheReprintShowsThem)
{
    // The stored flags read as right ear passed and left ear referred on the first test; the
    // window shows them with the first-test option and optLeft2 checked.
    exec(QStringLiteral("UPDATE Clinical_Area..tbOAEResults SET FirstRightEar = 1, FirstLeftEar = 0, SecondRightEar = 0, "
                        "SecondLeftEar = 0 WHERE ResultID = 1"));
    frmResultEntry& w = workList(QStringLiteral("Inquiry"));
    frmEarCareResult& f = openEarCare(w, QStringLiteral("G000094C"), QStringLiteral("847"));
    f.show();
    EXPECT_TRUE(f.optFirstTest->isChecked());
    EXPECT_TRUE(f.optLeft2->isChecked());
    f.cmdEdit->click();
    // Edit keeps the stored answers rather than resetting them. Only the first test's left-ear
    // frame is enabled.
    EXPECT_TRUE(f.optRight1->isChecked());
    EXPECT_TRUE(f.optLeft2->isChecked());
    EXPECT_TRUE(f.fraLeft1->isEnabled());
    EXPECT_FALSE(f.fraLeft2->isEnabled());
    EXPECT_TRUE(f.cmdSavePrint->isEnabled());

    QString slip;
    messages->expect(QStringLiteral("Result Successfully saved."));
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* v) {
        slip = G.CurrentReport->render().allText();
        static_cast<frmReportViewer*>(v)->cmdClose_Click();
    });
    f.cmdSavePrint->click();
    // Save/Print stores the answers unchanged as "1000".
    EXPECT_EQ(scalar(QStringLiteral("SELECT FirstRightEar || FirstLeftEar || SecondRightEar || SecondLeftEar "
                                    "FROM Clinical_Area..tbOAEResults WHERE ResultID = 1")).toString(),
              QStringLiteral("1000"));
    // Only the 40 characters after "LEFT EAR:" are checked, so the REFER mark found belongs to the
    // left ear and not to the right.
    const QString leftEar = slip.mid(slip.indexOf(QStringLiteral("LEFT EAR:")), 40);
    EXPECT_TRUE(leftEar.contains(QStringLiteral("** REFER"))) << slip.toStdString();

    // Choosing the test again starts it afresh, as a new entry does.
    frmEarCareResult& again = openEarCare(w, QStringLiteral("G000094C"), QStringLiteral("847"));
    again.show();
    again.cmdEdit->click();
    // Clicking the first test again resets its answers, so the left ear returns to optLeft1.
    again.optFirstTest->click();
    EXPECT_TRUE(again.optLeft1->isChecked());
    again.Unload();
}

// Opening the staff list never makes the ear-care or EMG form scroll: the list floats
// by the staff box, inside the part of the form in view.
TEST_F(ResultWindowsTest, TheStaffListOpensWithoutMakingTheFormScroll)
{
    frmEarCareResult earCare;
    frmEMGResult emg;
    for (ResultWindow* f : std::initializer_list<ResultWindow*>{&earCare, &emg}) {
        const std::string name = f->metaObject()->className();
        // The form is sized to its size hint, so the scroll range measured before opening the list
        // is the form's own.
        f->resize(static_cast<QWidget*>(f)->sizeHint());
        f->show();
        processEvents();
        auto* scroll = f->findChild<QScrollArea*>(QStringLiteral("scrForm"));
        ASSERT_TRUE(scroll) << name;
        const int before = scroll->verticalScrollBar()->maximum();
        f->cmdAudio_Click();
        processEvents();
        ASSERT_TRUE(f->Picture1->isVisible()) << name;
        ASSERT_GT(f->grdAudio->Rows(), 1) << name;
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), before) << name;
        // inView is the part of the scrolled content in view, in the content's own coordinates.
        // The content widget's position is minus the scroll offset, and the viewport gives the
        // size.
        const QRect inView(-scroll->widget()->pos(), scroll->viewport()->size());
        EXPECT_TRUE(inView.contains(f->Picture1->geometry())) << name;
        f->grdAudio->setRow(1);
        f->grdAudio_Click();
        // Picking a staff row closes the floating list.
        EXPECT_FALSE(f->Picture1->isVisible()) << name;
        f->hide();
    }
}
