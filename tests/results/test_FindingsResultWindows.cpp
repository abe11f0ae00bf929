/*
 * Drives the EMG, EEG and standard findings windows end to end on the demo database. EMG windows
 * are opened by double-clicking a work list row; EEG and standard windows are handed a ResultExam
 * through openExam. Each test types the reader and staff codes, saves, checks the results table,
 * the single master row and any cash assessment link, then prints through Save / Print and reopens
 * the stored result. Print checks go through the report viewer: the caption, the values passed to
 * the report and its text are captured into a ShownReport. SQL checks take parameters in place of
 * ? marks.
 */
#include "data/Formats.h"
#include "data/Globals.h"
#include "platform/Report.h"
#include "reporting/frmReportViewer.h"
#include "reporting/modReports.h"
#include "results/frmEEGResult.h"
#include "results/frmEMGResult.h"
#include "results/frmResultEntry.h"
#include "results/frmStandardResult.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/PrintingUser.h"
#include "tests/support/Seeds.h"
#include "tests/support/ShownReport.h"
#include "tests/support/TestSupport.h"
#include "ui/ListGrid.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace results;

namespace {

/// The demo department user (4001) entering findings results on the demo hospital.
class FindingsWindowsTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        // Signs in through SignInPrintingUser, and points the global result master table at the
        // generic master, as the save and the checks expect.
        SignInPrintingUser();
        G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster");
    }

    frmResultEntry& workList(const QString& mode)
    {
        frmResultEntry& w = Forms::get<frmResultEntry>();
        w.setMode(mode);
        w.show();
        return w;
    }
    frmEMGResult& openEmg(frmResultEntry& w, const QString& ref)
    {
        // Matches on reference number alone and keeps the last matching row, unlike the dental
        // test's row search, which also matches the item.
        int row = -1;
        for (int r = 1; r < w.mfgrdPatient->Rows(); ++r)
            if (w.mfgrdPatient->TextMatrix(r, WorkListColumn::RefNum) == ref)
                row = r;
        // EXPECT, not ASSERT, because this helper returns a reference.
        EXPECT_GT(row, 0) << ref.toStdString();
        w.mfgrdPatient->setRow(row);
        w.mfgrdPatient_DblClick();
        EXPECT_TRUE(Forms::isLoaded<frmEMGResult>());
        return Forms::get<frmEMGResult>();
    }
    // The reader by code and Enter, the first staff member of the list (by name).
    void typeReaderAndStaff(ResultWindow& f)
    {
        // The window must be shown so the key events and Enter handling reach its boxes.
        f.show();
        QTest::keyClicks(f.txtReaderId, QStringLiteral("105"));
        // Enter in the reader box looks up code 105 and fills the reader's name.
        QTest::keyClick(f.txtReaderId, Qt::Key_Return);
        // Enter in the empty staff box, then picking row 1 of the staff grid, chooses the first
        // staff member listed.
        QTest::keyClick(f.txtAudioID, Qt::Key_Return);
        f.grdAudio->setRow(1);
        f.grdAudio_Click();
    }
    // Prints through the window's "Save / Print": the viewer's caption, the values the
    // report got and its text.
    ShownReport savePrint(ResultWindow& f)
    {
        // Both expectations are set before the click; expectReportShown fills p when the viewer
        // appears.
        ShownReport p;
        messages->expect(QStringLiteral("Result Successfully saved."));
        expectReportShown(*dialogs, p);
        f.cmdSavePrint->click();
        return p;
    }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }
    QString text(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toString(); }
};

// A finding with an embedded line break and single quotes, checked for exact storage and print.
const QString kFinding1 = QStringLiteral("Normal ulnar nerve conduction.\nThe patient's left median nerve: 'slowed'.");
const QString kFinding4 = QStringLiteral("5. Fibrillations at C6.");

} // namespace

