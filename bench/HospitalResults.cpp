/*
 * Fills the hospital-size database with the generated exams that benchmarks read. The generated
 * rows are exams, dental records of the resulted dental exams, ear care's paid cash assessments,
 * and heart station requests with their log book entries. ensure counts the generated exams and
 * ECG requests and returns when both match. Otherwise it deletes every generated row and rebuilds
 * all of them in one script run in a single transaction, then refreshes the statistics.
 * ecgAdmission repeats the script's formula for the admission of a request group, so benchmarks
 * can find admissions that have ECG requests.
 */
#include "bench/HospitalResults.h"

#include "bench/HospitalSize.h"
#include "data/Connection.h"
#include "data/DentalRecord.h"

#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

namespace HospitalResults {

namespace {

// The generated exams' reference numbers: "RX" and seven digits.
const QString kGenerated = QStringLiteral("RefNum LIKE 'RX%'");

// The ~450 values of a generated dental record, each filled, made from its result
// number `n` (a tick set or not, a date, a short text).
QString dentalValues(QStringList& columns)
{
    // Each value is an SQL expression evaluated per selected row, where n is that row's result
    // number.
    QStringList values;
    int i = 0;
    // Columns and values are appended in the same order, so the script's column list and select
    // list line up item for item.
    for (const dental::Item& item : dental::record()) {
        columns << item.column;
        switch (item.kind) {
        // Ticks alternate between neighbouring items and between records: item 3 of record 12
        // gives (12 + 3) % 2 = 1.
        case dental::Kind::Flag: values << QStringLiteral("(n + %1) % 2").arg(i); break;
        // The first ten characters of the exam's TransDate, its date part.
        case dental::Kind::Date: values << QStringLiteral("substr(TransDate, 1, 10)"); break;
        // Item 5 of record 12 holds the text "AM 5 12".
        case dental::Kind::Text: values << QStringLiteral("'AM %1 ' || n").arg(i); break;
        }
        ++i;
    }
    return values.join(QStringLiteral(", "));
}

} // namespace

// The same formula the ECG insert uses with x / 3 in place of n, so ecgAdmission(k) is the
// admission of requests 3k to 3k + 2. n = 2 gives 58, written as "30000058".
QString ecgAdmission(int n) { return QStringLiteral("3%1").arg((n * 29) % HospitalSize::kAdmissions, 7, 10, QLatin1Char('0')); }

void ensure(Connection& c)
{
    Connection::EmbeddedOnlySql generating;
    // Both counts must match for the data to be kept. A change in either constant rebuilds
    // everything.
    const int have = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE ") + kGenerated).toInt();
    const int ecg = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbECGMaster WHERE RequestNum LIKE 'EX%'")).toInt();
    if (have == kResulted + kAwaiting && ecg == kEcgRequests)
        return;
    QElapsedTimer t;
    t.start();
    QStringList columns;
    const QString values = dentalValues(columns);
    // x * 5256000 / total spreads the rows over 5,256,000 minutes from the start date. The first
    // {RES} exams get result numbers x + 1 and status 'W', and the rest get 'X'. Every tenth ECG
    // request has an empty result status and no log book entry.
    QString script = QStringLiteral(
        "BEGIN;"
        "DELETE FROM Clinical_Area..tbGenericMaster WHERE {GEN};"
        "DELETE FROM Clinical_Area..tbDentalTeethResults WHERE {GEN};"
        "DELETE FROM Billing..tbCashAssessment WHERE RefNum LIKE 'GCX%';"
        "DELETE FROM Clinical_Area..tbECGMaster WHERE RequestNum LIKE 'EX%';"
        "DELETE FROM Clinical_Area..tbECGLogBook WHERE RequestNum LIKE 'EX%';"
        "INSERT OR IGNORE INTO Clinical_Area..tbGenericAccess (UserID, RevenueID, RevenueName, RevTransSetting, Status) "
        "SELECT '4001', r, n, 'Y', 1 FROM (SELECT 'HC' AS r, 'EAR CARE' AS n UNION ALL SELECT 'MG', 'EMG' "
        "  UNION ALL SELECT 'DT', 'DENTAL') WHERE NOT EXISTS (SELECT 1 FROM Clinical_Area..tbGenericAccess a "
        "  WHERE a.UserID = '4001' AND a.RevenueID = r);"
        // Ten years of exams, the patients spread as their admissions are; the newest
        // 3,006 await their results.
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < {ALL} - 1) "
        "INSERT INTO Clinical_Area..tbGenericMaster (HospNum, IDNum, TransDate, RevenueID, ItemID, Quantity, RefNum, "
        "  Amount, UserID, RoomID, DoctorID, PatientType, ResultID, RecordStatus) "
        "SELECT printf('1%07d', (x * 7919) % {P}), printf('3%07d', (x * 2) % {A}), "
        "  datetime('2016-04-01', '+' || (x * 5256000 / {ALL}) || ' minutes'), "
        "  CASE x % 4 WHEN 1 THEN 'HC' WHEN 3 THEN 'MG' ELSE 'DT' END, "
        "  CASE x % 4 WHEN 1 THEN CASE WHEN x % 8 = 1 THEN '846' ELSE '847' END WHEN 3 THEN '912' ELSE '921' END, "
        "  1, printf('RX%07d', x), 660, '1002', '305', '101', 'I', "
        "  CASE WHEN x < {RES} THEN x + 1 END, CASE WHEN x < {RES} THEN 'W' ELSE 'X' END "
        "FROM n;"
        // The dental records of the resulted dental exams, numbered as their exams.
        "INSERT INTO Clinical_Area..tbDentalTeethResults (HospNum, IDNum, ResultID, RevenueID, ItemID, RefNum, "
        "  VerifiedDate, {COLUMNS}) "
        "SELECT HospNum, IDNum, CAST(n AS TEXT), RevenueID, ItemID, RefNum, TransDate, {VALUES} "
        "FROM (SELECT *, ResultID AS n FROM Clinical_Area..tbGenericMaster "
        "      WHERE {GEN} AND RevenueID = 'DT' AND RecordStatus = 'W');"
        // Ear care's paid cash assessments: the older ones linked to their results.
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < {CASH} - 1) "
        "INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, HospNum, IdNum, PatientName, RevenueID, ItemID, "
        "  Description, Quantity, Amount, RequestDepartment, UserID, RecordStatus, ORNumber, ORDate, GCResultID) "
        "SELECT printf('GCX%07d', x), datetime('2016-04-01', '+' || (x * 5256000 / {CASH}) || ' minutes'), "
        "  printf('1%07d', (x * 104729) % {P}), printf('O%07d', x), 'CASH PATIENT ' || x, 'HC', '846', 'OAE', 1, 600, "
        "  'GC', '1002', '1', printf('9%07d', x), datetime('2016-04-01', '+' || (x * 5256000 / {CASH} + 20) || ' minutes'), "
        "  CASE WHEN x < {CASHRES} THEN 'C' || x END "
        "FROM n;"
        // The heart station's requests, three to an admission.
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < {ECG} - 1) "
        "INSERT INTO Clinical_Area..tbECGMaster (RequestNum, HospNum, IdNum, RefNum, ResultStatus, ItemID, TransDate, "
        "  PatientType, DoctorID) "
        "SELECT printf('EX%07d', x), printf('1%07d', ((x / 3) * 29 % {A}) * 7919 % {P}), "
        "  printf('3%07d', (x / 3) * 29 % {A}), printf('E%07dC', x), CASE WHEN x % 10 = 9 THEN '' ELSE 'Z' END, "
        "  '9102', datetime('2016-04-01', '+' || (x * 5256000 / {ECG}) || ' minutes'), 'I', '101' "
        "FROM n;"
        "INSERT INTO Clinical_Area..tbECGLogBook (RequestNum, HospNum, IdNum, ItemID, TransDate, ResultDate, PatientType, "
        "  UserID, DoctorID, Status, CardioID, LogDate) "
        "SELECT RequestNum, HospNum, IdNum, ItemID, TransDate, datetime(TransDate, '+1 day'), PatientType, '4001', "
        "  DoctorID, 'A', '105', datetime(TransDate, '+1 day') "
        "FROM Clinical_Area..tbECGMaster WHERE RequestNum LIKE 'EX%' AND ResultStatus = 'Z';"
        "COMMIT;"
        "ANALYZE;");
    // The placeholders are replaced as plain text, the dental column list and value expressions
    // among them, before the script runs.
    script.replace(QStringLiteral("{GEN}"), kGenerated)
        .replace(QStringLiteral("{COLUMNS}"), columns.join(QStringLiteral(", ")))
        .replace(QStringLiteral("{VALUES}"), values)
        .replace(QStringLiteral("{ALL}"), QString::number(kResulted + kAwaiting))
        .replace(QStringLiteral("{RES}"), QString::number(kResulted))
        .replace(QStringLiteral("{CASHRES}"), QString::number(kCashResulted))
        .replace(QStringLiteral("{CASH}"), QString::number(kCashResulted + kCashAwaiting))
        .replace(QStringLiteral("{ECG}"), QString::number(kEcgRequests))
        .replace(QStringLiteral("{P}"), QString::number(HospitalSize::kPatients))
        .replace(QStringLiteral("{A}"), QString::number(HospitalSize::kAdmissions));
    // Deleting and inserting run in one transaction, so a failed script leaves no partly generated
    // data.
    c.runScript(script);
    // The counts printed are the constants; the time covers building and running the script.
    std::fprintf(stderr, "Generated %d exams with results, %d dental records and %d ECG requests in %.1f s\n", kResulted,
                 kDentalRecords, kEcgRequests, t.elapsed() / 1000.0);
}

} // namespace HospitalResults
