// ServerObjects.md as the database administrator's sheet: what it says is what the
// program uses. The check every test runs (tests/support/ServerObjectUse.h) holds each
// statement, call and answer read to it; these tests hold the sheet itself whole.
#include "data/Connection.h"
#include "data/SqlNames.h"
#include "platform/ReportDefinition.h"
#include "platform/rules/LoginSettings.h"
#include "tests/support/ServerObjectUse.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QString sourceText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A source without its comments (which may quote names as examples).
QString withoutComments(QString source)
{
    static const QRegularExpression comments(QStringLiteral("//[^\\n]*|/\\*.*?\\*/"),
                                             QRegularExpression::DotMatchesEverythingOption);
    return source.remove(comments);
}

// The program's own sources: every folder but the embedded engine's stand-ins and
// schema (db/), the tests and the benchmarks.
QStringList programSources()
{
    QStringList out;
    const QDir root(QStringLiteral(BREVANTA_SOURCE_DIR));
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = root.relativeFilePath(path);
        if (rel.startsWith(QLatin1String("db/")) || rel.startsWith(QLatin1String("tests/"))
            || rel.startsWith(QLatin1String("bench/")) || rel.startsWith(QLatin1String("build")))
            continue;
        out << path;
    }
    return out;
}

// "Db..Name" and "Db.dbo.Name" in a text, as "Db..Name".
QStringList namesIn(const QString& text)
{
    static const QRegularExpression name(QStringLiteral("\\b([A-Za-z_]+)\\.(?:dbo)?\\.([A-Za-z_][A-Za-z0-9_]*)"));
    QStringList out;
    for (auto n = name.globalMatch(text); n.hasNext();) {
        const QRegularExpressionMatch m = n.next();
        for (const QString& db : hospitalDatabases())
            if (db.compare(m.captured(1), Qt::CaseInsensitive) == 0)
                out << db + QStringLiteral("..") + m.captured(2);
    }
    return out;
}

// The same inside the string literals of a source.
QStringList namesInLiterals(const QString& source)
{
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    QStringList out;
    for (auto l = literal.globalMatch(source); l.hasNext();)
        out << namesIn(l.next().captured(1));
    return out;
}

QString databaseOf(const QString& name) { return name.section(QStringLiteral(".."), 0, 0); }

} // namespace

