/*
 * Two reads of the current connection's clock: the first lets DbError through, the second falls
 * back to the workstation's time.
 */
#include "data/ServerDate.h"

#include "data/Connection.h"
#include "data/DbError.h"

QDateTime GetServerDate() { return CurrentConnection().serverNow(); }

QDateTime LoadCurrentDate()
{
    QDateTime d;
    try {
        d = CurrentConnection().serverNow();
    } catch (const DbError&) {
    }
    return d.isValid() ? d : QDateTime::currentDateTime();
}
