/*
 * Sets up the demo clerk at the three charge windows and drives them with a key string in table
 * tests. SetUp prepares the globals each window reads. openChargeWindow opens one window and
 * returns a Screen holding its window, engine, Save closure and total box. typeKeys splits the
 * string into tokens and sends each one to the editor, the grid or a window control, or registers
 * the dialog or message that the next keys should bring. The handover token can swap the Screen
 * for another window partway through a string. m_failing keeps a database failure armed until
 * TearDown.
 */
#include "tests/support/ChargeWindowKeys.h"

#include "assessment/frmAssessmentEntry.h"
#include "charges/frmPostCharges.h"
#include "data/Globals.h"
#include "patients/modPatientLookups.h"
#include "platform/DrugPickList.h"
#include "platform/rules/clsDrug.h"
#include "pricing/frmChargeSlipNo.h"
#include "pricing/frmOPDPackage.h"
#include "receivables/frmReceivableEntry.h"
#include "reporting/modReports.h"
#include "requests/frmNursingRequest.h"
#include "requests/frmRemarks.h"
#include "requests/rules/NurseRequests.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/DemoPatients.h"
#include "tests/support/DemoReceivables.h"
#include "tests/support/FailedSave.h"
#include "tests/support/Seeds.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEngine.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace chargewindows;

namespace {
// A click on the grid as the window system gives it: the window it lands in is the active
// one (the window manager raises and activates a window clicked, and the clerk works in the
// window in front), so the press moves the focus into the grid before the grid hears of
// the press. A window that is not active would take the focus without a word to the
// widgets, and the focus change a real press makes would never be tried.
void activate(QWidget* window)
{
    // Only a window that is not yet active is activated. The wait is needed because the window
    // system grants activation asynchronously, and a click sent before then would skip the focus
    // change.
    if (!window->isActiveWindow()) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << "the window clicked never became active";
    }
}

void pressOnGrid(FlexGrid* grid, const QPoint& p)
{
    // The point is in viewport coordinates, so the click lands on the viewport and not on the
    // grid's frame or headers.
    activate(grid->window());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
}

// A click on a cell where the clerk sees it: in the grid's view, or in its frozen columns
// where the grid is scrolled sideways (they cover the view's left part), on whatever
// shows there (the editor, where it stands over the cell). A cell scrolled out of view
// takes no click: the clerk scrolls to it first.
void clickCell(FlexGrid* grid, int row, int col)
{
    QWidget* window = grid->window();
    activate(window);
    // The frozen-column view is used only while it is visible and the column is one it carries
    // (col < FrozenCols). Otherwise the main view gives the cell's rectangle.
    QAbstractItemView* view = grid;
    if (auto* frozen = grid->findChild<QTableView*>(QStringLiteral("FrozenCols"));
        frozen && frozen->isVisible() && col < grid->FrozenCols())
        view = frozen;
    const QPoint p = view->visualRect(view->model()->index(row, col)).center();
    // An ASSERT failure here returns from this helper only. The key loop that called it goes on to
    // the next token.
    ASSERT_TRUE(view->viewport()->rect().contains(p)) << "cell " << row << "," << col << " lies out of view";
    // childAt finds the topmost widget at the cell's centre, for example the editor standing over
    // the cell. The point is then mapped from viewport to window to that widget, so the click goes
    // where a real one would.
    QWidget* under = window->childAt(view->viewport()->mapTo(window, p));
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window, view->viewport()->mapTo(window, p)));
}
} // namespace

ChargeWindowTest::ChargeWindowTest() = default;
ChargeWindowTest::~ChargeWindowTest() = default;

// The base fixture runs first so the demo database is in place before the clerk, the settings and
// the drug components are made.
void ChargeWindowTest::SetUp()
{
    DemoDbTest::SetUp();
    SignInDemoClerk();
    LoadStartupSettings();
    G.Drug = std::make_shared<clsDrug>();
    G.DrugList = std::make_shared<clsListDrugs>();
    G.ClientName = QStringLiteral("BGH");
    SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
}

void ChargeWindowTest::TearDown()
{
    // The failure set by <dbfails> lasts across the whole key string and ends here, before the
    // base fixture's teardown.
    m_failing.reset();
    DemoDbTest::TearDown();
}

void ChargeWindowTest::closeViewer()
{
    // Only registers the expectation. When a frmReportViewer appears later, the handler closes it.
    dialogs->expect(QStringLiteral("frmReportViewer"), [](QWidget* w) { w->close(); });
}

