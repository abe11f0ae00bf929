#pragma once

#include <QDateTime>

/// Reads the server clock, keeps it in G.ServerDate and answers it.
QDateTime GetServerDate();
/// Reads the server clock for report periods, falling back to the workstation's date;
/// keeps it in G.ReportDate and answers it.
QDateTime LoadCurrentDate();
