#include "assessment/frmAssessmentEntry.h"
#include "tests/support/DemoClerk.h"
#include "data/Formats.h"
#include "data/Globals.h"
#include "patients/modPatientLookups.h"
#include "platform/rules/clsDrug.h"
#include "platform/DrugPickList.h"
#include "platform/SearchListForm.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "pricing/frmChargeSlipNo.h"
#include "pricing/frmOPDPackage.h"
#include "reporting/modReports.h"
#include "pricing/frmSpecimenEntry.h"
#include "tests/support/DemoPatients.h"
#include "tests/support/ShownReport.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace ChargeGridRow;

namespace {

const SelectedPatient& kOutPatient = kSoriano;

/// The demo hospital, the demo clerk, the components and the module settings as the
/// demo hospital has them; a patient picked in the main window.
class AssessmentTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        SignInDemoClerk();
        LoadStartupSettings(); // the demo's: specimens shown, the new stat rate on
        G.Drug = std::make_shared<clsDrug>();
        G.DrugList = std::make_shared<clsListDrugs>();
        patients::select(kDelaCruz);
    }
    frmAssessmentEntry& open(const SelectedPatient& p)
    {
        patients::select(p);
        Forms::unload<frmAssessmentEntry>();
        frmAssessmentEntry& f = Forms::get<frmAssessmentEntry>();
        f.Form_Activate();
        return f;
    }
    // Enter on the doctor's code: the code is found as it stands and the grid opens.
    void intoGrid(frmAssessmentEntry& f) { enter(f.txtDoctorID); }
    static void type(QWidget* w, const QString& keys) { QTest::keyClicks(w, keys); }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    // Types each entry into the editor and presses Enter after it.
    static void entries(frmAssessmentEntry& f, const QStringList& typed)
    {
        for (const QString& t : typed) {
            type(f.txtEntry, t);
            enter(f.txtEntry);
        }
    }
    static QStringList row(const frmAssessmentEntry& f, int r, int from = Department, int to = Amount)
    {
        QStringList out;
        for (int c = from; c <= to; ++c)
            out << f.grdTable->TextMatrix(r, c);
        return out;
    }
    // The pick list: narrowed by what the script types, the first row picked.
    static ScriptedDialogs::Script pick(const QString& typed)
    {
        return [typed](QWidget* w) {
            auto* list = static_cast<SearchListForm*>(w);
            list->txtSearch->setText(typed);
            list->cmdSelect_Click();
        };
    }
    static ScriptedDialogs::Script chooseSpecimen(int row)
    {
        return [row](QWidget* w) {
            auto* s = static_cast<frmSpecimenEntry*>(w);
            s->grdSpecimen->setRow(row);
            s->grdSpecimen_DblClick();
            s->cmdEnter_Click();
        };
    }
};

} // namespace

