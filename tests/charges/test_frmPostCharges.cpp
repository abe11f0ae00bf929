#include "tests/charges/PostChargesFixture.h"
#include "data/Globals.h"
#include "patients/modPatientLookups.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/TypedKeys.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QScrollBar>
#include <QTableView>
#include <QScopeGuard>
#include <QTest>

using namespace ChargeGridRow;

namespace {

class PostChargesTest : public PostChargesFixture {
protected:
    static void type(QWidget* w, const QString& keys) { QTest::keyClicks(w, keys); }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
};

} // namespace

TEST_F(PostChargesTest, OpensWithTheHeaderTheLegendTheMarkUpsAndAnEmptyGrid)
{
    G.IsAllowShowDiscount = false;
    frmPostCharges& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Post Charges"));
    const std::pair<QLineEdit*, const char*> header[] = {
        {f.txtPno, "00012345"},        {f.txtId, "26000123"},      {f.txtInOut, "I"},
        {f.txtLastName, "DELA CRUZ"},  {f.txtFirstName, "JOSE"},   {f.txtMiddleName, "MARTINEZ"},
        {f.txtSex, "M"},               {f.txtStatus, "MARRIED"},   {f.txtDob, "04/12/1958"},
        {f.txtAge, "67"},              {f.txtRoom, "306"},         {f.txtCompanyName, "ACME MANUFACTURING CORP."},
        {f.txtDateAdmitted, "03/06/2026"}, {f.txtAddress, "BRGY. SAN ANTONIO, PASIG CITY"},
    };
    for (const auto& [box, text] : header)
        EXPECT_EQ(box->text(), QString::fromUtf8(text)) << box->objectName().toStdString();
    EXPECT_FALSE(f.txtDoctorName->text().isEmpty());

    // This window's own patient values, and the program-wide ones for other readers.
    EXPECT_EQ(f.PatientType(), QStringLiteral("I"));
    EXPECT_TRUE(f.CanAddItems());
    EXPECT_EQ(f.CompanyAccountNum(), QStringLiteral("C0001"));
    EXPECT_FALSE(f.RateClass().isEmpty());
    EXPECT_EQ(G.PatientType, QStringLiteral("I"));
    EXPECT_EQ(G.CurrentRoomClass, f.RateClass());
    EXPECT_TRUE(G.AccountCanAddItems);

    // The clerk's chargeable revenues only ("Can Access", status 1): not the pharmacy,
    // which he reaches "Immediate".
    QStringList chargeable;
    for (int r = 1; r < f.grdRevenue->Rows(); ++r)
        chargeable << f.grdRevenue->TextMatrix(r, 0) + u' ' + f.grdRevenue->TextMatrix(r, 1);
    chargeable.sort();
    EXPECT_EQ(chargeable, (QStringList{"CS - CENTRAL SUPPLY", "GC - GENERIC CHARGING", "LB - LABORATORY",
                                       "MD - DOCTOR'S FEE", "MS - MISCELLANEOUS CHARGES", "XR - X-RAY"}));
    EXPECT_EQ(f.grdRevenue->ColWidth(0), 600);
    EXPECT_EQ(f.grdRevenue->ColWidth(1), 2800);

    // Mark-up percentages, in labels that stay hidden.
    EXPECT_EQ(f.lblHolidayRate->text(), QStringLiteral("20%"));
    EXPECT_EQ(f.lblStatRate->text(), QStringLiteral("20%"));
    EXPECT_EQ(f.lblAfterFivePmRate->text(), QStringLiteral("10%"));
    EXPECT_EQ(f.lblWeekendRate->text(), QStringLiteral("15%"));
    EXPECT_TRUE(f.frmMarkUps->isHidden());
    EXPECT_TRUE(f.fraOptions->isHidden());
    EXPECT_TRUE(f.fraDiscount->isHidden());
    EXPECT_TRUE(f.chkDiscount->isHidden()); // the discount setting is off

    EXPECT_EQ(f.grdTable->Rows(), 2);
    EXPECT_EQ(f.grdTable->Cols(), 18);
    EXPECT_TRUE(f.txtEntry->isHidden());
    EXPECT_EQ(f.mshflexList->Cols(), 7);
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_FALSE(f.cmdReprint->isEnabled());
    EXPECT_FALSE(f.cmdCancelCharge->isEnabled());
    EXPECT_EQ(f.txtDiscountRate->text(), QStringLiteral("20"));
    EXPECT_EQ(f.txtMessage->text(), QStringLiteral("No Charges Entered........"));
    const std::pair<QPushButton*, const char*> buttons[] = {
        {f.cmdPackages, "&View Packages"}, {f.cmdSave, "&Save/Print"},       {f.cmdDelete, "D&elete"},
        {f.cmdExit, "E&xit"},              {f.cmdDoctor, "..."},             {f.cmdListofCharges, "&List Charges Entered"},
        {f.cmdReprint, "re-&Print ChargeSlip"}, {f.cmdCancelCharge, "C&ancel Charges"}, {f.cmdDiscount, "&Save"},
    };
    for (const auto& [button, caption] : buttons)
        EXPECT_EQ(button->text(), QString::fromUtf8(caption));
}

