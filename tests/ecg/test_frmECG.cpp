// The ECG readings window on the demo hospital's ECG requests, opened as a caller opens
// it: the request number set, the window shown.
#include "ecg/frmECG.h"
#include "platform/SearchListForm.h"
#include "tests/ecg/EcgReportWindowTest.h"
#include "tests/support/FailedSave.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

namespace {

class EcgWindowTest : public EcgReportWindowTest<frmECG> {
protected:
    // The cardiologist and the resident by code and Enter, then the readings as a
    // technician types them: letters, units and quotes included.
    void fill(frmECG& w)
    {
        QTest::keyClicks(w.txtCardiologistID, QStringLiteral("105"));
        QTest::keyClick(w.txtCardiologistID, Qt::Key_Return);
        QTest::keyClicks(w.txtResidentID, QStringLiteral("106"));
        QTest::keyClick(w.txtResidentID, Qt::Key_Return);
        QTest::keyClicks(w.txtExamTime, QStringLiteral("10 o'clock"));
        QTest::keyClicks(w.txtWeight, QStringLiteral("72 kg"));
        QTest::keyClicks(w.txtBP, QStringLiteral("120/80"));
        QTest::keyClicks(w.txtArate, QStringLiteral("seventy-two"));
        QTest::keyClicks(w.txtVrate, QStringLiteral("72 bpm"));
        QTest::keyClicks(w.txtRhythm, QStringLiteral("Sinus"));
        QTest::keyClicks(w.txtAxis, QStringLiteral("+60"));
        QTest::keyClicks(w.txtPwave, QStringLiteral("Normal"));
        QTest::keyClicks(w.txtPR, QStringLiteral("0.16 sec"));
        QTest::keyClicks(w.txtQRS, QStringLiteral("Normal"));
        QTest::keyClicks(w.txtDuration, QStringLiteral("0.08 sec"));
        QTest::keyClicks(w.txtQT, QStringLiteral("0.38 sec"));
        QTest::keyClicks(w.txtST_Twave, QStringLiteral("Isoelectric"));
        QTest::keyClicks(w.txtTwave, QStringLiteral("Upright"));
        QTest::keyClicks(w.txtTransitionalZone, QStringLiteral("V3"));
        QTest::keyClicks(w.txtEPosition, QStringLiteral("Intermediate"));
        QTest::keyClicks(w.txtInterpretation, QStringLiteral("Normal ECG; patient's rate 'regular'"));
        w.txtDiagnosis->setPlainText(QStringLiteral("Doctor's note: rule out ischemia"));
    }
};

} // namespace

