/*
 * Checks the list of exams offered for result entry and inquiry, and the paging behind it. The
 * fixture seeds patients, admissions, master exams and cash lines that each case either keeps or
 * drops. Each test loads the whole list through LoadWorkList or pages it through WorkListRows,
 * then checks the reference numbers, their order, the column text or the statements run.
 * StatementWork reports the plans and step counts of the statements run while it lives, and tests
 * clear it to measure one read alone. The routing tests call routeFor and examOfRow on plain
 * values, with no database.
 */
#include "data/AppError.h"
#include "results/rules/ResultWorkList.h"
#include "tests/results/ResultsFixture.h"
#include "tests/support/StatementWork.h"

#include <functional>

using namespace results;

namespace {

// Every test below starts from these seeded rows, so a change to a seed changes the expected lists
// of the tests that use it.
class WorkListTest : public ResultsTest {
protected:
    void SetUp() override
    {
        // The base setup runs before any seed, because every seed here writes through db().
        ResultsTest::SetUp();
        // insert() returns the hospital number, which the patient's admission and exams below
        // reuse.
        const QString ramos = seeds::Patient(db()).hospNum(QStringLiteral("H1")).name(QStringLiteral("RAMOS"), QStringLiteral("SOFIA")).insert();
        seeds::Admission(db()).hospNum(ramos).idNum(QStringLiteral("A1")).insert();
        const QString obrien =
            seeds::Patient(db()).hospNum(QStringLiteral("H2")).name(QStringLiteral("O'BRIEN"), QStringLiteral("PAT")).insert();
        seeds::Admission(db()).hospNum(obrien).idNum(QStringLiteral("A2")).insert();
        // The last name holds _, [, ] and %, so a search on it proves those characters are matched
        // as text and not as patterns.
        const QString under =
            seeds::Patient(db()).hospNum(QStringLiteral("H3")).name(QStringLiteral("DE_LA [CRUZ]%"), QStringLiteral("JO")).insert();
        seeds::Admission(db()).hospNum(under).idNum(QStringLiteral("A3")).insert();
        // NAVARRO has no admission and no master exam: only the cash lines below list this
        // patient.
        seeds::Patient(db()).hospNum(QStringLiteral("H4")).name(QStringLiteral("NAVARRO"), QStringLiteral("GRACE")).insert();

        // S1 takes the default department and no status. It is awaiting a result, so it is listed
        // in entry under HC.
        seeds::MasterExam(db()).hospNum(ramos).idNum(QStringLiteral("A1")).refNum(QStringLiteral("S1")).insert();
        seeds::MasterExam(db()).hospNum(ramos).idNum(QStringLiteral("A1")).department(QStringLiteral("MG"))
            .item(QStringLiteral("912")).refNum(QStringLiteral("S2")).insert();
        seeds::MasterExam(db()).hospNum(obrien).idNum(QStringLiteral("A2")).department(QStringLiteral("DT"))
            .item(QStringLiteral("921")).refNum(QStringLiteral("S3")).insert();
        // With a result id and status W, S4 is listed only in inquiry.
        seeds::MasterExam(db()).hospNum(under).idNum(QStringLiteral("A3")).department(QStringLiteral("EG"))
            .item(QStringLiteral("911")).refNum(QStringLiteral("S4")).resultId(10).status(QStringLiteral("W")).insert();
        seeds::MasterExam(db()).hospNum(obrien).idNum(QStringLiteral("A2")).refNum(QStringLiteral("S5")).resultId(9)
            .status(QStringLiteral("W")).insert();
        // Department LB is offered in the department list but lists nothing, as the access test
        // shows.
        seeds::MasterExam(db()).hospNum(obrien).idNum(QStringLiteral("A2")).department(QStringLiteral("LB"))
            .item(QStringLiteral("1001")).refNum(QStringLiteral("S6")).insert(); // no access any more
        seeds::MasterExam(db()).hospNum(obrien).idNum(QStringLiteral("A2")).refNum(QStringLiteral("S7"))
            .status(QStringLiteral("C")).insert(); // cancelled charge

        // GC0998 is the only cash line kept in entry. The next three differ from it in one way
        // each, and each is dropped.
        seeds::CashExam(db()).hospNum(QStringLiteral("H4")).idNum(QStringLiteral("V4B")).refNum(QStringLiteral("GC0998")).insert();
        seeds::CashExam(db()).hospNum(QStringLiteral("H4")).idNum(QStringLiteral("V4B")).refNum(QStringLiteral("GC0997"))
            .resultId(QStringLiteral("3")).insert(); // already linked
        seeds::CashExam(db()).hospNum(QStringLiteral("H4")).idNum(QStringLiteral("V4B")).refNum(QStringLiteral("GC0996"))
            .orNumber(QVariant()).status(QStringLiteral("0")).insert(); // not paid
        seeds::CashExam(db()).hospNum(QStringLiteral("H4")).idNum(QStringLiteral("V4B")).refNum(QStringLiteral("OP0995"))
            .insert(); // not the department's series
    }

