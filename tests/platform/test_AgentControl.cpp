#include "platform/AgentControl.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

void announce(AgentCharacter& c)
{
    c.Show();
    c.MoveTo(630, 1);
    c.Play(QStringLiteral("announce"));
    c.Speak(QStringLiteral("You have a discharge notice!"));
    c.Speak(QStringLiteral("Double Click on the wizard."));
    c.setBalloonVisible(false);
    c.Play(QStringLiteral("idle1_1"));
}

} // namespace

TEST(AgentCharacter, TheBalloonKeepsOneSizeHoweverOftenItSpeaks)
{
    AgentCharacter c(QStringLiteral("merlin"));
    c.Speak(QStringLiteral("You have a discharge notice!"));
    const QSize first = c.balloonSize();
    ASSERT_TRUE(first.isValid());
    c.finishAll();
    for (int i = 0; i < 100; ++i) {
        announce(c);
        c.finishAll();
    }
    c.Speak(QStringLiteral("You have a discharge notice!"));
    EXPECT_EQ(c.balloonSize(), first);
    EXPECT_EQ(c.balloonText(), QStringLiteral("You have a discharge notice!"));
}

TEST(AgentCharacter, ItsPlaceCountsFromItsAnchorAndFollowsTheWindow)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget;
    top->setFixedHeight(80);
    auto* area = new QWidget;
    layout->addWidget(top);
    layout->addWidget(area, 1);
    window.setGeometry(100, 50, 1000, 700);
    window.show();
    processEvents();

    AgentControl control;
    control.setAnchor(area);
    AgentCharacter* c = control.Load(QStringLiteral("merlin"), QStringLiteral("merlin.acs"));
    EXPECT_EQ(c->anchor(), area);
    announce(*c);
    c->finishAll();
    EXPECT_EQ(c->mapToGlobal(QPoint(0, 0)), area->mapToGlobal(QPoint(630, 1)));

    window.move(300, 120);
    processEvents();
    EXPECT_EQ(c->mapToGlobal(QPoint(0, 0)), area->mapToGlobal(QPoint(630, 1)));

    // A strip showing above the area pushes it down, and the character with it.
    top->setFixedHeight(140);
    processEvents();
    EXPECT_EQ(c->mapToGlobal(QPoint(0, 0)), area->mapToGlobal(QPoint(630, 1)));
}

