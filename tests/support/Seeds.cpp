/*
 * Builds rows of seed data for the tests and writes them to the database. Each builder keeps a
 * detail::Row of column/value pairs: its constructor sets defaults, its chained setters override
 * them and return the builder, and insert() writes the row with one parameterised INSERT. When no
 * key column was set, insert() picks one that is not in the table yet (freshKey). It also writes
 * the rows the new row points to first: a patient for an admission or visit, an admission for a
 * master exam, a room class for a room. Exam finds its catalogue table and column names through
 * kExamTables, and StockItem writes three inventory tables from plain fields.
 */
#include "tests/support/Seeds.h"
#include "tests/support/SqlDialect.h"

#include <stdexcept>

namespace seeds {

namespace detail {

// Replaces the value of a column already in the row and keeps its place; a new column is appended,
// so the INSERT lists columns in the order they were first set. A column set to a null QVariant
// counts as set, so insert() will neither generate nor default it and writes NULL.
void Row::set(const QString& column, const QVariant& value)
{
    for (auto& [name, v] : m_columns)
        if (name == column) {
            v = value;
            return;
        }
    m_columns.emplace_back(column, value);
}

// A column never set gives an invalid QVariant, the same as one set to null; isSet tells the two
// apart.
QVariant Row::value(const QString& column) const
{
    for (const auto& [name, v] : m_columns)
        if (name == column)
            return v;
    return {};
}

bool Row::isSet(const QString& column) const
{
    for (const auto& [name, v] : m_columns)
        if (name == column)
            return true;
    return false;
}

void Row::insertInto(Connection& db, const QString& table) const
{
    QStringList names, marks;
    QVariantList values;
    for (const auto& [name, v] : m_columns) {
        names << name;
        marks << QStringLiteral("?");
        values << v;
    }
    // The fixture is a local, so it lasts for the Execute below and ends with the function.
    const TestsOwnSql fixture;
    db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QStringLiteral(", ")),
                                                                      marks.join(QStringLiteral(", "))),
               values);
}

}

namespace {

using detail::Row;

// Table and column names below are constants of this file, never a test's values.

/// A key not in the table yet: the prefix and the next number after the rows there.
QString freshKey(Connection& db, const QString& table, const QString& column, const QString& prefix, int width,
                 const QString& suffix = {})
{
    // The fixture lives to the end of the function, so it covers every probe in the loop.
    const TestsOwnSql fixture;
    // The row count is only a starting point, because existing keys need not be numbered 1..n. The
    // loop tries each number upward until a key has no row. Example: 3 rows, prefix "0009" and
    // width 4 try "00090004" first, then "00090005" if that is taken.
    int n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt() + 1;
    for (;; ++n) {
        // The number is zero-padded to width digits, and a longer number is not cut: n = 4 with
        // width 3 gives "004", and n = 1000 gives "1000".
        const QString key = prefix + QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')) + suffix;
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {key}).toInt() == 0)
            return key;
    }
}

// A key the test set is kept as it is and is not checked against the table; only an unset key
// column gets a fresh one, which is stored in the row so the INSERT and the returned value agree.
QString keyOf(Connection& db, Row& row, const QString& table, const QString& column, const QString& prefix, int width,
              const QString& suffix = {})
{
    if (!row.isSet(column))
        row.set(column, freshKey(db, table, column, prefix, width, suffix));
    return row.value(column).toString();
}

// Hour and minute default to midnight; the value is wrapped as a QDateTime in a QVariant so it can
// be bound directly.
QVariant at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// An admission or visit without a patient gets a default one, on whose account it is.
void ensurePatient(Connection& db, Row& row)
{
    if (!row.isSet(QStringLiteral("HospNum")))
        row.set(QStringLiteral("HospNum"), Patient(db).insert());
    if (!row.isSet(QStringLiteral("AccountNum")))
        row.set(QStringLiteral("AccountNum"), row.value(QStringLiteral("HospNum")));
}

