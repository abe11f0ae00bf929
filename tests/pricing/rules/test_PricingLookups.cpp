/*
 * Tests the pricing lookups against a seeded test database: HMO rates of other-revenue items by
 * rate letter, physical therapy ICU rates, the non-fix-rate flag of exam listings, doctors and
 * laboratory sections, and, in a second fixture, the patient and company-account checks. Each
 * fixture's SetUp creates the database through DbTest and then fills the tables with raw INSERTs
 * and seed builders. The tests run tables of cases in which a missing row, a NULL column or an
 * unmatched key gives zero pesos, false or an empty string. Many cases pass quotes or SQL
 * fragments to show they are treated as literal values and find no row.
 */
#include "data/DbError.h"
#include "pricing/rules/modPricingLookups.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

namespace {
// Expected amounts are built from doubles so they compare directly with the Money the lookups
// return; pesos(0) is the answer for every miss.
data::Money pesos(double v) { return data::Money::fromDouble(v); }
} // namespace

class PricingLookupsTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the database exists before the rows below are inserted.
        DbTest::SetUp();
        // 901 carries HMO rates 1 .. 10 for the letters A .. J; 902 has only HMORateB.
        exec(QStringLiteral("INSERT INTO Build_File..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, "
                            "HMORateA, HMORateB, HMORateC, HMORateD, HMORateE, HMORateF, HMORateG, HMORateH, HMORateI, HMORateJ) "
                            "VALUES ('901', 'GC', 'NURSING CARE', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), "
                            "('902', 'GC', 'OXYGEN', NULL, 125.5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
        // Item 401 has both ICU rates, while 402 leaves them NULL to test the zero fallback.
        seeds::Exam(db(), seeds::Department::PhysicalTherapy).id("401").name("ULTRASOUND THERAPY").icuRate(650).hmoIcuRate(700).insert();
        seeds::Exam(db(), seeds::Department::PhysicalTherapy).id("402").name("HOT PACK").insert();   // no ICU rates
        // FixRate covers "N", "Y", lower-case "n" and NULL, and the pharmacy and central supply
        // rows also carry "N" to show those revenues are decided another way.
        exec(QStringLiteral("INSERT INTO Billing..tbBillExamListing (RevenueID, ItemID, FixRate) VALUES "
                            "('LB', '1001', 'N'), ('LB', '1002', 'Y'), ('LB', '1003', 'n'), ('XR', '101', NULL), "
                            "('PH', '10001', 'N'), ('CS', '20001', 'N')"));
        // The doubled quote stores the apostrophe in the second doctor's last name.
        exec(QStringLiteral("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName) VALUES ('101', 'SANTIAGO'), ('104', 'D''ANGELO')"));
        seeds::Exam(db(), seeds::Department::Lab).id("1001").name("CBC").labSection("1").insert();
        // The padded section " 2 " checks that the lookup trims what it returns.
        seeds::Exam(db(), seeds::Department::Lab).id("2001").name("FBS").labSection(" 2 ").insert();
        seeds::Exam(db(), seeds::Department::Lab).id("3001").name("URINALYSIS").insert();   // no section
    }
};

TEST_F(PricingLookupsTest, OtherRevenueHmoRateByExactLetter)
{
    const QString letters = QStringLiteral("ABCDEFGHIJ");
    // Column letter i of item 901 holds i + 1 pesos, so "D" at index 3 must give 4.
    for (int i = 0; i < letters.size(); ++i)
        EXPECT_EQ(GetOtherRevenueHMORate(QStringLiteral("901"), letters.mid(i, 1), QStringLiteral("GC")), pesos(i + 1))
            << "letter " << letters.mid(i, 1).toStdString();

    // Item 902 only has HMORateB, so each case that alters the letter, the section or the item
    // must fall back to zero; the section is trimmed but the letter is not, so " B" misses.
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
        EXPECT_EQ(GetOtherRevenueHMORate(QLatin1String(c.item), QLatin1String(c.letter), QLatin1String(c.section)), pesos(c.expected))
            << c.item << " " << c.letter << " " << c.section;
}

