// The receivable rules plugged into the charge grids' one grid-entry engine: keys typed
// into the floating editor, the searches and the drug component answered from tables.
#include "receivables/rules/ReceivableEntry.h"

#include "charges/rules/ChargeEntryPolicy.h"
#include "charges/rules/ChargeGridRow.h"
#include "data/Globals.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEngine.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace ChargeGridRow;
using data::Money;

namespace {

pricing::CatalogueItem exam(const QString& code, const QString& name, std::initializer_list<double> classAtoJ)
{
    pricing::CatalogueItem item;
    item.code = code;
    item.description = name;
    int i = 0;
    for (double d : classAtoJ)
        item.rates.rates[i++] = Money::fromDouble(d);
    return item;
}

class ReceivableGridTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral(
            "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID, RecordStatus, "
            "WithItems, SearchInventory) VALUES "
            "('LB', 'LABORATORY', NULL, NULL, 'A', 'Y', 0), ('GC', 'GENERIC CHARGING', NULL, NULL, 'A', 'Y', 0), "
            "('MS', 'MISCELLANEOUS CHARGES', NULL, NULL, 'A', 'N', 0), ('MD', 'DOCTORS FEE', NULL, NULL, 'A', 'N', 0), "
            "('PH', 'PHARMACY', 'PHARM', 'PH', 'A', 'Y', 1), ('CS', 'CENTRAL SUPPLY', 'CSR', 'CS', 'A', 'Y', 1)"));

        frame = std::make_unique<QWidget>();
        grid = new FlexGrid(frame.get());
        save = new QPushButton(QStringLiteral("&Save/Print"), frame.get());
        gross = new QLineEdit(frame.get());
        auto* layout = new QVBoxLayout(frame.get());
        layout->addWidget(grid);
        layout->addWidget(save);
        frame->resize(1200, 400);
        engine = new GridEntryEngine(grid, frame.get());
        editor = engine->editor();
        charge = engine->setPolicy(std::make_unique<charges::ChargeEntryPolicy>());

        receivables::Components c;
        c.findDoctor = [this](const QString& code) -> std::optional<receivables::DoctorFound> {
            if (!doctors.contains(code))
                return std::nullopt;
            return doctors.value(code);
        };
        c.findItem = [this](const QString& dept, const QString& code, int kind) -> std::optional<pricing::CatalogueItem> {
            searched << QStringLiteral("%1/%2/%3").arg(dept, code).arg(kind);
            const QString key = dept + QLatin1Char('/') + code;
            if (!items.contains(key))
                return std::nullopt;
            return items.value(key);
        };
        c.pickFromList = [this](const QString& typed, const QString& location) {
            listed << typed + QLatin1Char('@') + location;
            return picked;
        };
        c.searchStock = [this](const QString& code, const QString& location) -> std::optional<receivables::StockFound> {
            stockSearched << code + QLatin1Char('@') + location;
            if (!stock.contains(code))
                return std::nullopt;
            return stock.value(code);
        };
        c.pickDosage = [this] { return dosage; };
        c.chooseSpecimen = [this](const QString& exam) {
            specimens << exam;
            return QStringLiteral("SP1");
        };
        rules = std::make_unique<receivables::ReceivableEntry>(*charge, std::move(c));
        rules->setPatient({QStringLiteral("A1"), QStringLiteral("C"), false, QString()});

        GridEntryEngine::Setup setup;
        setup.columns = receivables::ReceivableLayout();
        setup.limitFocus = save;
        setup.totalBox = gross;
        engine->SetupEntryGrid(setup);
        engine->PutTextBox();

        items.insert(QStringLiteral("LB/1001"), exam(QStringLiteral("1001"), QStringLiteral("COMPLETE BLOOD COUNT"),
                                                     {200, 220, 240, 260, 280, 300, 320, 340, 360, 380}));
        items.insert(QStringLiteral("GC/901"), exam(QStringLiteral("901"), QStringLiteral("NURSING CARE SERVICE"),
                                                    {150, 165, 180, 200, 225, 135, 160, 190, 210, 260}));
        doctors.insert(QStringLiteral("104"), {QStringLiteral("104"), QStringLiteral("LIM"), QStringLiteral("ANA")});
        stock.insert(QStringLiteral("10002"), {QStringLiteral("10002"), QStringLiteral("PARACETAMOL 500MG TAB"),
                                               Money::fromDouble(5.5), Money::fromDouble(6.25), 25});
    }
    void TearDown() override
    {
        EXPECT_EQ(messages->pending(), 0);
        rules.reset();
        frame.reset();
        DbTest::TearDown();
    }

    /// Types into the editor over what it holds and presses Enter.
    void keys(const QString& typed)
    {
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    QString at(int row, int col) const { return grid->TextMatrix(row, col); }

    std::unique_ptr<QWidget> frame;
    FlexGrid* grid = nullptr;
    QLineEdit* editor = nullptr;
    QPushButton* save = nullptr;
    QLineEdit* gross = nullptr;
    GridEntryEngine* engine = nullptr;
    charges::ChargeEntryPolicy* charge = nullptr;
    std::unique_ptr<receivables::ReceivableEntry> rules;

    QMap<QString, pricing::CatalogueItem> items;
    QMap<QString, receivables::DoctorFound> doctors;
    QMap<QString, receivables::StockFound> stock;
    std::optional<receivables::DosageFound> dosage;
    QString picked;
    QStringList searched, listed, stockSearched, specimens;
};

} // namespace

