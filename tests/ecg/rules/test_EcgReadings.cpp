// The ECG readings' value table (what the save and the print send, in which order and
// how escaped), their save and load, and the ECG ledger's admission, texts and lines.
#include "ecg/rules/EcgLedger.h"
#include "ecg/rules/EcgReadings.h"
#include "tests/support/Seeds.h"
#include "tests/support/StatementWork.h"
#include "tests/support/TestSupport.h"

#include <set>

using namespace ecg;

namespace {

// Every value named after itself, a quote in each text.
EcgReading namedReading()
{
    // Each value's text is its own name plus a trailing quote, so the expected lists below show at
    // once which place a value takes and whether it was escaped: "txtArate`" means the quote
    // became a backquote, while "txtExamTime'" means the value went as typed.
    EcgReading r;
    for (const EcgValue& v : ecgValues())
        r.insert(QString::fromLatin1(v.name), QString::fromLatin1(v.name) + QStringLiteral("'"));
    return r;
}

// Turns the values into strings so a mismatch prints as two readable lists and names the place
// that differs.
QStringList texts(const QVariantList& values)
{
    QStringList out;
    for (const QVariant& v : values)
        out << v.toString();
    return out;
}

// Seeds doctors 101, 105 and 106, patient H1 admitted as A1, and one pending ECG request E1 (empty
// status) for item 9102 ordered by 101. The resident check relies on 106 being a doctor, and the
// ledger's lines rely on 105 being GRACE TAN.
class EcgReadingsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
                            "('101', 'SANTIAGO', 'RAFAEL', 'MENDOZA'), ('105', 'TAN', 'GRACE', ''), "
                            "('106', 'BAUTISTA', 'ANTONIO', 'CRUZ')"));
        seeds::Patient(db()).hospNum("H1").name("DELA CRUZ", "JOSE", "M").insert();
        seeds::Admission(db()).idNum("A1").hospNum("H1").insert();
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbECGMaster (RequestNum, HospNum, IdNum, RefNum, ResultStatus, ItemID, "
                            "TransDate, PatientType, DoctorID) VALUES ('E1', 'H1', 'A1', 'G1', '', '9102', "
                            "'2026-03-09 08:30:00', 'I', '101')"));
    }
    // A save of E1 by employee 4001 with cardiologist 105; update keeps its default, so the update
    // test copies this and sets it. The reading passed with it carries no cardiologist, so the 105
    // checked at the last save place comes from here.
    ReportSave save() const
    {
        ReportSave s;
        s.hospNum = QStringLiteral("H1");
        s.idNum = QStringLiteral("A1");
        s.requestNum = QStringLiteral("E1");
        s.itemId = QStringLiteral("9102");
        s.patientType = QStringLiteral("I");
        s.employeeCode = QStringLiteral("4001");
        s.doctorId = QStringLiteral("101");
        s.cardioId = QStringLiteral("105");
        s.transDate = QDateTime(QDate(2026, 3, 9), QTime(0, 0));
        s.resultDate = QDateTime(QDate(2026, 3, 10), QTime(0, 0));
        return s;
    }
};

} // namespace