// Saved twice from Result Entry, an EMG result keeps its number and one master row,
// charged or paid in cash; it prints and opens again from Result Inquiry.
TEST_F(FindingsWindowsTest, AnEmgResultSavedTwiceKeepsOneNumberAndIsFoundAgain)
{
    struct Case {
        const char* ref;
        const char* patient;
        const char* booked; // the master row after the saves: department/status/result/doctor
        const char* link;   // the cash assessment's result
    };
    // In booked, the four parts are department, status, result number and doctor; for example
    // MG/W/2/101 means department MG, status W, result 2, doctor 101.
    const Case cases[] = {
        {"G000095C", "DELA CRUZ", "MG/W/2/101", ""},
        {"GC0997", "DIZON", "MG/W/3/105", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref);
        const QString ref = QString::fromLatin1(c.ref);
        frmResultEntry& w = workList(QStringLiteral("Entry"));
        frmEMGResult& f = openEmg(w, ref);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("EMG - Result Entry"));
        EXPECT_EQ(f.header.txtLastName->text(), QString::fromLatin1(c.patient));
        EXPECT_EQ(f.txtResultID->text(), QStringLiteral("NEW"));
        // The EMG window has four finding boxes; EEG and standard windows have one.
        ASSERT_EQ(f.txtFindings.size(), 4);
        typeReaderAndStaff(f);
        f.txtFindings[0]->setPlainText(kFinding1);
        f.txtFindings[3]->setPlainText(kFinding4);
        f.txtInterpretation->setPlainText(QStringLiteral("Carpal tunnel syndrome, left."));

        messages->expect(QStringLiteral("Result Successfully saved."));
        // Unlike EEG and standard, Save keeps the EMG window open, so the same window can be saved
        // a second time.
        f.cmdSave->click();
        ASSERT_TRUE(Forms::isLoaded<frmEMGResult>()); // "Save" keeps the window open
        const QString id = f.txtResultID->text();
        // The number shown in the box is the same one SavedResultID reports.
        EXPECT_EQ(id, f.SavedResultID());
        f.txtFindings[1]->setPlainText(QStringLiteral("Added after the first save."));
        messages->expect(QStringLiteral("Result Successfully saved."));
        f.cmdSave->click();
        // The second save updates the first: same number, one row, and the finding added in
        // between is stored.
        EXPECT_EQ(f.txtResultID->text(), id);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbEMGResults WHERE RefNum = ?"), {ref}), 1);
        EXPECT_EQ(text(QStringLiteral("SELECT Findings1 || '|' || Findings2 || '|' || Findings4 FROM Clinical_Area..tbEMGResults "
                                      "WHERE ResultID = ?"),
                       {id}),
                  kFinding1 + QStringLiteral("|Added after the first save.|") + kFinding4);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE RefNum = ?"), {ref}), 1);
        EXPECT_EQ(text(QStringLiteral("SELECT RevenueID || '/' || RecordStatus || '/' || ResultID || '/' || DoctorID "
                                      "FROM Clinical_Area..tbGenericMaster WHERE RefNum = ?"),
                       {ref}),
                  QString::fromLatin1(c.booked));
        // COALESCE turns "no cash assessment row" into an empty string, so charged and cash cases
        // compare the same way.
        EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(MAX(GCResultID), '') FROM Billing..tbCashAssessment WHERE RefNum = ?"), {ref}),
                  QString::fromLatin1(c.link));

        // The printed date is the picker's.
        f.dtpVerifiedDate->setDate(QDate(2026, 3, 11));
        const ShownReport p = savePrint(f);
        EXPECT_EQ(p.caption, QStringLiteral("EMG - Exam Result"));
        // EMG report values in order: result number, picker date, hospital name, hospital address.
        EXPECT_EQ(p.values, (QStringList{id, QStringLiteral("03/11/2026"), G.HospitalName, G.HospitalAddress}));
        for (const QString& part : {QStringLiteral("SCREENING RESULTS"), QStringLiteral("The patient's left median nerve: 'slowed'."),
                                    QStringLiteral("Carpal tunnel syndrome, left."), QStringLiteral("03/11/2026"),
                                    QStringLiteral("DR. TAN, GRACE UY")})
            EXPECT_TRUE(p.text.contains(part)) << part.toStdString() << "\n" << p.text.toStdString();
        // Save / Print unloads the window after printing, and the master row is still single.
        EXPECT_FALSE(Forms::isLoaded<frmEMGResult>());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE RefNum = ?"), {ref}), 1);

        // Result Inquiry opens it with what was saved, ready to print again.
        frmResultEntry& inquiry = workList(QStringLiteral("Inquiry"));
        frmEMGResult& again = openEmg(inquiry, ref);
        EXPECT_EQ(again.txtResultID->text(), id);
        EXPECT_EQ(again.txtFindings[0]->toPlainText(), kFinding1);
        EXPECT_EQ(again.txtFindings[1]->toPlainText(), QStringLiteral("Added after the first save."));
        EXPECT_EQ(again.txtAudiometrist->text(), QStringLiteral("BENJIE T. SALCEDO"));
        EXPECT_EQ(again.txtReader->text(), QStringLiteral("DR. TAN,GRACE UY"));
        // txtPicker mirrors the picker's date in mm/dd/yyyy form.
        EXPECT_EQ(again.txtPicker->text(), data::formatDate(QDateTime(again.dtpVerifiedDate->date(), QTime()), u"mm/dd/yyyy"));
        EXPECT_TRUE(again.cmdSavePrint->isEnabled());
        // From Inquiry the result can be printed again but not edited.
        EXPECT_FALSE(again.cmdEdit->isEnabled());
        // Both windows are unloaded so the next case loads them again.
        again.Unload();
        inquiry.Unload();
    }
}

