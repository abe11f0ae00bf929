/*
 * Tests LoadHospitalSettings and IsInventorySwitchOn. LoadHospitalSettings copies five switches
 * from a tbHospitalInfo row into the global flags and returns whether a row was found.
 * IsInventorySwitchOn reads key 89 of the inventory switch table. setRow replaces the table with a
 * single row bound in the same column order that flags() reads, so index i names the same setting
 * in both.
 */
#include "data/Globals.h"
#include "pricing/rules/modHospitalSettings.h"
#include "tests/support/TestSupport.h"

class HospitalSettingsTest : public DbTest {
protected:
    void setRow(const QVariantList& values)
    {
        exec(QStringLiteral("DELETE FROM Clinical_Area..tbHospitalInfo"));
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbHospitalInfo "
                            "(AllowZeroOnHand, IsAllowHMORate, IsAllowHMOPriceToAllPatients, ActivatePNF, isForBIR) "
                            "VALUES (?, ?, ?, ?, ?)"),
             values);
    }
    static QVariantList flags() { return {G.AllowZeroOnHand, G.IsAllowHMORate, G.IsAllowHMOPriceToAllPatients, G.ActivatePNF, G.IsForBIR}; }
};

TEST_F(HospitalSettingsTest, EachColumnLandsInItsOwnFlagAndAChangeCountsAtTheNextCall)
{
    // One column on at a time catches a column read into the wrong flag.
    for (int i = 0; i < 5; ++i) {
        // Only column i is set to 1 each pass, so a column copied into a neighbouring flag shows
        // up as a mismatch at that index.
        QVariantList row = {0, 0, 0, 0, 0};
        row[i] = 1;
        setRow(row);
        EXPECT_TRUE(LoadHospitalSettings());
        QVariantList expected = {false, false, false, false, false};
        expected[i] = true;
        EXPECT_EQ(flags(), expected) << "column " << i;
    }
    // Turned back off without restarting.
    setRow({0, 0, 0, 0, 0});
    LoadHospitalSettings();
    EXPECT_FALSE(G.IsForBIR);
}

TEST_F(HospitalSettingsTest, HospitalRowOverridesTheModuleSettingsHmoFlagAndNullReadsOff)
{
    G.IsAllowHMORate = true; // as the module settings left it at start-up
    // Any nonzero value, 2 and -1 included, reads as on, and NULL reads as off. The NULL in the
    // second column clears the IsAllowHMORate set just before.
    setRow({2, QVariant(), -1, QVariant(), 1});
    EXPECT_TRUE(LoadHospitalSettings());
    EXPECT_EQ(flags(), (QVariantList{true, false, true, false, true}));
}

TEST_F(HospitalSettingsTest, EmptyTableKeepsTheFlagsAndTwoRowsUseTheFirst)
{
    G.ActivatePNF = true;
    // With no row the call returns false and leaves every flag as it was, so ActivatePNF stays
    // true.
    EXPECT_FALSE(LoadHospitalSettings());
    EXPECT_TRUE(G.ActivatePNF);

    setRow({0, 0, 0, 1, 0});
    // The second row would turn PNF off and BIR on. The expectations hold only if the first
    // inserted row is the one read.
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbHospitalInfo (ActivatePNF, isForBIR) VALUES (0, 1)"));
    EXPECT_TRUE(LoadHospitalSettings());
    EXPECT_TRUE(G.ActivatePNF);
    EXPECT_FALSE(G.IsForBIR);
}

TEST_F(HospitalSettingsTest, InventorySwitch89)
{
    EXPECT_FALSE(IsInventorySwitchOn()); // no row
    // Key 90 being on does not count. Only key 89 with value 1 turns the switch on; NULL and 0
    // read as off.
    exec(QStringLiteral("INSERT INTO Inventory..tbInvSwitch (IDKey, KeyValue) VALUES ('90', 1), ('89', NULL)"));
    EXPECT_FALSE(IsInventorySwitchOn());
    exec(QStringLiteral("UPDATE Inventory..tbInvSwitch SET KeyValue = 0 WHERE IDKey = '89'"));
    EXPECT_FALSE(IsInventorySwitchOn());
    exec(QStringLiteral("UPDATE Inventory..tbInvSwitch SET KeyValue = 1 WHERE IDKey = '89'"));
    EXPECT_TRUE(IsInventorySwitchOn());
}