// The result save's 23 values and the print's 21, in the order the procedures take them:
// the readings, blood pressure and diagnosis with backquotes, the codes, exam time and
// weight as typed, and nothing escaped in the print.
TEST(EcgValueTable, SaveAndPrintSendEveryPlaceOnceInOrder)
{
    // A set's insert() returns false in second when the place is already taken, so a duplicate
    // fails and names the value. A zero place means the value is not sent in that call.
    std::set<int> saves, prints;
    for (const EcgValue& v : ecgValues()) {
        if (v.saveAt)
            EXPECT_TRUE(saves.insert(v.saveAt).second) << v.name;
        if (v.printAt)
            EXPECT_TRUE(prints.insert(v.printAt).second) << v.name;
    }
    // With distinct places counted from 1, a count equal to the largest place leaves no gap: for
    // 23 values the places must be exactly 1 to 23.
    EXPECT_EQ(saves.size(), size_t(kEcgSaveValues));
    EXPECT_EQ(*saves.rbegin(), kEcgSaveValues);
    EXPECT_EQ(prints.size(), size_t(kEcgPrintValues));
    EXPECT_EQ(*prints.rbegin(), kEcgPrintValues);

    // Read by position: place 1 is UpdateFlag, 2 is the request number, and place 23 is the
    // cardiologist. A backquote ending means the save escapes that value, and a quote ending means
    // it goes unchanged.
    EXPECT_EQ(texts(resultSaveValues(namedReading())),
              QStringList({"UpdateFlag'", "txtRequestNum'", "txtArate`", "txtVrate`", "txtPwave`", "txtPR`", "txtQRS`",
                           "txtST_Twave`", "txtTwave`", "txtDuration`", "txtInterpretation`", "txtRhythm`", "txtBP`",
                           "txtResidentID'", "txtExamTime'", "txtWeight'", "txtQT`", "txtAxis`",
                           "txtTransitionalZone`", "txtEPosition`", "ResultDateTime'", "txtDiagnosis`",
                           "txtCardiologistID'"}));
    // The print list keeps every quote, and it names values the save never sends (PatientName,
    // ResultDate, ReaderName, Encoder).
    EXPECT_EQ(texts(printValues(namedReading())),
              QStringList({"PatientName'", "txtAge'", "ResultDate'", "txtRoom'", "txtDoctor'", "txtExamTime'", "txtArate'",
                           "txtVrate'", "txtRhythm'", "txtAxis'", "txtPwave'", "txtPR'", "txtDuration'", "txtQT'", "txtQRS'",
                           "txtST_Twave'", "txtTwave'", "txtTransitionalZone'", "txtInterpretation'", "ReaderName'",
                           "Encoder'"}));
    // A value the window gives no text for goes as empty text, never as a missing value.
    const QVariantList empty = resultSaveValues({});
    EXPECT_EQ(empty.size(), kEcgSaveValues);
    // Index 4 is txtPwave by the order above. It is compared with a QVariant holding an empty
    // QString, so an invalid QVariant would fail here.
    EXPECT_EQ(empty[4], QVariant(QString()));
}

// A first save writes "0" and the reading; a second, "1", replaces it; the load gives
// every box its column back (the QRS duration from qt_inter) and the result's time.
TEST_F(EcgReadingsTest, ASavedReadingLoadsBackAndASecondSaveUpdatesIt)
{
    // Records each spECG_ResultSave call's argument list in save order, so calls[i][j] is call i's
    // value at place j+1. The procedure still runs, as the load below shows.
    ProcCallRecorder calls(QStringLiteral("Clinical_Area..spECG_ResultSave"));
    EcgReading r;
    r.insert(QStringLiteral("txtArate"), QStringLiteral("seventy-two"));
    r.insert(QStringLiteral("txtDuration"), QStringLiteral("0.08 sec"));
    // The quote here comes back as a backquote on load, so the stored text is the escaped one.
    r.insert(QStringLiteral("txtDiagnosis"), QStringLiteral("Patient's chest pain"));
    r.insert(QStringLiteral("txtResidentID"), QStringLiteral("106"));
    r.insert(QStringLiteral("ResultDateTime"), QDateTime(QDate(2026, 3, 10), QTime(14, 5, 9)));
    // E1 has no result yet, so this save reports First. The next save sets update and reports
    // Update.
    EXPECT_EQ(saveEcgResult(save(), r), ReportSaved::First);
    // Changing the rate lets the load show that the second save replaced the row: it gives "72",
    // not "seventy-two".
    r.insert(QStringLiteral("txtArate"), QStringLiteral("72"));
    ReportSave update = save();
    update.update = true;
    EXPECT_EQ(saveEcgResult(update, r), ReportSaved::Update);
    ASSERT_EQ(calls.calls.size(), 2);
    EXPECT_EQ(calls.calls[0][0].toString(), QStringLiteral("0"));
    EXPECT_EQ(calls.calls[1][0].toString(), QStringLiteral("1"));
    EXPECT_EQ(calls.calls[1][1].toString(), QStringLiteral("E1"));
    // Index 22 is place 23, the cardiologist, which carries the save's cardioId.
    EXPECT_EQ(calls.calls[1][22].toString(), QStringLiteral("105"));

    // A trailing space in the request number still finds E1.
    const std::optional<EcgReading> loaded = loadEcgResult(QStringLiteral("E1 "));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->value(QStringLiteral("txtArate")).toString(), QStringLiteral("72"));
    EXPECT_EQ(loaded->value(QStringLiteral("txtDuration")).toString(), QStringLiteral("0.08 sec"));
    EXPECT_EQ(loaded->value(QStringLiteral("txtDiagnosis")).toString(), QStringLiteral("Patient`s chest pain"));
    EXPECT_EQ(loaded->value(QStringLiteral("txtResidentID")).toString(), QStringLiteral("106"));
    EXPECT_EQ(loaded->value(QStringLiteral("txtQT")).toString(), QString()); // null as empty text
    EXPECT_EQ(loaded->value(QStringLiteral("ResultDateTime")).toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(14, 5, 9)));
    // An unknown request gives no reading at all, not an empty one.
    EXPECT_FALSE(loadEcgResult(QStringLiteral("E2")));
}

