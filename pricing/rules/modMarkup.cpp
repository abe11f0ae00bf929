/*
 * Works out the time-based mark-up of a price. The holiday, weekend-window and after-five checks
 * each ask the database for the server's time or holiday list. MarkupRateCodeFor turns the three
 * flags into one code, and MarkupPercentage maps that code to a module-settings percentage.
 * RaiseByPercentage then applies the percentage. ComputeMarkupPrice runs this chain, and the G
 * switches decide which checks can fire.
 */
#include "pricing/rules/modMarkup.h"

#include "data/Connection.h"
#include "data/Globals.h"

#include <optional>

namespace {

// A time of day as the settings hold it: a date-and-time of which only the time
// counts, or a bare "HH:mm:ss".
std::optional<QTime> timeOfDay(const QVariant& v)
{
    // Tries a QTime as it is, then anything toDateTime accepts (keeping its time), then the listed
    // text formats. A NULL or unreadable value gives nothing.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.metaType().id() == QMetaType::QTime)
        return v.toTime();
    const QDateTime d = toDateTime(v);
    if (d.isValid())
        return d.time();
    const QString s = v.toString().trimmed();
    for (const char* fmt : {"HH:mm:ss", "H:mm:ss", "HH:mm", "hh:mm:ss AP", "h:mm:ss AP"}) {
        const QTime t = QTime::fromString(s, QLatin1String(fmt));
        if (t.isValid())
            return t;
    }
    return std::nullopt;
}

// Whole seconds, as the times are compared ("HH:mm:ss").
QTime toSeconds(const QTime& t) { return QTime(t.hour(), t.minute(), t.second()); }

} // namespace

QString MarkupRateCodeFor(bool holiday, bool weekend, bool afterFive, bool maximumRateOn)
{
    // The order sets precedence: weekend after five with the maximum switch on gives Maximum even
    // on a holiday. With holiday, weekend and afterFive true but maximumRateOn false, the result
    // is HolidayAfterFive.
    if (weekend && afterFive && maximumRateOn)
        return MarkupCode::Maximum;
    if (holiday && afterFive)
        return MarkupCode::HolidayAfterFive;
    if (holiday && weekend)
        return MarkupCode::HolidayWeekend;
    if (weekend && afterFive)
        return MarkupCode::WeekendAfterFive;
    if (weekend)
        return MarkupCode::Weekend;
    if (afterFive)
        return MarkupCode::AfterFive;
    if (holiday)
        return MarkupCode::Holiday;
    return MarkupCode::None;
}

double MarkupPercentage(const QString& code, const MarkupRates& r)
{
    if (code == MarkupCode::Maximum) return r.MaxMarkupRate;
    if (code == MarkupCode::HolidayAfterFive) return r.HolidayAndAfterFivePmRate;
    if (code == MarkupCode::HolidayWeekend) return r.HolidayAndWeekend;
    if (code == MarkupCode::WeekendAfterFive) return r.WeekendAfterFive;
    if (code == MarkupCode::Weekend) return r.WeekendRate;
    if (code == MarkupCode::AfterFive) return r.AfterFivePmRate;
    if (code == MarkupCode::Holiday) return r.HolidayRate;
    return 0.0;
}

// The percent is taken of the base: 1000 at 25 gives 1000 + 0.25 × 1000 = 1250. The result stays a
// double until the caller converts it.
double RaiseByPercentage(data::Money base, double percent)
{
    const double b = base.toDouble();
    const double f = percent / 100.0;
    return b + f * b;
}

bool IsAfterFiveTime(const QTime& t)
{
    // Milliseconds are dropped, so 17:00:00.9 is not after five; the first second that counts is
    // 17:00:01.
    return t.isValid() && toSeconds(t) >= QTime(17, 0, 1);
}

bool IsInWeekendWindow(const QDateTime& moment, const QVariant& windowStart, const QVariant& windowEnd)
{
    const int day = moment.date().dayOfWeek();
    if (day != Qt::Saturday && day != Qt::Sunday)
        return false;
    const QTime t = toSeconds(moment.time());
    // A missing bound widens the window to the start or end of the day. A start later than the end
    // wraps midnight: 22:00 to 06:00 holds on Saturday at 23:30 or 05:00 but not at 12:00. Only
    // Saturday and Sunday moments qualify at all.
    const QTime s = toSeconds(timeOfDay(windowStart).value_or(QTime(0, 0, 0)));
    const QTime e = toSeconds(timeOfDay(windowEnd).value_or(QTime(23, 59, 59)));
    if (s <= e)
        return t >= s && t <= e;
    return t >= s || t <= e; // over midnight
}

