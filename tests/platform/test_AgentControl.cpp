#include "platform/AgentControl.h"
#include "tests/support/TestSupport.h"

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
    EXPECT_EQ(c->parentWidget(), &window);   // floats over its own window only
    announce(*c);
    c->finishAll();
    EXPECT_EQ(c->pos(), area->mapToGlobal(QPoint(630, 1)));

    window.move(300, 120);
    processEvents();
    EXPECT_EQ(c->pos(), area->mapToGlobal(QPoint(630, 1)));

    // A strip showing above the area pushes it down, and the character with it.
    top->setFixedHeight(140);
    processEvents();
    EXPECT_EQ(c->pos(), area->mapToGlobal(QPoint(630, 1)));
}
