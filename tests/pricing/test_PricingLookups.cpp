/*
 * Checks the price and patient lookups against rows that each fixture inserts into its test
 * database. PricingLookupsTest seeds other-revenue HMO rates, physical therapy ICU rates, exam
 * listings, doctors and lab exams; PatientLookupsTest seeds companies, rooms, admissions,
 * outpatient visits and company item rates. Each case table pairs an input with its expected
 * answer. A missing row, a NULL column or a case mismatch gives zero, false or an empty string
 * rather than an error. Inputs with quotes or SQL text in them are expected to match no row, and
 * one test drops a table to show which revenues never query it.
 */
#include "data/DbError.h"
#include "pricing/modPricingLookups.h"
#include "tests/support/TestSupport.h"

namespace {
// Builds the expected Money from a double, so a case table can hold 125.5 and the zero of a
// missing rate in one numeric column.
data::Money pesos(double v) { return data::Money::fromDouble(v); }
} // namespace

class PricingLookupsTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base setup runs first so the inserts below land in the database it prepares; every
        // case in this fixture relies on exactly these rows.
        DbTest::SetUp();
        // 901 carries HMO rates 1 .. 10 for the letters A .. J; 902 has only HMORateB.
        exec(QStringLiteral("INSERT INTO Build_File..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, "
                            "HMORateA, HMORateB, HMORateC, HMORateD, HMORateE, HMORateF, HMORateG, HMORateH, HMORateI, HMORateJ) "
                            "VALUES ('901', 'GC', 'NURSING CARE', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), "
                            "('902', 'GC', 'OXYGEN', NULL, 125.5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
        // 401 has both ICU rates and 402 has both NULL, giving the zero-on-NULL cases below.
        exec(QStringLiteral("INSERT INTO Build_File..tbCoPTExam (PTExamID, PTExam, IcuRate, HMOIcuRate) VALUES "
                            "('401', 'ULTRASOUND THERAPY', 650, 700), ('402', 'HOT PACK', NULL, NULL)"));
        // FixRate covers an exact 'N', a 'Y', a lower-case 'n' and a NULL. The PH and CS rows also
        // read 'N', yet IsNonFixRate is expected to answer false for them.
        exec(QStringLiteral("INSERT INTO Billing..tbBillExamListing (RevenueID, ItemID, FixRate) VALUES "
                            "('LB', '1001', 'N'), ('LB', '1002', 'Y'), ('LB', '1003', 'n'), ('XR', '101', NULL), "
                            "('PH', '10001', 'N'), ('CS', '20001', 'N')"));
        // The doubled quote stores D'ANGELO, so a doctor whose name has an apostrophe is present
        // for DoctorExists.
        exec(QStringLiteral("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName) VALUES ('101', 'SANTIAGO'), ('104', 'D''ANGELO')"));
        // 2001's section is stored as ' 2 ' and is expected back as "2", so the result is trimmed;
        // 3001's NULL section comes back empty.
        exec(QStringLiteral("INSERT INTO Build_File..tbCoLabExam (LabExamID, LabExam, LabSectionID) VALUES "
                            "('1001', 'CBC', '1'), ('2001', 'FBS', ' 2 '), ('3001', 'URINALYSIS', NULL)"));
    }
};

TEST_F(PricingLookupsTest, OtherRevenueHmoRateByExactLetter)
{
    const QString letters = QStringLiteral("ABCDEFGHIJ");
    // Letter i picks the HMORate column A+i, seeded with i+1: for i = 7 the letter H reads
    // HMORateH, which is 8.
    for (int i = 0; i < letters.size(); ++i)
        EXPECT_EQ(GetOtherRevenueHMORate(QStringLiteral("901"), letters.mid(i, 1), QStringLiteral("GC")), pesos(i + 1))
            << "letter " << letters.mid(i, 1).toStdString();

    // Only 902's HMORateB is set, so every case that moves away from item 902, letter B or section
    // GC must give zero. The section is trimmed, but the letter must match exactly, with no blank
    // and in upper case.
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
    EXPECT_EQ(GetPTHMOIcuRate(QStringLiteral("401"), QStringLiteral("HmoICURate")), pesos(700));
    EXPECT_EQ(GetPTIcuRate(QStringLiteral("401"), QStringLiteral("ICURate")), pesos(650));
    // 402's NULL rates, the unknown 999 and the ID with a quote all come back as zero rather than
    // as an error.
    EXPECT_EQ(GetPTHMOIcuRate(QStringLiteral("402")), pesos(0)); // NULL
    EXPECT_EQ(GetPTIcuRate(QStringLiteral("402")), pesos(0));
    EXPECT_EQ(GetPTHMOIcuRate(QStringLiteral("999")), pesos(0));
    EXPECT_EQ(GetPTIcuRate(QStringLiteral("4'01")), pesos(0));
}

TEST_F(PricingLookupsTest, NonFixRateOnlyForAListingRowSayingExactlyN)
{
    // The PH and CS rows say 'N' but are still false, so those two revenues are decided before any
    // listing row is read.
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
    // After the drop, PH and CS still answer false, which shows that no query is made for them.
    EXPECT_FALSE(IsNonFixRate(QStringLiteral("PH"), QStringLiteral("10001")));
    EXPECT_FALSE(IsNonFixRate(QStringLiteral("CS"), QStringLiteral("20001")));
    // An LB lookup has to read the dropped table, and the DbError shows that a failing query is
    // passed on rather than turned into false.
    EXPECT_THROW(IsNonFixRate(QStringLiteral("LB"), QStringLiteral("1001")), DbError);
}