TEST_F(AssessmentTest, OpensForThePatientWithTheDoctorRevenuesMarkUpsAndAnEmptyGrid)
{
    frmAssessmentEntry& f = Forms::get<frmAssessmentEntry>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Assessment Entry - Cash Transaction "));
    EXPECT_FALSE(f.txtDoctorID->isEnabled()); // until the window is first active
    EXPECT_FALSE(f.fraExams->isEnabled());
    f.Form_Activate();
    EXPECT_TRUE(f.txtDoctorID->isEnabled());

    EXPECT_EQ(f.txtSname->text(), QStringLiteral("DELA CRUZ, JOSE"));
    EXPECT_EQ(f.txtIDNum->text(), QStringLiteral("26000123"));
    EXPECT_EQ(f.txtHospNum->text(), QStringLiteral("00012345"));
    EXPECT_EQ(f.txtDoctorID->text(), QStringLiteral("101"));
    EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("SANTIAGO, RAFAEL"));

    // Every revenue the clerk is given (status 1), whatever its charging setting.
    ASSERT_EQ(f.grdRevenue->Rows(), 8);
    QStringList legend;
    for (int r = 1; r < 8; ++r)
        legend << f.grdRevenue->TextMatrix(r, 0) + f.grdRevenue->TextMatrix(r, 1);
    legend.sort();
    EXPECT_EQ(legend, (QStringList{"CS -CENTRAL SUPPLY", "GC -GENERIC CHARGING", "LB -LABORATORY", "MD -DOCTOR'S FEE",
                                   "MS -MISCELLANEOUS CHARGES", "PH -PHARMACY", "XR -X-RAY"}));
    EXPECT_EQ(f.grdRevenue->ColWidth(0), 400);
    EXPECT_EQ(f.grdRevenue->ColWidth(1), 2200);

    EXPECT_EQ(f.lblHolidayRate->text(), QStringLiteral("20%"));
    EXPECT_EQ(f.lblStatRate->text(), QStringLiteral("20%"));
    EXPECT_EQ(f.lblAfterFivePmRate->text(), QStringLiteral("10%"));
    EXPECT_EQ(f.lblWeekendRate->text(), QStringLiteral("15%"));

    EXPECT_EQ(f.grdTable->Rows(), 2);
    EXPECT_EQ(f.grdTable->Cols(), 14);
    EXPECT_EQ(f.grdTable->TextMatrix(0, Description), QStringLiteral("Particular"));
    EXPECT_EQ(f.grdTable->TextMatrix(0, Stat), QStringLiteral("Stat"));
    EXPECT_EQ(f.grdTable->ColWidth(Stat), 0);
    const std::pair<QAbstractButton*, const char*> captions[] = {
        {f.cmdPackage, "&View Packages"}, {f.cmdDelete, "Dele&te"}, {f.cmdSave, "&Save"},
        {f.cmdSavePrint, "S&ave/Print"},  {f.cmdExit, "&Cancel"},   {f.chkStat, "S&AT"},
    };
    for (const auto& [b, caption] : captions)
        EXPECT_EQ(b->text(), QString::fromLatin1(caption));

    // A visit whose doctor is not in the doctor master: no code, the name ", ".
    exec(QStringLiteral("UPDATE Patient_Data..tbOutPatient SET DoctorID1 = '999' WHERE IDNum = '26004005B'"));
    frmAssessmentEntry& g = open(kOutPatient);
    EXPECT_EQ(g.txtDoctorID->text(), QString());
    EXPECT_EQ(g.txtDoctor->text(), QStringLiteral(", "));
}

TEST_F(AssessmentTest, TheHeaderBoxesHoldNoMoreThanTheirColumns)
{
    frmAssessmentEntry& f = Forms::get<frmAssessmentEntry>();
    const std::pair<QLineEdit*, int> boxes[] = {
        {f.txtSname, 120}, {f.txtIDNum, 20}, {f.txtHospNum, 20}, {f.txtDoctorID, 20}, {f.txtDoctor, 120}};
    for (const auto& [box, limit] : boxes) {
        box->setText(QString(10006, u'A')); // pasted
        EXPECT_EQ(box->text().size(), limit) << box->objectName().toStdString();
    }
}

TEST_F(AssessmentTest, ItPricesByItsOwnPatientsRoomClassAndCarriesNoEarlierPackage)
{
    // Left behind by another window and an earlier assessment.
    G.CurrentRoomClass = QStringLiteral("J");
    G.SelectedPackageCode = QStringLiteral("P01");
    frmAssessmentEntry& f = open(kDelaCruz); // room 306, class D
    EXPECT_EQ(f.RoomClass(), QStringLiteral("D"));
    EXPECT_EQ(f.SelectedPackageCode(), QString());
    intoGrid(f);
    entries(f, {QStringLiteral("gc"), QStringLiteral("901")});
    EXPECT_EQ(f.grdTable->TextMatrix(1, Price), QStringLiteral("200.00")); // RateD, not RateJ (260)
}

