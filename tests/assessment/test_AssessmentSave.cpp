/*
 * Tests SaveAssessment, ToNumber, DumpAssessmentSlip and AssessmentSlipParameters against the demo
 * database, where the assessment counter starts at 1004. A save checks the patient and the grid,
 * then takes a number. The number comes from the counter, or from the department's charge-slip
 * series when isForBIR is set. It then calls the assessment procedure once per line and logs one
 * audit remark per line, all inside one transaction. Several tests swap the procedure handler held
 * by ProcRegistry to record, fail or interleave calls, and put the original back. Refusals come
 * back as values, and database failures come back as DbError.
 */
#include "assessment/rules/AssessmentSave.h"
#include "data/DbError.h"
#include "db/StandIns.h"
#include "tests/assessment/AssessmentFixture.h"

using namespace assessment;

namespace {

// Two valid lines from different departments, the first carrying specimen "01", so each save that
// uses them stores two rows.
QVector<AssessmentLine> twoExams()
{
    return {{QStringLiteral("LB"), QStringLiteral("1001"), QStringLiteral("COMPLETE BLOOD COUNT"), QStringLiteral("250.00"),
             QStringLiteral("1"), QStringLiteral("250.00"), QStringLiteral("01")},
            {QStringLiteral("XR"), QStringLiteral("101"), QStringLiteral("CHEST PA"), QStringLiteral("350.00"),
             QStringLiteral("2"), QStringLiteral("700.00"), QString()}};
}

} // namespace

TEST(AssessmentRules, ToNumberReadsWholeNumbersOnly)
{
    // Worked: " 1,250.00 " is trimmed and its thousands grouping accepted, giving 1250. "1,25" is
    // not a valid grouping and gives 0. Trailing letters, a lone dot and the empty string also
    // give 0.
    const std::pair<QString, double> numbers[] = {
        {"2", 2}, {" 1,250.00 ", 1250}, {"150.50", 150.5}, {"-3.5", -3.5}, {"", 0}, {"12abc", 0}, {"abc", 0},
        {"1,25", 0}, {".", 0}, {"0.00", 0},
    };
    for (const auto& [text, value] : numbers)
        EXPECT_DOUBLE_EQ(ToNumber(text), value) << text.toStdString();
}

