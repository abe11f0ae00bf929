#pragma once

#include <QString>

class Connection;

/// A database of a hospital's size, for the benchmarks: the demo hospital (its users,
/// catalogues and patients) and, beside it, ten years of a hospital's history: 300,000
/// patients with 1,000,000 admissions, 1,000,000 discharge notices (10,000 still open),
/// 1,000,000 ward requests (each in the communication file and the nurse log book, the
/// newest 2,000 still pending), 1,000,000 posted lines (a quarter by the demo clerk 1002)
/// and 100,000 cash assessment lines (half of them 1002's); 200,000 admissions are on the
/// receivables list, and one patient in twenty is a SANTOS.
/// Made on first use (a few minutes) into BREVANTA_BENCH_DB when that names a file (kept
/// for later runs), else into a temporary folder; never part of the tests.
namespace HospitalSize {

constexpr int kPatients = 300000;
constexpr int kAdmissions = 1000000;
/// The newest admissions whose notices may still be open (two in three are).
constexpr int kOpenNoticeAdmissions = 15000;
constexpr int kInPatientLines = 800000;
constexpr int kOutPatientLines = 150000;
constexpr int kStockCardLines = 50000;
constexpr int kAssessmentLines = 100000;
/// Ward requests still pending: the newest ones.
constexpr int kPendingRequests = 2000;
/// Admissions on the receivables list: every fifth one.
constexpr int kReceivables = 200000;

/// The file's path; it is made when missing.
QString path();

/// A copy of the file (brought up to date first) in a temporary folder, made once per
/// run, for benchmarks that save.
QString scratchCopy();

/// Puts the receivables list in the file when it has not got it so (a file made before):
/// every fifth admission, 200,000 of them, and one patient in twenty named SANTOS.
void ensureReceivables(Connection& c);

/// The busiest clerk's month: clerk 1077 posted 20,000 lines in February 2026 (16,000
/// in-patient, 3,000 out-patient, 1,000 stock card lines, every tenth in-patient line a
/// cancellation), and nothing else.
constexpr const char* kBusyClerk = "1077";
constexpr int kBusyMonthLines = 20000;
/// Puts that month in the file when it has not got it (a file made before).
void ensureBusyMonth(Connection& c);

/// A month of as many lines, nearly each of another patient: clerk 1078 posted 20,000
/// lines in February 2026 (16,000 in-patient, 3,000 out-patient, 1,000 stock card lines,
/// every tenth in-patient line a cancellation), one slip each, for 20,000 patients, and
/// nothing else.
constexpr const char* kManyPatientsClerk = "1078";
constexpr int kManyPatientsMonthLines = 20000;
/// Puts that month in the file when it has not got it (a file made before).
void ensureManyPatientsMonth(Connection& c);

/// Puts the ward requests in the nurse log book too and leaves the newest 2,000 of
/// them pending in both, when the file has not got them so (a file made before).
void ensurePendingRequests(Connection& c);

}
