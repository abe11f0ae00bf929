// The check every test runs on the program's statements: what only the embedded engine
// takes is caught, what both engines take passes.
#include "tests/support/SqlDialect.h"

#include <gtest/gtest.h>

TEST(SqlDialectCheck, CatchesWhatOnlyTheEmbeddedEngineTakes)
{
    struct Case {
        const char* sql;
        const char* found; // "" when both engines take it
    };
    const Case cases[] = {
        {"SELECT LENGTH(Name) FROM Build_File..tbCoRevenueCode", "LENGTH()"},
        {"SELECT LEN(Name) FROM Build_File..tbCoRevenueCode", ""},
        {"SELECT Name FROM T ORDER BY Name LIMIT 10", "LIMIT"},
        {"SELECT Name FROM T ORDER BY Name OFFSET 10", "OFFSET"},
        {"SELECT Name FROM T ORDER BY Name OFFSET 10 ROWS FETCH NEXT 5 ROWS ONLY", ""},
        {"SELECT 1 FROM T WHERE A IS DISTINCT FROM B", "IS DISTINCT"},
        {"SELECT 1 FROM T WHERE A IS NOT DISTINCT FROM B", "IS NOT DISTINCT"},
        {"SELECT 1 FROM T WHERE A IS ?", "IS with a value"},
        {"SELECT 1 FROM T WHERE A IS 'X'", "IS with a value"},
        {"SELECT 1 FROM T WHERE A IS NULL OR B IS NOT NULL", ""},
        {"SELECT SUBSTR(Name, 1, 2), SUBSTRING(Name, 1, 2) FROM T", "SUBSTR()"},
        {"SELECT SUBSTRING(Name, 1, 2), COALESCE(A, 0) FROM T", ""},
        {"SELECT POW(2, 3)", "POW()"},
        {"SELECT HEX(Name) FROM T", "HEX()"},
        {"SELECT TIME('now')", "TIME()"},
        {"SELECT Length FROM T WHERE T.Length = 1", ""}, // a column named so
        {"SELECT 'LENGTH(' FROM T", ""},                  // a value
        {"SELECT A || B FROM T", "||"},
        {"INSERT OR REPLACE INTO T VALUES (1)", "INSERT OR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sqliteOnlyConstruct(QString::fromLatin1(c.sql)), QString::fromLatin1(c.found)) << c.sql;
}
