/*
 * Checks the patient lookup helpers against a small seeded database: rate class, patient header,
 * the lab stat default, the notes that mark a request window's caption, senior and package checks,
 * closed accounts, discharge and clearance checks, and the gates on charging and pharmacy
 * requests. The fixture seeds four rooms, four patients, three admissions, two visits and one
 * company, and tests add the rows their case needs with raw SQL. Tests that read the patient
 * search first store a new clsPatientSearch in G.PatientSearch and connect it; IsAccountClosed
 * throws AppError when there is none. Message boxes go through messages: expect comes before the
 * call that shows a box, and shown() keeps each box in order.
 */
#include "patients/modPatientLookups.h"
#include "data/AppError.h"
#include "data/Globals.h"
#include "platform/rules/clsPatientSearch.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

#include <QMap>

namespace {

// Every test starts from the same seeded rows, so expectations such as A1's room class or A2's
// missing admission date hold throughout the file.
class PatientLookupsTest : public DbTest {
protected:
    // The base SetUp runs first, because the seeds write through db().
    void SetUp() override
    {
        DbTest::SetUp();
        // Room 305 is A1's room, and its class D is what the header and the in-patient rate class
        // cases expect.
        seeds::Room(db()).id("305").roomClass("D", "PRIVATE").station("ST2").insert();
        seeds::Room(db()).id("310").roomClass("d").station("ST3").insert();   // class stored in lower case
        seeds::Room(db()).id("X99").roomClass("Z").insert();                  // a class the classification lacks
        // Room 101 is A3's room; its class B is what the rate class cases with mark 2 or no mark
        // expect.
        seeds::Room(db()).id("101").roomClass("B", "WARD").insert();
        // H1 turns sixty on the clock's day and H2 the day after; H3 has only a recorded age,
        // H4 a senior citizen's ID.
        seeds::Patient(db()).hospNum("H1").name(" DELA CRUZ ", " JOSE", "M ").birthDate("1966-03-10 00:00:00").age(60).insert();
        seeds::Patient(db()).hospNum("H2").name("REYES", "ANA", QVariant()).sex(QVariant()).birthDate("1966-03-11 00:00:00").age(59).insert();
        seeds::Patient(db()).hospNum("H3").name("TAN", "LEE").sex("F").birthDate(QVariant()).age(65).insert();
        seeds::Patient(db()).hospNum("H4").name("LIM", "GO").birthDate("1990-01-01 00:00:00").age(36).seniorCitizenId("OSCA-1").insert();
        // A1 is on account C1, the company seeded last, so its header shows that company's name
        // and it never counts as a personal account.
        seeds::Admission(db()).idNum("A1").hospNum("H1").room("305").account("C1").admDate("2026-03-06 14:20:00").insert();
        // A2 has no admission date but a billing date, which makes it a closed account in the
        // pharmacy test; its room X99 has an unclassified class.
        seeds::Admission(db()).idNum("A2").hospNum("H2").room("X99").admDate(QVariant()).billingDate("2026-03-09 16:00:00").insert();
        // A3's account is null and its special mark is 1; it has no notes row until saveOtherInfo
        // adds one.
        seeds::Admission(db()).idNum("A3").hospNum("H3").room("101").account(QVariant()).isSpecial(1).admDate(QVariant()).insert();
        // V1B is the visit of H4, whose senior citizen's ID makes it senior; it has no notes row
        // of its own.
        seeds::Visit(db()).idNum("V1B").hospNum("H4").insert();
        // V2B's billing date makes it the closed visit in the account tests.
        seeds::Visit(db()).idNum("V2B").hospNum("H3").account("C1").billingDate("2026-03-10 09:00:00").insert();
        seeds::Company(db()).account("C1").name("ACME").insert();
    }
    // Builds the selection that header and select take, with the given hospital number, id and
    // patient type and a fixed third field.
    static SelectedPatient patient(const char* hosp, const char* id, const char* type)
    {
        return {QLatin1String(hosp), QLatin1String(id), QStringLiteral("X"), QLatin1String(type)};
    }
    // Stores a new clsPatientSearch in G.PatientSearch and connects it to the test database;
    // IsAccountClosed and PharmacyRequestAllowed read from it.
    void startPatientSearch()
    {
        G.PatientSearch = std::make_shared<clsPatientSearch>();
        QString mts;
        ASSERT_TRUE(G.PatientSearch->InitConnection(db(), mts));
    }
};

// The table shows how the class is chosen: a mark of 1 or 9 gives F whatever the room; a mark of 0
// gives A for a visit and the room's class for an admission; any other mark or none gives the
// room's class; a patient that cannot be found gives A; a room or class unknown to the
// classification gives empty.
TEST_F(PatientLookupsTest, RateClassByPatientTypeSpecialMarkAndRoom)
{
    // H1's admissions and visits by their special mark ("9" stored as text).
    for (const auto& [id, mark] : {std::pair{"S0", QVariant(0)}, {"S1", QVariant(1)}, {"S9", QVariant("9")},
                                   {"S2", QVariant(2)}, {"SN", QVariant()}})
        seeds::Admission(db()).idNum(id).hospNum("H1").isSpecial(mark).insert();
    // Visits get only the marks 0, 1 and 9, which is enough to show that a visit with a special
    // mark also gets F.
    for (const auto& [id, mark] : {std::pair{"S0B", 0}, {"S1B", 1}, {"S9B", 9}})
        seeds::Visit(db()).idNum(id).hospNum("H1").isSpecial(mark).insert();
    // Id, patient type and room are passed as typed, so the padded row shows that each is trimmed
    // before the lookup.
    const struct {
        const char* id;
        const char* type;
        const char* room;
        const char* expected;
    } cases[] = {
        {"S0B", "O", "305", "A"},     // ordinary out-patient: the room is not looked at
        {"S0", "I", "305", "D"},
        {" S0 ", " I ", " 305 ", "D"},
        {"S0", "I", "310", "D"},      // room class stored in lower case
        {"S0", "I", "X99", ""},       // class unknown to the room classification
        {"S0", "I", "NOROOM", ""},
        {"S1", "I", "305", "F"},
        {"S1B", "O", "305", "F"},
        {"S9", "I", "305", "F"},
        {"S9B", "O", "305", "F"},
        {"S2", "I", "101", "B"},      // any other mark: the room's class
        {"SN", "I", "101", "B"},
        {"NONE", "I", "305", "A"},    // a patient the type lookup does not return
        {"S0", "O", "305", "A"},      // an admission asked for as an out-patient: not found
    };
    // Each failure prints the case's id, type and room, since the same id appears under several
    // rooms.
    for (const auto& c : cases)
        EXPECT_EQ(GetPatientRateClass(QLatin1String(c.id), QLatin1String(c.type), QLatin1String(c.room)),
                  QLatin1String(c.expected))
            << c.id << " " << c.type << " " << c.room;
}

// The header holds the boxes a patient window fills and the room class used for charging.
TEST_F(PatientLookupsTest, HeaderOfThePatient)
{
    // The padded name parts of H1 come back trimmed in the header.
    const patients::PatientHeader h = patients::header(patient("H1", "A1", "I"));
    EXPECT_TRUE(h.found);
    // boxes() lists its name and value pairs in this order; the birth date is written month first,
    // then day, then the four-digit year.
    const QList<std::pair<QString, QString>> expected{
        {QStringLiteral("txtId"), QStringLiteral("A1")},        {QStringLiteral("txtPno"), QStringLiteral("H1")},
        {QStringLiteral("txtInOut"), QStringLiteral("I")},      {QStringLiteral("txtLastName"), QStringLiteral("DELA CRUZ")},
        {QStringLiteral("txtFirstName"), QStringLiteral("JOSE")}, {QStringLiteral("txtMiddleName"), QStringLiteral("M")},
        {QStringLiteral("txtSex"), QStringLiteral("M")},        {QStringLiteral("txtStatus"), QStringLiteral("S")},
        {QStringLiteral("txtDob"), QStringLiteral("03/10/1966")}, {QStringLiteral("txtAge"), QStringLiteral("60")},
        {QStringLiteral("txtRoom"), QStringLiteral("305")},     {QStringLiteral("txtCompanyName"), QStringLiteral("ACME")},
        {QStringLiteral("txtDateAdmitted"), QStringLiteral("03/06/2026")},
        {QStringLiteral("txtAddress"), QStringLiteral("BRGY. SAN ANTONIO, PASIG CITY")}};
    // Compared as a list, so the boxes' order is checked as well as their values.
    EXPECT_EQ(h.boxes(), expected);
    // D comes from room 305, the room of A1.
    EXPECT_EQ(h.roomClass, QStringLiteral("D"));

    // Missing fields read as empty; a room missing from the classification leaves no rate class.
    const patients::PatientHeader sparse = patients::header(patient("H2", "A2", "I"));
    // Null middle name, sex and admission date each read as an empty string, not as a blank or a
    // null.
    EXPECT_EQ(sparse.middleName, QString());
    EXPECT_EQ(sparse.sex, QString());
    EXPECT_EQ(sparse.dateAdmitted, QString());
    // A2 has no company account, and the header then names the company as PERSONAL.
    EXPECT_EQ(sparse.companyName, QStringLiteral("PERSONAL"));
    EXPECT_TRUE(sparse.found);
    // X99's class Z is not in the room classification, so found stays true while the rate class is
    // empty.
    EXPECT_EQ(sparse.roomClass, QString());

    // No patient row: only the three copied boxes.
    const patients::PatientHeader none = patients::header(patient("H9", "A9", "I"));
    // An unknown hospital number makes found false without throwing.
    EXPECT_FALSE(none.found);
    // The three boxes are the id, hospital number and type copied from the selection.
    EXPECT_EQ(none.boxes().size(), 3);
}

// NullToBlank takes its argument by reference: a null becomes one blank, and the variant itself is
// rewritten.
TEST_F(PatientLookupsTest, NullToBlankGivesOneBlank)
{
    QVariant null;
    EXPECT_EQ(NullToBlank(null), QStringLiteral(" "));
    // Checks the variant after the call, which proves the blank was written back into it.
    EXPECT_EQ(null.toString(), QStringLiteral(" "));
    QVariant number(12);
    // A number comes back as its text.
    EXPECT_EQ(NullToBlank(number), QStringLiteral("12"));
    QVariant empty(QStringLiteral(""));
    // An empty string is not null, so it stays empty rather than turning into a blank.
    EXPECT_EQ(NullToBlank(empty), QString());
}

// The stat default depends on the exam's stat field and the server clock: Y selects stat with
// routine disabled, N selects routine with stat disabled, and other values leave both enabled,
// choosing stat only late in the day or on a Saturday.
TEST_F(PatientLookupsTest, LabStatDefaultFollowsTheExamAndTheServerClock)
{
    for (const auto& [id, stat] : {std::pair{"LY", QVariant("Y")}, {"LN", QVariant("N")}, {"L0", QVariant()},
                                   {"LE", QVariant("")}, {"LL", QVariant("y")}})
        seeds::Exam(db(), seeds::Department::Lab).id(id).stat(stat).insert();
    // A weekday, a Saturday and a Sunday of the same week, so weekday, Saturday and Sunday can be
    // told apart.
    const QDate tuesday(2026, 3, 10), saturday(2026, 3, 14), sunday(2026, 3, 15);
    const struct {
        const char* exam;
        QDate day;
        QTime time;
        // option is 1 for stat and 0 for routine; the two enabled columns use 1 and 0 for true and
        // false.
        int selected, routineEnabled, statEnabled;
    } cases[] = {
        {"LY", tuesday, QTime(10, 0), 1, 0, 1},
        {"LN", saturday, QTime(18, 0), 0, 1, 0},
        {"L0", tuesday, QTime(10, 0), 0, 1, 1},
        {"L0", tuesday, QTime(17, 0, 0), 0, 1, 1},     // not yet past five
        {"L0", tuesday, QTime(17, 0, 1), 1, 1, 1},
        {"LE", saturday, QTime(9, 0), 1, 1, 1},
        {"LE", sunday, QTime(9, 0), 0, 1, 1},
        {"LL", tuesday, QTime(10, 0), 0, 1, 1},        // only "Y" means always stat
    };
    for (const auto& c : cases) {
        // Fixes the clock per case, because the default reads the time at each call.
        fixClock(QDateTime(c.day, c.time));
        // The empty stat field selects stat on a Saturday morning but not on a Sunday.
        const patients::StatDefault d = patients::labStatDefault(QLatin1String(c.exam));
        EXPECT_TRUE(d.found);
        // Prints the exam, day and time on failure, because several cases share an exam.
        EXPECT_EQ(d.option, c.selected) << c.exam << " " << c.day.toString().toStdString() << " " << c.time.toString().toStdString();
        EXPECT_EQ(d.routineEnabled, c.routineEnabled == 1) << c.exam;
        EXPECT_EQ(d.statEnabled, c.statEnabled == 1) << c.exam;
    }
    // An unknown exam leaves found false.
    EXPECT_FALSE(patients::labStatDefault(QStringLiteral("NOEXAM")).found);
}

// notes reads the transplant and dialysis codes and returns the caption the request window should
// show, with the package, VIP and senior marks.
TEST_F(PatientLookupsTest, PatientNotesSetTheCodesAndTheRequestWindowCaption)
{
    // The description has blanks around it, and the caption shows it trimmed.
    exec(QStringLiteral("INSERT INTO Build_File..tbExecPackageCode (PackageID, Description) VALUES ('P1', ' GOLD ')"));
    exec(QStringLiteral("INSERT INTO Build_File..tbCoADmPackage (PackageID, Package) VALUES ('P1', 'DELIVERY'), ('P2', 'CATARACT')"));
    // A1 has every field set, A2 every field null, and V1B codes but no package, so its package
    // must come from the visit row.
    exec(QStringLiteral("INSERT INTO Patient_Data..tbPatient2 (IDNum, transplantID, dialysisID, PackageID, VIP) VALUES "
                        "('A1', '1', '2', 'P1', 1), ('A2', NULL, NULL, NULL, NULL), ('V1B', '0', '1', NULL, 0)"));
    // V1B's package is set on the visit row, and the caption takes it from there.
    exec(QStringLiteral("UPDATE Patient_Data..tbOutPatient SET PackageID = 'P2' WHERE IDNum = 'V1B'"));

    const QString marked = QStringLiteral("Executive Package Type : GOLD          ( Patient is Tag As VIP PATIENT ) "
                                          "( Patient is Senior Citizen )Executive Package Type : DELIVERY");
    // The result holds only the marks, without the passed text; A1 is senior because H1 turns
    // sixty on the server's day.
    patients::PatientNotes n = patients::notes(QStringLiteral("A1"), QStringLiteral("Request"));   // senior on the server's date
    EXPECT_TRUE(n.found);
    EXPECT_EQ(n.transplantCode, QStringLiteral("1"));
    EXPECT_EQ(n.dialysisCode, QStringLiteral("2"));
    EXPECT_EQ(n.caption, marked);
    // The next activation does not pile the marks up.
    EXPECT_EQ(patients::notes(QStringLiteral("A1"), marked).caption, marked);

    // With null codes and no marks, both codes read 0 and the passed caption comes back trimmed.
    n = patients::notes(QStringLiteral("A2"), QStringLiteral("  Request  "));
    EXPECT_EQ(n.transplantCode, QStringLiteral("0"));
    EXPECT_EQ(n.dialysisCode, QStringLiteral("0"));
    EXPECT_EQ(n.caption, QStringLiteral("Request"));

    // A visit: its package is the visit's; senior by ID card.
    EXPECT_EQ(patients::notes(QStringLiteral("V1B"), QString()).caption,
              QStringLiteral("( Patient is Senior Citizen )Executive Package Type : CATARACT"));

    // No notes row: nothing changes.
    n = patients::notes(QStringLiteral("A3"), QStringLiteral(" kept "));
    // Without a notes row, found is false and the caption is returned as passed, blanks included.
    EXPECT_FALSE(n.found);
    EXPECT_EQ(n.caption, QStringLiteral(" kept "));

    // The request details dialog stores the codes; a patient without notes gets a row.
    patients::saveOtherInfo(QStringLiteral("A3"), QStringLiteral("1"), QStringLiteral("2"));
    n = patients::notes(QStringLiteral("A3"), QString());
    EXPECT_TRUE(n.found);
    EXPECT_EQ(n.transplantCode, QStringLiteral("1"));
    EXPECT_EQ(n.dialysisCode, QStringLiteral("2"));
}

// Senior means sixty on the server's day, a recorded age of sixty or more when there is no birth
// date, or a senior citizen's ID.
TEST_F(PatientLookupsTest, SeniorCitizenAndPackages)
{
    // The padded id shows that the id is trimmed before the lookup.
    EXPECT_TRUE(IsSeniorCitizen(QStringLiteral(" A1 ")));   // sixty today
    EXPECT_FALSE(IsSeniorCitizen(QStringLiteral("A2")));    // sixty tomorrow
    EXPECT_TRUE(IsSeniorCitizen(QStringLiteral("A3")));     // no birth date, recorded age 65
    EXPECT_TRUE(IsSeniorCitizen(QStringLiteral("V1B")));    // senior citizen's ID
    EXPECT_FALSE(IsSeniorCitizen(QStringLiteral("NONE")));

    exec(QStringLiteral("INSERT INTO Build_File..tbCoADmPackage (PackageID, Package) VALUES ('P1', 'DELIVERY')"));
    exec(QStringLiteral("INSERT INTO Patient_Data..tbPatient2 (IDNum, PackageID) VALUES ('A1', 'P1'), ('A2', 'P9')"));
    EXPECT_EQ(GetAdmissionPackage(QStringLiteral("A1 "), QStringLiteral(" I")), QStringLiteral("DELIVERY"));
    // P9 has no package row, so the package name is empty.
    EXPECT_EQ(GetAdmissionPackage(QStringLiteral("A2"), QStringLiteral("I")), QString());
    EXPECT_EQ(GetAdmissionPackage(QStringLiteral("A1"), QStringLiteral("O")), QString());   // looks at the visits
    EXPECT_EQ(GetAdmissionPackage(QStringLiteral("NONE"), QStringLiteral("I")), QString());
}

// IsAccountClosed checks the record that matches the patient type, reloads it so a billing date
// set after loading counts, and shows a message when the account is closed.
TEST_F(PatientLookupsTest, ClosedAccountLooksAtTheRecordOfThePatientType)
{
    startPatientSearch();
    ASSERT_TRUE(G.PatientSearch->Admission.Load(QStringLiteral("A1")));
    // The closed visit is loaded before the in-patient check, so the first check proves that only
    // the admission is read for I.
    ASSERT_TRUE(G.PatientSearch->PatientClass.clsOutPatient.Load(QStringLiteral("V2B")));   // closed visit
    patients::select(patient("H1", "A1", "I"));
    EXPECT_FALSE(IsAccountClosed(QStringLiteral("A1"), QStringLiteral("I")));   // the visit's billing date does not count for an in-patient

    // The billing date is written after A1 was loaded, which the reload must pick up.
    exec(QStringLiteral("UPDATE Patient_Data..tbPatient SET BillingDate = '2026-03-10 09:30:00' WHERE IDNum = 'A1'"));
    // Expect is set before the call that shows the box.
    messages->expect(QStringLiteral("The patient's account has already been closed."));
    EXPECT_TRUE(IsAccountClosed(QStringLiteral("A1"), QStringLiteral("I")));   // refreshed: billing closed it meanwhile
    ASSERT_EQ(messages->shown().size(), 1);
    EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(messages->shown()[0].icon(), int(vbExclamation));
    EXPECT_TRUE(messages->shown()[0].text.contains(
        QStringLiteral("If you have transactions to make, please notify the Billing staff immediately for further instructions.")));

    // Selecting the visit's patient before asking about it as O.
    patients::select(patient("H3", "V2B", "O"));
    messages->expect(QStringLiteral("already been closed"));
    EXPECT_TRUE(IsAccountClosed(QStringLiteral("V2B"), QStringLiteral("O")));
    // V1B has no billing date, so it is open and no further box is shown.
    ASSERT_TRUE(G.PatientSearch->PatientClass.clsOutPatient.Load(QStringLiteral("V1B")));
    EXPECT_FALSE(IsAccountClosed(QStringLiteral("V1B"), QStringLiteral("O")));

    G.PatientSearch.reset();
    // With no patient search, the call throws AppError rather than returning a result.
    EXPECT_THROW(IsAccountClosed(QStringLiteral("V1B"), QStringLiteral("O")), AppError);
}

// Notice statuses F and P count as sent, C does not; a clearance counts only with a date and the
// matching department; own medicine is a flag of 1 in the notes row.
TEST_F(PatientLookupsTest, DischargeNoticeClearanceAndOwnMedicine)
{
    // The padded id in the first check shows that the id is trimmed.
    exec(QStringLiteral("INSERT INTO Station..tbNurseDischargeNotice (IdNum, RecordStatus) VALUES ('A1', 'F'), ('A2', 'P'), ('A3', 'C')"));
    EXPECT_TRUE(IsDischargeNoticeSent(QStringLiteral(" A1 ")));
    EXPECT_TRUE(IsDischargeNoticeSent(QStringLiteral("A2")));
    EXPECT_FALSE(IsDischargeNoticeSent(QStringLiteral("A3")));
    EXPECT_FALSE(IsDischargeNoticeSent(QStringLiteral("V1B")));

    // A3's clearance date is an empty string, which counts the same as a null date.
    exec(QStringLiteral("INSERT INTO Station..tbNurseDischargeClearance (IdNum, RevenueID, ClearDate) VALUES "
                        "('A1', 'PH', '2026-03-10 08:00:00'), ('A2', 'PH', NULL), ('A3', 'PH', '')"));
    EXPECT_TRUE(IsClearedByDepartment(QStringLiteral("A1 "), QStringLiteral(" PH")));
    EXPECT_FALSE(IsClearedByDepartment(QStringLiteral("A1"), QStringLiteral("LB")));
    EXPECT_FALSE(IsClearedByDepartment(QStringLiteral("A2"), QStringLiteral("PH")));   // row without a date
    EXPECT_FALSE(IsClearedByDepartment(QStringLiteral("A3"), QStringLiteral("PH")));

    exec(QStringLiteral("INSERT INTO Patient_Data..tbPatient2 (IDNum, PatientsMed) VALUES ('A1', 1), ('A2', NULL), ('A3', 0)"));
    // Only 1 counts; a null flag, 0 and a missing row all read false.
    EXPECT_TRUE(IsPatientsMedicine(QStringLiteral(" A1")));
    EXPECT_FALSE(IsPatientsMedicine(QStringLiteral("A2")));
    EXPECT_FALSE(IsPatientsMedicine(QStringLiteral("A3")));
    EXPECT_FALSE(IsPatientsMedicine(QStringLiteral("NONE")));
}

// SearchAccountNum gives the admission's account, and for V1B gives H4, its hospital number;
// personalAccountsAllowed reads the settings row with ID 3.
TEST_F(PatientLookupsTest, PersonalAccountSetting)
{
    // A1's account is C1, the seeded company.
    EXPECT_EQ(SearchAccountNum(QStringLiteral("A1")), QStringLiteral("C1"));
    EXPECT_EQ(SearchAccountNum(QStringLiteral("V1B")), QStringLiteral("H4"));
    EXPECT_EQ(SearchAccountNum(QStringLiteral("A3")), QString());     // no account
    EXPECT_EQ(SearchAccountNum(QStringLiteral("NONE")), QString());
    // A2 counts as a personal account, while A3 with a null account does not.
    EXPECT_TRUE(IsPersonalAccount(QStringLiteral("H2"), QStringLiteral("A2")));
    EXPECT_FALSE(IsPersonalAccount(QStringLiteral("H1"), QStringLiteral("A1")));
    EXPECT_FALSE(IsPersonalAccount(QStringLiteral("H3"), QStringLiteral("A3")));

    const struct {
        const char* status;   // nullptr: no settings row
        bool allowed;
    } cases[] = {{nullptr, false}, {"1", true}, {"0", false}, {"NULL", false}, {"2", false}};
    for (const auto& c : cases) {
        // The settings table is emptied each round, so each case sees only its own row.
        exec(QStringLiteral("DELETE FROM Clinical_Area..tblGenericSettings"));
        if (c.status)
            exec(QStringLiteral("INSERT INTO Clinical_Area..tblGenericSettings (ID, Status) VALUES ('3', %1)").arg(QLatin1String(c.status)));
        EXPECT_EQ(patients::personalAccountsAllowed(), c.allowed) << (c.status ? c.status : "no row");
    }
}

// With personal accounts not allowed, only a personal account is refused, and it gets one message
// box.
TEST_F(PatientLookupsTest, PostChargeFollowsThePersonalAccountSetting)
{
    exec(QStringLiteral("INSERT INTO Clinical_Area..tblGenericSettings (ID, Status) VALUES ('3', 0)"));
    // A company account is charged whatever the setting.
    EXPECT_TRUE(PostChargeAllowed(QStringLiteral("H1"), QStringLiteral("A1")));   // company account
    // An admission with no account at all is not refused.
    EXPECT_TRUE(PostChargeAllowed(QStringLiteral("H3"), QStringLiteral("A3")));   // no account at all

    messages->expect(QStringLiteral("Patient`s with Personal Account is Not Allowed.\nPlease Use Cash Assessment Entry Option for this Patient."));
    EXPECT_FALSE(PostChargeAllowed(QStringLiteral("H2"), QStringLiteral("A2")));
    ASSERT_EQ(messages->shown().size(), 1);
    EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Message"));
    EXPECT_EQ(messages->shown()[0].icon(), int(vbInformation));

    // Once the setting allows them, the personal account passes and no second box is shown.
    exec(QStringLiteral("UPDATE Clinical_Area..tblGenericSettings SET Status = 1"));
    EXPECT_TRUE(PostChargeAllowed(QStringLiteral("H2"), QStringLiteral("A2")));
    EXPECT_EQ(messages->shown().size(), 1);
}

// The checks run in this order: cleared by pharmacy, account closed, own medicine; the first two
// refuse, while own medicine only shows a notice and allows the request.
TEST_F(PatientLookupsTest, PharmacyRefusesClearedAndClosedPatients)
{
    startPatientSearch();
    exec(QStringLiteral("INSERT INTO Station..tbNurseDischargeClearance (IdNum, RevenueID, ClearDate) VALUES ('A3', 'PH', '2026-03-10 08:00:00')"));
    exec(QStringLiteral("INSERT INTO Patient_Data..tbPatient2 (IDNum, PatientsMed) VALUES ('A1', 1)"));

    messages->expect(QStringLiteral("Patient is already cleared by (Pharmacy Department). If you have requests to make, "
                                    "notify the Billing staff immediately for further instructions....."));
    // A3 is cleared by pharmacy, and the box carries the information icon.
    EXPECT_FALSE(PharmacyRequestAllowed(QStringLiteral("A3"), QStringLiteral("I")));

    messages->expect(QStringLiteral("The patient's account has already been closed . If you have charges to make, "
                                    "notify the Billing staff immediately for further instructions....."));
    // A2 has a billing date, so it is closed and the box carries the exclamation icon.
    EXPECT_FALSE(PharmacyRequestAllowed(QStringLiteral("A2"), QStringLiteral("I")));
    messages->expect(QStringLiteral("already been closed"));
    EXPECT_FALSE(PharmacyRequestAllowed(QStringLiteral("V2B"), QStringLiteral("O")));

    // The component still held the closed visit: the open admission is not refused for it.
    messages->expect(QStringLiteral("Records indicate that this Patient is under patients medicine."));
    EXPECT_TRUE(PharmacyRequestAllowed(QStringLiteral("A1"), QStringLiteral("I")));
    // V1B is open, not cleared and not on its own medicine, so it passes without a box.
    EXPECT_TRUE(PharmacyRequestAllowed(QStringLiteral("V1B"), QStringLiteral("O")));

    const QList<MessageRequest>& shown = messages->shown();
    // Four boxes: cleared, two closed, and the own-medicine notice.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0].icon(), int(vbInformation));
    EXPECT_EQ(shown[1].icon(), int(vbExclamation));
    for (const MessageRequest& m : shown)
        EXPECT_EQ(m.title, QStringLiteral("Message"));
}

}