    // Runs the one-shot load and returns the RefNum cell of each row in the order the list sorts
    // them.
    QStringList refs(const WorkListFilter& f)
    {
        const Recordset rs = LoadWorkList(f);
        QStringList out;
        for (int i = 0; i < rs.RecordCount(); ++i)
            out << rs.value(i, WorkListColumn::RefNum).toString();
        return out;
    }
    // The defaults are admission-number search with empty text and an empty department, which
    // lists every department the user may see. The user is always kUser.
    WorkListFilter filter(WorkListMode mode, SearchBy by = SearchBy::AdmissionNo, const QString& text = {},
                          const QString& department = {})
    {
        return {mode, by, text, department, kUser};
    }
};

} // namespace

// One row per case: the filter and the exact ordered references expected. An empty list means
// nothing matches.
TEST_F(WorkListTest, FiltersPickTheExamsOfEachModeAndSearch)
{
    struct Case {
        const char* why;
        WorkListFilter f;
        QStringList refs;
    };
    const WorkListMode E = WorkListMode::Entry, I = WorkListMode::Inquiry;
    // Entry sorts by last name: NAVARRO (GC0998), O'BRIEN (S3), then RAMOS (S1, S2). " A1 " is
    // trimmed before matching. "ra" matches RAMOS as a prefix, ignoring case. A lone % or _
    // matches no name. SearchBy::None ignores its text. User U2 has no access rows, so it sees
    // nothing.
    const Case cases[] = {
        {"every department, by patient name", filter(E), {"GC0998", "S3", "S1", "S2"}},
        {"inquiry", filter(I), {"S4", "S5"}},
        {"one department", filter(E, SearchBy::AdmissionNo, {}, QStringLiteral("MG")), {"S2"}},
        {"admission number", filter(E, SearchBy::AdmissionNo, QStringLiteral(" A1 ")), {"S1", "S2"}},
        {"hospital number", filter(E, SearchBy::HospitalNo, QStringLiteral("H4")), {"GC0998"}},
        {"last-name prefix", filter(E, SearchBy::LastName, QStringLiteral("ra")), {"S1", "S2"}},
        {"a quote is data", filter(E, SearchBy::LastName, QStringLiteral("O'B")), {"S3"}},
        {"% and _ and [ are data", filter(I, SearchBy::LastName, QStringLiteral("DE_LA [CRUZ]%")), {"S4"}},
        {"a % alone finds nothing", filter(E, SearchBy::LastName, QStringLiteral("%")), {}},
        {"a _ alone finds nothing", filter(E, SearchBy::LastName, QStringLiteral("_")), {}},
        {"search-by empty filters nothing", filter(I, SearchBy::None, QStringLiteral("zzz")), {"S4", "S5"}},
        {"a department without access lists nothing", filter(E, SearchBy::AdmissionNo, {}, QStringLiteral("LB")), {}},
        {"another user sees nothing", {E, SearchBy::AdmissionNo, {}, {}, QStringLiteral("U2")}, {}},
    };
    // The reason string names the failing case, since every case shares one loop.
    for (const Case& c : cases)
        EXPECT_EQ(refs(c.f), c.refs) << c.why;
}

