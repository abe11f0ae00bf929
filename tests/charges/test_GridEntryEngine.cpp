#include "charges/rules/ChargeEntryPolicy.h"
#include "ui/GridEntryEngine.h"
#include "data/Recordset.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/Refusals.h"
#include "ui/TypedKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QDialog>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace ChargeGridRow;
using charges::KeyRule;
using Focus = GridEntryEngine::Focus;

namespace {

const QString kLimit = QStringLiteral("Data entry is limited to 8 items only.");

/// The Post Charges grid on a frame that is never shown: the engine and the charge
/// policy with fake rules.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = std::make_unique<QWidget>();
        grid = new FlexGrid(frame.get());
        save = new QPushButton(QStringLiteral("&Save/Print"), frame.get());
        gross = new QLineEdit(frame.get());
        auto* layout = new QVBoxLayout(frame.get());
        layout->addWidget(grid);
        layout->addWidget(save);
        frame->resize(1000, 400);
        engine = new GridEntryEngine(grid, frame.get());
        editor = engine->editor();
        charge = engine->setPolicy(std::make_unique<charges::ChargeEntryPolicy>());
        charge->IsNonFixRate = [this](const QString& dept, const QString& code) {
            asked << dept + QLatin1Char('/') + code;
            return openPrice;
        };
        charge->IsPharmacyRevenue = [](const QString& dept) { return dept == QLatin1String("PH"); };
        GridEntryEngine::Setup setup;
        setup.columns = PostChargesLayout();
        setup.limitFocus = save;
        setup.totalBox = gross;
        engine->SetupEntryGrid(setup);
    }
    void TearDown() override { EXPECT_EQ(messages.pending(), 0); }

    void at(int row, int col)
    {
        grid->setRow(row);
        grid->setCol(col);
    }
    void type(const QString& text) { QTest::keyClicks(editor, text); }
    void enter() { QTest::keyClick(editor, Qt::Key_Return); }
    QPair<int, int> cursor() const { return {grid->Row(), grid->Col()}; }
    /// Rows of (department, code, description, price, quantity, amount, with items, zero price).
    void fill(const QList<QStringList>& rows)
    {
        grid->setRows(int(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                grid->setTextMatrix(r + 1, c + 1, rows[r][c]);
    }

    ScriptedMessages messages;
    std::unique_ptr<QWidget> frame;
    FlexGrid* grid = nullptr;
    QLineEdit* editor = nullptr;
    QPushButton* save = nullptr;
    QLineEdit* gross = nullptr;
    GridEntryEngine* engine = nullptr;
    charges::ChargeEntryPolicy* charge = nullptr;
    bool openPrice = false;
    QStringList asked;
};

} // namespace

TEST_F(EngineTest, SetUpLaysOutTheChargeGridAndItsTables)
{
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->Cols(), 18);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->FixedCols(), 1);
    const QMap<int, QString> headers{{Department, "Department"}, {Code, "Code"},     {Description, "Description"},
                                     {Price, "Price"},           {Quantity, "Quantity"}, {Amount, "Amount"},
                                     {Stat, "Stat"},             {DosageID, "Dosage ID"}};
    const QList<int> widths{300, 1000, 1000, 3900, 1000, 1000, 1380, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1000, -1};
    const QList<int> unlocked{RowNumber, Department, Code, Quantity, DosageID, Spare};
    for (int c = 0; c < 18; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(grid->TextMatrix(0, c), headers.value(c));
        if (widths[c] >= 0)
            EXPECT_EQ(grid->ColWidth(c), widths[c]);
        else
            EXPECT_GT(grid->ColWidth(c), 0); // the grid's default
        EXPECT_EQ(engine->Locked[c], !unlocked.contains(c));
        EXPECT_EQ(engine->LookupOnEnter[c], c == Code);
        const KeyRule kind = c == Department || c == Code ? KeyRule::UpperCase
                             : c == Quantity              ? KeyRule::Digits
                             : c == Price                 ? KeyRule::Price
                                                          : KeyRule::None;
        EXPECT_EQ(engine->InputKind[c], kind);
    }
    EXPECT_FALSE(editor->isVisibleTo(frame.get()));
}

// A grid set up again (a window loaded afresh after its save) starts with nothing: no
// row of the last slip, nor its total.
TEST_F(EngineTest, SetUpAgainEmptiesTheRowsAndTheTotal)
{
    fill({{"LB", "1001", "COMPLETE BLOOD COUNT", "250.00", "2", "500.00"}});
    gross->setText(QStringLiteral("500.00"));
    engine->SetupEntryGrid(engine->setup());
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, Department), QString());
    EXPECT_EQ(gross->text(), QString());
}