// Only a non-empty id that names no doctor is refused. An empty id passes, and " 106 " passes
// despite its spaces; "999" is refused with txtResidentID as the box to focus.
TEST_F(EcgReadingsTest, AResidentMustBeADoctorWhenGiven)
{
    EXPECT_FALSE(checkResident(QString()));
    EXPECT_FALSE(checkResident(QStringLiteral(" 106 ")));
    const std::optional<data::Refusal> r = checkResident(QStringLiteral("999"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->focus, QStringLiteral("txtResidentID"));
}

// The ledger's header values keep their separators whatever the parts hold; missing
// parts read as empty text, and an admission not discharged has no discharge values.
TEST_F(EcgReadingsTest, TheLedgersAdmissionAndItsHeaderValues)
{
    // A null middle name and a null barangay test what the header does with missing parts.
    seeds::Patient(db()).hospNum("H2").name("REYES", "ANA", QVariant()).barangay(QVariant()).insert();
    seeds::Admission(db())
        .idNum("A2")
        .hospNum("H2")
        .room("305")
        .account("H2")
        .admDate("2026-03-01 14:05:00")
        .dischargeDate("2026-03-08 09:30:00")
        .insert();
    // The padded number " A2 " still finds the admission.
    const std::optional<LedgerAdmission> a = findLedgerAdmission(QStringLiteral(" A2 "));
    ASSERT_TRUE(a);
    // The null middle name leaves the trailing space after "ANA", and both address lines shrink to
    // their bare separator.
    EXPECT_EQ(a->PATIENT, QStringLiteral("REYES, ANA "));
    EXPECT_EQ(a->ADDRESS1, QStringLiteral(", "));
    EXPECT_EQ(a->ADDRESS2, QStringLiteral(", "));
    EXPECT_EQ(a->ACCTNO, QStringLiteral("H2"));
    EXPECT_EQ(a->COMPANY, QString());
    // Dates come as MM/dd/yyyy and times in twelve-hour form, so 14:05 reads 02:05PM and 09:30
    // reads 09:30AM.
    EXPECT_EQ(a->ADMITTED + QLatin1Char('|') + a->ADMITTEDTIME, QStringLiteral("03/01/2026|02:05PM"));
    EXPECT_EQ(a->DISCHARGED + QLatin1Char('|') + a->DISCHARGEDTIME, QStringLiteral("03/08/2026|09:30AM"));

    // A1 was seeded with no discharge date.
    const std::optional<LedgerAdmission> open = findLedgerAdmission(QStringLiteral("A1"));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->DISCHARGED + open->DISCHARGEDTIME, QString());
    EXPECT_FALSE(findLedgerAdmission(QStringLiteral("A9")));

    // The three installation texts and the user go in with the admission. Only the names and their
    // order are checked: the three texts, title and user first, then the admission's fields.
    const auto params = ledgerParameters(*a, {QStringLiteral("H"), QStringLiteral("AD"), QStringLiteral("TIN: 1")},
                                         QStringLiteral("4001"));
    QStringList names;
    for (const auto& [name, value] : params)
        names << name;
    EXPECT_EQ(names, QStringList({"HOSPITAL", "ADDRESS", "TIN", "TITLE", "USERID", "PATIENT", "ADDRESS1", "ADDRESS2", "ACCTNO",
                                  "COMPANY", "ADMISSION", "HOSPITALNO", "ROOM", "ADMITTED", "ADMITTEDTIME", "DISCHARGED",
                                  "DISCHARGEDTIME"}));
}