// Checks the text of every cell of a cash-line row and two cells of a master-exam row.
TEST_F(WorkListTest, RowsCarryTheFifteenColumnsAsText)
{
    // Searching by H4 leaves only GC0998: the other H4 cash lines are linked, unpaid or of another
    // series.
    const Recordset rs = LoadWorkList(filter(WorkListMode::Entry, SearchBy::HospitalNo, QStringLiteral("H4")));
    ASSERT_EQ(rs.RecordCount(), 1);
    ASSERT_EQ(rs.columnCount(), kWorkListColumns);
    QStringList cells;
    for (int c = 0; c < kWorkListColumns; ++c)
        cells << rs.value(0, c).toString();
    // The name cell keeps the padding of last and first name as stored. The amount reads with two
    // decimals.
    EXPECT_EQ(cells, (QStringList{"NAVARRO,  GRACE  ", "GRACE", "", "HC", "", "2026-03-10 08:00:00", "846", "1", "C", "H4",
                                  "V4B", "1002", "GC0998", "", "600.00"}));
    // A2 holds S3 (no result), S5 (resulted), S6 (no access) and S7 (cancelled), so inquiry keeps
    // S5 alone.
    const Recordset inquiry = LoadWorkList(filter(WorkListMode::Inquiry, SearchBy::AdmissionNo, QStringLiteral("A2")));
    ASSERT_EQ(inquiry.RecordCount(), 1);
    EXPECT_EQ(inquiry.value(0, WorkListColumn::ResultID).toString(), QStringLiteral("9"));
    EXPECT_EQ(inquiry.value(0, WorkListColumn::Type).toString(), QStringLiteral("I"));
}

// Clearing the chosen revenue table leaves LoadWorkList nothing to read, and it must throw
// AppError instead of returning an empty list.
TEST_F(WorkListTest, WithoutAChosenRevenueThereIsNoListToRead)
{
    G.ResultMasterTable.clear();
    EXPECT_THROW(LoadWorkList(filter(WorkListMode::Entry)), AppError);
}

// The department list must hold every access row of the user, however many there are.
TEST_F(WorkListTest, TheDepartmentListHoldsEveryAccessRowByName)
{
    // Zero-padded ids and names (Z00 to Z59, ZONE 00 to ZONE 59) make text order match number
    // order, so Z59 comes last.
    for (int i = 0; i < 60; ++i)
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericAccess (UserID, RevenueID, RevenueName, Status) VALUES (?, ?, ?, 1)"),
             {kUser, QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("ZONE %1").arg(i, 2, 10, QLatin1Char('0'))});
    const auto list = LoadRevenueList(kUser);
    ASSERT_EQ(list.size(), 65u); // no fixed number of slots
    // Rows are ordered by name, so DENTAL leads the five seeded departments.
    EXPECT_EQ(list[0].name, QStringLiteral("DENTAL"));
    EXPECT_EQ(list[4].id, QStringLiteral("LB")); // its status is 0: offered, lists nothing
    EXPECT_EQ(list.back().id, QStringLiteral("Z59"));
}

namespace {

// The list read in pages of `pageSize` rows: each page's reference numbers.
QList<QStringList> pages(const WorkListFilter& f, int pageSize, std::optional<int> fewExams = std::nullopt)
{
    // The list is a cursor: each call to read moves it on, and the loop ends when read returns
    // false.
    WorkListRows rows(f, fewExams);
    QList<QStringList> out;
    bool more = true;
    while (more) {
        // Declared inside the loop, because read appends to the vector it is given, as the
        // few-exams test below shows by counting every row in one vector.
        QVector<QVector<QVariant>> page;
        more = rows.read(pageSize, page);
        QStringList refs;
        for (const auto& r : page)
            refs << r[WorkListColumn::RefNum].toString();
        // A last call may return no rows. Dropping empty pages keeps the result to the pages that
        // hold exams.
        if (!refs.isEmpty())
            out << refs;
    }
    return out;
}

// `n` patients after every other by name ("ZZ..."), with one exam each, resulted
// ("W") or awaiting ("X"), and as many paid cash lines of the department already
// linked to their results.
void addHistory(Connection& c, int n, int from)
{
    // The seeding statements below run while this guard lives.
    Connection::EmbeddedOnlySql seeding;
    // The recursive query counts x from `from` to from + n - 1. With from = 100 and n = 2000 it
    // adds Z100 to Z2099, each named ZZ<x>.
    c.Execute(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT ? UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                             "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) "
                             "SELECT 'Z' || x, 'ZZ' || x, 'ANA' FROM n"),
              {from, from + n - 1});
    // Each new patient gets one exam resulted under ResultID 1000 + x. The filter x >= from keeps
    // a second call from adding exams again for the first batch.
    c.Execute(QStringLiteral("INSERT INTO Clinical_Area..tbGenericMaster (HospNum, IDNum, TransDate, RevenueID, ItemID, "
                             "Quantity, RefNum, Amount, UserID, PatientType, ResultID, RecordStatus) "
                             "SELECT HospNum, 'V' || HospNum, '2020-01-01 08:00:00', 'HC', '846', 1, 'R' || HospNum, 660, "
                             "'1002', 'I', 1000 + CAST(substr(HospNum, 2) AS INTEGER), 'W' "
                             "FROM Patient_Data..tbMaster WHERE HospNum LIKE 'Z%' AND CAST(substr(HospNum, 2) AS INTEGER) >= ?"),
              {from});
    // GCResultID is set on each cash line, so entry must skip these lines, however many there are.
    c.Execute(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, HospNum, IdNum, RevenueID, ItemID, "
                             "Quantity, Amount, UserID, RecordStatus, ORNumber, GCResultID) "
                             "SELECT 'GC' || HospNum, '2020-01-01 08:00:00', HospNum, 'V' || HospNum, 'HC', '846', 1, 600, "
                             "'1002', '1', 'OR' || HospNum, 'C' || HospNum "
                             "FROM Patient_Data..tbMaster WHERE HospNum LIKE 'Z%' AND CAST(substr(HospNum, 2) AS INTEGER) >= ?"),
              {from});
}

} // namespace

