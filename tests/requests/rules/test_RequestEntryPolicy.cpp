/*
 * Drives RequestEntryPolicy on a fake entry grid for in-patient A1 in room 305 (class D). A
 * stubbed code search answers from a small catalogue, and a stubbed details dialog records each
 * question. Enter on a code runs the checks, asks for details, then prices the row from the
 * class's rate. Profiles bring their members into a profile grid and take those members out of
 * rows already typed or ordered. Quantities, stat and remarks are validated per cell, and
 * typedOrders and TransferProfiles turn accepted rows into orders.
 */
#include "requests/rules/RequestEntryPolicy.h"

#include "tests/requests/rules/FakeEntryGrid.h"
#include "tests/requests/rules/TableGrid.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

#include <QMap>

using namespace requests;
using data::EnterOutcome;
using data::Money;

namespace {

// The code search's answers: the catalogue of the tests, by exact code.
FoundExam exam(const QString& code, const QString& name, int pesosA, const QString& section = QString())
{
    // The stubbed search returns this. The six rates run from the given amount up in steps of 10.
    FoundExam f{code, name, section, {}};
    for (int i = 0; i < 6; ++i)
        f.rates << Money::fromPesos(pesosA + i * 10); // A, B, C ... each 10 more
    return f;
}

// The helpers are public so the CodeCases table's set-up lambdas can reach the fixture.
class RequestEntryPolicyTest : public DbTest {
public:
    // A details answer with cancelled cleared, as the dialog's OK gives.
    static RequestDetails accepted()
    {
        RequestDetails d;
        d.cancelled = false;
        return d;
    }
    // The cases' set-ups write the fixture's rows.
    void sql(const char* statement) { exec(QString::fromLatin1(statement)); }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        using seeds::Department;
        // Room 305 has class D, so the fourth rate is charged: CBC at 100 costs 130.
        seeds::Room(db()).id("305").roomClass("D", "PRIVATE").insert();
        seeds::Patient(db()).hospNum("H1").name("DELA CRUZ", "JOSE", "M").insert();
        seeds::Admission(db()).idNum("A1").hospNum("H1").room("305").insert();
        // Four lab exams in section 2. 2003 is the profile whose members are 2005 and 2006, per
        // the tbNurseLabProfile rows below.
        for (auto [id, name] : {std::pair{"1001", "CBC"}, {"2003", "LIPID PROFILE"}, {"2005", "CHOLESTEROL"},
                                {"2006", "TRIGLYCERIDES"}})
            seeds::Exam(db(), Department::Lab).id(id).name(name).labSection("2").insert();
        // Chest PA's quantities give it a maximum of 5, which the quantity test relies on.
        seeds::Exam(db(), Department::Xray).id("101").name("CHEST PA").quantities(1, 1, 5).insert();
        exec("INSERT INTO Station..tbNurseLabProfile (ProfileID, ExamID) VALUES ('2003', '2005'), ('2003', '2006')");
        // Only the catalogue knows 102, so the code search finds it.
        catalogue = {{"1001", exam("1001", "CBC", 100, "HEM")},      {"2003", exam("2003", "LIPID PROFILE", 500, "CHE")},
                     {"2005", exam("2005", "CHOLESTEROL", 200, "CHE")}, {"2006", exam("2006", "TRIGLYCERIDES", 200, "CHE")},
                     {"101", exam("101", "CHEST PA", 300)},           {"102", exam("102", "SKULL AP", 300)}};
        make(QStringLiteral("LB"));
    }

public:
    // Rebuilds the grids and the policy for a department and room. Tests switch department by
    // calling it again, which drops the earlier policy.
    void make(const QString& dept, const QString& room = QStringLiteral("305"))
    {
        grid = FakeEntryGrid(kEntryCols);
        profiles = TableGrid(kProfileCols);
        sheet.patient.idNum = QStringLiteral("A1");
        sheet.patient.type = QStringLiteral("I");
        sheet.patient.room = room;
        // Unticked pick-window items are collected here, so tests can check what a profile took
        // out of the orders.
        sheet.untick = [this](const QVector<TickedItem>& items) { unticked += items; };
        policy = std::make_unique<RequestEntryPolicy>(dept, sheet, &profiles);
        policy->attach(&grid);
        // Records every searched code. Codes outside the catalogue give nullopt, which the policy
        // treats as not found.
        policy->findExam = [this](const QString&, const QString& typed) -> std::optional<FoundExam> {
            searched << typed;
            if (!catalogue.contains(typed))
                return std::nullopt;
            return catalogue.value(typed);
        };
        // Records "department/exam id" for each question and returns whatever details currently
        // holds.
        policy->askDetails = [this](const QString& d, const QString& examId) {
            asked << d + QLatin1Char('/') + examId;
            return details;
        };
    }

