// The ECG ledger window on the demo hospital: a patient looked up by admission number
// and the ledger printed in a viewer that stays open beside the window.
#include "data/Globals.h"
#include "ecg/frmLedger.h"
#include "platform/Report.h"
#include "platform/ReportOutput.h"
#include "reporting/frmReportViewer.h"
#include "reporting/modReports.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/PrintingUser.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

class LedgerTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        SignInPrintingUser(QStringLiteral("1200 Rizal Avenue, Sta. Cruz"));
    }
    void lookUp(frmLedger& w, const QString& number)
    {
        w.txtIDNum->clear();
        QTest::keyClicks(w.txtIDNum, number);
        QTest::keyClick(w.txtIDNum, Qt::Key_Return);
    }
    static QList<frmReportViewer*> viewers()
    {
        QList<frmReportViewer*> out;
        for (Form* f : Forms::loaded())
            if (auto* v = qobject_cast<frmReportViewer*>(f))
                out << v;
        return out;
    }
    static QString pdfText(const ReportDocument& doc)
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("ledger.pdf"));
        ExportReportPdf(doc, pdf);
        QProcess text;
        text.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished();
        return QString::fromUtf8(text.readAllStandardOutput());
    }
};

} // namespace

// A demo in-patient's ledger: the header, the hospital's texts and the admission's three
// ECG requests, read and pending; the list switched afterwards does not change what
// prints; each View opens a further viewer and the window stays usable.
TEST_F(LedgerTest, AnInPatientsLedgerPrints)
{
    auto w = Forms::open<frmLedger>();
    w->Show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Patient's Ledger"));
    EXPECT_EQ(w->cmbPatientCode->currentText(), QStringLiteral("Inpatient"));
    EXPECT_FALSE(w->cmdView->isEnabled());
    lookUp(*w, QStringLiteral("26000123"));
    EXPECT_TRUE(w->cmdView->isEnabled());
    EXPECT_EQ(w->txtHospNum->text() + QLatin1Char('|') + w->txtLastName->text() + QLatin1Char('|') + w->txtFirstName->text()
                  + QLatin1Char('|') + w->txtMiddleName->text(),
              QStringLiteral("00012345|DELA CRUZ|JOSE|MARTINEZ"));

    w->cmbPatientCode->setCurrentIndex(1);
    ProcCallRecorder ledger(QStringLiteral("Clinical_Area..spECG_Ledger"));
    w->cmdView->click();
    ASSERT_EQ(ledger.calls.size(), 1);
    EXPECT_EQ(ledger.calls[0], QVariantList({QStringLiteral("I"), QStringLiteral("26000123"), QStringLiteral("4001")}));
    ASSERT_EQ(viewers().size(), 1);
    frmReportViewer* v = viewers().first();
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("PATIENT'S LEDGER"));
    EXPECT_FALSE(G.CurrentReport);
    const ReportDocument doc = v->ReportSource->render();
    const QString text = doc.allText();
    const QString pdf = pdfText(doc);
    for (const QString& e :
         {QStringLiteral("BREVANTA GENERAL HOSPITAL"), QStringLiteral("1200 Rizal Avenue, Sta. Cruz, Manila"),
          QStringLiteral("TIN: 004-215-678-000"), QStringLiteral("PATIENT'S ELECTROCARDIOGRAM LEDGER"),
          QStringLiteral("DELA CRUZ, JOSE MARTINEZ"), QStringLiteral("Address: BRGY. SAN ANTONIO, PASIG CITY"),
          QStringLiteral("Admitted: 03/06/2026 02:20PM"), QStringLiteral("26000508"), QStringLiteral("26000501"),
          QStringLiteral("26000505"), QStringLiteral("24 HOUR HOLTER MONITORING"), QStringLiteral("PENDING"),
          QStringLiteral("GRACE TAN"), QStringLiteral("Requests: 3"), QStringLiteral("Read: 1")}) {
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(pdf.contains(e)) << e.toStdString() << "\n" << pdf.toStdString();
    }
    EXPECT_TRUE(text.indexOf(QStringLiteral("26000508")) < text.indexOf(QStringLiteral("26000501")));

    // The window stays usable: a second View opens a second viewer.
    EXPECT_TRUE(w->isVisible());
    w->cmdView->click();
    EXPECT_EQ(viewers().size(), 2);
    Forms::unloadAll();
    processEvents();
}

// Keys: the list takes I and O in either case, the number box upper-cases what is typed;
// an out-patient or an unknown number leaves View disabled and the boxes as they were.
TEST_F(LedgerTest, KeysAndLookupsThatFindNobody)
{
    auto w = Forms::open<frmLedger>();
    w->Show();
    w->cmbPatientCode->setFocus();
    QTest::keyClick(w->cmbPatientCode, Qt::Key_O);
    EXPECT_EQ(w->cmbPatientCode->currentIndex(), 1);
    EXPECT_TRUE(w->txtIDNum->hasFocus() || QApplication::focusWidget() == nullptr);
    QTest::keyClicks(w->txtIDNum, QStringLiteral("26004001b"));
    EXPECT_EQ(w->txtIDNum->text(), QStringLiteral("26004001B"));
    QTest::keyClick(w->txtIDNum, Qt::Key_Return);
    EXPECT_FALSE(w->cmdView->isEnabled());
    EXPECT_EQ(w->txtHospNum->text(), QString());

    QTest::keyClick(w->cmbPatientCode, Qt::Key_I);
    EXPECT_EQ(w->cmbPatientCode->currentIndex(), 0);
    lookUp(*w, QStringLiteral("26000201"));
    EXPECT_TRUE(w->cmdView->isEnabled());
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("O'BRIEN"));
    lookUp(*w, QStringLiteral("99999999"));
    EXPECT_FALSE(w->cmdView->isEnabled());
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("O'BRIEN"));
    EXPECT_EQ(messages->shown().size(), 0);
}