// Checks the order of pages patient by patient and of the sort at once, and that one patient's
// exams never split across pages.
TEST_F(WorkListTest, PagesGiveEveryExamOnceInOrderAndKeepAPatientsExamsTogether)
{
    // A namesake of RAMOS, SOFIA (H1) and an exam whose hospital number has no patient.
    auto at = [](int day) { return QDateTime(QDate(2026, 3, day), QTime(8, 0)); };
    // H5 is a second RAMOS, SOFIA, so namesakes are ordered by hospital number.
    seeds::Patient(db()).hospNum(QStringLiteral("H5")).name(QStringLiteral("RAMOS"), QStringLiteral("SOFIA")).insert();
    // R1 is dated the 12th and R2 the 11th, so R2 must come before R1 within the patient.
    seeds::MasterExam(db()).hospNum(QStringLiteral("H1")).idNum(QStringLiteral("A1")).refNum(QStringLiteral("R1"))
        .resultId(21).status(QStringLiteral("W")).transDate(at(12)).insert();
    seeds::MasterExam(db()).hospNum(QStringLiteral("H1")).idNum(QStringLiteral("A1")).refNum(QStringLiteral("R2"))
        .resultId(22).status(QStringLiteral("W")).transDate(at(11)).insert();
    // R3 is dated the 1st, yet it follows H1's exams, because H5 sorts after H1.
    seeds::MasterExam(db()).hospNum(QStringLiteral("H5")).idNum(QStringLiteral("A5")).refNum(QStringLiteral("R3"))
        .resultId(23).status(QStringLiteral("W")).transDate(at(1)).insert();
    // H0 has no patient row: O1 (resulted) and O2 (awaiting) test exams without a name.
    seeds::MasterExam(db()).hospNum(QStringLiteral("H0")).idNum(QStringLiteral("A0")).refNum(QStringLiteral("O1"))
        .resultId(24).status(QStringLiteral("W")).insert();
    seeds::MasterExam(db()).hospNum(QStringLiteral("H0")).idNum(QStringLiteral("A0")).refNum(QStringLiteral("O2")).insert();

    struct Case {
        const char* why;
        WorkListFilter f;
        std::optional<int> fewExams;
        QStringList refs;
    };
    const WorkListMode E = WorkListMode::Entry, I = WorkListMode::Inquiry;
    // fewExams 0 makes the list walk patient by patient. WorkListRows::kFewExams and std::nullopt
    // give the single-sort order, in which the exam with an empty name comes first.
    const Case cases[] = {
        // Patient by patient: by name, namesakes by hospital number, a patient's exams by
        // date; an exam without its patient record after the patients.
        {"inquiry", filter(I), 0, {"S4", "S5", "R2", "R1", "R3", "O1"}},
        {"inquiry by name", filter(I, SearchBy::LastName, QStringLiteral("RAM")), 0, {"R2", "R1", "R3"}},
        {"inquiry of a department", filter(I, SearchBy::AdmissionNo, {}, QStringLiteral("HC")), 0,
         {"S5", "R2", "R1", "R3", "O1"}},
        // A few results sorted: the exam without a patient first, as its name is empty.
        {"inquiry of few results", filter(I), WorkListRows::kFewExams, {"O1", "S4", "S5", "R2", "R1", "R3"}},
        {"inquiry by admission", filter(I, SearchBy::AdmissionNo, QStringLiteral("A1")), 0, {"R2", "R1"}},
        // Awaiting exams patient by patient among the paid cash lines, the exam without
        // a patient record last; a few sorted, that exam first.
        {"entry", filter(E), 0, {"GC0998", "S3", "S1", "S2", "O2"}},
        {"entry by name", filter(E, SearchBy::LastName, QStringLiteral("NAV")), 0, {"GC0998"}},
        {"entry of a department", filter(E, SearchBy::AdmissionNo, {}, QStringLiteral("HC")), 0, {"GC0998", "S1", "O2"}},
        {"entry of few awaiting", filter(E), std::nullopt, {"O2", "GC0998", "S3", "S1", "S2"}},
    };
    for (const Case& c : cases) {
        // Each case must flatten to the same order at every page size. At size 1 a page still
        // holds both R1 and R2, so a page may exceed its size to keep a patient whole.
        for (int pageSize : {1, 2, 1000}) {
            const QList<QStringList> read = pages(c.f, pageSize, c.fewExams);
            QStringList all;
            for (const QStringList& page : read) {
                all += page;
                // RAMOS, SOFIA's two exams come in one page.
                EXPECT_EQ(page.contains(QStringLiteral("R1")), page.contains(QStringLiteral("R2"))) << c.why;
            }
            EXPECT_EQ(all, c.refs) << c.why << ", pages of " << pageSize;
        }
    }
}

