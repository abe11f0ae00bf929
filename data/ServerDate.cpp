#include "data/ServerDate.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Globals.h"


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
