#include "ui/Forms.h"
#include "ui/Events.h"
#include "ui/TypedKeys.h"
#include "data/Messages.h"
#include "data/AppError.h"
#include "data/DbError.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class frmProbe : public Form {
    Q_OBJECT
public:
    frmProbe()
    {
        chkStat = new QCheckBox(this);
        connect(chkStat, &QCheckBox::toggled, this, &frmProbe::chkStat_Click);
    }
    void Form_Load() override
    {
        ++loads;
        if (failLoad)
            throw AppError(QStringLiteral("no such window"));
    }
    QCheckBox* chkStat;
    bool failLoad = false;
    int loads = 0;
    int clicks = 0;
public Q_SLOTS:
    void chkStat_Click() { ++clicks; }
};

class FormsTest : public DbTest {};

TEST_F(FormsTest, OneInstanceCreatedOnFirstUseAndRecreatedAfterUnload)
{
    EXPECT_FALSE(Forms::isLoaded<frmProbe>());
    frmProbe& a = Forms::get<frmProbe>();
    EXPECT_EQ(a.loads, 1);
    EXPECT_EQ(&Forms::get<frmProbe>(), &a);
    EXPECT_EQ(a.loads, 1);
    Forms::unload<frmProbe>();
    EXPECT_FALSE(Forms::isLoaded<frmProbe>());
    processEvents();
    EXPECT_EQ(Forms::get<frmProbe>().loads, 1);
}

// A window whose load fails is not left loaded half made: the error reaches the user,
// and the next use makes and loads the window afresh.
TEST_F(FormsTest, AProgramWideWindowWhoseLoadFailsIsNotLeftLoaded)
{
    messages->expect(QStringLiteral("no such window"));
    EXPECT_FALSE(ui::deliver([] { Forms::get<frmProbe>([](frmProbe& w) { w.failLoad = true; }); }));
    EXPECT_FALSE(Forms::isLoaded<frmProbe>());
    EXPECT_TRUE(Forms::loaded().isEmpty());
    frmProbe& again = Forms::get<frmProbe>();
    EXPECT_EQ(again.loads, 1);
    EXPECT_FALSE(again.failLoad);
    processEvents();
    EXPECT_TRUE(Forms::isLoaded<frmProbe>());
}

TEST_F(FormsTest, SettingACheckBoxRunsItsClickOnlyWhenTheStateChanges)
{
    frmProbe& f = Forms::get<frmProbe>();
    f.chkStat->setChecked(true);
    f.chkStat->setChecked(true);
    EXPECT_EQ(f.clicks, 1);
    f.chkStat->setChecked(false);
    EXPECT_EQ(f.clicks, 2);
}

TEST_F(FormsTest, ModalWindowsRunThroughTheScriptedRunner)
{
    bool driven = false;
    dialogs->expect(QStringLiteral("frmProbe"), [&](QWidget* w) {
        driven = true;
        static_cast<frmProbe*>(w)->chkStat->setChecked(true);
    });
    Forms::get<frmProbe>().Show(true);
    EXPECT_TRUE(driven);
    EXPECT_EQ(Forms::get<frmProbe>().clicks, 1);
    EXPECT_FALSE(Forms::get<frmProbe>().isVisible());
}

TEST_F(FormsTest, HandlerFailuresReachTheUserAsAMessage)
{
    messages->expect(QStringLiteral("disk I/O error"));
    EXPECT_FALSE(ui::deliver([] { throw DbError(QStringLiteral("execute"), QStringLiteral("disk I/O error")); }));
    ASSERT_EQ(messages->shown().size(), 1);
    EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Brevanta"));
    EXPECT_EQ(messages->shown()[0].icon(), int(vbCritical));
    EXPECT_TRUE(ui::deliver([] {}));

    // A poll the user did not start tells without the error icon, or not at all.
    messages->expect(QStringLiteral("network gone"));
    EXPECT_FALSE(ui::deliver([] { throw AppError(QStringLiteral("network gone")); }, ui::Told::Plain));
    EXPECT_FALSE(ui::deliver([] { throw AppError(QStringLiteral("network gone")); }, ui::Told::Quietly));
    ASSERT_EQ(messages->shown().size(), 2);
    EXPECT_EQ(messages->shown()[1].icon(), 0);

    // A handler reached from an event filter gets the key by reference and may replace it.
    struct Keys : QObject {
        void txtName_KeyPress(int& keyAscii) { keyAscii = 0; }
    } keys;
    int key = 'a';
    EXPECT_TRUE(ui::deliver(&keys, &Keys::txtName_KeyPress, key));
    EXPECT_EQ(key, 0);
}