TEST_F(PostChargesTest, ACompanyPatientIsPricedAtHmoRatesOnlyWhileTheSettingIsOn)
{
    const QString roomClass = patients::header(kDelaCruz).roomClass;
    for (const bool hmo : {false, true}) {
        G.IsHmoRate = hmo;
        frmPostCharges& f = open();
        EXPECT_EQ(f.RateClass(), hmo ? QStringLiteral("H") : roomClass) << hmo;
        f.Unload();
    }
}

TEST_F(PostChargesTest, TheWindowPricesByItsOwnPatientWhateverAnotherWindowWrites)
{
    frmPostCharges& f = open();
    const QString rate = f.RateClass();
    // A result or request window loaded meanwhile overwrites the program-wide values.
    G.CurrentRoomClass = QStringLiteral("Z");
    G.PatientType = QStringLiteral("O");
    G.AccountCanAddItems = false;
    EXPECT_EQ(f.RateClass(), rate);
    EXPECT_EQ(f.PatientType(), QStringLiteral("I"));
    EXPECT_TRUE(f.CanAddItems());
    EXPECT_EQ(f.CompanyAccountNum(), QStringLiteral("C0001"));
}

TEST_F(PostChargesTest, AnotherPatientIsRefusedWhileRowsAreEnteredAndLoadedWhenNone)
{
    frmPostCharges& f = open();
    f.Entry->focusGrid();
    type(f.txtEntry, QStringLiteral("gc"));

    select(kGarcia);
    messages->expect(QStringLiteral("Please save or close it before charging another patient."));
    EXPECT_EQ(frmPostCharges::OpenForSelectedPatient(), nullptr);
    EXPECT_EQ(messages->shown().last().icon(), int(vbExclamation));
    EXPECT_EQ(&Forms::get<frmPostCharges>(), &f);
    EXPECT_EQ(f.txtId->text(), kDelaCruz.IDNum);
    EXPECT_EQ(f.grdTable->TextMatrix(1, Department), QStringLiteral("GC"));

    // The same patient again: the window as it stands.
    select(kDelaCruz);
    EXPECT_EQ(frmPostCharges::OpenForSelectedPatient(), &f);
    EXPECT_EQ(f.grdTable->TextMatrix(1, Department), QStringLiteral("GC"));

    // The row cleared: the next patient loads afresh, a plain Post Charges whatever
    // program-wide nurse-request values another window left. (Delete leaves the typing
    // first: the department typed and not entered goes, and nothing is left to delete.)
    messages->expect(QStringLiteral("Row cannot be deleted because there are no entries yet."));
    f.cmdDelete_Click();
    EXPECT_EQ(f.grdTable->TextMatrix(1, Department), QString());
    select(kGarcia);
    G.NurseRequestMode = true;
    G.NurseRequestDoctorID = QStringLiteral("103");
    frmPostCharges& g = open();
    EXPECT_EQ(g.txtId->text(), kGarcia.IDNum);
    EXPECT_EQ(g.txtLastName->text(), QStringLiteral("GARCIA"));
    EXPECT_EQ(g.RateClass(), G.CurrentRoomClass);
    EXPECT_FALSE(g.NurseRequestMode());
    EXPECT_EQ(g.txtDoctorID->text(), QString());
    EXPECT_TRUE(g.txtDoctorID->isEnabled());
}