TEST_F(EngineTest, TheGridTakingTheFocusFloatsTheEditorOverRowOneColumnOneAndTypingFillsTheCell)
{
    engine->focusGrid();
    EXPECT_TRUE(editor->isVisibleTo(frame.get()));
    EXPECT_EQ(engine->focus(), Focus::Editor);
    EXPECT_EQ(cursor(), qMakePair(1, 1));
    EXPECT_EQ(editor->geometry(), QRect(grid->mapTo(frame.get(), grid->CellRect(1, 1).topLeft()), grid->CellRect(1, 1).size()));

    type(QStringLiteral("lb"));
    EXPECT_EQ(grid->TextMatrix(1, Department), QStringLiteral("LB")); // at once, upper-cased
    // A change made by code is copied too; a change of the cell is not copied back.
    editor->setText(QStringLiteral("XR"));
    EXPECT_EQ(grid->TextMatrix(1, Department), QStringLiteral("XR"));
    grid->setTextMatrix(1, Department, QStringLiteral("CT"));
    EXPECT_EQ(editor->text(), QStringLiteral("XR"));
}

TEST_F(EngineTest, EachColumnsKeyRuleFiltersWhatIsTyped)
{
    struct Case {
        int col;
        QString typed;
        QString cell;
        QString told = {};
    } cases[] = {
        {Department, "lb", "LB"},
        {Code, "x-ray'1", "X-RAY'1"},
        // Digits only: the first key refused is told, and nothing typed straight after it
        // joins the digits before it.
        {Quantity, "1a2.b3", "1", "\"a\" can't be typed: Quantity takes whole units only"},
        {Quantity, "12\b5", "15"},       // Backspace passes
        {Price, "12.5a", "12.5a"},       // read on Enter, not filtered
        {DosageID, "tab", "tab"},
    };
    // A row of a department and its item: a row without a department takes no code nor
    // number, a price is typed only where the item's rate is open, and a dosage only for
    // a pharmacy item.
    fill({{"PH", "10002", "AMOXIL 500MG CAP", "18.00"}});
    openPrice = true;
    engine->Locked[Price] = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        at(1, c.col);
        engine->grdTable_EnterCell();
        editor->clear();
        if (!c.told.isEmpty())
            messages.expect(c.told);
        for (QChar ch : c.typed) {
            if (ch == QLatin1Char('\b'))
                QTest::keyClick(editor, Qt::Key_Backspace);
            else
                QTest::keyClicks(editor, QString(ch));
        }
        EXPECT_EQ(grid->TextMatrix(1, c.col), c.cell);
    }
}

// A key the cell refuses is heard and types nothing, a key past the column's longest text
// too; a paste goes in whole or is refused with a message that says why, never cut into
// another number.
TEST_F(EngineTest, ARefusedKeyIsHeardAndAPasteIsTakenWholeOrRefused)
{
    int bells = 0;
    ui::setKeyRefusal([&bells] { ++bells; });
    const auto restore = qScopeGuard([] { ui::setKeyRefusal({}); });
    // The quantity as the supply requests take it: a number of at most three characters.
    GridEntryEngine::Setup setup = engine->setup();
    setup.columns[Price].maxLength = 3;
    setup.columns[Price].locked = false;
    setup.columns[Price].inputKind = KeyRule::Number;
    engine->SetupEntryGrid(setup);
    fill({{"LB", "1001", "COMPLETE BLOOD COUNT", "250.00"}});
    openPrice = true; // an open rate: the price takes typing

    struct Case {
        int col;
        const char* typed;
        const char* cell;
        int bells;
        const char* told; // empty: heard only
    } const typedCases[] = {
        // A column of whole units says why, and the digits after the refused key are
        // refused with it: never another number made of what stands and what follows.
        {Quantity, "1.5", "1", 2, "\".\" can't be typed: Quantity takes whole units only"},
        {Quantity, "1e3", "1", 2, "\"e\" can't be typed: Quantity takes whole units only"},
        {Quantity, "-1", "", 2, "\"-\" can't be typed: Quantity takes whole units only"},
        {Quantity, "12", "12", 0, ""},
        {Price, "1,000", "100", 2, ""}, // the comma, then the fourth digit
        {Price, "2.5", "2.5", 0, ""},
    };
    for (const Case& c : typedCases) {
        SCOPED_TRACE(c.typed);
        at(1, c.col);
        engine->grdTable_EnterCell();
        editor->clear();
        bells = 0;
        if (*c.told)
            messages.expect(QString::fromLatin1(c.told));
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        EXPECT_EQ(grid->TextMatrix(1, c.col), QString::fromLatin1(c.cell));
        EXPECT_EQ(bells, c.bells);
        EXPECT_EQ(messages.pending(), 0);
    }

    struct Paste {
        int col;
        const char* before;
        const char* pasted;
        const char* refusal; // empty: taken
        const char* cell;
    } const pastes[] = {
        {Quantity, "", "1,000", "\"1,000\" can't be pasted: Quantity takes whole units only", ""},
        {Quantity, "", "1.5", "\"1.5\" can't be pasted: Quantity takes whole units only", ""},
        {Quantity, "", " 25\n", "", "25"},
        {Price, "", "1,000", "\"1,000\" can't be pasted: Price takes digits, \".\" and \"/\" only.", ""},
        {Price, "", "1000", "\"1000\" can't be pasted: Price takes at most 3 character(s).", ""},
        {Price, "77", "12", "\"12\" can't be pasted: Price takes at most 3 character(s).", "77"},
        {Price, "7", "/2", "", "7/2"},
        {Price, "", "1/2", "", "1/2"},
        {Code, "", "xr-101", "", "XR-101"},
    };
    for (const Paste& p : pastes) {
        SCOPED_TRACE(p.pasted);
        at(1, p.col);
        engine->grdTable_EnterCell();
        editor->setText(QString::fromLatin1(p.before));
        editor->end(false);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(p.pasted));
        if (*p.refusal)
            messages.expect(QString::fromLatin1(p.refusal));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(grid->TextMatrix(1, p.col), QString::fromLatin1(p.cell));
    }

    // An input method's text passes the column's rules as a key does: heard, never
    // typed, where they refuse it.
    struct Commit {
        int col;
        const char* committed;
        const char* cell;
        int bells;
    } const commits[] = {
        {Quantity, "1a", "", 1},
        {Quantity, "12", "12", 0},
        {Price, "1234", "", 1},
        {Code, "xr-101", "XR-101", 0},
    };
    for (const Commit& c : commits) {
        SCOPED_TRACE(c.committed);
        at(1, c.col);
        engine->grdTable_EnterCell();
        editor->clear();
        bells = 0;
        QInputMethodEvent e;
        e.setCommitString(QString::fromLatin1(c.committed));
        QApplication::sendEvent(editor, &e);
        EXPECT_EQ(grid->TextMatrix(1, c.col), QString::fromLatin1(c.cell));
        EXPECT_EQ(bells, c.bells);
    }

    // The editor's menu pastes the same way.
    at(1, Quantity);
    engine->grdTable_EnterCell();
    editor->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("1,000"));
    messages.expect(QStringLiteral("\"1,000\" can't be pasted: Quantity takes whole units only"));
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions())
            if (a->text().startsWith(QLineEdit::tr("&Paste")))
                a->trigger();
        menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), editor->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(editor, &menuEvent);
    EXPECT_EQ(grid->TextMatrix(1, Quantity), QString());
}