// The ledger's lines: the admission's requests in the order they were made, each user's
// lines apart, an out-patient's requests only for "O".
TEST_F(EcgReadingsTest, TheLedgersLinesAreTheAdmissionsRequestsForTheUser)
{
    // E0 is an earlier A1 request marked "Z" whose log book names cardiologist 105, so its line
    // should read READ. E9 belongs to another patient's admission A9.
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbECGMaster (RequestNum, HospNum, IdNum, RefNum, ResultStatus, ItemID, "
                        "TransDate, PatientType, DoctorID) VALUES ('E0', 'H1', 'A1', 'G0', 'Z', '9102', "
                        "'2026-03-01 08:00:00', 'I', '101'), ('E9', 'H9', 'A9', 'G9', '', '9102', '2026-03-01 08:00:00', 'I', '101')"));
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbECGLogBook (RequestNum, ResultDate, CardioID) VALUES "
                        "('E0', '2026-03-02 00:00:00', '105')"));
    prepareLedger(QStringLiteral("I"), QStringLiteral("A1"), QStringLiteral("4001"));
    // Another user's ledger for A9 must leave user 4001's lines alone.
    prepareLedger(QStringLiteral("I"), QStringLiteral("A9"), QStringLiteral("1002"));
    // Repeating the first call must still list each request once, so preparing replaces the user's
    // lines instead of adding to them.
    prepareLedger(QStringLiteral("I"), QStringLiteral("A1"), QStringLiteral("4001")); // again: no lines twice
    // The inner ORDER BY LineNum fixes the concatenation order. E0 (1 March) comes before E1 (9
    // March), and the pending E1 has no cardiologist, which COALESCE turns into empty text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(RequestNum || ':' || Status || ':' || COALESCE(Cardiologist, ''), ',') "
                                    "FROM (SELECT * FROM Clinical_Area..tbECGLedgerPrint WHERE UserID = '4001' ORDER BY LineNum)"))
                  .toString(),
              QStringLiteral("E0:READ:GRACE TAN,E1:PENDING:"));
    // For "O" the in-patient's requests are not listed, and the user's earlier lines are gone too,
    // so the count is zero.
    prepareLedger(QStringLiteral("O"), QStringLiteral("A1"), QStringLiteral("4001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbECGLedgerPrint WHERE UserID = '4001'")).toInt(), 0);
}

// The ledger finds the admission's requests by its number, whatever the other patients'.
TEST_F(EcgReadingsTest, TheLedgerReadsTheAdmissionsRequestsByItsNumber)
{
    // Counts the steps the database spends on tbECGMaster while the ledger is prepared.
    StatementWork work(db());
    auto ledgerOfA1 = [&](int others) {
        Connection::EmbeddedOnlySql seeding;
        // The recursive WITH yields the numbers 1 to others, giving requests R1, R2 and so on
        // under other admissions. INSERT OR IGNORE lets the second run skip the ten rows the first
        // run already added.
        exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                            "INSERT OR IGNORE INTO Clinical_Area..tbECGMaster (RequestNum, HospNum, IdNum, ResultStatus, "
                            "ItemID, TransDate, PatientType) "
                            "SELECT 'R' || x, 'H' || x, 'V' || x, '', '9102', '2026-03-01 08:00:00', 'I' FROM n"),
             {others});
        // Cleared after seeding, so only the ledger's own reads are counted.
        work.clear();
        prepareLedger(QStringLiteral("I"), QStringLiteral("A1"), QStringLiteral("4001"));
        return work.steps(QStringLiteral("tbECGMaster"));
    };
    const int few = ledgerOfA1(10);
    const int many = ledgerOfA1(3000);
    // Going from 10 to 3000 other requests, the steps may grow by fewer than 100; a read of every
    // row would add about one step per extra row, some 2990.
    EXPECT_LT(many, few + 100) << few << " steps, then " << many;
    // Only A1's requests become lines, however many other rows the table holds.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbECGLedgerPrint WHERE UserID = '4001'")).toInt(),
              scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbECGMaster WHERE IdNum = 'A1'")).toInt());
}

// The hospital's texts: the name, both address lines, and the tax number when kept.
TEST_F(EcgReadingsTest, TheHospitalsTextsForTheLedger)
{
    exec(QStringLiteral("INSERT INTO Patient_Data..tbHospitalInfo (Company, Address1, Address2, TIN) VALUES "
                        "('BGH', '1200 Rizal Avenue', 'Manila', '004-215-678-000')"));
    const InstallationTexts t = installationTexts();
    EXPECT_EQ(t.hospital, QStringLiteral("BGH"));
    // The two address lines are joined with ", ", and the tax number is prefixed with "TIN: ".
    EXPECT_EQ(t.address, QStringLiteral("1200 Rizal Avenue, Manila"));
    EXPECT_EQ(t.tin, QStringLiteral("TIN: 004-215-678-000"));
    exec(QStringLiteral("UPDATE Patient_Data..tbHospitalInfo SET TIN = NULL, Address2 = NULL"));
    // A null TIN gives empty text rather than a bare "TIN: ", and a null second address line
    // leaves no trailing separator.
    EXPECT_EQ(installationTexts().tin, QString());
    EXPECT_EQ(installationTexts().address, QStringLiteral("1200 Rizal Avenue"));
}
