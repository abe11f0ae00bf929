/*
 * Tests how ResultBookkeeping saves a result: which database steps each result window kind runs,
 * in what order, what it returns and what it leaves behind when a step fails. The tests also cover
 * the ear-care result rules. SaveTrail hooks into a save in two ways. It wraps three registered
 * procedures in ProcRegistry and installs a statement observer on Connection. Each step's name
 * goes into steps, and a DbError is thrown at the step named when the trail was built. Its
 * destructor puts both hooks back. BookkeepingTest seeds one charged exam and one cash exam;
 * configOf gives the dental window its own numbering, which reports into whichever trail m_trail
 * points at during a save.
 */
#include "data/AppError.h"
#include "data/DbError.h"
#include "results/rules/EarCareResult.h"
#include "results/rules/ResultBookkeeping.h"
#include "tests/results/ResultsFixture.h"

using namespace results;

namespace {

/// Which of the save's steps ran, in order: "number" (the next result number),
/// "result" (the window's own statement), "insert" (master insertion), "link" (cash
/// assessment), "update" (master update), "audit". A step named in `failAt` throws a
/// database error instead of running.
class SaveTrail {
public:
    // The three procedures are wrapped first. The trail then chains onto the observer already
    // installed and keeps it in m_previous, so an outer observer still sees every statement and
    // the destructor can restore it.
    explicit SaveTrail(QString failAt = {}) : m_failAt(std::move(failAt))
    {
        wrap(QStringLiteral("Clinical_Area..spGeneric_MasterInsertion"), QStringLiteral("insert"));
        wrap(QStringLiteral("Clinical_Area..spGeneric_UpdateMaster"), QStringLiteral("update"));
        wrap(QStringLiteral("Clinical_Area..spSaveUserLogs"), QStringLiteral("audit"));
        // "number" and "link" are plain statements, not registered procedures, so only the
        // observer can see them. The next-number read is recognised by its UPDLOCK hint, and the
        // cash link by its UPDATE on tbCashAssessment. An injected failure at either one is thrown
        // from inside this observer.
        m_previous = Connection::setStatementObserver([this](const QString& sql) {
            if (m_previous)
                m_previous(sql);
            if (sql.contains(QStringLiteral("UPDLOCK")))
                step(QStringLiteral("number"));
            else if (sql.startsWith(QStringLiteral("UPDATE Billing..tbCashAssessment")))
                step(QStringLiteral("link"));
        });
    }
    // The wrappers capture this, so they must leave the registry before the trail dies. Otherwise
    // a later call to one of these procedures would reach a destroyed trail. m_saved holds the
    // procedures exactly as they were found.
    ~SaveTrail()
    {
        Connection::setStatementObserver(m_previous);
        for (const auto& [name, fn] : m_saved)
            ProcRegistry::add(name, fn);
    }

    // The name is recorded before the failure check, so a step that throws is always the last
    // entry of steps. AFailureAtAnyStepLeavesNothingWritten depends on this.
    void step(const QString& name)
    {
        steps << name;
        if (name == m_failAt)
            throw DbError(name, QStringLiteral("injected failure at ") + name);
    }
    // "result" is recorded before the save procedure runs, so a failure injected there happens
    // before the window's statement writes anything. The returned writer calls
    // sp_Save_tbOAEREsults with the id it is given and fixed field values.
    WriteResult writer()
    {
        return [this](Connection& c, const QString& id) {
            step(QStringLiteral("result"));
            c.CallProc(QStringLiteral("Clinical_Area..sp_Save_tbOAEREsults"),
                       {id, QStringLiteral("G1"), QStringLiteral("H"), QStringLiteral("I"), QStringLiteral("846"),
                        QStringLiteral("105"), QStringLiteral("A01"), QStringLiteral("1"), QStringLiteral("0"),
                        QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("ok")});
        };
    }