TEST_F(EngineTest, EnterWalksTheUnlockedColumnsAndAddsRowsUpToTheLimit)
{
    fill({{"PH", "10002", "AMOXIL 500MG CAP", "18.00"}});
    engine->focusGrid();
    // Department, code, quantity, dosage, then the next row: never the spare column,
    // which has no header and takes nothing anyone sees.
    const QList<QPair<int, int>> walk{{1, 2}, {1, 5}, {1, 16}, {2, 1}};
    for (const auto& expected : walk) {
        enter();
        EXPECT_EQ(cursor(), expected);
    }
    EXPECT_EQ(grid->Rows(), 3);

    // An exam takes no dosage: its quantity goes on to the next row's department.
    grid->setTextMatrix(2, Department, QStringLiteral("LB"));
    grid->setTextMatrix(2, Code, QStringLiteral("1001"));
    grid->setTextMatrix(2, Description, QStringLiteral("COMPLETE BLOOD COUNT"));
    grid->setTextMatrix(2, Price, QStringLiteral("250.00"));
    at(2, Quantity);
    engine->grdTable_EnterCell();
    enter();
    EXPECT_EQ(cursor(), qMakePair(3, 1));
    EXPECT_EQ(grid->Rows(), 4);
    grid->setRows(3);

    // A column a rule unlocked joins the walk for every row (an open price: its got-focus
    // rule keeps it so).
    engine->Locked[Price] = false;
    openPrice = true;
    at(1, Code);
    engine->grdTable_EnterCell();
    enter();
    EXPECT_EQ(cursor(), qMakePair(1, int(Price)));
    engine->Locked[Price] = true;
    openPrice = false;

    // Moving on from a row that is not the last adds none.
    at(1, DosageID);
    engine->grdTable_EnterCell();
    enter();
    EXPECT_EQ(cursor(), qMakePair(2, 1));
    EXPECT_EQ(grid->Rows(), 3);

    // Row 7 the last: leaving it adds row 8.
    grid->setRows(8);
    at(7, DosageID);
    engine->grdTable_EnterCell();
    enter();
    EXPECT_EQ(cursor(), qMakePair(8, 1));
    EXPECT_EQ(grid->Rows(), 9);

    // Row 8 the last: the limit message, the focus on Save, no ninth row, no move.
    at(8, DosageID);
    engine->grdTable_EnterCell();
    messages.expect(kLimit);
    enter();
    EXPECT_EQ(messages.shown().last().icon(), int(vbInformation));
    EXPECT_EQ(messages.shown().last().buttons(), int(vbOKOnly));
    EXPECT_EQ(cursor(), qMakePair(8, int(DosageID)));
    EXPECT_EQ(grid->Rows(), 9);
    EXPECT_EQ(engine->focus(), Focus::Elsewhere);
    EXPECT_EQ(frame->focusWidget(), save);

    // Rows added another way (packages, a nurse request) are not refused.
    grid->setRows(11);
    at(10, DosageID);
    engine->grdTable_EnterCell();
    enter();
    EXPECT_EQ(cursor(), qMakePair(11, 1));
}

