// The ward's grids (typed order entry, the medicine and the supply request) with a row
// picked and no editor over it: a character typed then opens the editor where the row
// takes typing and goes in there, with that cell's prompt; the arrows move as they move
// the editor. The keys go where the focus is, as the nurse's keyboard sends them.
#include "requests/frmCSEntry.h"
#include "requests/frmFinal.h"
#include "requests/frmPHEntry.h"
#include "requests/frmRemarks.h"
#include "requests/frmRequest.h"

#include "data/Globals.h"
#include "platform/clsCodeSearch.h"
#include "platform/rules/clsPatientSearch.h"
#include "platform/rules/clsRequest.h"
#include "requests/rules/OrdersGrid.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/DemoPatients.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEngine.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace pickedrow {

enum class Ward { TypedOrders, Pharmacy, Supply };

struct Case {
    const char* name;
    Ward window;
    /// The keys, each to the widget with the focus:
    ///   text, "\n" (Enter), <Up>, <Down>
    ///   <cell:R,C>      a click on that cell of the entry grid
    ///   <details>       the request details the next Enter opens, accepted
    ///   <told:TEXT>     a message the next keys bring
    ///   <at:R,C>        the editor stands shown over that cell here (<at:-> hidden)
    ///   <prompt:TEXT>   the prompt above the grid begins so
    ///   <status:TEXT>   the status line under the grid begins so
    const char* keys;
    /// What the window then hands on: the typed orders' "code quantity stat" in the request
    /// window's grid, or the log book's "item quantity" of the patient's items typed here.
    const char* expected;
};

const Case kCases[] = {
    // Down from the first order's STAT picks the blank row, which takes its code only.
    {"TypedOrderCodeOnTheBlankRowPickedByDown", Ward::TypedOrders,
     "<details>105\n1\n<prompt:Type [Y]-YES><Down><at:-><status:This row has no examination yet: enter its code first.>"
     "<prompt:Type [Y]-YES><details>1<at:2,1><prompt:Type the Examination Code>04\ny\n",
     "105 1 N, 104 1 Y"},
    // Typed on a row with its exam, at a cell it takes no typing in, where the cell Enter
    // goes to holds its quantity already: refused with a word, and a click opens the
    // quantity to change it.
    {"TypedOrderQuantityAfterAPickedDescription", Ward::TypedOrders,
     "<details>105\n1\n<cell:1,2><at:->2<at:-><cell:1,3><at:1,3>2\n<prompt:Type [Y]-YES>y\n", "105 2 Y"},
    {"PharmacyCodeOnTheBlankRowPickedByDown", Ward::Pharmacy,
     "10002\ntid\n<Down><at:-><status:This row has no item yet: enter its item code first.>1<at:2,1>"
     "<prompt:Type Item Code>0001\nod\n\n",
     "10001 1, 10002 3"},
    // Down from a row picked at its description picks the next row as the editor's Down
    // does, telling why it takes no typing there.
    {"PharmacyDownFromAPickedDescription", Ward::Pharmacy,
     "10002\ntid\n<cell:1,2><at:-><Down><at:-><status:This row has no item yet: enter its item code first.>"
     "1<at:2,1>0001\nod\n\n",
     "10001 1, 10002 3"},
    {"SupplyCodeOnTheBlankRowPickedByDown", Ward::Supply,
     "20001\n2\n<Down><at:-><status:This row has no item yet: enter its item code first.>2<at:2,1>"
     "<prompt:Type Item Code>0002\n3\n",
     "20001 2, 20002 3"},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KeysOnAPickedRowTest : public DemoDbTest, public ::testing::WithParamInterface<Case> {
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
    }

    /// Works the keys in the window's grid, then accepts (typed orders) or saves.
    void work(QWidget* window, GridEntryEngine* engine, QLabel* prompt, QLabel* status, const QString& keys);
    /// What the window handed on (`Case::expected`).
    QString handedOn(Ward window);

    frmFinal* final = nullptr;
};

