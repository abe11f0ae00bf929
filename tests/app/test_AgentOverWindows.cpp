/*
 * Checks, for windows of the main window's work area, that the animated character and its speech
 * balloon leave enabled controls uncovered. Each case signs in its clerk and opens its window
 * through its own open function, and the test maximizes that window. The test then steps through
 * two main-window sizes and each page of the form's first tab widget. At each step the character
 * is reset, moved and made to speak, and then the balloon's and the character's geometry are
 * tested against the region that enabledControls builds. openResult reaches result windows by
 * double-clicking an item in the result work list.
 */
#include "app/frmGenMain.h"
#include "platform/AgentControl.h"
#include "results/frmResultEntry.h"
#include "results/rules/ResultWorkList.h"
#include "data/Globals.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/TestSupport.h"
#include "ui/ListGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <functional>

namespace {

// What a user types into, clicks or picks, where it shows in the work area.
QRegion enabledControls(QWidget* form, QWidget* area)
{
    // Each control's visibleRegion is in its own coordinates, so it is moved by the control's
    // origin mapped into area. For example, a button at (10, 5) in a form whose origin maps to
    // (200, 40) lands at (210, 45).
    QRegion out;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
            || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w)
            || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTabBar*>(w);
        // Hidden and disabled controls add nothing. Labels and plain frames are not counted
        // either, so the balloon may lie over them.
        if (control && w->isVisible() && w->isEnabled())
            out += w->visibleRegion().translated(w->mapTo(area, QPoint(0, 0)));
    }
    return out;
}

struct WindowCase {
    const char* name;
    const char* user;
    std::function<QWidget*(frmGenMain&)> open;
};

// Opens the work list's exam of that item and answers its result window.
QWidget* openResult(frmGenMain& main, const QString& item)
{
    main.mnuResultEntry_Click();
    frmResultEntry& list = Forms::get<frmResultEntry>();
    // The search starts at row 1, and the first row with the item's ID is selected and
    // double-clicked. With no match nothing opens, and whatever subwindow is active is returned.
    for (int r = 1; r < list.mfgrdPatient->Rows(); ++r)
        if (list.mfgrdPatient->TextMatrix(r, results::WorkListColumn::ItemID) == item) {
            list.mfgrdPatient->setRow(r);
            list.mfgrdPatient_DblClick();
            break;
        }
    auto* sub = main.mdiArea->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

QWidget* activeWindow(frmGenMain& main)
{
    auto* sub = main.mdiArea->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

class AgentOverWindowsTest : public DemoDbTest, public ::testing::WithParamInterface<WindowCase> {};

} // namespace

// Every window of the work area, at the size the staff use and a smaller one, on each of
// its tabs: where the character's balloon shows, it lies over nothing a user works with,
// and the character itself neither.
TEST_P(AgentOverWindowsTest, TheBalloonLeavesEveryControlFree)
{
    const WindowCase& wc = GetParam();
    SignInDemoClerk(QString::fromLatin1(wc.user));
    G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster");
    frmGenMain& main = Forms::get<frmGenMain>();
    main.showNormal();
    main.resize(1366, 740);
    processEvents();
    QWidget* form = wc.open(main);
    ASSERT_TRUE(form) << wc.name;
    // Once maximized, the form follows the main window when it is resized below.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        sub->showMaximized();
    AgentCharacter* c = main.merlin();
    ASSERT_TRUE(c);
    QWidget* balloon = main.mdiArea->findChild<QWidget*>(QStringLiteral("AgentBalloon"));
    ASSERT_TRUE(balloon);

    // Counts the steps at which the balloon showed. Recording it tells a run that never showed the
    // balloon, and so never checked it, from one that did.
    int seen = 0;
    for (const QSize size : {QSize(1366, 740), QSize(1024, 600)}) {
        main.resize(size);
        processEvents();
        QList<QTabWidget*> tabs = form->findChildren<QTabWidget*>();
        // Only the first tab widget is paged; with none, each size is one step. A form with three
        // pages therefore gives 2 × 3 = 6 steps.
        const int pages = tabs.isEmpty() ? 1 : tabs.first()->count();
        for (int page = 0; page < pages; ++page) {
            if (!tabs.isEmpty())
                tabs.first()->setCurrentIndex(page);
            processEvents();
            // Stop first drops whatever the last step left running. finishAll plays the move to
            // its end, so Speak opens the balloon where the character now stands, and keepClear
            // runs before anything is measured.
            c->Stop();
            c->Show();
            c->MoveTo(630, 1);
            c->finishAll();
            c->Speak(QStringLiteral("You have a discharge notice!"));
            c->keepClear();
            const QRegion controls = enabledControls(form, main.mdiArea);
            const QString where = QStringLiteral("%1 at %2x%3, page %4").arg(QLatin1String(wc.name)).arg(size.width()).arg(size.height()).arg(page);
            if (balloon->isVisible()) {
                ++seen;
                EXPECT_FALSE(controls.intersects(balloon->geometry())) << where.toStdString();
            }
            if (!c->isTuckedAway())
                EXPECT_FALSE(controls.intersects(c->geometry())) << where.toStdString();
        }
    }
    c->Stop();
    RecordProperty("balloonShown", seen);
}

INSTANTIATE_TEST_SUITE_P(
    WorkArea, AgentOverWindowsTest,
    ::testing::Values(
        WindowCase{"PatientList", "1002", [](frmGenMain& m) { m.cmdPatientList_Click(); return activeWindow(m); }},
        WindowCase{"PendingRequests", "1002", [](frmGenMain& m) { m.cmdCommunication_Click(); return activeWindow(m); }},
        WindowCase{"Receivables", "1002", [](frmGenMain& m) { m.cmdReceivables_Click(); return activeWindow(m); }},
        WindowCase{"ResultWorkList", "4001", [](frmGenMain& m) { m.mnuResultEntry_Click(); return activeWindow(m); }},
        WindowCase{"DentalChart", "4001", [](frmGenMain& m) { return openResult(m, QStringLiteral("921")); }},
        WindowCase{"EarCare", "4001", [](frmGenMain& m) { return openResult(m, QStringLiteral("846")); }},
        WindowCase{"Emg", "4001", [](frmGenMain& m) { return openResult(m, QStringLiteral("912")); }},
        WindowCase{"DepartmentAccess", "1001", [](frmGenMain& m) { m.mCurrentUserRights_Click(); return activeWindow(m); }}),
    [](const ::testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.name); });