TEST_F(EngineTest, UpAndDownMoveARowInTheSameColumnAndStopAtTheEnds)
{
    fill({{"LB", "1001", "COMPLETE BLOOD COUNT"}, {"LB", "2003", "LIPID PROFILE"}, {"XR", "101", "CHEST PA"}});
    struct Case {
        int from;
        Qt::Key key;
        int to;
    } cases[] = {{1, Qt::Key_Up, 1}, {2, Qt::Key_Up, 1}, {2, Qt::Key_Down, 3}, {3, Qt::Key_Down, 3}};
    for (const Case& c : cases) {
        at(c.from, Quantity);
        engine->grdTable_EnterCell();
        QTest::keyClick(editor, c.key);
        EXPECT_EQ(cursor(), qMakePair(c.to, int(Quantity))) << c.from << " " << c.key;
        EXPECT_EQ(engine->editRow(), c.to);
    }
    EXPECT_EQ(grid->Rows(), 4); // Down never adds a row
}

TEST_F(EngineTest, AfterAClickOnALockedCellNothingTypedLandsInACellTheHighlightHasLeft)
{
    fill({{"LB", "CBC", "COMPLETE BLOOD COUNT", "250.00", "", "", "Y", "N"}});
    at(1, Quantity);
    engine->focusGrid();
    ASSERT_EQ(engine->editCol(), int(Quantity));

    // The description is locked: the cursor moves there and the editor steps aside.
    at(1, Description);
    engine->grdTable_Click();
    EXPECT_EQ(cursor(), qMakePair(1, int(Description)));
    EXPECT_FALSE(editor->isVisibleTo(frame.get()));
    EXPECT_EQ(engine->focus(), Focus::Grid);
    type(QStringLiteral("2"));
    EXPECT_EQ(grid->TextMatrix(1, Description), QStringLiteral("COMPLETE BLOOD COUNT"));
    EXPECT_EQ(grid->TextMatrix(1, Quantity), QString());

    // A click on the quantity brings the editor back there, the highlight with it.
    at(1, Quantity);
    engine->grdTable_Click();
    EXPECT_TRUE(editor->isVisibleTo(frame.get()));
    EXPECT_EQ(qMakePair(engine->editRow(), engine->editCol()), cursor());
    type(QStringLiteral("2"));
    EXPECT_EQ(grid->TextMatrix(1, Quantity), QStringLiteral("2"));
}

TEST_F(EngineTest, TheClickAndTheEditorsFocusDecideThePriceLock)
{
    fill({{"GC", "GC001", "NEBULIZATION", "350.00", "", "", "Y", "N"},
          {"GC", "GC099", "OPEN PRICE", "0.00", "", "", "Y", "Y"}});
    struct Case {
        int row;
        int col;
        bool openPrice;
        bool priceLocked;
    } clicks[] = {
        {1, Department, true, true}, // on the codes the price is locked, nothing asked
        {1, Code, true, true},
        {1, Quantity, true, false},
        {1, Quantity, false, true},
        {1, Description, true, false},
    };
    for (const Case& c : clicks) {
        openPrice = c.openPrice;
        asked.clear();
        at(c.row, c.col);
        engine->grdTable_Click();
        EXPECT_EQ(engine->Locked[Price], c.priceLocked) << c.col << " " << c.openPrice;
        EXPECT_EQ(asked.isEmpty(), c.col == Department || c.col == Code);
    }
    EXPECT_EQ(asked, QStringList{QStringLiteral("GC/GC001")});

    // The editor put on the price: an open price keeps it; a fixed price not zero takes
    // no typing, whatever the column's lock says; a fixed price of zero keeps the editor
    // for typing.
    // Enter on the code lands the editor on the price where the row takes it there, and
    // on the quantity past a fixed price.
    struct Focused {
        int row;
        bool openPrice;
        bool typed;
        int lands;
    } focused[] = {{1, true, true, Price}, {1, false, false, Quantity}, {2, false, true, Price}};
    for (const Focused& f : focused) {
        openPrice = f.openPrice;
        engine->Locked[Price] = false;
        engine->HideCellEditor();
        engine->focusElsewhere(save);
        at(f.row, Price);
        engine->PutTextBox();
        const bool over = editor->isVisibleTo(frame.get()) && qMakePair(engine->editRow(), engine->editCol()) == qMakePair(f.row, int(Price));
        EXPECT_EQ(over, f.typed) << f.row << " " << f.openPrice;

        engine->Locked[Price] = false;
        engine->focusElsewhere(save);
        at(f.row, Code);
        engine->PutTextBox();
        enter();
        EXPECT_TRUE(editor->isVisibleTo(frame.get()));
        EXPECT_EQ(cursor(), qMakePair(f.row, f.lands)) << f.row << " " << f.openPrice;
        EXPECT_EQ(qMakePair(engine->editRow(), engine->editCol()), cursor());
    }

    // An item's amount is its price times its quantity: the editor never stands over it,
    // whatever the column's lock says.
    engine->Locked[Amount] = false;
    engine->focusElsewhere(save);
    at(1, Amount);
    engine->grdTable_EnterCell();
    EXPECT_NE(qMakePair(engine->editRow(), engine->editCol()), qMakePair(1, int(Amount)));
    // On a row with its department only, the amount of a department with items takes no
    // typing, as an item's does (no item yet, so no price); of one without it is typed.
    for (const int col : {int(Code), int(Description), int(Price)})
        grid->setTextMatrix(1, col, QString());
    for (const auto& [withItems, typed] : {std::pair{QStringLiteral("Y"), false}, {QStringLiteral("N"), true}}) {
        grid->setTextMatrix(1, WithItems, withItems);
        engine->focusElsewhere(save);
        at(1, Amount);
        engine->grdTable_EnterCell();
        const bool over = editor->isVisibleTo(frame.get()) && qMakePair(engine->editRow(), engine->editCol()) == qMakePair(1, int(Amount));
        EXPECT_EQ(over, typed) << withItems.toStdString();
    }
}

