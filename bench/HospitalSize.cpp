/*
 * Builds the benchmark database file once, then tops an existing file up with the data sets it
 * lacks. path() picks the file and calls generate() only when the file does not exist. generate()
 * writes patients, admissions, notices, clearances, ward requests, posted lines, stock card lines
 * and cash assessments in one SQL script, then runs the ensure functions in turn. The three ensure
 * functions shown here first count their own rows and return when those rows are there. Every row
 * comes from recursive counters and modular arithmetic, with no random numbers, so the script
 * writes the same rows each time it runs.
 */
#include "bench/HospitalSize.h"

#include "bench/HospitalResults.h"
#include "data/Connection.h"
#include "db/EmbeddedDatabase.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Surnames are skewed as a hospital's are: a few very common (SANTOS one patient in a
// hundred), then rarer ones, then a long tail of names made of three syllables (27,000
// names, a handful of patients each). Some carry Ñ or an accent.
const struct {
    // Surname as UTF-8 bytes, hence QString::fromUtf8 when it goes into the script.
    const char* name;
    // Patients per thousand who get this surname. The shares add up to 127, so the other 873 in a
    // thousand fall to the syllable names.
    int perMille;
} kCommon[] = {
    {"SANTOS", 10}, {"REYES", 9}, {"CRUZ", 8}, {"BAUTISTA", 7}, {"GARCIA", 7}, {"MENDOZA", 6}, {"DELA CRUZ", 6},
    {"RAMOS", 5}, {"AQUINO", 5}, {"CASTILLO", 5}, {"VILLANUEVA", 4}, {"TORRES", 4}, {"FLORES", 4}, {"GONZALES", 4},
    {"DIZON", 3}, {"PEÑA", 3}, {"NAVARRO", 3}, {"CASTRO", 3}, {"SORIANO", 3}, {"PASCUAL", 3}, {"IBAÑEZ", 2},
    {"MUÑOZ", 2}, {"DE LEON", 2}, {"SALAZAR", 2}, {"CORTEZ", 2}, {"NUÑEZ", 2}, {"OCAMPO", 2}, {"DOMINGO", 2},
    {"CABRERA", 2}, {"CORPUZ", 2}, {"ESPIRITU", 1}, {"LACSON", 1}, {"MALLARI", 1}, {"ROXAS", 1}, {"TAN", 1},
};
// Thirty syllables, looked up by index 0 to 29. A long-tail surname is three of them, chosen by
// the patient number's base-30 digits. The middle name is one of them followed by "A".
const char* const kSyllables[] = {"SAN", "TOS", "REY", "ES", "CRUZ", "GAR", "CIA", "BAU", "TIS", "TA",
                                  "MEN", "DO", "ZA", "VIL", "LA", "NUE", "VA", "AQUI", "NO", "RA",
                                  "MOS", "CAS", "TI", "LLO", "DI", "ZON", "PAS", "CUAL", "FLO", "RES"};
// Forty first names. Patient x gets entry (x / 7) % 40, so seven consecutive patients share one.
// Some hold "Ñ", "É" or a space, which is why they pass through fromUtf8.
const char* const kFirst[] = {"MARIA", "JOSE", "JUAN", "ANA", "ROSA", "ANTONIO", "CARMEN", "PEDRO", "LUZ", "RAMON",
                              "ELENA", "MANUEL", "TERESA", "RICARDO", "LOURDES", "EDUARDO", "CORAZON", "ROBERTO",
                              "MILAGROS", "FERNANDO", "JOSEFINA", "ERNESTO", "REMEDIOS", "ROLANDO", "FE", "DANILO",
                              "GLORIA", "ARNEL", "MARICEL", "JOMAR", "KRISTINE", "JERICHO", "ANGELICA", "MARK",
                              "JOHN PAUL", "MA. CRISTINA", "NIÑA", "JOSÉ MARI", "ROMMEL", "JUNIOR"};

// Joins the row tuples with commas into the body of an INSERT ... VALUES statement.
QString valuesOf(const QStringList& rows) { return rows.join(QStringLiteral(", ")); }

