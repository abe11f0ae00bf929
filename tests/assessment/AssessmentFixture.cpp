/*
 * Prepares each cash-assessment test on the demo database. After the base setup it logs in clerk
 * 1002 and sets the hospital globals, copies the project's .rpt files into the test's own
 * temporary folder, adds a small charge slip there when none was copied, and points report lookup
 * at that folder. The helpers build save inputs with fixed patient details and read back the
 * counters and audit remarks that tests compare before and after a save.
 */
#include "tests/assessment/AssessmentFixture.h"

#include "reporting/modReports.h"

#include <QDir>
#include <QFile>

void CashAssessmentTest::SetUp()
{
    DemoDbTest::SetUp();
    G.CurrentUser = std::make_shared<clsCurrentUser>();
    // Same code that context() passes, so the saves store and log user 1002.
    G.CurrentUser->employeecode = QStringLiteral("1002");
    G.HospitalName = QStringLiteral("BREVANTA GENERAL HOSPITAL");
    G.HospitalAddress = QStringLiteral("1200 Rizal Avenue, Sta. Cruz, Manila");
    G.RequestDepartment = QStringLiteral("GC");
    // The project's report files, and a charge slip that shows the values it is given
    // (the slip's own layout is tested with the charge posting).
    const QDir source(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    // QFile::copy never overwrites, and the temporary folder starts empty, so each report arrives
    // once.
    for (const QString& name : source.entryList({QStringLiteral("*.rpt")}, QDir::Files))
        QFile::copy(source.filePath(name), QDir(m_reports.path()).filePath(name));
    QFile slip(QDir(m_reports.path()).filePath(QStringLiteral("ChargeSlipNew.rpt")));
    // A slip copied from the project is kept; the six-parameter one is written only when it is
    // absent.
    if (!slip.exists() && slip.open(QIODevice::WriteOnly)) {
        slip.write("[Report]\nTitle = Charge Slip\n[Parameters]\nHospitalName =\nHospitalAddress =\nSlipNo =\n"
                   "PatientID =\nSlipKind =\nCopyLabel =\n[PageHeader]\n| {?SlipNo} {?PatientID} {?SlipKind} {?CopyLabel}\n");
        slip.close();
    }
    // m_reports is a QTemporaryDir, so this folder and everything in it are removed when the
    // fixture is destroyed.
    SetReportsFolder(m_reports.path());
}

assessment::AssessmentLine CashAssessmentTest::line(const QString& department, const QString& code,
                                                const QString& description, const QString& price,
                                                const QString& quantity, const QString& amount,
                                                const QString& specimen)
{
    return {department, code, description, price, quantity, amount, specimen};
}

assessment::AssessmentPatient CashAssessmentTest::patient(const QString& name, const QString& idNum)
{
    return {name, idNum, QStringLiteral("00012500"), QStringLiteral("101"), QStringLiteral("SANTIAGO, RAFAEL")};
}

assessment::AssessmentContext CashAssessmentTest::context()
{
    return {QStringLiteral("1002"), QStringLiteral("GC"), QString()};
}

// A NULL or non-numeric result converts to 0.
int CashAssessmentTest::count(const QString& sql, const QVariantList& params) { return scalar(sql, params).toInt(); }

qlonglong CashAssessmentTest::assessmentCounter()
{
    // Demo data starts this counter at 1004; a save that spends a number moves it to 1005.
    return scalar(QStringLiteral("SELECT AssessmentNum FROM Billing..tbAssessmentNum")).toLongLong();
}

qlonglong CashAssessmentTest::adviceCounter()
{
    return scalar(QStringLiteral("SELECT CMAdvisenum FROM Billing..tbAssessmentNum")).toLongLong();
}

QStringList CashAssessmentTest::auditRemarks()
{
    Connection::EmbeddedOnlySql fixture;
    // Ordered by LogID so remarks come back in the order they were written, which tests compare
    // exactly; an empty list means nothing was logged.
    const Recordset rs = lookAt(QStringLiteral("SELECT Remarks FROM Clinical_Area..tbGenericUserLogs ORDER BY LogID"));
    QStringList out;
    for (int r = 0; r < rs.RecordCount(); ++r)
        out << rs.text(r, QStringLiteral("Remarks"));
    return out;
}
