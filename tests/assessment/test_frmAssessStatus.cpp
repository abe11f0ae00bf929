/*
 * Tests the assessment status window and the status rules it relies on. The window lists
 * assessment lines in grdTable, one per row after the header, with cells addressed through
 * StatusColumn. A click or an arrow-key move onto a row sets the Revoke and Credit Memo buttons
 * from that row's status cell and from settings row '2'. Revoking, reprinting and opening credit
 * memos each act on the current row, and searching or refreshing reloads the list. The later tests
 * check the window's layout and how the list of a long history is read in steps as it scrolls.
 */
#include "assessment/frmAssessStatus.h"
#include "assessment/frmCashCM.h"
#include "assessment/rules/AssessmentStatus.h"
#include "reporting/frmReportViewer.h"
#include "data/DbError.h"
#include "platform/Report.h"
#include "tests/assessment/AssessmentFixture.h"
#include "ui/FlexGrid.h"
#include "ui/ListGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

using namespace assessment;

class AssessStatusTest : public CashAssessmentTest {
protected:
    frmAssessStatus& open() { return Forms::get<frmAssessStatus>(); }
    // The list row of an assessment line, by assessment number and code.
    int rowOf(frmAssessStatus& f, const QString& number, const QString& code)
    {
        // Starts at 1 to pass the header row; -1 means no row matched, which tests use to show a
        // line is not listed.
        for (int r = 1; r < f.grdTable->Rows(); ++r)
            if (f.grdTable->TextMatrix(r, StatusColumn::Number) == number && f.grdTable->TextMatrix(r, StatusColumn::Code) == code)
                return r;
        return -1;
    }
    void click(frmAssessStatus& f, int row)
    {
        f.grdTable->setRow(row);
        // Setting the row does not run the click handler by itself, so it is called here as a
        // clerk's click would call it.
        f.grdTable_Click();
    }
    // A double-click on a list row as the clerk makes it: a click, then the double-click.
    void doubleClick(frmAssessStatus& f, int row)
    {
        // Grid rows count the header while model rows start at 0, so grid row r is model row r -
        // 1; scrolling first puts the cell's centre inside the viewport.
        const QModelIndex cell = f.grdTable->model()->index(row - 1, StatusColumn::Description);
        f.grdTable->scrollTo(cell);
        const QPoint p = f.grdTable->visualRect(cell).center();
        // Both events go through the viewport, so the form's own click and double-click handling
        // runs, in the clerk's order.
        QTest::mouseClick(f.grdTable->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(f.grdTable->viewport(), Qt::LeftButton, {}, p);
    }
    // Visibility is read with isVisibleTo, so it holds before the window is ever shown.
    struct Buttons {
        bool revokeShown, revokeEnabled, cmShown, cmEnabled;
    };
    static Buttons buttons(frmAssessStatus& f)
    {
        return {f.cmdRevoke->isVisibleTo(&f), f.cmdRevoke->isEnabled(), f.cmdCM->isVisibleTo(&f), f.cmdCM->isEnabled()};
    }
};

TEST(AssessmentStatusRules, StatusCellsReadAsTheRulesSay)
{
    // statusKind trims surrounding spaces but matches case exactly: " PENDING " is Pending,
    // "pending" and a date are Other.
    EXPECT_EQ(statusKind(QStringLiteral(" PENDING ")), StatusKind::Pending);
    EXPECT_EQ(statusKind(QStringLiteral("REVOKED")), StatusKind::Revoked);
    EXPECT_EQ(statusKind(QStringLiteral("pending")), StatusKind::Other);
    EXPECT_EQ(statusKind(QStringLiteral("03/10/2026")), StatusKind::Other);
    // Among these cells only a Pending one can be revoked.
    EXPECT_TRUE(canRevoke(QStringLiteral(" PENDING ")));
    EXPECT_FALSE(canRevoke(QStringLiteral("03/10/2026")));
    EXPECT_FALSE(canRevoke(QStringLiteral("REVOKED")));
    for (const char* date : {"03/10/2026", "2026-03-10", "2026-03-10 09:02:00"})
        EXPECT_TRUE(readsAsDate(QString::fromLatin1(date))) << date;
    // An impossible date such as 13/45/2026 does not read as a date.
    for (const char* text : {"PENDING", "REVOKED", "", "13/45/2026"})
        EXPECT_FALSE(readsAsDate(QString::fromLatin1(text))) << text;
}

TEST_F(AssessStatusTest, OpeningListsOnlyTheUsersOwnLinesNewestFirst)
{
    exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, PatientName, RevenueID, ItemID, Description, "
                        "Quantity, Amount, UserID, RecordStatus) VALUES ('GC0999', '2026-03-10 07:00:00', 'OTHER, USER', 'LB', "
                        "'1001', 'COMPLETE BLOOD COUNT', 1, 250, '1001', '0')"));
    frmAssessStatus& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Assessment Status"));
    // One header row plus the seven lines of this user; the GC0999 line, entered by user 1001, is
    // left out.
    ASSERT_EQ(f.grdTable->Rows(), 1 + 7);
    // Newest first: GC1003, the revoked assessment, comes first.
    EXPECT_EQ(f.grdTable->TextMatrix(1, StatusColumn::Number), QStringLiteral("GC1003"));
    EXPECT_EQ(f.grdTable->TextMatrix(1, StatusColumn::Status), QStringLiteral("REVOKED"));
    const int paid = rowOf(f, QStringLiteral("GC1002"), QStringLiteral("104"));
    // A paid line's Status cell holds its receipt date instead of a status word.
    EXPECT_EQ(f.grdTable->TextMatrix(paid, StatusColumn::Status), QStringLiteral("03/10/2026"));
    EXPECT_EQ(f.grdTable->TextMatrix(paid, StatusColumn::Amount), QStringLiteral("400.00"));
    EXPECT_EQ(f.grdTable->TextMatrix(paid, StatusColumn::Receipt), QStringLiteral("0045123"));
    EXPECT_EQ(rowOf(f, QStringLiteral("GC0999"), QStringLiteral("1001")), -1);
    // Widths in the grid's own units; a width of 0 hides that column.
    const int widths[] = {250, 0, 4000, 0, 3250, 1250, 1000, 1250, 0, 0, 0};
    for (int c = 0; c < kStatusColumns; ++c)
        EXPECT_EQ(f.grdTable->ColWidth(c), widths[c]) << c;
    // No row is chosen yet, so the credit memo button stays hidden.
    EXPECT_FALSE(f.cmdCM->isVisibleTo(&f));
    EXPECT_TRUE(f.cmdReprint->isEnabled());
}

