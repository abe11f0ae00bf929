// The doctor boxes' part, over a code box, a "..." button and a name box, as the charge
// windows (a requesting doctor) and the result windows (a reader) set it up.
#include "patients/windows/DoctorBoxes.h"
#include "data/Globals.h"
#include "platform/clsCodeSearch.h"
#include "tests/support/TestSupport.h"
#include "ui/FormParts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using patients::DoctorBoxes;

namespace {

DoctorBoxes::Settings requestingDoctor() { return {}; }

DoctorBoxes::Settings reader()
{
    DoctorBoxes::Settings s;
    s.byNameCode = QString();
    s.nameSeparator = QStringLiteral(",");
    s.nameTyped = false;
    s.unnamedMessage = QStringLiteral("Invalid Doctor's ID. Please try again.");
    return s;
}

class DoctorBoxesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                            "VALUES ('101', 'SANTIAGO', 'RAFAEL', 'MENDOZA'), ('104', 'D''ANGELO', 'MARCO', '')"));
        G.CodeSearch = std::make_shared<clsCodeSearch>();
        G.CodeSearch->Initialize_Classes();
    }
    /// A window holding the three boxes, run by the part with `settings`.
    void make(const DoctorBoxes::Settings& settings)
    {
        window = std::make_unique<QWidget>();
        code = ui::box(window.get(), "txtDoctorID", false);
        search = ui::button(window.get(), "cmdDoctor", QStringLiteral("..."));
        name = ui::box(window.get(), "txtDoctor", false);
        auto* layout = new QVBoxLayout(window.get());
        for (QWidget* w : std::initializer_list<QWidget*>{code, search, name})
            layout->addWidget(w);
        boxes = new DoctorBoxes(code, search, name, settings, window.get());
        found = std::make_unique<QSignalSpy>(boxes, &DoctorBoxes::found);
        given = std::make_unique<QSignalSpy>(boxes, &DoctorBoxes::given);
        window->show();
        code->setFocus();
    }
    void enterCode(const QString& text)
    {
        code->setText(text);
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Return);
    }
    /// The search window, closed without a pick.
    void searchWindowClosed()
    {
        dialogs->expect(QStringLiteral("frmCodeSearch"), [](QWidget* w) { w->close(); });
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* code = nullptr;
    QPushButton* search = nullptr;
    QLineEdit* name = nullptr;
    DoctorBoxes* boxes = nullptr;
    std::unique_ptr<QSignalSpy> found;
    std::unique_ptr<QSignalSpy> given;
};

} // namespace

TEST_F(DoctorBoxesTest, EnterOnACodeFindsTheDoctorAsEachWindowWritesHim)
{
    struct Case {
        const char* what;
        DoctorBoxes::Settings settings;
        QString typed;
        QString name;
        QString code;
    };
    const Case cases[] = {
        {"a requesting doctor", requestingDoctor(), QStringLiteral("101"), QStringLiteral("DR. SANTIAGO, RAFAEL MENDOZA"),
         QStringLiteral("101")},
        {"a reader, no blank after the comma", reader(), QStringLiteral("101"), QStringLiteral("DR. SANTIAGO,RAFAEL MENDOZA"),
         QStringLiteral("101")},
        {"a code with blanks, found as the master keeps it", requestingDoctor(), QStringLiteral(" 104 "),
         QStringLiteral("DR. D'ANGELO, MARCO "), QStringLiteral("104")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.settings);
        enterCode(c.typed);
        EXPECT_EQ(name->text(), c.name);
        EXPECT_EQ(code->text(), c.code);
        EXPECT_EQ(found->count(), 1);
        EXPECT_EQ(given->count(), 1);
    }
}

TEST_F(DoctorBoxesTest, TheByNameCodeMovesToTheNameBoxWithoutASearch)
{
    // " 0 " for a requesting doctor, an empty code for a reader: no search window, the
    // name box takes the focus; "0" is an ordinary code to a reader.
    make(requestingDoctor());
    enterCode(QStringLiteral(" 0 "));
    EXPECT_EQ(window->focusWidget(), name);
    make(reader());
    enterCode(QString());
    EXPECT_EQ(window->focusWidget(), name);
    EXPECT_EQ(given->count(), 0);
    EXPECT_EQ(dialogs->shownClasses(), QStringList());

    searchWindowClosed();
    messages->expect(QStringLiteral("Invalid Doctor's ID. Please try again."));
    enterCode(QStringLiteral("0"));
    EXPECT_EQ(dialogs->shownClasses(), QStringList{QStringLiteral("frmCodeSearch")});
}

TEST_F(DoctorBoxesTest, ADoctorNotFoundLeavesTheBoxesAndGoesOnAsEachWindowSays)
{
    // A requesting doctor: nothing changes, nothing is said, the focus stays.
    make(requestingDoctor());
    name->setText(QStringLiteral("DR. CRUZ"));
    searchWindowClosed();
    enterCode(QStringLiteral("X'%_"));
    EXPECT_EQ(code->text(), QStringLiteral("X'%_"));
    EXPECT_EQ(name->text(), QStringLiteral("DR. CRUZ"));
    EXPECT_EQ(given->count(), 0);
    EXPECT_EQ(window->focusWidget(), code);

    // A reader: told while the name box is empty, on to the staff once it names one.
    make(reader());
    searchWindowClosed();
    messages->expect(QStringLiteral("Invalid Doctor's ID. Please try again."));
    enterCode(QStringLiteral("999"));
    EXPECT_EQ(given->count(), 0);
    name->setText(QStringLiteral("DR. TAN,GRACE UY"));
    searchWindowClosed();
    search->click();
    EXPECT_EQ(found->count(), 0);
    EXPECT_EQ(given->count(), 1);
}

