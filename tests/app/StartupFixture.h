#pragma once

#include "tests/support/TestSupport.h"

/// A database with the least start-up needs: the hospital, its module settings and
/// one employee (code "0042", password "pw") in department GC.
class StartupTest : public DbTest {
protected:
    void SetUp() override;
    /// Logs the employee in as the login dialog would, on a connection of its own.
    void login(const QString& code = QStringLiteral("0042"));
    /// Grants the employee a menu right.
    void grant(const QString& menuId, int status, const QString& code = QStringLiteral("0042"));
    void access(const QString& revenue, const QString& setting, int status = 1, const QString& code = QStringLiteral("0042"));
};
