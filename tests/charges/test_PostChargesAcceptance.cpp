// Post Charges as the charge clerk uses it: keys typed into the real window, the slip saved
// and printed, with the component dialogs scripted.
#include "tests/charges/PostChargesFixture.h"
#include "charges/posting/ChargeCancel.h"
#include "data/Formats.h"
#include "data/Globals.h"
#include "patients/modPatientLookups.h"
#include "platform/rules/clsDrug.h"
#include "platform/DrugPickList.h"
#include "platform/SearchListForm.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "platform/Report.h"
#include "platform/ReportOutput.h"
#include "pricing/frmOPDPackage.h"
#include "pricing/frmSearch.h"
#include "reporting/frmReportViewer.h"
#include "reporting/modReports.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace ChargeGridRow;

namespace {

class PostChargesAcceptanceTest : public PostChargesFixture {
protected:
    void SetUp() override
    {
        PostChargesFixture::SetUp();
        useStartupComponents();
        G.HospitalName = QStringLiteral("BREVANTA GENERAL HOSPITAL");
        useInstalledReports();
        doctorId = QStringLiteral("104");
        open().show();
        // The grid taking the focus puts the editor on row 1, column 1.
        clickCell(grid(), 1, Department);
    }

    void keys(const QString& typed)
    {
        QTest::keyClicks(f->txtEntry, typed);
        QTest::keyClick(f->txtEntry, Qt::Key_Return);
    }
};

} // namespace

// A free-amount row has no item code: it is still a line of the slip, counted with the rest.
TEST_F(PostChargesAcceptanceTest, TheSlipCountsEveryLineTheFreeAmountRowIncluded)
{
    keys(QStringLiteral("lb"));
    keys(QStringLiteral("1001"));
    keys(QStringLiteral("1"));
    keys(QString());
    keys(QStringLiteral("ms"));
    keys(QStringLiteral("250"));
    ASSERT_EQ(at(1, Amount), QStringLiteral("200.00"));
    ASSERT_EQ(at(2, Amount), QStringLiteral("250.00"));

    QString text;
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        text = G.CurrentReport->render().allText();
        static_cast<frmReportViewer*>(w)->cmdClose_Click();
    });
    f->cmdSave_Click();
    EXPECT_TRUE(text.contains(QStringLiteral("MISCELLANEOUS CHARGES"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2 line(s)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("450.00"))) << text.toStdString();
}

// Alt with a letter is a button's or menu's access key: it never lands in a cell, whichever
// column the editor is on.
TEST_F(PostChargesAcceptanceTest, AnAccessKeyPressedInTheGridTypesNothingIntoTheCell)
{
    keys(QStringLiteral("ms"));
    keys(QStringLiteral("250"));
    // The free amount's Enter went on to the next row's department, open for typing.
    ASSERT_EQ(qMakePair(grid()->Row(), grid()->Col()), qMakePair(2, int(Department)));
    for (const Qt::Key k : {Qt::Key_S, Qt::Key_V, Qt::Key_D})
        QTest::keyClick(f->txtEntry, k, Qt::AltModifier);
    EXPECT_EQ(at(2, Department), QString());
    EXPECT_EQ(f->txtEntry->text(), QString());

    // Typing goes on as before.
    keys(QStringLiteral("lb"));
    EXPECT_EQ(at(2, Department), QStringLiteral("LB"));
}

// A department typed wrong that some departments may have meant opens the department
// search; the one picked takes the row and the clerk goes on with its item.
TEST_F(PostChargesAcceptanceTest, ADepartmentTypedWrongIsPickedFromTheSearchAndTheRowGoesOn)
{
    dialogs->expect(QStringLiteral("frmSearch"), [](QWidget* w) {
        auto* s = static_cast<frmSearch*>(w);
        EXPECT_EQ(s->windowTitle(), QStringLiteral("Search Department"));
        for (int r = 1; r < s->grdDispWindow->Rows(); ++r)
            if (s->grdDispWindow->TextMatrix(r, 2) == QLatin1String("LB"))
                s->grdDispWindow->setCurrentCell(r, 1);
        ASSERT_EQ(s->grdDispWindow->TextMatrix(s->grdDispWindow->Row(), 2), QStringLiteral("LB"));
        s->grdDispWindow_DblClick();
    });
    keys(QStringLiteral("labor"));
    EXPECT_EQ(at(1, Department), QStringLiteral("LB"));
    EXPECT_EQ(at(1, Description), QStringLiteral("LABORATORY"));
    ASSERT_EQ(grid()->Col(), Code);
    keys(QStringLiteral("1001"));
    EXPECT_EQ(at(1, Description), QStringLiteral("COMPLETE BLOOD COUNT"));
    EXPECT_EQ(grid()->Col(), Quantity);
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(messages->pending(), 0);
}

