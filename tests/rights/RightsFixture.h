/*
 * Starts each rights test from the demo database with employee 1001 logged in as the shared
 * current user, and adds two lookups: the first grid row whose cell in a column matches a text,
 * and a count of 1001's audit lines whose remark contains a fragment.
 */
#pragma once

#include "data/Globals.h"
#include "platform/clsCurrentUser.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"

/// The demo hospital with its administrator (1001, "admin") logged in. The demo's
/// administrator password is "BGH" followed by "Admin2026".
class DemoAdminTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        G.CurrentUser = std::make_shared<clsCurrentUser>();
        auto c = Connection::openSqlite(dbPath());
        ASSERT_TRUE(G.CurrentUser->logIn(c, QStringLiteral("1001"), QStringLiteral("admin")));
    }

    // Scans from row 0, header included, and gives -1 when no row matches.
    static int rowOf(const FlexGrid* grid, int col, const QString& text)
    {
        for (int r = 0; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col) == text)
                return r;
        return -1;
    }

    int auditLines(const QString& remarkPart)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE UserID = '1001' AND Remarks LIKE ?"),
                      {QStringLiteral("%") + remarkPart + QStringLiteral("%")})
            .toInt();
    }
};