TEST_F(AssessStatusTest, ClicksAndKeyboardMovesSetTheButtonsByTheSameRule)
{
    frmAssessStatus& f = open();
    const int pending = rowOf(f, QStringLiteral("GC1001"), QStringLiteral("1001"));
    const int revoked = rowOf(f, QStringLiteral("GC1003"), QStringLiteral("1003"));
    const int paid = rowOf(f, QStringLiteral("GC1002"), QStringLiteral("104"));
    // Each case sets settings row '2' (or removes it) and clicks one row: a pending row shows an
    // enabled Revoke, a revoked row a disabled one, and a paid row shows Credit Memo only when the
    // setting is "1".
    struct Case {
        const char* setting; // the Status of settings row '2', or nullptr for no row
        int row;
        Buttons expected;
    };
    const Case cases[] = {
        {"1", pending, {true, true, false, false}}, {"1", revoked, {true, false, false, false}},
        {"1", paid, {false, false, true, true}},    {"0", paid, {false, false, false, false}},
        {nullptr, paid, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Deleted every time, so a case without a setting really runs with no row '2'.
        exec(QStringLiteral("DELETE FROM Clinical_Area..tblGenericSettings WHERE ID = '2'"));
        if (c.setting)
            exec(QStringLiteral("INSERT INTO Clinical_Area..tblGenericSettings (ID, Description, Status) VALUES ('2', 'CM', ?)"),
                 {QString::fromLatin1(c.setting)});
        click(f, c.row);
        const Buttons b = buttons(f);
        EXPECT_EQ(b.revokeShown, c.expected.revokeShown) << c.row << " " << (c.setting ? c.setting : "none");
        EXPECT_EQ(b.revokeEnabled, c.expected.revokeEnabled) << c.row;
        EXPECT_EQ(b.cmShown, c.expected.cmShown) << c.row;
        EXPECT_EQ(b.cmEnabled, c.expected.cmEnabled) << c.row;
    }

    // The arrow keys: from a paid row onto a pending one and back; a paid row is never
    // revocable, so Enter there asks nothing.
    exec(QStringLiteral("UPDATE Clinical_Area..tblGenericSettings SET Status = 1 WHERE ID = '2'"));
    // Shown so the grid can take focus and receive the arrow keys.
    f.show();
    click(f, paid);
    f.grdTable->setFocus();
    // The pending row may lie above or below the paid one; each arrow press moves one row toward
    // it.
    const int step = pending > paid ? 1 : -1;
    for (int r = paid; r != pending; r += step)
        QTest::keyClick(f.grdTable, step > 0 ? Qt::Key_Down : Qt::Key_Up);
    // Reaching the pending row by keys must set the buttons as a click on it does.
    ASSERT_EQ(f.grdTable->Row(), pending);
    EXPECT_TRUE(f.cmdRevoke->isEnabled());
    EXPECT_TRUE(f.cmdRevoke->isVisibleTo(&f));
    EXPECT_FALSE(f.cmdCM->isVisibleTo(&f));
    // One step back lands on a neighbour row; Enter is only tried when that row cannot be revoked,
    // and it must ask nothing.
    QTest::keyClick(f.grdTable, step > 0 ? Qt::Key_Up : Qt::Key_Down);
    const int onto = f.grdTable->Row();
    if (!canRevoke(f.grdTable->TextMatrix(onto, StatusColumn::Status))) {
        EXPECT_FALSE(f.cmdRevoke->isEnabled());
        QTest::keyClick(f.grdTable, Qt::Key_Return);
        EXPECT_TRUE(messages->shown().isEmpty());
    }
    f.grdTable->setRow(paid);
    // The double-click on a paid row must not ask the revoke question either.
    f.grdTable_DblClick();
    EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(AssessStatusTest, RevokeAsksMarksTheLineRevokedWithAnAuditLineAndReloadsTheUsersList)
{
    frmAssessStatus& f = open();
    f.show();
    const int pending = rowOf(f, QStringLiteral("GC1001"), QStringLiteral("101"));
    const QString transNum = f.grdTable->TextMatrix(pending, StatusColumn::TransNum);

    // A double-click on the line, then one Enter on the question: No, nothing is written.
    messages->expect(QStringLiteral("Are you sure to revoke the assessment entry?"), ScriptedMessages::Enter);
    // Enter takes the question's default answer, expected to be No, so nothing is revoked.
    doubleClick(f, pending);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(f.grdTable->TextMatrix(pending, StatusColumn::Status), QStringLiteral("PENDING"));
    // It names the line: its code and description.
    EXPECT_TRUE(messages->shown().back().text.endsWith(
        QStringLiteral("\n\n101 ") + f.grdTable->TextMatrix(pending, StatusColumn::Description).trimmed()))
        << messages->shown().back().text.toStdString();
    // Still only the one line the fixture had revoked, and no audit line.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE RecordStatus = 'R'")), 1);
    EXPECT_TRUE(auditRemarks().isEmpty());

    f.txtSearch->setText(QStringLiteral("FLORES"));
    QTest::keyClick(f.txtSearch, Qt::Key_Return);
    // The search lists four lines; clicking the first of them must not offer a revoke.
    ASSERT_EQ(f.grdTable->Rows(), 1 + 4);
    f.grdTable->setRow(1);
    f.grdTable_Click();
    // The search list has no pending line; back to the user's own list for one.
    f.cmdRefresh_Click();
    const int row = rowOf(f, QStringLiteral("GC1001"), QStringLiteral("101"));
    click(f, row);
    // Cleared so shown()[0] and shown()[1] are this revoke's question and confirmation.
    messages->clear();
    messages->expect(QStringLiteral("Are you sure to revoke the assessment entry?"), vbYes);
    messages->expect(QStringLiteral("Assessment has been revoked."));
    f.grdTable_DblClick();
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(messages->shown()[0].icon(), int(vbQuestion));
    EXPECT_EQ(messages->shown()[0].buttons(), int(vbYesNo));
    EXPECT_EQ(messages->shown()[1].icon(), int(vbInformation));
    // Looked up by the TransNum read before the revoke, so it is the same line that became 'R'.
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecordStatus FROM Billing..tbCashAssessment WHERE TransNum = ?"), {transNum}).toString(),
              QStringLiteral("R"));
    // The line's internal number as the audit line has always begun, then the slip and
    // item the clerk sees.
    EXPECT_EQ(auditRemarks(),
              QStringList{QStringLiteral("Cancel Assessment : ") + transNum + QStringLiteral("; GC1001 - XR 101 CHEST PA")});
    // The reloaded list still holds seven lines, with this one now REVOKED.
    EXPECT_EQ(f.grdTable->Rows(), 1 + 7);
    EXPECT_EQ(f.grdTable->TextMatrix(rowOf(f, QStringLiteral("GC1001"), QStringLiteral("101")), StatusColumn::Status),
              QStringLiteral("REVOKED"));
}

TEST_F(AssessStatusTest, ARevokeRefusedBecauseTheLineWasPaidMeanwhileShowsTheListAsItStandsNow)
{
    frmAssessStatus& f = open();
    const int row = rowOf(f, QStringLiteral("GC1001"), QStringLiteral("101"));
    click(f, row);
    ASSERT_EQ(f.grdTable->TextMatrix(row, StatusColumn::Status), QStringLiteral("PENDING"));
    // The cashier takes the payment after the list was read.
    exec(QStringLiteral("UPDATE Billing..tbCashAssessment SET RecordStatus = '1', ORNumber = '0045200', "
                        "ORDate = '2026-03-10 09:30:00' WHERE RefNum = 'GC1001'"));
    // The clerk answers Yes, yet the revoke is refused: the line's status is checked again when
    // writing, not taken from the list read earlier.
    messages->expect(QStringLiteral("Are you sure to revoke the assessment entry?"), vbYes);
    messages->expect(QStringLiteral("Only an assessment that is still pending can be revoked."));
    // Pressed through the button itself, as the clerk would.
    f.cmdRevoke->click();
    EXPECT_EQ(messages->pending(), 0);
    // After the refusal the list is read again, so the row shows the new receipt 0045200 and is no
    // longer pending.
    const int now = rowOf(f, QStringLiteral("GC1001"), QStringLiteral("101"));
    ASSERT_GT(now, 0);
    EXPECT_NE(f.grdTable->TextMatrix(now, StatusColumn::Status), QStringLiteral("PENDING"));
    EXPECT_EQ(f.grdTable->TextMatrix(now, StatusColumn::Receipt), QStringLiteral("0045200"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE RecordStatus = 'R'")), 1);
    EXPECT_TRUE(auditRemarks().isEmpty());
}

TEST_F(AssessStatusTest, TheRevokeProcedureRefusesAnythingButAPendingLine)
{
    Connection::EmbeddedOnlySql fixture;
    // The smallest TransNum of each status picks one paid and one revoked line to give straight to
    // the procedure, without the window.
    const QString paid = scalar(QStringLiteral("SELECT MIN(TransNum) FROM Billing..tbCashAssessment WHERE RecordStatus = '1'")).toString();
    const QString revoked = scalar(QStringLiteral("SELECT MIN(TransNum) FROM Billing..tbCashAssessment WHERE RecordStatus = 'R'")).toString();
    EXPECT_THROW(RevokeAssessment(paid, QStringLiteral("GC1002"), QStringLiteral("0045123"), QStringLiteral("1002")), DbError);
    EXPECT_THROW(RevokeAssessment(revoked, QStringLiteral("GC1003"), QString(), QStringLiteral("1002")), DbError);
    // A line number of another assessment is not revoked through this one's number.
    const QString pending = scalar(QStringLiteral("SELECT MIN(TransNum) FROM Billing..tbCashAssessment WHERE RecordStatus = '0'")).toString();
    // A pending line's number paired with GC1002, an assessment that is paid, is refused as well.
    EXPECT_THROW(RevokeAssessment(pending, QStringLiteral("GC1002"), QString(), QStringLiteral("1002")), DbError);
    // Nothing changed: GC1002's four paid lines, the two pending lines, and no audit line.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE RecordStatus = '1' AND RefNum = 'GC1002'")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE RecordStatus = '0'")), 2);
    EXPECT_TRUE(auditRemarks().isEmpty());
}

TEST_F(AssessStatusTest, SearchFindsByNameOrNumberAndAQuoteOrAWildcardIsJustText)
{
    frmAssessStatus& f = open();
    // Leading spaces are dropped and case ignored ("  flo" finds four lines); a quote, "%" and "_"
    // find nothing, so they are matched as plain text; an empty search lists all seven lines.
    const std::pair<QString, int> searches[] = {
        {QStringLiteral("  flo"), 4}, {QStringLiteral("GC1001"), 2}, {QStringLiteral("26004005B"), 1},
        {QStringLiteral("O'BRIEN' OR '1'='1"), 0}, {QStringLiteral("%"), 0}, {QStringLiteral("_LO"), 0},
        {QString(), 7},
    };
    for (const auto& [text, rows] : searches) {
        f.txtSearch->setText(text);
        // 13 is the Enter key code the key-press handler acts on; it takes the code by reference.
        int key = 13;
        f.txtSearch_KeyPress(key);
        EXPECT_EQ(f.grdTable->Rows() - 1, rows) << text.toStdString();
    }
    // Refresh lists the day's assessments of every user.
    exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, PatientName, UserID, RecordStatus, Amount) "
                        "VALUES ('GC0999', '2026-03-10 07:00:00', 'OTHER, USER', '1001', '0', 10)"));
    f.cmdRefresh_Click();
    // GC0999 was entered by another user with no item code, so it is looked up with an empty code.
    EXPECT_NE(rowOf(f, QStringLiteral("GC0999"), QString()), -1);
    EXPECT_EQ(rowOf(f, QStringLiteral("GC1003"), QStringLiteral("1003")), -1) << "yesterday's assessment";
}

TEST_F(AssessStatusTest, ReprintShowsTheSlipAsAReprintAndNamesTheLoggedInUser)
{
    // The slip's user log is still expected to name user 1002 with ValidatedUserID set to 1001.
    G.ValidatedUserID = QStringLiteral("1001");
    frmAssessStatus& f = open();
    f.grdTable->setRow(rowOf(f, QStringLiteral("GC1003"), QStringLiteral("1003")));
    QStringList values;
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Print ChargeSlip"));
        // The report's parameter values, in order: hospital name and address, number, ID number or
        // CASH, copies and the copy label.
        for (const auto& field : G.CurrentReport->parameterFields())
            values << field.value().toString();
        static_cast<frmReportViewer*>(w)->cmdClose_Click();
    });
    f.cmdReprint_Click();
    // A wholly revoked assessment says so on the copy label.
    EXPECT_EQ(values, (QStringList{G.HospitalName, G.HospitalAddress, "GC1003", "CASH", "1", "REPRINT COPY - REVOKED"}));
    EXPECT_EQ(auditRemarks(), QStringList{"Re-Print Assessment Slip : GC1003"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT UserID FROM Clinical_Area..tbGenericUserLogs")).toString(), QStringLiteral("1002"));
}

TEST_F(AssessStatusTest, AReprintShowsThePatientsNumberAndItsLinesRevokedOnesMarkedAndOutOfTheTotal)
{
    // One of the pending assessment's two lines revoked.
    exec(QStringLiteral("UPDATE Billing..tbCashAssessment SET RecordStatus = 'R' WHERE RefNum = 'GC1001' AND ItemID = '101'"));
    struct Case {
        const char* number;
        QStringList shown;
        QStringList notShown;
    };
    // GC1002's four paid lines total 1,080.00; GC1003 is wholly revoked, so it counts 0 lines and
    // labels the copy REVOKED; GC1001 with its chest x-ray revoked counts 1 line and totals
    // 250.00, not 600.00.
    const Case cases[] = {
        {"GC1002", {"OPD/Adm No.: 26004002B", "PLATELET COUNT", "KUB", "4 line(s)", "1,080.00", "REPRINT COPY"},
         {"REVOKED", "CASH"}},
        {"GC1003", {"OPD/Adm No.: 26004005B", "REVOKED: PROTHROMBIN TIME", "400.00", "0 line(s)", "REPRINT COPY - REVOKED"},
         {"CASH"}},
        {"GC1001", {"OPD/Adm No.: 26004001B", "COMPLETE BLOOD COUNT", "REVOKED: CHEST PA", "350.00", "1 line(s)", "250.00"},
         {"600.00", "REPRINT COPY - REVOKED"}},
    };
    frmAssessStatus& f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        int row = -1;
        // The Number cell is compared trimmed, and the loop stops at the first row of the
        // assessment.
        for (int r = 1; r < f.grdTable->Rows() && row < 0; ++r)
            if (f.grdTable->TextMatrix(r, StatusColumn::Number).trimmed() == QString::fromLatin1(c.number))
                row = r;
        ASSERT_GT(row, 0);
        f.grdTable->setRow(row);
        QString slip;
        dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
            slip = G.CurrentReport->render().allText();
            static_cast<frmReportViewer*>(w)->cmdClose_Click();
        });
        f.cmdReprint_Click();
        for (const QString& text : c.shown)
            EXPECT_TRUE(slip.contains(text)) << text.toStdString() << "\n" << slip.toStdString();
        for (const QString& text : c.notShown)
            EXPECT_FALSE(slip.contains(text)) << text.toStdString() << "\n" << slip.toStdString();
    }
}

TEST_F(AssessStatusTest, TheCreditMemoButtonOpensTheAdvicesOfTheChosenReceipt)
{
    frmAssessStatus& f = open();
    // A paid line of GC1002, whose receipt the credit memo window is expected to open.
    click(f, rowOf(f, QStringLiteral("GC1002"), QStringLiteral("1002")));
    ASSERT_TRUE(f.cmdCM->isEnabled());
    int listed = 0;
    QString header;
    dialogs->expect(QStringLiteral("frmCashCM"), [&](QWidget* w) {
        auto* cm = static_cast<frmCashCM*>(w);
        // Rows less the header gives the receipt's lines; the handler then closes the window so
        // cmdCM_Click returns.
        listed = cm->mshFlexCashCM->Rows() - 1;
        header = cm->lblPatient[0]->text() + QStringLiteral("|") + cm->lblPatient[1]->text();
        cm->lblExit_Click(0);
    });
    f.cmdCM_Click();
    // The receipt's four lines, and a header naming the patient and receipt 0045123, each with a
    // leading space.
    EXPECT_EQ(listed, 4);
    EXPECT_EQ(header, QStringLiteral(" FLORES, DANIEL| 0045123"));
}

TEST_F(AssessStatusTest, EveryColumnShowsAtOnceAndNothingMovesAsTheButtonsChange)
{
    // More lines than the window shows, so the vertical scroll bar takes its room too.
    for (int i = 0; i < 30; ++i)
        exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, PatientName, RevenueID, ItemID, Description, "
                            "Quantity, Amount, UserID, RecordStatus) VALUES (?, '2026-03-10 07:00:00', 'SANTOS, ANTONIO GARCIA', "
                            "'LB', '1001', 'COMPLETE BLOOD COUNT', 1, 250, '1002', '0')"),
             {QStringLiteral("GC2%1").arg(i, 3, 10, QLatin1Char('0'))});
    // Setting "1" lets a paid row show the credit memo button, so the buttons can change as rows
    // are clicked.
    exec(QStringLiteral("UPDATE Clinical_Area..tblGenericSettings SET Status = 1 WHERE ID = '2'"));
    frmAssessStatus& f = open();
    f.show();
    // Waits for the window and runs pending events so the layout is final before anything is
    // measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QCoreApplication::processEvents();

    // The 30 added lines force the vertical scroll bar, which narrows the viewport; even so there
    // is no horizontal bar and the Status column ends inside the viewport.
    EXPECT_LE(f.frameGeometry().width(), 1280);
    ASSERT_TRUE(f.grdTable->verticalScrollBar()->isVisible());
    EXPECT_FALSE(f.grdTable->horizontalScrollBar()->isVisible());
    const int status = StatusColumn::Status;
    EXPECT_LE(f.grdTable->columnViewportPosition(status) + f.grdTable->columnWidth(status), f.grdTable->viewport()->width());

    const int width = f.width();
    // Geometry of the three buttons and the grid, taken once before any click to compare after
    // each.
    auto places = [&] {
        return QList<QRect>{f.cmdReprint->geometry(), f.cmdRefresh->geometry(), f.cmdClose->geometry(), f.grdTable->geometry()};
    };
    const QList<QRect> before = places();
    const int rows[] = {rowOf(f, QStringLiteral("GC1002"), QStringLiteral("104")), rowOf(f, QStringLiteral("GC1001"), QStringLiteral("101")),
                        rowOf(f, QStringLiteral("GC1003"), QStringLiteral("1003"))};
    // Both settings against a paid, a pending and a revoked row: a button showing or hiding must
    // not resize the window or move anything.
    for (const char* setting : {"1", "0"})
        for (int row : rows) {
            exec(QStringLiteral("UPDATE Clinical_Area..tblGenericSettings SET Status = ? WHERE ID = '2'"), {QString::fromLatin1(setting)});
            click(f, row);
            QCoreApplication::processEvents();
            EXPECT_EQ(f.width(), width) << row << " " << setting;
            EXPECT_EQ(places(), before) << row << " " << setting;
        }
}

