#pragma once

#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <array>
#include <optional>

/// The department's mark-up settings as the settings dialog edits them: which
/// time-based mark-ups are allowed, the ten rates, and the weekend window. The pricing
/// rules read the same row at each use, so a saved change prices the next charge.
namespace pricing {

/// The ten rate boxes of the settings dialog, in the order their checks run.
enum class RateBox {
    Stat,
    Holiday,
    AfterFive,
    HolidayAfterFive,
    StatAfterFive,
    Weekend,
    StatWeekend,
    HolidayWeekend,
    AfterFiveWeekend,
    Maximum,
};
inline constexpr int RateBoxCount = 10;

/// What the settings dialog holds when it saves: the four allow flags and the text of
/// each rate box (indexed by RateBox).
struct RateEntry {
    bool stat = false;
    bool holiday = false;
    bool afterFive = false;
    bool weekend = false;
    std::array<QString, RateBoxCount> rates;

    QString& rate(RateBox b) { return rates[size_t(b)]; }
    const QString& rate(RateBox b) const { return rates[size_t(b)]; }
};

/// The first rate the save cannot take: its box and the message that names it.
struct RateProblem {
    RateBox box;
    QString message;
};

// The rules themselves, without the database.

/// The message that asks for a valid rate in this box.
QString rateMessage(RateBox box);
/// A rate is a whole percentage: digits only, at most two of them (0 to 99), except the
/// after-five rate, whose box takes any whole number.
bool isWholeRate(RateBox box, const QString& text);
/// The first rate that stops a save, in the order the dialog checks them: a rate its
/// ticked mark-up needs that is empty (a combination only when both of its mark-ups are
/// ticked; the maximum rate when stat and holiday are ticked together with after five or
/// weekend), or such a needed box holding something other than a whole rate within its
/// limits. Boxes no ticked mark-up needs are not examined.
std::optional<RateProblem> firstRateProblem(const RateEntry& entry);
/// A rate box's text as stored: an empty box is 0.
QString storedRate(const QString& text);
/// A stored rate as its box shows it: NULL empty, a whole number without decimals.
QString rateText(const QVariant& stored);
/// The sixteen values of the settings save, in the procedure's order: the four flags
/// ("1" or "0"); the stat, holiday, after-five, weekend and maximum rates; stat and
/// after five, stat and weekend, holiday and weekend, holiday and after five, after
/// five and weekend; the weekend window's start and end ("HH:MM:SS").
QStringList settingsSaveValues(const RateEntry& entry, const QTime& weekendStart, const QTime& weekendEnd);

// The rules on the database.

/// The settings row as the dialog loads it.
struct StoredMarkupSettings {
    bool stat = false;
    bool holiday = false;
    bool afterFive = false;
    bool weekend = false;
    std::array<QString, RateBoxCount> rates; // box texts, indexed by RateBox
    std::optional<QTime> weekendStart;
    std::optional<QTime> weekendEnd;
};

/// The settings through `clinical_area..spGeneric_ModuleSettings`, with the weekend
/// window of the module settings row; nothing when there is no settings row.
std::optional<StoredMarkupSettings> loadMarkupSettings();
/// Stores the sixteen values through `Clinical_Area..spGeneric_SaveModuleSettings`.
/// Callers hold the save's transaction.
void saveMarkupSettings(const QStringList& values);
/// The audit line's remark of a settings save.
QString settingsSaveRemark(const QStringList& values);
/// The settings window's save: the sixteen values and the audit line by the user
/// (department "GC"), in one transaction: both stored or neither.
void saveMarkupSettingsAudited(const QStringList& values, const QString& byUser);

/// The stat rates of the stat re-pricing, read afresh at every call (NULL and a missing
/// row read as 0).
struct StatRates {
    double STATRATE = 0;
    double StatAndAfterFivePmRate = 0;
    double StatAndWeekendRate = 0;
    double MaxMarkupRate = 0;
};
StatRates loadStatRates();

/// One rate the charge windows show beside their grid: the stored value as text (NULL
/// empty, a whole number without decimals) and as a number (NULL 0).
struct ShownRate {
    QString text;
    double number = 0;
};
/// The holiday, stat, after-five and weekend rates of the module settings
/// (`clinical_area..spGeneric_ModuleSettings`); nothing when there is no settings row.
struct ShownRates {
    ShownRate holiday, stat, afterFive, weekend;
};
std::optional<ShownRates> loadShownRates();

} // namespace pricing