TEST_F(EngineTest, GotFocusRulesRunOnlyWhenTheEditorGainsTheFocus)
{
    int runs = 0;
    charge->gotFocusRules = [&] { ++runs; };
    engine->focusGrid(); // the grid's got-focus places the editor, which gains the focus
    EXPECT_EQ(runs, 1);
    enter(); // the editor keeps the focus while it moves
    enter();
    EXPECT_EQ(runs, 1);
    engine->HideCellEditor(); // the grid takes it and hands it back over the cell
    EXPECT_EQ(engine->focus(), Focus::Editor);
    EXPECT_EQ(runs, 2);
    engine->focusElsewhere(save);
    engine->grdTable_EnterCell();
    EXPECT_EQ(runs, 3);
}

TEST_F(EngineTest, TheWindowsKeyHandlerMayReplaceOrSwallowAKeyAndItsEnterRuleMayEndTheEnter)
{
    engine->keyPressHandler = [this](int& key) {
        if (key == 'x')
            key = 0;
        else if (key == 'a')
            key = 'b';
        else
            engine->keyPress(key);
    };
    QList<int> rulesRun;
    charge->enterRule = [&](int col) {
        rulesRun << col;
        return col == Department ? GridEntryEngine::EnterOutcome::Ended : GridEntryEngine::EnterOutcome::GoOn;
    };
    QStringList lookups;
    charge->LookupEntryCode = [&](const QString& code, bool isDoctorFee) {
        lookups << code + (isDoctorFee ? QStringLiteral(" MD") : QString());
        grid->setTextMatrix(1, Description, QStringLiteral("(PF) DR. SANTIAGO, RAFAEL")); // the doctor found
    };
    fill({{"MD"}});
    engine->focusGrid();
    type(QStringLiteral("axmd"));
    EXPECT_EQ(grid->TextMatrix(1, Department), QStringLiteral("bMD"));
    enter();
    EXPECT_EQ(cursor(), qMakePair(1, 1)); // the rule ended the Enter
    at(1, Code);
    engine->grdTable_EnterCell();
    grid->setTextMatrix(1, Department, QStringLiteral("MD"));
    type(QStringLiteral("101"));
    enter();
    EXPECT_EQ(lookups, QStringList{QStringLiteral("101 MD")});
    EXPECT_EQ(cursor(), qMakePair(1, int(Code))); // the lookup moves the cursor itself
    EXPECT_EQ(rulesRun, (QList<int>{Department, Code}));

    // Esc changes nothing.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(cursor(), qMakePair(1, int(Code)));
    EXPECT_EQ(grid->TextMatrix(1, Code), QStringLiteral("101"));
}

TEST_F(EngineTest, EnterAndEscNeverPressTheDefaultButtonNorCloseTheDialog)
{
    QDialog dialog;
    auto* dialogGrid = new FlexGrid(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    int pressed = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++pressed; });
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(dialogGrid);
    layout->addWidget(ok);
    GridEntryEngine e(dialogGrid);
    QLineEdit* box = e.editor();
    GridEntryEngine::Setup setup;
    setup.columns = PostChargesLayout();
    e.SetupEntryGrid(setup);
    dialog.show();
    e.focusGrid();
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialogGrid->Col(), 5); // two Enters: department, code, quantity
}

