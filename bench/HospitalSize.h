#pragma once

#include <QString>

/// A database of a hospital's size, for the benchmarks: the demo hospital (its users,
/// catalogues and patients) and, beside it, 300,000 patients with 1,000,000 admissions,
/// 1,000,000 discharge notices and 1,000,000 ward requests of a realistic history.
/// Made on first use (a few minutes) into BREVANTA_BENCH_DB when that names a file (kept
/// for later runs), else into a temporary folder; never part of the tests.
namespace HospitalSize {

constexpr int kPatients = 300000;
constexpr int kAdmissions = 1000000;

/// The file's path; it is made when missing.
QString path();

}