    QStringList steps;

private:
    // ProcRegistry::find is dereferenced unchecked, so each wrapped procedure must already be
    // registered. The original is kept twice, in m_saved and inside the wrapper, so the wrapper
    // can still reach it once its own registry entry has taken the original's place.
    void wrap(const QString& proc, const QString& name)
    {
        const ProcStandIn original = *ProcRegistry::find(proc);
        m_saved.emplace_back(proc, original);
        ProcRegistry::add(proc, [this, original, name](Connection& c, const QVariantList& args) {
            step(name);
            return original(c, args);
        });
    }

    // The step name at which step throws a DbError instead of recording and continuing.
    QString m_failAt;
    // The observer that was installed before this trail; it is called first for every statement
    // and restored on destruction.
    Connection::StatementObserver m_previous;
    // Each wrapped procedure name with the function that was registered under it before wrapping.
    std::vector<std::pair<QString, ProcStandIn>> m_saved;
};

class BookkeepingTest : public ResultsTest {
protected:
    // A charged in-patient exam and a paid cash exam of the department, awaiting results.
    void SetUp() override
    {
        ResultsTest::SetUp();
        charged.hospNum = seeds::Patient(db()).name(QStringLiteral("RAMOS"), QStringLiteral("SOFIA")).insert();
        charged.idNum = seeds::Admission(db()).hospNum(charged.hospNum).insert();
        seeds::MasterExam(db()).hospNum(charged.hospNum).idNum(charged.idNum).department(QStringLiteral("EG"))
            .item(QStringLiteral("911")).refNum(QStringLiteral("G000101C")).insert();
        // "NEW" marks an exam that holds no result yet. The cases that save a stored result again
        // replace it with a number.
        charged.resultId = QStringLiteral("NEW");
        charged.patientType = QStringLiteral("I");
        charged.room = QStringLiteral("305");
        charged.itemId = QStringLiteral("911");
        charged.amount = QStringLiteral("2640.00");
        // The padding is deliberate. The save still finds the seeded master row by the bare
        // reference, and that row is the one the second test sees updated. The audit test expects
        // the slip with its spaces kept.
        charged.refNum = QStringLiteral(" G000101C ");
        charged.department = QStringLiteral("EG");
        charged.readerId = QStringLiteral("105");
        charged.lastName = QStringLiteral("RAMOS");
        charged.firstName = QStringLiteral("SOFIA");
        charged.employeeCode = kUser;

        // The cash header starts as a copy, so the reader, the user and the "NEW" result id are
        // shared. Only the fields that differ are set after this.
        cash = charged;
        cash.hospNum = seeds::Patient(db()).name(QStringLiteral("NAVARRO"), QStringLiteral("GRACE")).insert();
        cash.idNum = cash.hospNum + QStringLiteral("B");
        seeds::CashExam(db()).hospNum(cash.hospNum).idNum(cash.idNum).refNum(QStringLiteral("GC0998")).insert();
        cash.patientType = QStringLiteral("C");
        cash.room = QString();
        cash.itemId = QStringLiteral("846");
        cash.amount = QStringLiteral("600.00");
        cash.refNum = QStringLiteral("GC0998 ");
        cash.department = QStringLiteral("HC");
        cash.lastName = QStringLiteral("NAVARRO");
        cash.firstName = QStringLiteral("GRACE");
    }

    // Only the dental window gets its own numbering: it always returns 41 and reports a "number"
    // step when a trail is set. The other kinds use bookkeepingFor unchanged.
    BookkeepingConfig configOf(ResultWindowKind kind)
    {
        BookkeepingConfig c = bookkeepingFor(kind);
        if (kind == ResultWindowKind::Dental)
            c.ownNextId = [this](Transaction&) {
                if (m_trail)
                    m_trail->step(QStringLiteral("number"));
                return qlonglong(41);
            };
        return c;
    }

