#include "requests/frmCSEntry.h"
#include "requests/frmPHEntry.h"

#include "data/DbError.h"
#include "data/Globals.h"
#include "db/StandIns.h"
#include "platform/clsCodeSearch.h"
#include "platform/rules/clsPatientSearch.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/FailedSave.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/Graphemes.h"
#include "ui/TypedKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace requests;

namespace {

const SelectedPatient kItemPatient{QStringLiteral("00012345"), QStringLiteral("26000123"), QStringLiteral("DELA CRUZ, JOSE"),
                            QStringLiteral("I")};

// The demo ward nurse requesting for DELA CRUZ, JOSE (PHIC-covered, attending doctor 101).
class ItemRequestWindowTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        SignInDemoClerk(QStringLiteral("2001"));
        G.CodeSearch = std::make_shared<clsCodeSearch>(); // exact codes only: no search window
        G.PatientSearch = std::make_shared<clsPatientSearch>();
        QString mts;
        ASSERT_TRUE(G.PatientSearch->InitConnection(db(), mts));
    }
    // Types into the entry box and presses Enter, as the nurse does.
    static void type(ItemRequestWindow& w, const QString& text)
    {
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    template <class W>
    void request(std::function<void(ItemRequestWindow&)> script)
    {
        dialogs->expect(W().objectName(), [script](QWidget* w) { script(*static_cast<ItemRequestWindow*>(w)); });
        showItemRequest<W>(kItemPatient, nullptr);
        EXPECT_EQ(dialogs->pending(), 0);
        processEvents();
    }
    int count(const QString& sql, const QVariantList& values = {}) { return scalar(sql, values).toInt(); }
};

QString at(const ItemRequestWindow& w, int row, int col) { return w.mshflexEntry->TextMatrix(row, col); }

void click(ItemRequestWindow& w, int row, int col)
{
    const QPoint p = w.mshflexEntry->visualRect(w.mshflexEntry->model()->index(row, col)).center();
    QTest::mouseClick(w.mshflexEntry->viewport(), Qt::LeftButton, {}, p);
}

} // namespace

TEST_F(ItemRequestWindowTest, AMedicineRequestTypedAndSaved)
{
    request<frmPHEntry>([this](ItemRequestWindow& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Pharmacy Request Entry"));
        EXPECT_EQ(w.lblPatient->text(), QStringLiteral("Patient: DELA CRUZ, JOSE MARTINEZ    ID No.: 26000123"));
        EXPECT_EQ(w.mshflexEntry->Cols(), 8);
        EXPECT_EQ(at(w, 1, 0), QStringLiteral(" 1"));
        EXPECT_TRUE(w.lblMessage->text().startsWith(QStringLiteral("Type Item Code")));
        // Eleven characters: the code takes ten.
        QTest::keyClicks(w.txtEntry, QStringLiteral("100020000000"));
        EXPECT_EQ(w.txtEntry->text().size(), 10);
        w.txtEntry->clear();

        type(w, QStringLiteral("10002"));
        EXPECT_EQ(at(w, 1, icDescription), QStringLiteral("AMOXIL 500MG CAP"));
        EXPECT_EQ(w.mshflexEntry->Col(), int(icDosage)); // past the description the item fills
        type(w, QStringLiteral("tid"));
        EXPECT_EQ(w.mshflexEntry->Col(), int(icQuantity));
        EXPECT_EQ(w.txtEntry->text(), QStringLiteral("3")); // the dosage's quantity offered
        EXPECT_EQ(at(w, 1, icAmount), QStringLiteral("54"));
        EXPECT_EQ(w.mshflexEntry->Rows(), 3); // complete: a blank row follows
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        EXPECT_EQ(w.mshflexEntry->Col(), int(icRemarks));
        type(w, QStringLiteral("after meals, o'neil's orders"));
        EXPECT_EQ(at(w, 1, icRemarks), QStringLiteral("AFTER MEALS, O'NEIL'S ORDERS"));
        EXPECT_EQ(w.mshflexEntry->Row(), 2);
        EXPECT_EQ(w.mshflexEntry->Col(), int(icCode));

        // A free-text row: every column in turn, priced at nothing.
        type(w, QStringLiteral("00"));
        EXPECT_EQ(w.mshflexEntry->Col(), int(icDescription));
        type(w, QStringLiteral("vitamin c from home"));
        type(w, QStringLiteral("od"));
        type(w, QString()); // the quantity the dosage gave
        EXPECT_EQ(w.mshflexEntry->Col(), int(icRemarks)); // past the hidden amount
        type(w, QString());
        EXPECT_EQ(at(w, 2, icAmount), QStringLiteral("0"));
        EXPECT_EQ(w.mshflexEntry->Row(), 3);

        // The save says it went, as the supply window's does.
        messages->expect(QStringLiteral("Transaction successfully saved ."));
        w.cmdMedOption[0]->click();
    });
    EXPECT_FALSE(Forms::isLoaded<frmPHEntry>());
    // The medicine waits for the pharmacy; the one from home is recorded, closed at once.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND RevenueID = 'PH' "
                    "AND DoctorID = '101' AND UserID = '2001' AND RecordStatus = ''"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile WHERE IDNum = '26000123' AND ItemID = '00' "
                    "AND Description = 'VITAMIN C FROM HOME' AND RecordStatus = 'X'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE ItemID = '10002' AND Quantity = 3 AND Amount = 54 "
                    "AND Dosage = 'TID'"),
              1);
}