Screen ChargeWindowTest::postChargesScreen(frmPostCharges* f)
{
    // The fields in order are window, engine, press, leave and total. leave stays empty.
    // press(true) arms the viewer close before Save, so the slip the save shows does not stay
    // open.
    return {f, f->Entry,
            [this, f](bool saves) {
                if (saves)
                    closeViewer();
                f->cmdSave_Click();
            },
            {}, f->txtGross};
}

Screen ChargeWindowTest::openChargeWindow(Window window)
{
    Screen s;
    switch (window) {
    case Window::PostCharges: {
        patients::select(kDelaCruz);
        // A null form fails the test and returns an empty Screen, so the grid press at the end is
        // never reached.
        frmPostCharges* f = frmPostCharges::OpenForSelectedPatient();
        if (!f) {
            ADD_FAILURE() << "Post Charges did not open";
            return s;
        }
        f->txtDoctorID->setText(QStringLiteral("104"));
        f->show();
        s = postChargesScreen(f);
        break;
    }
    case Window::Receivables: {
        frmReceivableEntry* f = openDelaCruzReceivable();
        if (!f) {
            ADD_FAILURE() << "the receivables list opened no charge window";
            return s;
        }
        f->show();
        f->txtDoctorID->setText(QStringLiteral("104"));
        s = {f, f->Entry,
             [this, f](bool saves) {
                 if (saves)
                     closeViewer();
                 f->cmdSave_Click();
             },
             {}, f->txtGross};
        break;
    }
    case Window::Assessment: {
        patients::select(kDelaCruz);
        // Forms::get returns a shared form by reference, and the press closure captures that
        // reference rather than a pointer.
        auto& f = Forms::get<frmAssessmentEntry>();
        f.show();
        f.Form_Activate();
        QTest::keyClick(f.txtDoctorID, Qt::Key_Return); // the doctor as he stands: into the grid
        s = {&f, f.Entry,
             [this, &f](bool saves) {
                 // A successful assessment save shows a slip-number dialog instead of the report
                 // viewer, and the handler confirms it with OK.
                 if (saves)
                     dialogs->expect(QStringLiteral("frmChargeSlipNo"),
                                     [](QWidget* w) { static_cast<frmChargeSlipNo*>(w)->cmdOk_Click(); });
                 f.cmdSave->click();
             },
             {}, f.txtGross};
        break;
    }
    }
    FlexGrid* grid = s.engine->grid();
    // Cell (1,1) is the first department cell. Its centre is pressed so the session starts with
    // the focus moving into the grid.
    const QPoint p = grid->visualRect(grid->model()->index(1, 1)).center();
    pressOnGrid(grid, p);
    return s;
}

