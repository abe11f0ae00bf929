#include "data/ServerDate.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Globals.h"


QDateTime GetServerDate()
{
    G.ServerDate = CurrentConnection().serverNow();
    return G.ServerDate;
}

QDateTime LoadCurrentDate()
{
    QDateTime d;
    try {
        d = CurrentConnection().serverNow();
    } catch (const DbError&) {
    }
    G.ReportDate = d.isValid() ? d : QDateTime::currentDateTime();
    return G.ReportDate;
}