TEST_F(AssessmentTest, AnOutPatientIsAssessedWithExamsADrugAFreeAmountAndADoctorsFee)
{
    frmAssessmentEntry& f = open(kOutPatient);
    intoGrid(f);
    EXPECT_TRUE(f.fraExams->isEnabled());
    ASSERT_TRUE(f.txtEntry->isVisibleTo(&f));

    // Laboratory: complete blood count, its only specimen taken silently.
    entries(f, {QStringLiteral("lb"), QStringLiteral("1001")});
    EXPECT_EQ(row(f, 1), (QStringList{"LB", "1001", "COMPLETE BLOOD COUNT", "250.00", "", ""}));
    EXPECT_EQ(f.grdTable->TextMatrix(1, Specimen), QStringLiteral("01"));
    EXPECT_EQ(f.grdTable->TextMatrix(1, LabSection), QStringLiteral("1"));
    EXPECT_EQ(f.grdTable->Col(), Quantity);
    messages->expect(QStringLiteral("Input quantity."));
    enter(f.txtEntry);
    EXPECT_EQ(f.grdTable->Col(), Quantity);
    entries(f, {QStringLiteral("2")});
    EXPECT_EQ(f.grdTable->TextMatrix(1, Amount), QStringLiteral("500.00"));
    EXPECT_EQ(f.grdTable->TextMatrix(1, Stat), QStringLiteral("N"));
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("500.00"));
    EXPECT_EQ(f.grdTable->Row(), 2);
    EXPECT_EQ(f.grdTable->Col(), Department);

    // X-ray, one film.
    entries(f, {QStringLiteral("xr"), QStringLiteral("101"), QStringLiteral("1")});
    EXPECT_EQ(row(f, 2), (QStringList{"XR", "101", "CHEST PA", "350.00", "1", "350.00"}));

    // A drug from the pharmacy's pick list, at the out-patient selling price.
    dialogs->expect(QStringLiteral("frmDrugList"), pick(QStringLiteral("BIOGESIC")));
    entries(f, {QStringLiteral("ph"), QStringLiteral("bio")});
    EXPECT_EQ(row(f, 3), (QStringList{"PH", "10001", "BIOGESIC 500MG TAB", "5.5", "", ""}));
    EXPECT_EQ(f.grdTable->TextMatrix(3, WithItems), QStringLiteral("PHARM"));
    EXPECT_TRUE(f.DrugRow());
    EXPECT_EQ(f.grdTable->Col(), Quantity);
    // More than the pharmacy holds is refused; the cell goes back to 1.
    messages->expect(QStringLiteral("Available stockOnhand for this item is : (500) \r\n Please enter quantity not greater"));
    entries(f, {QStringLiteral("600")});
    EXPECT_EQ(f.grdTable->TextMatrix(3, Quantity), QStringLiteral("1"));
    EXPECT_EQ(f.grdTable->Col(), Quantity);
    f.txtEntry->clear();
    entries(f, {QStringLiteral("10")});
    EXPECT_EQ(f.grdTable->TextMatrix(3, Amount), QStringLiteral("55.00"));

    // A free-amount department goes straight to the amount.
    entries(f, {QStringLiteral("ms")});
    EXPECT_EQ(f.grdTable->Col(), Amount);
    entries(f, {QStringLiteral("150")});
    EXPECT_EQ(row(f, 4), (QStringList{"MS", "", "MISCELLANEOUS CHARGES", "150.00", "1", "150.00"}));

    // A doctor's fee: the doctor by code, then the fee typed into the amount.
    entries(f, {QStringLiteral("md"), QStringLiteral("102")});
    EXPECT_EQ(f.grdTable->Col(), Amount);
    entries(f, {QStringLiteral("500")});
    EXPECT_EQ(row(f, 5), (QStringList{"MD", "102", "(PF) DR. VILLANUEVA, CARMEN", "", "", "500.00"}));

    EXPECT_EQ(f.txtGross->text(), QStringLiteral("1555.00"));
    EXPECT_EQ(f.grdTable->Row(), 6);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(dialogs->pending(), 0);
}

