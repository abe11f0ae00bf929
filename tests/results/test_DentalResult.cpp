#include "data/AppError.h"
#include "data/DbError.h"
#include "results/rules/DentalResult.h"
#include "tests/results/ResultsFixture.h"
#include "tests/support/StatementWork.h"

using namespace results;
using namespace dental;

namespace {

/// A dental exam charged to an in-patient and one assessed for a cash patient, both
/// awaiting their results.
class DentalResultTest : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        // The charged patient's name has an apostrophe, so quoting in the audit and in lookups is
        // exercised.
        charged.hospNum = seeds::Patient(db()).name(QStringLiteral("O'BRIEN"), QStringLiteral("PATRICK")).insert();
        charged.idNum = seeds::Admission(db()).hospNum(charged.hospNum).insert();
        seeds::MasterExam(db()).hospNum(charged.hospNum).idNum(charged.idNum).department(QStringLiteral("DT"))
            .item(QStringLiteral("922")).refNum(QStringLiteral("G000093C")).insert();
        // "NEW" is the header value that marks a result with no number yet.
        charged.resultId = QStringLiteral("NEW");
        charged.patientType = QStringLiteral("I");
        charged.room = QStringLiteral("305");
        charged.itemId = QStringLiteral("922");
        charged.amount = QStringLiteral("1000.00");
        charged.refNum = QStringLiteral("G000093C");
        charged.department = QStringLiteral("DT");
        charged.lastName = QStringLiteral("O'BRIEN");
        charged.firstName = QStringLiteral("PATRICK");
        charged.employeeCode = kUser;

        // cash starts as a copy of charged, so it keeps the department, "NEW" and the user, and
        // only the fields below differ.
        cash = charged;
        cash.hospNum = seeds::Patient(db()).name(QStringLiteral("SORIANO"), QStringLiteral("LIZA")).insert();
        // The cash exam is stored under the hospital number plus "B".
        cash.idNum = cash.hospNum + QStringLiteral("B");
        seeds::CashExam(db()).hospNum(cash.hospNum).idNum(cash.idNum).department(QStringLiteral("DT"))
            .item(QStringLiteral("921")).refNum(QStringLiteral("GC0999")).amount(800).insert();
        cash.patientType = QStringLiteral("C");
        cash.room = QString();
        cash.itemId = QStringLiteral("921");
        cash.amount = QStringLiteral("800.00");
        // The trailing space is kept on purpose: the master insertion gets "GC0999" trimmed, while
        // the audit remark keeps the untrimmed slip.
        cash.refNum = QStringLiteral("GC0999 ");
        cash.lastName = QStringLiteral("SORIANO");
        cash.firstName = QStringLiteral("LIZA");
    }

    /// A value for every place of the record, each different: texts with apostrophes,
    /// blanks, non-Latin letters and one of 500 characters; dates as typed; ticks in a
    /// pattern that ticks both, one or neither box of a pair.
    static DentalValues everyValue(const QString& salt = QString())
    {
        // Values follow the order of record(), and i counts items of every kind, so each pattern
        // depends on overall position. For example, a date at i=7 is "08/08/2007", and a flag is
        // "1" at i=0, 3, 5 or 15 but "0" at i=1.
        DentalValues out;
        int i = 0;
        for (const Item& item : record()) {
            switch (item.kind) {
            case Kind::Flag: out.push_back(i % 3 == 0 || i % 5 == 0 ? QStringLiteral("1") : QStringLiteral("0")); break;
            case Kind::Date:
                out.push_back(QStringLiteral("%1/%2/20%3").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(i % 100, 2, 10, QLatin1Char('0')));
                break;
            case Kind::Text:
                // Tested first because 200 % 4 == 0 would otherwise take the apostrophe pattern.
                if (i == 200)
                    out.push_back(QString(500, QLatin1Char('M')) + salt);
                else if (i % 4 == 0)
                    out.push_back(QStringLiteral(" d%1' %2").arg(i).arg(salt));
                else if (i % 4 == 1)
                    out.push_back(QStringLiteral("ñ歯%1 ' ; --%2").arg(i).arg(salt));
                else
                    out.push_back(QStringLiteral("%1%2").arg(item.column, salt));
                // salt is added only to texts. Flags and dates stay the same when a salt is given.
                break;
            }
            ++i;
        }
        return out;
    }

    QString column(const QString& name, const QString& resultId)
    {
        // name is spliced into the SQL, so callers pass only column names written in the test.
        return text(QStringLiteral("SELECT %1 FROM Clinical_Area..tbDentalTeethResults WHERE ResultID = ?").arg(name), {resultId});
    }

    // Everything a save may write.
    QString written()
    {
        // Counts dental rows and lists each master row's status/result pair. It also counts linked
        // assessments and audit rows, so any stray write changes the string.
        return QStringLiteral("dental %1, master %2, linked %3, logs %4")
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbDentalTeethResults")))
            .arg(text(QStringLiteral("SELECT GROUP_CONCAT(COALESCE(RecordStatus, '') || '/' || COALESCE(ResultID, ''), ',') "
                                     "FROM Clinical_Area..tbGenericMaster")))
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE GCResultID IS NOT NULL")))
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs")));
    }

    // charged and cash are rebuilt by SetUp before each test.
    ResultHeader charged, cash;
};

} // namespace