MarkupRates LoadMarkupPercentages()
{
    const Recordset rs = CurrentConnection().Open(QStringLiteral(
        "SELECT HolidayRate, AfterFivePmRate, WeekendRate, HolidayAndWeekend, HolidayAndAfterFivePmRate, "
        "WeekendAfterFive, MaxMarkupRate FROM Clinical_Area..tbGenericModuleSettings"));
    MarkupRates r;
    // An empty settings table answers default-constructed rates.
    if (rs.isEmpty())
        return r;
    r.HolidayRate = rs.number(0, QStringLiteral("HolidayRate"));
    r.AfterFivePmRate = rs.number(0, QStringLiteral("AfterFivePmRate"));
    r.WeekendRate = rs.number(0, QStringLiteral("WeekendRate"));
    r.HolidayAndWeekend = rs.number(0, QStringLiteral("HolidayAndWeekend"));
    r.HolidayAndAfterFivePmRate = rs.number(0, QStringLiteral("HolidayAndAfterFivePmRate"));
    r.WeekendAfterFive = rs.number(0, QStringLiteral("WeekendAfterFive"));
    r.MaxMarkupRate = rs.number(0, QStringLiteral("MaxMarkupRate"));
    return r;
}

bool IsHolidayToday()
{
    return CurrentConnection().CallProc(QStringLiteral("Build_file..Build_GetHolidayToday")).RecordCount() > 0;
}

bool IsAfterFivePM(const QString& labSection)
{
    if (!G.AfterFiveRateOn)
        return false;
    QString sql;
    // With all-items after-five, any section reads the server clock. Otherwise only lab section
    // "2" with its own switch does. The table only supplies a row to carry GETDATE(), so an empty
    // table counts as not after five.
    if (G.AfterFiveAllItems)
        sql = QStringLiteral("SELECT GETDATE() AS ServerTime FROM Clinical_Area..TbGenericModuleSettings");
    else if (labSection == QLatin1String("2") && G.AfterFiveLabSection2)
        sql = QStringLiteral("SELECT GETDATE() AS ServerTime FROM Patient_Data..tbHospitalInfo");
    else
        return false;
    const Recordset rs = CurrentConnection().Open(sql);
    if (rs.isEmpty())
        return false;
    return IsAfterFiveTime(rs.date(0, QStringLiteral("ServerTime")).time());
}

bool IsWeekendMarkupTime()
{
    if (!G.WeekendRateOn)
        return false;
    const Recordset rs = CurrentConnection().Open(QStringLiteral(
        "SELECT GETDATE() AS ServerTime, dtWeekendStartMarkup, dtWeekendEndMarkup "
        "FROM Clinical_Area..TbGenericModuleSettings"));
    if (rs.isEmpty())
        return false;
    return IsInWeekendWindow(rs.date(0, QStringLiteral("ServerTime")), rs.value(0, QStringLiteral("dtWeekendStartMarkup")),
                             rs.value(0, QStringLiteral("dtWeekendEndMarkup")));
}

QString GetMarkupRateCode(const QString& labSection)
{
    // All three checks run, each its own query, even when one already decides the code.
    const bool holiday = IsHolidayToday();
    const bool weekend = IsWeekendMarkupTime();
    const bool afterFive = IsAfterFivePM(labSection);
    return MarkupRateCodeFor(holiday, weekend, afterFive, G.MaximumRateOn);
}

data::Money ComputeMarkupPrice(data::Money basePrice, const QString& labSection)
{
    const MarkupRates rates = LoadMarkupPercentages();
    const QString code = GetMarkupRateCode(labSection);
    // With no mark-up the price is returned as it was, without going through double.
    if (code == MarkupCode::None)
        return basePrice;
    return data::Money::fromDouble(RaiseByPercentage(basePrice, MarkupPercentage(code, rates)));
}

data::Money GetOPDFirstRate(const QString& departmentCode, const QString& itemCode)
{
    // Kind "2" when assessment rate G is on and "1" otherwise; no row answers a default Money.
    const QString kind = G.IsAllowAssessmentRateG ? QStringLiteral("2") : QStringLiteral("1");
    const Recordset rs =
        CurrentConnection().CallProc(QStringLiteral("Patient_data..OPD_GetFirstRate"), {departmentCode, itemCode, kind});
    return rs.isEmpty() ? data::Money() : rs.money(0, QStringLiteral("NewRate"));
}
