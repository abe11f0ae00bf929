// The ward's request grids (typed order entry, Pharmacy and CSR Request Entry) as the
// nurse types into them, every key sent where the window's focus is: a value refused and
// a key past a cell's room never change the number typed next, and a code begun and not
// entered can be let go.
#include "requests/frmCSEntry.h"
#include "requests/frmFinal.h"
#include "requests/frmPHEntry.h"
#include "requests/frmRemarks.h"
#include "requests/frmRequest.h"
#include "requests/frmRequestingDoctor.h"

#include "data/Globals.h"
#include "platform/clsCodeSearch.h"
#include "platform/rules/clsPatientSearch.h"
#include "platform/rules/clsRequest.h"
#include "rights/frmTransaction_UserValidation.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WardSend.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/TypedKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace requests;

namespace {

const SelectedPatient kDelaCruz{QStringLiteral("00012345"), QStringLiteral("26000123"), QStringLiteral("DELA CRUZ, JOSE"),
                                QStringLiteral("I")};

enum class Ward { TypedOrders, Pharmacy, Supply };

// What a case works in the window.
struct Grid {
    QWidget* window = nullptr;
    QLineEdit* box = nullptr;
    FlexGrid* grid = nullptr;
    QLabel* status = nullptr;
    QPushButton* save = nullptr; // Save, or typed order entry's Accept
    QPushButton* remove = nullptr;
};

class WardGridKeysTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        SignInDemoClerk(QStringLiteral("2001"));
        G.NurseRequest = std::make_shared<clsRequest>();
        G.CodeSearch = std::make_shared<clsCodeSearch>(); // exact codes only: no search window
        G.PatientSearch = std::make_shared<clsPatientSearch>();
        QString mts;
        ASSERT_TRUE(G.PatientSearch->InitConnection(db(), mts));
        ui::setKeyRefusal([this] { ++bells; });
    }
    void TearDown() override
    {
        ui::setKeyRefusal({});
        DemoDbTest::TearDown();
    }

    // Opens the ward's window for DELA CRUZ, JOSE (typed order entry: the x-rays', over his
    // request window) and runs `script` in it.
    void inWindow(Ward ward, const std::function<void(Grid&)>& script)
    {
        if (ward == Ward::TypedOrders) {
            final = patients::PatientWindow::openFor<frmFinal>(kDelaCruz);
            ASSERT_NE(final, nullptr);
            final->Form_Activate();
            dialogs->expect(QStringLiteral("frmRequest"), [&](QWidget* w) {
                auto& r = *static_cast<frmRequest*>(w);
                Grid g{&r, r.txtEntry, r.mshflexEntry, r.lblEntryStatus, r.cmdOption[0], r.cmdOption[2]};
                script(g);
            });
            ShowTypedEntry(final, final->sheet(), QStringLiteral("Xray Request Entry"), QStringLiteral("XR"));
        } else {
            const auto run = [&](QWidget* w) {
                auto& r = *static_cast<ItemRequestWindow*>(w);
                Grid g{&r, r.txtEntry, r.mshflexEntry, r.lblEntryStatus, r.cmdMedOption[0], r.cmdMedOption[2]};
                script(g);
            };
            if (ward == Ward::Pharmacy) {
                dialogs->expect(QStringLiteral("frmPHEntry"), run);
                showItemRequest<frmPHEntry>(kDelaCruz, nullptr);
            } else {
                dialogs->expect(QStringLiteral("frmCSEntry"), run);
                showItemRequest<frmCSEntry>(kDelaCruz, nullptr);
            }
        }
        EXPECT_EQ(dialogs->pending(), 0);
        processEvents();
    }

    // Keys as the nurse types them, each to the control that has the focus: text, "\n"
    // Enter, "<BS>" Backspace, "<details>" the request details the next Enter opens,
    // accepted.
    void keys(Grid& g, const QString& text)
    {
        static const QRegularExpression token(QStringLiteral("(<details>|<BS>|\\n)"));
        qsizetype at = 0;
        auto focused = [&g]() -> QWidget* {
            QWidget* f = g.window->focusWidget();
            return f ? f : g.window;
        };
        auto typeText = [&](const QString& t) {
            for (const QChar c : t)
                QTest::keyClicks(focused(), QString(c));
        };
        for (auto it = token.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            typeText(text.mid(at, m.capturedStart() - at));
            at = m.capturedEnd();
            if (m.captured() == QLatin1String("\n"))
                QTest::keyClick(focused(), Qt::Key_Return);
            else if (m.captured() == QLatin1String("<BS>"))
                QTest::keyClick(focused(), Qt::Key_Backspace);
            else
                dialogs->expect(QStringLiteral("frmRemarks"),
                                [](QWidget* d) { QTest::keyClick(static_cast<frmRemarks*>(d)->Command1, Qt::Key_Return); });
        }
        typeText(text.mid(at));
    }

    // The window's Save (typed order entry: Accept) with the mouse; `saves` when it goes.
    void save(Ward ward, Grid& g, bool saves)
    {
        if (saves && ward != Ward::TypedOrders)
            messages->expect(QStringLiteral("Transaction successfully saved ."));
        QTest::mouseClick(g.save, Qt::LeftButton);
    }

    // What went to the nurse log book for the patient: "item quantity amount", by item.
    // Typed orders go there from the request window's Save.
    QString stored(Ward ward)
    {
        if (ward == Ward::TypedOrders && final && Forms::isLoaded<frmFinal>()) {
            answerTheSendsQuestions(*dialogs);
            ui::deliver([&] { final->cmdSave_Click(); });
            EXPECT_EQ(dialogs->pending(), 0);
        }
        const QString department = ward == Ward::TypedOrders ? QStringLiteral("XR")
            : ward == Ward::Pharmacy                        ? QStringLiteral("PH")
                                                            : QStringLiteral("CS");
        return scalar("SELECT group_concat(o, ', ') FROM (SELECT ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || "
                      "CAST(Amount AS INTEGER) AS o FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' "
                      "AND RevenueID = ? AND RequestDate >= '2026-03-10' ORDER BY ItemID)",
                      {department})
            .toString();
    }

    frmFinal* final = nullptr;
    int bells = 0;
};