TEST_F(DentalResultTest, EveryValueOfTheRecordComesBackAsSaved)
{
    const DentalValues values = everyValue();
    const QString id = SaveDentalRecord(charged, QStringLiteral("922"), values);
    // The dental table starts empty, so the first new result is numbered 1.
    EXPECT_EQ(id, QStringLiteral("1"));
    const std::optional<DentalRecordData> back = LoadDentalRecord(charged.hospNum, charged.idNum, id);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->values.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(back->values[i], values[i]) << record()[i].column.toStdString();
    EXPECT_EQ(back->verifiedDate, QStringLiteral("03/10/2026 10:00:00 AM"));

    // The columns the hospital's table spells oddly hold their own values.
    const auto valueOf = [&](const char* name) {
        for (size_t i = 0; i < record().size(); ++i)
            if (record()[i].column == QLatin1String(name))
                return values[i];
        return QString();
    };
    for (const char* name : {"iiiOtwo", "ivTFOur", "iiFourtyEight", "CarriesFillingP3", "CariesFillingT3", "isBreatFeedYES",
                             "OtherAllergies", "DFandDMFTeethT6"})
        EXPECT_EQ(column(QString::fromLatin1(name), id), valueOf(name)) << name;
    EXPECT_EQ(text(QStringLiteral("SELECT HospNum || '|' || IDNum || '|' || RevenueID || '|' || ItemID || '|' || RefNum "
                                  "FROM Clinical_Area..tbDentalTeethResults")),
              charged.hospNum + u'|' + charged.idNum + QStringLiteral("|DT|922|G000093C"));

    // Saved again under its number, the one row takes the changes.
    ResultHeader again = charged;
    // The padded " 1 " still reaches row 1, so the save trims the number before looking it up.
    again.resultId = QStringLiteral(" 1 ");
    // Only the texts gain "+". Ticks and dates repeat, so the load must return the texts from the
    // second save.
    const DentalValues changed = everyValue(QStringLiteral("+"));
    EXPECT_EQ(SaveDentalRecord(again, QStringLiteral("922"), changed), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbDentalTeethResults")), 1);
    EXPECT_EQ(LoadDentalRecord(charged.hospNum, charged.idNum, id)->values, changed);

    // Another patient's keys, or a number never saved, load nothing.
    EXPECT_FALSE(LoadDentalRecord(cash.hospNum, charged.idNum, id).has_value());
    EXPECT_FALSE(LoadDentalRecord(charged.hospNum, charged.idNum, QStringLiteral("2")).has_value());
}

TEST_F(DentalResultTest, NullColumnsLoadAsEmptyTextsAndClearTicks)
{
    const QString id = SaveDentalRecord(charged, QStringLiteral("922"), everyValue());
    // NULL is set in a text, a flag, an age and a date, and one tick is cleared to 0, all straight
    // in the table.
    exec(QStringLiteral("UPDATE Clinical_Area..tbDentalTeethResults SET iOtwo = NULL, isDiabetic = NULL, "
                        "isDentalCavitiesNO1 = 0, AGE2 = NULL, iDate = NULL"));
    const DentalRecordData back = *LoadDentalRecord(charged.hospNum, charged.idNum, id);
    const auto valueOf = [&](const char* name) {
        for (size_t i = 0; i < record().size(); ++i)
            if (record()[i].column == QLatin1String(name))
                return back.values[i];
        return QStringLiteral("?");
    };
    EXPECT_EQ(valueOf("iOtwo"), QString());
    EXPECT_EQ(valueOf("AGE2"), QString());
    EXPECT_EQ(valueOf("iDate"), QString());
    // A NULL flag loads as a cleared tick "0", not as an empty text.
    EXPECT_EQ(valueOf("isDiabetic"), QStringLiteral("0"));
    EXPECT_EQ(valueOf("isDentalCavitiesNO1"), QStringLiteral("0"));
}

TEST_F(DentalResultTest, NewResultsAreNumberedFromTheAllDigitNumbersOfTheDentalTable)
{
    struct Case {
        QStringList stored;
        const char* next;
    };
    // Only IDs made of digits alone are counted. "0012" counts as 12, so the next is 13, while
    // "1e3", " 40", "-50" and "3.5" are skipped. "1234567890" is skipped as too long, leaving 8,
    // so the next is 9.
    const Case cases[] = {
        {{}, "1"},
        {{"7", "12", "A5"}, "13"},
        {{"7", "1e3", " 40", "-50", "3.5", "0012"}, "13"}, // none of the others is digits alone
        {{"1234567890", "8"}, "9"},                       // too long for a result number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.join(u',').toStdString());
        // Each case expects to see only its own rows, so undo must discard them when the loop
        // moves on.
        Transaction undo(db());
        for (const QString& id : c.stored)
            exec(QStringLiteral("INSERT INTO Clinical_Area..tbDentalTeethResults (HospNum, IDNum, ResultID) VALUES ('X', 'Y', ?)"),
                 {id});
        EXPECT_EQ(QString::number(GetNextDentalResultID(undo)), QString::fromLatin1(c.next));
    }
    // Never outside a save's transaction.
    Transaction done(db());
    done.commit();
    // A committed transaction is refused with DbError rather than read outside a save.
    EXPECT_THROW(GetNextDentalResultID(done), DbError);
}

TEST_F(DentalResultTest, TheNextNumberIsFoundWithoutReadingEveryRecord)
{
    StatementWork work(db());
    auto next = [&](int records) {
        {
            // Only rows past the current count are inserted, so the second call adds 2980 to the
            // first 20.
            Connection::EmbeddedOnlySql seeding;
            exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                                "INSERT INTO Clinical_Area..tbDentalTeethResults (HospNum, IDNum, ResultID) "
                                "SELECT 'H' || x, 'A' || x, CAST(x AS TEXT) FROM n WHERE x > "
                                "(SELECT COUNT(*) FROM Clinical_Area..tbDentalTeethResults)"),
                 {records});
        }
        work.clear();
        Transaction undo(db());
        EXPECT_EQ(GetNextDentalResultID(undo), records + 1);
        // Returns the steps spent on the dental table. If 3000 records cost under 100 steps more
        // than 20, the lookup does not scan every row.
        return work.steps(QStringLiteral("tbDentalTeethResults"));
    };
    const int few = next(20);
    const int many = next(3000);
    EXPECT_LT(many, few + 100) << few << " steps, then " << many;
}