void ChargeWindowTest::typeKeys(Screen& s, const QString& keys, HiddenEditor hidden)
{
    QLineEdit* editor = s.engine->editor();
    FlexGrid* grid = s.engine->grid();
    // Enter and text go to the editor, or to the grid when the editor stands over no cell
    // the clerk may type into and the table types where the focus is.
    const auto target = [&]() -> QWidget* {
        // The target is worked out again for every token, because the editor hides and shows as
        // earlier keys move it.
        return hidden == HiddenEditor::KeysToGrid && editor->isHidden() ? static_cast<QWidget*>(grid) : editor;
    };
    // The keys that go to the editor whatever stands hidden.
    static const QHash<QString, Qt::Key> editorKeys{
        {QStringLiteral("Home"), Qt::Key_Home}, {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("BS"), Qt::Key_Backspace}, {QStringLiteral("Del"), Qt::Key_Delete},
        {QStringLiteral("Up"), Qt::Key_Up}, {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Left"), Qt::Key_Left}, {QStringLiteral("Tab"), Qt::Key_Tab}};
    // The pattern has three alternatives: a tag with an optional argument, a single newline, or a
    // run of text with no '<' or newline. For example "12\n<at:1,2>" gives "12", "\n" and
    // "<at:1,2>". Tag names are letters only.
    static const QRegularExpression token(QStringLiteral("<([a-zA-Z]+)(?::([^>]*))?>|\\n|[^<\\n]+"));
    for (auto it = token.globalMatch(keys); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        const QString arg = m.captured(2);
        // The newline check comes first because a newline has no captured name and would otherwise
        // fall through to plain text.
        if (m.captured(0) == QStringLiteral("\n")) {
            QTest::keyClick(target(), Qt::Key_Return);
        } else if (editorKeys.contains(name)) {
            // Delete comes from the window system with its control character (DEL) as its
            // text, which QTest's own Delete leaves out.
            const Qt::Key key = editorKeys.value(name);
            if (key == Qt::Key_Delete)
                QTest::sendKeyEvent(QTest::Click, editor, key, QString(QChar(0x7f)), Qt::NoModifier);
            else
                QTest::keyClick(editor, key);
        } else if (name == QStringLiteral("paste")) {
            // The text goes through the system clipboard so that Ctrl+V takes the editor's real
            // paste path.
            QGuiApplication::clipboard()->setText(arg);
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        } else if (name == QStringLiteral("row")) {
            const int row = grid->Row();
            // Sends up to six Enters, stopping once the editor is on a later row at column 1. For
            // example, from row 2 col 3 it stops at row 3 col 1. The cap ends the loop if the row
            // never advances.
            for (int i = 0; i < 6 && !(grid->Row() > row && grid->Col() == 1); ++i)
                QTest::keyClick(editor, Qt::Key_Return);
        } else if (name == QStringLiteral("cell")) {
            const QStringList rc = arg.split(u',');
            // The argument must be "R,C". Without a comma, rc[1] is read out of range.
            clickCell(grid, rc[0].toInt(), rc[1].toInt());
        } else if (name == QStringLiteral("width")) {
            s.window->resize(arg.toInt(), s.window->height());
            // Posted layout requests are flushed so the grid's geometry matches the new width
            // before the next token measures it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        } else if (name == QStringLiteral("scroll") && arg == QStringLiteral("0")) {
            // The drag comes once the events of the keys and clicks before it are done.
            QCoreApplication::processEvents();
            QScrollBar* bar = grid->horizontalScrollBar();
            EXPECT_GT(bar->value(), 0) << "the grid stands at its start already";
            // The slider is held down while it moves, so the bar reports a user drag and not a
            // programmatic value change.
            bar->setSliderDown(true);
            bar->setSliderPosition(0);
            bar->setSliderDown(false);
            QCoreApplication::processEvents();
        } else if (name == QStringLiteral("below")) {
            const int last = grid->Rows() - 1;
            // The point is halfway across and 4 pixels below the last row's bottom edge. For
            // example, a last row at y 200 with height 20 gives y 224.
            const QPoint p(grid->viewport()->width() / 2, grid->rowViewportPosition(last) + grid->rowHeight(last) + 4);
            ASSERT_TRUE(grid->viewport()->rect().contains(p)) << "the grid has no room below its last row";
            pressOnGrid(grid, p);
            QCoreApplication::processEvents();
        } else if (name == QStringLiteral("scroll")) {
            QCoreApplication::processEvents();
            const int col = arg.toInt();
            QScrollBar* bar = grid->horizontalScrollBar();
            auto shownWhole = [&] {
                const int left = grid->columnViewportPosition(col);
                return left >= 0 && left + grid->columnWidth(col) <= grid->viewport()->width();
            };
            EXPECT_FALSE(shownWhole()) << "column " << col << " shows whole before any scrolling";
            // Dragged as the clerk drags it: the slider held down while it moves.
            bar->setSliderDown(true);
            // Steps by the bar's single step (at least 1) until the column fits whole or the bar
            // is at its maximum. The maximum keeps the loop finite when the column can never fit.
            while (!shownWhole() && bar->sliderPosition() < bar->maximum())
                bar->setSliderPosition(qMin(bar->maximum(), bar->sliderPosition() + qMax(1, bar->singleStep())));
            bar->setSliderDown(false);
            QCoreApplication::processEvents();
            EXPECT_TRUE(shownWhole()) << "column " << col << " was not brought into view";
        } else if (name == QStringLiteral("package") || name == QStringLiteral("packages")) {
            if (name == QStringLiteral("package"))
                dialogs->expect(QStringLiteral("frmOPDPackage"), [](QWidget* w) {
                    auto* p = static_cast<frmOPDPackage*>(w);
                    // Picks row 2 of the package grid, fires the grid's click handler as a real
                    // click would, then accepts with option button 1.
                    p->mshflexPackage->setRow(2);
                    p->mshflexPackage_Click();
                    p->cmdOption[1]->click();
                });
            else
                dialogs->expect(QStringLiteral("frmOPDPackage"), [](QWidget* w) { w->close(); });
            // Post Charges and the receivable window name the button cmdPackages, cash
            // assessment cmdPackage.
            QPushButton* button = s.window->findChild<QPushButton*>(QStringLiteral("cmdPackages"));
            if (!button)
                button = s.window->findChild<QPushButton*>(QStringLiteral("cmdPackage"));
            ASSERT_NE(button, nullptr);
            button->click();
        } else if (name == QStringLiteral("stat")) {
            auto* box = s.window->findChild<QCheckBox*>(QStringLiteral("chkStat"));
            ASSERT_NE(box, nullptr);
            box->click();
        } else if (name == QStringLiteral("delete")) {
            auto* button = s.window->findChild<QPushButton*>(QStringLiteral("cmdDelete"));
            ASSERT_NE(button, nullptr);
            button->click();
        } else if (name == QStringLiteral("discount")) {
            // qobject_cast yields null for the receivable and assessment windows, so <discount>
            // works only in Post Charges.
            auto* f = qobject_cast<frmPostCharges*>(s.window);
            ASSERT_NE(f, nullptr);
            f->chkDiscount->click();
            // The rate is filled in and saved only when ticking the box actually showed the
            // discount frame.
            if (!f->fraDiscount->isHidden()) {
                f->txtDiscType->setText(QStringLiteral("SCD"));
                f->txtDiscountRate->setText(QStringLiteral("20"));
                f->cmdDiscount->click();
            }
        } else if (name == QStringLiteral("details")) {
            // Only registers the handler. The dialog itself is opened by a later Enter in the
            // string.
            dialogs->expect(QStringLiteral("frmRemarks"), [](QWidget* w) {
                QTest::keyClick(static_cast<frmRemarks*>(w)->Command1, Qt::Key_Return);
            });
        } else if (name == QStringLiteral("search")) {
            dialogs->expect(QStringLiteral("frmCodeSearch"), [](QWidget* w) { w->close(); });
        } else if (name == QStringLiteral("told")) {
            messages->expect(arg);
        } else if (name == QStringLiteral("yes")) {
            // The message must arrive with this text, and it is answered with the given button.
            messages->expect(arg, vbYes);
        } else if (name == QStringLiteral("no")) {
            messages->expect(arg, vbNo);
        } else if (name == QStringLiteral("dbfails")) {
            const QStringList procCalls = arg.split(u',');
            // The counter is shared by the predicate and decremented after each test. With N=0 the
            // first call fails, and with N=2 the third call fails. After that the counter is
            // negative and never reaches zero again, so only one call fails.
            auto calls = std::make_shared<int>(procCalls.value(1).toInt());
            m_failing = std::make_unique<FailingProc>(procCalls.value(0), QStringLiteral("the connection was lost"),
                                                      [calls](const QVariantList&) { return (*calls)-- == 0; });
        } else if (name == QStringLiteral("handover")) {
            const QStringList w = arg.split(u'|');
            // The seven fields are hospital number, ID number, department, code, description,
            // quantity and amount, in that order.
            ASSERT_EQ(w.size(), 7) << arg.toStdString();
            const QString request = seeds::WardRequest(db())
                                        .requestNum(QStringLiteral("R000300"))
                                        .patient(w[0], w[1])
                                        .item(w[2], w[3], w[4])
                                        .quantity(w[5].toDouble())
                                        .amount(w[6].toDouble())
                                        .doctor(QStringLiteral("104"))
                                        .insert();
            frmNursingRequest& list = Forms::get<frmNursingRequest>();
            int row = -1;
            // Row 0 is skipped, and the search stops at the first row whose request number matches
            // the stored one.
            for (int r = 1; r < list.grdRequest->Rows() && row < 0; ++r)
                if (list.grdRequest->TextMatrix(r, requests::PendingColumn::RequestNum) == request)
                    row = r;
            ASSERT_GT(row, 0) << "the request is not listed";
            list.grdRequest->setRow(row);
            list.grdRequest_Click();
            list.cmdProcess->click();
            ASSERT_TRUE(Forms::isLoaded<frmPostCharges>()) << "the hand-over opened no Post Charges";
            // From here on, the Screen and the local editor and grid refer to the Post Charges
            // opened by the hand-over, so later tokens drive that window.
            s = postChargesScreen(&Forms::get<frmPostCharges>());
            editor = s.engine->editor();
            grid = s.engine->grid();
        } else if (name == QStringLiteral("refused")) {
            messages->expect(arg);
            // press(false) registers no viewer close, because the refusal message is expected
            // instead of a save.
            s.press(false);
        } else if (name == QStringLiteral("at")) {
            // The position is written as "-" while the editor is hidden, or as "row,col" while it
            // is shown. On a mismatch, the message quotes the keys typed before this token.
            const QString where = editor->isHidden()
                ? QStringLiteral("-")
                : QStringLiteral("%1,%2").arg(s.engine->editRow()).arg(s.engine->editCol());
            EXPECT_EQ(where, arg) << "where the editor stands after the keys " << keys.left(m.capturedStart()).toStdString();
        } else if (!name.isEmpty()) {
            // An unknown tag fails the test, but the remaining tokens are still worked.
            ADD_FAILURE() << "no such key: " << m.captured(0).toStdString();
        } else {
            // Plain text is typed one character at a time into the current target.
            QTest::keyClicks(target(), m.captured(0));
        }
    }
}