// Creates the file afresh and fills it. Every value is built by formatting inside SQL, so the
// whole history is one script run through runScript, followed by the ensure functions for the
// later data sets.
void generate(const QString& file)
{
    // Timed only for the closing report on stderr.
    QElapsedTimer t;
    t.start();
    // Every later step in this function writes through the connection made here.
    auto c = EmbeddedDb::createFresh(file, true);
    // Lookup rows for the script's temporary tables: surnames with their share ranges, syllables
    // and first names, each written as a "(...)" tuple.
    QStringList common, syl, first;
    // Running start of the next surname's range: SANTOS gets [0, 10), REYES [10, 19), CRUZ [19,
    // 27), and so on up to TAN, which ends at 127.
    int lo = 0;
    for (const auto& n : kCommon) {
        // In the script, patient x takes the surname whose range holds (x * 2654435761) % 1000.
        // The product stays below about 8e14 for x under 300,000, well inside SQLite's 64-bit
        // integers. When the residue is 127 or more, no range holds it and COALESCE falls back to
        // three syllables. The name is pasted between single quotes as it stands, so no name may
        // contain one.
        common << QStringLiteral("(%1, %2, '%3')").arg(lo).arg(lo + n.perMille).arg(QString::fromUtf8(n.name));
        lo += n.perMille;
    }
    // The bound 30 matches the size of kSyllables. The script looks syllables up by x % 30, (x /
    // 30) % 30 and (x / 900) % 30. So patient 31, if its hash misses the common ranges, gets
    // syllables 1, 1 and 0: "TOSTOSSAN".
    for (int i = 0; i < 30; ++i)
        syl << QStringLiteral("(%1, '%2')").arg(i).arg(QLatin1String(kSyllables[i]));
    // The bound 40 matches the size of kFirst.
    for (int i = 0; i < 40; ++i)
        first << QStringLiteral("(%1, '%2')").arg(i).arg(QString::fromUtf8(kFirst[i]));

    // Patients 10000000...; admissions 30000000... over ten years, a patient's
    // admissions spread by a multiplicative hash; the newest 400 still in the hospital
    // (some for months: long stays), the others discharged and billed. Each admission
    // had its discharge notice, closed ('X') once the ward was done with it; the newest
    // 15,000 admissions' notices are two in three still open (final or pending: 10,000
    // open), half of those cleared by GC already. Ward requests: the
    // old ones charged ('X'), the newest 2,000 waiting (empty or null status).
    QString script = QStringLiteral(
        "BEGIN;"
        "CREATE TEMP TABLE common (lo INTEGER, hi INTEGER, name TEXT);"
        "INSERT INTO common VALUES {COMMON};"
        "CREATE TEMP TABLE syl (i INTEGER PRIMARY KEY, s TEXT);"
        "INSERT INTO syl VALUES {SYL};"
        "CREATE TEMP TABLE firsts (i INTEGER PRIMARY KEY, s TEXT);"
        "INSERT INTO firsts VALUES {FIRST};"
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < {P} - 1) "
        "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
        "SELECT printf('1%07d', x), "
        "  COALESCE((SELECT name FROM common WHERE (x * 2654435761) % 1000 >= lo AND (x * 2654435761) % 1000 < hi), "
        "    (SELECT s FROM syl WHERE i = x % 30) || (SELECT s FROM syl WHERE i = (x / 30) % 30) "
        "      || (SELECT s FROM syl WHERE i = (x / 900) % 30)), "
        "  (SELECT s FROM firsts WHERE i = (x / 7) % 40), (SELECT s FROM syl WHERE i = (x / 11) % 30) || 'A', "
        "  CASE x % 2 WHEN 0 THEN 'M' ELSE 'F' END, date('1940-01-01', '+' || (x % 29000) || ' days') "
        "FROM n;"
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < {A} - 1) "
        "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AdmDate, RoomID, AccountNum, BillingDate, DcrDate) "
        "SELECT printf('3%07d', x), printf('1%07d', (x * 7919) % {P}), "
        "  datetime('2016-01-01', '+' || (x * 5 / 16) || ' minutes', "
        "           CASE WHEN x >= {A} - 40 THEN '-' || (x % 90) || ' days' ELSE '+0 days' END), '305', 'C0001', "
        "  CASE WHEN x < {A} - {S} THEN datetime('2016-01-01', '+' || (x * 5 / 16) || ' minutes', '+' || (2 + x % 9) || ' days') END, "
        "  CASE WHEN x < {A} - {S} THEN datetime('2016-01-01', '+' || (x * 5 / 16) || ' minutes', '+' || (1 + x % 9) || ' days') END "
        "FROM n;"
        "INSERT INTO Station..tbNurseDischargeNotice (IdNum, HospNum, RoomID, NoticeDate, RecordStatus) "
        "SELECT IDNum, HospNum, '305', COALESCE(DcrDate, AdmDate), "
        "  CASE WHEN CAST(substr(IDNum, 2) AS INTEGER) < {A} - {O} THEN 'X' "
        "       WHEN CAST(substr(IDNum, 2) AS INTEGER) % 3 = 0 THEN 'F' "
        "       WHEN CAST(substr(IDNum, 2) AS INTEGER) % 3 = 1 THEN 'P' ELSE 'X' END "
        "FROM Patient_Data..tbPatient WHERE IDNum LIKE '3%';"
        "INSERT INTO Station..tbNurseDischargeClearance (IdNum, RevenueID, ClearDate, UserID) "
        "SELECT IdNum, 'GC', NoticeDate, '1002' FROM Station..tbNurseDischargeNotice "
        "WHERE IdNum LIKE '3%' AND (RecordStatus = 'X' OR CAST(substr(IdNum, 2) AS INTEGER) % 2 = 0);"
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < {A} - 1) "
        "INSERT INTO Station..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, "
        "  Description, Quantity, RequestDate, UserID, StationID, RecordStatus, ReferenceNum) "
        "SELECT printf('R%08d', x), printf('1%07d', (x * 7919) % {P}), printf('3%07d', x), 'I', "
        "  CASE x % 4 WHEN 0 THEN 'GC' WHEN 1 THEN 'LB' WHEN 2 THEN 'XR' ELSE 'PH' END, printf('I%04d', x % 500), "
        "  'EXAM', 1, datetime('2016-01-01', '+' || (x * 5 / 16) || ' minutes'), '2001', 'ST1', "
        "  CASE WHEN x < {A} - {PR} THEN 'X' WHEN x % 2 = 0 THEN '' END, "
        "  CASE WHEN x < {A} - {PR} THEN printf('GC%08d', x) END "
        "FROM n;"
        // Ten years of posted lines (in-patient, out-patient, stock card), ten to a slip,
        // one in four by the demo clerk 1002, every tenth a cancellation; the last line
        // on 2026-03-31.
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < {L} - 1) "
        "INSERT INTO Billing..tbBillDailyBill (HospNum, IDNum, ItemID, RevenueID, Description, Quantity, Amount, "
        "  TransDate, DRCR, SummaryCode, UserID, PatientType, RoomID, RefNum) "
        "SELECT printf('1%07d', ((x / 10) * 7919) % {P}), printf('3%07d', (x / 10) % {A}), printf('%d', 900 + x % 40), "
        "  CASE x % 5 WHEN 0 THEN 'GC' WHEN 1 THEN 'LB' WHEN 2 THEN 'XR' WHEN 3 THEN 'HS' ELSE 'PA' END, "
        "  'ITEM ' || (900 + x % 40), CASE WHEN x % 10 = 9 THEN -1 ELSE 1 END, "
        "  CASE WHEN x % 10 = 9 THEN -150 ELSE 150 + x % 7 END, "
        "  datetime('2016-04-01', '+' || (x * 5258879 / {L}) || ' minutes'), CASE WHEN x % 10 = 9 THEN 'C' ELSE 'D' END, "
        "  'X', CASE WHEN x % 4 = 0 THEN '1002' ELSE printf('2%03d', x % 37) END, 'I', '305', printf('G%07dC', x / 10) "
        "FROM n;"
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < {LO} - 1) "
        "INSERT INTO Billing..tbBillOPDailyOut (HospNum, IDNum, ItemID, RevenueID, Description, Quantity, Amount, "
        "  TransDate, DRCR, SummaryCode, UserID, PatientType, RoomID, RefNum) "
        "SELECT printf('1%07d', ((x / 10) * 104729) % {P}), printf('O%07d', x / 10), printf('%d', 900 + x % 40), "
        "  CASE x % 3 WHEN 0 THEN 'GC' WHEN 1 THEN 'LB' ELSE 'XR' END, 'ITEM ' || (900 + x % 40), 1, 150 + x % 7, "
        "  datetime('2016-04-01', '+' || (x * 5258879 / {LO}) || ' minutes'), 'D', 'X', "
        "  CASE WHEN x % 4 = 0 THEN '1002' ELSE printf('2%03d', x % 37) END, 'O', '', printf('O%07dC', x / 10) "
        "FROM n;"
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < {LS} - 1) "
        "INSERT INTO Inventory..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, Amount, UserID, "
        "  LocationID, RoomID, RevenueID, PatientType) "
        "SELECT printf('1%07d', ((x / 10) * 7919) % {P}), printf('3%07d', (x / 10) % {A}), printf('1%04d', x % 200), "
        "  datetime('2016-04-01', '+' || (x * 5258879 / {LS}) || ' minutes'), printf('P%07dC', x / 10), 1, 95 + x % 11, "
        "  CASE WHEN x % 4 = 0 THEN '1002' ELSE printf('2%03d', x % 37) END, 'PHARM', '305', 'PH', 'I' "
        "FROM n;"
        // Cash assessments over the same years, four lines to an assessment, half of
        // them the demo clerk's: the newest few hundred pending, one in fifty revoked,
        // the others paid.
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < {C} - 1) "
        "INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, HospNum, IdNum, PatientName, RevenueID, ItemID, "
        "  Description, Quantity, Amount, RequestDepartment, UserID, RecordStatus, ORNumber, ORDate) "
        "SELECT printf('A%07d', x / 4), datetime('2016-04-01', '+' || (x * 5258879 / {C}) || ' minutes'), "
        "  printf('1%07d', ((x / 4) * 7919) % {P}), printf('O%07d', x / 4), 'PATIENT ' || (x / 4) || ', ANA', "
        "  CASE x % 2 WHEN 0 THEN 'LB' ELSE 'XR' END, printf('%d', 1001 + x % 4), 'EXAM ' || (x % 4), 1, 150 + x % 9, "
        "  'GC', CASE WHEN (x / 4) % 2 = 0 THEN '1002' ELSE printf('2%03d', x % 37) END, "
        "  CASE WHEN x >= {C} - 400 THEN '0' WHEN (x / 4) % 50 = 7 THEN 'R' ELSE '1' END, "
        "  CASE WHEN x < {C} - 400 AND (x / 4) % 50 <> 7 THEN printf('0%07d', x / 4) END, "
        "  CASE WHEN x < {C} - 400 AND (x / 4) % 50 <> 7 THEN "
        "    datetime('2016-04-01', '+' || (x * 5258879 / {C} + 20) || ' minutes') END "
        "FROM n;"
        "COMMIT;"
        "ANALYZE;");
    // Fills the placeholders before the script runs. Admission x belongs to patient (x * 7919) %
    // 300,000. Since 7919 is prime and does not divide 300,000, each generated patient gets three
    // or four admissions. {S} is 400: those newest admissions get NULL billing and discharge
    // dates, because their CASE has no ELSE. Older admissions are discharged 1 + x % 9 days after
    // admission and billed one day later. Posted line x of a table with count L is stamped x *
    // 5258879 / L minutes after the base. Line x belongs to slip x / 10, and each slip's tenth
    // line (x % 10 = 9) is a cancellation.
    script.replace(QStringLiteral("{COMMON}"), valuesOf(common))
        .replace(QStringLiteral("{SYL}"), valuesOf(syl))
        .replace(QStringLiteral("{FIRST}"), valuesOf(first))
        .replace(QStringLiteral("{P}"), QString::number(HospitalSize::kPatients))
        .replace(QStringLiteral("{A}"), QString::number(HospitalSize::kAdmissions))
        .replace(QStringLiteral("{S}"), QStringLiteral("400"))
        .replace(QStringLiteral("{PR}"), QString::number(HospitalSize::kPendingRequests))
        .replace(QStringLiteral("{O}"), QString::number(HospitalSize::kOpenNoticeAdmissions))
        .replace(QStringLiteral("{LO}"), QString::number(HospitalSize::kOutPatientLines))
        .replace(QStringLiteral("{LS}"), QString::number(HospitalSize::kStockCardLines))
        .replace(QStringLiteral("{L}"), QString::number(HospitalSize::kInPatientLines))
        .replace(QStringLiteral("{C}"), QString::number(HospitalSize::kAssessmentLines));
    // The script opens and commits its own transaction, then runs ANALYZE. Notices of admissions
    // below kAdmissions - kOpenNoticeAdmissions are closed. For newer ones, n % 3 gives 'F', 'P'
    // or 'X', so n = 999,999 is 'F' and n = 999,998 is 'X'. Every closed notice gets a clearance
    // row, and so does each even-numbered open one. Requests older than the newest 2,000 are
    // charged, with reference "GC" plus the request's digits. Pending requests are '' when even
    // and NULL when odd. Cash assessments have four lines each: the newest 400 lines are pending,
    // assessments with number % 50 = 7 are revoked, and the rest are paid.
    c->runScript(script);
    // The ensure steps run after the script because they read or rewrite its rows.
    // ensurePendingRequests, ensureBusyMonth and ensureManyPatientsMonth return early only when
    // their own rows are already present.
    HospitalSize::ensureReceivables(*c);
    // Copies every generated ward request into the nurse log book, so it needs the communication
    // file rows the script has just written.
    HospitalSize::ensurePendingRequests(*c);
    HospitalResults::ensure(*c);
    // Clerks 1077 and 1078 appear nowhere in the script's lines, whose clerks are 1002 and 2000 to
    // 2036. Their checks therefore find nothing, and both months get written.
    HospitalSize::ensureBusyMonth(*c);
    HospitalSize::ensureManyPatientsMonth(*c);
    // Converts the timer's milliseconds to seconds for the report.
    std::fprintf(stderr, "Generated a hospital of %d patients and %d admissions in %.1f s: %s\n",
                 HospitalSize::kPatients, HospitalSize::kAdmissions, t.elapsed() / 1000.0, qPrintable(file));
}

} // namespace