TEST_F(PricingLookupsTest, PhysicalTherapyIcuRates)
{
    // The second argument names the rate column to read.
    EXPECT_EQ(GetPTHMOIcuRate(QStringLiteral("401"), QStringLiteral("HmoICURate")), pesos(700));
    EXPECT_EQ(GetPTIcuRate(QStringLiteral("401"), QStringLiteral("ICURate")), pesos(650));
    // The one-argument calls read item 402, whose ICU rates are NULL, and give zero.
    EXPECT_EQ(GetPTHMOIcuRate(QStringLiteral("402")), pesos(0)); // NULL
    EXPECT_EQ(GetPTIcuRate(QStringLiteral("402")), pesos(0));
    EXPECT_EQ(GetPTHMOIcuRate(QStringLiteral("999")), pesos(0));
    // A quote inside the ID finds no row instead of breaking the query.
    EXPECT_EQ(GetPTIcuRate(QStringLiteral("4'01")), pesos(0));
}

TEST_F(PricingLookupsTest, NonFixRateOnlyForAListingRowSayingExactlyN)
{
    // Only exactly "N" counts; the PH and CS rows also hold "N" yet are expected false.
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
    // Doctor 104's stored apostrophe does not stop the lookup.
    EXPECT_TRUE(DoctorExists(QStringLiteral("104")));
    EXPECT_FALSE(DoctorExists(QStringLiteral("999")));
    EXPECT_FALSE(DoctorExists(QString()));
    // An injected condition is matched as a literal ID and finds nothing.
    EXPECT_FALSE(DoctorExists(QStringLiteral("101' OR '1'='1")));

    EXPECT_EQ(GetLabSectionID(QStringLiteral("1001")), QStringLiteral("1"));
    // The padded section " 2 " comes back trimmed.
    EXPECT_EQ(GetLabSectionID(QStringLiteral("2001")), QStringLiteral("2"));
    // An exam without a section and an unknown exam both give an empty string.
    EXPECT_EQ(GetLabSectionID(QStringLiteral("3001")), QString());
    EXPECT_EQ(GetLabSectionID(QStringLiteral("9999")), QString());
}

// --- Lookups on the patient and the company account --------------------------------

class PatientLookupsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // HMO1 is the only HMO company; CO1 may add items, CO2 may not, and OLD may but has status
        // "I".
        seeds::Company(db()).account("HMO1").name("AN HMO").hmo(true).insert();
        seeds::Company(db()).account("CO1").name("A COMPANY").canAddItems(true).insert();
        seeds::Company(db()).account("CO2").name("NO EXTRAS").insert();
        seeds::Company(db()).account("OLD").name("CLOSED COMPANY").status("I").canAddItems(true).insert();
        // Stations cover the three intensive-care codes, a lower-case "icu", a default ward room
        // and an explicit NULL station.
        seeds::Room(db()).id("ICU1").roomClass("G").station("ICU").insert();
        seeds::Room(db()).id("NUR1").roomClass("G").station("NUR").insert();
        seeds::Room(db()).id("PICU1").roomClass("G").station("PICU").insert();
        seeds::Room(db()).id("LOW1").roomClass("G").station("icu").insert();
        seeds::Room(db()).id("W101").insert();
        seeds::Room(db()).id("NOST").station(QVariant()).insert();
        // Admission A7 points at a room with no row, and A5 has a NULL account.
        seeds::Admission(db()).idNum("A1").room("ICU1").account("HMO1").insert();
        seeds::Admission(db()).idNum("A2").room("NUR1").account("CO1").insert();
        seeds::Admission(db()).idNum("A3").room("PICU1").insert();   // a personal account
        seeds::Admission(db()).idNum("A4").room("LOW1").account("CO2").insert();
        seeds::Admission(db()).idNum("A5").room("W101").account(QVariant()).insert();
        seeds::Admission(db()).idNum("A6").room("NOST").account("CO1").insert();
        seeds::Admission(db()).idNum("A7").room("GONE").account("CO1").insert();   // a room not in the list
        // ER numbers cover a plain number, text, a padded number, an empty string and "nan"; V2B
        // has none.
        seeds::Visit(db()).idNum("V1B").account("HMO1").erNum("1045").insert();
        seeds::Visit(db()).idNum("V2B").account("CO1").insert();
        seeds::Visit(db()).idNum("V3B").erNum("ER-12").insert();
        seeds::Visit(db()).idNum("V4B").erNum(" 77 ").insert();
        seeds::Visit(db()).idNum("V5B").erNum("").insert();
        seeds::Visit(db()).idNum("V6B").erNum("nan").insert();
        // The CO1 rates include a NULL rate and an item ID with an apostrophe.
        exec(QStringLiteral("INSERT INTO Build_File..tbCoCompanyItemRate (AccountNum, RevenueID, ItemID, RateA) VALUES "
                            "('CO1', 'LB', '1001', 200), ('CO1', 'GC', '901', NULL), ('CO1', 'XR', 'O''1', 90)"));
    }
};