// One quantity typed: its keys, what the box then shows, what the status line then
// says (empty: nothing of its room), and the refusal its Enter brings (null: taken).
struct QuantityStep {
    const char* keys;
    const char* shown;
    const char* told;
    const char* refusal;
};

struct QuantityCase {
    const char* name;
    Ward ward;
    const char* toQuantity; // the keys that bring the box to the row's quantity
    std::vector<QuantityStep> steps;
    int bells;          // keys refused for the room
    const char* stored; // the log book after the save
};

const char* const kZero = "Quantity should be greater than zero!";
const char* const kSupplyRoom = "Quantity holds at most 3 characters: \"0\" was not typed.";

const QuantityCase kQuantities[] = {
    {"SupplyZeroThenAHundred", Ward::Supply, "20006\n",
     {{"0", "0", "", kZero}, {"1000", "100", kSupplyRoom, nullptr}}, 1, "20006 100 18000"},
    {"SupplyZeroThenALongNumber", Ward::Supply, "20006\n",
     {{"0", "0", "", kZero}, {"123456789012", "123", "Quantity holds at most 3 characters: \"2\" was not typed.", nullptr}},
     9, "20006 123 22140"},
    {"SupplyFourDigitsOnAFreshCell", Ward::Supply, "20006\n",
     {{"1200", "120", kSupplyRoom, nullptr}}, 1, "20006 120 21600"},
    {"PharmacyZeroOverTheDosagesQuantity", Ward::Pharmacy, "10002\ntid\n",
     {{"0", "0", "", kZero}, {"1000", "100", kSupplyRoom, nullptr}}, 1, "10002 100 1800"},
    {"TypedOrderPastItsTwoDigitsThenRefused", Ward::TypedOrders, "<details>105\n",
     {{"123", "12", "QTY holds at most 2 characters: \"3\" was not typed.", "Quantity should be > 0 and <=  3!"},
      {"2", "2", "", nullptr}},
     1, "105 2 2430"},
};

class WardQuantityKeys : public WardGridKeysTest, public ::testing::WithParamInterface<QuantityCase> {};

} // namespace