TEST_F(DoctorBoxesTest, ACodeTypedAnewEmptiesTheNameOfTheDoctorFoundBefore)
{
    for (const DoctorBoxes::Settings& settings : {requestingDoctor(), reader()}) {
        make(settings);
        enterCode(QStringLiteral("101"));
        ASSERT_FALSE(name->text().isEmpty());
        // The name the window writes with a code of its own stays.
        code->setText(QStringLiteral("104"));
        EXPECT_FALSE(name->text().isEmpty());
        // A key typed, upper-cased as it goes in; a key rubbed out the same.
        code->setFocus();
        code->end(false);
        QTest::keyClick(code, Qt::Key_A);
        EXPECT_EQ(code->text(), QStringLiteral("104A"));
        EXPECT_EQ(name->text(), QString());
        name->setText(QStringLiteral("DR. SANTIAGO, RAFAEL MENDOZA"));
        QTest::keyClick(code, Qt::Key_Backspace);
        EXPECT_EQ(name->text(), QString());
    }
}

TEST_F(DoctorBoxesTest, ANameTypedIsUpperCasedAndEnterGoesOnWhereTheNameIsTyped)
{
    // The reader's name box has no key rules of its own.
    struct Case {
        const char* what;
        DoctorBoxes::Settings settings;
        QString shown;
        int given;
    };
    const Case cases[] = {
        {"a requesting doctor typed by name", requestingDoctor(), QStringLiteral("DR. CRUZ"), 1},
        {"a reader", reader(), QStringLiteral("dr. cruz"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.settings);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("dr. cruz"));
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(name->text(), c.shown);
        EXPECT_EQ(given->count(), c.given);
    }
}

TEST_F(DoctorBoxesTest, WithoutTheCodeSearchComponentTheSearchSaysSo)
{
    make(requestingDoctor());
    G.CodeSearch.reset();
    messages->expect(QStringLiteral("The code search component is not available."));
    search->click();
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(given->count(), 0);
}

TEST(DoctorNameFormats, EachFormatWritesTheDoctorAsItsWindowsShowHim)
{
    const clsDoctorRecord uy{QStringLiteral("105"), QStringLiteral("TAN"), QStringLiteral("GRACE"), QStringLiteral("UY")};
    const clsDoctorRecord none{QStringLiteral("106"), QStringLiteral(" BAUTISTA "), QStringLiteral("ANTONIO "), QString()};
    using F = patients::DoctorNameFormat;
    const struct {
        F format;
        const clsDoctorRecord& doctor;
        const char* name;
    } cases[] = {
        {F::DrLastFirstMiddle, uy, "DR. TAN, GRACE UY"},
        {F::FirstLast, uy, "GRACE TAN"},
        {F::FirstInitialLast, uy, "GRACE U. TAN"},
        {F::FirstInitialLast, none, "ANTONIO   BAUTISTA "},
        {F::InitialLast, none, "A.  BAUTISTA "},
        {F::LastCommaFirst, none, "BAUTISTA, ANTONIO"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(patients::doctorName(c.format, c.doctor), QString::fromLatin1(c.name)) << c.name;
    EXPECT_EQ(patients::doctorName(F::DrLastFirstMiddle, uy, QStringLiteral(",")), QStringLiteral("DR. TAN,GRACE UY"));
}

// The ECG reports' way: every code is searched, "..." by the name shown, and a code
// confirmed as it stands names its own doctor (or none) without a search window.
TEST_F(DoctorBoxesTest, ACodeConfirmedAsItStandsNamesItsOwnDoctor)
{
    DoctorBoxes::Settings s;
    s.byNameCode = std::nullopt;
    s.nameFormat = patients::DoctorNameFormat::FirstInitialLast;
    s.nameTyped = false;
    s.searchesByName = true;
    s.buttonGoesOn = false;
    make(s);
    enterCode(QStringLiteral("101"));
    EXPECT_EQ(name->text(), QStringLiteral("RAFAEL M. SANTIAGO"));
    EXPECT_EQ(given->count(), 1);
    // Typed over, not searched: the save's confirmation names the new code's doctor.
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("104"));
    EXPECT_EQ(name->text(), QString());
    EXPECT_TRUE(boxes->confirmCode());
    EXPECT_EQ(name->text(), QStringLiteral("MARCO D'ANGELO"));
    code->setText(QStringLiteral("999"));
    EXPECT_FALSE(boxes->confirmCode());
    EXPECT_EQ(name->text(), QString());
    boxes->showCode(QStringLiteral("101"));
    EXPECT_EQ(name->text(), QStringLiteral("RAFAEL M. SANTIAGO"));
    EXPECT_EQ(dialogs->shownClasses(), QStringList());

    // "..." with a name shown searches by that name; it does not go on.
    dialogs->expect(QStringLiteral("frmCodeSearch"), [](QWidget* w) { w->close(); });
    search->click();
    EXPECT_EQ(given->count(), 1);
}