TEST_F(PatientLookupsTest, HmoAccountTrimsTheIdNumber)
{
    // Both an admission and a visit on HMO1 count, and a padded ID is still found because the ID
    // is trimmed.
    const struct { const char* id; bool expected; } cases[] = {
        {"A1", true}, {"  A1 ", true}, {"V1B", true},  // admission and visit on the HMO
        {"A2", false}, {"A3", false}, {"A5", false},    // company, personal account, none
        {"ZZ", false}, {"", false}, {"A1' OR '1'='1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsHMOAccount(QLatin1String(c.id)), c.expected) << "'" << c.id << "'";
}

TEST_F(PatientLookupsTest, EmergencyRoomVisitHasANumericErNumber)
{
    // A number with blanks around it passes, while "nan", text, empty and NULL ER numbers do not;
    // unlike the HMO check the ID is not trimmed, so " V1B" fails.
    const struct { const char* id; bool expected; } cases[] = {
        {"V1B", true}, {"V4B", true},                    // blanks round a number still count
        {"V2B", false}, {"V3B", false}, {"V5B", false},  // NULL, not a number, empty
        {"V6B", false},
        {" V1B", false},                                 // the ID is passed unchanged
        {"NOPE", false}, {"V1B'", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsERPatient(QLatin1String(c.id)), c.expected) << "'" << c.id << "'";
}

TEST_F(PatientLookupsTest, IntensiveCareStationsExactly)
{
    // ICU, NUR and PICU count only in upper case; a NULL station or an admission whose room has no
    // row gives false.
    const struct { const char* id; bool expected; } cases[] = {
        {"A1", true}, {"A2", true}, {"A3", true},        // ICU, NUR, PICU
        {"A4", false},                                   // "icu" in lower case
        {"A5", false}, {"A6", false}, {"A7", false},     // ward, NULL station, room not in the list
        {" A1", false}, {"ZZ", false}, {"A1'--", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPatientInICU(QLatin1String(c.id)), c.expected) << "'" << c.id << "'";
}

TEST_F(PatientLookupsTest, CompanyRatesAndExtraItems)
{
    // The rate comes from the company's row for that revenue and item; a NULL rate, an unknown
    // item or a company without rows gives zero.
    EXPECT_EQ(GetItemRate(QStringLiteral("CO1"), QStringLiteral("LB"), QStringLiteral("1001")), pesos(200));
    EXPECT_EQ(GetItemRate(QStringLiteral("CO1"), QStringLiteral("GC"), QStringLiteral("901")), pesos(0)); // NULL rate
    EXPECT_EQ(GetItemRate(QStringLiteral("CO1"), QStringLiteral("XR"), QStringLiteral("O'1")), pesos(90));
    EXPECT_EQ(GetItemRate(QStringLiteral("CO1"), QStringLiteral("LB"), QStringLiteral("9999")), pesos(0));
    EXPECT_EQ(GetItemRate(QStringLiteral("CO2"), QStringLiteral("LB"), QStringLiteral("1001")), pesos(0));

    EXPECT_TRUE(CanAddItems(QStringLiteral("CO1")));
    EXPECT_FALSE(CanAddItems(QStringLiteral("CO2")));
    // OLD has the flag set, but its status "I" makes the answer false.
    EXPECT_FALSE(CanAddItems(QStringLiteral("OLD"))); // no longer in use
    EXPECT_FALSE(CanAddItems(QStringLiteral("H3")));  // a personal account
    EXPECT_FALSE(CanAddItems(QString()));
}
