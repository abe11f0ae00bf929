#pragma once

#include "pricing/rules/modHospitalSettings.h"

#include <QString>
#include <functional>

/// The program's entry after the application object exists: logs the user in and
/// starts the program (StartProgram). Answers false when nobody logged in (the program
/// then ends without a message). A start-up failure leaves as a DbError, whose text
/// the caller shows before the program ends. `whenFileFoundDamaged` is what the program
/// does once a check finds its embedded file damaged, given the message that says so.
bool Main(std::function<void(const QString& told)> whenFileFoundDamaged = {});

/// Everything after a successful login: the splash window and its log, the in-house
/// components, the hospital information, module settings, current revenue and user
/// department, the main window, the user's rights; then the splash closes.
void StartProgram();

/// Closes every window and lets go of the components and the connection, while the
/// application object still exists (the end of the run, also after a failed start).
void EndProgram();

/// Names the application for the settings and the data folder.
void SetApplicationIdentity();

/// Writes one start-up line on top of the splash window's log (creating the splash
/// window when it is not loaded) and lets it repaint.
void LogStartupStep(const QString& line);

void LoadCurrentRevenue();
void LoadUserDepartment();
void SetResultTableNames();

/// The folder of the program, where its pictures and the Reports folder live.
QString ProgramFolder();