TEST_F(EngineTest, DeleteRefusesAnEmptyRowClearsTheOnlyRowAndRemovesAnyOtherWithTheTotalRecomputed)
{
    // An empty row.
    engine->focusGrid();
    messages.expect(QStringLiteral("Row cannot be deleted because there are no entries yet."));
    engine->cmdDelete_Click();
    EXPECT_EQ(messages.shown().last().title, QStringLiteral("MESSAGE"));
    EXPECT_EQ(messages.shown().last().icon(), int(vbInformation));

    // The only data row is cleared, not removed.
    fill({{"GC", "GC001", "NEBULIZATION", "350.00", "1", "350.00"}});
    charge->ComputeGross();
    messages.expect(QStringLiteral("Are you sure to delete the request?"), vbYes);
    engine->cmdDelete_Click();
    EXPECT_EQ(messages.shown().last().style, int(vbQuestion | vbYesNo | vbDefaultButton2));
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_FALSE(engine->QualifiedRow(1));
    EXPECT_EQ(editor->text(), QString());
    EXPECT_EQ(gross->text(), QStringLiteral(".00"));

    // Several rows: No, the answer of Enter, keeps them (the numbers are written all the
    // same); Yes removes the current one, the row below takes its place, the total follows.
    fill({{"GC", "GC001", "NEBULIZATION", "350.00", "1", "350.00"},
          {"GC", "GC014", "ECG 12 LEADS", "600.00", "1", "600.00"},
          {"LB", "CBC", "COMPLETE BLOOD COUNT", "250.00", "2", "500.00"}});
    charge->ComputeGross();
    at(2, Quantity);
    engine->grdTable_EnterCell();
    messages.expect(QStringLiteral("Are you sure to delete the request?"), ScriptedMessages::Enter);
    engine->cmdDelete_Click();
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(3, RowNumber), QStringLiteral("3"));

    messages.expect(QStringLiteral("Are you sure to delete the request?"), vbYes);
    engine->cmdDelete_Click();
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(2, Code), QStringLiteral("CBC"));
    EXPECT_EQ(cursor(), qMakePair(2, int(Quantity)));
    EXPECT_EQ(editor->text(), QStringLiteral("2")); // the cell now under the editor
    EXPECT_EQ(grid->TextMatrix(2, Quantity), QStringLiteral("2"));
    EXPECT_EQ(grid->TextMatrix(1, RowNumber), QStringLiteral("1"));
    EXPECT_EQ(grid->TextMatrix(2, RowNumber), QStringLiteral("2"));
    EXPECT_EQ(gross->text(), QStringLiteral("850.00"));

    // The last row removed: the new last row is current.
    messages.expect(QStringLiteral("Are you sure to delete the request?"), vbYes);
    engine->cmdDelete_Click();
    EXPECT_EQ(cursor(), qMakePair(1, int(Quantity)));
    EXPECT_EQ(gross->text(), QStringLiteral("350.00"));
}

TEST_F(EngineTest, RowQuestions)
{
    fill({{"MD", "101", "(PF) DR. SANTIAGO, RAFAEL", "", "", "1500.00"},
          {"MD", "101", "(PF) DR. SANTIAGO, RAFAEL", "", "", ""},
          {"LB", "CBC", "COMPLETE BLOOD COUNT", "", "1", "250.00"},
          {"LB", "", "LABORATORY", "250.00", "", "250.00"},
          {"", "", "", "", "", ""},
          {"  ", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", " "},
          {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "D1"}});
    const bool complete[] = {true, false, false, true, false, false, false};
    const bool qualified[] = {true, true, true, true, false, false, true};
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(charge->CompleteRow(r), complete[r - 1]) << r;
        EXPECT_EQ(engine->QualifiedRow(r), qualified[r - 1]) << r;
    }
}

TEST_F(EngineTest, CheckCodeSeesEveryOtherDataRowOfTheSameDepartmentTrimmed)
{
    fill({{"PH", "D100"}, {"CS", "S200"}, {"PH ", "D300 "}, {"PH", "D400"}});
    struct Case {
        int current;
        QString code;
        bool found;
    } cases[] = {
        {1, "D400", true},   // the last row counts
        {1, " D300", true},  // trimmed on both sides
        {1, "D100", false},  // the current row does not
        {1, "S200", false},  // another department
        {2, "S200", false},
        {4, "D100", true},
        {4, "%", false},     // a pattern character is only itself
    };
    for (const Case& c : cases) {
        grid->setRow(c.current);
        EXPECT_EQ(charge->Check_Code(c.code), c.found) << c.current << " " << c.code.toStdString();
    }
}

