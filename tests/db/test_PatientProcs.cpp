/*
 * Runs the patient stored procedures against two kinds of database: a fresh one that
 * `PatientProcsTest::SetUp` fills with a few patients, and the demo database through
 * `DemoPatientProcsTest`. The `search` helper calls `spGeneric_GetPatient` and keeps only its
 * "Admission #" column in the order returned, so every expected list checks both the matches and
 * their order. The later tests read single rows from `spGeneric_GetPatientInfo` and count rows
 * from the station's exam checks, moving the fixture's clock with `fixClock` to change what counts
 * as today.
 */
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

namespace {

// Every test starts from the same rows. The names sit close to each other on purpose: DELA CRUZ
// beside DELACRUZ, and a name with a quote and another with a percent sign. H1 has two admissions,
// H3's admission has no date, and H4 has only an out-patient visit, so type "I" searches never
// return H4.
class PatientProcsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        seeds::Patient(db()).hospNum("H1").name("DELA CRUZ", "JOSE", "M").insert();
        // A null middle name, not an empty one; the name-format test relies on H1 having a middle
        // name and H3 having none.
        seeds::Patient(db()).hospNum("H2").name("DELACRUZ", "ANA", QVariant()).insert();
        seeds::Patient(db()).hospNum("H3").name("O'BRIEN", "PAT").insert();
        seeds::Patient(db()).hospNum("H4").name("SANTOS", "LEA", "R").insert();
        seeds::Patient(db()).hospNum("H5").name("50% OFF", "X").insert();
        seeds::Admission(db()).idNum("A10").hospNum("H1").admDate("2026-03-01 08:00:00").insert();
        // A05 is billed and discharged. The all-blank search leaves it out, while any filled
        // criterion, such as "A0" or hospital "h", still finds it.
        seeds::Admission(db()).idNum("A05").hospNum("H1").admDate("2025-01-01 08:00:00")
            .billingDate("2025-01-05 09:00:00").dischargeDate("2025-01-05 08:00:00").insert();
        seeds::Admission(db()).idNum("A20").hospNum("H2").admDate("2026-03-02 08:00:00").insert();
        // With no admission date, A30 stays findable, and its info row later shows the date as
        // null.
        seeds::Admission(db()).idNum("A30").hospNum("H3").admDate(QVariant()).insert();
        seeds::Admission(db()).idNum("A50").hospNum("H5").admDate("2026-03-03 08:00:00").insert();
        seeds::Visit(db()).idNum("V40B").hospNum("H4").admDate("2026-03-10 09:00:00").insert();
    }

    // The criteria are passed in the procedure's positional order: type, last name, hospital
    // number, admission number. Omitted ones go in as empty strings.
    QStringList search(const QString& type, const QString& last, const QString& hosp = {}, const QString& adm = {})
    {
        const Recordset rs = db().CallProc(QStringLiteral("Clinical_Area..spGeneric_GetPatient"), {type, last, hosp, adm});
        QStringList ids;
        for (int i = 0; i < rs.RecordCount(); ++i)
            ids << rs.text(i, QStringLiteral("Admission #"));
        return ids;
    }
};

TEST_F(PatientProcsTest, SearchMatchesTheBeginningOfEachFilledCriterion)
{
    // The expected lists show rows ordered by last name, then by each patient's latest admission
    // first. For example, "dela" gives A10 (2026) and A05 (2025) for DELA CRUZ before A20 for
    // DELACRUZ.
    const struct {
        const char* type;
        QString last, hosp, adm;
        QStringList expected;
    } cases[] = {
        {"I", "dela", "", "", {"A10", "A05", "A20"}},        // any case; latest admission first
        {"I", "DELA ", "", "", {"A10", "A05", "A20"}},       // trailing blanks do not count
        {"I", "dela c", "", "", {"A10", "A05"}},
        {"I", "O'B", "", "", {"A30"}},                        // a quote is a letter like any other
        {"I", "50%", "", "", {"A50"}},                        // so is a wildcard
        {"I", "%", "", "", {}},
        {"I", "dela", "H2", "", {"A20"}},                     // criteria combine
        {"I", "", "", "A0", {"A05"}},
        {"I", "", "h", "", {"A10", "A05", "A20", "A30", "A50"}},  // by hospital number
        {"I", QString(5000, u'Z'), "", "", {}},
        {"I", "   ", " ", "", {"A50", "A10", "A20", "A30"}},  // blank: those not discharged
        {"O", "san", "", "", {"V40B"}},
        {"O", "dela", "", "", {}},
    };
    // The failure message cuts the last name to 20 characters because one case is 5000 Z's.
    for (const auto& c : cases)
        EXPECT_EQ(search(QString::fromLatin1(c.type), c.last, c.hosp, c.adm), c.expected)
            << c.type << " [" << c.last.left(20).toStdString() << "] [" << c.hosp.toStdString() << "]";
}

// Names compare as on the hospital's server: case does not count for any letter, the
// tilde and accents do; Ñ sorts after N.
TEST_F(PatientProcsTest, NamesWithEnyeAndAccentsAreFoundWhateverTheirCase)
{
    // Each patient gets its own hospital number and an admission on the same date, so the order of
    // results comes from the names alone.
    const struct {
        const char *hosp, *id, *last, *first;
    } patients[] = {{"N1", "B1", "PEÑA", "ROSA"}, {"N2", "B2", "Peñaflor", "JUAN"}, {"N3", "B3", "PENA", "LUIS"},
                    {"N4", "B4", "PEREZ", "ANA"}, {"N5", "B5", "IBÁÑEZ", "JOSÉ"}};
    for (const auto& p : patients) {
        seeds::Patient(db()).hospNum(p.hosp).name(QString::fromUtf8(p.last), QString::fromUtf8(p.first)).insert();
        seeds::Admission(db()).idNum(p.id).hospNum(p.hosp).admDate("2026-03-01 08:00:00").insert();
    }
    // The "pe" case traces the ordering: PENA (B3), then PEÑA and Peñaflor (B1, B2), then PEREZ
    // (B4). Ñ sorts between N and R, and "peña" still matches the mixed-case Peñaflor.
    const struct {
        QString last;
        QStringList expected;
    } cases[] = {
        {"peña", {"B1", "B2"}},
        {"PEÑAFLOR", {"B2"}},
        {"pena", {"B3"}},                                     // no tilde: another name
        {"pe", {"B3", "B1", "B2", "B4"}},                     // N, then Ñ, then R
        {"ibáñez", {"B5"}},
        {"ibanez", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(search(QStringLiteral("I"), c.last), c.expected) << c.last.toStdString();
}

TEST_F(PatientProcsTest, SearchRowsCarryTheListColumns)
{
    // Both the last name and admission A05 are filled, so the search returns one row even though
    // H1 also has A10.
    const Recordset rs = db().CallProc(QStringLiteral("Clinical_Area..spGeneric_GetPatient"),
                                       {QStringLiteral("I"), QStringLiteral("dela cruz"), QString(), QStringLiteral("A05")});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("hospital #")), QStringLiteral("H1"));
    // The name is built as "LAST, FIRST MIDDLE". For H3, with no middle name, the expected text
    // ends at the first name with no trailing blank.
    EXPECT_EQ(rs.text(0, QStringLiteral("Patient Name")), QStringLiteral("DELA CRUZ, JOSE M"));
    EXPECT_EQ(rs.date(0, QStringLiteral("admission date")), QDateTime(QDate(2025, 1, 1), QTime(8, 0)));
    EXPECT_EQ(rs.date(0, QStringLiteral("Billing Date")), QDateTime(QDate(2025, 1, 5), QTime(9, 0)));

    const Recordset noDates = db().CallProc(QStringLiteral("Clinical_Area..spGeneric_GetPatient"),
                                            {QStringLiteral("I"), QStringLiteral("o'"), QString(), QString()});
    ASSERT_EQ(noDates.RecordCount(), 1);
    EXPECT_EQ(noDates.text(0, QStringLiteral("Patient Name")), QStringLiteral("O'BRIEN, PAT"));
    // A30's missing dates must come back as null. This checks that an empty string or a default
    // date is not returned.
    EXPECT_TRUE(noDates.isNull(0, QStringLiteral("admission date")));
    EXPECT_TRUE(noDates.isNull(0, QStringLiteral("Billing Date")));
}

