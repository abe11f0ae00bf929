// The ECG reports' records and the save every ECG report shares, through the Holter
// report's save.
#include "data/DbError.h"
#include "ecg/rules/EcgRecords.h"
#include "ecg/rules/EcgReport.h"
#include "ecg/rules/HolterReport.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

using namespace ecg;

namespace {

// Seeds doctors 101 and 105, patient H1 admitted as A1, ECG request E1 for item 9101, and the
// ward's request R1 in both the communication file and the nurse log book, all with no result
// status yet.
class EcgReportTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
                            "('101', 'SANTIAGO', 'RAFAEL', 'MENDOZA'), ('105', 'TAN', 'GRACE', '')"));
        seeds::Patient(db()).hospNum("H1").name("DELA CRUZ", "JOSE", "M").insert();
        seeds::Admission(db()).idNum("A1").hospNum("H1").insert();
        addRequest(QStringLiteral("E1"), QStringLiteral("2026-03-09 08:30:00"));
        // The ward's request for the exam, charged already.
        exec(QStringLiteral("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, PatientType, RevenueID, "
                            "ItemID, RecordStatus) VALUES ('R1', 'H1', 'A1', 'I', 'HS', '9101', 'X')"));
        exec(QStringLiteral("INSERT INTO Station..TBNURSELOGBOOK (RequestNum, HospNum, IDNum, RevenueID, ItemID, RecordStatus) "
                            "VALUES ('R1', 'H1', 'A1', 'HS', '9101', 'X')"));
    }
    // The status defaults to empty, which is pending. The date is a QVariant so a test can store a
    // null.
    void addRequest(const QString& number, const QVariant& transDate, const QString& status = QString())
    {
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbECGMaster (RequestNum, HospNum, IdNum, RefNum, ResultStatus, ItemID, "
                            "TransDate, PatientType, DoctorID) VALUES (?, 'H1', 'A1', 'G1', ?, '9101', ?, 'I', '101')"),
             {number, status, transDate});
    }
    // The update flag keeps its default, so this is a first save. Tests change the request, doctor
    // or cardiologist on the copy.
    static ReportSave firstSave(const QString& request = QStringLiteral("E1"))
    {
        ReportSave s;
        s.hospNum = QStringLiteral("H1");
        s.idNum = QStringLiteral("A1");
        s.requestNum = request;
        s.itemId = QStringLiteral("9101");
        s.patientType = QStringLiteral("I");
        s.employeeCode = QStringLiteral("4001");
        s.doctorId = QStringLiteral("101");
        s.cardioId = QStringLiteral("105");
        s.transDate = QDateTime(QDate(2026, 3, 9), QTime(0, 0));
        s.resultDate = QDateTime(QDate(2026, 3, 10), QTime(0, 0));
        return s;
    }
    QString text(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toString(); }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }
    // What the save left: the request's status, the ward's two marks, the log book and
    // the report.
    QString written()
    {
        // Joins five parts with "/": E1's status, R1's status, the nurse log book's status
        // followed by ResultBy, and the row counts of the ECG log book and the Holter reports.
        // COALESCE turns nulls into empty text, so an untouched database reads "///0/0" and a
        // first save by 4001 reads "Z/Z/Z4001/1/1".
        return text(QStringLiteral("SELECT COALESCE(ResultStatus, '') FROM Clinical_Area..tbECGMaster WHERE RequestNum = 'E1'"))
            + QLatin1Char('/')
            + text(QStringLiteral("SELECT COALESCE(ResultStatus, '') FROM Station..tbNurseCommunicationFile WHERE RequestNum = 'R1'"))
            + QLatin1Char('/')
            + text(QStringLiteral("SELECT COALESCE(ResultStatus, '') || COALESCE(ResultBy, '') FROM Station..TBNURSELOGBOOK "
                                  "WHERE RequestNum = 'R1'"))
            + QLatin1Char('/')
            + QString::number(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbECGLogBook")))
            + QLatin1Char('/')
            + QString::number(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbECGHolterReport")));
    }
};

// Height, weight, blood pressure, duration and findings. The quotes in the findings test the
// escaping on save.
const HolterReport kReport{QStringLiteral("170 cm"), QStringLiteral("72 kg"), QStringLiteral("120/80 mmHg"),
                           QStringLiteral("24 hrs"), QStringLiteral("Sinus rhythm; the patient's PVCs 'rare'.")};

} // namespace