TEST_F(CashAssessmentTest, EachRefusalIsReturnedWithTheBoxToCorrectAndStoresNothingNorSpendsANumber)
{
    struct Case {
        const char* why;
        AssessmentPatient patient;
        QVector<AssessmentLine> lines;
        QString message;
        QString focus;
        int gridRow;
    };
    AssessmentPatient noDoctor = patient();
    noDoctor.doctorId = QString();
    AssessmentPatient unknownDoctor = patient();
    unknownDoctor.doctorId = QStringLiteral("999");
    // Texts longer than their columns, pasted past the boxes' limits.
    const AssessmentPatient longName = patient(QStringLiteral("DELA CRUZ, ") + QString(110, u'J'));
    AssessmentPatient longDoctor = patient();
    longDoctor.doctorId = QStringLiteral("0");
    longDoctor.doctorName = QString(121, u'D');
    // 21 digits, one over the 20 the admission number column holds.
    const AssessmentPatient longId = patient(QStringLiteral("SAMPLE, NAME"), QString(21, u'1'));
    // Each case gives the message, the widget name to focus, and the grid row. The row is 0 when
    // the refusal is about the patient and counts from 1 otherwise. Worked: the 0.00 amount sits
    // on the second line and reports row 2.
    const Case cases[] = {
        {"only a comma for the name", patient(QStringLiteral("  ,  ")), twoExams(), "Please enter the patient's lastname.",
         "txtSname", 0},
        {"an empty doctor code", noDoctor, twoExams(), "Please enter patient's requesting doctor", "txtDoctor", 0},
        {"a doctor not on file", unknownDoctor, twoExams(), "Please enter patient's requesting doctor", "txtDoctor", 0},
        {"a name of 121 characters", longName, twoExams(),
         "The patient's name has 121 characters; at most 120 can be stored. Please shorten it. Nothing was saved.",
         "txtSname", 0},
        {"a doctor's name of 121 characters", longDoctor, twoExams(),
         "The doctor's name has 121 characters; at most 120 can be stored. Please shorten it. Nothing was saved.",
         "txtDoctor", 0},
        {"an admission number of 21 characters", longId, twoExams(),
         "The admission number has 21 characters; at most 20 can be stored. Please shorten it. Nothing was saved.",
         "txtIDNum", 0},
        {"an amount of 0.00", patient(),
         {twoExams()[0], line("XR", "104", "KUB", "400.00", "1", "0.00")},
         "Please enter the quantity for the exam KUB.", "grdTable", 2},
        {"a department only", patient(), {line("LB", "", "", "", "", "")}, "Please enter the quantity for the exam .",
         "grdTable", 1},
        {"no department at all", patient(), {line("", "", "", "", "", "150.00")},
         "Please enter the exams of the assessment first.", "grdTable", 1},
        {"an empty grid", patient(), {}, "Please enter the exams of the assessment first.", "grdTable", 1},
    };
    // Counted once before all cases, so every refusal must leave the table as it was.
    const int rowsBefore = count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment"));
    for (const Case& c : cases) {
        // Refusals are returned rather than thrown; saved stays false and refusal carries the
        // message and the focus target.
        const SavedAssessment saved = SaveAssessment(c.patient, c.lines, context());
        EXPECT_FALSE(saved.saved) << c.why;
        ASSERT_TRUE(saved.refusal.has_value()) << c.why;
        EXPECT_EQ(saved.refusal->message, c.message) << c.why;
        EXPECT_EQ(saved.refusal->focus, c.focus) << c.why;
        EXPECT_EQ(saved.refusal->gridRow, c.gridRow) << c.why;
    }
    // The rule only returns refusals; no message box appears during any case.
    EXPECT_TRUE(messages->shown().isEmpty()) << "the rule shows nothing itself";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment")), rowsBefore);
    // Still 1004: no refused case took a number.
    EXPECT_EQ(assessmentCounter(), 1004);
    EXPECT_TRUE(auditRemarks().isEmpty());

    // At the limit the texts are stored whole.
    AssessmentPatient atLimit = patient(QString(60, u'A') + QStringLiteral(",") + QString(59, u'B'));
    atLimit.doctorId = QStringLiteral("0");
    atLimit.doctorName = QString(120, u'D');
    // Worked: 60 + 1 + 59 = 120 characters for the name and 120 for the doctor's name, exactly at
    // the limit. This save is the first of the test, so it stores under GC1004 at full length.
    ASSERT_TRUE(SaveAssessment(atLimit, twoExams(), context()).saved);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(LENGTH(PatientName)) FROM Billing..tbCashAssessment WHERE RefNum = 'GC1004'"))
                  .toInt(),
              120);
}