// Checks that paging matches a full sort on a larger set, and that a later page's plan avoids
// sorting every awaiting exam.
TEST_F(WorkListTest, AwaitingExamsArePagedPatientByPatientWithoutSortingThemAll)
{
    // 300 patients whose names run in another order than their numbers: two in three
    // with an exam awaiting its result (one in three of those with a second, older
    // one), one in seven with a paid cash line awaiting its result; three namesakes.
    {
        Connection::EmbeddedOnlySql seeding;
        // Names are YY((x*37) % 297). For example Y1 is YY37 and Y8 is YY296, so the name order
        // differs from the number order. Y297, Y298 and Y299 repeat the names of Y0, Y1 and Y2.
        exec(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 299) "
            "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) "
            "SELECT 'Y' || x, 'YY' || ((x * 37) % 297), 'ANA' FROM n"));
        // An awaiting HC exam goes to each x with x % 3 != 0. An older MG exam goes to each x with
        // x % 9 == 1, which is one in three of those.
        exec(QStringLiteral(
            "INSERT INTO Clinical_Area..tbGenericMaster (HospNum, IDNum, TransDate, RevenueID, ItemID, Quantity, RefNum, "
            "Amount, UserID, PatientType, RecordStatus) "
            "SELECT HospNum, 'V' || HospNum, '2026-03-02 08:00:00', 'HC', '846', 1, 'Q' || HospNum, 660, '1002', 'I', 'X' "
            "FROM Patient_Data..tbMaster WHERE HospNum LIKE 'Y%' AND CAST(substr(HospNum, 2) AS INTEGER) % 3 <> 0 "
            "UNION ALL "
            "SELECT HospNum, 'V' || HospNum, '2026-03-01 08:00:00', 'MG', '912', 1, 'P' || HospNum, 660, '1002', 'I', 'X' "
            "FROM Patient_Data..tbMaster WHERE HospNum LIKE 'Y%' AND CAST(substr(HospNum, 2) AS INTEGER) % 9 = 1"));
        // An unlinked paid cash line goes to each x with x % 7 == 0, so entry mixes cash lines
        // into the patients' walk.
        exec(QStringLiteral(
            "INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, HospNum, IdNum, RevenueID, ItemID, Quantity, Amount, "
            "UserID, RecordStatus, ORNumber) "
            "SELECT 'GCY' || HospNum, '2026-03-03 08:00:00', HospNum, 'V' || HospNum, 'HC', '846', 1, 600, '1002', '1', "
            "'OR' || HospNum FROM Patient_Data..tbMaster WHERE HospNum LIKE 'Y%' "
            "AND CAST(substr(HospNum, 2) AS INTEGER) % 7 = 0"));
    }
    const WorkListFilter entry = filter(WorkListMode::Entry);
    auto flat = [](const QList<QStringList>& read) {
        QStringList all;
        for (const QStringList& page : read)
            all += page;
        return all;
    };
    // The whole list sorted at once is the order the pages must keep.
    const QStringList sorted = flat(pages(entry, 100000, 100000));
    // Guards the comparison below against passing on a nearly empty list.
    ASSERT_GT(sorted.size(), 250);
    for (int pageSize : {2, 9})
        EXPECT_EQ(flat(pages(entry, pageSize, 0)), sorted) << "pages of " << pageSize;

    // A page after the first walks the patients' names on from the last patient shown,
    // their numbers in the names' index, and never sorts every awaiting exam again.
    StatementWork work(db());
    // Two reads of 5 make the second page's statement the one whose plan is checked.
    WorkListRows rows(entry, 0);
    QVector<QVector<QVariant>> read;
    ASSERT_TRUE(rows.read(5, read));
    ASSERT_TRUE(rows.read(5, read));
    // The plan must read names from the name index and must not build a temporary sort.
    const QString plan = work.plan(QStringLiteral("CROSS JOIN ("));
    EXPECT_TRUE(plan.contains(QStringLiteral("COVERING INDEX Patient_Data__ixMasterNameHospNum"))) << qPrintable(plan);
    EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE FOR ORDER BY"))) << qPrintable(plan);
}

