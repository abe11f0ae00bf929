#include "requests/rules/ItemRequestEntry.h"

#include "data/Globals.h"
#include "tests/requests/rules/FakeEntryGrid.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

using namespace requests;

namespace {

// The row rules of the ward request grids over an in-memory grid: an in-patient "A1",
// paracetamol (12.50, 100 on hand at "20") and amoxicillin (20.00, 2 on hand at "20").
class ItemRequestEntryTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        seeds::StockItem(db()).insert();
        seeds::StockItem(db()).code("10002").name("AMOXICILLIN 500MG CAP").priceIn(20).priceOut(18).stock({{"20", 2}}).insert();
        seeds::StockItem(db()).code("10007").name("METFORMIN 500MG TAB").priceIn(9).stock({{"20", 0}}).insert();
        seeds::StockItem(db()).code("20001").name("SYRINGE 3CC").priceIn(15).priceOut(12).stock({{"21", 800}}).insert();
        exec("INSERT INTO Build_File..tbCoDosage (DosageID, Dosage, Frequency) VALUES ('TID', 'THREE TIMES A DAY', 3)");
    }

    void open(const ItemRequestKind& kind, const QString& patientType = QStringLiteral("I"))
    {
        grid = std::make_unique<FakeEntryGrid>(kind.cols);
        rules = std::make_unique<ItemRequestPolicy>(kind, QStringLiteral("A1"), patientType);
        rules->attach(grid.get());
        rules->setEditorText = [this](const QString& t) { grid->editor = t; };
    }
    // Enter on a cell with `typed` in the box, as the engine runs the column's rule.
    data::EnterOutcome enter(int row, int col, const QString& typed)
    {
        while (grid->rows() <= row)
            grid->addRow();
        grid->setRow(row);
        grid->setCol(col);
        grid->editor = typed;
        return rules->enter(col);
    }
    QString cell(int row, int col) const { return grid->text(row, col); }
    void allowZeroOnHand(bool on)
    {
        exec("DELETE FROM Clinical_Area..tbHospitalInfo");
        exec("INSERT INTO Clinical_Area..tbHospitalInfo (AllowZeroOnHand, ActivatePNF) VALUES (?, 0)", {on ? 1 : 0});
    }

    std::unique_ptr<FakeEntryGrid> grid;
    std::unique_ptr<ItemRequestPolicy> rules;
};

} // namespace

TEST_F(ItemRequestEntryTest, TheAmountIsAlwaysTheQuantityTimesTheUnitPrice)
{
    open(pharmacyRequest());
    EXPECT_EQ(enter(1, icCode, "10001"), data::EnterOutcome::GoOn);
    EXPECT_EQ(cell(1, icCode), "10001");
    EXPECT_EQ(cell(1, icDescription), "PARACETAMOL 500MG TAB");
    EXPECT_EQ(cell(1, icAmount), "12.5"); // the unit price until a quantity is entered
    EXPECT_EQ(cell(1, icGeneric), "0");
    EXPECT_FALSE(rules->CompleteRow(1));

    // The dosage sets the day's quantity, and the amount follows it at once.
    enter(1, icDosage, "TID");
    EXPECT_EQ(cell(1, icDosage), "TID");
    EXPECT_EQ(cell(1, icQuantity), "3");
    EXPECT_EQ(cell(1, icAmount), "37.5");
    EXPECT_TRUE(rules->CompleteRow(1));

    enter(1, icQuantity, "2");
    EXPECT_EQ(cell(1, icAmount), "25");
    // Another item looked up on the row keeps its quantity and is priced for it.
    enter(1, icCode, "10002");
    EXPECT_EQ(cell(1, icDescription), "AMOXICILLIN 500MG CAP");
    EXPECT_EQ(cell(1, icAmount), "40");
    // A quantity as read: rubbish pasted after the number never reaches the row.
    enter(1, icQuantity, " 3abc");
    EXPECT_EQ(cell(1, icQuantity), "3");
    EXPECT_EQ(cell(1, icAmount), "60");
}