// The whole slip of the demo clerk, typed and saved: the slip shows its number, every
// line and the total a person adds up; the counter, the stock and the audit trail follow.
TEST_F(PostChargesAcceptanceTest, AWholeSlipTypedAndSavedShowsAndStoresWhatWasTyped)
{
    keys(QStringLiteral("lb"));
    keys(QStringLiteral("1001"));
    keys(QStringLiteral("2"));
    keys(QString());
    keys(QStringLiteral("xr"));
    keys(QStringLiteral("101"));
    keys(QStringLiteral("1"));
    keys(QString());
    keys(QStringLiteral("ph"));
    dialogs->expect(QStringLiteral("frmCodeSearch"), [](QWidget* w) {
        auto* s = static_cast<SearchListForm*>(w);
        for (int i = 0; i < s->lvwList->topLevelItemCount(); ++i)
            if (s->lvwList->topLevelItem(i)->data(0, Qt::UserRole).toString() == QLatin1String("TID"))
                s->lvwList->setCurrentItem(s->lvwList->topLevelItem(i));
        s->cmdSelect_Click();
    });
    keys(QStringLiteral("10002"));
    keys(QString()); // the dosage's quantity, 3
    keys(QString());
    keys(QStringLiteral("cs"));
    keys(QStringLiteral("20006"));
    messages->expect(QStringLiteral("Available stockOnhand for this item is : (25) \r\n Please enter quantity not greater "
                                    "than the stock onhand"));
    keys(QStringLiteral("30"));
    QTest::keyClick(f->txtEntry, Qt::Key_Return);
    keys(QString());
    keys(QStringLiteral("ms"));
    keys(QStringLiteral("250"));
    keys(QString());
    keys(QStringLiteral("md"));
    keys(QStringLiteral("104"));
    keys(QStringLiteral("1500"));
    ASSERT_EQ(f->txtGross->text(), QStringLiteral("2,684.00")); // 400 + 300 + 54 + 180 + 250 + 1500

    QString text;
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        text = G.CurrentReport->render().allText();
        static_cast<frmReportViewer*>(w)->cmdClose_Click();
    });
    f->cmdSave_Click();
    for (const char* part : {"G1042C", "COMPLETE BLOOD COUNT", "CHEST PA", "AMOXIL 500MG CAP", "FOLEY CATHETER FR16",
                             "MISCELLANEOUS CHARGES", "(PF) DR. D'ANGELO, MARCO", "6 line(s)", "2,684.00",
                             // The requesting doctor's whole name, as the box shows it.
                             "Requested by: DR. D'ANGELO, MARCO SY"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();

    EXPECT_EQ(scalar(QStringLiteral("SELECT ChargeSlip FROM Clinical_Area..tbGenericChargeslip")).toInt(), 1043);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE RefNum = ?"),
                     {QStringLiteral("G1042C")}).toInt(), 6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory..tbInvStockCard WHERE RefNum = ?"),
                     {QStringLiteral("G1042C")}).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT OnHand FROM Inventory..tbInvent WHERE ItemID = '20006' AND LocationID = 'CSR'"))
                  .toDouble(), 24.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks LIKE ?"),
                     {QStringLiteral("%G1042C%")}).toInt(), 6);
    EXPECT_EQ(messages->pending(), 0);
}