TEST_F(AssessmentTest, AnAdmittedPatientsRowsFollowTheRateRulesAndStatRepricesThem)
{
    frmAssessmentEntry& f = open(kDelaCruz);
    intoGrid(f);
    // Creatinine has two specimens: asked for the code as typed and again once found.
    dialogs->expect(QStringLiteral("frmSpecimenEntry"), chooseSpecimen(1)); // urine
    dialogs->expect(QStringLiteral("frmSpecimenEntry"), chooseSpecimen(0)); // serum
    entries(f, {QStringLiteral("lb"), QStringLiteral("2002"), QStringLiteral("1")});
    EXPECT_EQ(row(f, 1), (QStringList{"LB", "2002", "CREATININE", "210.00", "1", "210.00"})); // exams at RateA
    EXPECT_EQ(f.grdTable->TextMatrix(1, LabSection), QStringLiteral("2"));
    EXPECT_EQ(f.grdTable->TextMatrix(1, Specimen), QStringLiteral("02")); // the second answer stands
    // Other revenue by the admission's room class (D).
    entries(f, {QStringLiteral("gc"), QStringLiteral("901"), QStringLiteral("2")});
    EXPECT_EQ(row(f, 2), (QStringList{"GC", "901", "NURSING CARE SERVICE", "200.00", "2", "400.00"}));
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("610.00"));

    // Stat on a plain Tuesday morning: the stat rate (20 %) on every row.
    f.chkStat->setChecked(true);
    EXPECT_EQ(f.grdTable->TextMatrix(1, Amount), QStringLiteral("252.00"));
    EXPECT_EQ(f.grdTable->TextMatrix(2, Amount), QStringLiteral("480.00"));
    EXPECT_EQ(f.grdTable->TextMatrix(1, Stat), QStringLiteral("Y"));
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("732.00"));
    f.chkStat->setChecked(false);
    EXPECT_EQ(f.grdTable->TextMatrix(2, Amount), QStringLiteral("400.00"));
    EXPECT_EQ(f.grdTable->TextMatrix(2, Stat), QStringLiteral("N"));
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("610.00"));

    // The same exam again is refused and its code emptied.
    messages->expect(QStringLiteral("Exam already selected."));
    dialogs->expect(QStringLiteral("frmSpecimenEntry"), chooseSpecimen(1));
    entries(f, {QStringLiteral("lb"), QStringLiteral("2002")});
    EXPECT_EQ(messages->shown().last().title, QStringLiteral("Assessment"));
    EXPECT_EQ(f.grdTable->TextMatrix(3, Code), QString());
    EXPECT_EQ(f.grdTable->Col(), Code);
}

// (With a free amount in row 1 the box still re-prices the item rows below it: the
// charge windows' row-rule table.)
TEST_F(AssessmentTest, StatDoesNothingWithoutTheSetting)
{
    frmAssessmentEntry& f = open(kDelaCruz);
    intoGrid(f);
    entries(f, {QStringLiteral("xr"), QStringLiteral("101"), QStringLiteral("1")});
    G.IsAllowNewStatRate = false;
    f.chkStat->setChecked(true);
    EXPECT_EQ(f.grdTable->TextMatrix(1, Amount), QStringLiteral("350.00"));
}

TEST_F(AssessmentTest, RateGPricesExamsAndOtherRevenueFromColumnG)
{
    G.IsAllowAssessmentRateG = true;
    exec(QStringLiteral("UPDATE Patient_Data..tbPatient SET RoomID = 'X99' WHERE IDNum = '26000123'")); // class unknown
    frmAssessmentEntry& f = open(kDelaCruz);
    intoGrid(f);
    entries(f, {QStringLiteral("xr"), QStringLiteral("101"), QStringLiteral("1")});
    entries(f, {QStringLiteral("gc"), QStringLiteral("901"), QStringLiteral("1")});
    EXPECT_EQ(f.grdTable->TextMatrix(1, Price), QStringLiteral("370.00"));
    EXPECT_EQ(f.grdTable->TextMatrix(2, Price), QStringLiteral("160.00"));
}

TEST_F(AssessmentTest, ALookupThatFindsNothingLeavesNoEarlierDrugBehind)
{
    frmAssessmentEntry& f = open(kOutPatient);
    intoGrid(f);
    dialogs->expect(QStringLiteral("frmDrugList"), pick(QStringLiteral("BIOGESIC")));
    entries(f, {QStringLiteral("ph"), QStringLiteral("bio"), QStringLiteral("1")});
    ASSERT_EQ(f.grdTable->Row(), 2);
    // An exam code the catalogue does not know; the search is cancelled.
    dialogs->expect(QStringLiteral("frmCodeSearch"), [](QWidget* w) { static_cast<SearchListForm*>(w)->cmdCancel_Click(); });
    entries(f, {QStringLiteral("xr"), QStringLiteral("999")});
    EXPECT_FALSE(f.DrugRow());
    EXPECT_EQ(f.grdTable->Row(), 2);
    EXPECT_EQ(f.grdTable->Col(), Code); // the cursor stays on the code
}