TEST_F(ItemRequestEntryTest, RefusedCodesLeaveTheRowAsItWas)
{
    open(pharmacyRequest());
    messages->expect("Code Not Exists!");
    EXPECT_EQ(enter(1, icCode, "99999"), data::EnterOutcome::Ended);
    EXPECT_EQ(cell(1, icCode), QString()); // no code text left behind
    EXPECT_EQ(grid->editor, "99999");      // the box keeps it for a correction
    // A name that begins with a letter opens the list: left without a choice, nothing.
    EXPECT_EQ(enter(1, icCode, "O'NEIL"), data::EnterOutcome::Ended);
    rules->pickItem = [](const QString& typed) { return typed == "PARA" ? QStringLiteral("10001") : QString(); };
    EXPECT_EQ(enter(1, icCode, "PARA"), data::EnterOutcome::GoOn);
    EXPECT_EQ(cell(1, icCode), "10001");

    messages->expect("Can't Request the Same Medicine!");
    EXPECT_EQ(enter(2, icCode, "10001"), data::EnterOutcome::Ended);
    EXPECT_EQ(cell(2, icCode), QString());
    EXPECT_EQ(grid->editor, QString());

    // The same code again on its own row is no duplicate.
    EXPECT_EQ(enter(1, icCode, "10001"), data::EnterOutcome::GoOn);
    EXPECT_EQ(messages->pending(), 0);
}

TEST_F(ItemRequestEntryTest, FormularyQuestionForPhicPatients)
{
    exec("INSERT INTO Station..tbPHICCoverage (IDNum, PHICNumber, CoverageStatus) VALUES ('A1', '01-2', 'A')");
    exec("INSERT INTO Station..tbPNFDrug (DrugCode, Remarks) VALUES ('10002', '')");
    open(pharmacyRequest());
    enter(1, icCode, "10002"); // on the formulary: no question
    enter(1, icQuantity, "1");
    messages->expect("PARACETAMOL 500MG TAB is not under PNF List. Do you want to Proceed?", vbNo);
    EXPECT_EQ(enter(1, icCode, "10001"), data::EnterOutcome::Ended);
    for (int c = icCode; c <= icAmount; ++c)
        EXPECT_EQ(cell(1, c), QString()) << c;
    messages->expect("is not under PNF List", vbYes);
    EXPECT_EQ(enter(1, icCode, "10001"), data::EnterOutcome::GoOn);
    EXPECT_EQ(cell(1, icCode), "10001");
}

TEST_F(ItemRequestEntryTest, StockIsTestedOnlyWhileTheHospitalSettingIsOn)
{
    open(pharmacyRequest());
    allowZeroOnHand(false);
    enter(1, icCode, "10007"); // none on hand, not tested
    EXPECT_EQ(enter(1, icQuantity, "999"), data::EnterOutcome::GoOn);
    EXPECT_EQ(cell(1, icAmount), "8991");

    allowZeroOnHand(true);
    messages->expect("METFORMIN 500MG TAB has no stocks left. The system can't process the specified item.");
    EXPECT_EQ(enter(2, icCode, "10007"), data::EnterOutcome::Ended);
    EXPECT_EQ(cell(2, icCode), QString());

    enter(2, icCode, "10002"); // two on hand
    EXPECT_EQ(enter(2, icQuantity, "2"), data::EnterOutcome::GoOn);
    messages->expect("Available stockOnhand for this item is : (2) \r\n Please enter quantity not greater than the stock onhand");
    EXPECT_EQ(enter(2, icQuantity, "3"), data::EnterOutcome::Ended);
    EXPECT_EQ(grid->editor, QString());
    EXPECT_EQ(cell(2, icQuantity), "2"); // the row keeps what it had
    EXPECT_EQ(cell(2, icAmount), "40");
    EXPECT_EQ(messages->pending(), 0);
}

TEST_F(ItemRequestEntryTest, QuantitiesThatAreNoQuantity)
{
    open(pharmacyRequest());
    enter(1, icCode, "10001");
    for (const char* typed : {"0", "", "abc", "-2"}) {
        messages->expect("Quantity should be greater than zero!");
        EXPECT_EQ(enter(1, icQuantity, typed), data::EnterOutcome::Ended) << typed;
        EXPECT_EQ(grid->editor, QString::fromLatin1(typed)); // kept for a correction
    }
    EXPECT_EQ(cell(1, icQuantity), QString());
    EXPECT_EQ(cell(1, icAmount), "12.5");
}