namespace HospitalSize {

// Returns the same path on every call. The lambda runs only on the first call, so the file is
// checked, and generated if missing, only then.
QString path()
{
    // Lives until the program ends, when QTemporaryDir removes the folder and any file generated
    // in it. It is created even when the environment variable names a file elsewhere.
    static QTemporaryDir dir;
    static const QString file = [] {
        // A file named here is used as it stands when it exists, and is kept after the run when it
        // has to be generated.
        const QString kept = qEnvironmentVariable("BREVANTA_BENCH_DB");
        const QString f = kept.isEmpty() ? dir.filePath(QStringLiteral("hospital.db")) : kept;
        // An existing file is never regenerated or checked here, however old it is.
        if (!QFileInfo::exists(f))
            generate(f);
        return f;
    }();
    return file;
}

// Adds the busy clerk's month: 16,000 in-patient, 3,000 out-patient and 1,000 stock card lines,
// kBusyMonthLines in all. Line x of each table is placed x * 40320 / count minutes in. So
// in-patient lines fall about 2.5 minutes apart, out-patient lines about 13.4 and stock card lines
// about 40.3. Each slip's admission is ((x / 10) * 131) % kAdmissions. Slips are "B", "Q" and "S"
// numbers, prefixes distinct from the history's "G", "O" and "P".
void ensureBusyMonth(Connection& c)
{
    // Held for the whole function, around both the check and the script.
    Connection::EmbeddedOnlySql generating;
    // Any in-patient line by this clerk counts as the month being present. The script adds all
    // three tables inside one transaction.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE UserID = ?"), {QString::fromLatin1(kBusyClerk)})
            .toInt()
        > 0)
        return;
    // Spread over the month's 40,320 minutes; ten lines to a slip, the clerk's own slips.
    QString script = QStringLiteral(
        "BEGIN;"
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 15999) "
        "INSERT INTO Billing..tbBillDailyBill (HospNum, IDNum, ItemID, RevenueID, Description, Quantity, Amount, "
        "  TransDate, DRCR, SummaryCode, UserID, PatientType, RoomID, RefNum) "
        "SELECT printf('1%07d', ((x / 10) * 7919) % {P}), printf('3%07d', ((x / 10) * 131) % {A}), printf('%d', 900 + x % 40), "
        "  CASE x % 5 WHEN 0 THEN 'GC' WHEN 1 THEN 'LB' WHEN 2 THEN 'XR' WHEN 3 THEN 'HS' ELSE 'PA' END, "
        "  'ITEM ' || (900 + x % 40), CASE WHEN x % 10 = 9 THEN -1 ELSE 1 END, "
        "  CASE WHEN x % 10 = 9 THEN -150 ELSE 150 + x % 7 END, "
        "  datetime('2026-02-01', '+' || (x * 40320 / 16000) || ' minutes'), CASE WHEN x % 10 = 9 THEN 'C' ELSE 'D' END, "
        "  'X', '{U}', 'I', '305', printf('B%07dC', x / 10) "
        "FROM n;"
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 2999) "
        "INSERT INTO Billing..tbBillOPDailyOut (HospNum, IDNum, ItemID, RevenueID, Description, Quantity, Amount, "
        "  TransDate, DRCR, SummaryCode, UserID, PatientType, RoomID, RefNum) "
        "SELECT printf('1%07d', ((x / 10) * 104729) % {P}), printf('O%07d', x / 10), printf('%d', 900 + x % 40), "
        "  CASE x % 3 WHEN 0 THEN 'GC' WHEN 1 THEN 'LB' ELSE 'XR' END, 'ITEM ' || (900 + x % 40), 1, 150 + x % 7, "
        "  datetime('2026-02-01', '+' || (x * 40320 / 3000) || ' minutes'), 'D', 'X', '{U}', 'O', '', "
        "  printf('Q%07dC', x / 10) "
        "FROM n;"
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 999) "
        "INSERT INTO Inventory..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, Amount, UserID, "
        "  LocationID, RoomID, RevenueID, PatientType) "
        "SELECT printf('1%07d', ((x / 10) * 7919) % {P}), printf('3%07d', ((x / 10) * 131) % {A}), printf('1%04d', x % 200), "
        "  datetime('2026-02-01', '+' || (x * 40320 / 1000) || ' minutes'), printf('S%07dC', x / 10), 1, 95 + x % 11, "
        "  '{U}', 'PHARM', '305', 'PH', 'I' "
        "FROM n;"
        "COMMIT;"
        "ANALYZE;");
    // The clerk number goes in as quoted text, the form UserID takes everywhere in these scripts.
    script.replace(QStringLiteral("{P}"), QString::number(kPatients))
        .replace(QStringLiteral("{A}"), QString::number(kAdmissions))
        .replace(QStringLiteral("{U}"), QString::fromLatin1(kBusyClerk));
    c.runScript(script);
}

void ensureManyPatientsMonth(Connection& c)
{
    Connection::EmbeddedOnlySql generating;
    // The same early return as the busy month, keyed on this clerk's in-patient lines.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE UserID = ?"),
                 {QString::fromLatin1(kManyPatientsClerk)})
            .toInt()
        > 0)
        return;
    // The busy month's spread and revenues, but a slip and a patient to a line: 7919 is
    // prime to the patients' count, so the 20,000 lines' patients all differ.
    QString script = QStringLiteral(
        "BEGIN;"
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 15999) "
        "INSERT INTO Billing..tbBillDailyBill (HospNum, IDNum, ItemID, RevenueID, Description, Quantity, Amount, "
        "  TransDate, DRCR, SummaryCode, UserID, PatientType, RoomID, RefNum) "
        "SELECT printf('1%07d', (x * 7919) % {P}), printf('3%07d', (x * 131) % {A}), printf('%d', 900 + x % 40), "
        "  CASE x % 5 WHEN 0 THEN 'GC' WHEN 1 THEN 'LB' WHEN 2 THEN 'XR' WHEN 3 THEN 'HS' ELSE 'PA' END, "
        "  'ITEM ' || (900 + x % 40), CASE WHEN x % 10 = 9 THEN -1 ELSE 1 END, "
        "  CASE WHEN x % 10 = 9 THEN -150 ELSE 150 + x % 7 END, "
        "  datetime('2026-02-01', '+' || (x * 40320 / 16000) || ' minutes'), CASE WHEN x % 10 = 9 THEN 'C' ELSE 'D' END, "
        "  'X', '{U}', 'I', '305', printf('M%07dC', x) "
        "FROM n;"
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 2999) "
        "INSERT INTO Billing..tbBillOPDailyOut (HospNum, IDNum, ItemID, RevenueID, Description, Quantity, Amount, "
        "  TransDate, DRCR, SummaryCode, UserID, PatientType, RoomID, RefNum) "
        "SELECT printf('1%07d', ((16000 + x) * 7919) % {P}), printf('O%07d', 500000 + x), printf('%d', 900 + x % 40), "
        "  CASE x % 3 WHEN 0 THEN 'GC' WHEN 1 THEN 'LB' ELSE 'XR' END, 'ITEM ' || (900 + x % 40), 1, 150 + x % 7, "
        "  datetime('2026-02-01', '+' || (x * 40320 / 3000) || ' minutes'), 'D', 'X', '{U}', 'O', '', "
        "  printf('N%07dC', x) "
        "FROM n;"
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 999) "
        "INSERT INTO Inventory..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, Amount, UserID, "
        "  LocationID, RoomID, RevenueID, PatientType) "
        "SELECT printf('1%07d', ((19000 + x) * 7919) % {P}), printf('3%07d', ((19000 + x) * 131) % {A}), "
        "  printf('1%04d', x % 200), datetime('2026-02-01', '+' || (x * 40320 / 1000) || ' minutes'), "
        "  printf('T%07dC', x), 1, 95 + x % 11, '{U}', 'PHARM', '305', 'PH', 'I' "
        "FROM n;"
        "COMMIT;"
        "ANALYZE;");
    script.replace(QStringLiteral("{P}"), QString::number(kPatients))
        .replace(QStringLiteral("{A}"), QString::number(kAdmissions))
        .replace(QStringLiteral("{U}"), QString::fromLatin1(kManyPatientsClerk));
    c.runScript(script);
}

// Brings the generated ward requests' statuses back to the rule the script uses, and rebuilds
// their log-book copies. It touches only nine-character "R" numbers, so shorter request numbers
// stay as they are in both tables.
void ensurePendingRequests(Connection& c)
{
    Connection::EmbeddedOnlySql generating;
    // The generated requests' numbers are "R" and eight digits; the demo's are shorter.
    const QString generated = QStringLiteral("length(RequestNum) = 9 AND RequestNum LIKE 'R%'");
    // The first pending request number as a quoted SQL string. With 1,000,000 admissions and 2,000
    // pending it is 'R00998000'. All the numbers are zero-padded to the same length, so comparing
    // them as text gives numeric order.
    const QString firstPending =
        QStringLiteral("'R") + QStringLiteral("%1").arg(kAdmissions - kPendingRequests, 8, 10, QLatin1Char('0')) + u'\'';
    // Log-book rows with generated numbers. Fewer than kAdmissions means the copy is missing or
    // partial.
    const int logged = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE ") + generated).toInt();
    // Pending means an empty or NULL status, the two forms the script leaves.
    const int pending = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile WHERE ") + generated
                                 + QStringLiteral(" AND (RecordStatus = '' OR RecordStatus IS NULL)"))
                            .toInt();
    // Returns only when both counts are right. Otherwise the whole set is rewritten, not just the
    // missing part.
    if (logged >= kAdmissions && pending == kPendingRequests)
        return;
    // Older requests become 'X' with a "GC" reference made of their digits. Newer ones become ''
    // when even and NULL when odd, with a NULL reference, since the CASEs have no ELSE. Deleting
    // before inserting means a second run leaves no duplicate log rows. The copy runs after the
    // update, so the log rows carry the new statuses, each with FromDepartment 'GC'.
    QString script = QStringLiteral(
        "BEGIN;"
        "UPDATE Station..tbNurseCommunicationFile SET "
        "  RecordStatus = CASE WHEN RequestNum < {FIRST} THEN 'X' "
        "                      WHEN CAST(substr(RequestNum, 2) AS INTEGER) % 2 = 0 THEN '' END, "
        "  ReferenceNum = CASE WHEN RequestNum < {FIRST} THEN 'GC' || substr(RequestNum, 2) END "
        "WHERE {GEN};"
        "DELETE FROM Station..TBNURSELOGBOOK WHERE {GEN};"
        "INSERT INTO Station..TBNURSELOGBOOK (RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, Description, "
        "  Quantity, RequestDate, UserID, StationID, FromDepartment, RecordStatus, ReferenceNum) "
        "SELECT RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, Description, Quantity, RequestDate, UserID, "
        "  StationID, 'GC', RecordStatus, ReferenceNum FROM Station..tbNurseCommunicationFile WHERE {GEN};"
        "COMMIT;"
        "ANALYZE;");
    // {FIRST} already carries its own quotes, so RequestNum is compared with a string literal.
    script.replace(QStringLiteral("{FIRST}"), firstPending).replace(QStringLiteral("{GEN}"), generated);
    c.runScript(script);
}

}
