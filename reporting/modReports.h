#pragma once

#include "platform/Report.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <utility>

/// The folder the report files are read from: "Reports" in the program's folder
/// (next to the executable; the build copies the project's Reports folder there).
QString ReportsFolder();
/// Points the program at another report folder (tests).
void SetReportsFolder(const QString& folder);
/// The full path of a report file of the Reports folder.
QString ReportPath(const QString& fileName);

/// Opens a report file with the hospital's name and address and the parameter values:
/// value k goes to the report's k-th parameter field; fields after the last value keep
/// what the file holds, values after the last field are ignored. Every table of the
/// report reads through the program's connection. Answers the opened report, which is
/// also the run's one open report (`CurrentReport`, written here and released by the
/// viewer). It neither shows nor prints; errors (a missing or invalid file, a value a
/// field refuses) reach the caller, and CurrentReport is then left as it was.
std::shared_ptr<Report> LoadReport(const QString& reportPath, const QVariantList& parameters);

/// Opens a report file whose parameters are filled by name (the ECG prints): every table
/// of the report is pointed at the program's own database (`SetReportTableLogon`), and
/// every parameter field whose name, in capitals, is a key of `parameters` (keys in
/// capitals) takes that value; the other fields keep what the file holds. The opened
/// report becomes the run's open report (`CurrentReport`). Errors reach the caller.
std::shared_ptr<Report> LoadReportByName(const QString& reportPath, const QList<std::pair<QString, QVariant>>& parameters);

/// Shows `report` in a new report viewer, modally, and returns once the user has
/// closed it, or at once when the user stopped a long report while it was prepared.
void ShowReportViewer(const std::shared_ptr<Report>& report, bool showGroupTree, const QString& caption,
                      bool printDirectly);

class frmReportViewer;
/// Shows `report` in a new report viewer that stays open on its own (not modal) and
/// returns at once; each call opens a further viewer. nullptr when the user stopped a
/// long report while it was prepared.
frmReportViewer* ShowReportViewerDetached(const std::shared_ptr<Report>& report, bool showGroupTree,
                                          const QString& caption);

/// Points one table of the current report at the database the program's own statements
/// write (the department's, `Clinical_Area`), whatever the connection's default database:
/// the database part of its location becomes it, and it is handed back in
/// `databaseName`. The table reads through the program's connection.
void SetReportTableLogon(Report::Table& table, QString& databaseName);
