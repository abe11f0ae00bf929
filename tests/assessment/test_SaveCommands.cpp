/*
 * Tests the assessment save commands against the fixture database. A grid filled as after entry is
 * turned into assessment lines. Those lines are then saved in one of two ways: to show the new
 * number in the charge-slip window, or to print the slip through the report viewer. Scripted
 * dialogs and messages answer the windows each command opens, so one test can check what was
 * shown, what was refused and which rows were written. The fixture's next assessment number is
 * GC1004, so every successful save here is checked under it.
 */
#include "assessment/AssessmentSaveCommands.h"
#include "reporting/frmReportViewer.h"
#include "reporting/modReports.h"
#include "platform/Report.h"
#include "pricing/frmChargeSlipNo.h"
#include "tests/assessment/AssessmentFixture.h"
#include "tests/support/ShownReport.h"
#include "ui/FlexGrid.h"

#include <QDir>
#include <QFile>
#include <QLabel>

using namespace assessment;

namespace {

// The assessment grid after entry: header row, two exams, the trailing empty row.
void fillGrid(FlexGrid& grid)
{
    // Four rows: the header, the two exams and the empty row the grid keeps after entry. Each row
    // has 14 cells.
    grid.setCols(14);
    grid.setRows(4);
    const QStringList rows[] = {
        {"", "LB", "1001", "COMPLETE BLOOD COUNT", "250.00", "1", "250.00", "N", "N", "N", "", "N", "01", "1"},
        {"", "XR", "101", "CHEST PA", "350.00", "1", "350.00", "N", "N", "N", "", "N", "", ""},
    };
    // Exams go to grid rows 1 and 2, so row 0 stays the header and row 3 stays empty; only the
    // blood count carries a specimen ("01") in column 12.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 14; ++c)
            grid.setTextMatrix(r + 1, c, rows[r][c]);
}

} // namespace

class SaveCommandsTest : public CashAssessmentTest {};

