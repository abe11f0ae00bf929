#pragma once

#include <QString>

class Connection;

/// The results of the hospital-size file (HospitalSize.h): ten years of exams of the
/// result departments and the heart station's ECG requests.
namespace HospitalResults {

/// Exams holding a result ("W"): a half dental ("DT", item 921), a quarter ear care
/// ("HC", items 846 and 847), a quarter EMG ("MG", 912); their reference numbers are
/// "RX" and seven digits, their result numbers 1 to 500,000.
constexpr int kResulted = 500000;
/// Charged exams awaiting their result ("X"), the newest ones.
constexpr int kAwaiting = 3006;
/// Every resulted dental exam's record, each of its ~450 values filled.
constexpr int kDentalRecords = kResulted / 2;
/// Paid cash assessments of ear care ("GC" numbers): the oldest linked to their results,
/// the newest awaiting them.
constexpr int kCashResulted = 20000;
constexpr int kCashAwaiting = 89;
/// ECG requests, three to an admission; nine in ten read (a log-book row each).
constexpr int kEcgRequests = 100000;

/// Puts the results and the ECG requests in the file when it has not got them (a file
/// made before they were part of it). The demo department user 4001 works for the
/// three departments.
void ensure(Connection& c);

/// The admission of the ECG requests numbered 3n, 3n+1 and 3n+2.
QString ecgAdmission(int n);

}
