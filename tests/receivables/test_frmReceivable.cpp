// The receivables list: the search by last name or ID number, its messages, and the
// double-click that hands a patient to the charge window.
#include "receivables/frmReceivable.h"
#include "receivables/frmReceivableEntry.h"

#include "data/Globals.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"
#include "ui/ListGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

class ReceivableListTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SignInDemoClerk();
        receivable("H1", "A1", "I", "DELA CRUZ", "JOSE");
        receivable("H2", "A2", "I", "O'BRIEN", "PATRICK");
        receivable("H3", "V3B", "O", "DELACRUZ", "ANA");
        receivable("H4", "A4", "I", "100%", "PERCENT");
        // A patient not on the receivables list.
        seeds::Patient(db()).hospNum("H9").name("DELA CRUZ", "PEDRO").insert();
        seeds::Admission(db()).idNum("A9").hospNum("H9").insert();
        w = &Forms::get<frmReceivable>();
    }

    void receivable(const char* hosp, const char* id, const char* type, const char* last, const char* first)
    {
        seeds::Patient(db()).hospNum(hosp).name(last, first).insert();
        if (QLatin1String(type) == QLatin1String("I"))
            seeds::Admission(db()).idNum(id).hospNum(hosp).room("305").insert();
        else
            seeds::Visit(db()).idNum(id).hospNum(hosp).insert();
        exec(QStringLiteral("INSERT INTO Billing..tbBillReceivable (IDNum, HospNum, PatientType) VALUES (?, ?, ?)"),
             {id, hosp, type});
    }

    void search(int option, const QString& text)
    {
        w->Option1[option]->click();
        w->txtSearch->setText(text);
        w->cmdSearch_Click();
    }
    QStringList ids() const
    {
        QStringList out;
        for (int r = 1; r < w->mshflexList->Rows(); ++r)
            out << w->mshflexList->TextMatrix(r, 2);
        return out;
    }

    frmReceivable* w = nullptr;
};

} // namespace