TEST_F(AssessmentTest, ADrugWithoutStockIsRefusedAndItsRowEmptied)
{
    frmAssessmentEntry& f = open(kOutPatient);
    intoGrid(f);
    dialogs->expect(QStringLiteral("frmDrugList"), pick(QStringLiteral("METFORMIN")));
    messages->expect(QStringLiteral("METFORMIN 500MG TAB has no stocks left. The system can't process the specified item."));
    entries(f, {QStringLiteral("ph"), QStringLiteral("met")});
    EXPECT_EQ(messages->shown().last().title, QStringLiteral("Notification"));
    EXPECT_EQ(messages->shown().last().icon(), int(vbCritical));
    EXPECT_EQ(row(f, 1, Code, Price), (QStringList{"", "", ""}));
    EXPECT_EQ(f.txtEntry->text(), QString());
    EXPECT_EQ(f.grdTable->Col(), Code);
}

TEST_F(AssessmentTest, OneDuplicateTestTrimmedOverEveryOtherRow)
{
    frmAssessmentEntry& f = open(kDelaCruz);
    FlexGrid* g = f.grdTable;
    g->setRows(4);
    g->setTextMatrix(1, Department, QStringLiteral("LB "));
    g->setTextMatrix(1, Code, QStringLiteral("1001"));
    g->setTextMatrix(3, Department, QStringLiteral("PH"));
    g->setTextMatrix(3, Code, QStringLiteral(" 10001"));
    g->setTextMatrix(2, Department, QStringLiteral("PH"));
    g->setRow(2);
    EXPECT_TRUE(f.IsDuplicateItem(2, QStringLiteral("LB"), QStringLiteral("1001 ")));
    EXPECT_FALSE(f.IsDuplicateItem(1, QStringLiteral("LB"), QStringLiteral("1001")));
    EXPECT_TRUE(f.Check_Code(QStringLiteral("10001"))); // the last row counts
    g->setRow(3);
    EXPECT_FALSE(f.Check_Code(QStringLiteral("10001"))); // never the current row itself
}

TEST_F(AssessmentTest, APackageFillsTheGridAndIsKeptForTheSave)
{
    frmAssessmentEntry& f = open(kDelaCruz);
    intoGrid(f);
    ASSERT_TRUE(f.txtEntry->isVisibleTo(&f)) << "the editor stands over row 1's empty department";
    // A department typed and never entered is no row: the package's rows start at row 1.
    type(f.txtEntry, QStringLiteral("xr"));
    dialogs->expect(QStringLiteral("frmOPDPackage"), [](QWidget* w) {
        auto* p = static_cast<frmOPDPackage*>(w);
        p->mshflexPackage->setRow(2);
        p->mshflexPackage_Click();
        p->cmdOption[1]->click();
    });
    f.cmdPackage->click();
    EXPECT_EQ(f.SelectedPackageCode(), QStringLiteral("P02"));
    EXPECT_GT(f.grdTable->Rows(), 2);
    EXPECT_FALSE(f.grdTable->TextMatrix(1, Department).isEmpty());
    EXPECT_FALSE(f.grdTable->TextMatrix(1, Code).isEmpty());
    // What the save stores: the four items picked, 850 + 80 + 60 + 450, not the package's price.
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("1440.00"));
    // The editor's old empty text no longer covers row 1, nor can it be typed into it.
    const QStringList first = row(f, 1);
    EXPECT_FALSE(f.txtEntry->isVisibleTo(&f));
    f.txtEntry->setText(QStringLiteral("XX"));
    EXPECT_EQ(row(f, 1), first);
    // A click on row 1 shows the editor with the cell's own text.
    f.grdTable->setRow(1);
    f.grdTable->setCol(Department);
    f.Entry->grdTable_Click();
    EXPECT_TRUE(f.txtEntry->isVisibleTo(&f));
    EXPECT_EQ(f.txtEntry->text(), first.first());
}