    // Everything a save may write.
    QString written()
    {
        // Summarises every table a save may touch in one string, so a failed or refused save can
        // be checked by comparing it with a copy taken before. The COALESCE calls keep rows with a
        // null status or null result id visible.
        return QStringLiteral("results %1, master %2, linked %3, logs %4")
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbOAEResults")))
            .arg(text(QStringLiteral("SELECT GROUP_CONCAT(COALESCE(RecordStatus, '') || '/' || COALESCE(ResultID, ''), ',') "
                                     "FROM Clinical_Area..tbGenericMaster")))
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE GCResultID IS NOT NULL")))
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs")));
    }

    ResultHeader charged, cash;
    SaveTrail* m_trail = nullptr;
};

} // namespace

// Each case names a window kind and an exam. It gives the exact step list and the id that save
// must return. For "again", the header's " 7 " comes back trimmed as "7", and only the window's
// own statement runs.
TEST_F(BookkeepingTest, EachWindowTakesItsStepsInOrder)
{
    struct Case {
        ResultWindowKind kind;
        const char* exam; // "charged", "cash" or "again" (a saved result saved again)
        QStringList steps;
        const char* id;
    };
    const QStringList chargedSteps{"number", "result", "update"};
    const QStringList cashSteps{"number", "result", "insert", "link", "update"};
    const QStringList againSteps{"result"};
    // The template and dental windows add the audit line as their last step.
    auto audited = [](QStringList s) { return s << QStringLiteral("audit"); };
    const Case cases[] = {
        {ResultWindowKind::EarCare, "charged", chargedSteps, "0"},
        {ResultWindowKind::EarCare, "cash", cashSteps, "0"},
        {ResultWindowKind::EarCare, "again", againSteps, "7"},
        {ResultWindowKind::Emg, "charged", chargedSteps, "0"},
        {ResultWindowKind::Eeg, "cash", cashSteps, "0"},
        {ResultWindowKind::Standard, "charged", chargedSteps, "1"},
        {ResultWindowKind::Standard, "cash", cashSteps, "1"},
        {ResultWindowKind::Template, "charged", audited(chargedSteps), "1"},
        {ResultWindowKind::Template, "cash", audited(cashSteps), "1"},
        {ResultWindowKind::Template, "again", audited(againSteps), "7"},
        {ResultWindowKind::Dental, "cash", audited(cashSteps), "41"},
        {ResultWindowKind::Dental, "again", audited(againSteps), "7"},
    };
    for (const Case& c : cases) {
        const QString exam = QString::fromLatin1(c.exam);
        SCOPED_TRACE(QStringLiteral("window %1, %2").arg(int(c.kind)).arg(exam).toStdString());
        Transaction undo(db()); // every case starts from the same rows
        // "again" starts from the charged header, and only its result id changes.
        ResultHeader h = exam == QLatin1String("cash") ? cash : charged;
        if (exam == QLatin1String("again"))
            h.resultId = QStringLiteral(" 7 ");
        // The trail is declared after undo, so it is destroyed first and restores the registry
        // before the rows are rolled back. m_trail points at it only around the save, so dental
        // numbering reports into this case's trail.
        SaveTrail trail;
        m_trail = &trail;
        EXPECT_EQ(ResultBookkeeping(configOf(c.kind)).save(h, trail.writer()), QString::fromLatin1(c.id));
        m_trail = nullptr;
        EXPECT_EQ(trail.steps, c.steps);
    }
}

