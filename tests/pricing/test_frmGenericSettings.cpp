/*
 * Drives the mark-up rate settings window against the single TbGenericModuleSettings row. store
 * writes the four mark-up flags and one rate text into every rate column, open shows a new window,
 * and save clicks Save and expects the success message. The tests cover loading, the check-box
 * rules that enable or disable the combination boxes in the order they fire, and the fixed order
 * in which missing rates are reported. They also cover key filtering, what Save and Clear write,
 * and the weekend time window. The last ones check that a saved rate reaches ComputeMarkupPrice at
 * once and that Esc leaves the window.
 */
#include "data/Globals.h"
#include "platform/clsCurrentUser.h"
#include "pricing/rules/modMarkup.h"
#include "pricing/rules/modMarkupSettings.h"
#include "pricing/frmGenericSettings.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

using pricing::RateBox;

namespace {

// Labels for failure messages only, in RateBox order: entry i must name the box RateBox(i).
const char* const boxNames[] = {"txtStatRate",       "txtHolidayRate", "txtAfterFivePmRate", "txtHolidayAfterFive",
                                "txtStatAfterFive",  "txtWeekendRate", "txtStatWeekend",     "txtHolidayWeekend",
                                "txtAfterFiveWeekend", "txtMaximumRate"};

} // namespace

class GenericSettingsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Only this one row is inserted, so every later UPDATE and SELECT in the fixture works on
        // it.
        exec(QStringLiteral("INSERT INTO Clinical_Area..TbGenericModuleSettings (AllowSingleRevenue) VALUES (0)"));
        // Save writes this employee code into the audit log, where it is checked as UserID 1001.
        G.CurrentUser = std::make_shared<clsCurrentUser>();
        G.CurrentUser->employeecode = QStringLiteral("1001");
    }

    /// Stores flags (stat, holiday, after five, weekend) and rates, as a save would.
    void store(const char* flags, const QString& rates = QStringLiteral("10"))
    {
        // flags[0] to flags[3] map to stat, holiday, after five and weekend, so "1001" turns stat
        // and weekend on. The same rate text goes into all ten rate columns.
        exec(QStringLiteral("UPDATE Clinical_Area..TbGenericModuleSettings SET isAllowNewStatRate = ?, "
                            "isAllowHolidayRate = ?, isAllowAfterFivePMRate = ?, isAllowWeekendRate = ?, "
                            "STATRATE = ?, HolidayRate = ?, AfterFivePmRate = ?, WeekendRate = ?, "
                            "HolidayAndAfterFivePmRate = ?, HolidayAndWeekend = ?, StatAndAfterFivePmRate = ?, "
                            "StatAndWeekendRate = ?, WeekendAfterFive = ?, MaxMarkupRate = ?"),
             {flags[0] == '1', flags[1] == '1', flags[2] == '1', flags[3] == '1', rates, rates, rates, rates, rates,
              rates, rates, rates, rates, rates});
    }

    Forms::Opened<frmGenericSettings> open()
    {
        auto f = Forms::open<frmGenericSettings>();
        f->show();
        return f;
    }

    QString column(const char* name)
    {
        // Reads one column of the single settings row as text.
        return lookAt(QStringLiteral("SELECT * FROM Clinical_Area..TbGenericModuleSettings")).text(0, QLatin1String(name));
    }

    /// Saves and expects it to go through.
    void save(frmGenericSettings& f)
    {
        messages->expect(QStringLiteral("Data was successfully save."));
        f.cmdSave_Click();
        // No message left pending shows that the success message really appeared.
        EXPECT_EQ(messages->pending(), 0);
    }
};

TEST_F(GenericSettingsTest, OpensOnProgramSettingsWithTheStoredValues)
{
    store("1001", QStringLiteral("15"));
    auto f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Rates"));
    EXPECT_EQ(f->tabSettings->currentWidget(), f->tabProgram);
    // Flags "1001" tick stat and weekend only.
    EXPECT_TRUE(f->chkStatRate->isChecked());
    EXPECT_FALSE(f->chkHolidayRate->isChecked());
    EXPECT_TRUE(f->chkWeekendRate->isChecked());
    for (int i = 0; i < pricing::RateBoxCount; ++i)
        EXPECT_EQ(f->rateBox(RateBox(i))->text(), QStringLiteral("15")) << boxNames[i];
    // The weekend rule showed the weekend box while loading; loading ends with it hidden.
    EXPECT_TRUE(f->picWeekendSetting->isHidden());
}