// Checks that a walk to the end matches the sorted order and does no extra work for patients
// beyond the last awaiting one.
TEST_F(WorkListTest, ReadToItsEndTheAwaitingExamsWalkNoNameAfterTheLastAwaitingPatients)
{
    // 200 patients with an exam awaiting its result, read patient by patient.
    {
        Connection::EmbeddedOnlySql seeding;
        // 199 is prime, so (x*37) % 199 gives each of the 200 patients a distinct name, except Y0
        // and Y199, which share YY0.
        db().Execute(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 199) "
            "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) SELECT 'Y' || x, 'YY' || ((x * 37) % 199), 'ANA' FROM n"));
        db().Execute(QStringLiteral(
            "INSERT INTO Clinical_Area..tbGenericMaster (HospNum, IDNum, TransDate, RevenueID, ItemID, Quantity, RefNum, "
            "Amount, UserID, PatientType, RecordStatus) SELECT HospNum, 'V' || HospNum, '2026-03-02 08:00:00', 'HC', '846', "
            "1, 'Q' || HospNum, 660, '1002', 'I', 'X' FROM Patient_Data..tbMaster WHERE HospNum LIKE 'Y%'"));
    }
    // An exam whose patient record is missing.
    seeds::MasterExam(db()).hospNum(QStringLiteral("H0")).idNum(QStringLiteral("A0")).refNum(QStringLiteral("O2")).insert();
    const WorkListFilter entry = filter(WorkListMode::Entry);
    // Read to its end a page at a time as the window reads it: the rows, and the most
    // work one statement of the walk did.
    auto toEnd = [&](const std::function<void(int page)>& between = {}) {
        StatementWork work(db());
        WorkListRows rows(entry, 0);
        QStringList refs;
        bool more = true;
        for (int page = 0; more; ++page) {
            QVector<QVector<QVariant>> read;
            more = rows.read(100, read);
            for (const auto& r : read)
                refs << r[WorkListColumn::RefNum].toString();
            if (between)
                between(page);
        }
        // The steps reported are those of the statements containing CROSS JOIN, the walk's
        // statements.
        return std::make_pair(refs, work.steps(QStringLiteral("CROSS JOIN")));
    };
    const auto [refs, steps] = toEnd();
    // 205 rows: the 200 seeded exams, the fixture's GC0998, S1, S2 and S3, and O2.
    ASSERT_EQ(refs.size(), 205);
    // The order of the whole list sorted at once, but for the exam whose patient record
    // is missing: last instead of first.
    QStringList sorted = this->refs(entry);
    // The single sort puts O2 first for its empty name, while the walk lists it last, so O2 is
    // moved before comparing.
    sorted.move(sorted.indexOf(QStringLiteral("O2")), sorted.size() - 1);
    EXPECT_EQ(refs, sorted);

    // 3,000 patients after the last awaiting one in the order of names: the last page
    // does not walk them.
    {
        Connection::EmbeddedOnlySql seeding;
        // The ZZ names sort after every YY name, and none of these patients has an exam.
        db().Execute(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 2999) "
                                    "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) "
                                    "SELECT 'Z' || x, 'ZZ' || x, 'BEN' FROM n"));
    }
    const auto [again, stepsAgain] = toEnd();
    EXPECT_EQ(again, refs);
    // 3,000 more patients past the end may add at most 500 steps, so the last page cannot walk
    // them.
    EXPECT_LT(stepsAgain, steps + 500) << steps << " steps, then " << stepsAgain;

    // An exam charged, while the list is read, to a patient after the last name read
    // is listed all the same.
    const auto [late, lateSteps] = toEnd([&](int page) {
        // After the second page, an exam goes to Z5, a patient past the last name read so far. The
        // walk must still reach it.
        if (page == 1)
            seeds::MasterExam(db()).hospNum(QStringLiteral("Z5")).idNum(QStringLiteral("VZ5")).refNum(QStringLiteral("LATE")).insert();
    });
    EXPECT_EQ(late.size(), refs.size() + 1);
    EXPECT_TRUE(late.contains(QStringLiteral("LATE")));
}