// Table names are written "Db..Name", and freshKey and insertInto splice them into SQL text as
// they are.
const QString kMaster = QStringLiteral("Patient_Data..tbMaster");
const QString kAdmissions = QStringLiteral("Patient_Data..tbPatient");
const QString kVisits = QStringLiteral("Patient_Data..tbOutPatient");
const QString kRooms = QStringLiteral("Build_File..TbCoRoom");
const QString kRoomClasses = QStringLiteral("Build_File..tbCoRoomClass");
const QString kCompanies = QStringLiteral("Build_File..tbCoCompany");
const QString kEmployees = QStringLiteral("Password..tbPasswordMain");

// Each department's catalogue has its own table and its own ID and name columns, so the Exam
// setters look these up instead of using fixed column names.
struct ExamTable {
    Department department;
    const char* table;
    const char* idColumn;
    const char* nameColumn;
    const char* prefix;   // of made-up IDs and names
};

// Nine departments have a catalogue here; Exam calls for any other department throw from
// examTable.
const ExamTable kExamTables[] = {
    {Department::Lab, "Build_File..tbCoLabExam", "LabExamID", "LabExam", "LAB"},
    {Department::Xray, "Build_File..tbCoXrayExam", "XrayExamID", "XrayExam", "XRAY"},
    {Department::Ultrasound, "Build_File..tbCoUltraExam", "UltraExamID", "UltraExam", "US"},
    {Department::CTScan, "Build_File..tbCoCTExam", "CTExamID", "CTExam", "CT"},
    {Department::PhysicalTherapy, "Build_File..tbCoPTExam", "PTExamID", "PTExam", "PT"},
    {Department::Pulmonary, "Build_File..tbCoRtsExam", "RtsExamID", "RtsExam", "RTS"},
    {Department::Audiometry, "Build_File..tbCoAudioExam", "AudioExamID", "AudioExam", "AUD"},
    {Department::HeartStation, "Build_File..tbCoHSExam", "HSExamID", "HSExam", "HS"},
    {Department::Nuclear, "Build_File..tbCoNucExam", "NucExamID", "NuclearExam", "NUC"},
};

// Linear search over kExamTables. An unlisted department throws at the first call that needs the
// table (id, name or insert), not when the Exam is built, because the constructor only sets rate
// and status columns.
const ExamTable& examTable(Department d)
{
    for (const ExamTable& t : kExamTables)
        if (t.department == d)
            return t;
    throw std::logic_error("seeds::Exam: a department without an exam catalogue");
}

}

// --- Patient ---------------------------------------------------------------------------

Patient& Patient::set(const QString& column, const QVariant& v)
{
    m_row.set(column, v);
    return *this;
}

