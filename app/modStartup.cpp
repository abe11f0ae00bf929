#include "app/modStartup.h"

#include "app/frmGenMain.h"
#include "app/frmSplash.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Globals.h"
#include "platform/DrugPickList.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "platform/rules/clsDrug.h"
#include "platform/rules/clsPatientSearch.h"
#include "platform/rules/clsRequest.h"
#include "rights/rules/clsUserSetting.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif
#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>

void SetApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Brevanta"));
    QCoreApplication::setApplicationName(QStringLiteral("Brevanta GC"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(BREVANTA_VERSION_MAJOR)
                                                .arg(BREVANTA_VERSION_MINOR)
                                                .arg(BREVANTA_VERSION_PATCH));
}

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

void LogStartupStep(const QString& line)
{
    frmSplash& splash = Forms::get<frmSplash>();
    splash.txtLog->setPlainText(line + QStringLiteral("\r\n") + splash.txtLog->toPlainText());
    QCoreApplication::processEvents();
}

namespace {

// The memory the start frees (the login, the first lists) is kept for the windows opened
// after it, up to 64 MB, instead of going back to the system at once: a window's first
// opening then reuses it where it would otherwise take fresh pages, each of which costs
// the system a fault on its first touch (on the test machine about 2,300 pages, 30 ms,
// for the Exam Request window). 16 MB kept too little to matter there.
void KeepFreedMemoryForTheWindows()
{
#if defined(M_TOP_PAD)
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
#endif
}

} // namespace

bool Main(std::function<void(const QString& told)> whenFileFoundDamaged)
{
    KeepFreedMemoryForTheWindows();
    G.CurrentUser = std::make_shared<clsCurrentUser>();
    G.CurrentUser->PasswordDeptCode = QStringLiteral("GC");
    G.CurrentUser->whenFileFoundDamaged = std::move(whenFileFoundDamaged);
    G.CurrentUser->showmain();
    if (!G.CurrentUser->Connected)
        return false;
    StartProgram();
    return true;
}

void StartProgram()
{
    Forms::get<frmSplash>().Show();
    QCoreApplication::processEvents();

    LogStartupStep(QStringLiteral("Vemmix"));
    G.Drug = std::make_shared<clsDrug>();
    LogStartupStep(QStringLiteral("Lortane"));
    G.CodeSearch = std::make_shared<clsCodeSearch>();
    LogStartupStep(QStringLiteral("Quibbet"));
    G.PatientSearch = std::make_shared<clsPatientSearch>();
    LogStartupStep(QStringLiteral("Saffrel"));
    LogStartupStep(QStringLiteral("Ostrum"));
    // The nurse requests component (the request window's history) needs no set-up.
    G.NurseRequest = std::make_shared<clsRequest>();

    LogStartupStep(QStringLiteral("HospInfo"));
    LoadHospitalInfo();
    if (G.DrugListByGeneric) {
        LogStartupStep(QStringLiteral("Crenzil"));
        G.DrugList = std::make_shared<clsListGeneric>();
    } else {
        LogStartupStep(QStringLiteral("Zintar"));
        G.DrugList = std::make_shared<clsListDrugs>();
    }

    Connection& conn = CurrentConnection();
    conn.setCommandTimeout(120);

    G.CodeSearch->MTS_Server = QString(QLatin1String(""));
    G.CodeSearch->SearchMode = true;
    G.CodeSearch->Initialize_Classes();

    G.ItemList = std::make_shared<clsListDrugs>();

    // Each component is connected only when the one before it was; a refusal is not
    // reported and start-up goes on without the rest.
    LogStartupStep(QStringLiteral("PatientSearch Init"));
    if (G.PatientSearch->InitConnection(conn, G.MTSServerName)) {
        if (G.Drug->InitConnect(conn.connectionString()))
            G.ItemList->InitConnection(conn.connectionString());
    }

    G.RequestDepartment = QStringLiteral("GC");
    G.ResultDepartment = QStringLiteral("GC");
    G.CodeSearch->SearchMode = true;

    LogStartupStep(QStringLiteral("Load Settings"));
    LoadModuleSettings();
    LogStartupStep(QStringLiteral("GetRights"));
    LoadCurrentRevenue();
    LogStartupStep(QStringLiteral("Setup"));
    LoadUserDepartment();

    frmGenMain& main = Forms::get<frmGenMain>();
    main.Show();

    main.ApplyRights(UserRights().Get_AccessRights(platform::loggedInEmployee()));

    G.CurrentUser->quavenclasses.UseClasses = true;
    G.CurrentUser->quavenclasses.InitWithDB();

    QCoreApplication::processEvents();
    Forms::unload<frmSplash>();
}

void LoadCurrentRevenue()
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area.dbo.spGeneric_GetRevenueAccess"),
                                                      {platform::loggedInEmployee()});
    // The last revenue the user "Can Access" is the one to work for.
    for (int i = 0; i < rs.RecordCount(); ++i) {
        if (rs.text(i, QStringLiteral("Setting")) != QLatin1String("Can Access"))
            continue;
        G.CurrentRevenueCode = rs.text(i, QStringLiteral("MenuID"));
        G.CurrentRevenueName = rs.text(i, QStringLiteral("Menu"));
        SetResultTableNames();
    }
}

void LoadUserDepartment()
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT m.DepartmentID AS Code, d.Department, m.Right_Code1 AS Right1, m.Right_Code2 AS Right2, "
                       "m.Position, m.OriginalDepartment AS OldCode, WOMS.Department AS DefaultDept "
                       "FROM Password..tbPasswordMain m "
                       "LEFT JOIN Password..tbPasswordDepartment d ON m.DepartmentID = d.DepartmentID "
                       "LEFT OUTER JOIN Password..tbPasswordWoms WOMS ON m.EmployeeID = WOMS.EmployeeID "
                       "WHERE m.EmployeeID = ?"),
        {platform::loggedInEmployee()});
    if (rs.isEmpty())
        return;
    G.UserDepartmentCode = rs.text(0, QStringLiteral("Code"));
    G.UserDepartmentName = rs.text(0, QStringLiteral("Department"));
    // The department the user chose as default wins (the last such row); department
    // "20" is never taken this way.
    for (int i = 0; i < rs.RecordCount(); ++i) {
        if (rs.text(i, QStringLiteral("Code")) == QLatin1String("20"))
            continue;
        if (rs.isNull(i, QStringLiteral("DefaultDept")) || rs.isNull(i, QStringLiteral("Department")))
            continue;
        if (rs.text(i, QStringLiteral("DefaultDept")).compare(rs.text(i, QStringLiteral("Department")), Qt::CaseInsensitive) != 0)
            continue;
        G.UserDepartmentCode = rs.text(i, QStringLiteral("Code"));
        G.UserDepartmentName = rs.text(i, QStringLiteral("Department"));
    }
}

void EndProgram()
{
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetGlobals();
    SetCurrentConnection(nullptr);
}

void SetResultTableNames() { G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster"); }