TEST_F(GenericSettingsTest, EachCheckBoxRuleSeesOnlyTheBoxesSetBeforeIt)
{
    // Loaded flags (stat, holiday, after five, weekend), then clicks by the user; the
    // rate boxes left disabled. A new window has every box enabled and a rule runs only
    // when its box changes state, so boxes no rule touched stay enabled.
    struct Case {
        const char* flags;
        std::vector<QCheckBox* frmGenericSettings::*> clicks;
        std::vector<RateBox> disabled;
    };
    using F = frmGenericSettings;
    // In "0100", only holiday's rule fires on load, and with after five and weekend still unticked
    // it disables the holiday-and-after-five and holiday-and-weekend boxes. In "0000" with two
    // stat clicks, the first click ticks the box and the second clears it, disabling only the stat
    // box.
    const Case cases[] = {
        {"0000", {}, {}},
        {"1000", {}, {}},
        {"0100", {}, {RateBox::HolidayAfterFive, RateBox::HolidayWeekend}},
        {"0010", {}, {RateBox::AfterFiveWeekend, RateBox::HolidayAfterFive}},
        {"0001", {}, {RateBox::HolidayWeekend, RateBox::AfterFiveWeekend}},
        // Holiday's rule ran before after five was ticked; after five's rule then
        // enabled the holiday-and-after-five box.
        {"0110", {}, {RateBox::HolidayWeekend, RateBox::AfterFiveWeekend}},
        {"0101", {}, {RateBox::HolidayAfterFive, RateBox::AfterFiveWeekend}},
        {"1111", {}, {}},
        // Clearing a box disables its rates and combinations.
        {"1111", {&F::chkAfterFivePmRate}, {RateBox::AfterFive, RateBox::AfterFiveWeekend, RateBox::HolidayAfterFive}},
        {"1111", {&F::chkWeekendRate},
         {RateBox::Weekend, RateBox::HolidayWeekend, RateBox::StatWeekend, RateBox::AfterFiveWeekend}},
        {"1111", {&F::chkStatRate}, {RateBox::Stat}},
        {"0000", {&F::chkStatRate, &F::chkStatRate}, {RateBox::Stat}},
        // Ticking again sees the boxes as they are now.
        {"1111", {&F::chkHolidayRate, &F::chkWeekendRate, &F::chkHolidayRate},
         {RateBox::Weekend, RateBox::HolidayWeekend, RateBox::StatWeekend, RateBox::AfterFiveWeekend}},
    };
    for (const Case& c : cases) {
        store(c.flags);
        // Each case stores its flags before opening, so the rules run while loading and again for
        // every click that follows.
        auto f = open();
        for (auto chk : c.clicks)
            QTest::mouseClick((*f).*chk, Qt::LeftButton);
        for (int i = 0; i < pricing::RateBoxCount; ++i) {
            // A box absent from the case's disabled list must be enabled.
            const bool expectDisabled = std::find(c.disabled.begin(), c.disabled.end(), RateBox(i)) != c.disabled.end();
            EXPECT_EQ(f->rateBox(RateBox(i))->isEnabled(), !expectDisabled)
                << c.flags << " after " << c.clicks.size() << " clicks: " << boxNames[i];
        }
    }
}