void KeysOnAPickedRowTest::work(QWidget* window, GridEntryEngine* engine, QLabel* prompt, QLabel* status,
                                const QString& keys)
{
    QLineEdit* editor = engine->editor();
    FlexGrid* grid = engine->grid();
    // The window the nurse works in is the active one, the focus where it put it.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    // The keyboard's keys reach the focus: the editor, or the grid with a row picked.
    const auto focus = [&]() -> QWidget* {
        QWidget* w = QApplication::focusWidget();
        if (w != editor && w != grid) {
            ADD_FAILURE() << "the focus is on neither the editor nor the grid: "
                          << (w ? w->objectName().toStdString() : std::string("nothing"));
            return editor->isHidden() ? static_cast<QWidget*>(grid) : editor;
        }
        return w;
    };
    static const QRegularExpression token(QStringLiteral("<([a-zA-Z]+)(?::([^>]*))?>|\\n|[^<\\n]"));
    for (auto it = token.globalMatch(keys); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        const QString arg = m.captured(2);
        const std::string before = keys.left(m.capturedStart()).toStdString();
        if (m.captured(0) == QStringLiteral("\n")) {
            QTest::keyClick(focus(), Qt::Key_Return);
        } else if (name == QStringLiteral("Up") || name == QStringLiteral("Down")) {
            QTest::keyClick(focus(), name == QStringLiteral("Up") ? Qt::Key_Up : Qt::Key_Down);
        } else if (name == QStringLiteral("cell")) {
            const QStringList rc = arg.split(u',');
            const QPoint p = grid->visualRect(grid->model()->index(rc[0].toInt(), rc[1].toInt())).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
        } else if (name == QStringLiteral("details")) {
            dialogs->expect(QStringLiteral("frmRemarks"), [](QWidget* w) {
                QTest::keyClick(static_cast<frmRemarks*>(w)->Command1, Qt::Key_Return);
            });
        } else if (name == QStringLiteral("told")) {
            messages->expect(arg);
        } else if (name == QStringLiteral("at")) {
            const QString where = editor->isHidden()
                ? QStringLiteral("-")
                : QStringLiteral("%1,%2").arg(engine->editRow()).arg(engine->editCol());
            EXPECT_EQ(where, arg) << "where the editor stands after the keys " << before;
        } else if (name == QStringLiteral("prompt")) {
            EXPECT_TRUE(prompt->text().startsWith(arg)) << prompt->text().toStdString() << " after the keys " << before;
        } else if (name == QStringLiteral("status")) {
            EXPECT_TRUE(status->text().startsWith(arg)) << status->text().toStdString() << " after the keys " << before;
        } else if (!name.isEmpty()) {
            ADD_FAILURE() << "no such key: " << m.captured(0).toStdString();
        } else {
            QTest::keyClicks(focus(), m.captured(0));
        }
    }
    ASSERT_EQ(messages->pending(), 0);
    ASSERT_EQ(dialogs->pending(), 0);
    if (auto* orders = qobject_cast<frmRequest*>(window)) {
        orders->cmdOption[0]->click();
    } else {
        messages->expect(QStringLiteral("Transaction successfully saved ."));
        static_cast<requests::ItemRequestWindow*>(window)->cmdMedOption[0]->click();
    }
}

QString KeysOnAPickedRowTest::handedOn(Ward window)
{
    if (window != Ward::TypedOrders)
        return scalar("SELECT group_concat(x, ', ') FROM (SELECT ItemID || ' ' || CAST(Quantity AS INTEGER) AS x "
                      "FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' "
                      "AND ItemID IN ('10001', '10002', '20001', '20002') ORDER BY ItemID)")
            .toString();
    QStringList orders;
    if (final)
        for (int r = 1; r < final->mshflexOrders->Rows(); ++r)
            if (!final->mshflexOrders->TextMatrix(r, requests::ocCode).trimmed().isEmpty())
                orders << QStringList{final->mshflexOrders->TextMatrix(r, requests::ocCode).trimmed(),
                                      final->mshflexOrders->TextMatrix(r, requests::ocQty).trimmed(),
                                      final->mshflexOrders->TextMatrix(r, requests::ocStat).trimmed()}
                              .join(u' ');
    return orders.join(QStringLiteral(", "));
}

} // namespace pickedrow

using pickedrow::KeysOnAPickedRowTest;

TEST_P(KeysOnAPickedRowTest, AKeyOnAPickedRowIsTypedWhereTheRowTakesIt)
{
    const pickedrow::Case& c = GetParam();
    const QString keys = QString::fromUtf8(c.keys);
    switch (c.window) {
    case pickedrow::Ward::TypedOrders:
        final = patients::PatientWindow::openFor<frmFinal>(kDelaCruz);
        ASSERT_NE(final, nullptr);
        final->Form_Activate();
        dialogs->expect(QStringLiteral("frmRequest"), [&](QWidget* w) {
            auto& r = *static_cast<frmRequest*>(w);
            work(&r, r.Entry, r.lblMessage, r.lblEntryStatus, keys);
        });
        ShowTypedEntry(final, final->sheet(), QStringLiteral("Xray Request Entry"), QStringLiteral("XR"));
        break;
    case pickedrow::Ward::Pharmacy:
    case pickedrow::Ward::Supply: {
        const auto script = [&](QWidget* w) {
            auto& r = *static_cast<requests::ItemRequestWindow*>(w);
            work(&r, r.Entry, r.lblMessage, r.lblEntryStatus, keys);
        };
        if (c.window == pickedrow::Ward::Pharmacy) {
            dialogs->expect(QStringLiteral("frmPHEntry"), script);
            requests::showItemRequest<frmPHEntry>(kDelaCruz, nullptr);
        } else {
            dialogs->expect(QStringLiteral("frmCSEntry"), script);
            requests::showItemRequest<frmCSEntry>(kDelaCruz, nullptr);
        }
        break;
    }
    }
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(handedOn(c.window), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(WardGrids, KeysOnAPickedRowTest, ::testing::ValuesIn(pickedrow::kCases),
                         [](const ::testing::TestParamInfo<pickedrow::Case>& info) { return std::string(info.param.name); });