TEST_F(ItemRequestWindowTest, ASaveThatFailsKeepsTheWindowAndItsRows)
{
    StandIns::addProc(QStringLiteral("Station..Nurse_AppendNurseLogBook"), [](Connection& c, const QVariantList& args) {
        c.Execute(QStringLiteral("INSERT INTO Station..TBNURSELOGBOOK (RequestNum, ItemID) VALUES ('R1', ?)"), {args.value(3)});
        return Recordset();
    });
    const FailingProc failing(QStringLiteral("Station..Nurse_AppendNurseLogBook"), QStringLiteral("the log book is locked"),
                              [](const QVariantList& args) { return args.value(3).toString() == "20002"; });
    request<frmCSEntry>([this, &failing](ItemRequestWindow& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("CSR Request Entry"));
        EXPECT_EQ(w.mshflexEntry->Cols(), 9);
        // Nothing complete yet: nothing saved, and the window says so and stays.
        messages->expect(QStringLiteral("There is no complete row to save"));
        w.cmdMedOption[0]->click();
        EXPECT_EQ(count("SELECT COUNT(*) FROM Build_File..tbLogUserUpdate"), 0);

        type(w, QStringLiteral("20001"));
        EXPECT_EQ(w.mshflexEntry->Col(), int(icQuantity)); // past the description and frequency
        type(w, QStringLiteral("5"));
        type(w, QString());
        type(w, QStringLiteral("20002"));
        type(w, QStringLiteral("2"));
        messages->expect(QStringLiteral("the log book is locked"));
        w.cmdMedOption[0]->click();
        expectToldAsFailedSave(failing, messages->shown().last(),
                               QStringLiteral("The supply request could not be saved. Nothing was saved"),
                               QStringLiteral("the log book is locked"));
        EXPECT_EQ(at(w, 1, icCode), QStringLiteral("20001"));
        EXPECT_EQ(at(w, 2, icCode), QStringLiteral("20002"));
        EXPECT_FALSE(w.isUnloading());
        // Esc is Cancel: once the nurse agrees to drop the rows, the window closes and
        // nothing is written.
        messages->expect(QStringLiteral("Close CSR Request Entry and discard them?"), vbYes);
        QTest::keyClick(w.txtEntry, Qt::Key_Escape);
        EXPECT_TRUE(w.isUnloading());
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE ItemID IN ('20001', '20002')"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks LIKE 'Request Supply%'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Build_File..tbLogUserUpdate"), 0);
}