// A refused quantity stays in its cell selected, so the number typed next replaces it;
// a key past the cell's room rings and is told under the grid. The log book holds the
// number the box showed.
TEST_P(WardQuantityKeys, TheNumberTypedIsTheNumberStored)
{
    const QuantityCase& c = GetParam();
    inWindow(c.ward, [&](Grid& g) {
        keys(g, QString::fromUtf8(c.toQuantity));
        const int row = g.grid->Row();
        const int col = g.grid->Col();
        for (const QuantityStep& s : c.steps) {
            SCOPED_TRACE(s.keys);
            keys(g, QString::fromUtf8(s.keys));
            EXPECT_EQ(g.box->text(), QString::fromUtf8(s.shown));
            EXPECT_EQ(g.status->text(), QString::fromUtf8(s.told));
            if (s.refusal)
                messages->expect(QString::fromUtf8(s.refusal));
            keys(g, QStringLiteral("\n"));
            ASSERT_EQ(messages->pending(), 0);
            if (s.refusal) {
                EXPECT_EQ(g.grid->Row(), row);
                EXPECT_EQ(g.grid->Col(), col);
                EXPECT_EQ(g.window->focusWidget(), g.box);
                EXPECT_EQ(g.box->selectedText(), g.box->text());
            }
        }
        EXPECT_EQ(bells, c.bells);
        save(c.ward, g, true);
    });
    EXPECT_EQ(stored(c.ward), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Ward, WardQuantityKeys, ::testing::ValuesIn(kQuantities),
                         [](const ::testing::TestParamInfo<QuantityCase>& i) { return std::string(i.param.name); });

namespace {

struct DropCase {
    const char* name;
    Ward ward;
    const char* firstRow; // keys that complete row 1 and bring the box to row 2's code
    const char* begun;    // a code typed on row 2 and not entered
    const char* refusal;  // the Save's
    const char* header;   // the code column's
    const char* stored;
};

const DropCase kDrops[] = {
    {"Supply", Ward::Supply, "20006\n2\nbedside\n", "2000", "Nothing was saved: the Code \"2000\" is not entered yet.",
     "Code", "20006 2 360"},
    {"Pharmacy", Ward::Pharmacy, "10002\ntid\n\nafter meals\n", "1000",
     "Nothing was saved: the Code \"1000\" is not entered yet.", "Code", "10002 3 54"},
    {"TypedOrders", Ward::TypedOrders, "<details>105\n2\n\n\n", "10",
     "Nothing was accepted: the CODE \"10\" is not entered yet.", "CODE", "105 2 2430"},
};

class WardDropKeys : public WardGridKeysTest, public ::testing::WithParamInterface<DropCase> {};

} // namespace

// A code typed on the blank row and not entered holds no save up: the refusal says how to
// drop it as well as how to enter it, and Delete drops it after its question (No the
// default, keeping it). After every message the keys go back into the box.
TEST_P(WardDropKeys, ACodeBegunAndNotEnteredCanBeDropped)
{
    const DropCase& c = GetParam();
    const QString begun = QString::fromUtf8(c.begun);
    inWindow(c.ward, [&](Grid& g) {
        keys(g, QString::fromUtf8(c.firstRow));
        ASSERT_EQ(g.grid->Row(), 2);
        ASSERT_EQ(g.grid->Col(), 1);
        const int rows = g.grid->Rows();

        // Delete on the blank row: refused, and the next keys are the box's again.
        messages->expect(QStringLiteral("Row cannot be deleted because there are no entries yet."));
        QTest::mouseClick(g.remove, Qt::LeftButton);
        EXPECT_EQ(g.window->focusWidget(), g.box);
        keys(g, begun);
        EXPECT_EQ(g.box->text(), begun);

        messages->expect(QString::fromUtf8(c.refusal) + QStringLiteral(" Press Enter on it first. To drop it, press Delete."));
        save(c.ward, g, false);
        ASSERT_EQ(messages->pending(), 0);
        EXPECT_EQ(g.window->focusWidget(), g.box);

        // No, the default, keeps it where it was typed; Yes lets it go.
        const QString question = QStringLiteral("Are you sure to delete the request?\n\n%1 \"%2\", typed and not entered")
                                     .arg(QString::fromUtf8(c.header), begun);
        messages->expect(question, ScriptedMessages::Enter);
        QTest::mouseClick(g.remove, Qt::LeftButton);
        ASSERT_EQ(messages->pending(), 0);
        EXPECT_EQ(messages->shown().last().text, question);
        EXPECT_EQ(messages->shown().last().style & vbDefaultButton2, vbDefaultButton2);
        EXPECT_EQ(g.window->focusWidget(), g.box);
        keys(g, QStringLiteral("<BS>"));
        EXPECT_EQ(g.box->text(), begun.chopped(1));

        messages->expect(QStringLiteral("Are you sure to delete the request?"), vbYes);
        QTest::mouseClick(g.remove, Qt::LeftButton);
        ASSERT_EQ(messages->pending(), 0);
        EXPECT_EQ(g.box->text(), QString());
        EXPECT_TRUE(g.box->isVisible());
        EXPECT_EQ(g.window->focusWidget(), g.box);
        EXPECT_EQ(g.grid->Rows(), rows);
        EXPECT_EQ(g.grid->Row(), 2);
        EXPECT_FALSE(g.grid->TextMatrix(1, 1).isEmpty()); // row 1 as it was

        save(c.ward, g, true);
    });
    EXPECT_EQ(stored(c.ward), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Ward, WardDropKeys, ::testing::ValuesIn(kDrops),
                         [](const ::testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });
