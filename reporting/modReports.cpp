#include "reporting/modReports.h"

#include "reporting/frmReportViewer.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "platform/ReportError.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <optional>

namespace {
QString g_reportsFolder;
// The database the program's own statements write the ECG windows' print tables in.
const QString kProgramDatabase = QStringLiteral("Clinical_Area");
}

QString ReportsFolder()
{
    if (!g_reportsFolder.isEmpty())
        return g_reportsFolder;
    // Beside the program itself, where the build and the installation put them.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Reports"));
}

void SetReportsFolder(const QString& folder) { g_reportsFolder = folder; }

QString ReportPath(const QString& fileName) { return QDir(ReportsFolder()).filePath(fileName); }

std::shared_ptr<Report> LoadReport(const QString& reportPath, const QVariantList& parameters)
{
    const int n = int(parameters.size()) - 1;
    // Paths are built the Windows way by the windows ("\Reports\X.rpt").
    QString path = reportPath;
    if (QDir::separator() != QLatin1Char('\\'))
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    std::shared_ptr<Report> report = Report::open(path);
    report->HospitalName = G.HospitalName;
    report->HospitalAddress = G.HospitalAddress;
    // The tables read through the program's own connection: no log-on of their own.
    report->setConnection(HasCurrentConnection() ? &CurrentConnection() : nullptr);
    if (n >= 0) {
        auto& fields = report->parameterFields();
        for (int k = 0; k <= n && k < int(fields.size()); ++k) {
            fields[k].clear();
            fields[k].setValue(parameters[k]);
        }
    }
    G.CurrentReport = report;
    return report;
}

std::shared_ptr<Report> LoadReportByName(const QString& reportPath, const QList<std::pair<QString, QVariant>>& parameters)
{
    QString path = reportPath;
    if (QDir::separator() != QLatin1Char('\\'))
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    std::shared_ptr<Report> report = Report::open(path);
    report->HospitalName = G.HospitalName;
    report->HospitalAddress = G.HospitalAddress;
    report->setConnection(HasCurrentConnection() ? &CurrentConnection() : nullptr);
    const std::shared_ptr<Report> previous = G.CurrentReport;
    G.CurrentReport = report;
    try {
        for (Report::Table& table : report->tables()) {
            QString database;
            SetReportTableLogon(table, database);
        }
        for (Report::ParameterField& field : report->parameterFields())
            for (const auto& [name, value] : parameters)
                if (field.name().toUpper() == name) {
                    field.clear();
                    field.setValue(value);
                }
    } catch (...) {
        G.CurrentReport = previous;
        throw;
    }
    return report;
}

void ShowReportViewer(const std::shared_ptr<Report>& report, bool showGroupTree, const QString& caption,
                      bool printDirectly)
{
    std::optional<Forms::Opened<frmReportViewer>> viewer;
    try {
        viewer.emplace(Forms::open<frmReportViewer>([&](frmReportViewer& w) {
            w.ReportSource = report;
            w.ShowGroupTree = showGroupTree;
            w.setWindowTitle(caption);
            w.DirectPrint = printDirectly;
        }));
    } catch (const ReportCancelled&) {
        // The user stopped the report while it was prepared: nothing to show.
        G.CurrentReport.reset();
        return;
    }
    (*viewer)->Show(true);
}

frmReportViewer* ShowReportViewerDetached(const std::shared_ptr<Report>& report, bool showGroupTree,
                                          const QString& caption)
{
    // A viewer left open: the next one opens in its place, at its size, instead of
    // where the window manager would put it (lower each time, until it runs off the
    // screen).
    frmReportViewer* open = nullptr;
    for (Form* f : Forms::loaded())
        if (auto* v = qobject_cast<frmReportViewer*>(f); v && v->isVisible() && !v->isUnloading())
            open = v;
    const QRect place = open ? open->geometry() : QRect();
    const QPoint framePlace = open ? open->pos() : QPoint();
    frmReportViewer* viewer = nullptr;
    try {
        viewer = Forms::openDetached<frmReportViewer>([&](frmReportViewer& w) {
            w.ReportSource = report;
            w.ShowGroupTree = showGroupTree;
            w.setWindowTitle(caption);
            w.DirectPrint = false;
        });
    } catch (const ReportCancelled&) {
        // The user stopped the report while it was prepared: nothing to show.
        G.CurrentReport.reset();
        return nullptr;
    }
    if (open) {
        viewer->resize(place.size());
        viewer->move(framePlace);
        viewer->Show();
    } else {
        // The first: centred on the window it was opened from, whole on the screen.
        viewer->Show(false, ui::ownerWindow());
    }
    return viewer;
}

void SetReportTableLogon(Report::Table& table, QString& databaseName)
{
    Connection& c = CurrentConnection();
    // The tables these reports read are written by the program's own statements, which
    // name the department's database: the login's default database (DATABASE= of the
    // connection string, or none) never decides where a report reads.
    databaseName = kProgramDatabase;
    const int dot = int(table.location.indexOf(QLatin1Char('.')));
    table.location = databaseName + (dot >= 0 ? table.location.mid(dot) : QStringLiteral(".dbo.") + table.location);
    table.connected = true;
    if (G.CurrentReport)
        G.CurrentReport->setConnection(&c);
}