// The text goes to the procedure as typed, with "A" for the last name and "B" for the ID
// number; an apostrophe or a "%" is searched for as itself.
TEST_F(ReceivableListTest, SearchesByLastNameOrIdNumberWithTheTextAsItself)
{
    ProcCallRecorder calls(QStringLiteral("Clinical_Area..spGeneric_LoadReceivable_Patient"));
    const struct {
        int option;
        const char* text;
        QStringList found;
        const char* mode;
    } cases[] = {
        {0, "DELA", {"A1", "V3B"}, "A"},
        {0, "DELA CRUZ", {"A1"}, "A"},
        {0, "O'BRIEN", {"A2"}, "A"},
        {0, "100%", {"A4"}, "A"},
        {1, "V3", {"V3B"}, "B"},
        {1, "A", {"A1", "A2", "A4"}, "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        search(c.option, QString::fromLatin1(c.text));
        EXPECT_EQ(ids(), c.found);
        ASSERT_FALSE(calls.calls.isEmpty());
        EXPECT_EQ(calls.calls.last(), (QVariantList{QString::fromLatin1(c.text), QString::fromLatin1(c.mode)}));
        EXPECT_EQ(G.ReceivableSearchMode, QString::fromLatin1(c.mode));
    }
    EXPECT_EQ(w->mshflexList->TextMatrix(0, 1), QStringLiteral("Hospnum # "));
    EXPECT_EQ(w->mshflexList->TextMatrix(1, 3), QStringLiteral("DELA CRUZ, JOSE"));
    EXPECT_EQ(w->mshflexList->TextMatrix(1, 6), QStringLiteral("I"));

    // "%" alone is a character no last name starts with, never "every patient".
    messages->expect(QStringLiteral("No Patient Found."));
    search(0, QStringLiteral("%"));
    EXPECT_EQ(ids(), QStringList{QString()});
}

// Before an option is chosen a search is refused and the list stays; a search that finds
// nothing empties it; choosing an option empties the box but not the list.
TEST_F(ReceivableListTest, TheSearchsMessagesAndWhatTheListKeeps)
{
    messages->expect(QStringLiteral("Selection is Empty!"));
    w->txtSearch->setText(QStringLiteral("DELA"));
    w->cmdSearch_Click();
    EXPECT_EQ(messages->shown().last().icon(), vbInformation);
    EXPECT_EQ(G.ReceivableSearchMode, QStringLiteral("B"));

    search(0, QStringLiteral("DELA"));
    ASSERT_EQ(ids().size(), 2);
    w->Option1[1]->click();
    EXPECT_EQ(w->txtSearch->text(), QString());
    EXPECT_EQ(ids().size(), 2);

    messages->expect(QStringLiteral("No Patient Found."));
    search(1, QStringLiteral("ZZZ"));
    EXPECT_EQ(messages->shown().last().title, QStringLiteral("Message"));
    EXPECT_EQ(w->mshflexList->Rows(), 2);
}

// Keys typed in the search box come out in capitals, and Enter searches.
TEST_F(ReceivableListTest, TypedKeysAreCapitalsAndEnterSearches)
{
    w->Option1[0]->click();
    QTest::keyClicks(w->txtSearch, QStringLiteral("o'bri"));
    EXPECT_EQ(w->txtSearch->text(), QStringLiteral("O'BRI"));
    QTest::keyClick(w->txtSearch, Qt::Key_Return);
    EXPECT_EQ(ids(), QStringList{QStringLiteral("A2")});
}

// A long list shows its first page at once and reads on, from the same result, as the
// clerk goes down it to its last row, while the program runs other statements between
// the pages.
TEST_F(ReceivableListTest, ALongListComesAPageAtATimeToItsLastRow)
{
    exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 499) "
                        "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) "
                        "SELECT printf('S%04d', x), 'SANTOS', printf('P%03d', x) FROM n"));
    exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 499) "
                        "INSERT INTO Billing..tbBillReceivable (IDNum, HospNum, PatientType) "
                        "SELECT printf('R%04d', x), printf('S%04d', x), 'I' FROM n"));
    ProcCallRecorder calls(QStringLiteral("Clinical_Area..spGeneric_LoadReceivable_Patient"));
    w->resize(900, 500);
    w->show();
    search(0, QStringLiteral("SANTOS"));
    EXPECT_GT(w->mshflexList->Rows(), 2);
    EXPECT_LT(w->mshflexList->Rows(), 501);
    w->mshflexList->setFocus();
    for (int i = 0; i < 50 && w->mshflexList->Rows() < 501; ++i) {
        scalar(QStringLiteral("SELECT COUNT(*) FROM Patient_Data..tbMaster"));
        QTest::keyClick(w->mshflexList, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(w->mshflexList->Rows(), 501);
    EXPECT_EQ(w->mshflexList->TextMatrix(500, 3), QStringLiteral("SANTOS, P499"));
    EXPECT_EQ(w->mshflexList->TextMatrix(500, 2), QStringLiteral("R0499"));
    EXPECT_EQ(calls.calls.size(), 1);
}

// The clerk's keys: Space on "LastName", then Tab, the name and Enter search for the
// name (Tab reaches the search box); the name typed at once after Space goes there too.
TEST_F(ReceivableListTest, SpaceOnAnOptionThenTabOrTheNameReachesTheSearchBox)
{
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (const bool tab : {true, false}) {
        SCOPED_TRACE(tab ? "Tab first" : "typed at once");
        w->txtSearch->setText(QStringLiteral("X"));
        w->Option1[0]->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(w->Option1[0]->isChecked());
        EXPECT_EQ(w->txtSearch->text(), QString());
        if (tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), w->txtSearch);
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("dela"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(w->txtSearch->text(), QStringLiteral("DELA"));
        EXPECT_EQ(ids(), (QStringList{QStringLiteral("A1"), QStringLiteral("V3B")}));
    }
}

// A double-click on a patient hands the patient over and opens the charge window for
// that patient; on the caption row or the blank row it opens nothing.
TEST_F(ReceivableListTest, ADoubleClickOnAPatientOpensTheChargeWindowAndNothingElseDoes)
{
    messages->expect(QStringLiteral("No Patient Found."));
    search(0, QStringLiteral("ZZZ"));
    w->mshflexList->setRow(1);
    w->mshflexList_DblClick();
    w->mshflexList->setRow(0);
    w->mshflexList_DblClick();
    EXPECT_FALSE(Forms::isLoaded<frmReceivableEntry>());
    EXPECT_EQ(G.ReceivablePatientIdNum, QString());

    search(0, QStringLiteral("O'BRIEN"));
    frmReceivableEntry* opened = nullptr;
    QObject::connect(w, &frmReceivable::ChargeWindowOpened, w, [&](frmReceivableEntry* e) { opened = e; });
    w->mshflexList->setRow(1);
    w->mshflexList_DblClick();
    EXPECT_EQ(G.ReceivablePatientHospNum, QStringLiteral("H2"));
    EXPECT_EQ(G.ReceivablePatientIdNum, QStringLiteral("A2"));
    EXPECT_EQ(G.ReceivablePatientType, QStringLiteral("I"));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->txtId->text(), QStringLiteral("A2"));
    EXPECT_EQ(opened->txtLastName->text(), QStringLiteral("O'BRIEN"));
}
