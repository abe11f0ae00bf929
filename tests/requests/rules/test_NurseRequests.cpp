// The department's side of the wards' requests: what the pending list shows, the revoke
// that only one user wins, and the charge-grid rows a hand-over gives Post Charges.
#include "charges/rules/ChargeGridRow.h"
#include "requests/rules/NurseRequests.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

#include "data/Formats.h"

#include <QRegularExpression>
#include <functional>

using namespace requests;

namespace {

// Each test starts from DbTest's database with user U1 given access rows for GC and LB and patient
// 0001 on file. The seeded ward requests default to item GC 901, patient 0001 / 26-1 and doctor
// 101, as the hand-over tests' expectations show.
class NurseRequestsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // GC is the revenue the default ward request uses, so U1 sees every default request.
        grant(QStringLiteral("U1"), QStringLiteral("GC"), 1);
        grant(QStringLiteral("U1"), QStringLiteral("LB"), 0); // any access row lists the revenue
        // The apostrophe in the last name goes through the joined patient name unchanged, as the
        // list test expects.
        seeds::Patient(db()).hospNum("0001").name("O'BRIEN", "PATRICK", "REYES").insert();
    }
    // Adds one tbGenericAccess row. The values are bound as parameters, so any text is stored as
    // given.
    void grant(const QString& user, const QString& revenue, int status)
    {
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericAccess (UserID, RevenueID, Status) VALUES (?, ?, ?)"),
             {user, revenue, status});
    }
    // Collects one named column down every row of the recordset, in its order, so order checks
    // compare plain lists.
    QStringList column(const Recordset& rs, const QString& name)
    {
        QStringList values;
        for (int r = 0; r < rs.RecordCount(); ++r)
            values << rs.text(r, name);
        return values;
    }
    // Counts the user log lines whose Remarks match a LIKE pattern. A pattern without % counts
    // exact remarks only.
    int auditLines(const QString& like)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks LIKE ?"), {like})
            .toInt();
    }
};

} // namespace

// The requests seeded here cover each rule: R1 (GC, 08:00) and R2 (LB, 09:30) are pending, R3 (X)
// and R4 (R) are not, R5 is on a revenue U1 cannot reach, and R6 names an unknown patient and an
// unlisted item.
TEST_F(NurseRequestsTest, TheListHoldsEveryPendingRequestOfTheUsersRevenuesNewestFirst)
{
    seeds::WardRequest(db()).requestNum("R1").requestDate("2026-03-10 08:00:00").insert();
    // A NULL status counts as pending, just as an empty one does. The NULL station is read back
    // below.
    seeds::WardRequest(db()).requestNum("R2").item("LB", "3001", "URINALYSIS").status(QVariant()).station(QVariant())
        .requestDate("2026-03-10 09:30:00").insert();
    seeds::WardRequest(db()).requestNum("R3").status("X").insert();
    seeds::WardRequest(db()).requestNum("R4").status("R").insert();
    seeds::WardRequest(db()).requestNum("R5").item("XR", "101").insert();  // no access to x-ray
    // A patient not on file, an item without a listing row.
    seeds::WardRequest(db()).requestNum("R6").patient("0404", "26-9").item("GC", "999", "SPECIAL CARE")
        .requestDate("2026-03-10 07:00:00").insert();
    // Two rows alike in every listed value are one.
    exec(QStringLiteral("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, PatientType, "
                        "RevenueID, ItemID, RequestDate, RecordStatus) SELECT RequestNum, HospNum, IDNum, PatientType, "
                        "RevenueID, ItemID, RequestDate, RecordStatus FROM Station..tbNurseCommunicationFile WHERE RequestNum = 'R1'"));
    // Both copies of R1 match the WHERE, so they stay alike in every listed value and the list
    // still shows R1 once.
    exec(QStringLiteral("UPDATE Station..tbNurseCommunicationFile SET Description = 'NURSING CARE SERVICE', "
                        "DoctorID = '101', UserID = '2001', StationID = 'ST1' WHERE RequestNum = 'R1'"));

    const Recordset rs = pendingRequests(QStringLiteral("U1"));
    // The list's column headers and their order are part of what the department screen relies on.
    EXPECT_EQ(rs.columnNames(),
              QStringList({"ID No.", "Patient Name", "Hospital No.", "Revenue ID", "Item ID", "Description", "Request Date",
                           "Status", "Nurse", "Request No.", "StationID", "Type", "DoctorID"}));
    // Newest request date first: R2 (09:30), R1 (08:00), R6 (07:00). R1 appears once despite its
    // copy, and R3, R4 and R5 are left out.
    EXPECT_EQ(column(rs, "Request No."), QStringList({"R2", "R1", "R6"}));
    // The name is last name, a comma, then first and middle names, each part separated by two
    // spaces.
    EXPECT_EQ(rs.text(1, "Patient Name"), QStringLiteral("O'BRIEN,  PATRICK  REYES"));
    // R6's hospital number has no tbMaster row, so the LEFT JOIN leaves its name empty instead of
    // dropping the request.
    EXPECT_EQ(rs.text(2, "Patient Name"), QString());
    // With no tbBillExamListing row for GC 999, the description falls back to the request's own
    // description.
    EXPECT_EQ(rs.text(2, "Description"), QStringLiteral("SPECIAL CARE"));
    EXPECT_EQ(rs.text(0, "StationID"), QString());
    // The date is shown as month/day/year with a 12-hour clock and AM/PM.
    EXPECT_EQ(rs.text(0, "Request Date"), QStringLiteral("03/10/2026 09:30:00 AM"));
    // A user without access rows gets an empty recordset, not an error.
    EXPECT_TRUE(pendingRequests(QStringLiteral("NOBODY")).isEmpty());
}

