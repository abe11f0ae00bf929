#include "charges/PostChargesLookups.h"
#include "tests/charges/PostChargesFixture.h"
#include "data/DbError.h"
#include "data/Globals.h"
#include "db/StandIns.h"
#include "patients/modPatientLookups.h"
#include "platform/rules/clsDrug.h"
#include "platform/DrugPickList.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "platform/frmCodeSearch.h"
#include "platform/frmDrugList.h"
#include "pricing/frmSpecimenEntry.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace ChargeGridRow;

namespace {

// The ward patient in 306 (company account with agreed rates, PHIC-valid), a private
// patient in the same room on a personal account, and an out-patient visit.
const SelectedPatient& kCompanyPatient = kDelaCruz;
const SelectedPatient& kPrivatePatient = kDelaPaz;
const SelectedPatient& kOutPatient = kSoriano;

ScriptedDialogs::Script cancel()
{
    return [](QWidget* w) { static_cast<SearchListForm*>(w)->cmdCancel_Click(); };
}

/// The real Post Charges window on the demo hospital for the demo clerk, the code
/// search, drug and drug list components in place.
class PostChargesLookupsTest : public PostChargesFixture {
protected:
    void SetUp() override
    {
        PostChargesFixture::SetUp();
        useStartupComponents();
        G.IsAllowShowLabSpecimen = true;
    }
    /// A department as its validation leaves the row (code, name, inventory location).
    void department(int row, const QString& code, const QString& location = QString())
    {
        editAt(row, Department);
        grid()->setTextMatrix(row, Department, code);
        grid()->setTextMatrix(row, Location, location);
        grid()->setTextMatrix(row, StockItem, location.isEmpty() ? QStringLiteral("N") : QStringLiteral("Y"));
    }
    /// Types a code into the code column and presses Enter.
    void code(int row, const QString& typed)
    {
        editAt(row, Code);
        typeEnter(typed);
    }
};

} // namespace

TEST_F(PostChargesLookupsTest, ALaboratoryCodeFillsTheRowByThePatientsClassWithSpecimenAndSection)
{
    open(kPrivatePatient); // room 306, class D
    editAt(1, Department);
    typeEnter(QStringLiteral("LB"));
    ASSERT_EQ(grid()->Col(), Code);
    // Creatinine is taken from serum or urine: the picker is asked once, for the exam.
    dialogs->expect(QStringLiteral("frmSpecimenEntry"), [](QWidget* w) {
        auto* s = static_cast<frmSpecimenEntry*>(w);
        ASSERT_EQ(s->grdSpecimen->Rows(), 2);
        s->grdSpecimen->setRow(1);
        s->grdSpecimen_DblClick();
        s->cmdEnter_Click();
    });
    typeEnter(QStringLiteral("2002"));
    EXPECT_EQ(at(1, Code), QStringLiteral("2002"));
    EXPECT_EQ(at(1, Description), QStringLiteral("CREATININE"));
    EXPECT_EQ(at(1, Price), QStringLiteral("285.00"));
    EXPECT_EQ(at(1, ZeroPrice), QStringLiteral("N"));
    EXPECT_EQ(at(1, Specimen), QStringLiteral("04"));
    EXPECT_EQ(at(1, LabSection), QStringLiteral("2"));
    EXPECT_EQ(pricing::lastLabSection(), QStringLiteral("2")); // kept for the mark-ups of later items
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(grid()->Col(), Quantity); // on to the quantity
    EXPECT_FALSE(f->Entry->Locked[Quantity]);
    EXPECT_TRUE(f->Entry->Locked[Amount]);
    EXPECT_FALSE(f->Lookups->StockItemLooked());

    // The same exam again in another row: refused, only the code emptied.
    department(2, QStringLiteral("LB"));
    messages->expect(QStringLiteral("Exam already selected."));
    code(2, QStringLiteral("2002"));
    EXPECT_EQ(messages->shown().last().title, QStringLiteral("Assessment"));
    EXPECT_EQ(at(2, Code), QString());
    EXPECT_EQ(at(2, Description), QString());
    EXPECT_EQ(grid()->Col(), Code);
    // The specimen is asked only for an exam the row takes.
    EXPECT_EQ(dialogs->shownClasses(), QStringList{QStringLiteral("frmSpecimenEntry")});
}

