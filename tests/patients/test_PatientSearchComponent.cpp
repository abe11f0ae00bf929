/*
 * Checks clsPatientSearch against a seeded database: loading throws DbError before InitConnection,
 * then an outpatient visit and an admission are loaded in turn, the admission replacing the visit.
 * The loaded admission keeps the values read at load time and only picks up database changes on
 * Refresh, which also unloads it once its row has been deleted.
 */
#include "patients/BillingDates.h"
#include "data/DbError.h"
#include "platform/rules/clsPatientSearch.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

namespace {

using PatientSearchComponentTest = DbTest;

TEST_F(PatientSearchComponentTest, RecordsFollowTheDatabaseAtEachRefresh)
{
    seeds::Admission(db()).idNum("A1").account("C1").insert();
    seeds::Visit(db()).idNum("V1B").billingDate("2026-03-09 10:00:00").insert();
    clsPatientSearch ps;
    EXPECT_THROW(ps.LoadPatient(QStringLiteral("A1")), DbError);   // not connected yet
    QString mts;
    ASSERT_TRUE(ps.InitConnection(db(), mts));

    EXPECT_TRUE(ps.LoadPatient(QStringLiteral("V1B")));
    EXPECT_TRUE(IsBillingDateSet(ps.PatientClass.clsOutPatient.BillingDate));
    // The padded number still finds A1, so LoadPatient matches after trimming the blanks.
    EXPECT_TRUE(ps.LoadPatient(QStringLiteral(" A1 ")));
    EXPECT_EQ(ps.Admission.AccountNum, QStringLiteral("C1"));
    EXPECT_FALSE(ps.PatientClass.clsOutPatient.isLoaded());   // one patient at a time
    EXPECT_FALSE(IsBillingDateSet(ps.Admission.BillingDate));

    exec(QStringLiteral("UPDATE Patient_Data..tbPatient SET BillingDate = '2026-03-10 09:00:00'"));
    EXPECT_FALSE(IsBillingDateSet(ps.Admission.BillingDate));
    ps.Admission.Refresh();
    EXPECT_TRUE(IsBillingDateSet(ps.Admission.BillingDate));

    exec(QStringLiteral("DELETE FROM Patient_Data..tbPatient"));
    ps.Admission.Refresh();
    EXPECT_FALSE(ps.Admission.isLoaded());
    EXPECT_FALSE(ps.LoadPatient(QStringLiteral("A1")));
}

}