// An in-patient's request: the readings typed are saved with the log book, the request's
// mark and the ward's records, open again to be changed, and print.
TEST_F(EcgWindowTest, AnInPatientsReadingIsSavedOpenedAgainAndPrinted)
{
    frmECG& w = open(QStringLiteral("26000505"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Electrocardiogram"));
    EXPECT_FALSE(w.updating());
    EXPECT_EQ(header(w), QStringList({"DELA CRUZ", "JOSE", "MARTINEZ", "04/12/1958", "67", "Male", "00012345", "26000123",
                                      "306", "03/06/2026", "26000505", "03/10/2026", "ECG READING (12 LEADS)", "101",
                                      "RAFAEL SANTIAGO"}));
    EXPECT_EQ(w.dtpExamTime->time(), QTime(10, 0)); // the server's time
    EXPECT_EQ(w.txtArate->text(), QString());

    fill(w);
    EXPECT_EQ(w.txtReader->text(), QStringLiteral("GRACE TAN")); // no middle initial here
    EXPECT_EQ(w.txtResident->text(), QStringLiteral("A. BAUTISTA"));
    w.dtpExamTime->setTime(QTime(9, 45));
    messages->expect(QStringLiteral("Data Successfully Saved."));
    w.cmdSave->click();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmECG>());
    EXPECT_EQ(text(QStringLiteral("SELECT atrial || '|' || ventric || '|' || qt_inter || '|' || interpret || '|' || BP || '|' || "
                                  "ExamTime || '|' || ResidentID || '|' || resultdate || '|' || diagnosis FROM "
                                  "Clinical_Area..tbHrtECG WHERE RequestNum = '26000505'")),
              QStringLiteral("seventy-two|72 bpm|0.08 sec|Normal ECG; patient`s rate `regular`|120/80|10 o'clock|106|"
                             "2026-03-10 09:45:00|Doctor`s note: rule out ischemia"));
    EXPECT_EQ(text(QStringLiteral("SELECT HospNum || '|' || IdNum || '|' || CardioID || '|' || UserID FROM "
                                  "Clinical_Area..tbECGLogBook WHERE RequestNum = '26000505'")),
              QStringLiteral("00012345|26000123|105|4001"));
    expectMarkedRead(QStringLiteral("26000505"), QStringLiteral("R000141"));

    // Opened again: the saved readings, the resident by name, the cardiologist, the time.
    frmECG& again = open(QStringLiteral("26000505"));
    EXPECT_TRUE(again.updating());
    EXPECT_EQ(again.txtArate->text(), QStringLiteral("seventy-two"));
    EXPECT_EQ(again.txtDuration->text(), QStringLiteral("0.08 sec"));
    EXPECT_EQ(again.txtInterpretation->text(), QStringLiteral("Normal ECG; patient`s rate `regular`"));
    EXPECT_EQ(again.txtResidentID->text(), QStringLiteral("106"));
    EXPECT_EQ(again.txtResident->text(), QStringLiteral("A. BAUTISTA"));
    EXPECT_EQ(again.txtCardiologistID->text(), QStringLiteral("105"));
    EXPECT_EQ(again.txtReader->text(), QStringLiteral("GRACE TAN"));
    EXPECT_EQ(again.dtpExamTime->time(), QTime(9, 45));
    EXPECT_EQ(again.dtpResultDate->date(), QDate(2026, 3, 10));
    EXPECT_FALSE(again.isUncommitted());

    again.txtArate->setText(QStringLiteral("74"));
    ProcCallRecorder saves(QStringLiteral("Clinical_Area..spECG_ResultSave"));
    ProcCallRecorder status(QStringLiteral("Clinical_Area..spECG_UpdateRequestStatus"));
    const Printed p = savePrint(again);
    EXPECT_FALSE(Forms::isLoaded<frmECG>());
    EXPECT_TRUE(status.calls.isEmpty());
    ASSERT_EQ(saves.calls.size(), 1);
    EXPECT_EQ(saves.calls[0][0].toString(), QStringLiteral("1"));
    EXPECT_EQ(saves.calls[0][13].toString(), QStringLiteral("106")); // the resident sent back untouched
    EXPECT_FALSE(G.CurrentReport);
    EXPECT_EQ(p.caption, QStringLiteral("ELECTROCARDIGRAPHIC REPORT"));
    expectPrinted(p, {QStringLiteral("DELA CRUZ, JOSE MARTINEZ"), QStringLiteral("03/10/2026"), QStringLiteral("74"),
                      QStringLiteral("72 bpm"), QStringLiteral("RAFAEL SANTIAGO"), QStringLiteral("GRACE TAN, M.D."),
                      QStringLiteral("0.08 sec"), QStringLiteral("ECG READING (12 LEADS)")});
}

// The cardiologist picked with "...": the search lists every doctor while his name box
// is empty (a code typed there is no search text), or the doctors of the name shown; the
// doctor picked is written with his middle initial, saved and printed so. Only Enter in
// his code writes first and last name.
TEST_F(EcgWindowTest, TheCardiologistPickedWithTheSearchButtonKeepsHisMiddleInitial)
{
    frmECG& w = open(QStringLiteral("26000505"));
    fill(w);
    ASSERT_EQ(w.txtReader->text(), QStringLiteral("GRACE TAN"));
    w.txtCardiologistID->clear();
    QTest::keyClicks(w.txtCardiologistID, QStringLiteral("105"));
    ASSERT_EQ(w.txtReader->text(), QString());
    const auto pick = [this](const QString& searched, const QString& code) {
        dialogs->expect(QStringLiteral("frmCodeSearch"), [=](QWidget* d) {
            auto* f = static_cast<SearchListForm*>(d);
            EXPECT_EQ(f->txtSearch->text(), searched);
            if (searched.isEmpty())
                EXPECT_EQ(f->shownCodes().size(), 8) << f->shownCodes().join(u' ').toStdString();
            for (int i = 0; i < f->lvwList->topLevelItemCount(); ++i)
                if (f->lvwList->topLevelItem(i)->data(0, Qt::UserRole).toString() == code)
                    f->lvwList->setCurrentItem(f->lvwList->topLevelItem(i));
            ASSERT_NE(f->lvwList->currentItem(), nullptr) << code.toStdString();
            f->cmdSelect_Click();
        });
    };
    pick(QString(), QStringLiteral("105"));
    w.cmdReader->click();
    EXPECT_EQ(w.txtCardiologistID->text(), QStringLiteral("105"));
    EXPECT_EQ(w.txtReader->text(), QStringLiteral("GRACE U. TAN"));
    // The name shown is the next search's text.
    w.txtReader->setText(QStringLiteral("TAN"));
    pick(QStringLiteral("TAN"), QStringLiteral("105"));
    w.cmdReader->click();
    EXPECT_EQ(w.txtReader->text(), QStringLiteral("GRACE U. TAN"));

    const Printed p = savePrint(w);
    expectPrinted(p, {QStringLiteral("GRACE U. TAN, M.D.")});
    EXPECT_EQ(text(QStringLiteral("SELECT CardioID FROM Clinical_Area..tbECGLogBook WHERE RequestNum = '26000505'")),
              QStringLiteral("105"));
}

// An out-patient's request: the out-patient record finds nobody, so the header stays
// empty, but the hospital and visit numbers come from the request, the save keys the log
// book and the ward's records by them, and the printed report names the patient.
TEST_F(EcgWindowTest, AnOutPatientsReadingIsKeyedByTheRequestsNumbers)
{
    frmECG& w = open(QStringLiteral("26000506"));
    EXPECT_EQ(header(w).mid(0, 10), QStringList({"", "", "", "", "", "", "00012500", "26004001B", "", ""}));
    fill(w);
    messages->expect(QStringLiteral("Data Successfully Saved."));
    w.cmdSave->click();
    processEvents();
    EXPECT_EQ(text(QStringLiteral("SELECT HospNum || '|' || IdNum || '|' || PatientType FROM Clinical_Area..tbECGLogBook "
                                  "WHERE RequestNum = '26000506'")),
              QStringLiteral("00012500|26004001B|O"));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(RequestNum || ':' || COALESCE(ResultStatus, ''), ',') FROM "
                                  "(SELECT * FROM Station..tbNurseCommunicationFile WHERE RequestNum IN ('R000141', 'R000142') "
                                  "ORDER BY RequestNum)")),
              QStringLiteral("R000141:,R000142:Z"));

    frmECG& again = open(QStringLiteral("26000506"));
    EXPECT_TRUE(again.updating());
    EXPECT_EQ(again.txtVrate->text(), QStringLiteral("72 bpm"));
    const Printed p = savePrint(again);
    expectPrinted(p, {QStringLiteral("NAVARRO, GRACE PADILLA"), QStringLiteral("00012500"), QStringLiteral("26004001B"),
                      QStringLiteral("seventy-two")});
}

// A quote in the patient's name prints as it is.
TEST_F(EcgWindowTest, APatientNameWithAnApostrophePrints)
{
    frmECG& w = open(QStringLiteral("26000507"));
    EXPECT_EQ(w.txtLastName->text(), QStringLiteral("O'BRIEN"));
    fill(w);
    const Printed p = savePrint(w);
    expectPrinted(p, {QStringLiteral("O'BRIEN, PATRICK REYES"), QStringLiteral("JOSE REYES")});
}

// The demo's saved reading opens to be changed.
TEST_F(EcgWindowTest, ASavedReadingOpensWithItsResidentAndTime)
{
    frmECG& w = open(QStringLiteral("26000508"));
    EXPECT_TRUE(w.updating());
    EXPECT_EQ(w.txtRhythm->text(), QStringLiteral("Sinus"));
    EXPECT_EQ(w.txtResident->text(), QStringLiteral("A. BAUTISTA"));
    EXPECT_EQ(w.txtReader->text(), QStringLiteral("GRACE TAN"));
    EXPECT_EQ(w.dtpExamTime->time(), QTime(16, 40));
    EXPECT_EQ(w.dtpResultDate->date(), QDate(2026, 3, 6));
    EXPECT_EQ(w.txtDiagnosis->toPlainText(), QStringLiteral("Chest pain on admission; rule out ischemia."));
}