// The defaults are set first, so these columns lead the INSERT. HospNum is not set here and is
// generated by insert() unless the test sets it.
Patient::Patient(Connection& db) : m_db(db)
{
    name(QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"), QStringLiteral("SANTOS"));
    sex(QStringLiteral("M"));
    civilStatus(QStringLiteral("S"));
    birthDate(at(1980, 5, 15));
    age(45);   // on the fixed clock's day
    barangay(QStringLiteral("BRGY. SAN ANTONIO, PASIG CITY"));
    m_row.set(QStringLiteral("Zipcode"), QStringLiteral("1600"));
    // Set to null on purpose, so the column is written as NULL instead of being left out.
    seniorCitizenId(QVariant());
}

Patient& Patient::hospNum(const QVariant& v) { return set(QStringLiteral("HospNum"), v); }
// All three name parts are set together, so overriding one means passing all three.
Patient& Patient::name(const QVariant& last, const QVariant& first, const QVariant& middle)
{
    m_row.set(QStringLiteral("LastName"), last);
    m_row.set(QStringLiteral("FirstName"), first);
    m_row.set(QStringLiteral("MiddleName"), middle);
    return *this;
}
Patient& Patient::sex(const QVariant& v) { return set(QStringLiteral("Sex"), v); }
Patient& Patient::civilStatus(const QVariant& v) { return set(QStringLiteral("CivilStatus"), v); }
Patient& Patient::birthDate(const QVariant& v) { return set(QStringLiteral("BirthDate"), v); }
Patient& Patient::age(const QVariant& v) { return set(QStringLiteral("Age"), v); }
Patient& Patient::barangay(const QVariant& v) { return set(QStringLiteral("Barangay"), v); }
Patient& Patient::seniorCitizenId(const QVariant& v) { return set(QStringLiteral("SeniorCitizenID"), v); }

// The key comes from tbMaster's HospNum with prefix "0009" and four digits, e.g. "00090003" when
// two rows exist and that key is free. The returned key is the one written.
QString Patient::insert()
{
    const QString key = keyOf(m_db, m_row, kMaster, QStringLiteral("HospNum"), QStringLiteral("0009"), 4);
    m_row.insertInto(m_db, kMaster);
    return key;
}

// --- Admission -------------------------------------------------------------------------

Admission& Admission::set(const QString& column, const QVariant& v)
{
    m_row.set(column, v);
    return *this;
}

// Room, doctor, billing and discharge are explicit NULL columns. HospNum, AccountNum and IDNum are
// left unset so insert() can fill them.
Admission::Admission(Connection& db) : m_db(db)
{
    admDate(at(2026, 3, 8, 8));
    room(QVariant());
    doctor(QVariant());
    isSpecial(0);
    billingDate(QVariant());
    dischargeDate(QVariant());
}

Admission& Admission::idNum(const QVariant& v) { return set(QStringLiteral("IDNum"), v); }
Admission& Admission::hospNum(const QVariant& v) { return set(QStringLiteral("HospNum"), v); }
Admission& Admission::admDate(const QVariant& v) { return set(QStringLiteral("AdmDate"), v); }
Admission& Admission::room(const QVariant& v) { return set(QStringLiteral("RoomID"), v); }
Admission& Admission::account(const QVariant& v) { return set(QStringLiteral("AccountNum"), v); }
Admission& Admission::doctor(const QVariant& v) { return set(QStringLiteral("AttendingDr1"), v); }
Admission& Admission::isSpecial(const QVariant& v) { return set(QStringLiteral("isSpecial"), v); }
Admission& Admission::billingDate(const QVariant& v) { return set(QStringLiteral("BillingDate"), v); }
Admission& Admission::dischargeDate(const QVariant& v) { return set(QStringLiteral("DcrDate"), v); }

// The patient is inserted before the key is chosen and before the admission row, so the
// admission's HospNum always names a row already in tbMaster.
QString Admission::insert()
{
    ensurePatient(m_db, m_row);
    // IDNum uses prefix "2690" and four digits, counted and probed in tbPatient only.
    const QString key = keyOf(m_db, m_row, kAdmissions, QStringLiteral("IDNum"), QStringLiteral("2690"), 4);
    m_row.insertInto(m_db, kAdmissions);
    return key;
}

// --- Visit -----------------------------------------------------------------------------

Visit& Visit::set(const QString& column, const QVariant& v)
{
    m_row.set(column, v);
    return *this;
}

// Same defaults as an admission but without a room; ERNum and PackageID are written as NULL unless
// set.
Visit::Visit(Connection& db) : m_db(db)
{
    admDate(at(2026, 3, 10, 9));
    doctor(QVariant());
    erNum(QVariant());
    package(QVariant());
    isSpecial(0);
    billingDate(QVariant());
    dischargeDate(QVariant());
}

Visit& Visit::idNum(const QVariant& v) { return set(QStringLiteral("IDNum"), v); }
Visit& Visit::hospNum(const QVariant& v) { return set(QStringLiteral("HospNum"), v); }
Visit& Visit::admDate(const QVariant& v) { return set(QStringLiteral("AdmDate"), v); }
Visit& Visit::account(const QVariant& v) { return set(QStringLiteral("AccountNum"), v); }
Visit& Visit::doctor(const QVariant& v) { return set(QStringLiteral("DoctorID1"), v); }
Visit& Visit::erNum(const QVariant& v) { return set(QStringLiteral("ERNum"), v); }
Visit& Visit::package(const QVariant& v) { return set(QStringLiteral("PackageID"), v); }
Visit& Visit::isSpecial(const QVariant& v) { return set(QStringLiteral("isSpecial"), v); }
Visit& Visit::billingDate(const QVariant& v) { return set(QStringLiteral("BillingDate"), v); }
Visit& Visit::dischargeDate(const QVariant& v) { return set(QStringLiteral("DcrDate"), v); }

// The "B" suffix comes after the number: with an empty tbOutPatient the first key is "26900001B".
QString Visit::insert()
{
    ensurePatient(m_db, m_row);
    const QString key =
        keyOf(m_db, m_row, kVisits, QStringLiteral("IDNum"), QStringLiteral("2690"), 4, QStringLiteral("B"));
    m_row.insertInto(m_db, kVisits);
    return key;
}

// --- Room ------------------------------------------------------------------------------

Room& Room::set(const QString& column, const QVariant& v)
{
    m_row.set(column, v);
    return *this;
}

// A room defaults to class "B", station "ST1" and status "A"; no class row is written for these
// defaults.
Room::Room(Connection& db) : m_db(db)
{
    roomClass(QStringLiteral("B"));
    station(QStringLiteral("ST1"));
    status(QStringLiteral("A"));
}

Room& Room::id(const QVariant& v) { return set(QStringLiteral("RoomID"), v); }
Room& Room::description(const QVariant& v) { return set(QStringLiteral("Description"), v); }
// A bare class id clears any description, so insert() will not create a class row for it.
Room& Room::roomClass(const QVariant& v)
{
    m_classDescription.clear();
    return set(QStringLiteral("RoomClassID"), v);
}
// The one-argument form runs first, since it clears the description, and only then is the
// description stored; reversing the two lines would lose it.
Room& Room::roomClass(const QString& classId, const QString& classDescription)
{
    roomClass(QVariant(classId));
    m_classDescription = classDescription;
    return *this;
}
Room& Room::station(const QVariant& v) { return set(QStringLiteral("StationID"), v); }
Room& Room::status(const QVariant& v) { return set(QStringLiteral("RecordStatus"), v); }

// RoomID uses prefix "W" and three digits, e.g. "W001", and the default description is then "ROOM
// W001".
QString Room::insert()
{
    const QString key = keyOf(m_db, m_row, kRooms, QStringLiteral("RoomID"), QStringLiteral("W"), 3);
    if (!m_row.isSet(QStringLiteral("Description")))
        description(QStringLiteral("ROOM ") + key);
    // A class row is written only when a description was given and tbCoRoomClass has no row with
    // that id, so several rooms sharing a new class write it once. It is written before the room
    // that points to it.
    if (!m_classDescription.isEmpty()) {
        const QVariant classId = m_row.value(QStringLiteral("RoomClassID"));
        const TestsOwnSql fixture;
        if (m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RoomClassID = ?").arg(kRoomClasses), {classId})
                .toInt() == 0)
            m_db.Execute(QStringLiteral("INSERT INTO %1 (RoomClassID, Description) VALUES (?, ?)").arg(kRoomClasses),
                         {classId, m_classDescription});
    }
    m_row.insertInto(m_db, kRooms);
    return key;
}

// --- Exam ------------------------------------------------------------------------------

Exam& Exam::set(const QString& column, const QVariant& v)
{
    m_row.set(column, v);
    return *this;
}

// Every rate class starts at 100. The department is only stored here and is checked when a setter
// or insert() needs its catalogue.
Exam::Exam(Connection& db, Department department) : m_db(db), m_department(department)
{
    rates(100);
    status(QStringLiteral("A"));
}

Exam& Exam::id(const QVariant& v) { return set(QLatin1String(examTable(m_department).idColumn), v); }
Exam& Exam::name(const QVariant& v) { return set(QLatin1String(examTable(m_department).nameColumn), v); }

// Rate classes are single letters A to J, mapped to columns "RateA".."RateJ"; any other letter
// throws before anything is set.
Exam& Exam::rate(char letter, const QVariant& v)
{
    if (letter < 'A' || letter > 'J')
        throw std::logic_error("seeds::Exam: rate classes are A to J");
    return set(QStringLiteral("Rate") + QLatin1Char(letter), v);
}

// Goes through set via rate, so the ten columns keep their order A..J in the row.
Exam& Exam::rates(const QVariant& v)
{
    for (char letter = 'A'; letter <= 'J'; ++letter)
        rate(letter, v);
    return *this;
}

Exam& Exam::status(const QVariant& v) { return set(QStringLiteral("Status"), v); }

// Guards columns that exist in one department's catalogue only; the error names the column.
Exam& Exam::only(Department d, const char* column, const QVariant& v)
{
    if (m_department != d)
        throw std::logic_error(std::string("seeds::Exam: ") + column + " is not a column of this department's catalogue");
    return set(QLatin1String(column), v);
}

Exam& Exam::labSection(const QVariant& v) { return only(Department::Lab, "LabSectionID", v); }
Exam& Exam::stat(const QVariant& v) { return only(Department::Lab, "Stat", v); }
// Only the Lab, Xray and Ultrasound catalogues take Common; any other department throws.
Exam& Exam::common(const QVariant& v)
{
    if (m_department != Department::Lab && m_department != Department::Xray && m_department != Department::Ultrasound)
        throw std::logic_error("seeds::Exam: Common is not a column of this department's catalogue");
    return set(QStringLiteral("Common"), v);
}
// Also sets Common, keeping a value set earlier or else "Y". Calling this for a department without
// Common throws from common() before the quantity columns are set.
Exam& Exam::quantities(const QVariant& isProcedure, const QVariant& openQuantity, const QVariant& max)
{
    common(m_row.isSet(QStringLiteral("Common")) ? m_row.value(QStringLiteral("Common")) : QVariant(QStringLiteral("Y")));
    set(QStringLiteral("Isprocedure"), isProcedure);
    set(QStringLiteral("Openquantity"), openQuantity);
    return set(QStringLiteral("MaxQty"), max);
}
Exam& Exam::icuRate(const QVariant& v) { return only(Department::PhysicalTherapy, "IcuRate", v); }
Exam& Exam::hmoIcuRate(const QVariant& v) { return only(Department::PhysicalTherapy, "HMOIcuRate", v); }

// The ID uses the department's prefix and three digits, e.g. "LAB001". A missing name becomes
// prefix, " EXAM " and key, e.g. "LAB EXAM LAB001".
QString Exam::insert()
{
    const ExamTable& t = examTable(m_department);
    const QString table = QLatin1String(t.table);
    const QString key = keyOf(m_db, m_row, table, QLatin1String(t.idColumn), QLatin1String(t.prefix), 3);
    if (!m_row.isSet(QLatin1String(t.nameColumn)))
        name(QLatin1String(t.prefix) + QStringLiteral(" EXAM ") + key);
    m_row.insertInto(m_db, table);
    return key;
}

// --- Company ---------------------------------------------------------------------------

Company& Company::set(const QString& column, const QVariant& v)
{
    m_row.set(column, v);
    return *this;
}

// A company starts active, not an HMO and unable to add items; the flags are stored as 1 or 0.
Company::Company(Connection& db) : m_db(db)
{
    status(QStringLiteral("A"));
    hmo(false);
    canAddItems(false);
}

Company& Company::account(const QVariant& v) { return set(QStringLiteral("AccountNum"), v); }
Company& Company::name(const QVariant& v) { return set(QStringLiteral("Company"), v); }
Company& Company::status(const QVariant& v) { return set(QStringLiteral("RecordStatus"), v); }
Company& Company::hmo(bool v) { return set(QStringLiteral("IsHMO"), v ? 1 : 0); }
Company& Company::canAddItems(bool v) { return set(QStringLiteral("CanAddItems"), v ? 1 : 0); }

// AccountNum uses prefix "C9" and three digits, e.g. "C9001", with a default name of "COMPANY
// C9001".
QString Company::insert()
{
    const QString key = keyOf(m_db, m_row, kCompanies, QStringLiteral("AccountNum"), QStringLiteral("C9"), 3);
    if (!m_row.isSet(QStringLiteral("Company")))
        name(QStringLiteral("COMPANY ") + key);
    m_row.insertInto(m_db, kCompanies);
    return key;
}

// --- Employee --------------------------------------------------------------------------

Employee& Employee::set(const QString& column, const QVariant& v)
{
    m_row.set(column, v);
    return *this;
}

// The password hash is written as NULL unless the test sets one.
Employee::Employee(Connection& db) : m_db(db)
{
    name(QStringLiteral("REYES"), QStringLiteral("LINA"), QStringLiteral("CRUZ"));
    department(QStringLiteral("GC"));
    rightCode(QStringLiteral("C"));
    position(QStringLiteral("CHARGE CLERK"));
    passwordHash(QVariant());
}

Employee& Employee::id(const QVariant& v) { return set(QStringLiteral("EmployeeID"), v); }
Employee& Employee::name(const QVariant& last, const QVariant& first, const QVariant& middle)
{
    m_row.set(QStringLiteral("LastName"), last);
    m_row.set(QStringLiteral("FirstName"), first);
    m_row.set(QStringLiteral("MiddleName"), middle);
    return *this;
}
Employee& Employee::department(const QVariant& v) { return set(QStringLiteral("DepartmentID"), v); }
// Both right-code columns always get the same value.
Employee& Employee::rightCode(const QVariant& v)
{
    m_row.set(QStringLiteral("Right_Code1"), v);
    m_row.set(QStringLiteral("Right_Code2"), v);
    return *this;
}
Employee& Employee::position(const QVariant& v) { return set(QStringLiteral("Position"), v); }
Employee& Employee::passwordHash(const QVariant& v) { return set(QStringLiteral("PasswordHash"), v); }

// EmployeeID uses prefix "9" and three digits, e.g. "9001". OriginalDepartment copies DepartmentID
// as it stands at insert time, so a department set after construction is the one copied.
QString Employee::insert()
{
    const QString key = keyOf(m_db, m_row, kEmployees, QStringLiteral("EmployeeID"), QStringLiteral("9"), 3);
    if (!m_row.isSet(QStringLiteral("OriginalDepartment")))
        m_row.set(QStringLiteral("OriginalDepartment"), m_row.value(QStringLiteral("DepartmentID")));
    m_row.insertInto(m_db, kEmployees);
    return key;
}

// Every column except HospNum and IDNum has a fixed default, so insert() decides the patient and
// admission. RefNum is not generated: two rows left at the default share "G000001C".
MasterExam::MasterExam(Connection& db) : m_db(db)
{
    department(QStringLiteral("HC"));
    item(QStringLiteral("846"));
    refNum(QStringLiteral("G000001C"));
    amount(660);
    patientType(QStringLiteral("I"));
    transDate(at(2026, 3, 10, 8, 0));
    resultId(QVariant());
    status(QStringLiteral("X"));
    set(QStringLiteral("Quantity"), 1);
    set(QStringLiteral("UserID"), QStringLiteral("1002"));
    set(QStringLiteral("RoomID"), QStringLiteral("305"));
    set(QStringLiteral("DoctorID"), QStringLiteral("101"));
}

MasterExam& MasterExam::set(const QString& column, const QVariant& v)
{
    m_row.set(column, v);
    return *this;
}
MasterExam& MasterExam::hospNum(const QVariant& v) { return set(QStringLiteral("HospNum"), v); }
MasterExam& MasterExam::idNum(const QVariant& v) { return set(QStringLiteral("IDNum"), v); }
MasterExam& MasterExam::department(const QVariant& v) { return set(QStringLiteral("RevenueID"), v); }
MasterExam& MasterExam::item(const QVariant& v) { return set(QStringLiteral("ItemID"), v); }
MasterExam& MasterExam::refNum(const QVariant& v) { return set(QStringLiteral("RefNum"), v); }
MasterExam& MasterExam::amount(const QVariant& v) { return set(QStringLiteral("Amount"), v); }
MasterExam& MasterExam::patientType(const QVariant& v) { return set(QStringLiteral("PatientType"), v); }
MasterExam& MasterExam::transDate(const QVariant& v) { return set(QStringLiteral("TransDate"), v); }
MasterExam& MasterExam::resultId(const QVariant& v) { return set(QStringLiteral("ResultID"), v); }
MasterExam& MasterExam::status(const QVariant& v) { return set(QStringLiteral("RecordStatus"), v); }

// Neither HospNum nor IDNum set: a new admission (and its patient) is inserted and both come from
// it. Only IDNum set: an admission is still inserted for its HospNum, and the test's IDNum is
// kept. Only HospNum set: an admission is made for that patient. Both set: no other row is
// written.
QString MasterExam::insert()
{
    if (!m_row.isSet(QStringLiteral("HospNum"))) {
        const QString id = Admission(m_db).insert();
        Connection::EmbeddedOnlySql fixture;
        // Admission::insert returns only the IDNum, so the patient it made is read back from the
        // admission row.
        hospNum(m_db.scalar(QStringLiteral("SELECT HospNum FROM Patient_Data..tbPatient WHERE IDNum = ?"), {id}));
        if (!m_row.isSet(QStringLiteral("IDNum")))
            idNum(id);
    }
    if (!m_row.isSet(QStringLiteral("IDNum")))
        idNum(Admission(m_db).hospNum(m_row.value(QStringLiteral("HospNum"))).insert());
    m_row.insertInto(m_db, QStringLiteral("Clinical_Area..tbGenericMaster"));
    // Returns the RefNum the row carries, default or set, not a generated key.
    return m_row.value(QStringLiteral("RefNum")).toString();
}

// A paid cash line: the transaction is at 08:00 and the receipt at 08:10 of the same day.
CashExam::CashExam(Connection& db) : m_db(db)
{
    department(QStringLiteral("HC"));
    item(QStringLiteral("846"));
    refNum(QStringLiteral("GC0900"));
    amount(600);
    status(QStringLiteral("1"));
    orNumber(QStringLiteral("0040001"));
    resultId(QVariant());
    set(QStringLiteral("TransDate"), at(2026, 3, 10, 8, 0));
    set(QStringLiteral("ORDate"), at(2026, 3, 10, 8, 10));
    set(QStringLiteral("Quantity"), 1);
    set(QStringLiteral("UserID"), QStringLiteral("1002"));
    set(QStringLiteral("RequestDepartment"), QStringLiteral("GC"));
    set(QStringLiteral("Description"), QStringLiteral("OAE SCREENING - FIRST TEST"));
}

CashExam& CashExam::set(const QString& column, const QVariant& v)
{
    m_row.set(column, v);
    return *this;
}
CashExam& CashExam::hospNum(const QVariant& v) { return set(QStringLiteral("HospNum"), v); }
CashExam& CashExam::idNum(const QVariant& v) { return set(QStringLiteral("IdNum"), v); }
CashExam& CashExam::department(const QVariant& v) { return set(QStringLiteral("RevenueID"), v); }
CashExam& CashExam::item(const QVariant& v) { return set(QStringLiteral("ItemID"), v); }
CashExam& CashExam::refNum(const QVariant& v) { return set(QStringLiteral("RefNum"), v); }
CashExam& CashExam::amount(const QVariant& v) { return set(QStringLiteral("Amount"), v); }
CashExam& CashExam::status(const QVariant& v) { return set(QStringLiteral("RecordStatus"), v); }
CashExam& CashExam::orNumber(const QVariant& v) { return set(QStringLiteral("ORNumber"), v); }
CashExam& CashExam::resultId(const QVariant& v) { return set(QStringLiteral("GCResultID"), v); }

// A missing HospNum becomes a new default patient. A missing IdNum is HospNum plus "B", e.g.
// "00090001B", and no visit row is written for it.
QString CashExam::insert()
{
    if (!m_row.isSet(QStringLiteral("HospNum")))
        hospNum(Patient(m_db).insert());
    if (!m_row.isSet(QStringLiteral("IdNum")))
        idNum(m_row.value(QStringLiteral("HospNum")).toString() + QStringLiteral("B"));
    m_row.insertInto(m_db, QStringLiteral("Billing..tbCashAssessment"));
    return m_row.value(QStringLiteral("RefNum")).toString();
}


WardRequest& WardRequest::set(const QString& column, const QVariant& v)
{
    m_row.set(column, v);
    return *this;
}

// The patient defaults to fixed numbers that are not generated and need not exist. The status is
// an empty string, not NULL.
WardRequest::WardRequest(Connection& db) : m_db(db)
{
    patient(QStringLiteral("0001"), QStringLiteral("26-1"));
    item(QStringLiteral("GC"), QStringLiteral("901"), QStringLiteral("NURSING CARE SERVICE"));
    quantity(1);
    amount(150.0);
    requestDate(at(2026, 3, 10, 9));
    doctor(QStringLiteral("101"));
    station(QStringLiteral("ST1"));
    set(QStringLiteral("UserID"), QStringLiteral("2001"));
    status(QStringLiteral(""));
}

WardRequest& WardRequest::requestNum(const QVariant& v) { return set(QStringLiteral("RequestNum"), v); }
// HospNum, IDNum and PatientType are always set together.
WardRequest& WardRequest::patient(const QVariant& hospNum, const QVariant& idNum, const QVariant& type)
{
    set(QStringLiteral("HospNum"), hospNum);
    set(QStringLiteral("IDNum"), idNum);
    return set(QStringLiteral("PatientType"), type);
}
WardRequest& WardRequest::item(const QVariant& revenue, const QVariant& itemId, const QVariant& description)
{
    set(QStringLiteral("RevenueID"), revenue);
    set(QStringLiteral("ItemID"), itemId);
    return set(QStringLiteral("Description"), description);
}
WardRequest& WardRequest::quantity(const QVariant& v) { return set(QStringLiteral("Quantity"), v); }
WardRequest& WardRequest::amount(const QVariant& v) { return set(QStringLiteral("Amount"), v); }
WardRequest& WardRequest::requestDate(const QVariant& v) { return set(QStringLiteral("RequestDate"), v); }
WardRequest& WardRequest::doctor(const QVariant& v) { return set(QStringLiteral("DoctorID"), v); }
WardRequest& WardRequest::doctorName(const QVariant& v) { return set(QStringLiteral("DoctorName"), v); }
WardRequest& WardRequest::station(const QVariant& v) { return set(QStringLiteral("StationID"), v); }
WardRequest& WardRequest::status(const QVariant& v) { return set(QStringLiteral("RecordStatus"), v); }

// RequestNum uses prefix "R9" and five digits, e.g. "R900001", probed only in
// tbNurseCommunicationFile.
QString WardRequest::insert()
{
    const QString key = keyOf(m_db, m_row, QStringLiteral("Station..tbNurseCommunicationFile"), QStringLiteral("RequestNum"),
                              QStringLiteral("R9"), 5);
    // The same row, with the same columns and values, is written to both tables, communication
    // file first and logbook second.
    m_row.insertInto(m_db, QStringLiteral("Station..tbNurseCommunicationFile"));
    m_row.insertInto(m_db, QStringLiteral("Station..TBNURSELOGBOOK"));
    return key;
}

// --- StockItem -------------------------------------------------------------------------

StockItem::StockItem(Connection& db) : m_db(db) {}
// StockItem keeps plain fields rather than a Row, so its columns are fixed by insert().
StockItem& StockItem::code(const QString& v) { m_code = v; return *this; }
StockItem& StockItem::name(const QString& v) { m_name = v; return *this; }
StockItem& StockItem::priceIn(double v) { m_priceIn = v; return *this; }
StockItem& StockItem::priceOut(double v) { m_priceOut = v; return *this; }
StockItem& StockItem::stock(const QList<std::pair<QString, double>>& onHand) { m_stock = onHand; return *this; }

// Writes the item, then its price, then one stock row per location in the order given; an empty
// stock list writes no stock row. ItemType 'D' and Unit 'PC' are fixed, the name also serves as
// GenericName, and the code is returned as given, with no key generated.
QString StockItem::insert()
{
    Connection::EmbeddedOnlySql fixture;
    m_db.Execute(QStringLiteral("INSERT INTO Inventory..tbInvMaster (ItemID, ItemName, GenericName, ItemType, Unit) "
                                "VALUES (?, ?, ?, 'D', 'PC')"),
                 {m_code, m_name, m_name});
    m_db.Execute(QStringLiteral("INSERT INTO Inventory..tbInvPrice (ItemID, SellingPriceIn, SellingPriceOut) VALUES (?, ?, ?)"),
                 {m_code, m_priceIn, m_priceOut});
    for (const auto& [location, onHand] : m_stock)
        m_db.Execute(QStringLiteral("INSERT INTO Inventory..tbInvent (ItemID, LocationID, OnHand) VALUES (?, ?, ?)"),
                     {m_code, location, onHand});
    return m_code;
}

}