TEST_F(PostChargesTest, APatientWithoutARecordIsRefusedAndLeavesNoPreviousPatientsValues)
{
    G.CurrentRoomClass = QStringLiteral("C");
    G.AccountCanAddItems = true;
    select(SelectedPatient{QStringLiteral("99999999"), QStringLiteral("26999999"), QStringLiteral("NOBODY"), QStringLiteral("I")});
    messages->expect(QStringLiteral("was not found. Charges cannot be posted for this patient."));
    EXPECT_EQ(frmPostCharges::OpenForSelectedPatient(), nullptr);
    EXPECT_FALSE(Forms::isLoaded<frmPostCharges>());
    EXPECT_EQ(G.CurrentRoomClass, QString());
    EXPECT_FALSE(G.AccountCanAddItems);
}

TEST_F(PostChargesTest, NullDatesShowEmpty)
{
    exec(QStringLiteral("UPDATE Patient_Data..tbMaster SET BirthDate = NULL, Sex = NULL WHERE HospNum = ?"), {kDelaCruz.HospNum});
    exec(QStringLiteral("UPDATE Patient_Data..tbPatient SET AdmDate = NULL WHERE IDNum = ?"), {kDelaCruz.IDNum});
    frmPostCharges& f = open();
    EXPECT_EQ(f.txtDob->text(), QString());
    EXPECT_EQ(f.txtDateAdmitted->text(), QString());
    EXPECT_EQ(f.txtSex->text(), QString());
    EXPECT_EQ(f.txtLastName->text(), QStringLiteral("DELA CRUZ"));
}

TEST_F(PostChargesTest, NurseRequestModeShowsTheRequestsDoctorAndLocksTheDoctorBoxes)
{
    const QVector<charges::WardRequest> care{wardRequest("R000101", "GC", "901", "NURSING CARE SERVICE", 1, 180)};
    frmPostCharges& f = handOver(QStringLiteral("104"), care);
    EXPECT_TRUE(f.NurseRequestMode());
    EXPECT_TRUE(G.NurseRequestMode);
    EXPECT_EQ(G.NurseRequestDoctorID, QStringLiteral("104"));
    EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("D'ANGELO, MARCO")); // no "DR. " in front
    EXPECT_EQ(f.txtDoctorID->text(), QStringLiteral("104"));
    EXPECT_FALSE(f.txtDoctorID->isEnabled());
    EXPECT_FALSE(f.txtDoctor->isEnabled());
    EXPECT_EQ(f.grdTable->TextMatrix(1, NurseRequest), QStringLiteral("R000101"));
    f.Unload();
    EXPECT_FALSE(G.NurseRequestMode);
    EXPECT_EQ(G.NurseRequestDoctorID, QString());
    EXPECT_FALSE(G.AccountCanAddItems);

    // A doctor the master does not know is the request's own all the same: his code as
    // the ward sent it (a quote in it found nobody), locked; the request sent without
    // any doctor leaves both boxes open for the clerk to name one.
    frmPostCharges& g = handOver(QStringLiteral("1' OR '1'='1"), care);
    EXPECT_EQ(g.txtDoctor->text(), QString());
    EXPECT_EQ(g.txtDoctorID->text(), QStringLiteral("1' OR '1'='1"));
    EXPECT_FALSE(g.txtDoctorID->isEnabled());
    EXPECT_FALSE(g.txtDoctor->isEnabled());
    g.Unload();
    frmPostCharges& h = handOver(QString(), care);
    EXPECT_EQ(h.txtDoctorID->text(), QString());
    EXPECT_TRUE(h.txtDoctorID->isEnabled());
    EXPECT_TRUE(h.txtDoctor->isEnabled());
}

