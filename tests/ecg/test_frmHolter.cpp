// The Holter report window on the demo hospital's ECG requests, opened as a caller opens
// it: the request number set, the window shown.
#include "ecg/frmHolter.h"
#include "ecg/rules/HolterReport.h"
#include "tests/ecg/EcgReportWindowTest.h"
#include "tests/support/FailedSave.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class HolterTest : public EcgReportWindowTest<frmHolter> {
protected:
    // The reading cardiologist by code and Enter, then the measurements.
    void fill(frmHolter& w, const QString& finalReport)
    {
        QTest::keyClicks(w.txtCardiologistID, QStringLiteral("105"));
        QTest::keyClick(w.txtCardiologistID, Qt::Key_Return);
        QTest::keyClicks(w.txtExamTime, QStringLiteral("24 hrs"));
        QTest::keyClicks(w.txtWeight, QStringLiteral("72 kg"));
        QTest::keyClicks(w.txtBP, QStringLiteral("120/80 mmHg"));
        QTest::keyClicks(w.txtHeight, QStringLiteral("5'7\""));
        w.rtfFinalReport->setPlainText(finalReport);
    }
};

const QString kFinal = QStringLiteral("Predominant rhythm: sinus.\nThe patient's PVCs were 'rare'.");

} // namespace