TEST_F(GenericSettingsTest, ValidationAsksForEachMissingRateInOrder)
{
    // All four flags are stored off and the rates empty; ticking all four below then makes every
    // rate box subject to the check.
    store("0000", QString());
    auto f = open();
    // Ticked in an order other than the checks' own.
    for (QCheckBox* chk : {f->chkWeekendRate, f->chkAfterFivePmRate, f->chkHolidayRate, f->chkStatRate})
        QTest::mouseClick(chk, Qt::LeftButton);
    // The boxes are emptied after the ticks, so no loaded value plays a part.
    for (int i = 0; i < pricing::RateBoxCount; ++i)
        f->rateBox(RateBox(i))->clear();

    // Each Save stops at the first empty box in RateBox order, shows that box's message as a
    // critical Warning and puts focus on it. Filling the box with i+1 lets the next Save reach the
    // next box.
    for (int i = 0; i < pricing::RateBoxCount; ++i) {
        const auto box = RateBox(i);
        messages->expect(pricing::rateMessage(box));
        f->cmdSave_Click();
        ASSERT_EQ(messages->pending(), 0) << boxNames[i];
        EXPECT_EQ(messages->shown().last().icon(), vbCritical);
        EXPECT_EQ(messages->shown().last().title, QStringLiteral("Warning"));
        EXPECT_EQ(f->focusWidget(), f->rateBox(box)) << boxNames[i];
        // The flags already read "1" while validation is failing, so ticking sets them before any
        // save.
        EXPECT_EQ(f->StatRateFlag(), QStringLiteral("1"));
        EXPECT_EQ(f->WeekendRateFlag(), QStringLiteral("1"));
        f->rateBox(box)->setText(QString::number(i + 1));
    }
    EXPECT_EQ(column("isAllowNewStatRate"), QStringLiteral("0")); // nothing saved on the way
    save(*f);
    processEvents();
    // A successful save closes the window, which empties the handle.
    EXPECT_FALSE(f);
}

TEST_F(GenericSettingsTest, OnlyTickedMarkUpsRatesAreCheckedAndAStoredFractionElsewhereSaves)
{
    store("1000", QStringLiteral("7.5"));   // an older program stored fractions
    auto f = open();
    EXPECT_EQ(f->txtHolidayRate->text(), QStringLiteral("7.5"));
    // Stat is ticked: its box is checked, the holiday box (not ticked) is not.
    messages->expect(QStringLiteral("Please enter a valid Stat rate."));
    // Save is refused at the stat box, whose 7.5 fails the check. Once the box reads 12, the save
    // goes through and writes the unticked holiday box's 7.5 back unchanged.
    f->cmdSave_Click();
    f->txtStatRate->setText(QStringLiteral("12"));
    save(*f);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT HolidayRate FROM Clinical_Area..TbGenericModuleSettings")).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT STATRATE FROM Clinical_Area..TbGenericModuleSettings")).toDouble(), 12);
}

TEST_F(GenericSettingsTest, PastedTextPastTheKeyRuleIsRefusedWithThatBoxsMessage)
{
    store("1000", QStringLiteral("10"));
    auto f = open();
    // 120 has three digits, which typing could not put into this box; Save refuses it, and the
    // stored holiday rate staying 10 shows that nothing was written.
    f->txtStatRate->setText(QStringLiteral("120"));
    messages->expect(QStringLiteral("Please enter a valid Stat rate."));
    f->cmdSave_Click();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT HolidayRate FROM Clinical_Area..TbGenericModuleSettings")).toDouble(), 10);
}

TEST_F(GenericSettingsTest, RateBoxesTakeDigitsOnlyAndTwoOfThemButTheAfterFiveBox)
{
    store("1111", QString());
    auto f = open();
    f->tabSettings->setCurrentWidget(f->tabRates);
    // From "1.5%a7" only the 1 and the 5 stay: the punctuation and the letter are refused, and so
    // is the 7 as a third digit.
    QTest::keyClicks(f->txtStatRate, QStringLiteral("1.5%a7"));
    EXPECT_EQ(f->txtStatRate->text(), QStringLiteral("15")); // the third digit is refused too
    QTest::keyClick(f->txtStatRate, Qt::Key_Backspace);
    QTest::keyClicks(f->txtStatRate, QStringLiteral("9"));
    EXPECT_EQ(f->txtStatRate->text(), QStringLiteral("19"));
    f->txtStatRate->selectAll();
    QTest::keyClicks(f->txtStatRate, QStringLiteral("3"));
    EXPECT_EQ(f->txtStatRate->text(), QStringLiteral("3")); // typing over a selection
    // The after-five box takes a third digit where the stat box does not.
    QTest::keyClicks(f->txtAfterFivePmRate, QStringLiteral("150"));
    EXPECT_EQ(f->txtAfterFivePmRate->text(), QStringLiteral("150"));
}

