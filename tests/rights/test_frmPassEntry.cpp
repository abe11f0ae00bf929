/*
 * Checks the administrator password prompt. checkAdministratorPassword accepts only the exact
 * expected text, client code and password together, with case and spaces counting.
 * AskAdministratorPassword opens a fresh frmPassEntry for each question, answers each wrong try
 * with a message and an emptied box, and returns true only when a try in that same showing is
 * accepted. A hospital with no information row is reported and gives no access, and
 * constantTimeEquals compares whole byte arrays.
 */
#include "rights/rules/RightsAdministration.h"
#include "rights/frmPassEntry.h"
#include "tests/rights/RightsFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Types each try into the prompt and presses Enter; the last try closes it (or Cancel does).
ScriptedDialogs::Script typeTries(const QStringList& tries, bool cancelAtEnd)
{
    // Runs on the widget the scripted dialogs hand it for the frmPassEntry expectation, hence the
    // static_cast.
    return [tries, cancelAtEnd](QWidget* w) {
        auto* prompt = static_cast<frmPassEntry*>(w);
        EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Password Entry"));
        EXPECT_TRUE(prompt->txtPassword->text().isEmpty());
        for (const QString& t : tries) {
            QTest::keyClicks(prompt->txtPassword, t);
            QTest::keyClick(prompt->txtPassword, Qt::Key_Return);
            // The typed text never stays in the box.
            EXPECT_TRUE(prompt->txtPassword->text().isEmpty());
        }
        if (cancelAtEnd)
            prompt->cmdCancel->click();
    };
}

}

class PassEntryTest : public DemoAdminTest {};

TEST_F(PassEntryTest, OnlyTheClientCodeAndPasswordExactlyAreAccepted)
{
    struct Case {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {"BGHAdmin2026", true},
        {"bghadmin2026", false}, // letter case counts
        {"BGHADMIN2026", false},
        {"Admin2026", false},     // without the client code
        {"BGHAdmin2026 ", false}, // nothing trimmed
        {"", false},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(rights::checkAdministratorPassword(typed) == rights::AdminPasswordCheck::Accepted, c.accepted) << c.typed;
    }
}

TEST_F(PassEntryTest, WrongTriesAreRefusedAndClearedTheRightOneClosesThePrompt)
{
    // One refusal message per wrong try, before the third try is accepted.
    messages->expect(QStringLiteral("Invalid Password!"));
    messages->expect(QStringLiteral("Invalid Password!"));
    dialogs->expect(QStringLiteral("frmPassEntry"), typeTries({"bghadmin2026", "Admin2026", "BGHAdmin2026"}, false));
    EXPECT_TRUE(AskAdministratorPassword());
    ASSERT_EQ(messages->shown().size(), 2);
    EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Critical Error"));
    EXPECT_EQ(messages->shown()[0].style, 96);
    EXPECT_FALSE(Forms::isLoaded<frmPassEntry>()); // a prompt of its own for each question
}

TEST_F(PassEntryTest, CancelAfterAnEarlierAcceptanceGivesNoAccess)
{
    dialogs->expect(QStringLiteral("frmPassEntry"), typeTries({"BGHAdmin2026"}, false));
    EXPECT_TRUE(AskAdministratorPassword());
    dialogs->expect(QStringLiteral("frmPassEntry"), typeTries({}, true));
    EXPECT_FALSE(AskAdministratorPassword()); // the earlier acceptance is not this prompt's
}

TEST_F(PassEntryTest, AHospitalWithoutItsInformationSaysSoAndNullRefuses)
{
    // A NULL stored password is refused, even against the client code alone.
    exec(QStringLiteral("UPDATE Patient_Data..tbHospitalInfo SET OPDPassword = NULL"));
    EXPECT_EQ(rights::checkAdministratorPassword(QStringLiteral("BGH")), rights::AdminPasswordCheck::Refused);

    // With no hospital row at all the prompt says so, and even the right text cannot succeed;
    // Cancel ends it.
    exec(QStringLiteral("DELETE FROM Patient_Data..tbHospitalInfo"));
    messages->expect(QStringLiteral("No administrator password is set up"));
    dialogs->expect(QStringLiteral("frmPassEntry"), typeTries({"BGHAdmin2026"}, true));
    EXPECT_FALSE(AskAdministratorPassword());
}

TEST(ConstantTimeEquals, ComparesWholeBytes)
{
    struct Case {
        QByteArray a, b;
        bool equal;
    };
    // Bytes are compared as bytes: an embedded zero does not end the comparison, and a trailing
    // zero makes the lengths differ.
    const Case cases[] = {
        {"", "", true}, {"abc", "abc", true}, {"abc", "abC", false}, {"abc", "abcd", false}, {"abcd", "abc", false},
        {"", "a", false}, {QByteArray("a\0b", 3), QByteArray("a\0c", 3), false}, {"abc", QByteArray("abc\0", 4), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rights::constantTimeEquals(c.a, c.b), c.equal) << c.a.toStdString() << " / " << c.b.toStdString();
}
