#include "data/AppError.h"
#include "data/modEncryption.h"
#include "platform/clsCurrentUser.h"
#include "platform/dlgLogin.h"
#include "platform/rules/LoginSettings.h"

#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

// The login on the hospital's server: the typed user code and the scrambled password go
// to the hospital's access-code procedure for the department "GC". No SQL Server answers
// here, so the embedded database's stand-in plays the procedure and the login is sent
// down the server's path.
class HospitalLoginTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        key = *ScramblerFor(db());
        seeds::Employee(db()).id("0042").name("O'BRIEN", "ANNE", "CRUZ").rightCode("A").insert();
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericUserAccessCode (EmployeeID, AccessCode) VALUES ('0042', ?)"),
             {CryptText(QStringLiteral("E"), key, QStringLiteral("it's-me"))});
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericUserAccessDepartment (EmployeeID, DepartmentCode) "
                            "VALUES ('0042', 'GC')"));
    }
    std::unique_ptr<Connection> serverShaped() { return Connection::openSqlite(dbPath()); }
    ScramblerKey key;
};

TEST_F(HospitalLoginTest, SendsTheCodeTheScrambledPasswordAndTheDepartmentAsBoundValues)
{
    EXPECT_EQ(Connection::procCallText(QStringLiteral("Clinical_Area..sp_Check_User_Department_Access"), 3),
              QStringLiteral("EXEC Clinical_Area..sp_Check_User_Department_Access ?, ?, ?"));
    ProcCallRecorder calls(QStringLiteral("Clinical_Area..sp_Check_User_Department_Access"));
    clsCurrentUser user;
    EXPECT_EQ(user.PasswordDeptCode, QStringLiteral("GC"));
    auto c = serverShaped();
    // Blanks around the password go as the access-code dialog lets them go.
    ASSERT_TRUE(user.logIn(c, QStringLiteral(" 0042 "), QStringLiteral(" it's-me "), LoginCheck::HospitalProcedure));
    ASSERT_EQ(calls.calls.size(), 1);
    EXPECT_EQ(calls.calls[0], (QVariantList{QStringLiteral("0042"), ScrambledForAccessCheck(key, QStringLiteral("it's-me")),
                                            QStringLiteral("GC")}));
    // The same identity as the embedded path gives.
    EXPECT_TRUE(user.Connected);
    EXPECT_EQ(user.employeecode, QStringLiteral("0042"));
    EXPECT_EQ(user.Employeename, QStringLiteral("ANNE C. O'BRIEN"));
    EXPECT_TRUE(user.CheckUserSettings());
    EXPECT_FALSE(c);                       // the connection is the user's now
    EXPECT_EQ(&CurrentConnection(), &user.sqlconnection());
}

TEST_F(HospitalLoginTest, RefusesWrongPairsUnsafeCodesAndOtherDepartments)
{
    struct Case {
        QString code, password, department;
    } cases[] = {
        {QStringLiteral("0042"), QStringLiteral("wrong"), QStringLiteral("GC")},
        {QStringLiteral("0042"), QStringLiteral("IT'S-ME"), QStringLiteral("GC")},
        {QStringLiteral("9999"), QStringLiteral("it's-me"), QStringLiteral("GC")},
        {QStringLiteral("x' or '1'='1"), QStringLiteral("x' or '1'='1"), QStringLiteral("GC")},
        {QString(), QString(), QStringLiteral("GC")},
        {QStringLiteral("0042"), QStringLiteral("it's-me"), QStringLiteral("LB")},
    };
    for (const Case& k : cases) {
        clsCurrentUser user;
        user.PasswordDeptCode = k.department;
        auto c = serverShaped();
        EXPECT_FALSE(user.logIn(c, k.code, k.password, LoginCheck::HospitalProcedure)) << k.code.toStdString();
        EXPECT_FALSE(user.Connected);
        EXPECT_TRUE(c); // left with the caller
        EmployeeIdentity who;
        EXPECT_FALSE(VerifyHospitalLogin(db(), k.code, k.password, k.department, key, &who));
    }
    // The embedded path refuses the unsafe code too.
    EXPECT_FALSE(VerifyEmployeeLogin(db(), QStringLiteral("x' or '1'='1"), QStringLiteral("x' or '1'='1"), nullptr));
}

TEST_F(HospitalLoginTest, TheEmbeddedFileGoesThroughItsHashesByDefault)
{
    // No password hash is on file for this user, so the embedded check refuses even
    // the password the hospital's procedure takes.
    clsCurrentUser user;
    auto c = serverShaped();
    EXPECT_FALSE(user.logIn(c, QStringLiteral("0042"), QStringLiteral("it's-me")));
}

TEST_F(HospitalLoginTest, ADamagedScramblerSettingIsToldAtStartByName)
{
    clsCurrentUser user;
    user.settings.embeddedPath = dbPath();
    user.settings.embeddedPathSet = true;
    user.settings.accessCode.present = true;
    user.settings.accessCode.key.reset();
    user.settings.accessCode.problem = QStringLiteral("The setting AccessCode/Key must be 13 capital letters A to Z.");
    messages->expect(QStringLiteral("The setting AccessCode/Key must be 13 capital letters A to Z."));
    dialogs->expect(QStringLiteral("dlgLogin"), [](QWidget* w) { static_cast<dlgLogin*>(w)->cmdCancel->click(); });
    user.showmain();
    EXPECT_EQ(messages->shown().last().icon(), int(vbCritical));
    EXPECT_FALSE(user.Connected);
}

class UserSettingsFileTest : public DbTest {};

TEST_F(UserSettingsFileTest, TheSettingsFileIsTheUsersAloneFromItsFirstWrite)
{
    // The file holds the access-code scrambler's key: 0600 in a 0700 folder, made so
    // before the first setting is written, and narrowed when an older run left it open.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    const auto perms = [](const QString& path) { return QFileInfo(path).permissions() & 0x0777; };
    constexpr auto userFile = QFileDevice::ReadUser | QFileDevice::WriteUser;
    constexpr auto userFolder = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

    (void)LoginSettings::load();
    EmbeddedFileUse::begin(QStringLiteral("/tmp/some.db"));
    const QString file = QSettings().fileName();
    ASSERT_TRUE(file.startsWith(home.path()));
    EXPECT_EQ(perms(file), userFile);
    EXPECT_EQ(perms(QFileInfo(file).absolutePath()), userFolder);

    QFile::setPermissions(file, userFile | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::setPermissions(QFileInfo(file).absolutePath(), userFolder | QFileDevice::ReadOther | QFileDevice::ExeOther);
    (void)LoginSettings::load();
    QSettings().setValue(QStringLiteral("Reports/ExportFolder"), home.path());
    QSettings().sync();
    EXPECT_EQ(perms(file), userFile);
    EXPECT_EQ(perms(QFileInfo(file).absolutePath()), userFolder);

    EmbeddedFileUse::end(QStringLiteral("/tmp/some.db"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}
