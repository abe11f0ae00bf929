/*
 * Tests ValidateUserAccess, which shows frmTransaction_UserValidation for a user code and an
 * access code and checks the pair through Clinical_Area..sp_Check_User_Department_Access against
 * the current department. An accepted pair returns the user's ID and name and records them as the
 * run's last validated user. A refused pair shows an Unauthorized User message and writes an audit
 * line under the logged-in user that names only the user code tried. Esc returns an empty answer
 * and clears the last validated user. The access code is sent scrambled with the database's key,
 * and codes are trimmed first.
 */
#include "data/Globals.h"
#include "data/modEncryption.h"
#include "platform/clsCurrentUser.h"
#include "rights/frmTransaction_UserValidation.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Types a user code and an access code and presses Enter in each box.
ScriptedDialogs::Script signIn(const QString& userCode, const QString& accessCode)
{
    // Captures both codes by value, since the script runs after signIn has returned.
    return [=](QWidget* w) {
        auto* d = static_cast<frmTransaction_UserValidation*>(w);
        // Every showing starts from nobody, whoever an earlier one accepted.
        EXPECT_TRUE(d->Answer().id.isEmpty());
        EXPECT_TRUE(d->Answer().name.isEmpty());
        d->txtUserID->setText(userCode);
        QTest::keyClick(d->txtUserID, Qt::Key_Return);
        d->txtAccessCode->setText(accessCode);
        QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
    };
}

}

class UserValidationTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        // The trailing space checks that the department code is trimmed, as the expected messages
        // and procedure arguments show.
        G.UserDepartmentCode = QStringLiteral("GC ");
        G.CurrentUser = std::make_shared<clsCurrentUser>();
        // Only the employee code is set, with no login; refusals are logged under it.
        G.CurrentUser->employeecode = QStringLiteral("1001");
    }
    Recordset auditLines()
    {
        return lookAt(QStringLiteral("SELECT UserID, Remarks FROM Clinical_Area..tbGenericUserLogs ORDER BY LogID"));
    }
};

TEST_F(UserValidationTest, ADemoUserWithTheRightCodeIsValidated)
{
    // The spaces around the user code are dropped from the returned ID.
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(QStringLiteral("  1002 "), QStringLiteral("2468")));
    const ValidatedUser who = ValidateUserAccess();
    EXPECT_EQ(who.id, QStringLiteral("1002"));
    EXPECT_TRUE(who.name.startsWith(QStringLiteral("DELA CRUZ, JUAN"))) << who.name.toStdString();
    // The run's last validated user is the one answered.
    EXPECT_EQ(G.ValidatedUserID, who.id);
    EXPECT_EQ(G.ValidatedUserName, who.name);
    EXPECT_FALSE(Forms::isLoaded<frmTransaction_UserValidation>());
    // A success writes no audit line.
    EXPECT_EQ(auditLines().RecordCount(), 0);
}

TEST_F(UserValidationTest, ARefusedPairIsToldOnRecordAndLeavesNobodyValidated)
{
    struct Case {
        QString user, code;
    } cases[] = {
        {QStringLiteral("1002"), QStringLiteral("9999")},        // wrong code
        {QStringLiteral("1002"), QStringLiteral("clerk")},       // the login password is not the access code
        {QStringLiteral("x' or '1'='1"), QStringLiteral("2468")}, // a code that would rewrite the statement
        {QStringLiteral("1002' --"), QStringLiteral("")},
    };
    for (const Case& c : cases) {
        // The message names the department and the trimmed user code tried.
        messages->expect(QStringLiteral("Unauthorized User for this department(GC-") + c.user.trimmed() + QStringLiteral(")"));
        dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(c.user, c.code));
        const ValidatedUser who = ValidateUserAccess();
        // The codes carrying quotes are refused like any other wrong pair.
        EXPECT_TRUE(who.id.isEmpty()) << c.user.toStdString();
        EXPECT_TRUE(who.name.isEmpty());
        ASSERT_FALSE(messages->shown().isEmpty());
        EXPECT_EQ(messages->shown().last().icon(), int(vbInformation));
        EXPECT_EQ(messages->shown().last().title, QStringLiteral("Message"));
    }
    // One line per refusal under the logged-in user, naming the code tried and never
    // the access code typed or its scrambled form.
    const Recordset rs = auditLines();
    ASSERT_EQ(rs.RecordCount(), 4);
    // The key builds the scrambled form of each typed code, which must not appear in the remark
    // either.
    const auto key = ScramblerFor(db());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rs.text(i, QStringLiteral("UserID")), QStringLiteral("1001"));
        const QString remark = rs.text(i, QStringLiteral("Remarks"));
        EXPECT_EQ(remark, QStringLiteral("Access code refused for user code : ") + cases[i].user);
        if (!cases[i].code.isEmpty()) {
            EXPECT_FALSE(remark.contains(cases[i].code));
            EXPECT_FALSE(remark.contains(CryptText(QStringLiteral("E"), *key, cases[i].code)));
        }
    }
}