// A numeric hospital number with an admission number beginning with "T" is a cash
// patient's: the header from the cash record.
TEST_F(EcgWindowTest, AnAdmissionNumberBeginningWithTIsACashPatients)
{
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbECGMaster (RequestNum, HospNum, IdNum, RefNum, ResultStatus, ItemID, "
                        "TransDate, PatientType, DoctorID) VALUES ('26000590', '00012500', ' T0001', '', '', '9102', "
                        "'2026-03-10 08:00:00', 'O', '101')"));
    frmECG& w = open(QStringLiteral("26000590"));
    EXPECT_EQ(header(w).mid(0, 10), QStringList({"NAVARRO", "GRACE", "PADILLA", "02/11/1999", "27", "Female", "00012500",
                                                 " T0001", "OPD", "03/10/2026"}));
}

// A resident or cardiologist that is no doctor, and a cardiologist typed that no doctor
// has, are refused before anything is written.
TEST_F(EcgWindowTest, UnknownDoctorsAreRefusedBeforeTheSave)
{
    frmECG& w = open(QStringLiteral("26000507"));
    fill(w);
    w.txtResidentID->setText(QStringLiteral("999"));
    messages->expect(QStringLiteral("No doctor has the code 999. Please enter the resident again"));
    w.cmdSave->click();
    w.txtResidentID->setText(QStringLiteral("106"));
    w.txtCardiologistID->setText(QStringLiteral("998"));
    messages->expect(QStringLiteral("No doctor has the code 998. Please enter the reading cardiologist again"));
    w.cmdSave->click();
    ASSERT_TRUE(Forms::isLoaded<frmECG>());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbHrtECG WHERE RequestNum = '26000507'")).toInt(), 0);

    // Enter on a code no doctor has: the search finds none, the user cancels it, and
    // neither box changes.
    w.txtReader->setText(QStringLiteral("GRACE TAN"));
    w.txtCardiologistID->setText(QStringLiteral("997"));
    dialogs->expect(QStringLiteral("frmCodeSearch"), [](QWidget* s) { s->close(); });
    QTest::keyClick(w.txtCardiologistID, Qt::Key_Return);
    EXPECT_EQ(w.txtCardiologistID->text(), QStringLiteral("997"));
    EXPECT_EQ(w.txtReader->text(), QStringLiteral("GRACE TAN"));
    EXPECT_EQ(messages->pending(), 0);
}