TEST_F(DentalResultTest, ACashPatientsFirstResultIsBookedLinkedAndAudited)
{
    // Records the arguments of each master insertion the save makes.
    ProcCallRecorder insertion(QStringLiteral("Clinical_Area..spGeneric_MasterInsertion"));
    const QString id = SaveDentalRecord(cash, QStringLiteral("921"), blankDentalRecord());
    EXPECT_EQ(id, QStringLiteral("1"));
    ASSERT_EQ(insertion.calls.size(), 1);
    // Thirteen values: no doctor, the slip last, trimmed.
    const QVariantList& sent = insertion.calls[0];
    ASSERT_EQ(sent.size(), 13);
    // The doctor argument is empty, and the master row reads back an empty DoctorID rather than
    // NULL, since COALESCE would have given 'null'.
    EXPECT_EQ(sent[11].toString(), QString());
    EXPECT_EQ(sent[12].toString(), QStringLiteral("GC0999"));
    // The master row is booked with status W, result 1 and the 800 amount under the trimmed slip.
    EXPECT_EQ(text(QStringLiteral("SELECT RevenueID || '/' || ItemID || '/' || RecordStatus || '/' || ResultID || '/' || Amount "
                                  "|| '/' || RefNum || '/' || COALESCE(DoctorID, 'null') FROM Clinical_Area..tbGenericMaster "
                                  "WHERE RefNum = 'GC0999'")),
              QStringLiteral("DT/921/W/1/800/GC0999/"));
    EXPECT_EQ(text(QStringLiteral("SELECT GCResultID FROM Billing..tbCashAssessment WHERE RefNum = 'GC0999'")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT Remarks FROM Clinical_Area..tbGenericUserLogs")),
              QStringLiteral("Result Entry for Patient : SORIANO, LIZA( GC0999  ); "));

    // The next new result takes the next number of the dental table.
    EXPECT_EQ(SaveDentalRecord(charged, QStringLiteral("922"), blankDentalRecord()), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT RecordStatus || '/' || ResultID FROM Clinical_Area..tbGenericMaster "
                                  "WHERE RefNum = 'G000093C'")),
              QStringLiteral("W/2"));
}

