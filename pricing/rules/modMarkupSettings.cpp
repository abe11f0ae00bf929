/*
 * Checks, converts and stores the department's mark-up settings, and reads them back for the
 * settings dialog and the pricing windows. A save checks a RateEntry with firstRateProblem, turns
 * it into sixteen strings with settingsSaveValues, and passes them to saveMarkupSettingsAudited,
 * which stores them and an audit line built from the same list in one transaction.
 * loadMarkupSettings fills the dialog from the settings procedure plus a direct read of the
 * weekend window, using rateText so each rate can be saved back as it came. loadStatRates and
 * loadShownRates read the same settings row for the stat re-pricing and the charge windows.
 */
#include "pricing/rules/modMarkupSettings.h"

#include "data/Connection.h"
#include "rights/rules/clsGlobal.h"

#include <cmath>

namespace pricing {

namespace {

// The saved window times and the text fallback of storedTime share this format, so a time written
// by settingsSaveValues reads back the same.
const QString timeFormat = QStringLiteral("HH:mm:ss");

// A box is examined only when a ticked mark-up needs it. A box no ticked mark-up needs
// is disabled and keeps the rate it was loaded with, whatever that is: it is stored back
// as it came.
bool needed(const RateEntry& e, RateBox box)
{
    // Example: with stat and holiday ticked but neither after five nor weekend, Maximum is not
    // needed and its box is skipped; ticking weekend as well makes it needed. A combination box
    // needs both of its mark-ups ticked.
    switch (box) {
    case RateBox::Stat: return e.stat;
    case RateBox::Holiday: return e.holiday;
    case RateBox::AfterFive: return e.afterFive;
    case RateBox::HolidayAfterFive: return e.afterFive && e.holiday;
    case RateBox::StatAfterFive: return e.afterFive && e.stat;
    case RateBox::Weekend: return e.weekend;
    case RateBox::StatWeekend: return e.weekend && e.stat;
    case RateBox::HolidayWeekend: return e.weekend && e.holiday;
    case RateBox::AfterFiveWeekend: return e.weekend && e.afterFive;
    case RateBox::Maximum: return (e.weekend || e.afterFive) && e.holiday && e.stat;
    }
    return false;
}

std::optional<QTime> storedTime(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // A date-time value keeps only its hour, minute and second, dropping the date and any fraction
    // of a second.
    const QDateTime d = toDateTime(v);
    if (d.isValid())
        return QTime(d.time().hour(), d.time().minute(), d.time().second());
    // Otherwise the trimmed text must match HH:mm:ss exactly, so "7:00" gives no time.
    const QTime t = QTime::fromString(v.toString().trimmed(), timeFormat);
    if (t.isValid())
        return t;
    return std::nullopt;
}

} // namespace

QString rateMessage(RateBox box)
{
    switch (box) {
    case RateBox::Stat: return QStringLiteral("Please enter a valid Stat rate.");
    case RateBox::Holiday: return QStringLiteral("Please enter a valid Holiday rate.");
    case RateBox::AfterFive: return QStringLiteral("Please enter a valid After 5PM rate.");
    case RateBox::HolidayAfterFive:
        return QStringLiteral("Please enter a valid rate for a combination of Holiday and After 5PM.");
    case RateBox::StatAfterFive: return QStringLiteral("Please enter a valid rate for a combination of Stat and After 5PM.");
    case RateBox::Weekend: return QStringLiteral("Please enter a valid Weekend rate.");
    case RateBox::StatWeekend: return QStringLiteral("Please enter a valid rate for a combination of Stat and Weekend.");
    case RateBox::HolidayWeekend:
        return QStringLiteral("Please enter a valid rate for a combination of Holiday and Weekend.");
    case RateBox::AfterFiveWeekend:
        return QStringLiteral("Please enter a valid rate for a combination of Weekend and After 5PM.");
    case RateBox::Maximum: return QStringLiteral("Please enter a valid rate for the maximum rate.");
    }
    return QString();
}

bool isWholeRate(RateBox box, const QString& text)
{
    if (text.isEmpty())
        return false;
    // Any character outside ASCII 0 to 9 fails, so a sign, a decimal point, an inner blank or a
    // non-ASCII digit makes the rate invalid.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    // The after-five box has no length cap but must convert to an int, so "150" passes and
    // "99999999999" fails; every other box stops at two digits, so "100" fails there.
    if (box == RateBox::AfterFive) {
        bool ok = false;
        text.toInt(&ok); // no length limit, but it must still be a number the row can hold
        return ok;
    }
    return text.size() <= 2;
}

std::optional<RateProblem> firstRateProblem(const RateEntry& entry)
{
    // Boxes are checked in RateBox order and the first failure wins, so the dialog reports one box
    // at a time.
    for (int i = 0; i < RateBoxCount; ++i) {
        const auto box = RateBox(i);
        const QString& text = entry.rate(box);
        if (!needed(entry, box))
            continue;
        // isWholeRate also rejects empty text; both cases end in the same message.
        const bool missing = text.isEmpty();
        const bool malformed = !text.isEmpty() && !isWholeRate(box, text);
        if (missing || malformed)
            return RateProblem{box, rateMessage(box)};
    }
    return std::nullopt;
}

QString storedRate(const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; }

QString rateText(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return QString();
    bool ok = false;
    const double d = stored.toDouble(&ok);
    if (!ok)
        return stored.toString().trimmed();
    // A whole value below 1e15 fits a qlonglong exactly, so 15.0 shows as "15"; 12.5 keeps its
    // decimals, up to fifteen significant digits. Text that is not a number comes back trimmed as
    // it is.
    if (std::floor(d) == d && std::fabs(d) < 1e15)
        return QString::number(qlonglong(d));
    return QString::number(d, 'g', 15);
}

QStringList settingsSaveValues(const RateEntry& e, const QTime& weekendStart, const QTime& weekendEnd)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    const auto rate = [&](RateBox b) { return storedRate(e.rate(b)); };
    // The rates follow the save procedure's parameter order, not RateBox order; settingsSaveRemark
    // reads them by these positions (4 to 8 the single and maximum rates, 14 and 15 the window),
    // so a reorder here must be matched there.
    return {flag(e.stat),
            flag(e.holiday),
            flag(e.afterFive),
            flag(e.weekend),
            rate(RateBox::Stat),
            rate(RateBox::Holiday),
            rate(RateBox::AfterFive),
            rate(RateBox::Weekend),
            rate(RateBox::Maximum),
            rate(RateBox::StatAfterFive),
            rate(RateBox::StatWeekend),
            rate(RateBox::HolidayWeekend),
            rate(RateBox::HolidayAfterFive),
            rate(RateBox::AfterFiveWeekend),
            weekendStart.toString(timeFormat),
            weekendEnd.toString(timeFormat)};
}