    // Types a code into the current row's code cell and presses Enter.
    EnterOutcome typeCode(int row, const QString& code)
    {
        grid.setRow(row);
        grid.setCol(ecCode);
        grid.editor = code;
        return policy->enter(ecCode);
    }
    EnterOutcome typeIn(int row, int col, const QString& text)
    {
        grid.setRow(row);
        grid.setCol(col);
        grid.editor = text;
        return policy->enter(col);
    }
    // Member exam ids in the typed rows' profile grid; a grid with only its blank row gives one
    // empty string.
    QStringList members() const { return profiles.column(pcExamID); }

    QMap<QString, FoundExam> catalogue;
    FakeEntryGrid grid{kEntryCols};
    TableGrid profiles{kProfileCols};
    TableGrid orders{kOrderCols};
    TableGrid orderProfiles{kProfileCols};
    OrderSheet sheet{orders, orderProfiles};
    std::unique_ptr<RequestEntryPolicy> policy;
    RequestDetails details = accepted();
    QStringList searched, asked;
    QVector<TickedItem> unticked;
};

// An exam found by code takes the class price and every detail from the dialog.
TEST_F(RequestEntryPolicyTest, AnExamFoundIsPricedForTheRoomClassAndTakesItsRequestDetails)
{
    details.stat = QStringLiteral("Y");
    // The CR LF pair in the remarks is stored as two spaces, as the expected remarks show.
    details.remarks = QStringLiteral("fasting\r\nsince 10 pm");
    details.specimen = QStringLiteral("3");
    details.amPickUp = true;
    details.reason = QStringLiteral("r/o anemia");
    EXPECT_EQ(typeCode(1, QStringLiteral("1001")), EnterOutcome::GoOn);
    // The lab department passes the exam's code to the dialog.
    EXPECT_EQ(asked, QStringList{QStringLiteral("LB/1001")});
    // 130 is CBC's class D rate (100 + 3 × 10). amPickUp true is written as "1", and the details
    // not set stay "0".
    const QStringList expected{QStringLiteral("1001"), QStringLiteral("CBC"), QStringLiteral("1"), QStringLiteral("130"),
                               QStringLiteral("HEM"), QStringLiteral("Y"), QStringLiteral("fasting  since 10 pm"),
                               QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"),
                               QStringLiteral("0"), QStringLiteral("r/o anemia")};
    for (int c = ecCode; c <= ecReason; ++c)
        EXPECT_EQ(grid.text(1, c), expected.at(c - 1)) << "column " << c;
    // A row with code, description, quantity and amount counts as complete, and no message is
    // shown.
    EXPECT_TRUE(policy->CompleteRow(1));
    EXPECT_EQ(messages->shown().size(), 0);

    // Another department asks the dialog without an exam, and writes no section.
    make(QStringLiteral("XR"));
    typeCode(1, QStringLiteral("101"));
    // For XR the dialog is asked with an empty exam id.
    EXPECT_EQ(asked.last(), QStringLiteral("XR/"));
    EXPECT_EQ(grid.text(1, ecSection), QString());
}