TEST_F(PostChargesTest, TheRequestingDoctorByCodeOrByName)
{
    frmPostCharges& f = open();
    f.show();
    // Typed in lower case, upper-cased key by key; Enter searches and the grid follows.
    f.txtDoctorID->setFocus();
    type(f.txtDoctorID, QStringLiteral("d0012"));
    EXPECT_EQ(f.txtDoctorID->text(), QStringLiteral("D0012"));
    f.txtDoctorID->setText(QStringLiteral("101"));
    enter(f.txtDoctorID);
    EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("DR. SANTIAGO, RAFAEL MENDOZA"));
    EXPECT_EQ(f.txtDoctorID->text(), QStringLiteral("101"));
    EXPECT_EQ(f.Entry->focus(), GridEntryEngine::Focus::Editor);
    EXPECT_EQ(f.Entry->editRow(), 1);
    EXPECT_EQ(f.Entry->editCol(), 1);

    // " 0 ": a doctor by name, no search.
    f.txtDoctorID->setText(QStringLiteral(" 0 "));
    enter(f.txtDoctorID);
    EXPECT_EQ(f.focusWidget(), f.txtDoctor);
    EXPECT_EQ(dialogs->shownClasses(), QStringList());
    f.txtDoctor->clear();
    type(f.txtDoctor, QStringLiteral("dr. cruz"));
    EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("DR. CRUZ"));

    // A code with quotes and pattern characters is searched as it stands; nothing found
    // and the search window closed: the boxes keep what was typed.
    f.txtDoctorID->setText(QStringLiteral("X'%_"));
    dialogs->expect(QStringLiteral("frmCodeSearch"), [](QWidget* w) { w->close(); });
    enter(f.txtDoctorID);
    EXPECT_EQ(f.txtDoctorID->text(), QStringLiteral("X'%_"));
    EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("DR. CRUZ"));
}

TEST_F(PostChargesTest, TheClerkTypesChargesThroughTheRealWindow)
{
    frmPostCharges& f = open();
    f.show();
    // The grid taking the focus floats the editor over row 1, column 1.
    QTest::mouseClick(f.grdTable->viewport(), Qt::LeftButton, {}, f.grdTable->visualRect(f.grdTable->model()->index(1, 1)).center());
    ASSERT_TRUE(f.txtEntry->isVisible());
    EXPECT_EQ(f.Entry->editRow(), 1);
    EXPECT_EQ(f.Entry->editCol(), 1);
    type(f.txtEntry, QStringLiteral("gc"));
    EXPECT_EQ(f.grdTable->TextMatrix(1, Department), QStringLiteral("GC"));
    enter(f.txtEntry);
    type(f.txtEntry, QStringLiteral("901")); // the item lookup fills the row and moves on
    enter(f.txtEntry);
    EXPECT_EQ(f.grdTable->TextMatrix(1, Description), QStringLiteral("NURSING CARE SERVICE"));
    messages->expect(QStringLiteral("\"x\" can't be typed: Quantity takes whole units only"));
    type(f.txtEntry, QStringLiteral("2x"));   // letters refused in the quantity, and told
    EXPECT_EQ(f.grdTable->TextMatrix(1, Quantity), QStringLiteral("2"));
    QTest::keyClick(f.txtEntry, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible()); // Esc closes nothing
    // The quantity's Enter locks the dosage column of a fixed-price item: on to the spare
    // column, then the next row.
    for (int i = 0; i < 2; ++i)
        enter(f.txtEntry);
    EXPECT_EQ(f.grdTable->Rows(), 3);
    EXPECT_EQ(f.grdTable->Row(), 2);
    EXPECT_EQ(f.grdTable->Col(), 1);
    QTest::keyClick(f.txtEntry, Qt::Key_Up);
    EXPECT_EQ(f.grdTable->Row(), 1);

    // Rows with amounts, then the delete button on the current row: the total follows.
    f.grdTable->setTextMatrix(1, Amount, QStringLiteral("700.00"));
    f.grdTable->setTextMatrix(2, Department, QStringLiteral("GC"));
    f.grdTable->setTextMatrix(2, Description, QStringLiteral("NEBULIZATION"));
    f.grdTable->setTextMatrix(2, Price, QStringLiteral("350.00"));
    f.grdTable->setTextMatrix(2, Quantity, QStringLiteral("1")); // a free amount is one unit
    f.grdTable->setTextMatrix(2, Amount, QStringLiteral("350.00"));
    messages->expect(QStringLiteral("Are you sure to delete the request?"), vbYes);
    QTest::mouseClick(f.cmdDelete, Qt::LeftButton);
    EXPECT_EQ(f.grdTable->Rows(), 2);
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("350.00"));

    // Walking on to the eighth row's end: the limit message and the focus on Save.
    f.grdTable->setRows(9);
    f.grdTable->setRow(8);
    f.Entry->Locked[DosageID] = false; // as an item whose price is open leaves it
    f.grdTable->setCol(DosageID);
    f.Entry->grdTable_EnterCell();
    messages->expect(QStringLiteral("Data entry is limited to 8 items only."));
    enter(f.txtEntry);
    EXPECT_EQ(f.grdTable->Rows(), 9);
    EXPECT_EQ(f.focusWidget(), f.cmdSave);
}