// For each mode, checks that the default threshold sorts once and serves later pages from memory.
TEST_F(WorkListTest, AFewExamsAreSortedOnceAndHandedOutAPageAtATime)
{
    for (const WorkListFilter& f : {filter(WorkListMode::Entry), filter(WorkListMode::Inquiry)}) {
        const int all = LoadWorkList(f).RecordCount();
        ASSERT_GT(all, 1);
        StatementWork work(db());
        WorkListRows rows(f);
        QVector<QVector<QVariant>> read;
        ASSERT_TRUE(rows.read(1, read));
        // The pages after the first run no statement.
        work.clear();
        while (rows.read(1, read)) {
        }
        // The test takes -1 as no statement touching tbGenericMaster having run.
        EXPECT_EQ(work.steps(QStringLiteral("tbGenericMaster")), -1) << modeName(f.mode).toStdString();
        // read appended every page to one vector, so its size equals the one-shot count.
        EXPECT_EQ(read.size(), all);
    }
}

// Checks that the first page's cost stays flat as the resulted history grows, and that exams added
// mid-read are listed.
TEST_F(WorkListTest, TheListIsReadAsItScrollsWhateverTheHistory)
{
    addHistory(db(), 20, 0);
    const WorkListFilter inquiry = filter(WorkListMode::Inquiry);
    StatementWork work(db());
    auto firstPage = [&] {
        work.clear();
        // Threshold 0 forces the walk, since 2,000 resulted exams would otherwise decide how the
        // list is read.
        WorkListRows rows(inquiry, 0); // patient by patient whatever the count
        QVector<QVector<QVariant>> page;
        EXPECT_TRUE(rows.read(2, page));
        return work.steps(QStringLiteral("tbGenericMaster"));
    };
    const int small = firstPage();
    // Adds Z100 to Z2099, about a hundred times the first history.
    addHistory(db(), 2000, 100);
    const int large = firstPage();
    // A hundred times the history: the first page costs about the same.
    EXPECT_LT(large, small + 500) << small << " steps, then " << large;

    // What was not read yet is read when the list reaches it.
    WorkListRows rows(inquiry);
    QVector<QVector<QVariant>> read;
    rows.read(1, read);
    seeds::MasterExam(db()).hospNum(QStringLiteral("Z5")).idNum(QStringLiteral("VZ5")).refNum(QStringLiteral("LATE"))
        .resultId(99).status(QStringLiteral("W")).insert();
    while (rows.read(500, read)) {
    }
    const bool late = std::any_of(read.begin(), read.end(),
                                  [](const auto& r) { return r[WorkListColumn::RefNum].toString() == QStringLiteral("LATE"); });
    EXPECT_TRUE(late);
}

// Checks that entry's cost on the cash table stays flat while the linked cash lines grow from 20
// to 2,020.
TEST_F(WorkListTest, EntryReadsOnlyTheCashLinesAwaitingAResult)
{
    addHistory(db(), 20, 0);
    StatementWork work(db());
    auto entry = [&] {
        work.clear();
        // Four rows each time: the linked history lines never enter the entry list.
        EXPECT_EQ(LoadWorkList(filter(WorkListMode::Entry)).RecordCount(), 4);
        return work.steps(QStringLiteral("tbCashAssessment"));
    };
    const int small = entry();
    addHistory(db(), 2000, 100);
    const int large = entry();
    EXPECT_LT(large, small + 500) << small << " steps, then " << large;
}