// Every hospital object or procedure the program's sources name is on the sheet, also
// those only SQL Server reaches; every procedure the embedded file stands in for is
// listed, and nothing else; the functions are those the program's statements call.
TEST(ServerObjectSheet, NamesEveryProcedureFunctionAndObjectTheProgramUsesAndNothingElse)
{
    const ServerObjectList& list = listedServerObjects();
    ASSERT_FALSE(list.objects.isEmpty());
    ASSERT_FALSE(list.procedures.isEmpty());

    QSet<QString> named;
    QSet<QString> functionsNamed;
    for (const QString& path : programSources())
        for (const QString& n : namesInLiterals(withoutComments(sourceText(path)))) {
            named.insert(n.toLower());
            if (n.section(QStringLiteral(".."), 1).startsWith(QLatin1String("fn_"), Qt::CaseInsensitive))
                functionsNamed.insert(canonicalProcName(n));
        }
    for (const QString& n : named)
        EXPECT_TRUE(list.object(n) || list.procedure(n)) << n.toStdString() << " is named by the program, not by the sheet";

    // Every table and view listed is one the program or a report file uses: what only the
    // hospital's procedures (or the embedded file's stand-ins) touch needs no right.
    QSet<QString> used = named;
    QDirIterator reports(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"), {QStringLiteral("*.rpt")}, QDir::Files);
    while (reports.hasNext())
        for (const QString& n : namesIn(sourceText(reports.next())))
            used.insert(n.toLower());
    for (const ServerObjectList::Object& o : list.objects)
        EXPECT_TRUE(used.contains(o.name.toLower())) << o.name.toStdString() << " is listed, but neither the program nor "
                                                                               "a report file uses it";

    // The stand-ins: one file per procedure under db/procs/<Database>/.
    QSet<QString> standIns;
    QDirIterator it(QStringLiteral(BREVANTA_SOURCE_DIR "/db/procs"), {QStringLiteral("*.sql"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        const QString db = fi.dir().dirName();
        if (!hospitalDatabases().contains(db) || fi.completeBaseName().startsWith(QLatin1String("fn_")))
            continue;
        standIns.insert(canonicalProcName(db + QStringLiteral("..") + fi.completeBaseName()));
    }
    QSet<QString> procedures, functions;
    for (const ServerObjectList::Procedure& p : list.procedures)
        (p.function ? functions : procedures).insert(canonicalProcName(p.name));
    EXPECT_EQ(procedures, standIns);
    EXPECT_EQ(functions, functionsNamed);
    for (const ServerObjectList::Procedure& p : list.procedures)
        EXPECT_FALSE(p.argumentCounts.isEmpty()) << p.name.toStdString() << " has no argument count";

    // A login needs a user in each database that holds something listed, and no other.
    QSet<QString> holding;
    for (const ServerObjectList::Object& o : list.objects)
        holding.insert(databaseOf(o.name));
    for (const ServerObjectList::Procedure& p : list.procedures)
        holding.insert(databaseOf(p.name));
    EXPECT_EQ(QSet<QString>(list.databases.begin(), list.databases.end()), holding);
    for (const QString& db : list.databases)
        EXPECT_TRUE(hospitalDatabases().contains(db)) << db.toStdString();
}

// What the hospital's other systems own and may shape otherwise is marked for the
// administrator to check first.
TEST(ServerObjectSheet, MarksWhatTheHospitalsOtherSystemsMayShapeOtherwise)
{
    const char* const marked[] = {
        "Inventory..tbInvMaster",           "Inventory..tbInvPrice",        "Inventory..tbInvGeneric",
        "Inventory..tbInvent",              "Station..tbGenericPackageItem", "Billing..tbCashCMAdvise",
        "Clinical_Area..tbECGMaster",       "Clinical_Area..tbECGLogBook",  "Clinical_Area..tbHrtECG",
        "Clinical_Area..tbECGHolterReport", "Clinical_Area..tbECGHolterPrint", "Clinical_Area..tbECGResultPrint",
        "Clinical_Area..tbECGLedgerPrint",  "Clinical_Area..tbOAEResults",  "Clinical_Area..tbEMGResults",
        "Clinical_Area..tbEEGResults",      "Clinical_Area..tbStandardResults", "Clinical_Area..tbGenericResults",
    };
    for (const char* name : marked) {
        const ServerObjectList::Object* o = listedServerObjects().object(QString::fromLatin1(name));
        ASSERT_TRUE(o) << name;
        EXPECT_TRUE(o->hospitalShaped) << name << " is not marked **May differ**";
    }
}

// The check each statement passes: a column, a right, a procedure or an argument count
// the sheet leaves out is told, a statement of listed uses passes.
class ServerObjectUseTest : public DbTest {};

TEST_F(ServerObjectUseTest, TellsEachColumnRightProcedureAndArgumentCountTheSheetLeavesOut)
{
    ServerObjectList sheet;
    ServerObjectList::Object info;
    info.name = QStringLiteral("Patient_Data..tbHospitalInfo");
    info.columns = {QStringLiteral("company"), QStringLiteral("address1")};
    info.rights = {QStringLiteral("SELECT")};
    sheet.objects.insert(info.name.toLower(), info);
    ServerObjectList::Object audit;
    audit.name = QStringLiteral("Clinical_Area..tbGenericUserLogs");
    audit.columns = {QStringLiteral("transdate"), QStringLiteral("userid"), QStringLiteral("remarks")};
    audit.rights = {QStringLiteral("SELECT"), QStringLiteral("INSERT")};
    sheet.objects.insert(audit.name.toLower(), audit);
    ServerObjectList::Procedure call;
    call.name = QStringLiteral("Clinical_Area..spSaveUserLogs");
    call.argumentCounts = {3};
    sheet.procedures.insert(call.name.toLower(), call);
    ServerObjectList::Procedure fn;
    fn.name = QStringLiteral("Patient_Data..fn_GetEmployeeName");
    fn.argumentCounts = {1};
    fn.function = true;
    sheet.procedures.insert(fn.name.toLower(), fn);

    struct Case {
        const char* sql;
        QStringList told; // the beginnings of the lines told, in order
    };
    const Case cases[] = {
        {"SELECT Company, Address1 FROM Patient_Data..tbHospitalInfo", {}},
        {"SELECT Company, TIN FROM Patient_Data..tbHospitalInfo", {"It reads Patient_Data..tbHospitalInfo.TIN, a column"}},
        // Every column of the row: the hospital's own table has more than the sheet.
        {"SELECT * FROM Patient_Data..tbHospitalInfo", {"It reads Patient_Data..tbHospitalInfo.Address2", "It reads "
                                                       "Patient_Data..tbHospitalInfo.TelNo"}},
        {"SELECT COUNT(*) AS n FROM Patient_Data..tbHospitalInfo WHERE Company = ?", {}},
        {"UPDATE Patient_Data..tbHospitalInfo SET Company = ?", {"It updates Patient_Data..tbHospitalInfo.Company, but"}},
        {"DELETE FROM Clinical_Area..tbGenericUserLogs WHERE UserID = ?", {"It deletes from Clinical_Area..tbGenericUserLogs, but"}},
        {"INSERT INTO Clinical_Area..tbGenericUserLogs (TransDate, UserID, Remarks) VALUES (GETDATE(), ?, ?)", {}},
        {"INSERT INTO Clinical_Area..tbGenericUserLogs (TransDate, UserID, DepartmentCode) VALUES (GETDATE(), ?, ?)",
         {"It inserts into Clinical_Area..tbGenericUserLogs.DepartmentCode, a column"}},
        {"INSERT INTO Clinical_Area..tbGenericUserLogs SELECT * FROM Clinical_Area..tbGenericUserLogs",
         {"It inserts into Clinical_Area..tbGenericUserLogs.*, a column the list does not give "
          "Clinical_Area..tbGenericUserLogs (an INSERT names its columns)"}},
        {"SELECT Patient_Data.dbo.fn_GetEmployeeName(UserID) AS n FROM Clinical_Area..tbGenericUserLogs", {}},
        // A view's own reads are the view's; a common table expression's are the statement's.
        {"WITH L AS (SELECT UserID, LogID FROM Clinical_Area..tbGenericUserLogs) SELECT UserID FROM L",
         {"It reads Clinical_Area..tbGenericUserLogs.LogID, a column"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        bool prepared = false;
        const QStringList told = unlistedUses(sheet, objectUses(db(), QString::fromLatin1(c.sql), &prepared));
        EXPECT_TRUE(prepared);
        ASSERT_GE(told.size(), c.told.size()) << told.join(u'\n').toStdString();
        if (c.told.isEmpty())
            EXPECT_EQ(told, QStringList());
        for (const QString& line : c.told) {
            bool found = false;
            for (const QString& t : told)
                found = found || t.startsWith(line);
            EXPECT_TRUE(found) << line.toStdString() << "\nin:\n" << told.join(u'\n').toStdString();
        }
    }
    // A function called with another number of arguments than listed.
    fn.argumentCounts = {2};
    sheet.procedures.insert(fn.name.toLower(), fn);
    EXPECT_EQ(unlistedUses(sheet, objectUses(db(), QStringLiteral("SELECT Patient_Data.dbo.fn_GetEmployeeName(UserID) AS n "
                                                                    "FROM Clinical_Area..tbGenericUserLogs"))),
              QStringList{QStringLiteral("It calls Patient_Data..fn_GetEmployeeName with 1 arguments, a number of "
                                         "arguments the list does not give")});
    // Procedure calls, by their EXEC text.
    EXPECT_EQ(unlistedCall(sheet, QStringLiteral("EXEC Clinical_Area..spSaveUserLogs ?, ?, ?")), QString());
    EXPECT_EQ(unlistedCall(sheet, QStringLiteral("EXEC CLINICAL_AREA.dbo.SPSAVEUSERLOGS ?, ?, ?")), QString());
    EXPECT_EQ(unlistedCall(sheet, QStringLiteral("EXEC Clinical_Area..spSaveUserLogs ?, ?")),
              QStringLiteral("It calls Clinical_Area..spSaveUserLogs with 2 arguments, a number the list does not give"));
    EXPECT_EQ(unlistedCall(sheet, QStringLiteral("EXEC Clinical_Area..spNotListed ?")),
              QStringLiteral("It calls Clinical_Area..spNotListed, which the list of procedures does not give"));
}

// The README's set-up for an administrator is what the program reads: its settings
// blocks load as written, from a clerk's own file or the system-wide one, name the
// driver, protocol, encryption and character set they explain, and its counts of
// procedures and functions to grant are the sheet's.
TEST(ServerSetupReadme, TheSqlServerSectionsSettingsLoadAsWrittenAndItsCountsAreTheSheets)
{
    const QString readme = sourceText(QStringLiteral(BREVANTA_SOURCE_DIR "/README.md"));
    const qsizetype from = readme.indexOf(QLatin1String("\n## Pointing it at a SQL Server"));
    ASSERT_GE(from, 0);
    const QString section = readme.mid(from, readme.indexOf(QLatin1String("\n## "), from + 5) - from);
    QStringList blocks;
    static const QRegularExpression ini(QStringLiteral("```ini\\n(.*?)```"), QRegularExpression::DotMatchesEverythingOption);
    for (auto it = ini.globalMatch(section); it.hasNext();)
        blocks << it.next().captured(1);
    ASSERT_EQ(blocks.size(), 2); // [SqlServer], [AccessCode]

    // The connection in a clerk's own file, the scrambler in the system-wide one.
    QTemporaryDir user, system;
    const auto scopeFile = [](const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("Brevanta/Brevanta GC.conf")); };
    for (const auto& [dir, text] : {std::pair{&user, blocks[0]}, std::pair{&system, blocks[1]}}) {
        QDir().mkpath(QFileInfo(scopeFile(*dir)).absolutePath());
        QFile f(scopeFile(*dir));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    const QString userBefore = QFileInfo(QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("x"),
                                                   QStringLiteral("y")).fileName()).absolutePath();
    const QString systemBefore = QFileInfo(QSettings(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("x"),
                                                     QStringLiteral("y")).fileName()).absolutePath();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, user.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, system.path());
    const LoginSettings settings = LoginSettings::load();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userBefore);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, systemBefore);
    EXPECT_EQ(settings.sqlServerUser, QStringLiteral("brevanta"));
    EXPECT_TRUE(settings.accessCode.key.has_value()) << settings.accessCode.problem.toStdString();
    QHash<QString, QString> attributes;
    for (const auto& [key, value] : Connection::odbcAttributes(settings.sqlServerConnection))
        attributes.insert(key.toUpper(), value);
    EXPECT_EQ(attributes.value(QStringLiteral("DRIVER")), QStringLiteral("FreeTDS"));
    EXPECT_EQ(attributes.value(QStringLiteral("TDS_VERSION")), QStringLiteral("7.4"));
    EXPECT_EQ(attributes.value(QStringLiteral("ENCRYPTION")), QStringLiteral("require"));
    EXPECT_EQ(attributes.value(QStringLiteral("CLIENTCHARSET")), QStringLiteral("UTF-8"));
    for (const char* explained : {"`TDS_Version`", "`Encryption=require`", "`ClientCharset=UTF-8`", "`DATABASE`"})
        EXPECT_TRUE(section.contains(QLatin1String(explained))) << explained;

    // What the program sends first on every SQL Server connection, as the README says it.
    for (const QString& statement : Connection::sessionStatements())
        EXPECT_TRUE(section.contains(u'`' + statement + u'`')) << statement.toStdString();

    // The rights to grant: EXECUTE on as many procedures and functions as the sheet lists.
    static const QRegularExpression counts(QStringLiteral("\\((\\d+) procedures and (\\d+) functions\\)"));
    const QRegularExpressionMatch m = counts.match(section);
    ASSERT_TRUE(m.hasMatch());
    int procedures = 0, functions = 0;
    for (const ServerObjectList::Procedure& p : listedServerObjects().procedures)
        ++(p.function ? functions : procedures);
    EXPECT_EQ(m.captured(1).toInt(), procedures);
    EXPECT_EQ(m.captured(2).toInt(), functions);
}

// A report file's queries use only the columns and rights the sheet gives, whether or not
// a test prints the report: each query is prepared on the embedded file, its parameters
// bound and its tables where the file puts them.
TEST_F(ServerObjectUseTest, EveryReportFilesQueryUsesOnlyWhatTheSheetGives)
{
    const QDir reports(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    const QStringList files = reports.entryList({QStringLiteral("*.rpt")}, QDir::Files);
    ASSERT_GE(files.size(), 10);
    static const QRegularExpression field(QStringLiteral("\\{([^{}]*)\\}"));
    int queries = 0;
    for (const QString& name : files) {
        const ReportDefinition def = ReportDefinition::load(reports.filePath(name));
        for (const ReportDefinition::Query& q : def.queries) {
            QString sql;
            qsizetype at = 0;
            for (auto it = field.globalMatch(q.sql); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                sql += q.sql.mid(at, m.capturedStart() - at);
                const QString f = m.captured(1).trimmed();
                const ReportDefinition::Table* table = f.startsWith(u'?') ? nullptr : def.table(f);
                sql += f.startsWith(u'?') ? QStringLiteral("?") : table ? table->location : m.captured(0);
                at = m.capturedEnd();
            }
            sql += q.sql.mid(at);
            ++queries;
            bool prepared = false;
            const QStringList told = unlistedUses(listedServerObjects(), objectUses(db(), sql, &prepared));
            EXPECT_TRUE(prepared) << name.toStdString() << ":\n" << sql.toStdString();
            EXPECT_EQ(told, QStringList()) << name.toStdString();
        }
    }
    EXPECT_GE(queries, files.size());
}
