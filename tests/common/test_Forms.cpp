/*
 * Tests the single-instance form registry with a probe window. Forms::get builds one instance on
 * first use and runs its Form_Load, and unload drops it so the next get builds a fresh one. A
 * modal Show hands the window to the scripted dialog runner, and guarded turns a thrown database
 * error into one critical message.
 */
#include "common/Forms.h"
#include "common/Messages.h"
#include "common/DbError.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>

class frmProbe : public Form {
    Q_OBJECT
public:
    frmProbe()
    {
        chkStat = new QCheckBox(this);
        // toggled fires only on a real change, so clicks counts state changes: setting true, true,
        // then false gives 2.
        connect(chkStat, &QCheckBox::toggled, this, &frmProbe::chkStat_Click);
    }
    void Form_Load() override { ++loads; }
    QCheckBox* chkStat;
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
    // A loads count of 1 here shows this is a new instance, not the one unloaded above.
    EXPECT_EQ(Forms::get<frmProbe>().loads, 1);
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
    // guarded returns false when the callable throws and true when it completes.
    EXPECT_FALSE(guarded([] { throw DbError(QStringLiteral("execute"), QStringLiteral("disk I/O error")); }));
    ASSERT_EQ(messages->shown().size(), 1);
    EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Brevanta"));
    EXPECT_EQ(messages->shown()[0].icon(), int(vbCritical));
    EXPECT_TRUE(guarded([] {}));
}

#include "test_Forms.moc"
