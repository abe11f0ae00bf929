#include "data/EntryGrid.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEngine.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <ostream>
#include <variant>

// The engine with an editor that is a working copy of its cell: only the rules write a
// cell (Enter's, or a key that moves the editor on taking the typing as Enter would),
// every moving key loads the cell's text again, a key that does not move keeps what is
// typed, and a blank row follows a complete one.
namespace working_copy {

enum Column { Number = 0, Item = 1, Name = 2, Qty = 3, Note = 4 };

QVector<data::GridColumn> layout()
{
    using data::KeyRule;
    return {
        {QString(), 300, false, KeyRule::None, false},
        {QStringLiteral("Item"), 1000, false, KeyRule::UpperCase, false},
        {QStringLiteral("Name"), 3000, true, KeyRule::None, false},
        {QStringLiteral("Qty"), 800, false, KeyRule::Digits, false},
        {QStringLiteral("Note"), 2000, false, KeyRule::None, false},
    };
}

// Enter writes the editor's text into its cell; a row is complete with an item and a
// quantity.
class CopyPolicy : public data::EntryPolicy {
public:
    data::EnterOutcome enter(int col) override
    {
        grid().setText(grid().row(), col, grid().editorText());
        return data::EnterOutcome::GoOn;
    }
    // A quantity of 0 is refused; anything else is taken as Enter takes it.
    data::TypedEntry takeTyping(int row, int col) override
    {
        if (col == Qty && grid().editorText() == QLatin1String("0"))
            return {data::TypedEntry::Refused, QStringLiteral("No zero.")};
        grid().setText(row, col, grid().editorText());
        return {};
    }
    bool rowComplete(int row) const override
    {
        return !grid().text(row, Item).isEmpty() && !grid().text(row, Qty).isEmpty();
    }
};

using Key = std::variant<QString, Qt::Key>;

struct Case {
    const char* name;
    QList<QStringList> rows; // (item, name, qty, note) per data row before the keys
    int row, col;            // where the editor starts
    QList<Key> keys;
    QList<QStringList> after; // the rows after the keys
    int endRow, endCol;       // the cursor after the keys
    QString editorText;       // what the editor then shows
    QString told = {};        // the message the keys bring (none: none)
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WorkingCopy : public ::testing::TestWithParam<Case> {};

TEST_P(WorkingCopy, OnlyTheRulesWriteAndEveryMoveLoadsTheCell)
{
    const Case& c = GetParam();
    ScriptedMessages messages;
    if (!c.told.isEmpty())
        messages.expect(c.told);
    QWidget frame;
    auto* grid = new FlexGrid(&frame);
    auto* send = new QPushButton(QStringLiteral("Send"), &frame);
    auto* box = new QVBoxLayout(&frame);
    box->addWidget(grid);
    box->addWidget(send);
    frame.resize(800, 300);

    GridEntryEngine engine(grid);
    QLineEdit* editor = engine.editor();
    engine.setPolicy(std::make_unique<CopyPolicy>());
    GridEntryEngine::Setup setup;
    setup.columns = layout();
    setup.itemLimit = 0;
    setup.limitFocus = send;
    setup.editorMode = GridEntryEngine::EditorMode::WorkingCopy;
    setup.rowAdding = GridEntryEngine::RowAdding::WhenComplete;
    engine.SetupEntryGrid(setup);
    grid->setRows(int(c.rows.size()) + 1);
    for (int r = 0; r < c.rows.size(); ++r)
        for (int col = 0; col < c.rows[r].size(); ++col)
            grid->setTextMatrix(r + 1, col + 1, c.rows[r][col]);

    grid->setRow(c.row);
    grid->setCol(c.col);
    engine.focusEditor();
    engine.grdTable_EnterCell();
    for (const Key& k : c.keys) {
        if (const auto* text = std::get_if<QString>(&k))
            QTest::keyClicks(editor, *text);
        else
            QTest::keyClick(editor, std::get<Qt::Key>(k));
    }

    QList<QStringList> rows;
    for (int r = 1; r < grid->Rows(); ++r)
        rows << QStringList{grid->TextMatrix(r, Item), grid->TextMatrix(r, Name), grid->TextMatrix(r, Qty),
                            grid->TextMatrix(r, Note)};
    EXPECT_EQ(rows, c.after);
    EXPECT_EQ(grid->Row(), c.endRow);
    EXPECT_EQ(grid->Col(), c.endCol);
    EXPECT_EQ(editor->text(), c.editorText);
    EXPECT_EQ(messages.pending(), 0);
}

const QStringList blank{QString(), QString(), QString(), QString()};
const QStringList gauze{QStringLiteral("G1"), QStringLiteral("GAUZE"), QString(), QString()};
const QStringList gauzeTwo{QStringLiteral("G1"), QStringLiteral("GAUZE"), QStringLiteral("2"), QString()};

INSTANTIATE_TEST_SUITE_P(
    Keys, WorkingCopy,
    ::testing::Values(
        Case{"EnterWritesTheCellAndSkipsTheLockedOne", {blank}, 1, Item, {QStringLiteral("g1"), Qt::Key_Return},
             {{QStringLiteral("G1"), QString(), QString(), QString()}}, 1, Qty, QString()},
        Case{"HomeTakesTheTypingAndGoesToThePreviousEntryColumn", {gauze}, 1, Qty, {QStringLiteral("5"), Qt::Key_Home},
             {{QStringLiteral("G1"), QStringLiteral("GAUZE"), QStringLiteral("5"), QString()}, blank}, 1, Item,
             QStringLiteral("G1")},
        Case{"EndTakesTheTypingAndGoesToTheNextEntryColumn", {gauze}, 1, Item, {QStringLiteral("X"), Qt::Key_End},
             {{QStringLiteral("X"), QStringLiteral("GAUZE"), QString(), QString()}}, 1, Qty, QString()},
        Case{"LeftOnlyMovesTheCaret", {gauze}, 1, Item, {QStringLiteral("ZZ"), Qt::Key_Left, QStringLiteral("Y")},
             {gauze}, 1, Item, QStringLiteral("ZYZ")},
        Case{"RightOnlyMovesTheCaret", {gauze}, 1, Item, {QStringLiteral("ZZ"), Qt::Key_Right}, {gauze}, 1, Item,
             QStringLiteral("ZZ")},
        Case{"UpOnTheFirstRowKeepsTheTyping", {gauze}, 1, Item, {QStringLiteral("ZZ"), Qt::Key_Up}, {gauze}, 1, Item,
             QStringLiteral("ZZ")},
        Case{"DownTakesTheTypingAndMovesARow", {gauze, gauze}, 1, Item, {QStringLiteral("ZZ"), Qt::Key_Down},
             {{QStringLiteral("ZZ"), QStringLiteral("GAUZE"), QString(), QString()}, gauze}, 2, Item,
             QStringLiteral("G1")},
        Case{"AMoveTheRulesRefuseKeepsTheTypingAndSaysWhy", {gauze, gauze}, 1, Qty, {QStringLiteral("0"), Qt::Key_Down},
             {gauze, gauze}, 1, Qty, QStringLiteral("0"), QStringLiteral("The Qty \"0\" can't be taken.\n\nNo zero.")},
        Case{"LeavingACompleteRowAddsABlankOne", {{QString(), QString(), QStringLiteral("2"), QString()}}, 1, Item,
             {QStringLiteral("G1"), Qt::Key_Return}, {{QStringLiteral("G1"), QString(), QStringLiteral("2"), QString()}, blank},
             1, Qty, QStringLiteral("2")},
        Case{"PastTheLastCellWrapsToTheRowsFirstCell", {gauze}, 1, Note, {QStringLiteral("n"), Qt::Key_Return},
             {{QStringLiteral("G1"), QStringLiteral("GAUZE"), QString(), QStringLiteral("n")}}, 1, Item,
             QStringLiteral("G1")},
        Case{"EnterOnACompleteLastRowWrapsOntoANewRow", {gauzeTwo}, 1, Note, {QStringLiteral("n"), Qt::Key_Return},
             {{QStringLiteral("G1"), QStringLiteral("GAUZE"), QStringLiteral("2"), QStringLiteral("n")}, blank}, 2,
             Item, QString()}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace working_copy