TEST_F(BookkeepingTest, AFirstSaveMovesTheExamFromAwaitingToHoldingItsResult)
{
    // A charged EEG exam is booked under EEG; the cash exam gets its master row under its
    // own department, with the reader as the doctor, the server's date and the amount.
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericMaster (RevenueID, ResultID, RecordStatus) VALUES ('HC', 9, 'W')"));
    const ResultBookkeeping earCare(ResultWindowKind::EarCare);
    SaveTrail trail;
    EXPECT_EQ(earCare.save(charged, trail.writer()), QStringLiteral("10"));
    EXPECT_EQ(text(QStringLiteral("SELECT RecordStatus || '/' || ResultID FROM Clinical_Area..tbGenericMaster "
                                  "WHERE RefNum = 'G000101C'")),
              QStringLiteral("W/10"));

    EXPECT_EQ(earCare.save(cash, trail.writer()), QStringLiteral("11"));
    // The cash exam's new master row takes its quantity of 1 and its amount of 600 from the
    // header's "600.00". Its doctor is the reader code 105.
    EXPECT_EQ(text(QStringLiteral("SELECT RevenueID || '/' || RecordStatus || '/' || ResultID || '/' || Quantity || '/' || "
                                  "Amount || '/' || DoctorID || '/' || PatientType || '/' || TransDate || '/' || UserID "
                                  "FROM Clinical_Area..tbGenericMaster WHERE RefNum = 'GC0998'")),
              QStringLiteral("HC/W/11/1/600/105/C/2026-03-10 10:00:00/U1"));
    EXPECT_EQ(text(QStringLiteral("SELECT GCResultID FROM Billing..tbCashAssessment WHERE RefNum = 'GC0998'")),
              QStringLiteral("11"));
}

TEST_F(BookkeepingTest, NumbersAreComparedAsNumbers)
{
    // Results 9 and 10 already exist. Compared as text, "9" would sort above "10" and the save
    // would be given 10 again; compared as numbers, the highest is 10 and the next is 11.
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericMaster (RevenueID, ResultID, RecordStatus) "
                        "VALUES ('HC', 9, 'W'), ('HC', 10, 'W')"));
    SaveTrail trail;
    EXPECT_EQ(ResultBookkeeping(ResultWindowKind::Standard).save(charged, trail.writer()), QStringLiteral("11"));
}

TEST_F(BookkeepingTest, AFailureAtAnyStepLeavesNothingWritten)
{
    const QString before = written();
    // The template window on the cash exam runs all six steps, so each one gets a failure injected
    // in turn. Every save must throw, record the failing step last, leave the tables as they were
    // and close its transaction.
    for (const char* step : {"number", "result", "insert", "link", "update", "audit"}) {
        SCOPED_TRACE(step);
        SaveTrail trail{QString::fromLatin1(step)};
        m_trail = &trail;
        EXPECT_THROW(ResultBookkeeping(configOf(ResultWindowKind::Template)).save(cash, trail.writer()), DbError);
        m_trail = nullptr;
        EXPECT_EQ(trail.steps.last(), QString::fromLatin1(step));
        EXPECT_EQ(written(), before);
        // No transaction may stay open after the throw, even when the failure comes from inside
        // the statement observer.
        EXPECT_EQ(db().transactionDepth(), 0);
    }
}

TEST_F(BookkeepingTest, AnAmountThatIsNoNumberIsRefusedBeforeAnyWrite)
{
    const QString before = written();
    // The letter O is used in place of the zeros, so the amount cannot be read as a number. The
    // refusal must come as an AppError before any step is recorded.
    cash.amount = QStringLiteral("6OO.00");
    SaveTrail trail;
    EXPECT_THROW(ResultBookkeeping(ResultWindowKind::EarCare).save(cash, trail.writer()), AppError);
    EXPECT_TRUE(trail.steps.isEmpty());
    EXPECT_EQ(written(), before);
}

TEST_F(BookkeepingTest, ASecondFirstSaveOfTheSameExamIsRefusedAndRolledBack)
{
    // Two workstations opened the same exam: the second save finds it holding a result.
    SaveTrail trail;
    // The first save moves the exam out of awaiting. The same header, still "NEW", then finds the
    // exam already holding a result.
    EXPECT_EQ(ResultBookkeeping(ResultWindowKind::EarCare).save(charged, trail.writer()), QStringLiteral("0"));
    const QString after = written();
    // The refusal is a DbError, and written() matches the state after the first save, so the
    // second save's partial work is rolled back.
    EXPECT_THROW(ResultBookkeeping(ResultWindowKind::EarCare).save(charged, trail.writer()), DbError);
    EXPECT_EQ(written(), after);
}