// One row per kind of line, typed as the clerk types it: department, code, quantity (or
// the amount of a fee or a free amount). The patient is an in-patient of class C.
TEST_F(ReceivableGridTest, EachKindOfLineIsLookedUpPricedAndTotalled)
{
    struct Case {
        const char* name;
        QStringList typed;
        QStringList row; // department, code, description, price, quantity, amount
        QString total;
    };
    const Case cases[] = {
        {"laboratory exam at class C", {"lb", "1001", "2"},
         {"LB", "1001", "COMPLETE BLOOD COUNT", "240.00", "2", "480.00"}, "480.00"},
        {"other-revenue service at class C", {"gc", "901", "3"},
         {"GC", "901", "NURSING CARE SERVICE", "180.00", "3", "540.00"}, "540.00"},
        {"doctor's fee typed as an amount", {"md", "104", "1500"},
         {"MD", "104", "(PF) DR. LIM, ANA", "", "1", "1500.00"}, "1,500.00"},
        {"free amount", {"ms", "250"}, {"MS", "", "MISCELLANEOUS CHARGES", "250.00", "1", "250.00"}, "250.00"},
        {"stock item at the in-patient price", {"cs", "10002", "4"},
         {"CS", "10002", "PARACETAMOL 500MG TAB", "5.50", "4", "22.00"}, "22.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->SetupEntryGrid(engine->setup());
        engine->PutTextBox();
        for (const QString& k : c.typed)
            keys(k);
        const QStringList got{at(1, Department), at(1, Code), at(1, Description), at(1, Price), at(1, Quantity), at(1, Amount)};
        EXPECT_EQ(got, c.row);
        EXPECT_EQ(gross->text(), c.total);
        EXPECT_EQ(messages->pending(), 0);
    }
}

// Exams take the class rate for A to E and H only; F, G, I and J price them at 0 here,
// flagged so the clerk may type the price.
TEST_F(ReceivableGridTest, ExamsOfTheClassesWithoutARatePriceAtZero)
{
    const struct {
        const char* rateClass;
        const char* price;
        const char* zero;
    } cases[] = {{"A", "200.00", "N"}, {"E", "280.00", "N"}, {"H", "340.00", "N"}, {"F", "0.00", "Y"},
                 {"G", "0.00", "Y"},   {"I", "0.00", "Y"},   {"J", "0.00", "Y"},   {"", "0.00", "Y"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rateClass);
        rules->setPatient({QStringLiteral("A1"), QString::fromLatin1(c.rateClass), false, QString()});
        engine->SetupEntryGrid(engine->setup());
        engine->PutTextBox();
        keys(QStringLiteral("lb"));
        keys(QStringLiteral("1001"));
        EXPECT_EQ(at(1, Price), QString::fromLatin1(c.price));
        EXPECT_EQ(at(1, ZeroPrice), QString::fromLatin1(c.zero));
    }
}

// A pharmacy drug asks for its dosage: its frequency becomes the quantity, tested against
// the stock on hand (equal passes); an out-patient visit takes the out-patient price.
TEST_F(ReceivableGridTest, APharmacyDrugTakesItsDosageAndTheStockDecides)
{
    rules->setPatient({QStringLiteral("26004001B"), QStringLiteral("A"), false, QString()});
    dosage = receivables::DosageFound{QStringLiteral("D3"), 25};
    keys(QStringLiteral("ph"));
    keys(QStringLiteral("10002"));
    EXPECT_EQ(at(1, Code), QStringLiteral("10002"));
    EXPECT_EQ(at(1, Price), QStringLiteral("6.25"));
    EXPECT_EQ(at(1, Quantity), QStringLiteral("25"));
    EXPECT_EQ(at(1, DosageID), QStringLiteral("D3"));
    EXPECT_EQ(at(1, WithItems), QStringLiteral("PHARM"));
    EXPECT_EQ(grid->Col(), Quantity);
    EXPECT_EQ(stockSearched, QStringList{QStringLiteral("10002@PHARM")}) << "searched once";

    // A second row: a dosage above the stock is refused and the row emptied.
    keys(QStringLiteral("25"));
    for (int i = 0; i < 3 && grid->Row() == 1; ++i)
        QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(grid->Row(), 2);
    dosage = receivables::DosageFound{QStringLiteral("D4"), 26};
    keys(QStringLiteral("ph"));
    messages->expect(QStringLiteral("There is no stock left for PARACETAMOL 500MG TAB"));
    keys(QStringLiteral("10002"));
    EXPECT_EQ(at(2, Code), QString());
    EXPECT_EQ(at(2, Description), QString());
    EXPECT_EQ(at(2, Quantity), QString());
    EXPECT_EQ(grid->Col(), Code);
}

// The same drug under the same department is charged once: the second row is emptied for
// another code and the cursor stays on it; under another department it is taken.
TEST_F(ReceivableGridTest, TheSameDrugTwiceUnderOneDepartmentIsRefused)
{
    keys(QStringLiteral("cs"));
    keys(QStringLiteral("10002"));
    keys(QStringLiteral("1"));
    for (int i = 0; i < 3 && grid->Row() == 1; ++i)
        QTest::keyClick(editor, Qt::Key_Return);
    keys(QStringLiteral("cs"));
    messages->expect(QStringLiteral("Can't charge the same Medicine/Supply !"));
    keys(QStringLiteral("10002"));
    EXPECT_EQ(at(2, Code), QString());
    EXPECT_EQ(at(2, Description), QString());
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), Code);

    messages->expect(QStringLiteral("Can't charge the same Medicine/Supply !"));
    keys(QStringLiteral("10002"));
    EXPECT_EQ(stockSearched.size(), 3);
}