// Checks that the sorting statement reads patient names through the covering index, not the
// table's key.
TEST_F(WorkListTest, ExamsSortedByNameReadTheNamesFromTheIndexThatHoldsThem)
{
    // Each exam's patient is looked up before the sort: by hospital number in the index
    // that holds the names, never through the key and then the patient's row.
    struct Case {
        const char* why;
        WorkListFilter f;
        int rows;
    };
    const Case cases[] = {
        {"entry", filter(WorkListMode::Entry), 4},
        {"entry by name", filter(WorkListMode::Entry, SearchBy::LastName, QStringLiteral("RAM")), 2},
        {"inquiry of few results", filter(WorkListMode::Inquiry), 2},
    };
    for (const Case& c : cases) {
        StatementWork work(db());
        EXPECT_EQ(LoadWorkList(c.f).RecordCount(), c.rows) << c.why;
        const QString plan = work.plan(QStringLiteral("ORDER BY"));
        // The plan must not use the automatic key index of the patient table.
        EXPECT_FALSE(plan.contains(QStringLiteral("sqlite_autoindex_Patient_Data__tbMaster"))) << c.why << "\n"
                                                                                               << qPrintable(plan);
        // Plan lines naming M are the patient lookups. There must be at least one, and each must
        // use the covering index.
        const QStringList patients = plan.split(u'\n').filter(QStringLiteral(" M "));
        EXPECT_FALSE(patients.isEmpty()) << c.why;
        for (const QString& line : patients)
            EXPECT_TRUE(line.contains(QStringLiteral("COVERING INDEX Patient_Data__ixMasterHospNumName"))) << c.why << "\n"
                                                                                                         << qPrintable(plan);
    }
}

// Departments and items are matched exactly. "hc", "846 " and empty values fall to Dental, while
// EG goes to EarCare whatever its item.
TEST(WorkListRouting, EachExamGoesToItsWindow)
{
    struct Case {
        const char* department;
        const char* item;
        ResultWindowKind kind;
    };
    const Case cases[] = {
        {"HC", "846", ResultWindowKind::EarCare}, {"HC", "847", ResultWindowKind::EarCare},
        {"HC", "848", ResultWindowKind::Dental},  {"EG", "911", ResultWindowKind::EarCare},
        {"EG", "", ResultWindowKind::EarCare},    {"MG", "912", ResultWindowKind::Emg},
        {"DT", "921", ResultWindowKind::Dental},  {"hc", "846", ResultWindowKind::Dental},
        {"HC", "846 ", ResultWindowKind::Dental}, {"", "", ResultWindowKind::Dental},
    };
    for (const Case& c : cases)
        EXPECT_EQ(routeFor(QString::fromLatin1(c.department), QString::fromLatin1(c.item)), c.kind)
            << c.department << "/" << c.item;
}

// examOfRow trims the cells: " S4 " becomes S4, and " RAMOS,  SOFIA  " keeps its inner double
// space. Entry always makes a NEW result that is not in edit mode. Inquiry takes the stored
// ResultID 10 and edits it.
TEST(WorkListRouting, AnExamIsNewInEntryAndItsStoredNumberInInquiry)
{
    const QStringList row{" RAMOS,  SOFIA  ", "SOFIA", "", "EG", "ROUTINE EEG", "2026-03-10 08:00:00", "911", "1", "I",
                          "H1 ", " A1", "1002", " S4 ", "10", "2640.00"};
    const ResultExam entry = examOfRow(row, WorkListMode::Entry);
    EXPECT_EQ(entry.resultId, QStringLiteral("NEW"));
    EXPECT_FALSE(entry.editMode);
    EXPECT_EQ(entry.refNum, QStringLiteral("S4"));
    EXPECT_EQ(entry.hospNum, QStringLiteral("H1"));
    EXPECT_EQ(entry.idNum, QStringLiteral("A1"));
    EXPECT_EQ(entry.department, QStringLiteral("EG"));
    EXPECT_EQ(entry.amount, QStringLiteral("2640.00"));
    EXPECT_EQ(entry.patientName, QStringLiteral("RAMOS,  SOFIA"));
    const ResultExam inquiry = examOfRow(row, WorkListMode::Inquiry);
    EXPECT_EQ(inquiry.resultId, QStringLiteral("10"));
    EXPECT_TRUE(inquiry.editMode);
}