TEST_F(ItemRequestEntryTest, FreeTextRowsAndTheColumnsAnItemFills)
{
    open(pharmacyRequest());
    // Before the first item, every column takes the box; the amount never does.
    EXPECT_FALSE(rules->ExcemptCol(1, icDescription));
    EXPECT_TRUE(rules->ExcemptCol(1, icAmount));

    enter(1, icCode, "00");
    EXPECT_EQ(cell(1, icCode), "00");
    enter(1, icDescription, "HERBAL TEA O'NEIL BRAND FROM HOME 35");
    enter(1, icDosage, "TID");
    EXPECT_EQ(cell(1, icAmount), "0"); // nothing to price: the row is quantity times nothing
    enter(1, icQuantity, "5");
    EXPECT_EQ(cell(1, icAmount), "0");
    EXPECT_EQ(cell(1, icGeneric), QString());
    EXPECT_TRUE(rules->CompleteRow(1));

    // A refused first code still closes the columns the item fills, on every item row.
    messages->expect("Code Not Exists!");
    enter(2, icCode, "12345678901");
    EXPECT_TRUE(rules->ExcemptCol(2, icDescription));
    EXPECT_FALSE(rules->ExcemptCol(2, icDosage));
    EXPECT_FALSE(rules->ExcemptCol(1, icDescription)); // the free-text row keeps them
    EXPECT_TRUE(rules->ExcemptCol(1, icAmount));       // but never the hidden amount

    // With the stock tests on, a free-text row has nothing on hand.
    allowZeroOnHand(true);
    messages->expect("Available stockOnhand for this item is : (0)");
    EXPECT_EQ(enter(1, icQuantity, "1"), data::EnterOutcome::Ended);
}

TEST_F(ItemRequestEntryTest, SupplyRows)
{
    open(supplyRequest(), QStringLiteral("O"));
    EXPECT_EQ(enter(1, icCode, "00"), data::EnterOutcome::Ended); // no free-text rows
    EXPECT_EQ(grid->editor, QString());
    EXPECT_EQ(cell(1, icCode), QString());

    messages->expect("Code Not Exists!"); // a drug of the pharmacy is not the supply room's
    EXPECT_EQ(enter(1, icCode, "10001"), data::EnterOutcome::Ended);
    EXPECT_TRUE(rules->ExcemptCol(1, icDosage));

    EXPECT_EQ(enter(1, icCode, "20001"), data::EnterOutcome::GoOn);
    EXPECT_EQ(cell(1, icGeneric), "0");
    EXPECT_EQ(cell(1, icPriceOut), "12");
    enter(1, icQuantity, "3");
    EXPECT_EQ(cell(1, icAmount), "36"); // an out-patient pays the out-patient price
    EXPECT_TRUE(rules->CompleteRow(1)); // no frequency needed

    messages->expect("Can't Request the Same Supply!");
    EXPECT_EQ(enter(2, icCode, "20001"), data::EnterOutcome::Ended);
}

TEST_F(ItemRequestEntryTest, SupplyAlreadyRequestedOrProcessedToday)
{
    seeds::Admission(db()).idNum("A1").insert();
    exec("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, RequestDate, RecordStatus) "
         "VALUES ('R1', 'A1', 'CS', '20001', '2026-03-10 08:00:00', 'X')");
    exec("UPDATE Station..tbNurseCommunicationFile SET ProcessDate = '2026-03-10 09:00:00' WHERE RequestNum = 'R1'");
    open(supplyRequest());
    messages->expect("This Request has been PROCCESSED TODAY AT", vbNo);
    EXPECT_EQ(enter(1, icCode, "20001"), data::EnterOutcome::Ended);
    EXPECT_EQ(cell(1, icCode), QString());
    EXPECT_EQ(grid->editor, QString());
    messages->expect("This Request has been PROCCESSED TODAY AT", vbYes);
    EXPECT_EQ(enter(1, icCode, "20001"), data::EnterOutcome::GoOn);

    // Still waiting in the department: asked of a code picked from the list.
    exec("UPDATE Station..tbNurseCommunicationFile SET RecordStatus = ''");
    grid = std::make_unique<FakeEntryGrid>(9);
    rules->attach(grid.get());
    rules->pickItem = [](const QString&) { return QStringLiteral("20001"); };
    messages->expect("Item is already requested.");
    EXPECT_EQ(enter(1, icCode, "SYR"), data::EnterOutcome::Ended);
    EXPECT_EQ(messages->pending(), 0);
}

