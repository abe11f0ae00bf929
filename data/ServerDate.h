#pragma once

#include <QDateTime>

/// Reads the server clock, keeps it in G.ServerDate and answers it.
QDateTime GetServerDate();
/// Reads the server clock into G.ReportDate; falls back to the workstation's date.
void LoadCurrentDate();
