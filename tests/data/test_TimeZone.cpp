/*
 * Checks LoadTimeZoneOnce: with TZ unset, local times must read as before and TZ must point at
 * /etc/localtime where that file exists; a TZ already set must be kept. KeepTz restores the
 * environment afterwards for later tests.
 */
#include "data/TimeZone.h"

#include <QDateTime>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <ctime>

namespace {

// Restores TZ as it was, whatever the test did to it.
struct KeepTz {
    QByteArray saved = qgetenv("TZ");
    bool wasSet = qEnvironmentVariableIsSet("TZ");
    ~KeepTz()
    {
        if (wasSet)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
        // tzset makes the C library read TZ again; without it the restored value would not take
        // effect.
        tzset();
    }
};

QString localTextOf(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss t"));
}

} // namespace

TEST(TimeZone, TheLoadedZoneReadsLocalTimesAsTheComputersAndAnExplicitZoneIsKept)
{
    KeepTz keep;
    qunsetenv("TZ");
    tzset();
    const qint64 when = 1780000000; // a date in 2026
    const QString before = localTextOf(when);
    // The tzset after the call makes localtime use whatever TZ the call left.
    LoadTimeZoneOnce();
    tzset();
    EXPECT_EQ(localTextOf(when), before);
    if (QFileInfo::exists(QStringLiteral("/etc/localtime")))
        EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));

    qputenv("TZ", "Asia/Manila");
    LoadTimeZoneOnce();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("Asia/Manila"));
}
