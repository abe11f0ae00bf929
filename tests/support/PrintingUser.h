#pragma once

#include "data/Globals.h"
#include "reporting/modReports.h"
#include "tests/support/DemoClerk.h"

/// The result and ECG windows' tests start as the demo department user (4001) who
/// prints: the demo hospital's name and the workstation's address on the printed pages,
/// and the report files as the program ships them. A test that must tell the
/// workstation's address from the database's gives another one.
inline void SignInPrintingUser(const QString& address = QStringLiteral("1200 Rizal Avenue, Sta. Cruz, Manila"))
{
    SignInDemoClerk(QStringLiteral("4001"));
    G.HospitalName = QStringLiteral("BREVANTA GENERAL HOSPITAL");
    G.HospitalAddress = address;
    SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
}
