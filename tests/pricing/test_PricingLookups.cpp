#include "common/DbError.h"
#include "pricing/modPricingLookups.h"
#include "tests/support/TestSupport.h"

class PricingLookupsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // 901 carries HMO rates 1 .. 10 for the letters A .. J; 902 has only HMORateB.
        exec(QStringLiteral("INSERT INTO Build_File..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, "
                            "HMORateA, HMORateB, HMORateC, HMORateD, HMORateE, HMORateF, HMORateG, HMORateH, HMORateI, HMORateJ) "
                            "VALUES ('901', 'GC', 'NURSING CARE', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), "
                            "('902', 'GC', 'OXYGEN', NULL, 125.5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
        exec(QStringLiteral("INSERT INTO Build_File..tbCoPTExam (PTExamID, PTExam, IcuRate, HMOIcuRate) VALUES "
                            "('401', 'ULTRASOUND THERAPY', 650, 700), ('402', 'HOT PACK', NULL, NULL)"));
        exec(QStringLiteral("INSERT INTO Billing..tbBillExamListing (RevenueID, ItemID, FixRate) VALUES "
                            "('LB', '1001', 'N'), ('LB', '1002', 'Y'), ('LB', '1003', 'n'), ('XR', '101', NULL), "
                            "('PH', '10001', 'N'), ('CS', '20001', 'N')"));
        exec(QStringLiteral("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName) VALUES ('101', 'SANTIAGO'), ('104', 'D''ANGELO')"));
        exec(QStringLiteral("INSERT INTO Build_File..tbCoLabExam (LabExamID, LabExam, LabSectionID) VALUES "
                            "('1001', 'CBC', '1'), ('2001', 'FBS', ' 2 '), ('3001', 'URINALYSIS', NULL)"));
    }
};

TEST_F(PricingLookupsTest, OtherRevenueHmoRateByExactLetter)
{
    const QString letters = QStringLiteral("ABCDEFGHIJ");
    for (int i = 0; i < letters.size(); ++i)
        EXPECT_EQ(GetOtherRevenueHMORate(QStringLiteral("901"), letters.mid(i, 1), QStringLiteral("GC")), i + 1)
            << "letter " << letters.mid(i, 1).toStdString();

    const struct { const char* item; const char* letter; const char* section; double expected; } cases[] = {
        {"902", "B", "GC", 125.5},
        {"902", "B", "  GC ", 125.5}, // the section is trimmed
        {"902", "b", "GC", 0},        // letters are compared exactly
        {"902", "C", "GC", 0},        // NULL rate
        {"902", " B", "GC", 0},
        {"902", "K", "GC", 0},
        {"902", "", "GC", 0},
        {"902", "B", "LB", 0},        // no row in that section
        {"9'02", "B", "GC", 0},
        {"902", "B", "G'C", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetOtherRevenueHMORate(QLatin1String(c.item), QLatin1String(c.letter), QLatin1String(c.section)), c.expected)
            << c.item << " " << c.letter << " " << c.section;
}

TEST_F(PricingLookupsTest, PhysicalTherapyIcuRates)
{
    EXPECT_EQ(GetPTHMOIcuRate(QStringLiteral("401"), QStringLiteral("HmoICURate")), 700);
    EXPECT_EQ(GetPTIcuRate(QStringLiteral("401"), QStringLiteral("ICURate")), 650);
    EXPECT_EQ(GetPTHMOIcuRate(QStringLiteral("402")), 0); // NULL
    EXPECT_EQ(GetPTIcuRate(QStringLiteral("402")), 0);
    EXPECT_EQ(GetPTHMOIcuRate(QStringLiteral("999")), 0);
    EXPECT_EQ(GetPTIcuRate(QStringLiteral("4'01")), 0);
}

TEST_F(PricingLookupsTest, NonFixRateOnlyForAListingRowSayingExactlyN)
{
    const struct { const char* revenue; const char* item; bool expected; } cases[] = {
        {"LB", "1001", true}, {"LB", "1002", false}, {"LB", "1003", false}, // 'n' is not "N"
        {"XR", "101", false},                                                 // NULL
        {"LB", "9999", false}, {"PH", "10001", false}, {"CS", "20001", false},
        {"L'B", "1001", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNonFixRate(QLatin1String(c.revenue), QLatin1String(c.item)), c.expected) << c.revenue << " " << c.item;

    // Pharmacy and central supply are answered without asking the database.
    exec(QStringLiteral("DROP TABLE Billing__tbBillExamListing"));
    EXPECT_FALSE(IsNonFixRate(QStringLiteral("PH"), QStringLiteral("10001")));
    EXPECT_FALSE(IsNonFixRate(QStringLiteral("CS"), QStringLiteral("20001")));
    EXPECT_THROW(IsNonFixRate(QStringLiteral("LB"), QStringLiteral("1001")), DbError);
}

TEST_F(PricingLookupsTest, DoctorsAndLaboratorySections)
{
    EXPECT_TRUE(DoctorExists(QStringLiteral("101")));
    EXPECT_TRUE(DoctorExists(QStringLiteral("104")));
    EXPECT_FALSE(DoctorExists(QStringLiteral("999")));
    EXPECT_FALSE(DoctorExists(QString()));
    EXPECT_FALSE(DoctorExists(QStringLiteral("101' OR '1'='1")));

    EXPECT_EQ(GetLabSectionID(QStringLiteral("1001")), QStringLiteral("1"));
    EXPECT_EQ(GetLabSectionID(QStringLiteral("2001")), QStringLiteral("2"));
    EXPECT_EQ(GetLabSectionID(QStringLiteral("3001")), QString());
    EXPECT_EQ(GetLabSectionID(QStringLiteral("9999")), QString());
}