// The largest amount an assessment may hold reads whole in the Amount column, as does
// every smaller one, and the window still shows every column at once.
TEST_F(AssessStatusTest, TheLargestAmountReadsWholeInTheAmountColumn)
{
    // Both amounts go under GC3001, so exactly two rows are checked below.
    for (const char* amount : {"9999999999.99", "1050000"})
        exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, PatientName, RevenueID, ItemID, "
                            "Description, Quantity, Amount, UserID, RecordStatus) VALUES ('GC3001', '2026-03-10 07:00:00', "
                            "'SANTOS, ANTONIO GARCIA', 'XR', '101', 'CHEST PA', 1, ?, '1002', '0')"),
             {QString::fromLatin1(amount)});
    frmAssessStatus& f = open();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QCoreApplication::processEvents();
    ui::ListGrid* g = f.grdTable;
    // The room the cell leaves its text: the column less the item view's text margins.
    const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    const int room = g->columnWidth(StatusColumn::Amount) - 2 * margin;
    int seen = 0;
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, StatusColumn::Number) != QLatin1String("GC3001"))
            continue;
        const QString text = g->model()->index(r - 1, StatusColumn::Amount).data().toString();
        // elidedText returns the text unchanged only when it fits in room, so equality means the
        // amount is not cut.
        EXPECT_EQ(g->fontMetrics().elidedText(text, Qt::ElideRight, room), text);
        ++seen;
    }
    EXPECT_EQ(seen, 2);
    // The wide Amount column must not push the window past 1280 or the Status column out of view.
    EXPECT_LE(f.frameGeometry().width(), 1280);
    const int status = StatusColumn::Status;
    EXPECT_LE(g->columnViewportPosition(status) + g->columnWidth(status), g->viewport()->width());
}