// Doctors' codes typed over the ones shown, without their search: the log book, the
// readings and the printed report all name the codes' own doctors.
TEST_F(EcgWindowTest, DoctorsCodesTypedOverAreStoredAndPrintedAsTheirDoctors)
{
    frmECG& w = open(QStringLiteral("26000505"));
    fill(w);
    ASSERT_EQ(w.txtDoctor->text(), QStringLiteral("RAFAEL SANTIAGO"));
    for (const auto& [box, code] : {std::pair{w.txtDoctorID, "103"}, std::pair{w.txtCardiologistID, "107"},
                                    std::pair{w.txtResidentID, "108"}}) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(code));
    }
    EXPECT_EQ(w.txtDoctor->text() + w.txtReader->text() + w.txtResident->text(), QString());
    const Printed p = savePrint(w);
    EXPECT_EQ(text(QStringLiteral("SELECT DoctorID || '|' || CardioID FROM Clinical_Area..tbECGLogBook "
                                  "WHERE RequestNum = '26000505'")),
              QStringLiteral("103|107"));
    EXPECT_EQ(text(QStringLiteral("SELECT ResidentID FROM Clinical_Area..tbHrtECG WHERE RequestNum = '26000505'")),
              QStringLiteral("108"));
    expectPrinted(p, {QStringLiteral("JOSE REYES"), QStringLiteral("LOURDES AQUINO, M.D.")});
    EXPECT_FALSE(p.pdfText.contains(QStringLiteral("GRACE TAN"))) << p.pdfText.toStdString();
    EXPECT_FALSE(p.pdfText.contains(QStringLiteral("RAFAEL SANTIAGO"))) << p.pdfText.toStdString();
}

// A save the database refuses keeps the window and writes nothing.
TEST_F(EcgWindowTest, AFailedSaveWritesNothing)
{
    frmECG& w = open(QStringLiteral("26000505"));
    fill(w);
    {
        const FailingProc failing(QStringLiteral("Clinical_Area..spECG_ResultSave"), QStringLiteral("the readings table is locked"));
        messages->expect(QStringLiteral("Data NOT Saved. Error Message: the readings table is locked"));
        w.cmdSave->click();
        // Told as every window tells a failed save, the heart station's own words kept.
        expectToldAsFailedSave(failing, messages->shown().last(),
                               QStringLiteral("The ECG report could not be saved. Nothing was saved"),
                               QStringLiteral("Data NOT Saved. Error Message: the readings table is locked"));
    }
    ASSERT_TRUE(Forms::isLoaded<frmECG>());
    EXPECT_EQ(w.txtArate->text(), QStringLiteral("seventy-two"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbECGLogBook WHERE RequestNum = '26000505'")).toInt(), 0);
}

// The diagnosis holding all but one place, a family emoji and a Thai character pasted
// (Ctrl+V): neither fits whole, so neither goes in and the message says so; the save
// stores whole characters only, as UTF-8.
TEST_F(EcgWindowTest, APasteIntoAFullDiagnosisKeepsWholeCharactersAndSavesValidText)
{
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"
                                             "\xE2\x80\x8D\xF0\x9F\x91\xA6");
    const QString thai = QString::fromUtf8("\xE0\xB8\x81\xE0\xB8\xB3");
    frmECG& w = open(QStringLiteral("26000505"));
    fill(w);
    w.txtDiagnosis->setPlainText(QString(999, u'x'));
    processEvents();
    w.txtDiagnosis->setFocus();
    w.txtDiagnosis->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(family + thai);
    messages->expect(QStringLiteral("This box holds at most 1000 characters: none of the 2 characters pasted could be "
                                    "kept. Some characters (an emoji, a letter with a separate accent) take the room of "
                                    "two or more."));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    QApplication::sendEvent(w.txtDiagnosis, &press);
    processEvents();
    EXPECT_EQ(w.txtDiagnosis->toPlainText(), QString(999, u'x'));

    messages->expect(QStringLiteral("Data Successfully Saved."));
    w.cmdSave->click();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmECG>());
    Connection::EmbeddedOnlySql bytes;
    const QByteArray stored = QByteArray::fromHex(
        scalar(QStringLiteral("SELECT hex(diagnosis) FROM Clinical_Area..tbHrtECG WHERE RequestNum = '26000505'"))
            .toString()
            .toLatin1());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString read = utf8.decode(stored);
    EXPECT_FALSE(utf8.hasError()) << stored.right(8).toHex(' ').toStdString();
    EXPECT_EQ(read, QString(999, u'x'));
}
