#pragma once

#include "data/Money.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

/// Time-based mark-ups: which time class (`MarkupRateCode`) applies at the moment of
/// charging, and the price raised by that class's percentage of the module settings.
/// The clock is always the database server's.
///
/// Codes, tested in this order: "7" weekend and after five while `MaximumRateOn`,
/// "6" holiday and after five, "5" holiday and weekend, "4" weekend and after five,
/// "3" weekend, "2" after five, "1" holiday, "X" none. The after-five and weekend
/// tests sit behind the program-wide switches `AfterFiveRateOn`, `AfterFiveAllItems`,
/// `AfterFiveLabSection2`, `WeekendRateOn` and `MaximumRateOn`, which start off.
namespace MarkupCode {
inline const QString None = QStringLiteral("X");
inline const QString Holiday = QStringLiteral("1");
inline const QString AfterFive = QStringLiteral("2");
inline const QString Weekend = QStringLiteral("3");
inline const QString WeekendAfterFive = QStringLiteral("4");
inline const QString HolidayWeekend = QStringLiteral("5");
inline const QString HolidayAfterFive = QStringLiteral("6");
inline const QString Maximum = QStringLiteral("7");
}

/// The mark-up percentages of the module settings row (NULL reads as 0).
struct MarkupRates {
    double HolidayRate = 0;
    double AfterFivePmRate = 0;
    double WeekendRate = 0;
    double HolidayAndWeekend = 0;
    double HolidayAndAfterFivePmRate = 0;
    double WeekendAfterFive = 0;
    double MaxMarkupRate = 0;
};

// The rules themselves, without the database.

/// The code of the first time class whose condition holds.
QString MarkupRateCodeFor(bool holiday, bool weekend, bool afterFive, bool maximumRateOn);
/// The percentage a code applies; 0 for "X" and for anything unknown.
double MarkupPercentage(const QString& code, const MarkupRates& rates);
/// base + base x percent / 100 as the rule computes it, not rounded (1234.56 at 7 % is
/// 1320.9792); the marked-up price is this rounded to the centavo.
double RaiseByPercentage(data::Money base, double percent);
/// After five is from 17:00:01 on (17:00:00 is not yet), to the end of the day.
bool IsAfterFiveTime(const QTime& t);
/// Saturday or Sunday (by weekday number, whatever the workstation's language) and the
/// time of day inside the weekend window. A window whose start is after its end runs
/// over midnight (start to midnight and midnight to end); otherwise it runs from start
/// to end. A missing start or end leaves that side open.
bool IsInWeekendWindow(const QDateTime& moment, const QVariant& windowStart, const QVariant& windowEnd);

// The rules on the database: each call reads the clock and the tables afresh.

/// The `MarkupRateCode` for this moment. `labSection` is the section of the last
/// laboratory exam looked up (`pricing::lastLabSection()`), which the after-five test
/// of laboratory section "2" looks at; empty when none was.
QString GetMarkupRateCode(const QString& labSection);
/// `basePrice` raised by the percentage of the current code ("X" leaves it), rounded
/// to the centavo: the marked-up price goes straight into the price column.
/// `labSection` as for `GetMarkupRateCode`.
data::Money ComputeMarkupPrice(data::Money basePrice, const QString& labSection);
/// The module settings' percentages; all 0 without a settings row.
MarkupRates LoadMarkupPercentages();

/// The server's today is on the holiday list (`Build_file..Build_GetHolidayToday`).
bool IsHolidayToday();
/// After five by the server clock, only while `AfterFiveRateOn` and either
/// `AfterFiveAllItems`, or `AfterFiveLabSection2` with `labSection` (the last
/// laboratory exam looked up) exactly "2".
bool IsAfterFivePM(const QString& labSection);
/// A weekend moment inside the weekend window, only while `WeekendRateOn`.
bool IsWeekendMarkupTime();

/// The out-patient first rate of an item (`Patient_data..OPD_GetFirstRate`), of kind
/// "2" while `IsAllowAssessmentRateG` is on, else "1"; 0 when the item has none.
data::Money GetOPDFirstRate(const QString& departmentCode, const QString& itemCode);
