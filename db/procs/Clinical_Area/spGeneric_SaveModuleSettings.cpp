#include "db/StandIns.h"

#include <QStringList>

namespace {

// Clinical_Area..spGeneric_SaveModuleSettings: the mark-up settings dialog's sixteen
// values onto the module settings row: the four allow flags, the ten rates and the
// weekend window's start and end times ("HH:MM:SS", stored on the day the window
// columns keep, 1900-01-01). A database without a settings row gets one.
Recordset saveModuleSettings(Connection& c, const QVariantList& args)
{
    static const char* const columns[] = {
        "isAllowNewStatRate", "isAllowHolidayRate", "isAllowAfterFivePMRate", "isAllowWeekendRate",
        "STATRATE", "HolidayRate", "AfterFivePmRate", "WeekendRate", "MaxMarkupRate",
        "StatAndAfterFivePmRate", "StatAndWeekendRate", "HolidayAndWeekend", "HolidayAndAfterFivePmRate",
        "WeekendAfterFive", "dtWeekendStartMarkup", "dtWeekendEndMarkup"};
    QVariantList values;
    for (int i = 0; i < 4; ++i)
        values << QVariant(int(StandIns::argNumber(args, i)));
    for (int i = 4; i < 14; ++i)
        values << QVariant(StandIns::argNumber(args, i));
    for (int i = 14; i < 16; ++i) {
        const QString t = StandIns::arg(args, i).trimmed();
        values << (t.isEmpty() ? QVariant() : QVariant(QStringLiteral("1900-01-01 ") + t));
    }

    QStringList sets;
    for (const char* col : columns)
        sets << QString::fromLatin1(col) + QStringLiteral(" = ?");
    const QString update =
        QStringLiteral("UPDATE Clinical_Area..TbGenericModuleSettings SET ") + sets.join(QStringLiteral(", "));
    if (c.Execute(update, values) == 0) {
        QStringList names;
        QStringList marks;
        for (const char* col : columns) {
            names << QString::fromLatin1(col);
            marks << QStringLiteral("?");
        }
        c.Execute(QStringLiteral("INSERT INTO Clinical_Area..TbGenericModuleSettings (") + names.join(QStringLiteral(", "))
                      + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                  values);
    }
    return {};
}

} // namespace

void register_spGeneric_SaveModuleSettings()
{
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_SaveModuleSettings"), saveModuleSettings);
}
