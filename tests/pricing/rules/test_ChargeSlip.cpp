/*
 * Tests, on the test database, the charge-slip number generator and the per-user clearing of the
 * slip report. GenerateChargeSlipNo asks a stored procedure for the set-up row's counter for the
 * patient type and returns the next number without saving it. ClearChargeSlipReport deletes one
 * user's report rows.
 */
#include "pricing/rules/modChargeSlip.h"
#include "tests/support/TestSupport.h"

class ChargeSlipNumberTest : public DbTest {};

TEST_F(ChargeSlipNumberTest, AsksTheDatabaseForTheNextNumberOfThePatientType)
{
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbChargeSlipSetUp (DepartmentCode, IPDSlip, OPDSlip) VALUES ('GC', 123, 9)"));
    ProcCallRecorder calls(QStringLiteral("Clinical_Area..spGenerateChargeSlipFormat"));
    // In-patient counter 123 gives 124, padded to seven digits after the department code and type
    // letter: GCI-0000124. The out-patient counter 9 gives GCO-0000010.
    EXPECT_EQ(GenerateChargeSlipNo(QStringLiteral("GC"), QStringLiteral("I")), QStringLiteral("GCI-0000124"));
    EXPECT_EQ(GenerateChargeSlipNo(QStringLiteral("GC"), QStringLiteral("O")), QStringLiteral("GCO-0000010"));
    // Each call binds department and type as two parameters, in that order, as the recorded
    // argument lists and the two-placeholder EXEC text both show.
    EXPECT_EQ(calls.calls, (QList<QVariantList>{{QStringLiteral("GC"), QStringLiteral("I")}, {QStringLiteral("GC"), QStringLiteral("O")}}));
    EXPECT_EQ(Connection::procCallText(QStringLiteral("Clinical_Area..spGenerateChargeSlipFormat"), 2),
              QStringLiteral("EXEC Clinical_Area..spGenerateChargeSlipFormat ?, ?"));
    // The counter is the save's to raise.
    EXPECT_EQ(scalar(QStringLiteral("SELECT IPDSlip FROM Clinical_Area..tbChargeSlipSetUp")).toInt(), 123);
}

TEST_F(ChargeSlipNumberTest, NoRowOrANullNeverHandsOutThePreviousNumber)
{
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbChargeSlipSetUp (DepartmentCode, IPDSlip, OPDSlip) VALUES ('GC', 123, 5)"));
    ASSERT_EQ(GenerateChargeSlipNo(QStringLiteral("GC"), QStringLiteral("I")), QStringLiteral("GCI-0000124"));
    exec(QStringLiteral("DELETE FROM Clinical_Area..tbChargeSlipSetUp"));
    // With no set-up row, or with a NULL counter, the result is an empty string rather than the
    // 124 handed out before.
    EXPECT_EQ(GenerateChargeSlipNo(QStringLiteral("GC"), QStringLiteral("I")), QString()); // no set-up row

    exec(QStringLiteral("INSERT INTO Clinical_Area..tbChargeSlipSetUp (DepartmentCode, IPDSlip, OPDSlip) VALUES ('GC', NULL, 5)"));
    EXPECT_EQ(GenerateChargeSlipNo(QStringLiteral("GC"), QStringLiteral("I")), QString()); // NULL
    // A quote in a value is only a value.
    EXPECT_EQ(GenerateChargeSlipNo(QStringLiteral("GC' OR '1'='1"), QStringLiteral("O")), QString());
}

TEST_F(ChargeSlipNumberTest, ClearingTheSlipReportTakesOnlyTheUsersRows)
{
    // 'E01''X' stores the user E01'X, which is a different user from E01. Clearing E01 therefore
    // removes exactly two of the four rows and keeps the E02 and E01'X rows.
    exec(QStringLiteral("INSERT INTO Reports..tbChargeSlip (UserID, ChargeSlipNo) VALUES ('E01', '1'), ('E01', '2'), ('E02', '3'), "
                        "('E01''X', '4')"));
    ClearChargeSlipReport(QStringLiteral("E01"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Reports..tbChargeSlip")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Reports..tbChargeSlip WHERE UserID = 'E01'")).toInt(), 0);
}