TEST_F(PostChargesLookupsTest, ExamPricesFollowTheClassTheCompanyRateAndTheHolidayMarkup)
{
    open(kCompanyPatient); // class H (a company account while isHmoRate is on), ACME's agreed rates
    department(1, QStringLiteral("LB"));
    code(1, QStringLiteral("1001")); // one specimen: no window
    EXPECT_EQ(at(1, Price), QStringLiteral("200.00")); // the company's rate, not class H's 310
    EXPECT_EQ(at(1, Specimen), QStringLiteral("01"));

    department(2, QStringLiteral("XR"));
    // No agreed rate: the company's answer is 0, and the clerk is told at once.
    messages->expect(QStringLiteral("CHEST PA AND LATERAL has no rate agreed with the patient's company"));
    code(2, QStringLiteral("102"));
    EXPECT_EQ(at(2, Price), QStringLiteral("0.00"));
    EXPECT_EQ(at(2, ZeroPrice), QStringLiteral("Y"));

    // Audiometry ignores the class; on a holiday the mark-up raises the price, not the base.
    Forms::unloadAll();
    processEvents();
    open(kPrivatePatient);
    G.IsAllowNewStatRate = true;
    fixClock(QDateTime(QDate(2026, 4, 9), QTime(10, 0)));
    department(1, QStringLiteral("AU"));
    code(1, QStringLiteral("602"));
    EXPECT_EQ(at(1, Description), QStringLiteral("TYMPANOMETRY"));
    EXPECT_EQ(at(1, Price), QStringLiteral("720.00")); // 600 + 20 %
    // The lookup answers both prices; the row shows the marked-up one.
    department(2, QStringLiteral("AU"));
    editAt(2, Code);
    QString typed = QStringLiteral("603");
    const std::optional<pricing::ItemFound> found = f->Lookups->LookupDepartmentItem(typed);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->code, QStringLiteral("603"));
    EXPECT_EQ(found->basePrice, data::Money::fromPesos(700));
    EXPECT_EQ(found->price, data::Money::fromPesos(840));
    EXPECT_FALSE(found->labSection);
    EXPECT_EQ(at(2, Price), QStringLiteral("840.00"));
}

TEST_F(PostChargesLookupsTest, ADoctorsFeeRowNamesTheDoctorAndMovesToTheAmount)
{
    open(kPrivatePatient);
    department(1, DoctorFeeDepartment());
    code(1, QStringLiteral("104"));
    EXPECT_EQ(at(1, Description), QStringLiteral("(PF) DR. D'ANGELO, MARCO"));
    EXPECT_EQ(at(1, Price), QString());
    EXPECT_EQ(at(1, Quantity), QStringLiteral("1"));
    EXPECT_EQ(grid()->Col(), Amount);
    EXPECT_EQ(f->Entry->editCol(), Amount);
    EXPECT_TRUE(f->Entry->Locked[Price]);
    EXPECT_TRUE(f->Entry->Locked[Quantity]);
    EXPECT_FALSE(f->Entry->Locked[Amount]);

    // A code no doctor has: the search list, cancelled; "Invalid Code"; locks put back.
    department(2, DoctorFeeDepartment());
    f->Entry->Locked[Quantity] = false;
    dialogs->expect(QStringLiteral("frmCodeSearch"), cancel());
    messages->expect(QStringLiteral("Invalid Code"));
    code(2, QStringLiteral("X' OR '1'='1"));
    EXPECT_EQ(at(2, Description), QString());
    EXPECT_EQ(grid()->Col(), Code);
    EXPECT_FALSE(f->Entry->Locked[Quantity]);
}