// A caller opens the window on a waiting request; the report typed is saved with the log
// book and the request's marks, opens again to be changed, and prints.
TEST_F(HolterTest, AReportIsSavedOpenedAgainChangedAndPrinted)
{
    frmHolter& w = open(QStringLiteral("26000501"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("24 Hour Holter Monitoring"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.updating());
    EXPECT_EQ(header(w), QStringList({"DELA CRUZ", "JOSE", "MARTINEZ", "04/12/1958", "67", "Male", "00012345", "26000123",
                                      "306", "03/06/2026", "26000501", "03/09/2026", "24 HOUR HOLTER MONITORING", "101",
                                      "RAFAEL SANTIAGO"}));
    EXPECT_EQ(w.dtpResultDate->date(), QDate(2026, 3, 9));
    EXPECT_EQ(w.patientAddress(), QStringLiteral("BRGY. SAN ANTONIO, PASIG CITY"));

    fill(w, kFinal);
    EXPECT_EQ(w.txtReader->text(), QStringLiteral("GRACE U. TAN"));
    EXPECT_TRUE(w.isUncommitted());
    w.dtpResultDate->setDate(QDate(2026, 3, 10));
    messages->expect(QStringLiteral("Data Successfully Saved."));
    w.cmdSave->click();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmHolter>());
    expectMarkedRead(QStringLiteral("26000501"), QStringLiteral("R000140"));
    EXPECT_EQ(text(QStringLiteral("SELECT Height || '|' || Weight || '|' || BP || '|' || ExamTime FROM "
                                  "Clinical_Area..tbECGHolterReport WHERE RequestNum = '26000501'")),
              QStringLiteral("5`7\"|72 kg|120/80 mmHg|24 hrs"));
    EXPECT_EQ(text(QStringLiteral("SELECT ResultDate || '|' || CardioID || '|' || UserID FROM Clinical_Area..tbECGLogBook "
                                  "WHERE RequestNum = '26000501'")),
              QStringLiteral("2026-03-10 00:00:00|105|4001"));

    // Opened again: the saved report, the log book's doctors and date, the master's patient.
    frmHolter& again = open(QStringLiteral("26000501"));
    EXPECT_TRUE(again.updating());
    EXPECT_EQ(again.txtWeight->text(), QStringLiteral("72 kg"));
    EXPECT_EQ(again.rtfFinalReport->toPlainText(), QStringLiteral("Predominant rhythm: sinus.\nThe patient`s PVCs were `rare`."));
    EXPECT_EQ(again.txtCardiologistID->text(), QStringLiteral("105"));
    EXPECT_EQ(again.txtReader->text(), QStringLiteral("GRACE U. TAN")); // as the window writes a cardiologist
    EXPECT_EQ(again.dtpResultDate->date(), QDate(2026, 3, 10));
    EXPECT_EQ(again.txtSex->text(), QStringLiteral("M")); // as the patients' master keeps it
    EXPECT_FALSE(again.isUncommitted());

    again.txtWeight->setText(QStringLiteral("71.5 kg"));
    ProcCallRecorder status(QStringLiteral("Clinical_Area..spECG_UpdateRequestStatus"));
    const Printed p = savePrint(again);
    EXPECT_FALSE(Forms::isLoaded<frmHolter>());
    EXPECT_TRUE(status.calls.isEmpty());
    EXPECT_FALSE(G.CurrentReport);
    EXPECT_EQ(p.caption, QStringLiteral("24 HOUR HOLTER MONITORING"));
    expectPrinted(p, {QStringLiteral("DELA CRUZ, JOSE MARTINEZ"), QStringLiteral("03/10/2026"), QStringLiteral("71.5 kg"),
                      QStringLiteral("GRACE U. TAN, M.D."), QStringLiteral("BRGY. SAN ANTONIO, PASIG CITY")});
}

// A walk-in cash patient whose address holds an apostrophe: the header from the cash
// record, and the address printed as it is.
TEST_F(HolterTest, ACashPatientsAddressWithAnApostrophePrints)
{
    frmHolter& w = open(QStringLiteral("26000503"));
    EXPECT_EQ(header(w).mid(0, 10), QStringList({"D'SOUZA", "LEA", "MARQUEZ", "05/21/1986", "39", "Female", "W0000017",
                                                 "W0000017", "OPD", "03/10/2026"}));
    EXPECT_EQ(w.patientAddress(), QStringLiteral("BRGY. ST. JUDE'S, SAN MIGUEL, MANILA"));
    fill(w, QStringLiteral("Normal."));
    const Printed p = savePrint(w);
    EXPECT_TRUE(p.text.contains(QStringLiteral("BRGY. ST. JUDE'S, SAN MIGUEL, MANILA"))) << p.text.toStdString();
    EXPECT_TRUE(p.text.contains(QStringLiteral("D`SOUZA, LEA MARQUEZ"))) << p.text.toStdString();
}

// A cardiologist's code typed over the one found, without its search, is the doctor the
// log book stores and the signed report names.
TEST_F(HolterTest, ACodeTypedOverTheCardiologistIsStoredAndPrintedAsOneDoctor)
{
    frmHolter& w = open(QStringLiteral("26000501"));
    fill(w, kFinal);
    ASSERT_EQ(w.txtReader->text(), QStringLiteral("GRACE U. TAN"));
    w.txtCardiologistID->setFocus();
    w.txtCardiologistID->selectAll();
    QTest::keyClicks(w.txtCardiologistID, QStringLiteral("106"));
    EXPECT_EQ(w.txtReader->text(), QString());
    const Printed p = savePrint(w);
    EXPECT_EQ(text(QStringLiteral("SELECT CardioID FROM Clinical_Area..tbECGLogBook WHERE RequestNum = '26000501'")),
              QStringLiteral("106"));
    EXPECT_TRUE(p.pdfText.contains(QStringLiteral("ANTONIO C. BAUTISTA, M.D."))) << p.pdfText.toStdString();
    EXPECT_FALSE(p.pdfText.contains(QStringLiteral("TAN"))) << p.pdfText.toStdString();
}

// Two windows on one waiting request: the second one's save does not silently replace
// the report the first saved; it asks, and writes only on Yes.
TEST_F(HolterTest, ASecondFirstSaveOfARequestAsksBeforeReplacingTheReport)
{
    frmHolter& w = open(QStringLiteral("26000501"));
    fill(w, QStringLiteral("Second window's report."));
    // Meanwhile another workstation saves its report on the same request.
    ecg::ReportSave other;
    other.hospNum = w.txtPno->text();
    other.idNum = w.txtId->text();
    other.requestNum = QStringLiteral("26000501");
    other.itemId = QStringLiteral("9101");
    other.patientType = QStringLiteral("I");
    other.employeeCode = QStringLiteral("4001");
    other.cardioId = QStringLiteral("105");
    other.resultDate = QDateTime(QDate(2026, 3, 10), QTime());
    ecg::saveHolterReport(other, {QString(), QString(), QString(), QString(), QStringLiteral("First window's report.")});
    const auto stored = [this] {
        return text(QStringLiteral("SELECT FinalReport FROM Clinical_Area..tbECGHolterReport WHERE RequestNum = '26000501'"));
    };

    messages->expect(QStringLiteral("was saved from another window or workstation"), vbNo);
    w.cmdSave->click();
    processEvents();
    ASSERT_TRUE(Forms::isLoaded<frmHolter>());
    EXPECT_EQ(stored(), QStringLiteral("First window`s report."));

    messages->expect(QStringLiteral("Replace that report with this one?"), vbYes);
    messages->expect(QStringLiteral("Data Successfully Saved."));
    w.cmdSave->click();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmHolter>());
    EXPECT_EQ(stored(), QStringLiteral("Second window`s report."));
}