TEST_F(EngineTest, IsDuplicateItemComparesExactlyAndRepaintsAfterwards)
{
    fill({{"LB", "CBC"}, {"LB ", "FBS"}, {"XR", "O'NEIL_%"}});
    struct Case {
        int row;
        QString dept;
        QString code;
        bool found;
    } cases[] = {
        {3, "LB", "CBC", true},    {1, "LB", "CBC", false}, {3, "LB", "FBS", false},
        {3, "LB ", "FBS", true},   {1, "LB", "cbc", false}, {1, "XR", "O'NEIL_%", true},
        {1, "XR", "O'NEIL__", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(charge->IsDuplicateItem(c.row, c.dept, c.code), c.found) << c.row << " " << c.code.toStdString();
    EXPECT_TRUE(grid->Redraw());
}

TEST_F(EngineTest, ComputeGrossAddsTheCompleteRowsExactly)
{
    QList<QStringList> rows;
    for (const QString& amount : {"0.10", "0.10", "0.10", "12.5", "", "1000000.005"})
        rows << QStringList{"GC", "", "MISC", amount, "1", amount};
    rows << QStringList{"LB", "1001", "CBC", "", "", "250.00"}; // no price: no charge, not counted
    rows << QStringList{"MD", "104", "(PF) DR. X", "", "", "1500.00"}; // a doctor's fee needs none
    fill(rows);
    charge->ComputeGross();
    EXPECT_EQ(gross->text(), QStringLiteral("1,001,512.81"));
}

TEST_F(EngineTest, ANurseRequestIsBoundRowByRowUnderTheSameColumns)
{
    QVector<QVector<QVariant>> records;
    records.push_back({QVariant(), "GC", "GC001", "NEBULIZATION", "350.00", "1", "350.00", "Y", "N", "N", "", "N", "", "", "",
                       "R000101", ""});
    records.push_back({QVariant(), "GC", "GC014", "ECG 12 LEADS", "600.00", "1", "600.00", "Y", "N", "N", "", "Y", "", "", "",
                       "R000102", ""});
    QStringList names;
    for (int i = 0; i < 17; ++i)
        names << QStringLiteral("c%1").arg(i);
    engine->focusGrid();
    engine->bindRows(Recordset(names, records));
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->Cols(), 18);
    EXPECT_EQ(grid->TextMatrix(0, Department), QStringLiteral("Department"));
    EXPECT_EQ(grid->TextMatrix(2, Code), QStringLiteral("GC014"));
    EXPECT_EQ(grid->TextMatrix(2, NurseRequest), QStringLiteral("R000102"));
    EXPECT_EQ(grid->ColWidth(NurseRequest), 0);
    EXPECT_FALSE(editor->isVisibleTo(frame.get()));
    EXPECT_TRUE(charge->CompleteRow(1));
}

// A package's selected items go into a blank row 1, then into new last rows, each in the
// window's layout; the package's gross goes to the total box.
TEST_F(EngineTest, APackageFillsRowsInThePostChargesOrTheAssessmentLayout)
{
    auto line = [](const char* dept, const char* code, const char* desc, const char* unit, const char* qty,
                   const char* amount, const char* specimen, const char* section) {
        return pricing::PackageLine{dept, code, desc, unit, qty, amount, QString(), specimen, section};
    };
    pricing::PackagePick p01;
    p01.code = QStringLiteral("P01");
    p01.gross = QStringLiteral("1800.00");
    p01.selected = {line("LB", "1001", "COMPLETE BLOOD COUNT", "250", "1", "250.00", "01", "1"),
                    line("LB", "2002", "CREATININE", "210", "1", "210.00", "04", "2"),
                    line("HS", "701", "ECG 12 LEADS", "350", "1", "350.00", "", "")};
    auto row = [this](int r) {
        QStringList out;
        for (int c = 0; c < grid->Cols(); ++c)
            out << grid->TextMatrix(r, c);
        return out;
    };
    QList<int> completed;
    charge->packageRowAdded = [&completed](int r) { completed << r; };

    charge->addPackage(p01, charges::PackageLayout::PostCharges);
    ASSERT_EQ(grid->Rows(), 4);
    //                    0      1     2       3                         4      5    6         7   8   9   10  11    12    13   14  15     16  17
    EXPECT_EQ(row(1), (QStringList{" 1", "LB", "1001", "COMPLETE BLOOD COUNT", "250", "1", "250.00", "", "", "", "", "N", "01", "1", "", "P01", "", ""}));
    EXPECT_EQ(row(2), (QStringList{" 2", "LB", "2002", "CREATININE", "210", "1", "210.00", "", "", "", "", "N", "04", "2", "", "P01", "", ""}));
    EXPECT_EQ(row(3), (QStringList{" 3", "HS", "701", "ECG 12 LEADS", "350", "1", "350.00", "", "", "", "", "N", "", "", "", "P01", "", ""}));
    EXPECT_EQ(gross->text(), QStringLiteral("1800.00"));
    EXPECT_EQ(completed, (QList<int>{1, 2, 3}));

    // The assessment layout after rows already typed: columns 0 to 6 and the specimen only.
    completed.clear();
    fill({{"GC", "901", "NURSING CARE SERVICE"}, {"XR", "101", "CHEST PA"}});
    charge->addPackage(p01, charges::PackageLayout::Assessment);
    ASSERT_EQ(grid->Rows(), 6);
    EXPECT_EQ(grid->TextMatrix(1, Department), QStringLiteral("GC"));
    EXPECT_EQ(row(3).mid(0, 7), (QStringList{" 3", "LB", "1001", "COMPLETE BLOOD COUNT", "250", "1", "250.00"}));
    EXPECT_EQ(row(5).mid(0, 7), (QStringList{" 5", "HS", "701", "ECG 12 LEADS", "350", "1", "350.00"}));
    EXPECT_EQ(grid->TextMatrix(4, Specimen), QStringLiteral("04"));
    for (const int c : {int(WithItems), int(Stat), int(LabSection), int(NurseRequest)})
        EXPECT_EQ(grid->TextMatrix(3, c), QString()) << c;
    EXPECT_EQ(completed, (QList<int>{3, 4, 5}));

    // A package with no item selected leaves the grid and the total as they are.
    pricing::PackagePick none;
    none.gross = QStringLiteral("999.00");
    charge->addPackage(none, charges::PackageLayout::Assessment);
    EXPECT_EQ(grid->Rows(), 6);
    EXPECT_EQ(gross->text(), QStringLiteral("1800.00"));
}

// A refusal about a row's quantity leads to that quantity on an item's row, whatever lock
// a doctor's fee left on the column; on a fee's row, which has none to change, the
// message says how to correct the row and the editor goes to the row.
TEST_F(EngineTest, ARefusedQuantityLeadsToTheCellOrSaysHowToCorrectTheRow)
{
    grid->setObjectName(QStringLiteral("grdTable"));
    fill({{"CS", "20006", "FOLEY CATHETER FR16", "180.00", "30", "5400.00"},
          {"MD", "104", "(PF) DR. D'ANGELO, MARCO", "", "1", "1500.00"}});
    engine->Locked[Quantity] = true;
    engine->Locked[Amount] = false;
    at(2, Amount);
    engine->PutTextBox();

    messages.expect(QStringLiteral("Only 25 left in stock"));
    ui::showRefusal(frame.get(), data::Refusal{QStringLiteral("Only 25 left in stock."), QStringLiteral("grdTable"), 1, Quantity},
                    QStringLiteral("Post Charges"), vbExclamation);
    EXPECT_EQ(messages.shown().last().text, QStringLiteral("Only 25 left in stock.")); // nothing added
    EXPECT_EQ(cursor(), qMakePair(1, int(Quantity)));
    EXPECT_EQ(qMakePair(engine->editRow(), engine->editCol()), qMakePair(1, int(Quantity)));
    EXPECT_TRUE(editor->isVisibleTo(frame.get()));
    EXPECT_EQ(engine->focus(), Focus::Editor);
    EXPECT_FALSE(engine->Locked[Quantity]); // opened as the item's lookup opens it
    EXPECT_TRUE(engine->Locked[Amount]);

    messages.expect(QStringLiteral("Input quantity."));
    ui::showRefusal(frame.get(), data::Refusal{QStringLiteral("Input quantity."), QStringLiteral("grdTable"), 2, Quantity},
                    QStringLiteral("Post Charges"), vbExclamation);
    EXPECT_EQ(messages.shown().last().text,
              QStringLiteral("Input quantity.\n\nThis row has no quantity to change here: delete the row and enter it again."));
    EXPECT_EQ(cursor().first, 2);
    EXPECT_EQ(engine->editRow(), 2);
    EXPECT_EQ(engine->editCol(), grid->Col());
    EXPECT_TRUE(editor->isVisibleTo(frame.get()));
}

// A click on a cell the editor cannot take picks the row (Delete acts on it) and the
// editor steps aside: the highlight never shows one cell while the editor types into
// another. After the delete the editor is back over its own cell, and the highlight too.
TEST_F(EngineTest, AClickOnALockedCellPicksTheRowAndTheEditorStepsAsideUntilTheDelete)
{
    fill({{"LB", "1001", "COMPLETE BLOOD COUNT", "250.00", "1", "250.00"}, {"GC", "901", "NURSING CARE", "150.00", "1", "150.00"}});
    grid->AddItem(QString());
    at(3, Department);
    engine->PutTextBox();
    type(QStringLiteral("x"));

    at(1, Description);
    engine->grdTable_Click();
    EXPECT_EQ(cursor(), qMakePair(1, int(Description)));
    EXPECT_FALSE(editor->isVisibleTo(frame.get()));
    editor->setText(QStringLiteral("typed where it cannot be"));
    // The department typed and not entered went back to the row's own as it was left.
    EXPECT_EQ(grid->TextMatrix(3, Department), QString());

    messages.expect(QStringLiteral("Are you sure to delete the request?"), vbYes);
    engine->cmdDelete_Click();
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, Department), QStringLiteral("GC"));
    EXPECT_TRUE(editor->isVisibleTo(frame.get()));
    EXPECT_EQ(cursor(), qMakePair(2, int(Department)));
    EXPECT_EQ(qMakePair(engine->editRow(), engine->editCol()), qMakePair(2, int(Department)));
    EXPECT_EQ(engine->focus(), Focus::Editor);
}