TEST_F(PostChargesLookupsTest, APharmacyDrugTakesItsDosageAndThePriceByPatientType)
{
    open(kPrivatePatient);
    department(1, QStringLiteral("PH"), QStringLiteral("PHARM"));
    dialogs->expect(QStringLiteral("frmCodeSearch"), pickInList(QStringLiteral("TID")));
    code(1, QStringLiteral("10002"));
    EXPECT_EQ(at(1, Code), QStringLiteral("10002"));
    EXPECT_EQ(at(1, Description), QStringLiteral("AMOXIL 500MG CAP"));
    EXPECT_EQ(at(1, Price), data::Money::fromPesos(18).plainText()); // in-patient price
    EXPECT_EQ(at(1, Quantity), QStringLiteral("3"));
    EXPECT_EQ(at(1, DosageID), QStringLiteral("TID"));
    EXPECT_EQ(at(1, WithItems), QStringLiteral("PHARM"));
    EXPECT_TRUE(f->Lookups->StockItemLooked());
    EXPECT_GT(grid()->Col(), Code);

    // Letters open the pick list first; the same drug again is refused (name emptied).
    department(2, QStringLiteral("PH"), QStringLiteral("PHARM"));
    dialogs->expect(QStringLiteral("frmDrugList"), pickInList(QStringLiteral("10002")));
    dialogs->expect(QStringLiteral("frmCodeSearch"), cancel());
    messages->expect(QStringLiteral("Can't charge the same Medicine/Supply !"));
    code(2, QStringLiteral("AMOX"));
    EXPECT_EQ(at(2, Code), QStringLiteral("10002"));
    EXPECT_EQ(at(2, Description), QString());

    // An out-patient pays the out-patient price; a supply asks no dosage.
    Forms::unloadAll();
    processEvents();
    open(kOutPatient);
    department(1, QStringLiteral("CS"), QStringLiteral("CSR"));
    code(1, QStringLiteral("20001"));
    EXPECT_EQ(at(1, Description), QStringLiteral("SYRINGE 3CC"));
    EXPECT_EQ(at(1, Price), data::Money::fromPesos(12).plainText());
    EXPECT_EQ(dialogs->pending(), 0);
}

TEST_F(PostChargesLookupsTest, ADrugWithoutStockIsRefused)
{
    open(kPrivatePatient);
    // No dosage chosen: the row is filled, then refused for its stock.
    department(1, QStringLiteral("PH"), QStringLiteral("PHARM"));
    dialogs->expect(QStringLiteral("frmCodeSearch"), cancel());
    messages->expect(QStringLiteral("METFORMIN 500MG TAB has no stocks left. The system can't process the specified item."));
    code(1, QStringLiteral("10007"));
    EXPECT_EQ(messages->shown().last().title, QStringLiteral("Notification"));
    EXPECT_EQ(messages->shown().last().icon(), int(vbCritical));
    EXPECT_EQ(at(1, Code), QString());
    EXPECT_EQ(at(1, Description), QString());
    EXPECT_EQ(at(1, Price), QString());
    EXPECT_EQ(f->txtEntry->text(), QString());

    // A dosage above the stock: refused before the row is filled.
    department(2, QStringLiteral("PH"), QStringLiteral("PHARM"));
    dialogs->expect(QStringLiteral("frmCodeSearch"), pickInList(QStringLiteral("TID")));
    messages->expect(QStringLiteral("There is no stock left for OMEPRAZOLE 40MG VIAL. The system can't process the specified item."));
    code(2, QStringLiteral("10005"));
    for (int col = Code; col <= WithItems; ++col)
        EXPECT_EQ(at(2, col), QString()) << col;
    EXPECT_EQ(grid()->Col(), Code);

    // A code the inventory does not have.
    department(3, QStringLiteral("CS"), QStringLiteral("CSR"));
    messages->expect(QStringLiteral("Code Not Exists!"));
    code(3, QStringLiteral("99999"));
    EXPECT_EQ(at(3, Description), QString());
}