// What Enter on a code does, from the checks in their order to the dialog's Esc.
struct CodeCase {
    const char* name;
    std::function<void(RequestEntryPolicyTest&)> before;
    const char* typed;
    EnterOutcome outcome;
    const char* message; // "" for none
    const char* codeAfter;
};

// Parameterised by index into kCodeCases.
class CodeCases : public RequestEntryPolicyTest, public ::testing::WithParamInterface<int> {};

// Each refusal ends the Enter and leaves the row blank. A code of another department in the orders
// does not block.
const CodeCase kCodeCases[] = {
    {"not found: nothing changes", nullptr, "9999", EnterOutcome::Ended, "", ""},
    {"same code in another row",
     [](RequestEntryPolicyTest& t) { t.grid.fill(1, {QStringLiteral("1001"), QStringLiteral("CBC"), QStringLiteral("1"), QStringLiteral("100")}); },
     "1001", EnterOutcome::Ended, "Can't Request the Same Examination!", ""},
    {"the department's exam already in the orders",
     [](RequestEntryPolicyTest& t) { addOrder(t.orders, Order{QStringLiteral("LB"), QStringLiteral(" 1001 ")}); },
     "1001", EnterOutcome::Ended, "Examination is already in the Orders List!", ""},
    {"the same code of another department in the orders is no obstacle",
     [](RequestEntryPolicyTest& t) { addOrder(t.orders, Order{QStringLiteral("XR"), QStringLiteral("1001")}); },
     "1001", EnterOutcome::GoOn, "", "1001"},
    {"already requested",
     [](RequestEntryPolicyTest& t) {
         // A pending request already on file for A1 LB 1001 makes the code a repeat.
         t.sql("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, RequestDate, "
                "RecordStatus) VALUES ('R1', 'A1', 'LB', '1001', '2026-03-10 07:00:00', '')");
     },
     "1001", EnterOutcome::Ended, "Item is already requested", ""},
    {"a member of a profile typed before",
     [](RequestEntryPolicyTest& t) { LoadProfileList(QStringLiteral("2003"), t.profiles); },
     "2005", EnterOutcome::Ended, "This Exam CHOLESTEROL is included in this Profile(LIPID PROFILE)", ""},
    {"a member of a profile in the orders",
     [](RequestEntryPolicyTest& t) { LoadProfileList(QStringLiteral("2003"), t.orderProfiles); },
     "2006", EnterOutcome::Ended, "This Exam TRIGLYCERIDES is included", ""},
    {"the details dialog left with Esc",
     [](RequestEntryPolicyTest& t) { t.details.cancelled = true; },
     "1001", EnterOutcome::Ended, "", ""},
};

