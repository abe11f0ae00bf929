// The charging rules on the demo hospital's own rows, as a clerk would meet them.
#include "ui/FlexGrid.h"
#include "data/Globals.h"
#include "pricing/frmSpecimenEntry.h"
#include "pricing/rules/modDrugChecks.h"
#include "pricing/rules/modHospitalSettings.h"
#include "pricing/rules/modMarkup.h"
#include "pricing/rules/modPricingLookups.h"
#include "tests/support/TestSupport.h"

using DemoHospitalTest = DemoDbTest;
using data::Money;

TEST_F(DemoHospitalTest, SettingsAndHolidayMarkUp)
{
    EXPECT_TRUE(LoadHospitalSettings());
    EXPECT_TRUE(G.ActivatePNF);
    EXPECT_TRUE(G.IsAllowHMORate);
    EXPECT_FALSE(G.IsForBIR);
    EXPECT_FALSE(IsInventorySwitchOn());

    fixClock(QDateTime(QDate(2026, 4, 9), QTime(10, 0))); // Araw ng Kagitingan
    EXPECT_EQ(GetMarkupRateCode(QString()), QStringLiteral("1"));
    EXPECT_EQ(ComputeMarkupPrice(Money::fromPesos(250), QString()), Money::fromPesos(300));
    fixClock(QDateTime(QDate(2026, 4, 10), QTime(10, 0)));
    EXPECT_EQ(GetMarkupRateCode(QString()), QStringLiteral("X"));
    EXPECT_EQ(ComputeMarkupPrice(Money::fromPesos(250), QString()), Money::fromPesos(250));

    EXPECT_EQ(GetOPDFirstRate(QStringLiteral("LB"), QStringLiteral("1001")), Money::fromPesos(250));
    G.IsAllowAssessmentRateG = true;
    EXPECT_EQ(GetOPDFirstRate(QStringLiteral("LB"), QStringLiteral("1001")), Money::fromPesos(260));
}

TEST_F(DemoHospitalTest, PatientsItemsAndCompanies)
{
    // Intensive care: the ICU, nursery and PICU beds; not a private room.
    EXPECT_TRUE(IsPatientInICU(QStringLiteral("26000175")));
    EXPECT_TRUE(IsPatientInICU(QStringLiteral("26000195")));
    EXPECT_TRUE(IsPatientInICU(QStringLiteral("26000198")));
    EXPECT_FALSE(IsPatientInICU(QStringLiteral("26000123")));
    // MEDIHEALTH's patients are on an HMO; ACME's are not.
    EXPECT_TRUE(IsHMOAccount(QStringLiteral("26000195")));
    EXPECT_TRUE(IsHMOAccount(QStringLiteral("26004006B")));
    EXPECT_FALSE(IsHMOAccount(QStringLiteral("26000123")));
    EXPECT_TRUE(IsERPatient(QStringLiteral("26004001B")));
    EXPECT_FALSE(IsERPatient(QStringLiteral("26004002B")));
    // HMO rates of nursing care by letter, and the therapy ICU rates.
    EXPECT_EQ(GetOtherRevenueHMORate(QStringLiteral("901"), QStringLiteral("H"), QStringLiteral("GC")), Money::fromPesos(210));
    EXPECT_EQ(GetOtherRevenueHMORate(QStringLiteral("901"), QStringLiteral("I"), QStringLiteral("GC")), Money::fromPesos(230));
    EXPECT_EQ(GetPTHMOIcuRate(QStringLiteral("401")), Money::fromPesos(700));
    EXPECT_EQ(GetPTIcuRate(QStringLiteral("401")), Money::fromPesos(650));
    // Suturing is priced by the case; a blood count is not.
    EXPECT_TRUE(IsNonFixRate(QStringLiteral("GC"), QStringLiteral("903")));
    EXPECT_FALSE(IsNonFixRate(QStringLiteral("LB"), QStringLiteral("1001")));
    // ACME's agreed rate for a blood count.
    EXPECT_TRUE(CanAddItems(QStringLiteral("C0001")));
    EXPECT_FALSE(CanAddItems(QStringLiteral("C0003")));
    EXPECT_EQ(GetItemRate(QStringLiteral("C0001"), QStringLiteral("LB"), QStringLiteral("1001")), Money::fromPesos(200));
    EXPECT_TRUE(DoctorExists(QStringLiteral("104")));
    EXPECT_EQ(GetLabSectionID(QStringLiteral("2001")), QStringLiteral("2"));
}

TEST_F(DemoHospitalTest, DrugChecksAskAboutTheOmeprazoleVialForAPhicPatient)
{
    EXPECT_EQ(LoadRevenueLocation(QStringLiteral("PH")), QStringLiteral("PHARM"));
    EXPECT_TRUE(IsPharmacyRevenue(QStringLiteral("PH")));
    EXPECT_FALSE(IsPharmacyRevenue(QStringLiteral("CS")));
    // The formulary question's three tests, in the order charge entry asks them.
    const QString patient = QStringLiteral("26000123");
    auto asks = [&](const QString& drug) {
        return IsHemodialysisClassification(drug) && IsValidPHICPatient(patient) && !IsPNFDrug(drug);
    };
    EXPECT_TRUE(asks(QStringLiteral("10005")));
    EXPECT_FALSE(asks(QStringLiteral("10008"))); // on the formulary
    EXPECT_FALSE(asks(QStringLiteral("10006"))); // not a dialysis drug
    EXPECT_FALSE(IsValidPHICPatient(QStringLiteral("26000131"))); // lapsed
}

TEST_F(DemoHospitalTest, SpecimensSilentlyForOneThroughTheListForSeveral)
{
    EXPECT_EQ(ChooseLabSpecimen(QStringLiteral("1001")), QStringLiteral("01"));
    EXPECT_EQ(ChooseLabSpecimen(QStringLiteral("2003")), QString());
    dialogs->expect(QStringLiteral("frmSpecimenEntry"), [](QWidget* w) {
        auto* f = static_cast<frmSpecimenEntry*>(w);
        EXPECT_EQ(f->grdSpecimen->Rows(), 3);
        f->grdSpecimen->setRow(0); // SPUTUM
        f->grdSpecimen_DblClick();
        f->cmdEnter_Click();
    });
    EXPECT_EQ(ChooseLabSpecimen(QStringLiteral("4001")), QStringLiteral("06"));
}