TEST_F(PostChargesTest, TabLeavesTheGridForTheRemarksAndTheButtonsAndShiftTabComesBack)
{
    frmPostCharges& f = open();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const auto tab = [&](bool back = false) {
        QTest::keyClick(f.focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        return f.focusWidget();
    };
    f.txtDoctor->setFocus();
    EXPECT_EQ(tab(), f.txtEntry); // the grid takes the focus and floats its editor
    ASSERT_EQ(f.Entry->focus(), GridEntryEngine::Focus::Editor);
    type(f.txtEntry, QStringLiteral("gc"));

    // Out of the grid to the remarks, where the clerk types; on to the buttons. The
    // department was not entered: Tab leaves the row as it was, and says so.
    EXPECT_EQ(tab(), f.txtRemarks);
    EXPECT_EQ(f.grdTable->TextMatrix(1, Department), QString());
    EXPECT_EQ(f.lblEntryStatus->text(), QStringLiteral("The department \"GC\" was not taken: Enter looks it up."));
    type(f.txtRemarks, QStringLiteral("for the ward"));
    EXPECT_EQ(f.txtRemarks->text().toUpper(), QStringLiteral("FOR THE WARD"));
    QWidget* next = tab();
    EXPECT_TRUE(next == f.cmdPackages || next == f.cmdSave) << next->objectName().toStdString();

    // Back into the grid on the cell typed into, and back out before it.
    f.txtRemarks->setFocus();
    EXPECT_EQ(tab(true), f.txtEntry);
    EXPECT_EQ(f.Entry->editRow(), 1);
    EXPECT_EQ(f.Entry->editCol(), Department);
    EXPECT_EQ(f.txtEntry->text(), QString());
    EXPECT_EQ(tab(true), f.txtDoctor);
}

// On a small screen the header's boxes are narrower than their texts: each shows the
// start of its text (DELA CRUZ, not CRUZ; MARRIED, not RIED; the address from its start).
TEST_F(PostChargesTest, TheHeaderBoxesShowTheStartOfTheirTextsOnASmallScreen)
{
    frmPostCharges& f = open();
    f.resize(1000, 700);
    f.show();
    processEvents();
    for (QLineEdit* box : {f.txtPno, f.txtId, f.txtLastName, f.txtFirstName, f.txtMiddleName, f.txtSex, f.txtStatus,
                           f.txtDob, f.txtAge, f.txtRoom, f.txtCompanyName, f.txtDateAdmitted, f.txtAddress,
                           f.txtDoctorName}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_FALSE(box->text().isEmpty());
        EXPECT_EQ(box->cursorPosition(), 0);
    }
    // A box the user types into keeps its cursor where the typing left it.
    f.txtDoctor->setText(QStringLiteral("DR. SANTOS"));
    EXPECT_EQ(f.txtDoctor->cursorPosition(), 10);
}

// A click on a cell the row's rules lock (the quantity beside a doctor's fee) picks the
// whole row, never one cell that looks ready for typing, and the status line under the
// grid says why; a click on a cell that takes typing puts the editor there and clears it.
TEST_F(PostChargesTest, AClickOnALockedCellSelectsTheRowAndTheStatusLineSaysWhy)
{
    frmPostCharges& f = open();
    f.resize(1366, 570);
    f.show();
    processEvents();
    FlexGrid* g = f.grdTable;
    f.txtDoctorID->setText(QStringLiteral("104"));
    f.Entry->focusGrid();
    for (const char* typed : {"lb", "1001", "1", "", "md", "104", "1500"}) {
        type(f.txtEntry, QString::fromLatin1(typed));
        enter(f.txtEntry);
        processEvents();
    }
    ASSERT_EQ(g->TextMatrix(2, Department), QStringLiteral("MD"));
    ASSERT_FALSE(g->TextMatrix(2, Amount).isEmpty());
    const struct {
        int row;
        int col;
        const char* why;
    } cases[] = {
        {2, Quantity, "This row has no quantity: its amount is typed in the Amount column."},
        {1, Description, "The description comes with the code: enter another code to change it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        g->keepInView(c.row, c.col);
        processEvents();
        clickCell(g, c.row, c.col);
        processEvents();
        EXPECT_FALSE(f.txtEntry->isVisible());
        EXPECT_EQ(g->Row(), c.row);
        for (const int col : {int(Department), int(Code), int(Description), int(Quantity), int(Amount)})
            EXPECT_TRUE(g->selectionModel()->isSelected(g->model()->index(c.row, col))) << col;
        EXPECT_EQ(f.lblEntryStatus->text(), QString::fromUtf8(c.why));
        EXPECT_TRUE(f.lblEntryStatus->isVisible());
    }
    g->keepInView(1, Department);
    processEvents();
    clickCell(g, 1, Department);
    processEvents();
    EXPECT_TRUE(f.txtEntry->isVisible());
    EXPECT_EQ(f.lblEntryStatus->text(), QString());
    EXPECT_FALSE(g->selectionModel()->isSelected(g->model()->index(1, Amount)));
}

// In the work area of a 1024 x 768 screen the patient's name, birthdate and status are
// read whole in the header, as at 1366 x 768.
TEST_F(PostChargesTest, TheNameBirthdateAndStatusAreReadWholeOnSmallScreens)
{
    for (const SelectedPatient& p : {kDelaCruz, kDelaPaz}) {
        for (const QSize size : {QSize(1366, 570), QSize(1024, 545)}) {
            SCOPED_TRACE(p.HospNum.toStdString() + " at " + std::to_string(size.width()));
            frmPostCharges& f = open(p);
            f.resize(size);
            f.show();
            processEvents();
            for (QLineEdit* box : {f.txtLastName, f.txtFirstName, f.txtMiddleName, f.txtStatus, f.txtDob}) {
                ASSERT_FALSE(box->text().isEmpty()) << box->objectName().toStdString();
                // The room a box leaves its text: its frame and the line edit's own margins.
                const int room = box->contentsRect().width() - box->textMargins().left() - box->textMargins().right()
                                 - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) - 4;
                EXPECT_GE(room, box->fontMetrics().horizontalAdvance(box->text()))
                    << box->objectName().toStdString() << " shows part of " << box->text().toStdString();
            }
            // Nothing is pushed out of the window to make that room.
            auto* area = f.findChild<QScrollArea*>(QStringLiteral("scrollingContent"));
            ASSERT_NE(area, nullptr);
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
            f.Unload();
            processEvents();
        }
    }
}

// In a narrow window the grid is narrower than its columns: when the cursor stands in
// the dosage column of a pharmacy item (one whose price is open leaves it open), the
// row's department and code stay in view at the grid's left edge, and the cell typed into
// is beside them.
TEST_F(PostChargesTest, TheDepartmentAndCodeStayInViewWhileTheCursorIsFarToTheRight)
{
    frmPostCharges& f = open();
    f.resize(760, 600);
    f.show();
    processEvents();
    FlexGrid* g = f.grdTable;
    ASSERT_LT(g->viewport()->width(), g->columnViewportPosition(DosageID) + g->columnWidth(DosageID))
        << "the grid shows every column at this size";
    f.txtDoctorID->setText(QStringLiteral("104"));
    f.Entry->focusGrid();
    for (const char* typed : {"lb", "1001", "1"}) {
        type(f.txtEntry, QString::fromLatin1(typed));
        enter(f.txtEntry);
    }
    // The row stands for a pharmacy item's, whose dosage is typed.
    f.Charge->IsPharmacyRevenue = [](const QString&) { return true; };
    f.Entry->Locked[DosageID] = false;
    g->setRow(1);
    g->setCol(DosageID);
    f.Entry->grdTable_EnterCell();
    processEvents();
    ASSERT_EQ(f.Entry->editCol(), DosageID);
    ASSERT_GT(g->horizontalScrollBar()->value(), 0);
    auto* frozen = g->findChild<QTableView*>(QStringLiteral("FrozenCols"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    const QRect shown = frozen->viewport()->rect();
    for (const int col : {Department, Code}) {
        const QRect cell = frozen->visualRect(g->model()->index(1, col));
        EXPECT_TRUE(shown.contains(cell)) << col;
        EXPECT_EQ(frozen->model()->index(1, col).data().toString(), g->TextMatrix(1, col));
    }
    // The editor stands over the dosage cell, in view and clear of them.
    QWidget* frame = f.txtEntry->parentWidget(); // the editor lies beside the grid
    const QRect editor = f.txtEntry->geometry();
    const QRect view(g->viewport()->mapTo(frame, QPoint(0, 0)), g->viewport()->size());
    EXPECT_TRUE(f.txtEntry->isVisible());
    EXPECT_GE(editor.left(), view.left() + frozen->width());
    EXPECT_LE(editor.right(), view.right() + 1);

    // Enter goes on to the next row's department: the grid is back at its start.
    enter(f.txtEntry);
    processEvents();
    EXPECT_EQ(f.Entry->editCol(), Department);
    EXPECT_EQ(g->horizontalScrollBar()->value(), 0);
    EXPECT_FALSE(frozen->isVisible());
}

// Far to the right on a new row the grid scrolls down to (the sixth at 1366 x 768), the
// frozen department and code stand on the line of the cell typed into; at 1024 x 768,
// where the description widens after the cursor has reached the amount, that cell stays
// in view, the editor over it, while the clerk types.
TEST_F(PostChargesTest, TheFrozenKeysStandBesideTheCellTypedIntoAndThatCellStaysInView)
{
    useStartupComponents();
    for (const QSize size : {QSize(1366, 570), QSize(1024, 545)}) {
        SCOPED_TRACE(size.width());
        frmPostCharges& f = open();
        f.resize(size);
        f.show();
        processEvents();
        FlexGrid* g = f.grdTable;
        f.txtDoctorID->setText(QStringLiteral("104"));
        f.Entry->focusGrid();
        for (const char* typed : {"lb", "1001", "1", "", "xr", "101", "1", "", "gc", "901", "1", "", "cs", "20006",
                                  "1", "", "cs", "20001", "1", "", "ms"}) {
            type(f.txtEntry, QString::fromLatin1(typed));
            enter(f.txtEntry);
            processEvents();
        }
        ASSERT_EQ(f.Entry->editRow(), 6);
        ASSERT_EQ(f.Entry->editCol(), Amount);
        ASSERT_GT(g->verticalScrollBar()->value(), 0) << "the grid shows every row at this size";
        for (const char* typed : {"1", "5", "0", "0"}) {
            type(f.txtEntry, QString::fromLatin1(typed));
            processEvents();
            const QRect view = g->viewport()->rect();
            const QRect cell = g->visualRect(g->model()->index(6, Amount));
            EXPECT_TRUE(view.contains(cell)) << "the amount typed into is off the grid";
            // The editor covers that cell, within the grid's view.
            QWidget* frame = f.txtEntry->parentWidget();
            EXPECT_TRUE(f.txtEntry->isVisible());
            EXPECT_EQ(f.txtEntry->geometry(), QRect(g->viewport()->mapTo(frame, cell.topLeft()), cell.size()));
            auto* frozen = g->findChild<QTableView*>(QStringLiteral("FrozenCols"));
            ASSERT_NE(frozen, nullptr);
            if (!frozen->isVisible())
                continue;
            EXPECT_GE(cell.left(), frozen->width());
            // Beside the amount, the frozen part shows the same row's department.
            EXPECT_EQ(frozen->geometry().top(), g->viewport()->geometry().top());
            const QModelIndex beside = frozen->indexAt(QPoint(2, cell.center().y()));
            EXPECT_EQ(beside.row(), 6);
            EXPECT_EQ(frozen->visualRect(frozen->model()->index(6, Department)).top(), cell.top());
        }
        f.Unload();
        processEvents();
    }
}

// The charge grids take keys as the ward's do: a key past a cell's room rings and is told
// under the grid, so the clerk knows the cell shows less than was typed.
TEST_F(PostChargesTest, AKeyPastACellsRoomIsHeardAndTold)
{
    int bells = 0;
    ui::setKeyRefusal([&bells] { ++bells; });
    const auto restore = qScopeGuard([] { ui::setKeyRefusal({}); });
    frmPostCharges& f = open();
    f.show();
    clickCell(f.grdTable, 1, Department);
    ASSERT_TRUE(f.txtEntry->isVisible());
    type(f.txtEntry, QStringLiteral("gcgcgcgcgcx"));
    EXPECT_EQ(f.txtEntry->text(), QStringLiteral("GCGCGCGCGC"));
    EXPECT_EQ(bells, 1);
    EXPECT_EQ(f.lblEntryStatus->text(), QStringLiteral("Department holds at most 10 characters: \"X\" was not typed."));
}