TEST_P(CodeCases, EnterOnACode)
{
    const CodeCase& c = kCodeCases[GetParam()];
    SCOPED_TRACE(c.name);
    if (c.before)
        c.before(*this);
    // The expected message is queued before typing, so an unexpected or absent message shows up in
    // the counts below.
    if (QString::fromLatin1(c.message).isEmpty() == false)
        messages->expect(QString::fromLatin1(c.message));
    int row = 1;
    // When the set-up filled row 1, the code is typed into a new row 2, making a same-code clash
    // possible.
    if (!grid.text(1, ecCode).isEmpty()) {
        grid.addRow();
        row = 2;
    }
    EXPECT_EQ(typeCode(row, QString::fromLatin1(c.typed)), c.outcome);
    EXPECT_EQ(grid.text(row, ecCode), QString::fromLatin1(c.codeAfter));
    // A refused or cancelled code leaves every column of the row blank.
    if (QString::fromLatin1(c.codeAfter).isEmpty()) {
        for (int col = ecCode; col <= ecReason; ++col)
            EXPECT_EQ(grid.text(row, col), QString()) << "column " << col;
    }
    // Every queued message was shown, and no other message was.
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(messages->shown().size(), QString::fromLatin1(c.message).isEmpty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Checks, CodeCases, ::testing::Range(0, int(std::size(kCodeCases))));

// Room 306's class G is outside the six rates A to F. The old amount 999 must not survive the
// overtype.
TEST_F(RequestEntryPolicyTest, ARateClassOutsideTheExamsRatesLeavesNoAmountNotTheOneBefore)
{
    seeds::Room(db()).id("306").roomClass("G", "SUITE").insert();
    make(QStringLiteral("LB"), QStringLiteral("306"));
    grid.fill(1, {QStringLiteral("9"), QStringLiteral("OLD"), QStringLiteral("1"), QStringLiteral("999")});
    // Overtyping a row that already holds an order asks first; vbYes lets it proceed.
    messages->expect(QStringLiteral("Row 1 is an order already: LB 9 OLD, QTY 1."), vbYes);
    typeCode(1, QStringLiteral("1001"));
    EXPECT_EQ(grid.text(1, ecDescription), QStringLiteral("CBC"));
    EXPECT_EQ(grid.text(1, ecAmount), QString());
    EXPECT_EQ(grid.text(1, ecSection), QStringLiteral("HEM"));
    // The class asks no amount: the row is complete without one, so the next exam gets
    // a row of its own.
    EXPECT_TRUE(policy->CompleteRow(1));
}

// A profile typed after one of its members removes the member's row and returns without asking
// details. Its members are listed only on the next Enter.
TEST_F(RequestEntryPolicyTest, AProfileTakesOutItsMembersTypedBeforeAndKeepsItsMembersOnce)
{
    typeCode(1, QStringLiteral("2005"));
    grid.addRow();
    messages->expect(QStringLiteral("The Exam CHOLESTEROL in the ORDER LIST is included in this Profile(LIPID PROFILE)"));
    // Typed in row 2, the profile finds 2005 in row 1 and ends the Enter.
    EXPECT_EQ(typeCode(2, QStringLiteral("2003")), EnterOutcome::Ended);
    // The member's row went; the profile's row moved up, without details yet.
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.text(1, ecCode), QStringLiteral("2003"));
    EXPECT_EQ(grid.text(1, ecStat), QString());
    // The only question so far was for 2005; the profile asked none.
    EXPECT_EQ(asked.size(), 1);

    // Enter again on the profile: its details now, and its members listed once.
    EXPECT_EQ(typeCode(1, QStringLiteral("2003")), EnterOutcome::GoOn);
    EXPECT_EQ(asked.size(), 2);
    // 2005 and 2006 are each listed once.
    EXPECT_EQ(members(), (QStringList{QStringLiteral("2005"), QStringLiteral("2006")}));

    // Overtyped with another exam, once the nurse agrees: the profile's members go with it.
    messages->expect(QStringLiteral("Row 1 is an order already: LB 2003 LIPID PROFILE"), vbYes);
    typeCode(1, QStringLiteral("1001"));
    // Overtyping the profile clears its members and leaves the blank row.
    EXPECT_EQ(members(), (QStringList{QString()}));

    // Deleting a profile's row takes its members out too.
    messages->expect(QStringLiteral("Row 1 is an order already: LB 1001 CBC"), vbYes);
    typeCode(1, QStringLiteral("2003"));
    EXPECT_EQ(members().size(), 2);
    // Deleting the profile's row clears its members as well.
    policy->rowDeleting(1);
    EXPECT_EQ(members(), (QStringList{QString()}));
}

TEST_F(RequestEntryPolicyTest, AProfileTakesItsMembersOutOfTheOrdersAndUnticksThem)
{
    // An order ticked from the lab pick window's list, with its item text and index.
    addOrder(orders, Order{QStringLiteral("LB"), QStringLiteral("2006"), QStringLiteral("TRIGLYCERIDES"),
                           QStringLiteral("1"), QStringLiteral("200"), QString(), QStringLiteral("N"), QString(),
                           QStringLiteral("lstListLaboratory"), QStringLiteral("Triglycerides ... 2006"),
                           QStringLiteral("4")});
    messages->expect(QStringLiteral("The Exam TRIGLYCERIDES in the ORDER LIST"));
    // The profile takes TRIGLYCERIDES out of the orders and ends the Enter.
    EXPECT_EQ(typeCode(1, QStringLiteral("2003")), EnterOutcome::Ended);
    // The orders grid is left with only its blank row.
    EXPECT_EQ(orders.column(ocCode), QStringList{QString()});
    ASSERT_EQ(unticked.size(), 1);
    // The removed order's item is passed to untick so the pick window clears its tick.
    EXPECT_EQ(unticked.first().item, QStringLiteral("Triglycerides ... 2006"));
}