// Each case seeds the request table afresh. The paged reader PendingRequestRows must then return
// exactly the rows of the single reference statement below, in its order, for every page size.
TEST_F(NurseRequestsTest, ReadAPageAtATimeTheListHoldsTheRowsOfTheWholeReadInItsOrder)
{
    // The list read at once by one statement, as the department's list reads it (newest
    // request date first; a date's requests by their number, newest first, then by the
    // values shown; undated requests last), each row as its number, item, description
    // and date.
    auto wholeRead = [this] {
        Connection::EmbeddedOnlySql reference;
        // The IS NULL term sorts false before true, which puts undated requests after every dated
        // one. The long tail of the ORDER BY makes the order total, so equal dates still have a
        // fixed order.
        const Recordset rs = db().Open(QStringLiteral(
            "SELECT DISTINCT A.IDNum, B.LastName, B.FirstName, B.MiddleName, A.HospNum, A.RevenueID, A.ItemID, "
            "C.Description, A.Description AS RequestDescription, A.RequestDate, A.RecordStatus, A.UserID, A.RequestNum, "
            "A.StationID, A.PatientType, A.DoctorID FROM Station..tbNurseCommunicationFile A "
            "LEFT OUTER JOIN Patient_Data..tbMaster B ON A.HospNum = B.HospNum "
            "LEFT OUTER JOIN Billing..tbBillExamListing C ON A.RevenueID = C.RevenueID AND A.ItemID = C.ItemID "
            "WHERE (A.RecordStatus = '' OR A.RecordStatus IS NULL) AND A.RevenueID IN (SELECT RevenueID FROM "
            "Clinical_Area..tbGenericAccess WHERE UserID = 'U1') "
            "ORDER BY A.RequestDate IS NULL, A.RequestDate DESC, A.RequestNum DESC, A.IDNum, A.HospNum, A.RevenueID, "
            "A.ItemID, C.Description, A.Description, B.LastName, B.FirstName, B.MiddleName, A.RecordStatus, A.UserID, "
            "A.StationID, A.PatientType, A.DoctorID"));
        // Each row becomes "number|item|description|date". The description is the listing's, or
        // else the request's, matching what the list shows.
        QStringList rows;
        for (int r = 0; r < rs.RecordCount(); ++r)
            rows << QStringList{rs.text(r, "RequestNum"), rs.text(r, "ItemID"),
                                rs.isNull(r, "Description") ? rs.text(r, "RequestDescription") : rs.text(r, "Description"),
                                rs.isNull(r, "RequestDate")
                                    ? QString()
                                    : data::formatDate(rs.date(r, "RequestDate"), data::fmt::StoredDateTime)}
                        .join(u'|');
        return rows;
    };
    // PendingColumn values count from 1, hence the -1 when indexing a read row.
    auto asRows = [](const QVector<QVector<QVariant>>& read) {
        QStringList rows;
        for (const auto& v : read)
            rows << QStringList{v[PendingColumn::RequestNum - 1].toString(), v[PendingColumn::ItemId - 1].toString(),
                                v[PendingColumn::Description - 1].toString(), v[PendingColumn::RequestDate - 1].toString()}
                        .join(u'|');
        return rows;
    };
    // Copies a request row column for column, so the table holds rows alike in every value. The
    // reference read's DISTINCT then has to fold them.
    auto copyOf = [this](const char* requestNum) {
        exec(QStringLiteral("INSERT INTO Station..tbNurseCommunicationFile SELECT * FROM Station..tbNurseCommunicationFile "
                            "WHERE RequestNum = ? LIMIT 1"),
             {QString::fromLatin1(requestNum)});
    };
    // One shared date, so the cases can build ties of request date.
    const QString day = QStringLiteral("2026-03-10 08:00:00");
    struct Case {
        const char* what;
        std::function<void()> seed;
        // Expected size of the reference read; it guards each case's seed before the readers are
        // compared.
        int rows; // the whole read's
    };
    const Case cases[] = {
        {"a request a date",
         [&] {
             // R0 to R6 get the dates 03-10 to 03-16, one request per date.
             for (int i = 0; i < 7; ++i)
                 seeds::WardRequest(db()).requestNum(QStringLiteral("R%1").arg(i)).requestDate(
                     QStringLiteral("2026-03-1%1 08:00:00").arg(i)).insert();
         },
         7},
        {"ties of a request date, across the pages' length",
         [&] {
             // Five requests on one date, seeded out of numeric order, so the order within a date
             // comes from the ORDER BY and not from insertion.
             for (const char* n : {"R10", "R12", "R9", "R11", "R13"})
                 seeds::WardRequest(db()).requestNum(n).requestDate(day).insert();
             seeds::WardRequest(db()).requestNum("R1").requestDate("2026-03-11 08:00:00").insert();
             seeds::WardRequest(db()).requestNum("R2").requestDate("2026-03-09 08:00:00").insert();
             // One number twice on the date, for two items.
             seeds::WardRequest(db()).requestNum("R12").item("LB", "3001", "URINALYSIS").requestDate(day).insert();
         },
         8},
        {"rows alike in every value shown: the DISTINCT keeps one",
         [&] {
             seeds::WardRequest(db()).requestNum("R20").requestDate(day).insert();
             // R20 is held three times and R21 twice below; DISTINCT keeps R20, R21 and R22,
             // giving 3 rows.
             copyOf("R20");
             copyOf("R20");
             seeds::WardRequest(db()).requestNum("R21").requestDate(day).insert();
             copyOf("R21");
             seeds::WardRequest(db()).requestNum("R22").requestDate("2026-03-09 08:00:00").insert();
         },
         3},
        {"requests without a date come last",
         [&] {
             // R30 and R31 have no date. They must follow R32 (day) and R33 (03-09).
             seeds::WardRequest(db()).requestNum("R30").requestDate(QVariant()).insert();
             seeds::WardRequest(db()).requestNum("R31").requestDate(QVariant()).insert();
             seeds::WardRequest(db()).requestNum("R32").requestDate(day).insert();
             seeds::WardRequest(db()).requestNum("R33").requestDate("2026-03-09 08:00:00").insert();
         },
         4},
        {"requests not pending, or of a revenue without access, are left out",
         [&] {
             // Only R40 and R44 survive: R41 is X, R42 is R, and R43 is an XR item. R44's NULL
             // status still counts as pending.
             seeds::WardRequest(db()).requestNum("R40").requestDate(day).insert();
             seeds::WardRequest(db()).requestNum("R41").status("X").requestDate(day).insert();
             seeds::WardRequest(db()).requestNum("R42").status("R").requestDate("2026-03-12 08:00:00").insert();
             seeds::WardRequest(db()).requestNum("R43").item("XR", "101").requestDate("2026-03-12 08:00:00").insert();
             seeds::WardRequest(db()).requestNum("R44").item("LB", "3001", "URINALYSIS").status(QVariant())
                 .requestDate("2026-03-11 08:00:00").insert();
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears every request, so each case's count comes from its own seed alone.
        exec(QStringLiteral("DELETE FROM Station..tbNurseCommunicationFile"));
        c.seed();
        const QStringList whole = wholeRead();
        ASSERT_EQ(whole.size(), c.rows);
        // The regex cuts each reference row at its first '|', leaving only the request numbers to
        // compare with pendingRequests.
        EXPECT_EQ(column(pendingRequests(QStringLiteral("U1")), "Request No.").join(u','),
                  QStringList(whole).replaceInStrings(QRegularExpression(QStringLiteral("\\|.*")), QString()).join(u','));
        // Page sizes of 1, 2 and 3 fall inside the ties; 100 exceeds every case.
        for (const int page : {1, 2, 3, 100}) {
            SCOPED_TRACE(page);
            PendingRequestRows list(QStringLiteral("U1"));
            QVector<QVector<QVariant>> read;
            int calls = 0;
            // Pages gather into one vector until read returns false. The ASSERT stops a reader
            // that never ends after 99 calls.
            while (list.read(page, read))
                ASSERT_LT(++calls, 100);
            // The concatenated pages must equal the whole read: no row lost or repeated at a page
            // boundary.
            EXPECT_EQ(asRows(read), whole);
            // A page never ends in the middle of a date: the next begins on another date.
            PendingRequestRows first(QStringLiteral("U1"));
            QVector<QVector<QVariant>> one;
            // Only the boundary between the first and second page is checked, and only when the
            // first call returns true with rows.
            if (first.read(page, one) && !one.isEmpty()) {
                QVector<QVector<QVariant>> next;
                first.read(page, next);
                if (!next.isEmpty())
                    EXPECT_NE(next.first()[PendingColumn::RequestDate - 1], one.last()[PendingColumn::RequestDate - 1]);
            }
        }
    }
}

TEST_F(NurseRequestsTest, ARevokeIsWonOnceAndTellsTheLoserWhatBecameOfTheRequest)
{
    // The visit number carries an apostrophe, and the surrounding spaces passed next are not kept
    // in the audit remark.
    const QString r = seeds::WardRequest(db()).patient("0001", "26'1").insert();
    // The first revoke wins.
    ASSERT_EQ(revokePendingRequest(r, QStringLiteral("U1"), QStringLiteral(" 26'1 "), QStringLiteral("901")),
              DepartmentRevoke::Revoked);
    // Both tables must show status R and revoker U1, concatenated here as "RU1".
    for (const char* table : {"Station..tbNurseCommunicationFile", "Station..TBNURSELOGBOOK"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT RecordStatus || RevokedBy FROM %1 WHERE RequestNum = ?").arg(table), {r})
                      .toString(),
                  QStringLiteral("RU1"))
            << table;
    // Exactly one audit line, naming the visit number and the item code 901.
    EXPECT_EQ(auditLines(QStringLiteral("Revoke Communication Request : 26'1( 901 ) ")), 1);

    // A second user revoking the same request loses and learns it was already revoked.
    EXPECT_EQ(revokePendingRequest(r, QStringLiteral("U2"), QStringLiteral("26'1"), QStringLiteral("901")),
              DepartmentRevoke::AlreadyRevoked);
    const QString charged = seeds::WardRequest(db()).status("X").insert();
    // A request already charged (status X) is reported as such, even without a visit number or
    // code.
    EXPECT_EQ(revokePendingRequest(charged, QStringLiteral("U2"), {}, {}), DepartmentRevoke::AlreadyCharged);
    // A blank request number finds nothing.
    EXPECT_EQ(revokePendingRequest(QStringLiteral("  "), QStringLiteral("U2"), {}, {}), DepartmentRevoke::NotFound);
    // The losing calls add no audit lines.
    EXPECT_EQ(auditLines(QStringLiteral("Revoke Communication Request%")), 1);
}

TEST_F(NurseRequestsTest, HandedOverRequestsAreReadAsTheWardStoredThemWithTheirDepartmentsValues)
{
    // This row supplies the department values read back below: LocationID L1, WithItems Y, and
    // SearchInventory 0 as a non-stock item.
    exec(QStringLiteral("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, LocationID, WithItems, "
                        "SearchInventory) VALUES ('GC', 'GENERIC CHARGING', 'L1', 'Y', 0)"));
    seeds::WardRequest(db()).requestNum("R1").quantity(0.75).amount(100.0).insert();
    seeds::WardRequest(db()).requestNum("R2").item("GC", "902", "OXYGEN").amount(QVariant()).requestDate("2026-03-10 09:10:00").insert();
    // R3 is charged, R4 belongs to another visit and R5 is an XR item; none of the three is handed
    // over.
    seeds::WardRequest(db()).requestNum("R3").status("X").insert();
    seeds::WardRequest(db()).requestNum("R4").patient("0002", "26-2").insert();
    seeds::WardRequest(db()).requestNum("R5").item("XR", "101").insert();

    const QVector<charges::WardRequest> rows = requestedExams(QStringLiteral("26-1"), QStringLiteral("U1"), QStringLiteral("101"));
    ASSERT_EQ(rows.size(), 2);
    const charges::WardRequest& first = rows[0];
    EXPECT_EQ(first.requestNum, QStringLiteral("R1"));
    EXPECT_EQ(first.department, QStringLiteral("GC"));
    EXPECT_EQ(first.code, QStringLiteral("901"));
    // A fractional quantity is read as stored.
    EXPECT_EQ(first.quantity, 0.75);
    EXPECT_EQ(first.amount, data::Money::fromPesos(100));
    EXPECT_EQ(first.withItems, QStringLiteral("Y"));
    EXPECT_FALSE(first.stockItem);
    EXPECT_EQ(first.location, QStringLiteral("L1"));
    EXPECT_EQ(rows[1].requestNum, QStringLiteral("R2"));
    // R2's NULL amount reads as zero.
    EXPECT_TRUE(rows[1].amount.isZero());
}

// A slip is saved under one doctor: a hand-over loads only the requests of the handed-over
// request's doctor, never a medicine from home (nothing to charge).
TEST_F(NurseRequestsTest, AHandOverLoadsOnlyTheDoctorsOwnRequestsAndNoMedicineFromHome)
{
    using namespace ChargeGridRow;
    // With PH access, R5 is not left out for access, so its absence comes from its being a
    // medicine from home.
    grant(QStringLiteral("U1"), QStringLiteral("PH"), 1);
    seeds::WardRequest(db()).requestNum("R1").doctor("104").insert();
    seeds::WardRequest(db()).requestNum("R2").item("GC", "902").doctor("D0012").insert();
    // The padded doctor code " 104 " still matches 104.
    seeds::WardRequest(db()).requestNum("R3").item("LB", "1001").doctor(" 104 ").insert();
    seeds::WardRequest(db()).requestNum("R4").item("GC", "903").doctor(QVariant()).insert();
    seeds::WardRequest(db()).requestNum("R5").item("PH", "00", "VITAMIN C FROM HOME").amount(0.0).doctor("104").insert();
    auto requests = [&](const char* doctor) {
        QStringList numbers;
        for (const charges::WardRequest& row : requestedExams(QStringLiteral("26-1"), QStringLiteral("U1"), QString::fromLatin1(doctor)))
            numbers << row.requestNum;
        return numbers;
    };
    EXPECT_EQ(requests("104"), QStringList({"R1", "R3"}));
    EXPECT_EQ(requests("D0012"), QStringList({"R2"}));
    // An empty doctor picks the request with a NULL doctor.
    EXPECT_EQ(requests(""), QStringList({"R4"}));
    EXPECT_TRUE(requests("999").isEmpty());
}

// A doctor typed by name ("0") is the doctor of that name: his requests go on one slip,
// another doctor typed by name waits for his own; a code the doctors' list lacks is that
// doctor whatever name came with it.
TEST_F(NurseRequestsTest, ADoctorTypedByNameIsTheDoctorOfThatName)
{
    using namespace ChargeGridRow;
    seeds::WardRequest(db()).requestNum("R1").doctor("0").doctorName("JUAN P. CRUZ").insert();
    seeds::WardRequest(db()).requestNum("R2").item("GC", "902").doctor("0").doctorName("juan p. cruz ").insert();
    seeds::WardRequest(db()).requestNum("R3").item("GC", "903").doctor("0").doctorName("LINA SY").insert();
    seeds::WardRequest(db()).requestNum("R4").item("LB", "1001").doctor("D0040").insert();
    seeds::WardRequest(db()).requestNum("R5").item("GC", "904").doctor("D0040").doctorName("MARIO DY").insert();
    auto requests = [&](const RequestDoctor& doctor) {
        QStringList numbers;
        for (const charges::WardRequest& row : requestedExams(QStringLiteral("26-1"), QStringLiteral("U1"), doctor))
            numbers << row.requestNum;
        return numbers;
    };
    // Typed names match regardless of case and trailing space.
    EXPECT_EQ(requests({"0", "JUAN P. CRUZ"}), QStringList({"R1", "R2"}));
    EXPECT_EQ(requests({"0", "LINA SY"}), QStringList({"R3"}));
    // D0040 with or without a typed name is one doctor: the code decides when it is not "0".
    EXPECT_EQ(requests({"D0040"}), QStringList({"R4", "R5"}));

    // The doctor a stored request carries, as the hand-over brings him.
    const std::optional<RequestDoctor> typed = requestDoctor(QStringLiteral("R3"));
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->code, QStringLiteral("0"));
    EXPECT_EQ(typed->typedName, QStringLiteral("LINA SY"));
    // A request with a coded doctor carries no typed name.
    EXPECT_EQ(requestDoctor(QStringLiteral("R4"))->typedName, QString());
    // An unknown request number gives no doctor.
    EXPECT_FALSE(requestDoctor(QStringLiteral("R99")));
}

// A company that lets extra items be charged: its agreed rate where it has one, the
// request's own amount where it has none (never a charge of 0.00).
TEST_F(NurseRequestsTest, ACompanyRateReplacesTheAmountOnlyWhereTheCompanyAgreedOne)
{
    // C1's agreed RateA for GC 901 is 125.50. No rate is set for GC 902.
    exec(QStringLiteral("INSERT INTO Build_File..tbCoCompanyItemRate (AccountNum, RevenueID, ItemID, RateA) "
                        "VALUES ('C1', 'GC', '901', 125.5)"));
    seeds::WardRequest(db()).requestNum("R1").quantity(2).amount(300.0).insert();
    seeds::WardRequest(db()).requestNum("R2").item("GC", "902").amount(80.0).requestDate("2026-03-10 09:10:00").insert();
    const QVector<charges::WardRequest> rows = requestedExams(QStringLiteral("26-1"), QStringLiteral("U1"), QStringLiteral("101"));
    ASSERT_EQ(rows.size(), 2);
    // The third field is true here and false in the last check, which decides whether the
    // company's rates apply.
    const pricing::ItemPatient company{QStringLiteral("26-1"), QStringLiteral("A"), true, QStringLiteral("C1")};
    const charges::ChargedRequest rated = charges::chargeWardRequest(rows[0], company);
    EXPECT_EQ(rated.price, data::Money::fromCents(12550));
    // The agreed rate times the quantity: 2 × 125.50 = 251.00, replacing the ward's 300.
    EXPECT_EQ(rated.amount, data::Money::fromPesos(251));
    // GC 902 has no agreed rate, so R2 keeps its own 80 instead of 0.
    EXPECT_EQ(charges::chargeWardRequest(rows[1], company).amount, data::Money::fromPesos(80));
    // Without the company's leave its rates do not apply.
    EXPECT_EQ(charges::chargeWardRequest(rows[0], {QStringLiteral("26-1"), QStringLiteral("A"), false, QStringLiteral("C1")}).amount,
              data::Money::fromPesos(300));
}

// The ward's own price for whole units is what is charged: where no unit price makes its
// amount whole (100.00 for 3), the unit price to the centavo times the quantity, and the
// row says so; an amount that divides stays the ward's to the centavo.
TEST_F(NurseRequestsTest, TheWardsUnitPriceTimesTheQuantityIsCharged)
{
    // 100.00 for 3 does not divide evenly. The unit price is 33.33, and 3 × 33.33 = 99.99 is
    // charged and flagged uneven.
    seeds::WardRequest(db()).requestNum("R1").quantity(3).amount(100.0).insert();
    // 100.05 / 3 = 33.35 exactly, so the ward's 100.05 stands and nothing is flagged.
    seeds::WardRequest(db()).requestNum("R2").quantity(3).amount(100.05).requestDate("2026-03-10 09:10:00").insert();
    const QVector<charges::WardRequest> rows = requestedExams(QStringLiteral("26-1"), QStringLiteral("U1"), QStringLiteral("101"));
    ASSERT_EQ(rows.size(), 2);
    const pricing::ItemPatient patient{QStringLiteral("26-1"), QStringLiteral("A"), false, QString()};
    const charges::ChargedRequest uneven = charges::chargeWardRequest(rows[0], patient);
    EXPECT_EQ(uneven.price, data::Money::fromCents(3333));
    EXPECT_EQ(uneven.quantity, 3);
    EXPECT_EQ(uneven.amount, data::Money::fromCents(9999));
    EXPECT_TRUE(uneven.unevenAmount);
    EXPECT_FALSE(uneven.roundedUp);
    const charges::ChargedRequest even = charges::chargeWardRequest(rows[1], patient);
    EXPECT_EQ(even.price, data::Money::fromCents(3335));
    EXPECT_EQ(even.amount, data::Money::fromCents(10005));
    EXPECT_FALSE(even.unevenAmount);
}

TEST_F(NurseRequestsTest, TheAccountIsTheVisitsForAnOutPatientTheAdmissionsOtherwise)
{
    seeds::Company(db()).account("C1").insert();
    seeds::Company(db()).account("C2").insert();
    seeds::Admission(db()).idNum("26-1").hospNum("0001").account("C1").insert();
    seeds::Visit(db()).idNum("26-1").hospNum("0001").account("C2").insert();
    EXPECT_EQ(accountNumber(QStringLiteral("26-1"), QStringLiteral("I")), QStringLiteral("C1"));
    EXPECT_EQ(accountNumber(QStringLiteral("26-1"), QStringLiteral("C")), QStringLiteral("C1"));
    EXPECT_EQ(accountNumber(QStringLiteral("26-1"), QStringLiteral("O")), QStringLiteral("C2"));
    // A visit number with neither an admission nor a visit gives an empty account.
    EXPECT_EQ(accountNumber(QStringLiteral("26-7"), QStringLiteral("I")), QString());
}