TEST_F(FindingsWindowsTest, CodesNotFoundAreRefusedBeforeAnythingIsWritten)
{
    frmResultEntry& w = workList(QStringLiteral("Entry"));
    frmEMGResult& f = openEmg(w, QStringLiteral("G000095C"));
    f.show();
    QTest::keyClicks(f.txtReaderId, QStringLiteral("999"));
    // A name is filled in by hand beside an unknown reader code.
    f.txtReader->setText(QStringLiteral("DR. TAN,GRACE UY"));
    messages->expect(QStringLiteral("Invalid Doctor's ID. Please try again."));
    f.cmdSave->click();
    // On refusal the name is cleared with its code and focus returns to the code box.
    EXPECT_TRUE(f.txtReader->text().isEmpty()); // the name goes with the code refused
    EXPECT_EQ(f.focusWidget(), f.txtReaderId);

    f.txtReaderId->setText(QStringLiteral("105"));
    QTest::keyClicks(f.txtAudioID, QStringLiteral("ZZ9"));
    f.txtAudiometrist->setText(QStringLiteral("LORNA P. MACARAEG"));
    // An unknown staff code gets a message naming the code; Save / Print is refused the same way
    // as Save.
    messages->expect(QStringLiteral("No staff member has the code ZZ9. Press \"...\" and pick one from the list."));
    f.cmdSavePrint->click();
    EXPECT_TRUE(f.txtAudiometrist->text().isEmpty());
    EXPECT_EQ(f.focusWidget(), f.txtAudioID);
    EXPECT_TRUE(Forms::isLoaded<frmEMGResult>());
    // Neither refusal writes anything: no results row, and the master row stays at X.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbEMGResults")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT RecordStatus FROM Clinical_Area..tbGenericMaster WHERE RefNum = 'G000095C'")),
              QStringLiteral("X"));

    // Without reader and staff member the result is saved (the department may add them later).
    f.txtReaderId->clear();
    f.txtAudioID->clear();
    messages->expect(QStringLiteral("Result Successfully saved."));
    f.cmdSave->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbEMGResults")), 1);
    f.Unload();
}