// A laboratory exam's specimen is asked once, for the exam found, and never for an exam
// refused as already selected.
TEST_F(ReceivableGridTest, TheSpecimenIsAskedOnceForTheExamFoundAndNotForADuplicate)
{
    G.IsAllowShowLabSpecimen = true;
    keys(QStringLiteral("lb"));
    keys(QStringLiteral("1001"));
    EXPECT_EQ(specimens, QStringList{QStringLiteral("1001")});
    EXPECT_EQ(at(1, Specimen), QStringLiteral("SP1"));
    keys(QStringLiteral("1"));
    for (int i = 0; i < 3 && grid->Row() == 1; ++i)
        QTest::keyClick(editor, Qt::Key_Return);

    keys(QStringLiteral("lb"));
    messages->expect(QStringLiteral("Exam already selected."));
    keys(QStringLiteral("1001"));
    EXPECT_EQ(specimens.size(), 1);
    EXPECT_EQ(at(2, Code), QString());
}

// Quantity 0 or nothing is refused on the spot; the editor stays on the quantity.
TEST_F(ReceivableGridTest, AQuantityOfZeroOrNothingIsRefused)
{
    keys(QStringLiteral("lb"));
    keys(QStringLiteral("1001"));
    for (const char* q : {"0", ""}) {
        messages->expect(QStringLiteral("Input quantity."));
        keys(QString::fromLatin1(q));
        EXPECT_EQ(grid->Col(), Quantity);
        EXPECT_EQ(at(1, Amount), QString());
    }
}

// A code that nothing finds: an unknown doctor says "Invalid Code" and the fee row's locks
// go back; an unknown drug says "Code Not Exists!" once, searched once.
TEST_F(ReceivableGridTest, ACodeNothingFindsIsToldOnce)
{
    keys(QStringLiteral("md"));
    messages->expect(QStringLiteral("Invalid Code"));
    keys(QStringLiteral("999"));
    EXPECT_FALSE(engine->Locked[Quantity]);
    EXPECT_TRUE(engine->Locked[Amount]);
    EXPECT_EQ(grid->Col(), Code);

    engine->SetupEntryGrid(engine->setup());
    engine->PutTextBox();
    keys(QStringLiteral("cs"));
    messages->expect(QStringLiteral("Code Not Exists!"));
    keys(QStringLiteral("55555"));
    EXPECT_EQ(stockSearched, QStringList{QStringLiteral("55555@CSR")});
    EXPECT_EQ(grid->Col(), Code);
}

// The emergency room's rows without a stock location are its services: a code its
// services do not hold is never sought among the drugs of every location, nor charged as
// one (with no stock-card line behind it).
TEST_F(ReceivableGridTest, AnEmergencyRoomRowWithoutALocationTakesOnlyItsServices)
{
    exec(QStringLiteral("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID, "
                        "RecordStatus, WithItems, SearchInventory) VALUES ('EM', 'EMERGENCY ROOM', NULL, NULL, 'A', 'Y', 0)"));
    items.insert(QStringLiteral("EM/501"), exam(QStringLiteral("501"), QStringLiteral("ER CONSULTATION"),
                                                {400, 420, 440, 460, 480, 500, 520, 540, 560, 580}));
    keys(QStringLiteral("em"));
    ASSERT_EQ(grid->Col(), Code);
    keys(QStringLiteral("10002"));
    EXPECT_EQ(stockSearched, QStringList());
    EXPECT_EQ(listed, QStringList());
    EXPECT_EQ(at(1, Price), QString());
    EXPECT_NE(at(1, Description), QStringLiteral("PARACETAMOL 500MG TAB"));
    EXPECT_EQ(grid->Col(), Code);

    keys(QStringLiteral("501"));
    EXPECT_EQ(at(1, Description), QStringLiteral("ER CONSULTATION"));
    EXPECT_EQ(at(1, Price), QStringLiteral("440.00")); // class C
    EXPECT_EQ(stockSearched, QStringList());
}
