#pragma once

#include <QDateTime>

/// Reads the server clock, keeps it in G.ServerDate and answers it.
QDateTime GetServerDate();
/// Reads the server clock into G.ReportDate; falls back to the workstation's date.
void LoadCurrentDate();

/// The date formats the system shows and stores.
QString formatShownDate(const QDateTime& d);    // "MM/dd/yyyy"
QString formatStoredDate(const QDateTime& d);   // "MM/dd/yyyy hh:mm:ss AP"
QString formatReportDate(const QDateTime& d);   // "yyyy/MM/dd"