TEST_F(EcgReportTest, RecordsReadTheFirstRowAndEmptyEverythingWhenNothingMatches)
{
    // Gives item 9101 an exam name for clsECGExam to find.
    exec(QStringLiteral("INSERT INTO Build_File..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, Status) "
                        "VALUES ('9101', 'HS', '24 HOUR HOLTER MONITORING', 'A')"));
    // E2 has a null transaction date.
    addRequest(QStringLiteral("E2"), QVariant());
    clsECGMaster r;
    r.Search(QStringLiteral("E1"));
    // The stored "2026-03-09 08:30:00" reads back as "03/09/2026", without the time.
    EXPECT_EQ(QStringList({r.RequestNum(), r.HospNum(), r.IdNum(), r.ResultStatus(), r.ItemID(), r.TransDate(),
                           r.PatientType(), r.DoctorID()}),
              QStringList({"E1", "H1", "A1", "", "9101", "03/09/2026", "I", "101"}));
    r.Search(QStringLiteral("E2"));
    // A null date reads as empty text and as an invalid QDateTime.
    EXPECT_EQ(r.TransDate(), QString());
    EXPECT_FALSE(r.transDateTime().isValid());
    r.Search(QStringLiteral("O'BRIEN")); // a key is a value, never SQL
    EXPECT_FALSE(r.found());
    // After a failed search every field reads empty, not the values of the E2 found before.
    EXPECT_EQ(r.HospNum(), QString());

    clsECGExam exam;
    exam.Search(QStringLiteral("9101"));
    EXPECT_EQ(exam.Exam(), QStringLiteral("24 HOUR HOLTER MONITORING"));
    exam.Search(QStringLiteral("0"));
    // An item with no exam row gives an empty name.
    EXPECT_EQ(exam.Exam(), QString());

    clsCashPatient cash;
    cash.Search(QStringLiteral("H1"));
    EXPECT_EQ(cash.LastName(), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(cash.MiddleName(), QStringLiteral("M"));
    cash.Search(QStringLiteral("NOBODY"));
    // Joins four fields so a single check proves them all empty after a miss.
    EXPECT_EQ(cash.LastName() + cash.Sex() + cash.BirthDate() + cash.Province(), QString());

    // The out-patient record finds nobody, and there is one of it.
    EXPECT_FALSE(OutpatientLookup().ValidatePatient(QStringLiteral("A1")));
    EXPECT_FALSE(OutpatientLookup().ValidatePatient(QString()));
    EXPECT_EQ(OutpatientLookup().LastName(), QString());
    // Equal addresses mean each call returns the same object.
    EXPECT_EQ(&OutpatientLookup(), &OutpatientLookup());
}

TEST_F(EcgReportTest, AddressesAndNamesAreComposedAsTheSlipPrintsThem)
{
    struct Case {
        const char* house;
        const char* barangay;
        const char* town;
        const char* province;
        const char* address;
    };
    // Only non-empty parts are kept and joined with ", ", so missing parts leave no doubled or
    // dangling commas, and all-empty parts give empty text. The quote in the third case stays,
    // because composing does not escape.
    const Case cases[] = {
        {"12 Rizal St.", "Brgy. Malate", "Manila", "Metro Manila", "12 Rizal St., Brgy. Malate, Manila, Metro Manila"},
        {"12 Rizal St.", "", "Manila", "", "12 Rizal St., Manila"},
        {"", "Brgy. St. Jude's", "", "", "Brgy. St. Jude's"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(composeAddress(QString::fromUtf8(c.house), QString::fromUtf8(c.barangay), QString::fromUtf8(c.town),
                                 QString::fromUtf8(c.province)),
                  QString::fromUtf8(c.address));
    // Every quote becomes a backquote, not only the first.
    EXPECT_EQ(backquoted(QStringLiteral("O'BRIEN's")), QStringLiteral("O`BRIEN`s"));
}

// The first save writes the log book, the report, the request's status and the ward's
// marks; a second window that opened the request before the first saved writes nothing
// until it is told to update, and then repeats none of the first save's updates.
TEST_F(EcgReportTest, AFirstSaveMarksTheRequestAndALaterOneOnlyUpdates)
{
    // The save writes all five marks, with the nurse log book's ResultBy set to employee 4001.
    EXPECT_EQ(saveHolterReport(firstSave(), kReport), ReportSaved::First);
    EXPECT_EQ(written(), QStringLiteral("Z/Z/Z4001/1/1"));
    // Text fields are stored with backquotes in place of the quotes.
    EXPECT_EQ(text(QStringLiteral("SELECT Weight || '|' || BP || '|' || FinalReport FROM Clinical_Area..tbECGHolterReport")),
              QStringLiteral("72 kg|120/80 mmHg|Sinus rhythm; the patient`s PVCs `rare`."));
    // Dates are stored in one form, whatever the workstation's.
    EXPECT_EQ(text(QStringLiteral("SELECT TransDate || '|' || ResultDate || '|' || CardioID FROM Clinical_Area..tbECGLogBook")),
              QStringLiteral("2026-03-09 00:00:00|2026-03-10 00:00:00|105"));

    // The second window still believes the request waits for its report.
    exec(QStringLiteral("UPDATE Station..tbNurseCommunicationFile SET ResultStatus = 'Q'"));
    // These record whether the later saves call the status update and the Holter report save.
    ProcCallRecorder status(QStringLiteral("Clinical_Area..spECG_UpdateRequestStatus"));
    ProcCallRecorder holter(QStringLiteral("Clinical_Area..spECG_SaveHolterReport"));
    ReportSave again = firstSave();
    // A different cardiologist shows whether the log book is rewritten.
    again.cardioId = QStringLiteral("101");
    const HolterReport changed{QString(), QStringLiteral("70 kg"), QString(), QString(), QStringLiteral("Changed.")};
    // Without update the save finds E1 already saved and stops: no report call, and the log book
    // keeps 105.
    EXPECT_EQ(saveHolterReport(again, changed), ReportSaved::SavedMeanwhile);
    EXPECT_TRUE(holter.calls.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT CardioID FROM Clinical_Area..tbECGLogBook")), QStringLiteral("105"));
    again.update = true;
    // With update only the report and the log book change. The status procedure is not called, and
    // R1 keeps the "Q" set above instead of being marked "Z" again.
    EXPECT_EQ(saveHolterReport(again, changed), ReportSaved::Update);
    EXPECT_TRUE(status.calls.isEmpty());
    ASSERT_EQ(holter.calls.size(), 1);
    EXPECT_EQ(holter.calls[0][0].toString(), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT ResultStatus FROM Station..tbNurseCommunicationFile")), QStringLiteral("Q"));
    EXPECT_EQ(text(QStringLiteral("SELECT Weight || '|' || FinalReport FROM Clinical_Area..tbECGHolterReport")),
              QStringLiteral("70 kg|Changed."));
    EXPECT_EQ(text(QStringLiteral("SELECT CardioID FROM Clinical_Area..tbECGLogBook")), QStringLiteral("101"));
    // The update rewrites the one log book row instead of adding another.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbECGLogBook")), 1);
}

TEST_F(EcgReportTest, AFailureAnywhereInTheSaveLeavesNothingWritten)
{
    // Each procedure in turn is replaced by one that throws, and the real one is restored
    // afterwards. EXPECT_THROW does not abort the test, so the restore runs even if no throw came.
    for (const char* failing : {"Clinical_Area..spECG_SaveHolterReport", "Clinical_Area..spECG_UpdateNurseLogBook"}) {
        SCOPED_TRACE(failing);
        const QString name = QString::fromLatin1(failing);
        const ProcStandIn real = *ProcRegistry::find(name);
        ProcRegistry::add(name, [](Connection&, const QVariantList&) -> Recordset {
            throw DbError(QStringLiteral("save"), QStringLiteral("injected failure"));
        });
        EXPECT_THROW(saveHolterReport(firstSave(), kReport), DbError);
        ProcRegistry::add(name, real);
        // "///0/0" means the writes made before the failing call were undone as well.
        EXPECT_EQ(written(), QStringLiteral("///0/0"));
    }
}

TEST_F(EcgReportTest, ARequestWithoutATransactionDateLogsTheServersDate)
{
    addRequest(QStringLiteral("E2"), QVariant());
    // The fixed clock is the server's date used when the request has none.
    fixClock(QDateTime(QDate(2026, 3, 11), QTime(16, 45)));
    ReportSave s = firstSave(QStringLiteral("E2"));
    s.transDate = QDateTime();
    // The log book gets the clock's date at midnight, 2026-03-11 00:00:00, dropping the 16:45.
    saveHolterReport(s, kReport);
    EXPECT_EQ(text(QStringLiteral("SELECT TransDate FROM Clinical_Area..tbECGLogBook WHERE RequestNum = 'E2'")),
              QStringLiteral("2026-03-11 00:00:00"));
}

TEST_F(EcgReportTest, ASaveIsRefusedForAnUnknownRequestOrDoctor)
{
    struct Case {
        const char* request;
        const char* doctor;
        const char* cardio;
        const char* focus; // "" when the save may go on
    };
    // An empty doctor passes, but an empty cardiologist is refused. An unknown request, doctor or
    // cardiologist names its own box, and a quote in an id is refused rather than breaking the
    // query.
    const Case cases[] = {
        {"E1", "101", "105", ""},
        {"E1", "", "105", ""},
        {"E9", "101", "105", "txtRequestNum"},
        {"E1", "999", "105", "txtDoctorID"},
        {"E1", "101", "", "txtCardiologistID"},
        {"E1", "101", "10'5", "txtCardiologistID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        ReportSave s = firstSave(QString::fromLatin1(c.request));
        s.doctorId = QString::fromLatin1(c.doctor);
        s.cardioId = QString::fromLatin1(c.cardio);
        const std::optional<data::Refusal> r = checkReport(s);
        // No refusal is compared as empty text, matching the cases where the save may go on.
        EXPECT_EQ(r ? r->focus : QString(), QString::fromLatin1(c.focus));
    }
}