TEST_F(ItemRequestEntryTest, SupplyByGenericName)
{
    G.DrugListByGeneric = true;
    exec("INSERT INTO Inventory..tbInvGeneric (GenericID, GenericName, ClassificationName) VALUES ('90001', 'SYRINGE', 'DISPOSABLES')");
    open(supplyRequest());
    EXPECT_EQ(enter(1, icCode, "90001"), data::EnterOutcome::GoOn);
    EXPECT_EQ(cell(1, icDescription), "SYRINGE(DISPOSABLES)");
    EXPECT_EQ(cell(1, icGeneric), "1");
    enter(1, icQuantity, "4");
    EXPECT_EQ(cell(1, icAmount), "0");

    // Not a generic: the item itself, one as needed, priced for that one.
    EXPECT_EQ(enter(2, icCode, "20001"), data::EnterOutcome::GoOn);
    EXPECT_EQ(cell(2, icDosage), "PRN");
    EXPECT_EQ(cell(2, icQuantity), "1");
    EXPECT_EQ(cell(2, icAmount), "15");
    EXPECT_EQ(cell(2, icGeneric), QString());
}

// The department charges whole units: a fraction asked by the ward would hold up the
// clerk's slip, so both grids refuse it at entry; a medicine from home, never charged,
// takes any quantity.
TEST_F(ItemRequestEntryTest, AFractionOfAUnitIsRefusedAtEntry)
{
    const QString whole = QStringLiteral("Quantity should be a whole number: the department charges whole units only.");
    for (const ItemRequestKind* kind : {&pharmacyRequest(), &supplyRequest()}) {
        open(*kind);
        enter(1, icCode, kind->supply ? "20001" : "10001");
        ASSERT_EQ(enter(1, icQuantity, "2"), data::EnterOutcome::GoOn);
        for (const char* typed : {"1.5", "0.5", "1/2", " 2.25"}) {
            messages->expect(whole);
            EXPECT_EQ(enter(1, icQuantity, typed), data::EnterOutcome::Ended) << typed;
            EXPECT_EQ(grid->editor, QString::fromLatin1(typed)); // kept for a correction
            EXPECT_EQ(cell(1, icQuantity), "2") << typed;
        }
        EXPECT_EQ(enter(1, icQuantity, "3.0"), data::EnterOutcome::GoOn);
        EXPECT_EQ(cell(1, icQuantity), "3");
    }
    open(pharmacyRequest());
    enter(1, icCode, "00");
    EXPECT_EQ(enter(1, icQuantity, "0.5"), data::EnterOutcome::GoOn);
    EXPECT_EQ(cell(1, icQuantity), "0.5");
    EXPECT_EQ(messages->pending(), 0);

    struct Case {
        const char* department;
        const char* code;
        const char* quantity;
        bool chargeable;
    };
    for (const Case& c : {Case{"PH", "10001", "2", true}, Case{"PH", "10001", " 2.00 ", true}, Case{"CS", "20001", "1", true},
                          Case{"PH", "10001", "1.5", false}, Case{"CS", "20001", "0.25", false},
                          Case{"PH", "10001", "1/2", false}, Case{"PH", "10001", "0", false}, Case{"PH", "10001", "", false},
                          Case{"PH", "00", "0.5", true}, Case{"CS", "00", "0.5", false}})
        EXPECT_EQ(isChargeableQuantity(c.department, c.code, c.quantity), c.chargeable)
            << c.department << " " << c.code << " \"" << c.quantity << "\"";
}