std::optional<StoredMarkupSettings> loadMarkupSettings()
{
    Connection& c = CurrentConnection();
    const Recordset rs = c.CallProc(QStringLiteral("clinical_area..spGeneric_ModuleSettings"));
    // Only row 0 is read; no row means no settings and the dialog gets nothing.
    if (rs.isEmpty())
        return std::nullopt;
    StoredMarkupSettings s;
    s.stat = rs.flag(0, QStringLiteral("isAllowNewStatRate"));
    s.holiday = rs.flag(0, QStringLiteral("isAllowHolidayRate"));
    s.afterFive = rs.flag(0, QStringLiteral("isAllowAfterFivePMRate"));
    s.weekend = rs.flag(0, QStringLiteral("isAllowWeekendRate"));
    const auto put = [&](RateBox b, const char* column) {
        s.rates[size_t(b)] = rateText(rs.value(0, QString::fromLatin1(column)));
    };
    put(RateBox::Stat, "STATRATE");
    put(RateBox::Holiday, "HolidayRate");
    put(RateBox::Weekend, "WeekendRate");
    put(RateBox::AfterFive, "AfterFivePmRate");
    put(RateBox::HolidayAfterFive, "HolidayAndAfterFivePmRate");
    put(RateBox::HolidayWeekend, "HolidayAndWeekend");
    put(RateBox::StatAfterFive, "StatAndAfterFivePmRate");
    put(RateBox::StatWeekend, "StatAndWeekendRate");
    put(RateBox::AfterFiveWeekend, "WeekendAfterFive");
    put(RateBox::Maximum, "MaxMarkupRate");

    // The weekend window is read from the row itself: the settings procedure is not
    // relied on to return it, and a save must send back what is stored.
    const Recordset window = c.Open(QStringLiteral(
        "SELECT dtWeekendStartMarkup, dtWeekendEndMarkup FROM Clinical_Area..TbGenericModuleSettings"));
    // When the table is empty or a time cannot be read, that side of the window stays empty.
    if (!window.isEmpty()) {
        s.weekendStart = storedTime(window.value(0, QStringLiteral("dtWeekendStartMarkup")));
        s.weekendEnd = storedTime(window.value(0, QStringLiteral("dtWeekendEndMarkup")));
    }
    return s;
}