TEST_F(DentalResultTest, OnlyAnExactNewIsNewAndOnlyAnExactCIsCash)
{
    // "new" is a stored number of its own: saved under it, nothing booked but the audit.
    ResultHeader lower = charged;
    lower.resultId = QStringLiteral("new");
    // Lowercase "new" is taken as an existing number: the master row keeps X and only the audit
    // row is written.
    EXPECT_EQ(SaveDentalRecord(lower, QStringLiteral("922"), blankDentalRecord()), QStringLiteral("new"));
    EXPECT_EQ(text(QStringLiteral("SELECT RecordStatus FROM Clinical_Area..tbGenericMaster WHERE RefNum = 'G000093C'")),
              QStringLiteral("X"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs")), 1);

    // A patient type "c" is no cash patient: no master row of its own, no link; the
    // exam's master row is looked for (there is none, so the save is refused whole).
    ResultHeader lowerCash = cash;
    lowerCash.patientType = QStringLiteral("c");
    const QString before = written();
    // With type "c" the save looks for an exam master row for this slip, finds none and throws,
    // with no partial write.
    EXPECT_THROW(SaveDentalRecord(lowerCash, QStringLiteral("921"), blankDentalRecord()), DbError);
    EXPECT_EQ(written(), before);
}

TEST_F(DentalResultTest, AFailureInTheSecondOrThirdStatementLeavesNothingWritten)
{
    const QString before = written();
    for (const Statement failing : {Statement::Examinations, Statement::History}) {
        // The save procedure is swapped for one that throws, then restored after the call, so
        // later loop passes and tests get the original.
        SCOPED_TRACE(saveProcedure(failing).toStdString());
        const ProcStandIn original = *ProcRegistry::find(saveProcedure(failing));
        ProcRegistry::add(saveProcedure(failing), [](Connection&, const QVariantList&) -> Recordset {
            throw DbError(QStringLiteral("save"), QStringLiteral("injected failure"));
        });
        EXPECT_THROW(SaveDentalRecord(cash, QStringLiteral("921"), everyValue()), DbError);
        ProcRegistry::add(saveProcedure(failing), original);
        EXPECT_EQ(written(), before);
        // A depth of 0 shows the failed save closed its transaction instead of leaving it open.
        EXPECT_EQ(db().transactionDepth(), 0);
    }
}

TEST_F(DentalResultTest, AnAmountThatIsNoNumberIsRefusedBeforeAnyWrite)
{
    const QString before = written();
    // The letters O make the amount unreadable. The save refuses it with AppError before any
    // statement runs.
    cash.amount = QStringLiteral("8OO.00");
    EXPECT_THROW(SaveDentalRecord(cash, QStringLiteral("921"), blankDentalRecord()), AppError);
    EXPECT_EQ(written(), before);
}

TEST_F(DentalResultTest, ALoadedRowWithoutOneOfTheRecordsColumnsFailsTheLoad)
{
    ProcRegistry::add(loadProcedure(), [](Connection&, const QVariantList&) {
        return Recordset({QStringLiteral("VerifiedDate"), QStringLiteral("iDate")}, {{QVariant(), QStringLiteral("01/02/2026")}});
    });
    EXPECT_THROW(LoadDentalRecord(QStringLiteral("H"), QStringLiteral("I"), QStringLiteral("1")), DbError);
}