TEST_F(PostChargesLookupsTest, AFormularyNoRefusesTheDrugWithoutAStockCheck)
{
    open(kCompanyPatient); // PHIC-valid; omeprazole is a dialysis drug off the formulary
    department(1, QStringLiteral("PH"), QStringLiteral("PHARM"));
    messages->expect(QStringLiteral("OMEPRAZOLE 40MG VIAL is not under PNF List. Do you want to Proceed?"), vbNo);
    code(1, QStringLiteral("10005"));
    for (int col : {int(Code), int(Description), int(Price), int(Quantity)})
        EXPECT_EQ(at(1, col), QString()) << col;
    EXPECT_FALSE(f->Lookups->StockItemLooked());
    EXPECT_EQ(grid()->Col(), Code);
    EXPECT_EQ(messages->shown().size(), 1); // no stock message after the No

    // Yes goes on to the dosage.
    messages->expect(QStringLiteral("is not under PNF List"), vbYes);
    dialogs->expect(QStringLiteral("frmCodeSearch"), pickInList(QStringLiteral("OD")));
    code(1, QStringLiteral("10005"));
    EXPECT_EQ(at(1, Description), QStringLiteral("OMEPRAZOLE 40MG VIAL"));
    EXPECT_EQ(at(1, Quantity), QStringLiteral("1"));
}

TEST_F(PostChargesLookupsTest, ALookupThatFindsNothingNeverChecksAnEarlierDrugsStock)
{
    open(kPrivatePatient);
    department(1, QStringLiteral("CS"), QStringLiteral("CSR"));
    messages->expect(QStringLiteral("MICROPORE TAPE 1IN has no stocks left."));
    code(1, QStringLiteral("20004")); // tape, none left
    // ... refused; then a free-amount department's code finds nothing, quietly.
    messages->clear();
    department(2, QStringLiteral("MS"));
    code(2, QStringLiteral("X%'_"));
    EXPECT_TRUE(messages->shown().isEmpty());
    EXPECT_EQ(dialogs->shownClasses(), QStringList());
    EXPECT_EQ(at(2, Code), QStringLiteral("X%'_"));
    EXPECT_EQ(grid()->Col(), Code);
    EXPECT_FALSE(f->Lookups->StockItemLooked());
}

TEST_F(PostChargesLookupsTest, ADatabaseErrorShowsItsTextAndLeavesTheRowAsItWas)
{
    open(kCompanyPatient);
    const QString proc = QStringLiteral("Build_File..spBuild_GetItemRate");
    const ProcStandIn original = *ProcRegistry::find(proc);
    StandIns::addProc(QStringLiteral("Build_File..spBuild_GetItemRate"), [](Connection&, const QVariantList&) -> Recordset {
        throw DbError(QStringLiteral("open"), QStringLiteral("Timeout expired"));
    });
    department(1, QStringLiteral("LB"));
    messages->expect(QStringLiteral("Timeout expired"));
    code(1, QStringLiteral("1001"));
    EXPECT_EQ(messages->shown().last().icon(), int(vbCritical));
    EXPECT_EQ(at(1, Code), QStringLiteral("1001")); // as typed
    EXPECT_EQ(at(1, Description), QString());
    EXPECT_EQ(at(1, Specimen), QString());
    EXPECT_EQ(grid()->Col(), Code);

    // "No current record" passes over the step: the class price stands.
    StandIns::addProc(QStringLiteral("Build_File..spBuild_GetItemRate"), [](Connection&, const QVariantList&) -> Recordset {
        throw DbError(QStringLiteral("read"), NoCurrentRecordMessage());
    });
    code(1, QStringLiteral("1001"));
    EXPECT_EQ(at(1, Price), QStringLiteral("310.00")); // class H: a company patient while isHmoRate is on
    ProcRegistry::add(proc, original);
}