TEST_F(AssessmentTest, DeleteAsksAndClearsTheOnlyRowAndCancelClosesWithoutAsking)
{
    frmAssessmentEntry& f = open(kDelaCruz);
    messages->expect(QStringLiteral("Row cannot be deleted because there are no entries yet."));
    f.cmdDelete->click();
    intoGrid(f);
    entries(f, {QStringLiteral("xr"), QStringLiteral("101"), QStringLiteral("1")});
    f.grdTable->setRow(1);
    messages->expect(QStringLiteral("Are you sure to delete the request?"), vbNo);
    f.cmdDelete->click();
    EXPECT_EQ(f.grdTable->TextMatrix(1, Code), QStringLiteral("101"));
    messages->expect(QStringLiteral("Are you sure to delete the request?"), vbYes);
    f.cmdDelete->click();
    EXPECT_EQ(f.grdTable->Rows(), 2);
    EXPECT_EQ(f.grdTable->TextMatrix(1, RowNumber), QStringLiteral("1"));
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("0.00")) << "the total reads as its amounts, \"0.00\", not \".00\"";
    f.cmdExit->click();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmAssessmentEntry>());
}

TEST_F(AssessmentTest, CancelAndTheCloseBoxAskBeforeTypedRowsAreDropped)
{
    frmAssessmentEntry& f = open(kDelaCruz);
    intoGrid(f);
    entries(f, {QStringLiteral("xr"), QStringLiteral("101"), QStringLiteral("1")});
    messages->expect(QStringLiteral("The entries for DELA CRUZ, JOSE are not saved yet.\n"
                                    "Close Assessment Entry - Cash Transaction and discard them?"),
                     vbNo);
    EXPECT_FALSE(f.close()); // the close box
    messages->expect(QStringLiteral("discard them?"), vbNo);
    f.cmdExit->click();
    processEvents();
    ASSERT_TRUE(Forms::isLoaded<frmAssessmentEntry>());
    EXPECT_EQ(f.grdTable->TextMatrix(1, Code), QStringLiteral("101"));

    messages->expect(QStringLiteral("discard them?"), vbYes);
    f.cmdExit->click();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmAssessmentEntry>());
    EXPECT_EQ(messages->pending(), 0);
}

TEST_F(AssessmentTest, SettingsNotSetReadAsZero)
{
    exec(QStringLiteral("UPDATE Clinical_Area..TbGenericModuleSettings SET HolidayRate = NULL, STATRATE = NULL"));
    frmAssessmentEntry& f = open(kDelaCruz);
    EXPECT_EQ(f.lblHolidayRate->text(), QStringLiteral("0%"));
    EXPECT_EQ(f.lblStatRate->text(), QStringLiteral("0%"));
    intoGrid(f);
    entries(f, {QStringLiteral("xr"), QStringLiteral("101"), QStringLiteral("2")});
    f.chkStat->setChecked(true); // a plain Tuesday morning: the stat rate, not set
    EXPECT_EQ(f.grdTable->TextMatrix(1, Amount), QStringLiteral("700.00"));
    EXPECT_EQ(f.grdTable->TextMatrix(1, Stat), QStringLiteral("Y"));
}

TEST_F(AssessmentTest, SaveShowsTheNumberAndSavePrintTheSlipThenTheWindowCloses)
{
    frmAssessmentEntry& f = open(kDelaCruz);
    intoGrid(f);
    entries(f, {QStringLiteral("xr"), QStringLiteral("101"), QStringLiteral("1")});
    QString shown;
    dialogs->expect(QStringLiteral("frmChargeSlipNo"), [&](QWidget* w) {
        shown = static_cast<frmChargeSlipNo*>(w)->lblChargeslip->text();
        static_cast<frmChargeSlipNo*>(w)->cmdOk_Click();
    });
    f.cmdSave->click();
    processEvents();
    EXPECT_EQ(shown, QStringLiteral("GC1004"));
    EXPECT_FALSE(Forms::isLoaded<frmAssessmentEntry>());
    Connection::EmbeddedOnlySql fixture;
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE RefNum = 'GC1004' "
                                         "AND RevenueID = 'XR' AND ItemID = '101' AND IdNum = '26000123'")).toInt(), 1);

    frmAssessmentEntry& again = open(kDelaCruz);
    intoGrid(again);
    entries(again, {QStringLiteral("xr"), QStringLiteral("101"), QStringLiteral("1")});
    QString caption;
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        caption = w->windowTitle();
        w->close();
    });
    SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    again.cmdSavePrint->click();
    SetReportsFolder(QString());
    processEvents();
    EXPECT_EQ(caption, QStringLiteral("Print ChargeSlip"));
    EXPECT_FALSE(Forms::isLoaded<frmAssessmentEntry>());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Reports..tbChargeSlip WHERE UserID = '1002'")).toInt(), 1);
}