TEST_F(BookkeepingTest, TheAuditLineNamesThePatientAndTheSlipAsTyped)
{
    SaveTrail trail;
    ResultBookkeeping(ResultWindowKind::Template).save(charged, trail.writer());
    // The department code in the log is not the header's "EG". The remark keeps the slip's own
    // spaces: " G000101C " shows as "(  G000101C  )", with one more space added on each side.
    EXPECT_EQ(text(QStringLiteral("SELECT DepartmentCode || '|' || UserID || '|' || Remarks FROM Clinical_Area..tbGenericUserLogs")),
              QStringLiteral("GC|U1|Result Entry for Patient : RAMOS, SOFIA(  G000101C  ); "));
}

TEST_F(BookkeepingTest, EarCareResultRoundTripsWithItsComment)
{
    OaeResult r;
    r.readerId = QStringLiteral("105");
    r.audiometristId = QStringLiteral("A02");
    r.firstRight = true;
    r.firstLeft = false;
    // The quote, percent sign, brackets and underscore check that the comment is stored and read
    // back character for character.
    r.comment = QStringLiteral("Mother's consent; 100% [done]_");
    EXPECT_FALSE(CheckEarCareResult(r));
    const QString id = SaveEarCareResult(charged, r);
    const std::optional<OaeResult> back = LoadEarCareResult(id);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->comment, r.comment);
    EXPECT_EQ(back->readerName, QStringLiteral("DR. TAN,GRACE UY"));
    EXPECT_EQ(back->audiometristName, QStringLiteral("BENJIE T. SALCEDO"));
    EXPECT_EQ(back->firstRight, std::optional<bool>(true));
    EXPECT_EQ(back->firstLeft, std::optional<bool>(false));
    EXPECT_EQ(back->secondRight, std::optional<bool>(false)); // neither chosen is stored as REFER
    EXPECT_EQ(back->verifiedDate, QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    // An id with no stored result gives an empty optional rather than a default result.
    EXPECT_FALSE(LoadEarCareResult(QStringLiteral("999")).has_value());

    // A stored flag that is neither PASS nor REFER leaves both options unchosen.
    exec(QStringLiteral("UPDATE Clinical_Area..tbOAEResults SET SecondLeftEar = NULL"));
    EXPECT_FALSE(LoadEarCareResult(id)->secondLeft.has_value());
}

TEST_F(BookkeepingTest, EarCareRequiresAReaderOnFileAndAStaffMember)
{
    struct Case {
        const char* reader;
        const char* staff;
        const char* focus; // the box to correct; empty when nothing is refused
        const char* message;
    };
    const Case cases[] = {
        {"", "A01", "txtReaderId", "Please fill up the required information."},
        {"105", " ", "txtAudioID", "Please fill up the required information."},
        {"999", "A01", "txtReaderId", "Invalid Doctor's ID. Please try again."},
        {"105' OR '1'='1", "A01", "txtReaderId", "Invalid Doctor's ID. Please try again."},
        {"105", "A01", "", ""},
    };
    for (const Case& c : cases) {
        OaeResult r;
        r.readerId = QString::fromLatin1(c.reader);
        r.audiometristId = QString::fromLatin1(c.staff);
        // value_or gives an empty Refusal when nothing is refused, so the accepted case is checked
        // against an empty focus and an empty message.
        const data::Refusal refusal = CheckEarCareResult(r).value_or(data::Refusal{});
        EXPECT_EQ(refusal.focus, QString::fromLatin1(c.focus)) << c.reader << " / " << c.staff;
        EXPECT_EQ(refusal.message, QString::fromLatin1(c.message));
    }
}