TEST_F(GenericSettingsTest, SaveStoresTheSixteenValuesWithEmptyRatesAsZeroAndAnAuditLine)
{
    store("0000", QString());
    auto f = open();
    QTest::mouseClick(f->chkStatRate, Qt::LeftButton);
    QTest::mouseClick(f->chkWeekendRate, Qt::LeftButton);
    EXPECT_FALSE(f->picWeekendSetting->isHidden());
    EXPECT_EQ(f->dtStartTime->time(), QTime(12, 0, 0)); // nothing stored: noon round to noon
    EXPECT_EQ(f->dtEndTime->time(), QTime(11, 59, 59));
    // The window runs from evening to the next morning, with the start later than the end, and OK
    // still accepts it.
    f->dtStartTime->setTime(QTime(18, 0, 0));
    f->dtEndTime->setTime(QTime(6, 0, 0));
    // OK keeps the chosen start time, read back as text, and hides the weekend panel again.
    f->cmdOk_Click();
    EXPECT_EQ(f->WeekendStartText(), QStringLiteral("18:00:00"));
    EXPECT_TRUE(f->picWeekendSetting->isHidden());
    f->txtStatRate->setText(QStringLiteral("25"));
    f->txtWeekendRate->setText(QStringLiteral("15"));
    f->txtStatWeekend->setText(QStringLiteral("35"));
    f->txtMaximumRate->setText(QStringLiteral("40"));
    save(*f);

    // Holiday and after five were never ticked, and every combination box was left empty; all of
    // these are expected to be saved as 0.
    const std::pair<const char*, const char*> columns[] = {
        {"isAllowNewStatRate", "1"}, {"isAllowHolidayRate", "0"}, {"isAllowAfterFivePMRate", "0"},
        {"isAllowWeekendRate", "1"}, {"STATRATE", "25"}, {"HolidayRate", "0"}, {"AfterFivePmRate", "0"},
        {"WeekendRate", "15"}, {"MaxMarkupRate", "40"}, {"StatAndAfterFivePmRate", "0"},
        {"StatAndWeekendRate", "35"}, {"HolidayAndWeekend", "0"}, {"HolidayAndAfterFivePmRate", "0"},
        {"WeekendAfterFive", "0"}};
    const Recordset rs = lookAt(QStringLiteral("SELECT * FROM Clinical_Area..TbGenericModuleSettings"));
    for (const auto& [name, value] : columns)
        EXPECT_DOUBLE_EQ(rs.number(0, QLatin1String(name)), QString::fromLatin1(value).toDouble()) << name;
    // Only the time part of the stored date values is compared.
    EXPECT_EQ(rs.date(0, QStringLiteral("dtWeekendStartMarkup")).time(), QTime(18, 0, 0));
    EXPECT_EQ(rs.date(0, QStringLiteral("dtWeekendEndMarkup")).time(), QTime(6, 0, 0));

    const Recordset audit = lookAt(QStringLiteral("SELECT * FROM Clinical_Area..tbGenericUserLogs"));
    // A single save writes exactly one audit row.
    ASSERT_EQ(audit.RecordCount(), 1);
    EXPECT_EQ(audit.text(0, QStringLiteral("UserID")), QStringLiteral("1001"));
    EXPECT_TRUE(audit.text(0, QStringLiteral("Remarks")).startsWith(QStringLiteral("Save Mark-up Rate Settings")));
}