// An assessment of ten million or more prints every figure whole on its line of the
// slip, as its PDF reads back: the line's quantity, price and amount, and the total.
TEST_F(AssessmentTest, AnAssessmentSlipOfMillionsPrintsEveryFigureWholeOnItsLine)
{
    frmAssessmentEntry& f = open(kDelaCruz);
    intoGrid(f);
    entries(f, {QStringLiteral("xr"), QStringLiteral("101"), QStringLiteral("30000")});
    ShownReport shown;
    expectReportPrinted(*dialogs, shown);
    SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    f.cmdSavePrint->click();
    SetReportsFolder(QString());
    processEvents();
    EXPECT_EQ(dialogs->pending(), 0);
    Connection::EmbeddedOnlySql fixture;
    const Recordset rs = lookAt(QStringLiteral("SELECT Quantity, Amount FROM Billing..tbCashAssessment WHERE RefNum = 'GC1004'"));
    ASSERT_EQ(rs.RecordCount(), 1);
    const data::Money amount = rs.money(0, QStringLiteral("Amount"));
    ASSERT_GE(amount, data::Money::fromPesos(10'000'000));
    static const QRegularExpression line(QStringLiteral("^\\s*XR\\s+101\\s+CHEST PA\\s+30,000\\s+([\\d,]+\\.\\d\\d)\\s+"
                                                        "([\\d,]+\\.\\d\\d)\\s*$"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(shown.pdfText);
    ASSERT_TRUE(m.hasMatch()) << shown.pdfText.toStdString();
    EXPECT_EQ(data::Money::parse(m.captured(1).remove(u',')).value().times(30000), amount);
    EXPECT_EQ(m.captured(2), data::formatMoney(amount, data::fmt::Grouped));
    static const QRegularExpression total(QStringLiteral("TOTAL\\s+([\\d,]+\\.\\d\\d)\\s*$"),
                                          QRegularExpression::MultilineOption);
    EXPECT_EQ(total.match(shown.pdfText).captured(1), data::formatMoney(amount, data::fmt::Grouped))
        << shown.pdfText.toStdString();
}

// The charge grid's faults, met in cash assessment too and mended in the shared engine
// and policy: Enter on an empty department opens no search; a department changed takes
// the item away while one moved up by a delete keeps it; the "1" offered after the stock
// refusal is replaced by the next keys; a pasted quantity is read whole; the total is
// the complete rows' in one format.
TEST_F(AssessmentTest, TheChargeGridsFaultsAreMendedHereToo)
{
    frmAssessmentEntry& f = open(kOutPatient);
    intoGrid(f);
    enter(f.txtEntry);
    enter(f.txtEntry);
    EXPECT_EQ(dialogs->shownClasses(), QStringList());
    EXPECT_EQ(f.grdTable->TextMatrix(1, Description), QString());

    entries(f, {QStringLiteral("lb"), QStringLiteral("1001"), QStringLiteral("1")});
    entries(f, {QStringLiteral("xr"), QStringLiteral("101")});
    f.txtEntry->selectAll();
    f.txtEntry->insert(QStringLiteral("12abc"));
    messages->expect(QStringLiteral("Input quantity."));
    enter(f.txtEntry);
    EXPECT_EQ(f.grdTable->TextMatrix(2, Amount), QString());
    f.txtEntry->selectAll();
    f.txtEntry->insert(QStringLiteral("2"));
    enter(f.txtEntry);
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("950.00")); // 250.00 + 2 x 350.00

    // A drug: more than on hand, then 5 typed over the "1" offered.
    dialogs->expect(QStringLiteral("frmDrugList"), pick(QStringLiteral("BIOGESIC")));
    entries(f, {QStringLiteral("ph"), QStringLiteral("bio")});
    messages->expect(QStringLiteral("Available stockOnhand for this item is : (500)"));
    entries(f, {QStringLiteral("600")});
    EXPECT_EQ(f.txtEntry->selectedText(), QStringLiteral("1"));
    entries(f, {QStringLiteral("5")});
    EXPECT_EQ(f.grdTable->TextMatrix(3, Quantity), QStringLiteral("5"));

    // Delete the laboratory row: Enter on the x-ray's department, now row 1, keeps it.
    f.grdTable->setRow(1);
    f.grdTable->setCol(Department);
    f.Entry->grdTable_EnterCell();
    messages->expect(QStringLiteral("Are you sure to delete the request?\n\nLB 1001 COMPLETE BLOOD COUNT"), vbYes);
    f.cmdDelete_Click();
    enter(f.txtEntry);
    EXPECT_EQ(row(f, 1), (QStringList{"XR", "101", "CHEST PA", "350.00", "2", "700.00"}));
    // Another department typed over it takes the x-ray away, once the clerk says so.
    f.grdTable->setCol(Department);
    f.Entry->grdTable_EnterCell();
    f.txtEntry->selectAll();
    messages->expect(QStringLiteral("Row 1 is a charge already: XR 101 CHEST PA, 700.00."), vbYes);
    entries(f, {QStringLiteral("lb")});
    EXPECT_EQ(row(f, 1), (QStringList{"LB", "", "LABORATORY", "", "", ""}));
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("27.50")); // the drug's 5 x 5.50 alone
    EXPECT_EQ(messages->pending(), 0);
}

