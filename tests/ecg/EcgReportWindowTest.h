// The fixture the ECG report windows' tests share (the Holter report, the ECG readings):
// the heart station's technician signed in on the demo hospital, a window opened as a
// caller opens it (the request number set, the window shown), its header read in one
// list, and "Save and Print" answered with the viewer's caption, the report's text and
// the text of the page written to a PDF.
#pragma once

#include "data/DbError.h"
#include "data/Globals.h"
#include "ecg/EcgReportWindow.h"
#include "platform/Report.h"
#include "platform/ReportOutput.h"
#include "reporting/frmReportViewer.h"
#include "reporting/modReports.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/PrintingUser.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

template <class W>
class EcgReportWindowTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        SignInPrintingUser();
    }
    W& open(const QString& request)
    {
        W* w = ecg::EcgReportWindow::open<W>(request);
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // The patient's and hospital information, the exam and the attending doctor.
    static QStringList header(const W& w)
    {
        QStringList out;
        for (const QLineEdit* b : {w.txtLastName, w.txtFirstName, w.txtMiddleName, w.txtDob, w.txtAge, w.txtSex, w.txtPno,
                                   w.txtId, w.txtRoom, w.txtDateAdmitted, w.txtRequestNum, w.txtTransDate, w.txtExamName,
                                   w.txtDoctorID, w.txtDoctor})
            out << b->text();
        return out;
    }
    struct Printed {
        QString caption, text, pdfText;
    };
    Printed savePrint(W& w)
    {
        Printed p;
        dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* v) {
            p.caption = v->windowTitle();
            const ReportDocument doc = G.CurrentReport->render();
            p.text = doc.allText();
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
            ExportReportPdf(doc, pdf);
            QProcess text;
            text.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                       {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            text.waitForFinished();
            p.pdfText = QString::fromUtf8(text.readAllStandardOutput());
            static_cast<frmReportViewer*>(v)->cmdClose_Click();
        });
        w.cmdSavePrint->click();
        processEvents();
        return p;
    }
    // Each text stands both in the report and in its PDF.
    static void expectPrinted(const Printed& p, const QStringList& expected)
    {
        for (const QString& e : expected) {
            EXPECT_TRUE(p.text.contains(e)) << e.toStdString() << "\n" << p.text.toStdString();
            EXPECT_TRUE(p.pdfText.contains(e)) << e.toStdString() << "\n" << p.pdfText.toStdString();
        }
    }
    QString text(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toString(); }
    // A first save marks the ECG request and the ward's request it came from as read ("Z").
    void expectMarkedRead(const QString& request, const QString& wardRequest)
    {
        EXPECT_EQ(text(QStringLiteral("SELECT ResultStatus FROM Clinical_Area..tbECGMaster WHERE RequestNum = ?"), {request}),
                  QStringLiteral("Z"));
        EXPECT_EQ(text(QStringLiteral("SELECT ResultStatus FROM Station..tbNurseCommunicationFile WHERE RequestNum = ?"),
                       {wardRequest}),
                  QStringLiteral("Z"));
    }
};