TEST_F(HolterTest, ARequestThatMatchesNothingIsToldAndCannotBeSaved)
{
    messages->expect(QStringLiteral("ECG request 99999999 was not found."));
    frmHolter& w = open(QStringLiteral("99999999"));
    EXPECT_FALSE(w.requestFound());
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_FALSE(w.cmdSavePrint->isEnabled());
    EXPECT_EQ(w.txtRequestNum->text(), QStringLiteral("99999999"));
    EXPECT_EQ(w.dtpResultDate->date(), QDate(2026, 3, 10)); // the server's date
}

// A doctor's code typed without its search, and a reader left out, are refused before
// anything is written; a failing save says so and keeps what was typed.
TEST_F(HolterTest, BadDoctorsAndAFailedSaveWriteNothing)
{
    frmHolter& w = open(QStringLiteral("26000502"));
    EXPECT_EQ(w.txtLastName->text(), QStringLiteral("O'BRIEN"));
    fill(w, kFinal);
    w.txtDoctorID->setText(QStringLiteral("999"));
    messages->expect(QStringLiteral("No doctor has the code 999."));
    w.cmdSave->click();
    w.txtDoctorID->setText(QStringLiteral("103"));
    w.txtCardiologistID->clear();
    messages->expect(QStringLiteral("Please enter the reading cardiologist."));
    w.cmdSave->click();
    w.txtCardiologistID->setText(QStringLiteral("105"));

    {
        const FailingProc failing(QStringLiteral("Clinical_Area..spECG_UpdateNurseCommunication"),
                                  QStringLiteral("the ward's records are locked"));
        messages->expect(QStringLiteral("Data NOT Saved. Error Message: the ward's records are locked"));
        w.cmdSave->click();
        expectToldAsFailedSave(failing, messages->shown().last(),
                               QStringLiteral("The Holter report could not be saved. Nothing was saved"),
                               QStringLiteral("Data NOT Saved. Error Message: the ward's records are locked"));
    }
    ASSERT_TRUE(Forms::isLoaded<frmHolter>());
    EXPECT_EQ(w.rtfFinalReport->toPlainText(), kFinal);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbECGLogBook WHERE RequestNum = '26000502'")).toInt(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT ResultStatus FROM Clinical_Area..tbECGMaster WHERE RequestNum = '26000502'")),
              QString());
    EXPECT_EQ(messages->pending(), 0);
}

// The report typed and Exit clicked: one Enter on the question keeps the window and
// everything typed, which the save then stores.
TEST_F(HolterTest, OneEnterOnTheExitQuestionKeepsTheReportTyped)
{
    frmHolter& w = open(QStringLiteral("26000501"));
    fill(w, QString());
    QTest::keyClicks(w.rtfFinalReport, QStringLiteral("Sinus rhythm throughout."));
    messages->expect(QStringLiteral("Changes will be ignored! Do you wish to exit?"), ScriptedMessages::Enter);
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    processEvents();
    ASSERT_TRUE(Forms::isLoaded<frmHolter>());
    EXPECT_EQ(w.txtBP->text(), QStringLiteral("120/80 mmHg"));
    EXPECT_EQ(w.txtReader->text(), QStringLiteral("GRACE U. TAN"));
    EXPECT_EQ(w.rtfFinalReport->toPlainText(), QStringLiteral("Sinus rhythm throughout."));

    messages->expect(QStringLiteral("Data Successfully Saved."));
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmHolter>());
    EXPECT_EQ(text(QStringLiteral("SELECT BP FROM Clinical_Area..tbECGHolterReport WHERE RequestNum = '26000501'")),
              QStringLiteral("120/80 mmHg"));
    EXPECT_EQ(messages->pending(), 0);
}

// Exit asks first and writes nothing; a print that fails after the save says the report
// was saved.
TEST_F(HolterTest, ExitAsksAndAFailedPrintKeepsTheSave)
{
    frmHolter& w = open(QStringLiteral("26000502"));
    messages->expect(QStringLiteral("Changes will be ignored! Do you wish to exit?"), vbNo);
    w.cmdExit->click();
    ASSERT_TRUE(Forms::isLoaded<frmHolter>());
    messages->expect(QStringLiteral("Changes will be ignored! Do you wish to exit?"), vbYes);
    w.cmdExit->click();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmHolter>());

    frmHolter& again = open(QStringLiteral("26000502"));
    fill(again, kFinal);
    QTemporaryDir empty;
    SetReportsFolder(empty.path());
    messages->expect(QStringLiteral("The Holter report was saved as the report of request 26000502, but its slip could not "
                                    "be printed"));
    again.cmdSavePrint->click();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmHolter>());
    EXPECT_EQ(text(QStringLiteral("SELECT ResultStatus FROM Clinical_Area..tbECGMaster WHERE RequestNum = '26000502'")),
              QStringLiteral("Z"));
    EXPECT_EQ(messages->pending(), 0);
}
