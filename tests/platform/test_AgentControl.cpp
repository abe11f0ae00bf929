#include "platform/AgentControl.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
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