// The EEG and standard windows, opened by their interface: a new result of a charged
// and of a cash exam is saved with its bookkeeping and closes the window; opened again
// for the stored result, it shows it, saves it in place and prints it.
TEST_F(FindingsWindowsTest, EegAndStandardResultsSaveReloadAndPrintWithTheirBookkeeping)
{
    // Seeds two cash exams for one patient, one EEG and one dental, as targets for the cash cases.
    seeds::CashExam(db()).hospNum(QStringLiteral("00012555")).idNum(QStringLiteral("26004006B")).department(QStringLiteral("EG"))
        .item(QStringLiteral("911")).refNum(QStringLiteral("GC0990")).amount(2400).insert();
    seeds::CashExam(db()).hospNum(QStringLiteral("00012555")).idNum(QStringLiteral("26004006B")).department(QStringLiteral("DT"))
        .item(QStringLiteral("921")).refNum(QStringLiteral("GC0991")).amount(800).insert();
    // ResultExam fields are positional here: hospital number, admission, name, patient type,
    // reference, result id, item, amount, department and edit mode.
    const ResultExam chargedEeg{QStringLiteral("00012377"), QStringLiteral("26000131"), QStringLiteral("REYES, MARIA"),
                                QStringLiteral("I"), QStringLiteral("G000098C"), QStringLiteral("NEW"), QStringLiteral("911"),
                                QStringLiteral("2,640.00"), QStringLiteral("EG"), false};
    const ResultExam cashEeg{QStringLiteral("00012555"), QStringLiteral("26004006B"), QStringLiteral("DIZON, MARK"),
                             QStringLiteral("C"), QStringLiteral("GC0990"), QStringLiteral("NEW"), QStringLiteral("911"),
                             QStringLiteral("2,400.00"), QStringLiteral("EG"), false};
    // The charged standard case copies the charged EEG exam and changes the patient, exam and
    // department.
    ResultExam chargedStandard = chargedEeg;
    chargedStandard.hospNum = QStringLiteral("00012441");
    chargedStandard.idNum = QStringLiteral("26000180");
    chargedStandard.refNum = QStringLiteral("G000093C");
    chargedStandard.itemId = QStringLiteral("922");
    chargedStandard.amount = QStringLiteral("1,000.00");
    chargedStandard.department = QStringLiteral("DT");
    ResultExam cashStandard = cashEeg;
    cashStandard.refNum = QStringLiteral("GC0991");
    cashStandard.itemId = QStringLiteral("921");
    cashStandard.amount = QStringLiteral("800.00");
    cashStandard.department = QStringLiteral("DT");

    // Long text with quotes and line breaks, kept exactly.
    QString longText;
    // Builds exactly 5000 characters of quoted, line-broken text; the truncate cuts the last
    // repeat partway.
    while (longText.size() < 5000)
        longText += QStringLiteral("Line with 'quotes' and \"double\" ones;\n");
    longText.truncate(5000);

    struct Case {
        ResultWindowKind window;
        ResultExam exam;
        const char* table;
        const char* booked; // department/status/result/doctor of the master row
        bool cash;
    };
    const Case cases[] = {
        {ResultWindowKind::Eeg, chargedEeg, "tbEEGResults", "EG/W/%1/103", false},
        {ResultWindowKind::Eeg, cashEeg, "tbEEGResults", "EG/W/%1/105", true},
        {ResultWindowKind::Standard, chargedStandard, "tbStandardResults", "DT/W/%1/103", false},
        {ResultWindowKind::Standard, cashStandard, "tbStandardResults", "DT/W/%1/105", true},
    };
    // Both window types are returned through their common base, so one loop drives both kinds.
    auto window = [](ResultWindowKind kind) -> FindingsResultWindow& {
        if (kind == ResultWindowKind::Eeg)
            return Forms::get<frmEEGResult>();
        return Forms::get<frmStandardResult>();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exam.refNum.toStdString());
        const bool eeg = c.window == ResultWindowKind::Eeg;
        const QString table = QStringLiteral("Clinical_Area..") + QString::fromLatin1(c.table);
        auto masterRows = [&] {
            return count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE RefNum = ?"), {c.exam.refNum});
        };

        // A new result: the opener hands the exam over and shows the window.
        FindingsResultWindow& f = window(c.window);
        // openExam hands over the exam; show is separate, so the window is filled before it
        // appears.
        f.openExam(c.exam);
        f.show();
        EXPECT_EQ(f.windowTitle(), eeg ? QStringLiteral("EEG - Result Entry") : QStringLiteral("Generic - Standard Result Entry"));
        EXPECT_EQ(f.header.txtPno->text(), c.exam.hospNum);
        EXPECT_EQ(f.txtRefnum->text(), c.exam.refNum);
        EXPECT_EQ(f.txtAmount->text(), c.exam.amount);
        // A new standard result shows no verified date, and its date picker and edit button are
        // hidden.
        if (!eeg) {
            EXPECT_EQ(static_cast<frmStandardResult&>(f).txtRevenueid->text(), c.exam.department);
            EXPECT_TRUE(f.txtVerifiedDate->text().isEmpty());
            EXPECT_FALSE(f.dtpVerifiedDate->isVisible());
            EXPECT_FALSE(f.cmdEdit->isVisible());
        }
        ASSERT_EQ(f.txtFindings.size(), 1);
        typeReaderAndStaff(f);
        f.txtFindings[0]->setPlainText(longText);
        f.txtInterpretation->setPlainText(QStringLiteral("Normal study.\nDoctor's note: none."));
        messages->expect(QStringLiteral("Result Successfully saved."));
        f.cmdSave->click();
        processEvents();
        // Unlike EMG, a successful Save unloads EEG and standard windows.
        EXPECT_FALSE(eeg ? Forms::isLoaded<frmEEGResult>() : Forms::isLoaded<frmStandardResult>());

        // The new number is read from the results table, since the window is gone.
        const QString id = text(QStringLiteral("SELECT ResultID FROM %1 WHERE RefNum = ?").arg(table), {c.exam.refNum});
        ASSERT_FALSE(id.isEmpty());
        EXPECT_EQ(text(QStringLiteral("SELECT Findings FROM %1 WHERE ResultID = ?").arg(table), {id}), longText);
        EXPECT_EQ(masterRows(), 1);
        EXPECT_EQ(text(QStringLiteral("SELECT RevenueID || '/' || RecordStatus || '/' || ResultID || '/' || DoctorID "
                                      "FROM Clinical_Area..tbGenericMaster WHERE RefNum = ?"),
                       {c.exam.refNum}),
                  QString::fromLatin1(c.booked).arg(id));
        // Only a cash exam links its assessment to the result number.
        if (c.cash)
            EXPECT_EQ(text(QStringLiteral("SELECT GCResultID FROM Billing..tbCashAssessment WHERE RefNum = ?"), {c.exam.refNum}), id);

        // The stored result opened again: shown with its stored date, saved in place, printed.
        exec(QStringLiteral("UPDATE %1 SET %2 = '2026-03-05 10:00:00' WHERE ResultID = ?")
                 .arg(table, eeg ? QStringLiteral("ReportDate") : QStringLiteral("VerifiedDate")),
             {id});
        ResultExam stored = c.exam;
        stored.resultId = id;
        // A result id together with editMode opens the stored result instead of a blank one.
        stored.editMode = true;
        FindingsResultWindow& again = window(c.window);
        again.openExam(stored);
        again.show();
        EXPECT_EQ(again.txtFindings[0]->toPlainText(), longText);
        // A02 is the staff code stored from picking the first listed member in typeReaderAndStaff.
        EXPECT_EQ(again.txtAudioID->text(), QStringLiteral("A02"));
        if (eeg) {
            EXPECT_EQ(again.dtpVerifiedDate->date(), QDate(2026, 3, 5));
            EXPECT_EQ(again.txtPicker->text(), QStringLiteral("03/05/2026"));
        } else {
            EXPECT_EQ(again.txtVerifiedDate->text(), QStringLiteral("03/05/2026"));
        }
        again.txtInterpretation->setPlainText(QStringLiteral("Doctor's note: focal slowing, left temporal."));
        const ShownReport p = savePrint(again);
        EXPECT_EQ(p.caption, eeg ? QStringLiteral("EEG - Exam Result") : QStringLiteral("Result"));
        // The two reports take their values in different orders; the standard one ends with an
        // empty template text.
        const QStringList values = eeg ? QStringList{id, QStringLiteral("03/05/2026"), G.HospitalName, G.HospitalAddress}
                                       : QStringList{G.HospitalName, G.HospitalAddress, id, QString()}; // no template text
        EXPECT_EQ(p.values, values);
        for (const QString& part : {QStringLiteral("Doctor's note: focal slowing, left temporal."),
                                    QStringLiteral("Line with 'quotes' and \"double\" ones;"), QStringLiteral("03/05/2026"),
                                    c.exam.refNum})
            EXPECT_TRUE(p.text.contains(part)) << part.toStdString();
        // Saving the reopened result updates it in place: still one results row and one master
        // row.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RefNum = ?").arg(table), {c.exam.refNum}), 1);
        EXPECT_EQ(text(QStringLiteral("SELECT Interpretation FROM %1 WHERE ResultID = ?").arg(table), {id}),
                  QStringLiteral("Doctor's note: focal slowing, left temporal."));
        EXPECT_EQ(masterRows(), 1);
        // Lets the closing window finish its events before the next case opens a window of the
        // same kind again.
        processEvents();
    }
}