void saveMarkupSettings(const QStringList& values)
{
    QVariantList args;
    for (const QString& v : values)
        args << v;
    CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_SaveModuleSettings"), args);
}

void saveMarkupSettingsAudited(const QStringList& values, const QString& byUser)
{
    // The audit line is written inside the same transaction as the save, and commit runs only
    // after both calls return.
    Transaction save(CurrentConnection());
    saveMarkupSettings(values);
    AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), byUser, settingsSaveRemark(values));
    save.commit();
}

// %1 to %4 take the four flags, %5 to %8 the stat, holiday, after-five and weekend rates and %9
// the maximum rate; the five combination rates are left out. A list shorter than sixteen fills the
// missing places with empty text.
QString settingsSaveRemark(const QStringList& v)
{
    // Flags and rates as saved, so the line tells what the department's pricing became.
    return QStringLiteral("Save Mark-up Rate Settings: Stat %1 (%5%), Holiday %2 (%6%), After 5PM %3 (%7%), "
                          "Weekend %4 (%8%), Maximum %9%")
               .arg(v.value(0), v.value(1), v.value(2), v.value(3), v.value(4), v.value(5), v.value(6), v.value(7),
                    v.value(8))
        + QStringLiteral(", Weekend window %1 - %2").arg(v.value(14), v.value(15));
}

StatRates loadStatRates()
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT STATRATE, StatAndAfterFivePmRate, StatAndWeekendRate, MaxMarkupRate "
                       "FROM Clinical_Area..TbGenericModuleSettings"));
    StatRates r;
    // With no settings row every rate stays 0.
    if (rs.isEmpty())
        return r;
    r.STATRATE = rs.number(0, QStringLiteral("STATRATE"));
    r.StatAndAfterFivePmRate = rs.number(0, QStringLiteral("StatAndAfterFivePmRate"));
    r.StatAndWeekendRate = rs.number(0, QStringLiteral("StatAndWeekendRate"));
    r.MaxMarkupRate = rs.number(0, QStringLiteral("MaxMarkupRate"));
    return r;
}

std::optional<ShownRates> loadShownRates()
{
    // The procedure is called with no arguments; each rate is read from the same column of row 0
    // once as text and once as a number.
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("clinical_area..spGeneric_ModuleSettings"), {});
    if (rs.isEmpty())
        return std::nullopt;
    auto rate = [&](const char* column) {
        const QString name = QString::fromLatin1(column);
        return ShownRate{rs.text(0, name), rs.number(0, name)};
    };
    return ShownRates{rate("HolidayRate"), rate("STATRATE"), rate("AfterFivePmRate"), rate("WeekendRate")};
}

} // namespace pricing