TEST_F(RequestEntryPolicyTest, QuantitiesAreReadAsTheirLeadingWholeNumberWithinTheExamsMaximum)
{
    // Two spaces before the maximum are part of the message.
    const QString within5 = QStringLiteral("Quantity should be > 0 and <=  5!");
    const QString onlyOne = QStringLiteral("You can only enter one(1) as quantity for this procedure.");
    const struct {
        const char* typed;
        double max;
        qint64 quantity;
        QString refusal;
    } cases[] = {
        {"3", 5, 3, {}},        {"5", 5, 5, {}},          {"12abc", 20, 12, {}},  {" 2", 5, 2, {}},
        {"", 5, 0, within5},    {"0", 5, 0, within5},     {"-1", 5, 0, within5},  {"6", 5, 0, within5},
        {"99999", 5, 0, within5}, {"1e3", 5, 0, within5}, {"1.5", 5, 0, within5}, {"abc", 5, 0, within5},
        {"2", 1, 0, onlyOne},   {"1", 1, 1, {}},
    };
    for (const auto& c : cases) {
        const QuantityAnswer a = readQuantity(QString::fromLatin1(c.typed), c.max);
        EXPECT_EQ(a.refusal, c.refusal) << c.typed;
        if (c.refusal.isEmpty())
            EXPECT_EQ(a.quantity, c.quantity) << c.typed;
    }
}

TEST_F(RequestEntryPolicyTest, ASecondQuantityPricesTheRowFromItsUnitPrice)
{
    // XR 101 costs 300 + 3 × 10 = 330 for class D.
    make(QStringLiteral("XR"));
    typeCode(1, QStringLiteral("101"));
    EXPECT_EQ(grid.text(1, ecAmount), QStringLiteral("330"));
    EXPECT_TRUE(policy->mayEdit(1, ecQty)); // a maximum of 5

    EXPECT_EQ(typeIn(1, ecQty, QStringLiteral("2")), EnterOutcome::GoOn);
    // 2 × 330 = 660.
    EXPECT_EQ(grid.text(1, ecAmount), QStringLiteral("660"));
    EXPECT_EQ(typeIn(1, ecQty, QStringLiteral("3")), EnterOutcome::GoOn);
    EXPECT_EQ(grid.text(1, ecQty), QStringLiteral("3"));
    // Three units are priced from the unit price, 3 × 330 = 990, not from the previous amount.
    EXPECT_EQ(grid.text(1, ecAmount), QStringLiteral("990"));

    messages->expect(QStringLiteral("Quantity should be > 0 and <=  5!"));
    const int placedBefore = grid.placed;
    EXPECT_EQ(typeIn(1, ecQty, QStringLiteral("9")), EnterOutcome::Ended);
    EXPECT_EQ(grid.placed, placedBefore + 1); // back on the quantity
    // A refused quantity keeps the previous quantity and amount.
    EXPECT_EQ(grid.text(1, ecQty), QStringLiteral("3"));
    EXPECT_EQ(grid.text(1, ecAmount), QStringLiteral("990"));

    // An exam of one at a time keeps its quantity column closed.
    grid.addRow();
    typeCode(2, QStringLiteral("102"));
    EXPECT_FALSE(policy->mayEdit(2, ecQty));
}

