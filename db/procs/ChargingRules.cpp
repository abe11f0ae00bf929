#include "db/procs/ChargingRules.h"

#include "db/StandIns.h"

namespace {

// Clinical_Area.dbo.fn_IsHMO(ID number): 'Y' when the admission or out-patient visit is
// on a company account marked as an HMO, 'N' otherwise (also for an unknown ID number
// or a personal account).
QVariant fnIsHmo(Connection& c, const QVariantList& args)
{
    const QString idNum = StandIns::arg(args, 0);
    QVariant account = c.scalar(QStringLiteral("SELECT AccountNum FROM Patient_Data..tbPatient WHERE IdNum = ?"), {idNum});
    if (!account.isValid())
        account = c.scalar(QStringLiteral("SELECT AccountNum FROM Patient_Data..tbOutPatient WHERE IDNum = ?"), {idNum});
    if (!account.isValid() || account.isNull() || account.toString().isEmpty())
        return QStringLiteral("N");
    const QVariant hmo =
        c.scalar(QStringLiteral("SELECT IsHMO FROM Build_File..tbCoCompany WHERE AccountNum = ?"), {account});
    return hmo.isValid() && !hmo.isNull() && hmo.toInt() != 0 ? QStringLiteral("Y") : QStringLiteral("N");
}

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

void registerChargingRulesStandIns()
{
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_SaveModuleSettings"), saveModuleSettings);
    StandIns::addFunction(QStringLiteral("Clinical_Area.dbo.fn_IsHMO"), 1, fnIsHmo);
}
