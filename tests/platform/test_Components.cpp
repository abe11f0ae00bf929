/*
 * Checks that each component connects only through the run's open connection: clsDrug accepts only
 * the current connection string, and only while a current connection is set. The two drug lists
 * report whether they list by generic name. clsPatientSearch keeps the given MTS server name but
 * fails once the database is closed.
 */
#include "platform/DrugPickList.h"
#include "platform/clsCodeSearch.h"
#include "platform/rules/clsDrug.h"
#include "platform/rules/clsPatientSearch.h"
#include "tests/support/TestSupport.h"

using ComponentsTest = DbTest;

TEST_F(ComponentsTest, ConnectOnlyToTheRunsOpenConnection)
{
    const QString cs = db().connectionString();
    clsDrug drug;
    EXPECT_FALSE(drug.InitConnect(QString()));
    EXPECT_FALSE(drug.InitConnect(cs + QStringLiteral(".other")));
    EXPECT_EQ(drug.connection(), nullptr);
    EXPECT_TRUE(drug.InitConnect(cs));
    EXPECT_EQ(drug.connection(), &db());

    clsListDrugs items;
    EXPECT_TRUE(items.InitConnection(cs));
    EXPECT_FALSE(items.byGeneric());
    EXPECT_TRUE(clsListGeneric().byGeneric());

    clsPatientSearch ps;
    QString mts = QStringLiteral("MTS1");
    EXPECT_TRUE(ps.InitConnection(db(), mts));
    EXPECT_EQ(ps.mtsServer(), QStringLiteral("MTS1"));

    SetCurrentConnection(nullptr);
    EXPECT_FALSE(clsDrug().InitConnect(cs));   // nobody logged in
    SetCurrentConnection(&db());

    db().database().close();
    EXPECT_FALSE(ps.InitConnection(db(), mts));
}
