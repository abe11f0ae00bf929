#include "tests/support/ServerObjectUse.h"
#include "tests/support/SqlDialect.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Headless unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brevanta-Tests"));
    QCoreApplication::setApplicationName(QStringLiteral("Brevanta GC Tests"));
    ::testing::InitGoogleTest(&argc, argv);
    // Every statement a test makes the program run is written for both engines.
    InstallDialectCheck();
    // ... and uses only the columns, rights and procedures ServerObjects.md gives.
    InstallServerObjectCheck();
    // Started again by a test to be one of several programs: only that part runs.
    if (const QString worker = qEnvironmentVariable(kTestWorkerVariable); !worker.isEmpty())
        return runTestWorker(worker);
    return RUN_ALL_TESTS();
}