// With the stat box ticked the price column shows the unit price the marked-up amount is
// made of, as the slip prints it; cleared, the plain price comes back.
TEST_F(AssessmentTest, WithStatOnThePriceColumnShowsWhatTheSlipPrints)
{
    frmAssessmentEntry& f = open(kOutPatient);
    intoGrid(f);
    entries(f, {QStringLiteral("lb"), QStringLiteral("1001"), QStringLiteral("2")});
    entries(f, {QStringLiteral("xr"), QStringLiteral("101"), QStringLiteral("3")});
    ASSERT_EQ(row(f, 1), (QStringList{"LB", "1001", "COMPLETE BLOOD COUNT", "250.00", "2", "500.00"}));
    f.chkStat->setChecked(true);
    EXPECT_EQ(row(f, 1), (QStringList{"LB", "1001", "COMPLETE BLOOD COUNT", "300.00", "2", "600.00"}));
    EXPECT_EQ(row(f, 2), (QStringList{"XR", "101", "CHEST PA", "420.00", "3", "1260.00"}));
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("1860.00"));
    f.chkStat->setChecked(true); // re-priced again from the plain prices, never compounded
    f.ApplyMarkups();
    EXPECT_EQ(f.grdTable->TextMatrix(2, Price), QStringLiteral("420.00"));
    f.chkStat->setChecked(false);
    EXPECT_EQ(row(f, 1), (QStringList{"LB", "1001", "COMPLETE BLOOD COUNT", "250.00", "2", "500.00"}));
    EXPECT_EQ(row(f, 2), (QStringList{"XR", "101", "CHEST PA", "350.00", "3", "1050.00"}));
}

// A long department name shows whole in the legend beside the grid: the legend is as
// wide as its columns, which are as wide as their texts.
TEST_F(AssessmentTest, TheLegendShowsEveryRevenueNameWhole)
{
    frmAssessmentEntry& f = open(kOutPatient);
    f.show();
    processEvents();
    FlexGrid* g = f.grdRevenue;
    int longest = 0;
    for (int r = 1; r < g->Rows(); ++r)
        longest = qMax(longest, g->fontMetrics().horizontalAdvance(g->TextMatrix(r, 1)));
    ASSERT_GT(longest, 0);
    EXPECT_GE(g->columnWidth(1), longest);
    EXPECT_LE(g->columnViewportPosition(1) + g->columnWidth(1), g->viewport()->width())
        << "the names end inside the legend, " << g->viewport()->width() << " pixels";
    // ... and beside it the grid shows its columns to the amount without scrolling.
    FlexGrid* exams = f.grdTable;
    EXPECT_LE(exams->columnViewportPosition(Amount) + exams->columnWidth(Amount), exams->viewport()->width());
}