// A clerk's years of lines: the list opens with the newest screens only and reads on
// as it scrolls, line for line what the status procedure lists, in its order.
TEST_F(AssessStatusTest, ALongHistoryOpensWithItsNewestLinesAndReadsOnAsTheListScrolls)
{
    {
        // One transaction for the 260 inserts.
        Transaction tx(db());
        // Three lines per number (GC5000 + i / 3); every fifth line (i % 5 == 4) belongs to user
        // 1001, the rest to 1002; i % 3 == 0 is paid with a receipt, other multiples of 7 are
        // revoked. For example, i = 7 gives GC5002, user 1002, revoked.
        for (int i = 0; i < 260; ++i)
            exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, PatientName, RevenueID, ItemID, "
                                "Description, Quantity, Amount, UserID, RecordStatus, ORNumber, ORDate) VALUES (?, "
                                "'2025-06-01 08:00:00', ?, 'LB', '1001', 'COMPLETE BLOOD COUNT', 1, ?, ?, ?, ?, ?)"),
                 {QStringLiteral("GC%1").arg(5000 + i / 3), QStringLiteral("PATIENT %1, ANA").arg(i), 100.25 + i,
                  i % 5 == 4 ? QStringLiteral("1001") : QStringLiteral("1002"),
                  i % 3 == 0 ? QStringLiteral("1") : (i % 7 == 0 ? QStringLiteral("R") : QStringLiteral("0")),
                  i % 3 == 0 ? QVariant(QStringLiteral("0%1").arg(i)) : QVariant(),
                  i % 6 == 0 ? QVariant(QStringLiteral("2025-06-02 09:00:00")) : QVariant()});
        tx.commit();
    }
    frmAssessStatus& f = open();
    // The status procedure's full listing for user 1002 is the reference the grid must match.
    const Recordset all = LoadAssessmentStatus(QStringLiteral("1002"));
    ASSERT_GT(all.RecordCount(), 200);
    // At opening the grid holds fewer rows than the listing: only the first screens are read.
    EXPECT_LT(f.grdTable->Rows() - 1, all.RecordCount());    // the first screens only
    QAbstractItemModel* rows = f.grdTable->model();
    // Fetches until nothing is left, as scrolling to the end would.
    while (rows->canFetchMore({}))
        rows->fetchMore({});
    ASSERT_EQ(f.grdTable->Rows() - 1, all.RecordCount());
    // Each grid column from TransNum on holds the recordset column one to its left, row for row in
    // the listing's order.
    for (int r = 0; r < all.RecordCount(); ++r)
        for (int c = StatusColumn::TransNum; c < kStatusColumns; ++c)
            ASSERT_EQ(f.grdTable->TextMatrix(r + 1, c), all.value(r, c - 1).toString()) << r << ", " << c;

    // A search reads the same way: the lines of the patients whose names begin with it.
    f.txtSearch->setText(QStringLiteral("patient 1"));
    int enter = 13;
    // 13 again: the Enter key code the search handler acts on.
    f.txtSearch_KeyPress(enter);
    while (rows->canFetchMore({}))
        rows->fetchMore({});
    // The search procedure, given the text and user 1002, is the reference; lower-case "patient 1"
    // is expected to find the names that begin with it.
    const Recordset found = SearchAssessmentStatus(QStringLiteral("patient 1"), QStringLiteral("1002"));
    ASSERT_EQ(f.grdTable->Rows() - 1, found.RecordCount());
    for (int r = 0; r < found.RecordCount(); ++r)
        EXPECT_EQ(f.grdTable->TextMatrix(r + 1, StatusColumn::TransNum), found.value(r, 0).toString());
}
