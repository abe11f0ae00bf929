/*
 * Edits the stored mark-up settings: four mark-ups (stat, holiday, after five and weekend), each
 * with a tick and a whole-percentage rate, six combination rates, a weekend start and end time,
 * and an "Allow Zero On Hand" box on a second tab. Form_Load fills the boxes from
 * pricing::loadMarkupSettings. The ticks' toggled handlers enable only the rate boxes whose
 * mark-ups are ticked, and ticking Weekend shows the time pickers, whose OK keeps their times as
 * text. Save builds a pricing::RateEntry, stops at the first problem pricing::firstRateProblem
 * reports, and otherwise saves the values with the logged-in employee and closes.
 */
#include "pricing/frmGenericSettings.h"

#include "data/Globals.h"
#include "data/Messages.h"
#include "platform/clsCurrentUser.h"
#include "ui/Events.h"
#include "ui/Layout.h"
#include "ui/TypedKeys.h"
#include "ui/SavedInput.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

using pricing::RateBox;

namespace {

// One format serves both the pickers' display and the text the weekend times are kept in, so a
// kept time can be parsed back by setWeekendPickers.
const QString timeFormat = QStringLiteral("HH:mm:ss");
// The weekend window the pickers show until one is stored or taken: noon round to
// noon, the whole weekend.
const QTime defaultStart(12, 0, 0);
const QTime defaultEnd(11, 59, 59);

// Rates are whole percentages: control keys (Backspace, Enter) pass, digits pass,
// everything else is swallowed.
void rateKey(int& keyAscii)
{
    // Codes below 32 are control keys such as Backspace (8) and Enter (13), and always pass.
    if (keyAscii < 32)
        return;
    // Any key outside '0' to '9' becomes 0: '7' passes, while '.' and '-' are dropped, so a rate
    // can never be fractional or negative when typed.
    if (keyAscii < '0' || keyAscii > '9')
        keyAscii = 0;
}

QLineEdit* rateEdit(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    // Every rate box is 600 twips wide and right-aligned, like a column of numbers.
    e->setFixedWidth(ui::twips(600, parent));
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLabel* percent(QWidget* parent) { return new QLabel(QStringLiteral("%"), parent); }

} // namespace

frmGenericSettings::frmGenericSettings(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmGenericSettings"));
    setWindowTitle(QStringLiteral("Rates"));

    buildHeading();
    buildRates();
    buildWeekendSetting();
    // The Rate Settings tab: the rates, their note and the weekend box under them.
    auto* rates = new QVBoxLayout(tabRates);
    rates->addWidget(fraGeneric);
    rates->addWidget(lblNote);
    rates->addWidget(picWeekendSetting);
    rates->addStretch();
    buildProgramSettings();
    QHBoxLayout* buttons = buildButtons();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(tabSettings);
    layout->addLayout(buttons);

    // The window opens on the Program Settings tab, not on the rates.
    tabSettings->setCurrentWidget(tabProgram);
    // One tab order runs across both tabs, from the rates and the weekend pickers through to the
    // buttons.
    ui::tabOrder({tabSettings, chkStatRate, txtStatRate, chkHolidayRate, txtHolidayRate, chkAfterFivePmRate,
                  txtAfterFivePmRate, chkWeekendRate, txtWeekendRate, txtHolidayWeekend, txtHolidayAfterFive,
                  txtStatWeekend, txtStatAfterFive, txtAfterFiveWeekend, txtMaximumRate, dtStartTime, dtEndTime,
                  cmdOk, chkOnHand, cmdClear, cmdSave, cmdExit});
    wireEvents();
}

void frmGenericSettings::buildHeading()
{
    lblTitle = new QLabel(QStringLiteral("System Settings and Mark-up Rates"), this);
    QFont heading = lblTitle->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    lblTitle->setFont(heading);

    tabSettings = new QTabWidget(this);
    // The pages are created without a parent; addTab gives them the tab widget as parent.
    tabRates = new QWidget;
    tabProgram = new QWidget;
    tabSettings->addTab(tabRates, QStringLiteral("Rate Settings"));
    tabSettings->addTab(tabProgram, QStringLiteral("Program Settings"));
}

void frmGenericSettings::buildRates()
{
    // Rate Settings: the four mark-ups with their rates, and their combinations.
    fraGeneric = new QGroupBox(QStringLiteral("Generic System Settings"), tabRates);
    chkStatRate = new QCheckBox(QStringLiteral("Stat Rate"), fraGeneric);
    chkHolidayRate = new QCheckBox(QStringLiteral("Holiday Rate"), fraGeneric);
    chkAfterFivePmRate = new QCheckBox(QStringLiteral("After Five Pm Rate"), fraGeneric);
    chkWeekendRate = new QCheckBox(QStringLiteral("Weekend Rate"), fraGeneric);
    txtStatRate = rateEdit(fraGeneric);
    txtHolidayRate = rateEdit(fraGeneric);
    txtAfterFivePmRate = rateEdit(fraGeneric);
    txtWeekendRate = rateEdit(fraGeneric);

    fraCombinations = new QGroupBox(QStringLiteral("Combinations of Rates"), fraGeneric);
    txtHolidayWeekend = rateEdit(fraCombinations);
    txtHolidayAfterFive = rateEdit(fraCombinations);
    txtStatWeekend = rateEdit(fraCombinations);
    txtStatAfterFive = rateEdit(fraCombinations);
    txtAfterFiveWeekend = rateEdit(fraCombinations);
    txtMaximumRate = rateEdit(fraCombinations);

    auto* mainRates = new QGridLayout;
    const QList<std::pair<QCheckBox*, QLineEdit*>> ticked = {
        {chkStatRate, txtStatRate}, {chkHolidayRate, txtHolidayRate}, {chkAfterFivePmRate, txtAfterFivePmRate},
        {chkWeekendRate, txtWeekendRate}};
    for (int r = 0; r < ticked.size(); ++r) {
        mainRates->addWidget(ticked[r].first, r, 0);
        mainRates->addWidget(ticked[r].second, r, 1);
        mainRates->addWidget(percent(fraGeneric), r, 2);
    }
    // The stretching empty column 3 keeps the tick and rate columns packed to the left.
    mainRates->setColumnStretch(3, 1);

    auto* combos = new QGridLayout(fraCombinations);
    const QList<std::pair<const char*, QLineEdit*>> combinations = {
        {"Holiday and Weekend Rate", txtHolidayWeekend},
        {"Holiday and After Five PM Rate", txtHolidayAfterFive},
        {"Stat And Weekend Rate", txtStatWeekend},
        {"Stat And After 5PM Rate", txtStatAfterFive},
        {"After Five PM and Weekend Rate", txtAfterFiveWeekend},
        {"Maximum Rate", txtMaximumRate}};
    for (int r = 0; r < combinations.size(); ++r) {
        combos->addWidget(new QLabel(QString::fromLatin1(combinations[r].first), fraCombinations), r, 0);
        combos->addWidget(combinations[r].second, r, 1);
        combos->addWidget(percent(fraCombinations), r, 2);
    }
    combos->setColumnStretch(0, 1);

    auto* generic = new QHBoxLayout(fraGeneric);
    generic->addLayout(mainRates, 1);
    generic->addWidget(fraCombinations, 2);

    lblNote = new QLabel(QStringLiteral("**Maximum Rate is any combination of three rates."), tabRates);
}

void frmGenericSettings::buildWeekendSetting()
{
    // The weekend window, shown while the weekend mark-up is being ticked.
    picWeekendSetting = new QFrame(tabRates);
    picWeekendSetting->setFrameShape(QFrame::StyledPanel);
    // The dialog keeps its size while the weekend box comes and goes.
    QSizePolicy keep = picWeekendSetting->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    picWeekendSetting->setSizePolicy(keep);
    dtStartTime = new QTimeEdit(defaultStart, picWeekendSetting);
    dtEndTime = new QTimeEdit(defaultEnd, picWeekendSetting);
    for (QTimeEdit* t : {dtStartTime, dtEndTime})
        t->setDisplayFormat(timeFormat);
    cmdOk = new QPushButton(QStringLiteral("OK"), picWeekendSetting);
    auto* weekend = new QHBoxLayout(picWeekendSetting);
    weekend->addWidget(new QLabel(QStringLiteral("Mark Up Start Time:"), picWeekendSetting));
    weekend->addWidget(dtStartTime);
    // A 240-twip gap separates the start picker from the end picker.
    weekend->addSpacing(ui::twips(240, this));
    weekend->addWidget(new QLabel(QStringLiteral("Mark Up Start Time:"), picWeekendSetting));
    weekend->addWidget(dtEndTime);
    weekend->addStretch();
    weekend->addWidget(cmdOk);
}

void frmGenericSettings::buildProgramSettings()
{
    // Program Settings.
    fraProgram = new QGroupBox(QStringLiteral("Generic System Settings"), tabProgram);
    chkOnHand = new QCheckBox(QStringLiteral("Allow Zero On Hand"), fraProgram);
    auto* program = new QVBoxLayout(fraProgram);
    program->addWidget(chkOnHand);
    program->addStretch();
    auto* programTab = new QVBoxLayout(tabProgram);
    programTab->addWidget(fraProgram);
}

QHBoxLayout* frmGenericSettings::buildButtons()
{
    cmdClear = new QPushButton(QStringLiteral("Clear"), this);
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    return buttons;
}

void frmGenericSettings::wireEvents()
{
    ui::on(chkStatRate, &QCheckBox::toggled, this, &frmGenericSettings::chkStatRate_Click);
    ui::on(chkHolidayRate, &QCheckBox::toggled, this, &frmGenericSettings::chkHolidayRate_Click);
    ui::on(chkAfterFivePmRate, &QCheckBox::toggled, this, &frmGenericSettings::chkAfterFivePmRate_Click);
    ui::on(chkWeekendRate, &QCheckBox::toggled, this, &frmGenericSettings::chkWeekendRate_Click);
    ui::on(cmdOk, &QPushButton::clicked, this, &frmGenericSettings::cmdOk_Click);
    ui::on(cmdClear, &QPushButton::clicked, this, &frmGenericSettings::cmdClear_Click);
    ui::on(cmdSave, &QPushButton::clicked, this, &frmGenericSettings::cmdSave_Click);
    ui::on(cmdExit, &QPushButton::clicked, this, &frmGenericSettings::cmdExit_Click);
    using Handler = void (frmGenericSettings::*)(int&);
    // Each rate box is paired with its own KeyPress slot. All ten slots apply the same digits-only
    // rule.
    const std::pair<RateBox, Handler> keyHandlers[] = {
        {RateBox::Stat, &frmGenericSettings::txtStatRate_KeyPress},
        {RateBox::Holiday, &frmGenericSettings::txtHolidayRate_KeyPress},
        {RateBox::AfterFive, &frmGenericSettings::txtAfterFivePmRate_KeyPress},
        {RateBox::Weekend, &frmGenericSettings::txtWeekendRate_KeyPress},
        {RateBox::HolidayWeekend, &frmGenericSettings::txtHolidayWeekend_KeyPress},
        {RateBox::HolidayAfterFive, &frmGenericSettings::txtHolidayAfterFive_KeyPress},
        {RateBox::StatWeekend, &frmGenericSettings::txtStatWeekend_KeyPress},
        {RateBox::StatAfterFive, &frmGenericSettings::txtStatAfterFive_KeyPress},
        {RateBox::AfterFiveWeekend, &frmGenericSettings::txtAfterFiveWeekend_KeyPress},
        {RateBox::Maximum, &frmGenericSettings::txtMaximumRate_KeyPress}};
    for (const auto& [box, handler] : keyHandlers) {
        QLineEdit* edit = rateBox(box);
        // The after-five box is the only one without the two-character limit.
        const bool limited = box != RateBox::AfterFive;
        // The slot's digit filter runs first, then the length check, and a key either of them sets
        // to 0 is dropped. With "12" in the box and nothing selected, typing 5 is refused because
        // 2 - 0 >= 2. With "12" all selected, 2 - 2 = 0, so the key passes and replaces the text.
        ui::onKeyPress(edit, this, [this, edit, limited, handler = handler](int& keyAscii) {
            (this->*handler)(keyAscii);
            // Every box but the after-five one holds two characters at most (0 to 99).
            // The limit is checked as a typed character passes, so a stored rate that
            // is longer still shows whole and is refused on saving, not cut short.
            if (limited && keyAscii >= 32 && edit->text().size() - edit->selectedText().size() >= 2)
                keyAscii = 0;
        });
    }
}

// Form_Load and rateEntry index the stored rates array by this enum's integer value, and rateEntry
// walks 0 to RateBoxCount - 1. Array positions and enum values must therefore agree. nullptr comes
// back only for a value outside the listed ones.
QLineEdit* frmGenericSettings::rateBox(RateBox box) const
{
    switch (box) {
    case RateBox::Stat: return txtStatRate;
    case RateBox::Holiday: return txtHolidayRate;
    case RateBox::AfterFive: return txtAfterFivePmRate;
    case RateBox::HolidayAfterFive: return txtHolidayAfterFive;
    case RateBox::StatAfterFive: return txtStatAfterFive;
    case RateBox::Weekend: return txtWeekendRate;
    case RateBox::StatWeekend: return txtStatWeekend;
    case RateBox::HolidayWeekend: return txtHolidayWeekend;
    case RateBox::AfterFiveWeekend: return txtAfterFiveWeekend;
    case RateBox::Maximum: return txtMaximumRate;
    }
    return nullptr;
}

void frmGenericSettings::Form_Load()
{
    // With nothing stored, every box stays empty, every mark-up unticked and the pickers at their
    // defaults.
    const std::optional<pricing::StoredMarkupSettings> s = pricing::loadMarkupSettings();
    if (s) {
        // The stored weekend window is what the pickers show and what a save sends back
        // when nobody changes it.
        m_weekendStartText = s->weekendStart ? s->weekendStart->toString(timeFormat) : QString();
        m_weekendEndText = s->weekendEnd ? s->weekendEnd->toString(timeFormat) : QString();
        setWeekendPickers();

        // One at a time: each box's rule sees the boxes set before it.
        chkStatRate->setChecked(s->stat);
        chkHolidayRate->setChecked(s->holiday);
        chkAfterFivePmRate->setChecked(s->afterFive);
        chkWeekendRate->setChecked(s->weekend);
        for (RateBox b : {RateBox::Stat, RateBox::Holiday, RateBox::Weekend, RateBox::AfterFive,
                          RateBox::HolidayAfterFive, RateBox::HolidayWeekend, RateBox::StatAfterFive,
                          RateBox::StatWeekend, RateBox::AfterFiveWeekend, RateBox::Maximum})
            rateBox(b)->setText(s->rates[size_t(b)]);
    }
    // Ticking Weekend during the load showed the weekend box. It is hidden again, so it appears
    // only when the user ticks Weekend.
    picWeekendSetting->setVisible(false);
}

void frmGenericSettings::setWeekendPickers()
{
    // Empty or unparseable text gives an invalid QTime, and the picker then falls back to the
    // default time.
    const QTime start = QTime::fromString(m_weekendStartText, timeFormat);
    const QTime end = QTime::fromString(m_weekendEndText, timeFormat);
    dtStartTime->setTime(start.isValid() ? start : defaultStart);
    dtEndTime->setTime(end.isValid() ? end : defaultEnd);
}

// The stat tick governs its own rate box only.
void frmGenericSettings::chkStatRate_Click() { txtStatRate->setEnabled(chkStatRate->isChecked()); }

void frmGenericSettings::chkHolidayRate_Click()
{
    // A combination box is enabled only when both of its mark-ups are ticked, so holiday and after
    // five enables the holiday-after-five box. Unticking holiday disables all three of its boxes,
    // whatever the other ticks are.
    if (chkHolidayRate->isChecked()) {
        txtHolidayRate->setEnabled(true);
        txtHolidayAfterFive->setEnabled(chkAfterFivePmRate->isChecked());
        txtHolidayWeekend->setEnabled(chkWeekendRate->isChecked());
    } else {
        txtHolidayRate->setEnabled(false);
        txtHolidayAfterFive->setEnabled(false);
        txtHolidayWeekend->setEnabled(false);
    }
}

void frmGenericSettings::chkAfterFivePmRate_Click()
{
    if (chkAfterFivePmRate->isChecked()) {
        txtAfterFivePmRate->setEnabled(true);
        txtAfterFiveWeekend->setEnabled(chkWeekendRate->isChecked());
        txtHolidayAfterFive->setEnabled(chkHolidayRate->isChecked());
    } else {
        txtAfterFivePmRate->setEnabled(false);
        txtAfterFiveWeekend->setEnabled(false);
        txtHolidayAfterFive->setEnabled(false);
    }
}

void frmGenericSettings::chkWeekendRate_Click()
{
    // The pickers are reset from the kept text, so times changed without pressing OK are lost. The
    // stat-and-weekend box follows this tick alone.
    if (chkWeekendRate->isChecked()) {
        txtWeekendRate->setEnabled(true);
        picWeekendSetting->setVisible(true);
        setWeekendPickers();
        txtHolidayWeekend->setEnabled(chkHolidayRate->isChecked());
        txtStatWeekend->setEnabled(true);
        txtAfterFiveWeekend->setEnabled(chkAfterFivePmRate->isChecked());
    } else {
        txtWeekendRate->setEnabled(false);
        picWeekendSetting->setVisible(false);
        txtHolidayWeekend->setEnabled(false);
        txtStatWeekend->setEnabled(false);
        txtAfterFiveWeekend->setEnabled(false);
    }
}

// The chosen times become the text that the pickers reset from the next time Weekend is ticked or
// the times are loaded.
void frmGenericSettings::cmdOk_Click()
{
    m_weekendStartText = dtStartTime->time().toString(timeFormat);
    m_weekendEndText = dtEndTime->time().toString(timeFormat);
    picWeekendSetting->setVisible(false);
}

pricing::RateEntry frmGenericSettings::rateEntry() const
{
    pricing::RateEntry e;
    e.stat = chkStatRate->isChecked();
    e.holiday = chkHolidayRate->isChecked();
    e.afterFive = chkAfterFivePmRate->isChecked();
    e.weekend = chkWeekendRate->isChecked();
    // Every box is read, enabled or not, in enum order.
    for (int i = 0; i < pricing::RateBoxCount; ++i)
        e.rates[size_t(i)] = rateBox(RateBox(i))->text();
    return e;
}

bool frmGenericSettings::ValidateRates()
{
    const pricing::RateEntry e = rateEntry();
    // As a side effect, the four ticks are also kept as "1" or "0" text in the flag members.
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    m_statRateFlag = flag(e.stat);
    m_holidayRateFlag = flag(e.holiday);
    m_afterFiveRateFlag = flag(e.afterFive);
    m_weekendRateFlag = flag(e.weekend);

    // Only the first problem is shown. Fixing it and saving again reveals the next one.
    const std::optional<pricing::RateProblem> problem = pricing::firstRateProblem(e);
    if (!problem)
        return true;
    MsgBox(problem->message, vbCritical, QStringLiteral("Warning"));
    // The rates are on their own tab; a box whose mark-up is not ticked stays disabled
    // until its check box is ticked again.
    QLineEdit* box = rateBox(problem->box);
    tabSettings->setCurrentWidget(tabRates);
    box->setFocus();
    return false;
}

void frmGenericSettings::cmdSave_Click()
{
    if (!ValidateRates())
        return;
    // The times are read from the pickers as they stand now, not from the text kept by OK.
    const QStringList values = pricing::settingsSaveValues(rateEntry(), dtStartTime->time(), dtEndTime->time());
    const QString user = platform::loggedInEmployee();
    pricing::saveMarkupSettingsAudited(values, user);
    // Saved: the window closes after the box and takes nothing before it.
    ui::closeInput(this);
    MsgBox(QStringLiteral("Data was successfully save."), vbOKOnly);
    Unload();
}

void frmGenericSettings::cmdClear_Click()
{
    // Unticking the four mark-ups runs their toggled handlers, which disable the rate boxes. Only
    // the six boxes listed below are emptied; the stat, weekend, stat-and-weekend,
    // stat-and-after-five and after-five-and-weekend boxes keep their text.
    chkAfterFivePmRate->setChecked(false);
    chkHolidayRate->setChecked(false);
    chkStatRate->setChecked(false);
    chkWeekendRate->setChecked(false);
    for (QLineEdit* box : {txtAfterFivePmRate, txtAfterFiveWeekend, txtHolidayAfterFive, txtHolidayRate,
                           txtHolidayWeekend, txtMaximumRate})
        box->clear();
}

void frmGenericSettings::cmdExit_Click() { Unload(); }

// The two-character limit is not part of these slots; wireEvents adds it around them.
void frmGenericSettings::txtStatRate_KeyPress(int& keyAscii) { rateKey(keyAscii); }
void frmGenericSettings::txtHolidayRate_KeyPress(int& keyAscii) { rateKey(keyAscii); }
void frmGenericSettings::txtAfterFivePmRate_KeyPress(int& keyAscii) { rateKey(keyAscii); }
void frmGenericSettings::txtWeekendRate_KeyPress(int& keyAscii) { rateKey(keyAscii); }
void frmGenericSettings::txtHolidayWeekend_KeyPress(int& keyAscii) { rateKey(keyAscii); }
void frmGenericSettings::txtHolidayAfterFive_KeyPress(int& keyAscii) { rateKey(keyAscii); }
void frmGenericSettings::txtStatWeekend_KeyPress(int& keyAscii) { rateKey(keyAscii); }
void frmGenericSettings::txtStatAfterFive_KeyPress(int& keyAscii) { rateKey(keyAscii); }
void frmGenericSettings::txtAfterFiveWeekend_KeyPress(int& keyAscii) { rateKey(keyAscii); }
void frmGenericSettings::txtMaximumRate_KeyPress(int& keyAscii) { rateKey(keyAscii); }