namespace {

/// The slip the save showed, as the viewer laid it out and as its PDF reads back.
struct PrintedSlip {
    QString text, pdfText;
};

/// What the save stored under its slip: each charged line's "dept code amount" and their sum.
struct StoredSlip {
    QStringList lines;
    data::Money total;
};

class PrintedSlipTest : public PostChargesAcceptanceTest {
protected:
    PrintedSlip saveAndPrint()
    {
        PrintedSlip p;
        dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
            const ReportDocument doc = G.CurrentReport->render();
            p.text = doc.allText();
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
            EXPECT_TRUE(ExportReportPdf(doc, pdf));
            QProcess reader;
            reader.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                         {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            reader.waitForFinished();
            p.pdfText = QString::fromUtf8(reader.readAllStandardOutput());
            static_cast<frmReportViewer*>(w)->cmdClose_Click();
        });
        f->cmdSave_Click();
        EXPECT_EQ(dialogs->pending(), 0);
        return p;
    }
    StoredSlip stored(const QString& slip)
    {
        const Recordset rs = lookAt(
            QStringLiteral("SELECT RevenueID, ItemID, Amount FROM Billing..tbBillDailyBill WHERE RefNum = ? AND DRCR = 'D' "
                           "UNION ALL SELECT RevenueID, ItemID, Amount FROM Inventory..tbInvStockCard WHERE RefNum = ?"),
            {slip, slip});
        StoredSlip s;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const data::Money amount = rs.money(r, QStringLiteral("Amount"));
            s.lines << rs.text(r, QStringLiteral("RevenueID")) + u' ' + rs.text(r, QStringLiteral("ItemID")) + u' '
                    + amount.plainText();
            s.total = s.total + amount;
        }
        return s;
    }
    // The printed charge lines ("dept code amount") and the TOTAL's amount, read from
    // the PDF's text.
    static QStringList printedLines(const QString& pdfText, QString* total)
    {
        QStringList out;
        static const QRegularExpression line(QStringLiteral("^\\s*([A-Z]{2})\\s+(\\S+)\\s+.*\\s([\\d,]+\\.\\d\\d)\\s*$"));
        static const QRegularExpression footer(QStringLiteral("TOTAL\\s+([\\d,]+\\.\\d\\d)"));
        for (const QString& l : pdfText.split(u'\n')) {
            if (const QRegularExpressionMatch m = footer.match(l); m.hasMatch())
                *total = m.captured(1);
            else if (const QRegularExpressionMatch m = line.match(l); m.hasMatch())
                out << m.captured(1) + u' ' + m.captured(2) + u' '
                        + data::Money::fromText(QString(m.captured(3)).remove(u',')).plainText();
        }
        return out;
    }
};

} // namespace

// A package line issued without a quantity is charged by its amount: the slip prints it
// with the rest, and the total printed is the total charged.
TEST_F(PrintedSlipTest, EveryLineOfAPackageIsPrintedAndThePrintedTotalIsTheTotalCharged)
{
    dialogs->expect(QStringLiteral("frmOPDPackage"), [](QWidget* w) {
        auto* p = static_cast<frmOPDPackage*>(w);
        FlexGrid* list = p->mshflexPackage;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2, 2)).center());
        ASSERT_EQ(p->lblInfo[1]->text(), QStringLiteral("MINOR SURGERY"));
        p->cmdOption[1]->click();
    });
    f->cmdPackages->click();
    const PrintedSlip printed = saveAndPrint();
    const StoredSlip charged = stored(QStringLiteral("G1042C"));
    ASSERT_EQ(charged.lines.size(), 4) << charged.lines.join(u'\n').toStdString();
    ASSERT_TRUE(charged.lines.contains(QStringLiteral("PH 10004 450"))) << charged.lines.join(u'\n').toStdString();

    QString total;
    QStringList lines = printedLines(printed.pdfText, &total);
    lines.sort();
    QStringList expected = charged.lines;
    expected.sort();
    EXPECT_EQ(lines, expected) << printed.pdfText.toStdString();
    EXPECT_EQ(data::Money::parse(total), charged.total) << printed.pdfText.toStdString();
    EXPECT_TRUE(printed.text.contains(QStringLiteral("CEFTRIAXONE 1G VIAL"))) << printed.text.toStdString();
    EXPECT_TRUE(printed.text.contains(QStringLiteral("4 line(s)"))) << printed.text.toStdString();

    // A reprint after the drug's cancel still shows the slip as saved, its cancel apart.
    posting::PostedLine drug;
    drug.revenueId = QStringLiteral("PH");
    drug.itemId = QStringLiteral("10004");
    drug.quantity = QStringLiteral("0");
    drug.amount = QStringLiteral("450.00");
    drug.slip = QStringLiteral("G1042C");
    drug.location = QStringLiteral("PHARM");
    ASSERT_TRUE(posting::CancelLine({kDelaCruz.HospNum, kDelaCruz.IDNum, QStringLiteral("306"), QStringLiteral("1002")}, drug));
    const ReportDocument reprint = LoadReport(ReportPath(QStringLiteral("ChargeSlipNew.rpt")),
                                              {G.HospitalName, G.HospitalAddress, QStringLiteral("G1042C"),
                                               kDelaCruz.IDNum, QStringLiteral("0"), QStringLiteral("REPRINT COPY")})
                                       ->render();
    EXPECT_TRUE(reprint.allText().contains(QStringLiteral("4 line(s)"))) << reprint.allText().toStdString();
    EXPECT_TRUE(reprint.allText().contains(QLocale(QLocale::English).toString(charged.total.toDouble(), 'f', 2)))
        << reprint.allText().toStdString();
}