TEST_F(RequestEntryPolicyTest, StatTakesYOrNAndRemarksAsTyped)
{
    // Stat is typed after the row holds an exam.
    typeCode(1, QStringLiteral("1001"));
    EXPECT_EQ(typeIn(1, ecStat, QStringLiteral("y")), EnterOutcome::GoOn);
    // A lowercase y is stored as Y.
    EXPECT_EQ(grid.text(1, ecStat), QStringLiteral("Y"));
    messages->expect(QStringLiteral("Please enter Y (STAT) or N (Routine)."));
    EXPECT_EQ(typeIn(1, ecStat, QStringLiteral("X")), EnterOutcome::GoOn);
    // An answer other than Y or N is refused with a message, and the earlier Y stands.
    EXPECT_EQ(grid.text(1, ecStat), QStringLiteral("Y"));
    typeIn(1, ecRemarks, QStringLiteral("50% DEXTROSE, 'STAT'"));
    // Quotes and percent signs are kept as typed.
    EXPECT_EQ(grid.text(1, ecRemarks), QStringLiteral("50% DEXTROSE, 'STAT'"));
}

TEST_F(RequestEntryPolicyTest, OnlyTheCodeTakesTheEditorUntilTheRowHoldsAnExam)
{
    const struct {
        int col;
        bool blankRow, withExam;
    } cases[] = {{ecCode, true, true}, {ecQty, false, false}, {ecStat, false, true}, {ecRemarks, false, true}};
    grid.fill(1, {QStringLiteral("1001"), QStringLiteral("CBC"), QStringLiteral("1"), QStringLiteral("100")});
    grid.addRow();
    for (const auto& c : cases) {
        EXPECT_EQ(policy->mayEdit(2, c.col), c.blankRow) << c.col;
        EXPECT_EQ(policy->mayEdit(1, c.col), c.withExam) << c.col;
    }
}

// Rows without details go out as routine orders, blank rows are skipped, and profile members are
// appended to the order profiles.
TEST_F(RequestEntryPolicyTest, AcceptedRowsWithoutDetailsGoAsRoutineAndProfilesAppend)
{
    grid.fill(1, {QStringLiteral("2003"), QStringLiteral("LIPID PROFILE"), QStringLiteral("1"), QStringLiteral("560"),
                  QStringLiteral("CHE")});
    grid.fill(3, {QStringLiteral("1001"), QStringLiteral("CBC"), QStringLiteral("2"), QStringLiteral("260"),
                  QStringLiteral("HEM"), QStringLiteral("Y"), QStringLiteral("R"), QStringLiteral("5"),
                  QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"),
                  QStringLiteral("why")});
    // The department " LB " is trimmed. Transplant "1" and dialysis "2" are the sheet's codes.
    const QVector<Order> out = typedOrders(grid, QStringLiteral(" LB "), QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_EQ(out.size(), 2);
    const Order& p = out[0];
    EXPECT_EQ(QStringList({p.dept, p.code, p.stat, p.specimen, p.transplant, p.dialysis, p.amPickUp, p.portable}),
              QStringList({"LB", "2003", "N", "0", "1", "2", "0", "0"}));
    const Order& c = out[1];
    EXPECT_EQ(QStringList({c.qty, c.amount, c.section, c.stat, c.remarks, c.specimen, c.transplant, c.dialysis,
                           c.amPickUp, c.portable, c.reason, c.list, c.index}),
              QStringList({"2", "260", "HEM", "Y", "R", "5", "1", "2", "1", "1", "why", "", ""}));

    LoadProfileList(QStringLiteral("2003"), profiles);
    TransferProfiles(profiles, orderProfiles);
    // A second transfer appends the members again instead of replacing them.
    TransferProfiles(profiles, orderProfiles);
    EXPECT_EQ(orderProfiles.column(pcExamID), (QStringList{"2005", "2006", "2005", "2006"}));
    TableGrid empty(kProfileCols);
    TransferProfiles(empty, orderProfiles);
    // Five rows counting row 0: the first member took the blank row, and an empty source adds
    // nothing.
    EXPECT_EQ(orderProfiles.rows(), 5);
}

} // namespace