TEST_F(CashAssessmentTest, ASaveStoresEveryLineUnderOneNumberWithItsAuditLines)
{
    // Records each call's arguments; the stored rows checked below show the calls still reach the
    // database.
    ProcCallRecorder calls(QStringLiteral("Patient_Data..spPatient_data_Assessment"));
    // A trailing space and an apostrophe: the procedure receives the name trimmed, with a single
    // apostrophe.
    AssessmentPatient p = patient(QStringLiteral("O'BRIEN, PATRICK "));
    // Doctor ID "0" with a typed name passes the doctor check, where "999" was refused; the name
    // is trimmed too.
    p.doctorId = QStringLiteral("0");
    p.doctorName = QStringLiteral(" D'ANGELO, MARCO ");
    AssessmentContext ctx = context();
    ctx.packageCode = QStringLiteral("AP02");
    // Four grid lines but only three calls: the line with no department is skipped.
    const QVector<AssessmentLine> grid = {
        line("LB", "1001", "COMPLETE BLOOD COUNT", "250.00", "2", "500.00", "01"),
        line("", "", "", "", "", "99.00"), // no department: skipped even with an amount
        line("XR", "102", "CHEST PA AND LATERAL", "1,250.00", "1", "1,250.00"),
        line("MD", "101", "(PF) DR. SANTIAGO, RAFAEL", "", "", "150.50"),
    };
    const SavedAssessment saved = SaveAssessment(p, grid, ctx);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.number, QStringLiteral("GC1004"));
    // One number for the whole save, so the counter moves from 1004 to 1005 however many lines are
    // stored.
    EXPECT_EQ(assessmentCounter(), 1005);

    ASSERT_EQ(calls.calls.size(), 3);
    // Numbers reach the procedure in ToNumber's plain form. Quantity "2" stays 2, amount
    // "1,250.00" becomes "1250", "150.50" becomes "150.5", and the fee's empty quantity becomes
    // "0".
    const QVariantList expected[] = {
        {"GC1004", "O'BRIEN, PATRICK", "1001", "LB", "2", "500", "GC", "1002", "26004001B", "00012500", "0",
         "D'ANGELO, MARCO", "01", "AP02"},
        {"GC1004", "O'BRIEN, PATRICK", "102", "XR", "1", "1250", "GC", "1002", "26004001B", "00012500", "0",
         "D'ANGELO, MARCO", "", "AP02"},
        {"GC1004", "O'BRIEN, PATRICK", "101", "MD", "0", "150.5", "GC", "1002", "26004001B", "00012500", "0",
         "D'ANGELO, MARCO", "", "AP02"},
    };
    // Each call carries 14 arguments. They are compared as strings, so the numeric form matters,
    // and the message names the line and the 1-based argument.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(calls.calls[i].size(), 14);
        for (int a = 0; a < 14; ++a)
            EXPECT_EQ(calls.calls[i][a].toString(), expected[i][a].toString()) << "line " << i << " value " << a + 1;
    }
    Connection::EmbeddedOnlySql fixture;
    const Recordset rows = lookAt(QStringLiteral("SELECT RevenueID, ItemID, Description, Quantity, Amount, RecordStatus, UserID "
                                                    "FROM Billing..tbCashAssessment WHERE RefNum = 'GC1004' ORDER BY TransNum"));
    ASSERT_EQ(rows.RecordCount(), 3);
    EXPECT_EQ(rows.text(0, QStringLiteral("Description")), QStringLiteral("COMPLETE BLOOD COUNT"));
    EXPECT_EQ(rows.text(1, QStringLiteral("Description")), QStringLiteral("CHEST PA AND LATERAL"));
    EXPECT_EQ(rows.text(2, QStringLiteral("Description")), QStringLiteral("(PF) DR. SANTIAGO, RAFAEL"));
    EXPECT_EQ(rows.money(1, QStringLiteral("Amount")), data::Money::fromPesos(1250));
    EXPECT_EQ(rows.number(2, QStringLiteral("Quantity")), 0.0);
    // Each new line is stored with RecordStatus "0".
    EXPECT_EQ(rows.text(0, QStringLiteral("RecordStatus")), QStringLiteral("0"));
    // Bound values are stored as typed: one apostrophe, not two.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(PatientName) || '|' || MAX(RequestDocName) FROM Billing..tbCashAssessment "
                                    "WHERE RefNum = 'GC1004'"))
                  .toString(),
              QStringLiteral("O'BRIEN, PATRICK|D'ANGELO, MARCO"));
    // One remark per stored line, in save order, ending with the item code. The name in the remark
    // keeps its trailing space, which makes "PATRICK (", while the stored name is trimmed.
    EXPECT_EQ(auditRemarks(), (QStringList{"Save Assessment for Patient: O'BRIEN, PATRICK ( GC1004 - 1001 ) ",
                                           "Save Assessment for Patient: O'BRIEN, PATRICK ( GC1004 - 102 ) ",
                                           "Save Assessment for Patient: O'BRIEN, PATRICK ( GC1004 - 101 ) "}));

    // The next save takes the next number.
    EXPECT_EQ(SaveAssessment(patient(), twoExams(), context()).number, QStringLiteral("GC1005"));
    // The second save's last remark belongs to twoExams' second line, code 101; "NAME(" shows no
    // space is added before the bracket.
    EXPECT_EQ(auditRemarks().last(), QStringLiteral("Save Assessment for Patient: SAMPLE, NAME( GC1005 - 101 ) "));
}