// The seeds' defaults make rows the program reads whole, and seeds that name no key get
// keys of their own.
TEST_F(PatientProcsTest, PatientInfoOfSeededPatientsIsWhole)
{
    // The room and company are seeded first so the admission's `room` and `account` refer to
    // existing rows.
    seeds::Room(db()).id("R1").roomClass("D", "PRIVATE").insert();
    seeds::Company(db()).account("C1").name("ACME").insert();
    // `insert` returns the row's key, generated here because none was given.
    const QString admission = seeds::Admission(db()).room("R1").account("C1").insert();
    const QString visit = seeds::Visit(db()).insert();
    auto hospOf = [&](const char* table, const QString& id) {
        return scalar(QStringLiteral("SELECT HospNum FROM Patient_Data..%1 WHERE IDNum = ?").arg(QLatin1String(table)), {id})
            .toString();
    };
    // Neither seed named a hospital number, yet each got its own. The `EXPECT_NE` below checks
    // that they differ.
    const QString inPatient = hospOf("tbPatient", admission), outPatient = hospOf("tbOutPatient", visit);
    EXPECT_NE(inPatient, outPatient);
    EXPECT_TRUE(visit.endsWith(u'B'));

    Recordset rs = db().CallProc(QStringLiteral("Clinical_Area..spGeneric_GetPatientInfo"),
                                 {QStringLiteral("I"), inPatient, admission});
    ASSERT_EQ(rs.RecordCount(), 1);
    for (const char* column : {"LastName", "FirstName", "MiddleName", "Sex", "CivilStatus", "BirthDate", "Age", "Barangay"})
        EXPECT_FALSE(rs.text(0, QLatin1String(column)).isEmpty()) << column;
    EXPECT_EQ(rs.text(0, QStringLiteral("RoomClassID")), QStringLiteral("D"));
    EXPECT_EQ(rs.text(0, QStringLiteral("Account")), QStringLiteral("ACME"));
    // This only checks that the seed's default admission date falls before this moment.
    EXPECT_LT(rs.date(0, QStringLiteral("AdmDate")), QDateTime(QDate(2026, 3, 10), QTime(10, 0)));

    rs = db().CallProc(QStringLiteral("Clinical_Area..spGeneric_GetPatientInfo"), {QStringLiteral("O"), outPatient, visit});
    ASSERT_EQ(rs.RecordCount(), 1);
    // An out-patient with no company is shown as "PERSONAL", with their hospital number as the
    // account number.
    EXPECT_EQ(rs.text(0, QStringLiteral("Account")), QStringLiteral("PERSONAL"));
    EXPECT_EQ(rs.text(0, QStringLiteral("AccountNum")), outPatient);
}

TEST_F(PatientProcsTest, ExamChecksSeePendingRequestsAndThoseProcessedToday)
{
    // These are four requests for A10. Request 1 is pending for LB. Request 2 is processed this
    // morning. Request 3 was processed one second before midnight of the previous day. Request 4
    // has status 'R' and no process date. The expectations below treat 2026-03-10 as today.
    exec(QStringLiteral("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, IDNum, ItemID, RevenueID, RequestDate, RecordStatus, ProcessDate) VALUES "
                        "('1', 'A10', 'LB1', 'LB', '2026-03-10 07:00:00', NULL, NULL), "
                        "('2', 'A10', 'XR1', 'XR', '2026-03-09 07:00:00', 'X', '2026-03-10 08:30:00'), "
                        "('3', 'A10', 'XR2', 'XR', '2026-03-08 07:00:00', 'X', '2026-03-09 23:59:59'), "
                        "('4', 'A10', 'LB2', 'LB', '2026-03-08 07:00:00', 'R', NULL)"));
    // Counts only the rows. Each procedure is given the admission, the item and the department.
    auto rows = [&](const char* proc, const char* item, const char* dept) {
        return db().CallProc(QStringLiteral("STATION..") + QLatin1String(proc),
                             {QStringLiteral("A10"), QLatin1String(item), QLatin1String(dept)}).RecordCount();
    };
    EXPECT_EQ(rows("Nurse_CheckExamStatus", "LB1", "LB"), 1);
    EXPECT_EQ(rows("Nurse_CheckExamStatus", "LB1", "XR"), 0);   // another department's
    EXPECT_EQ(rows("Nurse_CheckExamStatus", "XR1", "XR"), 0);   // processed, not waiting
    EXPECT_EQ(rows("Nurse_CheckExamStatus", "LB2", "LB"), 0);   // revoked
    EXPECT_EQ(rows("Nurse_CheckExam_Posted", "XR1", "XR"), 1);
    EXPECT_EQ(rows("Nurse_CheckExam_Posted", "XR2", "XR"), 0);  // yesterday
    EXPECT_EQ(rows("Nurse_CheckExam_Posted", "LB1", "LB"), 0);
    // Moving the clock to midnight of the 11th turns request 2's processing into yesterday's, so
    // the posted check no longer sees it.
    fixClock(QDateTime(QDate(2026, 3, 11), QTime(0, 0)));
    EXPECT_EQ(rows("Nurse_CheckExam_Posted", "XR1", "XR"), 0);
}

}