TEST_F(UserValidationTest, EmptyCodesAreSentAndRefused)
{
    // Records each call of the procedure with its arguments, to check what an empty form sends.
    ProcCallRecorder calls(QStringLiteral("Clinical_Area..sp_Check_User_Department_Access"));
    messages->expect(QStringLiteral("Unauthorized User for this department(GC-)"));
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(QString(), QString()));
    EXPECT_TRUE(ValidateUserAccess().id.isEmpty());
    ASSERT_EQ(calls.calls.size(), 1);
    // The expected call shows the order of arguments: user code, scrambled access code as
    // upper-case hex, then the department code without its trailing space.
    const auto key = ScramblerFor(db());
    // The empty access code scrambles to the start byte's text alone.
    EXPECT_EQ(calls.calls[0], (QVariantList{QString(), QString::number(key->startByte, 16).toUpper(), QStringLiteral("GC")}));
}

TEST_F(UserValidationTest, AUserWhoMayNotActForTheDepartmentIsRefused)
{
    const auto key = ScramblerFor(db());
    // Stored in scrambled form, the same form the check receives.
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericUserAccessCode (EmployeeID, AccessCode) VALUES ('3001', ?)"),
         {CryptText(QStringLiteral("E"), *key, QStringLiteral("7777"))});
    // Allowed only for LB, while the current department is GC.
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericUserAccessDepartment (EmployeeID, DepartmentCode) VALUES ('3001', 'LB')"));
    messages->expect(QStringLiteral("Unauthorized User"));
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(QStringLiteral("3001"), QStringLiteral("7777")));
    EXPECT_TRUE(ValidateUserAccess().id.isEmpty());

    // Given the department, the same pair passes (a user without a name on file shows blanks).
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericUserAccessDepartment (EmployeeID, DepartmentCode) VALUES ('3001', 'GC')"));
    // Spaces around the access code are dropped, so it still matches.
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(QStringLiteral("3001"), QStringLiteral(" 7777 ")));
    const ValidatedUser who = ValidateUserAccess();
    EXPECT_EQ(who.id, QStringLiteral("3001"));
    // With no name on file, the name is built from blank parts around the comma.
    EXPECT_EQ(who.name, QStringLiteral(",  "));
}

TEST_F(UserValidationTest, EscAfterAnEarlierSuccessLeavesNobodyValidated)
{
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(QStringLiteral("1002"), QStringLiteral("2468")));
    // A success first, so the cases after it show that Esc clears it.
    ASSERT_EQ(ValidateUserAccess().id, QStringLiteral("1002"));

    // Esc in either box, and Esc reaching the window itself.
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), [](QWidget* w) {
        auto* d = static_cast<frmTransaction_UserValidation*>(w);
        d->txtUserID->setText(QStringLiteral("1002"));
        // Esc in the user box ends the prompt; no message is expected and no line is logged.
        QTest::keyClick(d->txtUserID, Qt::Key_Escape);
    });
    const ValidatedUser nobody = ValidateUserAccess();
    EXPECT_TRUE(nobody.id.isEmpty());
    EXPECT_TRUE(nobody.name.isEmpty());
    EXPECT_TRUE(G.ValidatedUserID.isEmpty()) << "the earlier success is no longer the last validated user";

    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), [](QWidget* w) {
        auto* d = static_cast<frmTransaction_UserValidation*>(w);
        d->txtUserID->setText(QStringLiteral("1002"));
        QTest::keyClick(d->txtUserID, Qt::Key_Return);
        d->txtAccessCode->setText(QStringLiteral("2468"));
        // Esc in the access box after both codes are typed still cancels instead of checking.
        QTest::keyClick(d->txtAccessCode, Qt::Key_Escape);
    });
    EXPECT_TRUE(ValidateUserAccess().id.isEmpty());

    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"),
                    [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_TRUE(ValidateUserAccess().id.isEmpty());
    // None of the three cancellations wrote an audit line.
    EXPECT_EQ(auditLines().RecordCount(), 0);
}
