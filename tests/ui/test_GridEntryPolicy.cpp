#include "data/EntryGrid.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEngine.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// A ward-request-like grid: an item code looked up on Enter, its name, a quantity and
// a note. Nothing of a charge grid.
enum RequestColumn { Number = 0, Item = 1, Name = 2, Qty = 3, Note = 4 };

QVector<data::GridColumn> requestLayout()
{
    using data::KeyRule;
    return {
        {QString(), 300, false, KeyRule::None, false},
        {QStringLiteral("Item"), 1000, false, KeyRule::UpperCase, true},
        {QStringLiteral("Name"), 3000, true, KeyRule::None, false},
        {QStringLiteral("Qty"), 800, false, KeyRule::Digits, false},
        {QStringLiteral("Note"), 2000, false, KeyRule::None, false},
    };
}

// The toy request rules: the item's name from a two-item catalogue, an unknown item
// stays put, a quantity of 0 is refused, the number of requested items counted.
class RequestPolicy : public data::EntryPolicy {
public:
    data::Looked lookup(int row, int col, const QString& text) override
    {
        Q_UNUSED(col);
        const QString name = text == QLatin1String("G100") ? QStringLiteral("GAUZE 4X4")
                             : text == QLatin1String("S200") ? QStringLiteral("SYRINGE 5ML")
                                                             : QString();
        looked << text;
        if (name.isEmpty())
            return data::Looked::NotTaken; // the cursor stays on the item
        grid().setText(row, Name, name);
        return data::Looked::No; // found: the engine moves on as in any column
    }
    data::EnterOutcome enter(int col) override
    {
        if (col == Qty && grid().editorText().toInt() == 0)
            return data::EnterOutcome::Ended;
        return data::EnterOutcome::GoOn;
    }
    void cellClicked(int row, int col) override { clicks << QPair<int, int>(row, col); }
    void editorGotFocus() override { ++focusGained; }
    void rowsDeleted() override
    {
        int items = 0;
        for (int r = 1; r < grid().rows(); ++r)
            items += grid().text(r, Item).isEmpty() ? 0 : 1;
        grid().showTotal(QString::number(items));
    }

    QStringList looked;
    QList<QPair<int, int>> clicks;
    int focusGained = 0;
};

} // namespace

TEST(GridEntryPolicy, ARequestGridDrivesTheEngineWithItsOwnRules)
{
    ScriptedMessages messages;
    QWidget frame;
    auto* grid = new FlexGrid(&frame);
    auto* send = new QPushButton(QStringLiteral("Send"), &frame);
    auto* count = new QLineEdit(&frame);
    auto* layout = new QVBoxLayout(&frame);
    layout->addWidget(grid);
    layout->addWidget(send);
    frame.resize(800, 300);

    GridEntryEngine engine(grid);
    QLineEdit* editor = engine.editor();
    RequestPolicy* rules = engine.setPolicy(std::make_unique<RequestPolicy>());
    GridEntryEngine::Setup setup;
    setup.columns = requestLayout();
    setup.itemLimit = 2;
    setup.limitMessage = QStringLiteral("Two items at a time.");
    setup.limitFocus = send;
    setup.totalBox = count;
    engine.SetupEntryGrid(setup);
    EXPECT_EQ(grid->TextMatrix(0, Qty), QStringLiteral("Qty"));

    engine.focusGrid();
    EXPECT_EQ(rules->focusGained, 1);
    QTest::keyClicks(editor, QStringLiteral("x1"));
    QTest::keyClick(editor, Qt::Key_Return); // not in the catalogue: stays
    EXPECT_EQ(grid->Col(), int(Item));
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("g100")); // upper-cased by the column's key rule
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(rules->looked, (QStringList{QStringLiteral("X1"), QStringLiteral("G100")}));
    EXPECT_EQ(grid->TextMatrix(1, Name), QStringLiteral("GAUZE 4X4"));
    EXPECT_EQ(grid->Col(), int(Qty)); // the name is locked

    messages.expect(QStringLiteral("\"a\" can't be typed: Qty takes whole units only"));
    QTest::keyClicks(editor, QStringLiteral("0a"));
    EXPECT_EQ(grid->TextMatrix(1, Qty), QStringLiteral("0")); // digits only, and the refusal told
    QTest::keyClick(editor, Qt::Key_Return); // 0 refused by the policy
    EXPECT_EQ(grid->Col(), int(Qty));
    editor->setText(QStringLiteral("3"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->Col(), int(Note));
    QTest::keyClick(editor, Qt::Key_Return); // the row's end: a new row
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), int(Item));

    QTest::keyClicks(editor, QStringLiteral("S200"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("1"));
    QTest::keyClick(editor, Qt::Key_Return); // on to the note of the limit's row
    messages.expect(QStringLiteral("Two items at a time."));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(engine.focus(), GridEntryEngine::Focus::Elsewhere);
    EXPECT_EQ(grid->Rows(), 3);

    grid->setRow(1);
    grid->setCol(Name);
    engine.grdTable_Click();
    EXPECT_EQ(rules->clicks, (QList<QPair<int, int>>{{1, int(Name)}}));
    messages.expect(QStringLiteral("Are you sure to delete the request?"), vbYes);
    engine.cmdDelete_Click();
    EXPECT_EQ(grid->TextMatrix(1, Name), QStringLiteral("SYRINGE 5ML"));
    EXPECT_EQ(count->text(), QStringLiteral("1"));
    EXPECT_EQ(messages.pending(), 0);
}