TEST_F(FormsTest, WiredHandlersTakeTheSignalsArgumentsTheyWantAndFailAsAMessage)
{
    QPushButton button;
    QLineEdit box;
    struct Handlers : QObject {
        int clicks = 0;
        QString typed;
        void cmdOK_Click() { ++clicks; }
        void txtName_Change(const QString& text) { typed = text; }
        void cmdFail_Click() { throw DbError(QStringLiteral("execute"), QStringLiteral("deadlock victim")); }
    } h;
    ui::on(&button, &QPushButton::clicked, &h, &Handlers::cmdOK_Click);
    ui::on(&box, &QLineEdit::textChanged, &h, &Handlers::txtName_Change);
    button.click();
    box.setText(QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(h.clicks, 1);
    EXPECT_EQ(h.typed, QStringLiteral("DELA CRUZ"));

    // The failure stops at the handler: the user reads it, the program goes on.
    QPushButton failing;
    ui::on(&failing, &QPushButton::clicked, &h, &Handlers::cmdFail_Click);
    messages->expect(QStringLiteral("deadlock victim"));
    failing.click();
    int lambdaRuns = 0;
    ui::on(&failing, &QPushButton::pressed, &h, [&] { ++lambdaRuns; });
    messages->expect(QStringLiteral("deadlock victim"));
    failing.click();
    EXPECT_EQ(lambdaRuns, 1);
}

TEST_F(FormsTest, AWindowOpenedForOneUseIsLoadedLikeTheProgramWideOneAndUnloadedAfter)
{
    QPointer<frmProbe> kept;
    {
        auto f = Forms::open<frmProbe>([](frmProbe& w) { w.chkStat->setChecked(true); });
        EXPECT_EQ(f->loads, 1);
        EXPECT_EQ(f->clicks, 1); // prepared before the load handler ran
        EXPECT_FALSE(Forms::isLoaded<frmProbe>()) << "not the program-wide instance";
        kept = f.get();
    }
    processEvents();
    EXPECT_TRUE(kept.isNull());

    // A load that fails takes its window with it and reaches the handler boundary.
    messages->expect(QStringLiteral("no such window"));
    EXPECT_FALSE(ui::deliver([] { Forms::open<frmProbe>([](frmProbe& w) { w.failLoad = true; }); }));
}


namespace {

// A dialog with a typed box (its own key handler), a plain box, and three buttons.
class frmKeys : public Form {
public:
    frmKeys()
    {
        txtCode = new QLineEdit(this);
        txtPlain = new QLineEdit(this);
        cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
        cmdOther = new QPushButton(QStringLiteral("&Other"), this);
        cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
        ui::onKeyPress(txtCode, this, [this](int& k) { typed << k; });
        for (QPushButton* b : {cmdOk, cmdOther, cmdCancel})
            connect(b, &QPushButton::clicked, this, [this, b] { pressed << b->text(); });
    }
    QLineEdit* txtCode;
    QLineEdit* txtPlain;
    QPushButton* cmdOk;
    QPushButton* cmdOther;
    QPushButton* cmdCancel;
    QList<int> typed;
    QStringList pressed;
};

} // namespace

TEST_F(FormsTest, EscPressesTheCancelButtonEnterTheFocusedOrTheDefaultButton)
{
    struct Case {
        const char* what;
        bool withCancel;
        bool withDefault;
        int focus; // 0 typed box, 1 plain box, 2 Ok, 3 Other
        Qt::Key key;
        QStringList pressed;
        QList<int> typed;
    };
    const QList<Case> cases = {
        {"Esc in the plain box", true, false, 1, Qt::Key_Escape, {"&Cancel"}, {}},
        {"Esc in a typed box: not the box's", true, false, 0, Qt::Key_Escape, {"&Cancel"}, {}},
        {"Esc on a button", true, false, 3, Qt::Key_Escape, {"&Cancel"}, {}},
        {"Esc without a cancel button", false, false, 1, Qt::Key_Escape, {}, {}},
        {"Esc in a typed box without one: the box's", false, false, 0, Qt::Key_Escape, {}, {27}},
        {"Enter on a focused button", true, false, 3, Qt::Key_Return, {"&Other"}, {}},
        {"keypad Enter on a focused button", true, false, 2, Qt::Key_Enter, {"&Ok"}, {}},
        {"Enter on another button than the default", true, true, 3, Qt::Key_Return, {"&Other"}, {}},
        {"Enter in the plain box: the default button", true, true, 1, Qt::Key_Return, {"&Ok"}, {}},
        {"Enter in the plain box without one", true, false, 1, Qt::Key_Return, {}, {}},
        {"Enter in a typed box stays the box's", true, true, 0, Qt::Key_Return, {}, {13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmKeys f;
        if (c.withCancel)
            f.setCancelButton(f.cmdCancel);
        f.cmdOk->setDefault(c.withDefault);
        f.show();
        QWidget* focus[] = {f.txtCode, f.txtPlain, f.cmdOk, f.cmdOther};
        focus[c.focus]->setFocus();
        QTest::keyClick(focus[c.focus], c.key);
        EXPECT_EQ(f.pressed, c.pressed);
        EXPECT_EQ(f.typed, c.typed);
    }
}

TEST_F(FormsTest, EscRunsTheCancelActionOfAWindowWithoutACancelButtonAndNotADisabledOne)
{
    frmKeys f;
    int left = 0;
    f.setCancelAction([&] { ++left; });
    f.show();
    QTest::keyClick(f.txtPlain, Qt::Key_Escape);
    EXPECT_EQ(left, 1);

    f.setCancelButton(f.cmdCancel);
    f.cmdCancel->setEnabled(false);
    QTest::keyClick(f.txtPlain, Qt::Key_Escape);
    EXPECT_TRUE(f.pressed.isEmpty());
    EXPECT_EQ(left, 1);
}

TEST_F(FormsTest, ADialogOpensCentredOnItsOwnerAndWholeOnTheScreen)
{
    QWidget owner;
    owner.setGeometry(100, 80, 900, 600);
    auto* box = new QLineEdit(&owner);
    owner.show();
    processEvents();

    // Named by any of its controls, the owner is that control's window.
    frmKeys dialog;
    dialog.resize(300, 200);
    ui::centreOn(&dialog, box);
    // Centred with its frame, which it takes to be as wide as its owner's.
    const QRect ownerFrame = owner.frameGeometry(), ownerInside = owner.geometry();
    const QMargins frame(ownerInside.left() - ownerFrame.left(), ownerInside.top() - ownerFrame.top(),
                         ownerFrame.right() - ownerInside.right(), ownerFrame.bottom() - ownerInside.bottom());
    EXPECT_EQ(QRect(dialog.pos(), dialog.size().grownBy(frame)).center(), ownerFrame.center());

    // An owner near the screen's edge: the dialog stays whole on the screen.
    const QRect screen = owner.screen()->availableGeometry();
    owner.move(screen.right() - 200, screen.bottom() - 100);
    processEvents();
    frmKeys edge;
    edge.resize(300, 200);
    ui::centreOn(&edge, &owner);
    EXPECT_TRUE(screen.contains(QRect(edge.pos(), edge.size()))) << edge.pos().x() << "," << edge.pos().y();
    EXPECT_EQ(ui::ownerWindow(box), &owner);
}

// A modeless window shown for an owner opens centred on it too (the revenue chooser over
// the main window); one shown for no owner is left where it was put.
TEST_F(FormsTest, AModelessWindowShownForAnOwnerOpensCentredOnIt)
{
    QWidget owner;
    owner.setGeometry(100, 80, 900, 600);
    owner.show();
    processEvents();

    frmKeys chooser;
    chooser.resize(300, 200);
    chooser.Show(false, &owner);
    // Centred with its frame, which it takes to be as wide as its owner's.
    const QRect ownerFrame = owner.frameGeometry(), ownerInside = owner.geometry();
    const QMargins frame(ownerInside.left() - ownerFrame.left(), ownerInside.top() - ownerFrame.top(),
                         ownerFrame.right() - ownerInside.right(), ownerFrame.bottom() - ownerInside.bottom());
    EXPECT_EQ(QRect(chooser.pos(), chooser.size().grownBy(frame)).center(), ownerFrame.center());

    frmKeys free;
    free.setGeometry(10, 20, 300, 200);
    free.Show();
    EXPECT_EQ(free.geometry().topLeft(), QPoint(10, 20));
}

#include "test_Forms.moc"

TEST_F(FormsTest, EscClosesADialogShownModallyThatHasNoCancelButton)
{
    // As its close box would: the window unloads; shown without waiting for an answer,
    // the same window leaves Esc to its boxes.
    QPointer<frmKeys> modal(new frmKeys);
    // (a window class without its own meta-object is run as a Form)
    dialogs->expect(QStringLiteral("Form"), [](QWidget* w) {
        auto* f = static_cast<frmKeys*>(w);
        f->txtPlain->setFocus();
        QTest::keyClick(f->txtPlain, Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
    });
    modal->Show(true);
    processEvents();
    EXPECT_TRUE(modal.isNull());

    frmKeys plain;
    plain.Show();
    QTest::keyClick(plain.txtCode, Qt::Key_Escape);
    EXPECT_TRUE(plain.isVisible());
    EXPECT_EQ(plain.typed, QList<int>{27});
}

// A dialog shown by the program's runner keeps the size it opens at, so that the window
// manager draws no resize border under its buttons: one sized by its controls follows
// them as a row is shown, one opened at its design's size stays at it; a window marked
// sizable stays resizable.
TEST_F(FormsTest, ADialogShownModallyKeepsItsSizeAndFollowsItsControls)
{
    DialogRunner* scripted = setDialogRunner(nullptr);
    struct Seen {
        QSize min, max, size;
    };
    auto runShowing = [](QWidget& w, const std::function<void()>& whileOpen) {
        Seen seen;
        QTimer::singleShot(0, &w, [&] {
            whileOpen();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            seen = {w.minimumSize(), w.maximumSize(), w.size()};
            w.hide();
        });
        showModal(&w);
        return seen;
    };

    frmKeys byControls;
    auto* layout = new QVBoxLayout(&byControls);
    auto* extra = new QLabel(QStringLiteral("a row shown later"), &byControls);
    extra->setMinimumHeight(120);
    extra->hide();
    layout->addWidget(byControls.txtCode);
    layout->addWidget(extra);
    const Seen grown = runShowing(byControls, [&] { extra->show(); });
    EXPECT_EQ(grown.min, grown.max);
    EXPECT_GE(grown.size.height(), 120) << "the dialog makes room for the row shown";

    frmKeys designed;
    designed.resize(420, 260);
    const Seen fixed = runShowing(designed, [] {});
    EXPECT_EQ(fixed.min, QSize(420, 260));
    EXPECT_EQ(fixed.max, QSize(420, 260));

    frmKeys sizable;
    sizable.resize(420, 260);
    ui::setSizableWhenModal(&sizable);
    const Seen free = runShowing(sizable, [] {});
    EXPECT_NE(free.min, free.max);

    setDialogRunner(scripted);
}