TEST_F(CashAssessmentTest, TheTaxAuthoritysSeriesNumbersByPatientTypeAndLeavesTheAssessmentCounter)
{
    // isForBIR switches numbering to the charge-slip series; GC's series is set with 10 for
    // inpatients and 20 for outpatients.
    exec(QStringLiteral("UPDATE Clinical_Area..tbHospitalInfo SET isForBIR = 1"));
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbChargeSlipSetUp (DepartmentCode, IPDSlip, OPDSlip) VALUES ('GC', 10, 20)"));
    // Worked: the ID ending in B is an outpatient and takes OPDSlip 20 + 1 = 21, giving
    // GCO-0000021. The inpatient ID takes 10 + 1 = 11, giving GCI-0000011.
    const SavedAssessment outPatient = SaveAssessment(patient(QStringLiteral("A, B"), QStringLiteral("26004001B")), twoExams(), context());
    ASSERT_TRUE(outPatient.saved);
    EXPECT_EQ(outPatient.number, QStringLiteral("GCO-0000021"));
    EXPECT_EQ(outPatient.slipPatientType, QStringLiteral("O"));
    const SavedAssessment inPatient = SaveAssessment(patient(QStringLiteral("A, B"), QStringLiteral("26000123")), twoExams(), context());
    EXPECT_EQ(inPatient.number, QStringLiteral("GCI-0000011"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT IPDSlip FROM Clinical_Area..tbChargeSlipSetUp")).toInt(), 11);
    EXPECT_EQ(scalar(QStringLiteral("SELECT OPDSlip FROM Clinical_Area..tbChargeSlipSetUp")).toInt(), 21);
    // Series numbering never touches the assessment counter, which stays 1004.
    EXPECT_EQ(assessmentCounter(), 1004);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE RefNum = 'GCO-0000021'")), 2);

    // A series without its counter gives no number: refused, nothing stored.
    exec(QStringLiteral("DELETE FROM Clinical_Area..tbChargeSlipSetUp"));
    // With no setup row there is no counter, and the save refuses instead of throwing.
    const SavedAssessment noNumber = SaveAssessment(patient(), twoExams(), context());
    EXPECT_FALSE(noNumber.saved);
    ASSERT_TRUE(noNumber.refusal.has_value());
    EXPECT_TRUE(noNumber.refusal->message.startsWith(QStringLiteral("No assessment number could be taken")));
    // Worked: 2 series saves × 2 lines = 4 rows; the refused save added none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE UserID = '1002' AND RefNum LIKE 'GC_-%'")), 4);
}

TEST_F(CashAssessmentTest, ASaveFailingAtItsThirdLineLeavesNothingBehind)
{
    const ProcStandIn* real = ProcRegistry::find(QStringLiteral("Patient_Data..spPatient_data_Assessment"));
    ASSERT_NE(real, nullptr);
    // Copies the registered handler so the wrapper can call through to it and it can be restored
    // afterwards.
    const ProcStandIn standIn = *real;
    int calls = 0;
    ProcRegistry::add(QStringLiteral("Patient_Data..spPatient_data_Assessment"),
                      [&](Connection& c, const QVariantList& args) {
                          // Throws on the third call, after the first two lines went through the
                          // real handler, so a rollback must undo stored rows.
                          if (++calls == 3)
                              throw DbError(QStringLiteral("exec"), QStringLiteral("disk full"));
                          return standIn(c, args);
                      });
    const int rowsBefore = count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment"));
    QVector<AssessmentLine> grid = twoExams();
    // The added third line makes the failure fall on the last line.
    grid.append(line("US", "201", "WHOLE ABDOMEN", "1,800.00", "1", "1,800.00"));
    // A copy of the lines, to show the same input can be saved again.
    const QVector<AssessmentLine> typed = grid;
    try {
        SaveAssessment(patient(), grid, context());
        ADD_FAILURE() << "the save reports the failure";
    } catch (const DbError& e) {
        // The DbError message prefixes the cause ("disk full") with the retry text and a blank
        // line.
        EXPECT_EQ(e.message(), QStringLiteral("Nothing was saved; the entries are kept as typed, so the save can be "
                                              "tried again.\n\ndisk full"));
    }
    // Restored before the checks so the closing save goes through the real handler.
    ProcRegistry::add(QStringLiteral("Patient_Data..spPatient_data_Assessment"), standIn);
    // Exactly 3: the save stopped at the failing line.
    EXPECT_EQ(calls, 3);
    // The rollback leaves no rows, the counter unchanged, no audit remarks and no open
    // transaction; the resave then gets GC1004, the number that was not spent.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment")), rowsBefore);
    EXPECT_EQ(assessmentCounter(), 1004);
    EXPECT_TRUE(auditRemarks().isEmpty());
    EXPECT_EQ(db().transactionDepth(), 0);
    // The same lines save afterwards under the number that was not spent.
    EXPECT_EQ(SaveAssessment(patient(), typed, context()).number, QStringLiteral("GC1004"));
}

TEST_F(CashAssessmentTest, TwoProgramsSavingAtOnceGetDistinctNumbersAndNothingHalfSaved)
{
    // A second connection on the same SQLite file plays the other program. A timeout of 0 makes
    // its save, attempted mid-transaction, expected to fail rather than wait.
    auto other = Connection::openSqlite(dbPath());
    other->setCommandTimeout(0);
    const ProcStandIn standIn = *ProcRegistry::find(QStringLiteral("Patient_Data..spPatient_data_Assessment"));
    bool tried = false;
    bool secondRefused = false;
    // While the first program stores its second line, the second program saves.
    ProcRegistry::add(QStringLiteral("Patient_Data..spPatient_data_Assessment"), [&](Connection& c, const QVariantList& args) {
        // The real handler runs first, so the first program's line is already stored inside its
        // open transaction when the second save is attempted.
        Recordset rs = standIn(c, args);
        // The nested save's own calls come through other, and tried allows one attempt, so the
        // wrapper never recurses.
        if (&c == &db() && !tried) {
            tried = true;
            SetCurrentConnection(other.get());
            try {
                SaveAssessment(patient(QStringLiteral("SECOND, PROGRAM")), twoExams(), context());
            } catch (const DbError&) {
                secondRefused = true;
            }
            // The current connection is restored before returning, so the first save carries on
            // over its own connection.
            SetCurrentConnection(&db());
        }
        return rs;
    });
    const SavedAssessment first = SaveAssessment(patient(QStringLiteral("FIRST, PROGRAM")), twoExams(), context());
    EXPECT_TRUE(secondRefused) << "the second program waits for the first save's lock";
    SetCurrentConnection(other.get());
    // After the first save has committed, the second program retries with a 5 timeout and
    // succeeds.
    other->setCommandTimeout(5);
    const SavedAssessment second = SaveAssessment(patient(QStringLiteral("SECOND, PROGRAM")), twoExams(), context());
    SetCurrentConnection(&db());
    ProcRegistry::add(QStringLiteral("Patient_Data..spPatient_data_Assessment"), standIn);

    // Worked: the first save got 1004 and the retried second 1005, and the counter reached 1006.
    // Only two SECOND rows exist, so the refused attempt left nothing.
    EXPECT_EQ(first.number, QStringLiteral("GC1004"));
    EXPECT_EQ(second.number, QStringLiteral("GC1005"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE RefNum = 'GC1004' AND PatientName = 'FIRST, PROGRAM'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE RefNum = 'GC1005' AND PatientName = 'SECOND, PROGRAM'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE PatientName = 'SECOND, PROGRAM'")), 2);
    EXPECT_EQ(assessmentCounter(), 1006);
}

// The second program saves after the first was clicked and before its save begins (the
// first waits for the file): the first takes its number inside its own save, after the
// second's, never the one the second stored.
TEST_F(CashAssessmentTest, AProgramSavingJustBeforeThisSaveBeginsKeepsItsOwnNumber)
{
    auto other = Connection::openSqlite(dbPath());
    bool secondSaved = false;
    // The gate fires just before the first save opens its transaction. The second program saves
    // then and takes GC1004, the number the first would otherwise get.
    db().setWriteGate([&](Connection::GateCall call) -> Connection::GateAnswer {
        if (call == Connection::GateCall::BeforeTransaction && !secondSaved) {
            secondSaved = true;
            SetCurrentConnection(other.get());
            EXPECT_EQ(SaveAssessment(patient(QStringLiteral("SECOND, PROGRAM")), twoExams(), context()).number,
                      QStringLiteral("GC1004"));
            SetCurrentConnection(&db());
        }
        return {};
    });
    SavedAssessment first;
    // The interleaved save must not make the first fail. first is default-constructed so the
    // checks below still run.
    EXPECT_NO_THROW(first = SaveAssessment(patient(QStringLiteral("FIRST, PROGRAM")), twoExams(), context()));
    // Cleared so later writes in the test are not intercepted.
    db().setWriteGate(nullptr);
    ASSERT_TRUE(secondSaved);
    EXPECT_EQ(first.number, QStringLiteral("GC1005"));
    // One distinct name under GC1004: only the second program's rows carry it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT PatientName) FROM Billing..tbCashAssessment WHERE RefNum = 'GC1004'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE RefNum = 'GC1005' AND PatientName = 'FIRST, PROGRAM'")), 2);
    EXPECT_EQ(assessmentCounter(), 1006);
}

TEST_F(CashAssessmentTest, SavePrintsSlipLinesForTheUserAndOneMoreAuditLine)
{
    // One old slip line for this user and one for another: the dump replaces only the given user's
    // lines.
    exec(QStringLiteral("INSERT INTO Reports..tbChargeSlip (UserID, LineNo, Description) VALUES ('1002', 1, 'OLD LINE'), ('1001', 1, 'OTHER USER')"));
    ProcCallRecorder global(QStringLiteral("Hemodialysis..spKidney_GlobalDumpChargeSlip"));
    ProcCallRecorder kidney(QStringLiteral("Hemodialysis..spkidney_DumpChargeSlip"));
    // The blank middle line is skipped, so each procedure is called twice.
    const QVector<AssessmentLine> grid = {twoExams()[0], line("", "", "", "", "", ""), twoExams()[1]};
    DumpAssessmentSlip(grid, QStringLiteral("SAMPLE, NAME"), QStringLiteral("GC1004"), QStringLiteral("1002"));
    ASSERT_EQ(global.calls.size(), 2);
    // The global dump receives department and code joined, description, quantity, price, amount
    // and user. The other dump receives only the first four.
    EXPECT_EQ(global.calls[1], (QVariantList{"XR101", "CHEST PA", "2", "350.00", "700.00", "1002"}));
    ASSERT_EQ(kidney.calls.size(), 2);
    EXPECT_EQ(kidney.calls[0], (QVariantList{"LB1001", "COMPLETE BLOOD COUNT", "1", "250.00"}));
    // The user now has exactly the two new lines, and the other user's line is untouched.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reports..tbChargeSlip WHERE UserID = '1002'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reports..tbChargeSlip WHERE Description = 'OTHER USER'")), 1);
    // Line number 2 is the second non-blank line, code 101; numbering skips the blank line.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ItemID FROM Reports..tbChargeSlip WHERE UserID = '1002' AND LineNo = 2")).toString(),
              QStringLiteral("101"));
    // A single remark for the whole print, unlike the one-per-line remarks of a save.
    EXPECT_EQ(auditRemarks(), QStringList{"Save/Print Assessment for Patient: SAMPLE, NAME( GC1004 ) "});
    // The values come back in the order given, with "1" inserted fifth. That lines them up with
    // the six parameters of the slip SetUp writes, so "1" falls on SlipKind.
    EXPECT_EQ(AssessmentSlipParameters("H", "A", "GC1004", "26004001B", "ORIGINAL COPY"),
              (QVariantList{"H", "A", "GC1004", "26004001B", "1", "ORIGINAL COPY"}));
}

TEST_F(CashAssessmentTest, EveryCatalogueExamIsStoredUnderItsOwnName)
{
    // Read from the catalogues themselves, not from the listing the save names lines by.
    Connection::EmbeddedOnlySql fixture;
    // One row per catalogue exam; tbCoOtherRevenue supplies its own department column instead of a
    // fixed code.
    const Recordset exams = lookAt(QStringLiteral(
        "SELECT 'LB' AS RevenueID, LabExamID AS ItemID, LabExam AS Name FROM Build_File..tbCoLabExam "
        "UNION ALL SELECT 'XR', XrayExamID, XrayExam FROM Build_File..tbCoXrayExam "
        "UNION ALL SELECT 'US', UltraExamID, UltraExam FROM Build_File..tbCoUltraExam "
        "UNION ALL SELECT 'CT', CTExamID, CTExam FROM Build_File..tbCoCTExam "
        "UNION ALL SELECT 'PT', PTExamID, PTExam FROM Build_File..tbCoPTExam "
        "UNION ALL SELECT 'PA', RtsExamID, RtsExam FROM Build_File..tbCoRtsExam "
        "UNION ALL SELECT 'AU', AudioExamID, AudioExam FROM Build_File..tbCoAudioExam "
        "UNION ALL SELECT 'HS', HSExamID, HSExam FROM Build_File..tbCoHSExam "
        "UNION ALL SELECT 'NU', NucExamID, NuclearExam FROM Build_File..tbCoNucExam "
        "UNION ALL SELECT OtherSectionID, OtherRevenueID, OtherRevenue FROM Build_File..tbCoOtherRevenue"));
    // More than 40 rows ensures an empty union cannot pass the checks vacuously.
    ASSERT_GT(exams.RecordCount(), 40);
    QVector<AssessmentLine> grid;
    for (int r = 0; r < exams.RecordCount(); ++r)
        grid << line(exams.text(r, QStringLiteral("RevenueID")), exams.text(r, QStringLiteral("ItemID")),
                     exams.text(r, QStringLiteral("Name")), "100.00", "1", "100.00");
    // Every line is priced 100 with quantity 1, so none is refused, and all go in one save.
    const SavedAssessment saved = SaveAssessment(patient(), grid, context());
    ASSERT_TRUE(saved.saved);

    const Recordset stored = lookAt(QStringLiteral("SELECT RevenueID, ItemID, Description FROM Billing..tbCashAssessment "
                                                      "WHERE RefNum = ? ORDER BY TransNum"),
                                       {saved.number});
    // Rows are matched by position, which relies on TransNum following the order the lines were
    // given.
    ASSERT_EQ(stored.RecordCount(), exams.RecordCount());
    for (int r = 0; r < exams.RecordCount(); ++r) {
        const QString exam = exams.text(r, QStringLiteral("RevenueID")) + u' ' + exams.text(r, QStringLiteral("ItemID"));
        EXPECT_EQ(stored.text(r, QStringLiteral("RevenueID")) + u' ' + stored.text(r, QStringLiteral("ItemID")), exam);
        // The stored description must equal the catalogue's own name, line by line.
        EXPECT_EQ(stored.text(r, QStringLiteral("Description")), exams.text(r, QStringLiteral("Name"))) << exam.toStdString();
    }
}
