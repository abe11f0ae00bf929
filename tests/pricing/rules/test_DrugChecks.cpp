/*
 * Tests the drug and revenue lookups against seeded rows: revenue location, pharmacy stock card,
 * formulary membership, PHIC coverage and hemodialysis classification. SetUp seeds every table
 * these tests read. LoadRevenueLocation also writes G.RevenueLocationID, so its cases run in order
 * and each expects what the earlier ones left.
 */
#include "data/Globals.h"
#include "pricing/rules/modDrugChecks.h"
#include "tests/support/TestSupport.h"

class DrugChecksTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // PX's stock-card revenue is PH, so it counts as pharmacy. LB has neither a location nor a
        // stock card, and XR has an empty location.
        exec(QStringLiteral("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES "
                            "('PH', 'PHARMACY', 'PHARM', 'PH'), ('PX', 'PHARMACY ANNEX', 'ANNEX', 'PH'), "
                            "('CS', 'CENTRAL SUPPLY', 'CSR', 'CS'), ('LB', 'LABORATORY', NULL, NULL), "
                            "('XR', 'X-RAY', '', NULL)"));
        exec(QStringLiteral("INSERT INTO Station..tbPNFDrug (DrugCode) VALUES ('1001')"));
        // Both patients have a coverage row, but only status 'A' passes. The 'X' row shows that a
        // row alone is not enough.
        exec(QStringLiteral("INSERT INTO Station..tbPHICCoverage (IDNum, PHICNumber, CoverageStatus) VALUES "
                            "('A26-0001', '19-000000001-1', 'A'), ('A26-0002', '19-000000002-1', 'X')"));
        exec(QStringLiteral("INSERT INTO Hemodialysis..tbHDDrugClassification (DrugCode, Classification) VALUES "
                            "('2002', 'ERYTHROPOIETIN')"));
    }
};

TEST_F(DrugChecksTest, RevenueLocationIsAnsweredAndKeptOnlyWhenFound)
{
    // The run's `RevenueLocationID` keeps the last location found.
    const struct { const char* code; const char* answer; const char* kept; } cases[] = {
        {" PH ", "PHARM", "PHARM"}, // trimmed before the lookup
        {"LB", "", "PHARM"},        // NULL location: the last one stays
        {"CS", "CSR", "CSR"},
        {"XR", "", "CSR"},          // empty location
        {"ZZ", "", "CSR"},          // not in the revenue master
        {"P'H", "", "CSR"},         // a quote is only a character of the code
    };
    // Order matters here. " PH " sets PHARM, which LB leaves alone. CS replaces it with CSR, and
    // CSR then survives XR, ZZ and P'H, none of which finds a location.
    for (const auto& c : cases) {
        EXPECT_EQ(LoadRevenueLocation(QLatin1String(c.code)), QLatin1String(c.answer)) << c.code;
        EXPECT_EQ(G.RevenueLocationID, QLatin1String(c.kept)) << c.code;
    }
}

TEST_F(DrugChecksTest, PharmacyRevenueByStockCard)
{
    // A code counts as pharmacy when its stock-card revenue is PH. CS (its own stock card), LB
    // (none) and unknown codes fail, and the quoted condition is looked up as one unmatched code.
    EXPECT_TRUE(IsPharmacyRevenue(QStringLiteral("PH")));
    EXPECT_TRUE(IsPharmacyRevenue(QStringLiteral("PX")));
    EXPECT_FALSE(IsPharmacyRevenue(QStringLiteral("CS")));
    EXPECT_FALSE(IsPharmacyRevenue(QStringLiteral("LB")));
    EXPECT_FALSE(IsPharmacyRevenue(QStringLiteral("QQ")));
    EXPECT_FALSE(IsPharmacyRevenue(QStringLiteral("PH' OR '1'='1")));
}

TEST_F(DrugChecksTest, FormularyCoverageAndClassificationAnswerByRows)
{
    // IsPNFDrug matches the drug code exactly, so only a row with the very same code answers true.
    EXPECT_TRUE(IsPNFDrug(QStringLiteral("1001")));
    EXPECT_FALSE(IsPNFDrug(QStringLiteral("2002")));
    EXPECT_FALSE(IsPNFDrug(QStringLiteral(" 1001 "))); // only the classification check trims

    EXPECT_TRUE(IsValidPHICPatient(QStringLiteral("A26-0001")));
    EXPECT_FALSE(IsValidPHICPatient(QStringLiteral("A26-0002"))); // coverage not valid
    EXPECT_FALSE(IsValidPHICPatient(QStringLiteral("A26-9999")));
    // A lone quote is looked up as an ID like any other and finds no coverage row.
    EXPECT_FALSE(IsValidPHICPatient(QStringLiteral("'")));

    // IsHemodialysisClassification trims the code before matching, so padded "2002" still finds
    // its ERYTHROPOIETIN row.
    EXPECT_TRUE(IsHemodialysisClassification(QStringLiteral("2002")));
    EXPECT_TRUE(IsHemodialysisClassification(QStringLiteral("  2002 ")));
    EXPECT_FALSE(IsHemodialysisClassification(QStringLiteral("1001")));
}