TEST_F(PricingLookupsTest, DoctorsAndLaboratorySections)
{
    EXPECT_TRUE(DoctorExists(QStringLiteral("101")));
    EXPECT_TRUE(DoctorExists(QStringLiteral("104")));
    EXPECT_FALSE(DoctorExists(QStringLiteral("999")));
    // An empty ID and an ID with SQL text appended both give false.
    EXPECT_FALSE(DoctorExists(QString()));
    EXPECT_FALSE(DoctorExists(QStringLiteral("101' OR '1'='1")));

    EXPECT_EQ(GetLabSectionID(QStringLiteral("1001")), QStringLiteral("1"));
    EXPECT_EQ(GetLabSectionID(QStringLiteral("2001")), QStringLiteral("2"));
    // A NULL section and an unknown exam both give an empty string, so a caller cannot tell the
    // two apart.
    EXPECT_EQ(GetLabSectionID(QStringLiteral("3001")), QString());
    EXPECT_EQ(GetLabSectionID(QStringLiteral("9999")), QString());
}

// --- Lookups on the patient and the company account --------------------------------

class PatientLookupsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // HMO1 is the only HMO. CanAddItems is 1 for both CO1 and OLD, but OLD's RecordStatus 'I'
        // is expected to keep it from counting.
        exec(QStringLiteral("INSERT INTO Build_File..tbCoCompany (AccountNum, Company, RecordStatus, IsHMO, CanAddItems) VALUES "
                            "('HMO1', 'AN HMO', 'A', 1, 0), ('CO1', 'A COMPANY', 'A', 0, 1), "
                            "('CO2', 'NO EXTRAS', 'A', 0, 0), ('OLD', 'CLOSED COMPANY', 'I', 0, 1)"));
        // StationID decides intensive care: ICU, NUR and PICU count, while LOW1's lower-case 'icu'
        // and NOST's NULL do not.
        exec(QStringLiteral("INSERT INTO Build_File..TbCoRoom (RoomID, RoomClassID, StationID) VALUES "
                            "('ICU1', 'G', 'ICU'), ('NUR1', 'G', 'NUR'), ('PICU1', 'G', 'PICU'), ('LOW1', 'G', 'icu'), "
                            "('W101', 'B', 'ST1'), ('NOST', 'B', NULL)"));
        // A3's account is its own hospital number H3, with no company row behind it. A7's room
        // GONE has no room row.
        exec(QStringLiteral("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, RoomID, AccountNum) VALUES "
                            "('A1', 'H1', 'ICU1', 'HMO1'), ('A2', 'H2', 'NUR1', 'CO1'), ('A3', 'H3', 'PICU1', 'H3'), "
                            "('A4', 'H4', 'LOW1', 'CO2'), ('A5', 'H5', 'W101', NULL), ('A6', 'H6', 'NOST', 'CO1'), "
                            "('A7', 'H7', 'GONE', 'CO1')"));
        // The ERNum values cover a number, NULL, text, a number padded with blanks, an empty
        // string and 'nan', which must not count as numeric.
        exec(QStringLiteral("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, ERNum) VALUES "
                            "('V1B', 'H8', 'HMO1', '1045'), ('V2B', 'H9', 'CO1', NULL), ('V3B', 'H10', NULL, 'ER-12'), "
                            "('V4B', 'H11', NULL, ' 77 '), ('V5B', 'H12', NULL, ''), ('V6B', 'H13', NULL, 'nan')"));
        // The doubled quote stores item ID O'1, so an item whose ID contains a quote must still be
        // found, at 90.
        exec(QStringLiteral("INSERT INTO Build_File..tbCoCompanyItemRate (AccountNum, RevenueID, ItemID, RateA) VALUES "
                            "('CO1', 'LB', '1001', 200), ('CO1', 'GC', '901', NULL), ('CO1', 'XR', 'O''1', 90)"));
    }
};

TEST_F(PatientLookupsTest, HmoAccountTrimsTheIdNumber)
{
    // IsHMOAccount trims the ID and finds it in admissions (A1) as well as in outpatient visits
    // (V1B). A2's company is not an HMO, A3's account has no company row, and A5 has no account.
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
    // An ERNum counts when it reads as a number after trimming. The visit ID itself is not
    // trimmed, unlike in IsHMOAccount.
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
    // Station IDs are compared case-sensitively, and the patient ID is used untrimmed.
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
    // A NULL rate, a missing item and a company with no rate rows all give zero, while the quoted
    // item ID O'1 still finds its 90.
    EXPECT_EQ(GetItemRate(QStringLiteral("CO1"), QStringLiteral("LB"), QStringLiteral("1001")), pesos(200));
    EXPECT_EQ(GetItemRate(QStringLiteral("CO1"), QStringLiteral("GC"), QStringLiteral("901")), pesos(0)); // NULL rate
    EXPECT_EQ(GetItemRate(QStringLiteral("CO1"), QStringLiteral("XR"), QStringLiteral("O'1")), pesos(90));
    EXPECT_EQ(GetItemRate(QStringLiteral("CO1"), QStringLiteral("LB"), QStringLiteral("9999")), pesos(0));
    EXPECT_EQ(GetItemRate(QStringLiteral("CO2"), QStringLiteral("LB"), QStringLiteral("1001")), pesos(0));

    // CanAddItems needs an active company row with the flag set. An inactive company, a personal
    // account and an empty number are all false.
    EXPECT_TRUE(CanAddItems(QStringLiteral("CO1")));
    EXPECT_FALSE(CanAddItems(QStringLiteral("CO2")));
    EXPECT_FALSE(CanAddItems(QStringLiteral("OLD"))); // no longer in use
    EXPECT_FALSE(CanAddItems(QStringLiteral("H3")));  // a personal account
    EXPECT_FALSE(CanAddItems(QString()));
}
