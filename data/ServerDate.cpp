#include "data/ServerDate.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Globals.h"

#include <QLocale>

QDateTime GetServerDate()
{
    G.ServerDate = CurrentConnection().serverNow();
    return G.ServerDate;
}

void LoadCurrentDate()
{
    try {
        const QDateTime d = CurrentConnection().serverNow();
        G.ReportDate = d.isValid() ? d : QDateTime::currentDateTime();
    } catch (const DbError&) {
        G.ReportDate = QDateTime::currentDateTime();
    }
}

QString formatShownDate(const QDateTime& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

QString formatStoredDate(const QDateTime& d)
{
    // AM/PM in English whatever the workstation's language.
    return QLocale::c().toString(d, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

QString formatReportDate(const QDateTime& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }
