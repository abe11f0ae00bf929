/*
 * Checks the name rewriting that lets statements written for the server run on the embedded
 * database, and the procedure-name key and database list that go with it. A parameterized suite
 * passes each input through mapSqlForSqlite and compares the exact text. A second test fixes the
 * form canonicalProcName gives and how many hospital databases there are.
 */
#include "data/SqlNames.h"

#include <gtest/gtest.h>

// One row of the table below: the statement as written and the exact text mapSqlForSqlite must
// return for it.
struct MapCase {
    const char* in;
    const char* out;
};

// An empty fixture, there only so each MapCase can be run as its own test through GetParam.
class SqlNameMapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(SqlNameMapping, MapsPrefixedNamesOnly)
{
    // The comparison is on std::string so that a failure prints both texts in full.
    EXPECT_EQ(mapSqlForSqlite(QString::fromUtf8(GetParam().in)).toStdString(), std::string(GetParam().out));
}

// The rows show the rules: any database on the list, in two- or three-part form, brackets or not,
// becomes Database__object, e.g. CLINICAL_AREA..TBX gives Clinical_Area__TBX, with the database's
// spelling fixed and the object's case kept. The last argument names each test caseN, because the
// SQL texts can't serve as test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlNameMapping,
    ::testing::Values(
        MapCase{"select * from Clinical_Area..tbGenericMaster", "select * from Clinical_Area__tbGenericMaster"},
        MapCase{"select * from Clinical_Area.dbo.tbX A", "select * from Clinical_Area__tbX A"},
        MapCase{"select * from CLINICAL_AREA..TBX", "select * from Clinical_Area__TBX"},
        MapCase{"select * from [Patient_Data].[dbo].[tbPatient]", "select * from Patient_Data__tbPatient"},
        MapCase{"select Patient_Data.dbo.fn_GetEmployeeName(P.EmployeeID) from Password..tbPasswordMaster P",
                "select Patient_Data__fn_GetEmployeeName(P.EmployeeID) from Password__tbPasswordMaster P"},
        // Values and comments are never names.
        MapCase{"select 'Clinical_Area..tbX' as t", "select 'Clinical_Area..tbX' as t"},
        MapCase{"select 'O''Brien', Build_File..tbCoDoctor.DoctorID from Build_File..tbCoDoctor",
                "select 'O''Brien', Build_File__tbCoDoctor.DoctorID from Build_File__tbCoDoctor"},
        MapCase{"-- Station..x\nselect 1", "-- Station..x\nselect 1"},
        // Unknown databases and two-part names stay.
        MapCase{"select a.b from Other..tbX a", "select a.b from Other..tbX a"},
        MapCase{"select A.Clinical_Area from t A", "select A.Clinical_Area from t A"},
        MapCase{"select * from Hemodialysis..CheckClassificationType",
                "select * from Hemodialysis__CheckClassificationType"}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return "case" + std::to_string(info.index); });

// The key folds case and drops the schema, so Clinical_Area.dbo.x and CLinical_Area..x give one
// key; a name without its database gives an empty key.
TEST(SqlNames, CanonicalProcNameIgnoresCaseAndSchema)
{
    EXPECT_EQ(canonicalProcName(QStringLiteral("Clinical_Area.dbo.spGeneric_GetRevenueAccess")),
              QStringLiteral("clinical_area..spgeneric_getrevenueaccess"));
    EXPECT_EQ(canonicalProcName(QStringLiteral("CLinical_Area..spGeneric_GetRevenueAccess")),
              QStringLiteral("clinical_area..spgeneric_getrevenueaccess"));
    EXPECT_TRUE(canonicalProcName(QStringLiteral("spNoDatabase")).isEmpty());
    // The expected size must change whenever a database joins or leaves the list.
    EXPECT_EQ(hospitalDatabases().size(), 11);
}