TEST_F(SaveCommandsTest, SaveShowsTheNumberInTheChargeSlipWindow)
{
    FlexGrid grid;
    fillGrid(grid);
    const QVector<AssessmentLine> lines = AssessmentLinesFromGrid(grid);
    // Three lines, not two: the trailing empty row becomes a line too, with an empty department.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].specimen, QStringLiteral("01"));
    EXPECT_TRUE(lines[2].department.isEmpty());
    QString shown;
    // The charge-slip window is modal, so the handler reads its label and presses OK; without this
    // the save would not return.
    dialogs->expect(QStringLiteral("frmChargeSlipNo"), [&](QWidget* w) {
        auto* f = static_cast<frmChargeSlipNo*>(w);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Charge Slip"));
        shown = f->lblChargeslip->text();
        f->cmdOk_Click();
    });
    EXPECT_TRUE(SaveAndShowNumber(patient(), lines, QString(), nullptr));
    EXPECT_EQ(shown, QStringLiteral("GC1004"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE RefNum = 'GC1004'")), 2);
    // The exams are written under GC1004 but no charge-slip rows are: only Save/Print fills
    // tbChargeSlip.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reports..tbChargeSlip")), 0);
}

TEST_F(SaveCommandsTest, ARefusalIsShownUnderTheAssessmentTitleAndTheGridGoesToItsRow)
{
    QWidget window;
    auto* grid = new FlexGrid(&window);
    // The grid is parented to the window handed to the save, which is expected to move the grid's
    // current row to the refused line.
    grid->setObjectName(QStringLiteral("grdTable"));
    fillGrid(*grid);
    // Zeroing column 6 of the chest x-ray's row is what makes the save refuse that line with the
    // quantity message; the current row starts at 1 so the move to 2 is visible.
    grid->setTextMatrix(2, 6, QStringLiteral("0.00"));
    grid->setRow(1);
    messages->expect(QStringLiteral("Please enter the quantity for the exam CHEST PA."));
    EXPECT_FALSE(SaveAndShowNumber(patient(), AssessmentLinesFromGrid(*grid), QString(), &window));
    ASSERT_EQ(messages->shown().size(), 1);
    EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Assessment"));
    EXPECT_EQ(messages->shown()[0].icon(), int(vbExclamation));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE RefNum = 'GC1004'")), 0);
}

TEST_F(SaveCommandsTest, SavePrintShowsTheAssessmentSlipOfKindOne)
{
    FlexGrid grid;
    fillGrid(grid);
    ShownReport shown;
    expectReportShown(*dialogs, shown);
    EXPECT_TRUE(SaveAndPrintSlip(patient(), AssessmentLinesFromGrid(grid), QString(), nullptr));
    EXPECT_EQ(shown.caption, QStringLiteral("Print ChargeSlip"));
    // 600.00 is the slip's total of the two exams, 250.00 + 350.00.
    for (const char* text : {"ASSESSMENT SLIP", "ORIGINAL COPY", "GC1004", "COMPLETE BLOOD COUNT", "CHEST PA", "600.00",
                             "NAVARRO", "DR. SANTIAGO, RAFAEL", "Assessed by: 1002"})
        EXPECT_TRUE(shown.text.contains(QString::fromLatin1(text))) << text << "\n" << shown.text.toStdString();
    EXPECT_EQ(shown.values, (QStringList{G.HospitalName, G.HospitalAddress, "GC1004", "26004001B", "1", "ORIGINAL COPY"}));
    // One charge-slip row per exam, both under user 1002.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reports..tbChargeSlip WHERE UserID = '1002'")), 2);
    EXPECT_EQ(auditRemarks().size(), 3);
    EXPECT_EQ(auditRemarks().last(), QStringLiteral("Save/Print Assessment for Patient: SAMPLE, NAME( GC1004 ) "));
}

TEST_F(SaveCommandsTest, AnInPatientsAssessmentSlipShowsTheRoomOfTheAdmissionAndAVisitsNone)
{
    // Only the in-patient gets a room, so the first print must show R-417 and the second, for a
    // visit, must not, though it keeps the "Room:" label.
    exec(QStringLiteral("UPDATE Patient_Data..tbPatient SET RoomID = 'R-417' WHERE IDNum = '26000123'"));
    FlexGrid grid;
    fillGrid(grid);
    QString slip;
    // Reads the whole slip before closing the viewer so the print can return; the same handler
    // serves both prints.
    const auto render = [&](QWidget* w) {
        slip = G.CurrentReport->render().allText();
        static_cast<frmReportViewer*>(w)->cmdClose_Click();
    };
    dialogs->expect(QStringLiteral("frmReportViewer"), render);
    ASSERT_TRUE(SaveAndPrintSlip(patient(QStringLiteral("DELA CRUZ, JOSE"), QStringLiteral("26000123")),
                                 AssessmentLinesFromGrid(grid), QString(), nullptr));
    EXPECT_TRUE(slip.contains(QStringLiteral("R-417"))) << slip.toStdString();

    dialogs->expect(QStringLiteral("frmReportViewer"), render);
    ASSERT_TRUE(SaveAndPrintSlip(patient(), AssessmentLinesFromGrid(grid), QString(), nullptr));
    EXPECT_FALSE(slip.contains(QStringLiteral("R-417"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("Room:"))) << slip.toStdString();
}

TEST_F(SaveCommandsTest, ASlipThatCannotBePrintedNamesTheNumberTheAssessmentWasSavedUnder)
{
    // With the slip's report file gone, printing fails after the save has already written GC1004;
    // the command still reports success and the message names that number.
    QFile::remove(ReportPath(QStringLiteral("ChargeSlipNew.rpt")));
    FlexGrid grid;
    fillGrid(grid);
    messages->expect(QStringLiteral("The assessment was saved as GC1004, but its slip could not be printed"));
    EXPECT_TRUE(SaveAndPrintSlip(patient(), AssessmentLinesFromGrid(grid), QString(), nullptr));
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE RefNum = 'GC1004'")), 2);

    // A refused save shows its own message and leaves the grid to the window.
    messages->expect(QStringLiteral("Please enter the patient's lastname."));
    // A name of only a comma has no last name, so the save is refused before writing, and the grid
    // it was given keeps its cells.
    EXPECT_FALSE(SaveAndPrintSlip(patient(QStringLiteral(",")), AssessmentLinesFromGrid(grid), QString(), nullptr));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("1001"));
}