TEST(AgentCharacter, LivesInsideItsWindowSoDialogsAndOtherProgramsStayAboveIt)
{
    QWidget window;
    window.setGeometry(100, 50, 1000, 700);
    auto* area = new QWidget(&window);
    area->setGeometry(0, 60, 1000, 640);
    auto* box = new QLineEdit(area);
    box->setGeometry(600, 120, 200, 24);
    window.show();
    processEvents();

    AgentControl control;
    control.setAnchor(area);
    AgentCharacter* c = control.Load(QStringLiteral("merlin"), QStringLiteral("merlin.acs"));
    announce(*c);
    c->finishAll();   // up to the last request, the balloon's speech included
    c->Speak(QStringLiteral("You have a discharge notice!"));

    // Not windows of their own: a dialog or message box of the program, and every other
    // program's window (another instance's too), covers them, as it covers the window.
    EXPECT_FALSE(c->isWindow());
    EXPECT_EQ(c->parentWidget(), area);
    QWidget* balloon = area->findChild<QWidget*>(QStringLiteral("AgentBalloon"));
    ASSERT_TRUE(balloon);
    EXPECT_FALSE(balloon->isWindow());
    EXPECT_TRUE(balloon->isVisible());
    // Above the window's own contents, but it takes neither focus nor the balloon's clicks.
    EXPECT_EQ(c->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(balloon->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(balloon->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(area->childAt(c->geometry().center()), c);

    // Kept inside the window, whatever its text.
    EXPECT_TRUE(area->rect().contains(balloon->geometry()));

    // The speech over, the balloon goes.
    c->finishAll();
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_TRUE(c->isVisible());
}

namespace {

// A work area of windows, as the main window has: one window holding a box under the
// character's place and a blank part below its controls.
struct AgentWorkArea {
    QWidget window;
    QMdiArea* area = new QMdiArea(&window);
    QWidget* form = new QWidget;
    QMdiSubWindow* sub = nullptr;
    QList<QWidget*> controls;

    AgentWorkArea()
    {
        window.setGeometry(50, 50, 1200, 700);
        area->setGeometry(0, 0, 1200, 700);
        auto* grid = new QTableWidget(8, 4, form);
        grid->setGeometry(10, 10, 700, 200);
        auto* name = new QLineEdit(form);
        name->setGeometry(720, 10, 200, 24);
        auto* save = new QPushButton(QStringLiteral("Save"), form);
        save->setGeometry(720, 40, 100, 24);
        controls = {grid, name, save};
        sub = area->addSubWindow(form);
        sub->setGeometry(300, 0, 900, 600);   // the lower part of the form is blank
        window.show();
        processEvents();
    }
    bool covers(const QRect& r) const
    {
        for (const QWidget* c : controls)
            if (QRect(c->mapTo(area, QPoint(0, 0)), c->size()).intersects(r))
                return true;
        // The window's title bar too.
        return QRect(sub->mapTo(area, QPoint(0, 0)), QSize(sub->width(), form->y())).intersects(r);
    }
};

QRect inArea(const QWidget* w, const QWidget* area) { return QRect(w->mapTo(area, QPoint(0, 0)), w->size()); }

} // namespace

TEST(AgentCharacter, StandsAsideFromAWindowsControlsAndGoesBackWhenItsPlaceIsClear)
{
    AgentWorkArea work;
    AgentControl control;
    control.setAnchor(work.area);
    AgentCharacter* c = control.Load(QStringLiteral("merlin"), QStringLiteral("merlin.acs"));
    announce(*c);
    c->finishAll();
    c->Speak(QStringLiteral("Double Click on the wizard."));
    QWidget* balloon = work.area->findChild<QWidget*>(QStringLiteral("AgentBalloon"));
    ASSERT_TRUE(balloon && balloon->isVisible());

    // Its place (630, 1) lies on the grid: it stands nearby where it covers nothing, its
    // balloon too, and stays in front where a double-click reaches it.
    EXPECT_NE(c->pos(), QPoint(630, 1));
    EXPECT_FALSE(work.covers(inArea(c, work.area)));
    EXPECT_FALSE(work.covers(inArea(balloon, work.area)));
    EXPECT_TRUE(work.area->rect().contains(inArea(c, work.area)));
    EXPECT_FALSE(c->isTuckedAway());
    EXPECT_EQ(work.area->childAt(c->geometry().center()), c);
    EXPECT_LT((c->pos() - QPoint(630, 1)).manhattanLength(), 400);

    // The window moved off its place: back where it belongs.
    work.sub->move(0, 300);
    processEvents();
    c->keepClear();
    EXPECT_EQ(c->pos(), QPoint(630, 1));
    EXPECT_FALSE(work.covers(inArea(c, work.area)));
}

TEST(AgentCharacter, StandsBehindTheWindowsWhenNoPlaceIsClearAndComesBackWhenOneOpens)
{
    AgentWorkArea work;
    // One list fills the whole work area.
    auto* list = new QTableWidget(40, 6, work.form);
    list->setGeometry(0, 0, 1200, 700);
    list->show();
    work.controls << list;
    work.sub->setGeometry(0, 0, 1200, 700);
    processEvents();

    AgentControl control;
    control.setAnchor(work.area);
    AgentCharacter* c = control.Load(QStringLiteral("merlin"), QStringLiteral("merlin.acs"));
    announce(*c);
    c->finishAll();
    EXPECT_TRUE(c->isTuckedAway());
    EXPECT_NE(work.area->childAt(c->geometry().center()), c);
    EXPECT_TRUE(c->requestLog().contains(QStringLiteral("Behind the windows")));

    // The window made smaller: the character comes forward again.
    work.sub->setGeometry(0, 300, 600, 300);
    processEvents();
    c->keepClear();
    EXPECT_FALSE(c->isTuckedAway());
    EXPECT_EQ(c->pos(), QPoint(630, 1));
    EXPECT_EQ(work.area->childAt(c->geometry().center()), c);
}

// What a window hides of the windows below it is no control the character could cover.
TEST(AgentCharacter, ControlsHiddenUnderAnotherWindowDoNotKeepItAway)
{
    AgentWorkArea work;
    auto* list = new QTableWidget(20, 4, work.form);
    list->setGeometry(0, 240, 900, 320);
    list->show();
    auto* blank = work.area->addSubWindow(new QWidget);
    blank->setGeometry(600, 150, 400, 400);
    blank->show();
    processEvents();

    AgentControl control;
    control.setAnchor(work.area);
    AgentCharacter* c = control.Load(QStringLiteral("merlin"), QStringLiteral("merlin.acs"));
    c->Show();
    c->MoveTo(650, 250);   // on the blank window, over the list it hides
    c->finishAll();
    EXPECT_EQ(c->pos(), QPoint(650, 250));
    EXPECT_FALSE(c->isTuckedAway());

    // The blank window goes: the list shows there again, and the character steps aside.
    blank->hide();
    processEvents();
    c->keepClear();
    EXPECT_NE(c->pos(), QPoint(650, 250));
    EXPECT_FALSE(QRect(list->mapTo(work.area, QPoint(0, 0)), list->size()).intersects(c->geometry()));
}

// A window with room for the character alone: it speaks without its balloon rather than
// lay the balloon over the boxes, whose clicks stay theirs; room made, the balloon is back.
TEST(AgentCharacter, ItsBalloonNeverLiesOverAControl)
{
    AgentWorkArea work;
    // Boxes everywhere but a hole the character's size at its place.
    const QRect hole(630, 0, 130, 160);
    for (int y = 0; y < 700; y += 30)
        for (int x = 0; x < 1200; x += 60) {
            const QRect cell(x, y, 56, 26);
            if (cell.intersects(hole))
                continue;
            auto* box = new QLineEdit(work.area);
            box->setGeometry(cell);
            box->show();
            work.controls << box;
        }
    work.sub->hide();
    processEvents();

    AgentControl control;
    control.setAnchor(work.area);
    AgentCharacter* c = control.Load(QStringLiteral("merlin"), QStringLiteral("merlin.acs"));
    c->Show();
    c->MoveTo(630, 1);
    c->finishAll();
    c->Speak(QStringLiteral("You have a discharge notice!"));
    QWidget* balloon = work.area->findChild<QWidget*>(QStringLiteral("AgentBalloon"));
    ASSERT_TRUE(balloon);
    EXPECT_FALSE(c->isTuckedAway());
    EXPECT_EQ(c->pos(), QPoint(630, 1));
    EXPECT_FALSE(balloon->isVisible());
    // Watched while it speaks: it stays away.
    c->keepClear();
    EXPECT_FALSE(balloon->isVisible());

    // The boxes below the character go: the balloon shows there, over none.
    for (QWidget* box : std::as_const(work.controls))
        if (box->y() >= 150 && box->y() < 260)
            box->hide();
    processEvents();
    c->keepClear();
    EXPECT_TRUE(balloon->isVisible());
    for (QWidget* box : std::as_const(work.controls))
        if (box->isVisible())
            EXPECT_FALSE(inArea(box, work.area).intersects(balloon->geometry()));

    // The speech over, it goes, and the next watch does not bring it back.
    c->finishAll();
    c->keepClear();
    EXPECT_FALSE(balloon->isVisible());
}