// The README's demo patients, each showing the case it is named for: SANTOS alone is the
// personal account Post Charge refuses; TAN (closed by billing), MENDOZA (intensive care,
// own medicine) and VILLANUEVA (room missing from the classification) can be charged, so
// their cases show.
class DemoPatientsTest : public DemoDbTest {};

// Runs the same checks on the demo hospital's patients; the admissions and hospital numbers are
// those the demo database seeds.
TEST_F(DemoPatientsTest, EachShowsTheCaseTheReadmeNamesIt)
{
    // DemoPatientsTest has no startPatientSearch helper, so the patient search is set up here
    // inline.
    G.PatientSearch = std::make_shared<clsPatientSearch>();
    QString mts;
    ASSERT_TRUE(G.PatientSearch->InitConnection(db(), mts));
    messages->expect(QStringLiteral("Patient`s with Personal Account is Not Allowed.\nPlease Use Cash Assessment Entry Option for this Patient."));
    EXPECT_FALSE(PostChargeAllowed(QStringLiteral("00012390"), QStringLiteral("26000140"))); // SANTOS
    // Each of these three pairs is charged, so the refusal is limited to the personal account.
    for (const auto& [hosp, id] : {std::pair{"00012415", "26000160"}, {"00012433", "26000175"}, {"00012441", "26000180"}})
        EXPECT_TRUE(PostChargeAllowed(QLatin1String(hosp), QLatin1String(id))) << id;
    // Still one box: charging the three others showed nothing.
    EXPECT_EQ(messages->shown().size(), 1);

    messages->expect(QStringLiteral("already been closed"));
    EXPECT_FALSE(PharmacyRequestAllowed(QStringLiteral("26000160"), QStringLiteral("I"))); // TAN
    EXPECT_TRUE(IsPatientsMedicine(QStringLiteral("26000175")));                           // MENDOZA
    EXPECT_EQ(GetPatientRateClass(QStringLiteral("26000180"), QStringLiteral("I"), QStringLiteral("X99")), QString()); // VILLANUEVA
}
