#include "tests/support/SqlDialect.h"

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
    return RUN_ALL_TESTS();
}