// The slip names its requesting doctor whatever its lines are: medicines and supplies
// alone keep the doctor on the master rows only.
TEST_F(PrintedSlipTest, ASlipOfMedicinesAndSuppliesOnlyNamesItsRequestingDoctor)
{
    keys(QStringLiteral("cs"));
    keys(QStringLiteral("20006"));
    keys(QStringLiteral("2"));
    keys(QString());
    keys(QStringLiteral("ph"));
    dialogs->expect(QStringLiteral("frmCodeSearch"), pickInList(QStringLiteral("TID")));
    keys(QStringLiteral("10002"));
    keys(QString());
    const PrintedSlip printed = saveAndPrint();
    const StoredSlip charged = stored(QStringLiteral("G1042C"));
    ASSERT_EQ(charged.lines.size(), 2);
    for (const QString& shown : {printed.text, printed.pdfText})
        EXPECT_TRUE(shown.contains(QStringLiteral("Requested by: DR. D'ANGELO, MARCO SY"))) << shown.toStdString();
    QString total;
    EXPECT_EQ(printedLines(printed.pdfText, &total).size(), 2) << printed.pdfText.toStdString();
    EXPECT_EQ(data::Money::parse(total), charged.total);
}

// A slip of a million or more prints every figure whole on its line, as the PDF reads
// back: the line's quantity, price and amount beside its item, the total beside TOTAL.
TEST_F(PrintedSlipTest, ASlipOfAMillionPrintsEveryFigureWholeOnItsLine)
{
    keys(QStringLiteral("xr"));
    keys(QStringLiteral("101"));
    keys(QStringLiteral("5000"));
    const PrintedSlip printed = saveAndPrint();
    const StoredSlip charged = stored(QStringLiteral("G1042C"));
    ASSERT_EQ(charged.lines.size(), 1);
    ASSERT_GE(charged.total, data::Money::fromPesos(1'000'000));
    QString total;
    EXPECT_EQ(printedLines(printed.pdfText, &total), charged.lines) << printed.pdfText.toStdString();
    EXPECT_EQ(data::Money::parse(total.remove(u',')), charged.total) << printed.pdfText.toStdString();
    static const QRegularExpression line(QStringLiteral("^\\s*XR\\s+101\\s+CHEST PA\\s+5,000\\s+([\\d,]+\\.\\d\\d)\\s+"
                                                        "([\\d,]+\\.\\d\\d)\\s*$"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(printed.pdfText);
    ASSERT_TRUE(m.hasMatch()) << printed.pdfText.toStdString();
    EXPECT_EQ(data::Money::parse(m.captured(1).remove(u',')).value().times(5000), charged.total);
    EXPECT_EQ(m.captured(2), data::formatMoney(charged.total, data::fmt::Grouped));
}