namespace {

using DemoPatientProcsTest = DemoDbTest;

// These checks read the demo database's fixed rows, so the expected names, rooms and accounts are
// those of the demo data.
TEST_F(DemoPatientProcsTest, PatientInfoReadsTheAdmissionOrTheVisit)
{
    auto info = [&](const char* type, const char* hosp, const char* id) {
        return db().CallProc(QStringLiteral("Clinical_Area..spGeneric_GetPatientInfo"),
                             {QLatin1String(type), QLatin1String(hosp), QLatin1String(id)});
    };
    Recordset rs = info("I", "00012345", "26000123");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("LastName")), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(rs.text(0, QStringLiteral("CivilStatus")), QStringLiteral("MARRIED"));
    EXPECT_EQ(rs.text(0, QStringLiteral("Room")), QStringLiteral("306"));
    EXPECT_EQ(rs.text(0, QStringLiteral("RoomClassID")), QStringLiteral("D"));
    EXPECT_EQ(rs.text(0, QStringLiteral("Account")), QStringLiteral("ACME MANUFACTURING CORP."));
    EXPECT_EQ(rs.text(0, QStringLiteral("AccountNum")), QStringLiteral("C0001"));
    EXPECT_EQ(rs.text(0, QStringLiteral("Doctor")), QStringLiteral("DR. SANTIAGO, RAFAEL"));
    EXPECT_EQ(rs.date(0, QStringLiteral("AdmDate")).date(), QDate(2026, 3, 6));

    // This admission's room has a class the classification does not know, so `RoomClassID` comes
    // back null while the company account still resolves.
    rs = info("I", "00012441", "26000180");   // room X99: class unknown to the classification
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_TRUE(rs.isNull(0, QStringLiteral("RoomClassID")));
    EXPECT_EQ(rs.text(0, QStringLiteral("Account")), QStringLiteral("PACIFIC SHIPPING LINES"));
    rs = info("I", "00012390", "26000140");   // SANTOS: the personal account
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("Account")), QStringLiteral("PERSONAL"));

    rs = info("O", "00012512", "26004002B");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("Room")), QStringLiteral("OPD"));
    EXPECT_EQ(rs.text(0, QStringLiteral("RoomClassID")), QStringLiteral("A"));

    // A paid cash exam: an out-patient's visit is in the out-patient department.
    for (const auto& [id, room] : {std::pair{"26004005B", "OPD"}, std::pair{"26004005b ", "OPD"}, std::pair{"W0001", ""}}) {
        // Type "C" reads a paid cash exam. The lower-case, blank-padded visit number still finds
        // OPD. W0001 gives an empty room, and `IDNum` comes back as the text that was passed.
        rs = info("C", "00012541", id);
        ASSERT_EQ(rs.RecordCount(), 1) << id;
        EXPECT_EQ(rs.text(0, QStringLiteral("Room")), QLatin1String(room)) << id;
        EXPECT_EQ(rs.text(0, QStringLiteral("IDNum")), QLatin1String(id));
    }

    EXPECT_EQ(info("I", "00012512", "26004002B").RecordCount(), 0);   // a visit is no admission
    EXPECT_EQ(info("I", "00099999", "26000123").RecordCount(), 0);    // number of another patient
}

}
