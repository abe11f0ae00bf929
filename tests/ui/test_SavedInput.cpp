// A window that has saved takes nothing more until it says so, and an access key clicks
// its button before the keys typed after it are read.
#include "ui/SavedInput.h"
#include "ui/Forms.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TypeAhead.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Counts what reaches it as the grid engine sees its editor's keys: through a filter
// on the control, ahead of the control itself.
class KeyCounter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            ++keys;
        return false;
    }
    int keys = 0;
};

class frmSaving : public Form {
public:
    frmSaving()
    {
        txtEntry = new QLineEdit(this);
        cmdSave = new QPushButton(QStringLiteral("&Save"), this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(txtEntry);
        layout->addWidget(cmdSave);
        txtEntry->installEventFilter(&counter);
        connect(cmdSave, &QPushButton::clicked, this, [this] { ++saves; });
    }
    QLineEdit* txtEntry;
    QPushButton* cmdSave;
    KeyCounter counter;
    int saves = 0;
};

class SavedInputTest : public DbTest {
protected:
    frmSaving& shown()
    {
        frmSaving& f = Forms::get<frmSaving>();
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.txtEntry->setFocus();
        return f;
    }
};

} // namespace

// Keys, clicks and the access key that come after the save are dropped before any
// filter of the window sees them; a window the saved one owns (its box) still takes its
// own; opened again, the window takes everything as before.
TEST_F(SavedInputTest, AWindowThatHasSavedTakesNothingUntilItIsOpenedAgain)
{
    frmSaving& f = shown();
    auto* box = new QPushButton(QStringLiteral("OK"), &f);
    box->setWindowFlags(Qt::Dialog);
    int answered = 0;
    QObject::connect(box, &QPushButton::clicked, [&] { ++answered; });
    box->show();

    ui::closeInput(&f);
    EXPECT_TRUE(ui::inputClosed(&f));
    typeAhead::key(f.txtEntry, Qt::Key_A, QStringLiteral("a"));
    typeAhead::enterAndClick(&f, f.cmdSave);
    typeAhead::click(box);
    typeAhead::deliver();
    QTest::keyClick(f.txtEntry, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(f.counter.keys, 0);
    EXPECT_EQ(f.txtEntry->text(), QString());
    EXPECT_EQ(f.saves, 0);
    EXPECT_EQ(answered, 1);

    ui::openInput(&f);
    EXPECT_FALSE(ui::inputClosed(&f));
    typeAhead::key(f.txtEntry, Qt::Key_A, QStringLiteral("a"));
    typeAhead::click(f.cmdSave);
    typeAhead::deliver();
    EXPECT_EQ(f.txtEntry->text(), QStringLiteral("a"));
    EXPECT_EQ(f.saves, 1);
}

// A window that stays open on what it saved takes input again once its confirmation is
// over; one that unloaded meanwhile stays closed to its end.
TEST_F(SavedInputTest, InputClosedForAConfirmationOpensAgainUnlessTheWindowUnloaded)
{
    frmSaving& f = shown();
    {
        const ui::InputClosed closed(&f);
        EXPECT_TRUE(ui::inputClosed(&f));
        {
            // A save inside the save leaves the window as the outer one closed it.
            const ui::InputClosed inner(&f);
        }
        EXPECT_TRUE(ui::inputClosed(&f));
    }
    EXPECT_FALSE(ui::inputClosed(&f));

    QPointer<frmSaving> unloading(&f);
    {
        const ui::InputClosed closed(&f);
        f.Unload();
    }
    ASSERT_TRUE(unloading);
    EXPECT_TRUE(ui::inputClosed(unloading));
    typeAhead::click(unloading->cmdSave);
    typeAhead::deliver();
    if (unloading)
        EXPECT_EQ(unloading->saves, 0);
}

// Alt+S clicks Save before the Enter typed right after it is read: that Enter then finds
// a window that has saved, never the grid of one about to save.
TEST_F(SavedInputTest, AnAccessKeyClicksItsButtonAtOnce)
{
    frmSaving& f = shown();
    QObject::connect(f.cmdSave, &QPushButton::clicked, &f, [&f] { ui::closeInput(&f); });
    QTest::keyClick(f.txtEntry, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(f.saves, 1);
    f.counter.keys = 0; // the Alt key's own press went to the box before the save
    typeAhead::enter(&f);
    QTest::qWait(150);
    EXPECT_EQ(f.counter.keys, 0);
    EXPECT_EQ(f.saves, 1);
}
