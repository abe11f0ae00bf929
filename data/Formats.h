#pragma once

#include "data/Money.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

/// The one place numbers and dates become text, in the patterns the windows, slips and
/// statements use. Patterns are written the way the hospital's programs write them:
///
/// Numbers: "0" a digit always shown, "#" a digit shown when significant, "," in the
/// whole part groups by thousands, "." the decimal point, "%" multiplies by 100; text
/// before or after the digits is kept. Rounding is to the pattern's last decimal, half
/// away from zero, from the value's exact digits. A negative value shows "-" in front
/// unless it rounds to zero. A whole part that is 0 disappears where the pattern has
/// no "0" before the point ("###,###.00" shows 0 as ".00").
///
/// Dates: "yyyy", "yy"; "m"/"mm" month (minutes right after an hour or right before
/// seconds), "mmm"/"mmmm" month name; "d"/"dd" day, "ddd"/"dddd" day name; "h"/"hh"
/// hour (12-hour when the pattern has "AM/PM"); "n"/"nn" minutes; "s"/"ss" seconds;
/// "AM/PM" (or "am/pm", or the date pickers' "tt"); letters in any case; anything else
/// as it stands. Names and AM/PM are English whatever the workstation's language.
namespace data {

namespace fmt {
/// Grid prices and amounts, the gross box, the plain re-pricing.
inline constexpr QStringView Amount = u"0.00";
/// Total boxes and labels: grouped, and 0 shows ".00".
inline constexpr QStringView Total = u"###,###.00";
/// Discounts and the amounts of the master insertion.
inline constexpr QStringView Discount = u"#####0.00";
/// Amounts of the stat re-pricing.
inline constexpr QStringView StatAmount = u"######0.00";
/// The rates the HMO and intensive-care pricing rounds through.
inline constexpr QStringView Rate4 = u"####.00";
inline constexpr QStringView Rate5 = u"#####.00";
/// Grouped with a whole digit always shown: the prices and amounts the grids and lists
/// show (pick lists' prices too).
inline constexpr QStringView Grouped = u"#,##0.00";
/// Grouped quantities, decimals only when there are some (stock on hand).
inline constexpr QStringView GroupedQuantity = u"#,##0.##";
/// Whole numbers without grouping or leading zeros (counters, slip numbers).
inline constexpr QStringView Whole = u"0";

/// Dates as shown: 03/07/2026.
inline constexpr QStringView ShownDate = u"mm/dd/yyyy";
/// Dates and times as statements send them: 03/07/2026 02:05:09 PM.
inline constexpr QStringView StoredDateTime = u"MM/DD/YYYY hh:mm:ss AM/PM";
/// Report periods, so that text order is date order: 2026/03/07.
inline constexpr QStringView ReportDate = u"yyyy/mm/dd";
/// A 24-hour time of day, compared as text by the mark-up rules: 17:00:01.
inline constexpr QStringView Time24 = u"HH:MM:SS";
/// Twelve-hour times: 02:05:09 PM, and the short form 02:05PM of the discharge lists.
inline constexpr QStringView Time12 = u"hh:mm:ss AM/PM";
inline constexpr QStringView ShortTime12 = u"hh:mmAM/PM";
} // namespace fmt

/// A computed value through a number pattern (its 15 significant digits, then the
/// pattern's rounding).
QString formatNumber(double value, QStringView pattern);
/// An amount through a number pattern, from its exact centavos.
QString formatMoney(Money value, QStringView pattern);
/// The shortest text of up to 15 significant digits, without a blank or trailing
/// zeros, as statements and copied cells carry a computed number (33.3333333333333,
/// 250, -0.5).
QString plainNumber(double value);

/// A date through a date pattern; empty for an invalid date.
QString formatDate(const QDateTime& value, QStringView pattern);
/// The same pattern as Qt's display format (for date and time pickers).
QString qtDateFormat(QStringView pattern);
/// The general date form of the user's locale: the short date, then the long time
/// unless the time is midnight. Empty for an invalid date.
QString generalDate(const QDateTime& value);

/// True when a pattern is a date pattern rather than a number pattern.
bool isDatePattern(QStringView pattern);

} // namespace data