TEST_F(ItemRequestWindowTest, ASupplyRequestSavedTellsTheNurse)
{
    request<frmCSEntry>([this](ItemRequestWindow& w) {
        type(w, QStringLiteral("20006"));
        messages->expect(QStringLiteral("Available stockOnhand for this item is : (25)"));
        exec("UPDATE Clinical_Area..tbHospitalInfo SET AllowZeroOnHand = 1");
        type(w, QStringLiteral("30")); // above what the supply room holds
        EXPECT_EQ(w.txtEntry->text(), QString());
        type(w, QStringLiteral("25"));
        messages->expect(QStringLiteral("Transaction successfully saved ."));
        w.cmdMedOption[0]->click();
        EXPECT_TRUE(w.isUnloading());
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile WHERE IDNum = '26000123' AND RevenueID = 'CS' "
                    "AND ItemID = '20006' AND Quantity = 25 AND Amount = 4500 AND COALESCE(RecordStatus, '') = ''"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Build_File..tbLogUserUpdate WHERE Remarks = 'SAVE PHARMACY REQUEST 26000123'"), 1);
}

// The prompt under the grid follows the column the box stands in, the same texts in
// both windows; a typed-in row's description has none of its own and keeps the last.
TEST_F(ItemRequestWindowTest, ThePromptFollowsTheColumn)
{
    const QString code = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....");
    const QString dosage = QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>....");
    const QString quantity = QStringLiteral("Type Quantity to request then Press <Enter>....");
    const QString remarks = QStringLiteral("Type Addition Remarks and then Press <Enter>....");
    using Steps = std::vector<std::pair<QString, QString>>; // typed, then the prompt shown
    const auto run = [&](ItemRequestWindow& w, const Steps& steps) {
        EXPECT_EQ(w.lblMessage->text(), code);
        for (const auto& [typed, prompt] : steps) {
            type(w, typed);
            EXPECT_EQ(w.lblMessage->text(), prompt) << w.windowTitle().toStdString() << ", after \"" << typed.toStdString()
                                                    << "\", column " << w.mshflexEntry->Col();
        }
        messages->expect(QStringLiteral("discard them?"), vbYes);
        QTest::keyClick(w.txtEntry, Qt::Key_Escape);
    };
    request<frmPHEntry>([&](ItemRequestWindow& w) {
        run(w, {{"10002", dosage}, {"tid", quantity}, {"", remarks}, {"", code}, {"00", code}, {"vitamin c", dosage}});
    });
    request<frmCSEntry>([&](ItemRequestWindow& w) { run(w, {{"20001", quantity}, {"5", remarks}, {"", code}}); });
}

TEST_F(ItemRequestWindowTest, F3AnywhereInTheWindowTakesTheEditorsRowWithoutAQuestion)
{
    request<frmPHEntry>([this](ItemRequestWindow& w) {
        type(w, QStringLiteral("10002"));
        type(w, QStringLiteral("tid"));
        type(w, QString());
        type(w, QString());
        type(w, QStringLiteral("00"));
        type(w, QStringLiteral("vitamin c from home"));
        ASSERT_EQ(w.mshflexEntry->Row(), 2);
        EXPECT_EQ(at(w, 2, icDescription), QStringLiteral("VITAMIN C FROM HOME"));
        const int rows = w.mshflexEntry->Rows();
        // From a button, which does not take the key: the editor's row goes, no question.
        w.cmdMedOption[2]->setFocus();
        QTest::keyClick(w.cmdMedOption[2], Qt::Key_F3);
        EXPECT_EQ(w.mshflexEntry->Rows(), rows - 1);
        EXPECT_EQ(at(w, 1, icDescription), QStringLiteral("AMOXIL 500MG CAP"));
        for (int r = 1; r < w.mshflexEntry->Rows(); ++r)
            EXPECT_NE(at(w, r, icDescription), QStringLiteral("VITAMIN C FROM HOME"));
        messages->expect(QStringLiteral("discard them?"), vbYes);
        w.cmdMedOption[1]->click();
    });
}

// A medicine waiting for its dosage is no request yet: "&Save" names it and saves
// nothing, and the window stays with what was typed, the box on that dosage.
TEST_F(ItemRequestWindowTest, AMedicineSaveWithNothingCompleteIsRefusedAndKeepsWhatWasTyped)
{
    const int before = count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK");
    const QString nothing = QStringLiteral("There is no complete row to save: a medicine needs its code, dosage and quantity. "
                                           "Nothing was saved.");
    request<frmPHEntry>([&](ItemRequestWindow& w) {
        messages->expect(nothing);
        w.cmdMedOption[0]->click();
        EXPECT_FALSE(w.isUnloading());

        type(w, QStringLiteral("10002"));
        ASSERT_EQ(w.mshflexEntry->Col(), int(icDosage));
        messages->expect(QStringLiteral("Row 1 (AMOXIL 500MG CAP) has no dosage: a medicine needs its code, dosage and "
                                        "quantity.\nPlease enter its dosage, or delete the row. Nothing was saved."));
        w.cmdMedOption[0]->click();
        EXPECT_EQ(messages->shown().last().title, QStringLiteral("message"));
        EXPECT_FALSE(w.isUnloading());
        EXPECT_EQ(at(w, 1, icCode), QStringLiteral("10002"));
        EXPECT_EQ(at(w, 1, icDescription), QStringLiteral("AMOXIL 500MG CAP"));
        EXPECT_EQ(w.mshflexEntry->Col(), int(icDosage));
        EXPECT_EQ(w.focusWidget(), w.txtEntry);

        // The dosage typed on, the same save sends it.
        type(w, QStringLiteral("bid"));
        messages->expect(QStringLiteral("Transaction successfully saved ."));
        w.cmdMedOption[0]->click();
        EXPECT_TRUE(w.isUnloading());
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK"), before + 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND ItemID = '10002' "
                    "AND Dosage = 'BID' AND Quantity = 2"),
              1);
}

// A dosage whose quantity for the day is a fraction offers it; the department charges
// whole units, so Enter refuses it and so does the save, which then puts the box on
// that quantity.
TEST_F(ItemRequestWindowTest, AFractionOfAUnitIsRefusedInBothWindowsAndNeverSent)
{
    exec("INSERT INTO Build_File..tbCoDosage (DosageID, Dosage, Frequency) VALUES ('Q48H', 'EVERY 48 HOURS', 0.5)");
    const QString whole = QStringLiteral("Quantity should be a whole number: the department charges whole units only.");
    const int before = count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK");
    request<frmPHEntry>([&](ItemRequestWindow& w) {
        type(w, QStringLiteral("10002"));
        type(w, QStringLiteral("q48h"));
        ASSERT_EQ(w.mshflexEntry->Col(), int(icQuantity));
        EXPECT_EQ(w.txtEntry->text(), QStringLiteral("0.5"));
        messages->expect(whole);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        EXPECT_EQ(w.mshflexEntry->Col(), int(icQuantity));

        // The row is complete with the dosage's 0.5: the save refuses it by its row.
        messages->expect(QStringLiteral("Row 1 (AMOXIL 500MG CAP) asks for 0.5."));
        w.cmdMedOption[0]->click();
        EXPECT_FALSE(w.isUnloading());
        EXPECT_EQ(w.mshflexEntry->Row(), 1);
        EXPECT_EQ(w.mshflexEntry->Col(), int(icQuantity));
        EXPECT_TRUE(w.txtEntry->isVisible());
        EXPECT_EQ(w.txtEntry->text(), QStringLiteral("0.5"));

        w.txtEntry->clear();
        type(w, QStringLiteral("1"));
        messages->expect(QStringLiteral("Transaction successfully saved ."));
        w.cmdMedOption[0]->click();
    });
    request<frmCSEntry>([&](ItemRequestWindow& w) {
        type(w, QStringLiteral("20001"));
        messages->expect(whole);
        type(w, QStringLiteral("1.5"));
        EXPECT_EQ(at(w, 1, icQuantity), QString());
        messages->expect(QStringLiteral("discard them?"), vbYes);
        QTest::keyClick(w.txtEntry, Qt::Key_Escape);
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK"), before + 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE ItemID = '10002' AND Quantity = 1 "
                    "AND Dosage = 'Q48H'"),
              1);
}

// A row without its item takes no quantity: Down from a complete row's quantity to the
// blank row below leaves the box away, and the status line says why. What is typed next
// goes into the row's code, never its quantity; taken back, the save stores the complete
// row alone.
TEST_F(ItemRequestWindowTest, ARowWithoutItsItemTakesNoQuantity)
{
    struct Case {
        bool supply;
        std::vector<QString> entered; // up to row 1's quantity, shown in the box
        const char* saved;
    };
    const Case cases[] = {
        {false, {QStringLiteral("10002"), QStringLiteral("tid")}, "10002 3"},
        {true, {QStringLiteral("20001"), QStringLiteral("2")}, "20001 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.supply ? "supply" : "medicine");
        const auto script = [&](ItemRequestWindow& w) {
            for (const QString& text : c.entered)
                type(w, text);
            if (c.supply)
                QTest::keyClick(w.txtEntry, Qt::Key_Home); // from the remarks back to the quantity
            ASSERT_EQ(w.mshflexEntry->Col(), int(icQuantity));
            ASSERT_EQ(w.mshflexEntry->Rows(), 3);
            QTest::keyClick(w.txtEntry, Qt::Key_Down);
            EXPECT_EQ(w.mshflexEntry->Row(), 2);
            EXPECT_TRUE(w.txtEntry->isHidden());
            EXPECT_EQ(w.lblEntryStatus->text(), QStringLiteral("This row has no item yet: enter its item code first."));
            QWidget* focus = w.txtEntry->isHidden() ? static_cast<QWidget*>(w.mshflexEntry) : w.txtEntry;
            QTest::keyClicks(focus, QStringLiteral("5"));
            EXPECT_EQ(w.mshflexEntry->Col(), int(icCode));
            EXPECT_EQ(w.txtEntry->text(), QStringLiteral("5"));
            QTest::keyClick(w.txtEntry, Qt::Key_Backspace);
            messages->expect(QStringLiteral("Transaction successfully saved ."));
            w.cmdMedOption[0]->click();
            EXPECT_EQ(at(w, 2, icQuantity), QString());
        };
        if (c.supply)
            request<frmCSEntry>(script);
        else
            request<frmPHEntry>(script);
        EXPECT_EQ(scalar("SELECT group_concat(ItemID || ' ' || CAST(Quantity AS INTEGER), ', ') FROM "
                         "Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND RevenueID = ?",
                         {c.supply ? QStringLiteral("CS") : QStringLiteral("PH")})
                      .toString(),
                  QString::fromLatin1(c.saved));
    }
}

// A row typed into that the save would not send is named, never passed over: nothing
// is sent, the window stays, and the box goes to the cell the row still needs, wherever
// it stood. Mended there, the same save sends every row; the blank row under them is no
// refusal.
TEST_F(ItemRequestWindowTest, ARowTypedAndNotCompleteIsNamedAndNothingIsSent)
{
    struct Case {
        const char* name;
        bool supply;
        std::function<void(ItemRequestWindow&)> typing; // row 1 complete, then row 2 as the nurse left it
        QString refusal;
        int row, col;     // where the box goes
        QString mend;     // typed there
        const char* saved;
    };
    const Case cases[] = {
        {"medicine: a quantity clicked in, no dosage", false,
         [](ItemRequestWindow& w) {
             for (const char* text : {"10002", "tid", "", "", "10001"})
                 type(w, QString::fromLatin1(text));
             click(w, 2, icQuantity);
             type(w, QStringLiteral("5"));
         },
         QStringLiteral("Row 2 (BIOGESIC 500MG TAB) has no dosage: a medicine needs its code, dosage and quantity.\n"
                        "Please enter its dosage, or delete the row. Nothing was saved."),
         2, icDosage, QStringLiteral("bid"), "10001 2, 10002 3"},
        {"supply: no quantity", true,
         [](ItemRequestWindow& w) {
             for (const char* text : {"20001", "5", "", "20002"})
                 type(w, QString::fromLatin1(text));
             click(w, 1, icRemarks); // the box elsewhere when Save is pressed
         },
         QStringLiteral("Row 2 (IV CANNULA G22) has no quantity: a supply needs its code and quantity.\n"
                        "Please enter its quantity, or delete the row. Nothing was saved."),
         2, icQuantity, QStringLiteral("2"), "20001 5, 20002 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString department = c.supply ? QStringLiteral("CS") : QStringLiteral("PH");
        const auto sent = [&] {
            return scalar("SELECT group_concat(ItemID || ' ' || CAST(Quantity AS INTEGER), ', ') FROM (SELECT ItemID, "
                          "Quantity FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND RevenueID = ? ORDER BY ItemID)",
                          {department})
                .toString();
        };
        const auto script = [&](ItemRequestWindow& w) {
            c.typing(w);
            messages->expect(c.refusal);
            w.cmdMedOption[0]->click();
            EXPECT_EQ(messages->shown().last().text, c.refusal);
            EXPECT_FALSE(w.isUnloading());
            EXPECT_EQ(sent(), QString());
            EXPECT_EQ(w.mshflexEntry->Row(), c.row);
            EXPECT_EQ(w.mshflexEntry->Col(), c.col);
            EXPECT_TRUE(w.txtEntry->isVisible());
            EXPECT_EQ(w.focusWidget(), w.txtEntry);

            type(w, c.mend);
            messages->expect(QStringLiteral("Transaction successfully saved ."));
            w.cmdMedOption[0]->click();
            EXPECT_TRUE(w.isUnloading());
        };
        if (c.supply)
            request<frmCSEntry>(script);
        else
            request<frmPHEntry>(script);
        EXPECT_EQ(sent(), QString::fromLatin1(c.saved));
    }
}

// A row typed, Delete clicked on it: one Enter on the question keeps the row.
TEST_F(ItemRequestWindowTest, OneEnterOnTheDeleteQuestionKeepsTheRow)
{
    request<frmPHEntry>([this](ItemRequestWindow& w) {
        type(w, QStringLiteral("10002"));
        type(w, QStringLiteral("tid"));
        type(w, QString());
        type(w, QStringLiteral("after meals"));
        QTest::keyClick(w.txtEntry, Qt::Key_Up);
        ASSERT_EQ(w.mshflexEntry->Row(), 1);
        messages->expect(QStringLiteral("Are you sure to delete the request?"), ScriptedMessages::Enter);
        QTest::mouseClick(w.cmdMedOption[2], Qt::LeftButton);
        EXPECT_EQ(at(w, 1, icDescription), QStringLiteral("AMOXIL 500MG CAP"));
        EXPECT_EQ(at(w, 1, icRemarks), QStringLiteral("AFTER MEALS"));
        messages->expect(QStringLiteral("Transaction successfully saved ."));
        w.cmdMedOption[0]->click();
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE ItemID = '10002' AND Remarks = 'AFTER MEALS'"), 1);
}

namespace {
// 26 letters, two digits, an "e" with a combining accent and a family of four joined into
// one emoji: 30 characters as the nurse sees them, 41 UTF-16 units.
const QString kFamily = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D"
                                          "\xF0\x9F\x91\xA6");
const QString kThirty = QStringLiteral("abcdefghijklmnopqrstuvwxyz12e\u0301") + kFamily;
const QString kThirtyTyped = kThirty.toUpper();
const QString kSmiley = QString::fromUtf8("\xF0\x9F\x98\x80");

void paste(ItemRequestWindow& w, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(w.txtEntry, Qt::Key_V, Qt::ControlModifier);
}

// A key that types `text` at once (an emoji key, a key of the system's own keyboard).
void typeKey(QLineEdit* box, const QString& text)
{
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
}

void commit(QLineEdit* box, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(box, &e);
}
} // namespace

// Remarks hold 30 characters as the nurse sees them, however many units each takes: a
// paste of 30 goes in and is stored whole; one of 31 keeps the first 30 and says so.
TEST_F(ItemRequestWindowTest, RemarksHoldThirtyCharactersAsTheNurseSeesThem)
{
    request<frmPHEntry>([this](ItemRequestWindow& w) {
        type(w, QStringLiteral("10002"));
        type(w, QStringLiteral("tid"));
        type(w, QString());
        ASSERT_EQ(w.mshflexEntry->Col(), int(icRemarks));
        paste(w, kThirty);
        EXPECT_EQ(w.txtEntry->text(), kThirtyTyped);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        EXPECT_EQ(at(w, 1, icRemarks), kThirtyTyped);

        type(w, QStringLiteral("00"));
        type(w, QStringLiteral("vitamin c"));
        type(w, QStringLiteral("od"));
        type(w, QString());
        ASSERT_EQ(w.mshflexEntry->Col(), int(icRemarks));
        messages->expect(QStringLiteral("Remarks holds at most 30 characters: the first 30 of the 31 characters pasted were "
                                        "kept."));
        paste(w, kThirty + QStringLiteral("!"));
        EXPECT_EQ(w.txtEntry->text(), kThirtyTyped);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);

        messages->expect(QStringLiteral("Transaction successfully saved ."));
        w.cmdMedOption[0]->click();
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE Remarks = ?", {kThirtyTyped}), 2);
    EXPECT_EQ(messages->pending(), 0);
}

// A key, an input method or a paste brings nothing past a cell's room, and no half of a
// character: what does not fit is heard when it arrives, never found at the save.
TEST_F(ItemRequestWindowTest, NothingPastACellsRoomNorHalfACharacterGetsIn)
{
    int bells = 0;
    ui::setKeyRefusal([&bells] { ++bells; });
    const auto restore = qScopeGuard([] { ui::setKeyRefusal({}); });
    request<frmCSEntry>([&](ItemRequestWindow& w) {
        // The code is stored as five units: an emoji key on the fifth place is refused.
        QTest::keyClicks(w.txtEntry, QStringLiteral("2000"));
        typeKey(w.txtEntry, kSmiley);
        EXPECT_EQ(w.txtEntry->text(), QStringLiteral("2000"));
        EXPECT_EQ(bells, 1);
        // Half of a character pasted into a code refuses the paste, said at once.
        messages->expect(QStringLiteral("\"1\" can't be pasted: Code takes no half of a character"));
        paste(w, QStringLiteral("1") + kSmiley.left(1));
        EXPECT_EQ(w.txtEntry->text(), QStringLiteral("2000"));
        w.txtEntry->clear();

        type(w, QStringLiteral("20001"));
        type(w, QStringLiteral("2"));
        ASSERT_EQ(w.mshflexEntry->Col(), int(icRemarks));
        bells = 0;
        // Half of a character typed or pasted into the remarks never stands in them.
        typeKey(w.txtEntry, kSmiley.left(1));
        paste(w, QStringLiteral("ok") + kSmiley.right(1));
        EXPECT_EQ(w.txtEntry->text(), QStringLiteral("OK"));
        EXPECT_EQ(bells, 2);
        // Twenty-nine characters: an input method's three letters keep the one that fits,
        // then nothing more goes in, an emoji key neither.
        w.txtEntry->clear();
        QTest::keyClicks(w.txtEntry, kThirty.left(28));
        typeKey(w.txtEntry, kSmiley);
        EXPECT_EQ(ui::characterCount(w.txtEntry->text()), 29);
        bells = 0;
        commit(w.txtEntry, QStringLiteral("xyz"));
        EXPECT_EQ(w.txtEntry->text(), kThirtyTyped.left(28) + kSmiley + QStringLiteral("X"));
        commit(w.txtEntry, QStringLiteral("q"));
        typeKey(w.txtEntry, kSmiley);
        EXPECT_EQ(w.txtEntry->text(), kThirtyTyped.left(28) + kSmiley + QStringLiteral("X"));
        EXPECT_EQ(bells, 3);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        messages->expect(QStringLiteral("Transaction successfully saved ."));
        w.cmdMedOption[0]->click();
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE ItemID = '20001' AND Remarks = ?",
                    {kThirtyTyped.left(28) + kSmiley + QStringLiteral("X")}),
              1);
    EXPECT_EQ(messages->pending(), 0);
}

// Delete, Backspace and the arrows edit a number cell as any other: no bell, and what the
// cell shows is what is sent.
TEST_F(ItemRequestWindowTest, AnEditingKeyEditsTheQuantity)
{
    int bells = 0;
    ui::setKeyRefusal([&bells] { ++bells; });
    const auto restore = qScopeGuard([] { ui::setKeyRefusal({}); });
    request<frmCSEntry>([&](ItemRequestWindow& w) {
        type(w, QStringLiteral("20001"));
        ASSERT_EQ(w.mshflexEntry->Col(), int(icQuantity));
        QTest::keyClicks(w.txtEntry, QStringLiteral("539"));
        QTest::keyClick(w.txtEntry, Qt::Key_Left);
        QTest::keyClick(w.txtEntry, Qt::Key_Backspace);
        // Delete as the window system sends it, its control character (DEL) as its text.
        QTest::sendKeyEvent(QTest::Click, w.txtEntry, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
        EXPECT_EQ(w.txtEntry->text(), QStringLiteral("5"));
        EXPECT_EQ(bells, 0);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        messages->expect(QStringLiteral("Transaction successfully saved ."));
        w.cmdMedOption[0]->click();
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE ItemID = '20001' AND Quantity = 5"), 1);
    EXPECT_EQ(messages->pending(), 0);
}