TEST_F(GenericSettingsTest, AStoredWeekendWindowSurvivesASaveThatDidNotTouchIt)
{
    // With and without the weekend flag, a save that never opens the weekend panel writes the
    // stored 18:00 to 06:00 window back unchanged.
    for (const char* flags : {"1000", "1001"}) {
        store(flags, QStringLiteral("10"));
        exec(QStringLiteral("UPDATE Clinical_Area..TbGenericModuleSettings SET dtWeekendStartMarkup = '1900-01-01 18:00:00', "
                            "dtWeekendEndMarkup = '1900-01-01 06:00:00'"));
        auto f = open();
        EXPECT_EQ(f->dtStartTime->time(), QTime(18, 0, 0)) << flags;
        f->txtStatRate->setText(QStringLiteral("30"));
        save(*f);
        const Recordset rs = lookAt(QStringLiteral("SELECT * FROM Clinical_Area..TbGenericModuleSettings"));
        EXPECT_EQ(rs.date(0, QStringLiteral("dtWeekendStartMarkup")).time(), QTime(18, 0, 0)) << flags;
        EXPECT_EQ(rs.date(0, QStringLiteral("dtWeekendEndMarkup")).time(), QTime(6, 0, 0)) << flags;
        EXPECT_DOUBLE_EQ(rs.number(0, QStringLiteral("STATRATE")), 30) << flags;
    }
}

TEST_F(GenericSettingsTest, ClearKeepsTheStatAndWeekendRatesAndExitSavesNothing)
{
    store("1111", QStringLiteral("12"));
    auto f = open();
    // Clear unticks all four boxes and empties every rate box except stat, weekend,
    // stat-and-weekend and stat-after-five.
    f->cmdClear_Click();
    for (QCheckBox* chk : {f->chkStatRate, f->chkHolidayRate, f->chkAfterFivePmRate, f->chkWeekendRate})
        EXPECT_FALSE(chk->isChecked());
    for (int i = 0; i < pricing::RateBoxCount; ++i) {
        const auto b = RateBox(i);
        const bool kept = b == RateBox::Stat || b == RateBox::Weekend || b == RateBox::StatWeekend || b == RateBox::StatAfterFive;
        EXPECT_EQ(f->rateBox(b)->text(), kept ? QStringLiteral("12") : QString()) << boxNames[i];
    }
    EXPECT_TRUE(f->picWeekendSetting->isHidden());
    // Exit closes the window without writing anything, as the holiday flag still stored as 1 and
    // the empty message list show.
    f->cmdExit_Click();
    processEvents();
    EXPECT_FALSE(f);
    EXPECT_EQ(column("isAllowHolidayRate"), QStringLiteral("1"));
    EXPECT_EQ(messages->shown().size(), 0);
}

TEST_F(GenericSettingsTest, ANewStatRateIsUsedByTheNextPricingWithoutARestart)
{
    store("1100", QStringLiteral("10"));
    exec(QStringLiteral("INSERT INTO Build_File..tbCoHoliday (HolidayDate, Holiday) VALUES ('2026-03-10', 'Test day')"));
    // With the holiday row in place, 200 is priced at the stored holiday rate of 10, giving 220.
    EXPECT_EQ(ComputeMarkupPrice(data::Money::fromPesos(200), QString()), data::Money::fromPesos(220));
    auto f = open();
    f->txtStatRate->setText(QStringLiteral("35"));
    f->txtHolidayRate->setText(QStringLiteral("25"));
    save(*f);
    EXPECT_DOUBLE_EQ(pricing::loadStatRates().STATRATE, 35);
    // After holiday 25 is saved, 200 gives 250, so the next pricing reads the new settings rather
    // than the values loaded earlier.
    EXPECT_EQ(ComputeMarkupPrice(data::Money::fromPesos(200), QString()), data::Money::fromPesos(250));
}

TEST_F(GenericSettingsTest, EscLeavesTheWindowAsItsCloseBoxDoes)
{
    auto f = open();
    dialogs->expect(QStringLiteral("frmGenericSettings"), [](QWidget* w) {
        auto* s = static_cast<frmGenericSettings*>(w);
        s->txtStatRate->setFocus();
        QTest::keyClick(s->txtStatRate, Qt::Key_Escape);
        EXPECT_FALSE(s->isVisible());
    });
    // Show(true) brings the window up and hands it to the handler above, which presses Esc in the
    // stat box; no pending handler afterwards shows that it ran.
    f->Show(true);
    EXPECT_EQ(dialogs->pending(), 0);
}
