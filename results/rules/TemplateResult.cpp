/*
 * Reads and writes result templates, their exam assignments and the results written on them, each
 * statement going through the current connection. Writes of several steps (InsertTemplate,
 * AssignExams, SaveTemplateResult) open a Transaction first and commit it only after the last
 * statement returns. Saving a new result first looks, inside the save's transaction and under an
 * update lock, for one already stored under the same patient, slip, exam and template, and reuses
 * its number. Template numbers travel as text and are trimmed and read as integers wherever a
 * statement matches on FormatID.
 */
#include "results/rules/TemplateResult.h"

#include "data/AppError.h"
#include "data/Connection.h"

namespace results {

namespace {

// Only the number is trimmed; the description and rich text are kept exactly as read.
ResultTemplate templateOfRow(const Recordset& rs, int row)
{
    return {rs.text(row, QStringLiteral("Format")).trimmed(), rs.text(row, QStringLiteral("Description")),
            rs.text(row, QStringLiteral("InterPretation"))};
}

// One query serves both the list and the default: rows come lowest FormatID first, so row 0 is the
// department's first template.
const QString kTemplates = QStringLiteral(
    "SELECT FormatID AS Format, Description, InterPretation FROM Clinical_Area..tbGenericResultFormats "
    "WHERE RevenueID = ? ORDER BY FormatID");

} // namespace

std::vector<ResultTemplate> LoadTemplates(const QString& department)
{
    const Recordset rs = CurrentConnection().Open(kTemplates, {department});
    std::vector<ResultTemplate> out;
    out.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i)
        out.push_back(templateOfRow(rs, i));
    return out;
}

std::optional<ResultTemplate> LoadDefaultTemplate(const QString& department)
{
    const Recordset rs = CurrentConnection().Open(kTemplates, {department});
    // With no template for the department there is no default, and row 0 is never read.
    if (rs.isEmpty())
        return std::nullopt;
    return templateOfRow(rs, 0);
}

QString InsertTemplate(const QString& department, const QString& description, const QString& rtf)
{
    Connection& c = CurrentConnection();
    Transaction t(c);
    // Numbered as every other save is, so two workstations adding templates at once get
    // two numbers. An empty table counts as holding number 1: its first template is 2.
    const qlonglong next = TakeNextNumber(t, "Clinical_Area..tbGenericResultFormats", "FormatID", 2);
    // An empty rich text is stored as null (an invalid QVariant), not as an empty string.
    c.Execute(QStringLiteral("INSERT INTO Clinical_Area..tbGenericResultFormats (FormatID, Interpretation, Description, "
                             "RevenueID) VALUES (?, ?, ?, ?)"),
              {next, rtf.isEmpty() ? QVariant() : QVariant(rtf), description, department});
    t.commit();
    return QString::number(next);
}

void UpdateTemplate(const QString& formatId, const QString& description, const QString& rtf)
{
    // QString::toLongLong gives 0 for text that is not a number, so such an id matches FormatID 0.
    // Unlike the insert, an empty rich text is stored empty here, not null.
    CurrentConnection().Execute(
        QStringLiteral("UPDATE Clinical_Area..tbGenericResultFormats SET Description = ?, Interpretation = ? WHERE FormatID = ?"),
        {description, rtf, formatId.trimmed().toLongLong()});
}

void DeleteTemplate(const QString& department, const QString& formatId)
{
    CurrentConnection().Execute(
        QStringLiteral("DELETE FROM Clinical_Area..tbGenericResultFormats WHERE RevenueID = ? AND FormatID = ?"),
        {department, formatId.trimmed().toLongLong()});
}

std::vector<ExamAssignment> LoadExamAssignments(const QString& department, const QString& formatId)
{
    // The left outer join keeps every exam of the department, with null FormatID and Status where
    // it has no assignment row.
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT A.ItemID, A.Description, B.FormatID, B.Status FROM Billing..tbBillExamListing A "
                       "LEFT OUTER JOIN Clinical_Area..tbGenericAssignedFormats B "
                       "ON B.Examid = A.ItemID AND B.RevenueID = A.RevenueID "
                       "WHERE A.RevenueID = ? ORDER BY A.ItemID"),
        {department});
    std::vector<ExamAssignment> out;
    out.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i) {
        // Only a Status of "1" counts as assigned; anything else, a missing assignment row
        // included, does not.
        const bool on = rs.text(i, QStringLiteral("Status")).trimmed() == QLatin1String("1");
        const QString format = rs.text(i, QStringLiteral("FormatID")).trimmed();
        // An exam that is off shows "None" even when a FormatID is stored. `assigned` needs it on
        // and on the template asked for, both ids trimmed: stored "7 " and asked " 7" match.
        out.push_back({rs.text(i, QStringLiteral("ItemID")), rs.text(i, QStringLiteral("Description")),
                       on ? format : QStringLiteral("None"), on && format == formatId.trimmed()});
    }
    return out;
}

void AssignExams(const QString& department, const QString& formatId, const QString& employeeCode,
                 const std::vector<std::pair<QString, bool>>& exams)
{
    Connection& c = CurrentConnection();
    Transaction t(c);
    // One procedure call per exam in list order, passing 1 or 0; the commit is reached only after
    // every call has returned.
    for (const auto& [exam, on] : exams)
        c.CallProc(QStringLiteral("Clinical_Area..spGeneric_AssignFormat"),
                   {department, exam, formatId.trimmed(), employeeCode, on ? 1 : 0});
    t.commit();
}

QString ExamDescription(const QString& department, const QString& itemId)
{
    return CurrentConnection()
        .scalar(QStringLiteral("SELECT Description FROM Billing..tbBillExamListing WHERE RevenueID = ? AND ItemID = ?"),
                {department, itemId})
        .toString();
}

namespace {
// The exam's result on the template, if saved; `heldForSave` reads it inside a save and
// holds what it found (or the lack of it) to the save's end, so that two windows saving
// the same exam's first result one after the other make one result, booked once.
std::optional<SavedTemplateResult> savedResult(const TemplateResultKey& key, bool heldForSave)
{
    // Without a template number there is nothing to match, so no query runs.
    if (key.formatId.trimmed().isEmpty())
        return std::nullopt;
    // UPDLOCK with HOLDLOCK keeps the matched rows, and the range where one would go, locked until
    // the caller's transaction ends, so a second save of the same key waits and then finds the
    // first one's row. With several matches the lowest ResultID is answered.
    const Recordset rs = CurrentConnection().Open(
        heldForSave ? QStringLiteral("SELECT ResultID, Resultrtf FROM Clinical_Area..tbGenericResults WITH (UPDLOCK, HOLDLOCK) "
                                     "WHERE HospNum = ? AND Idnum = ? AND FormatId = ? AND ExamID = ? AND Refnum = ? "
                                     "ORDER BY ResultID")
                    : QStringLiteral("SELECT ResultID, Resultrtf FROM Clinical_Area..tbGenericResults WHERE HospNum = ? "
                                     "AND Idnum = ? AND FormatId = ? AND ExamID = ? AND Refnum = ? ORDER BY ResultID"),
        {key.hospNum.trimmed(), key.idNum.trimmed(), key.formatId.trimmed(), key.itemId.trimmed(), key.refNum.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    return SavedTemplateResult{rs.text(0, QStringLiteral("ResultID")).trimmed(), rs.text(0, QStringLiteral("Resultrtf"))};
}
} // namespace

std::optional<SavedTemplateResult> FindSavedResult(const TemplateResultKey& key) { return savedResult(key, false); }

std::optional<TemplateResult> LoadTemplateResult(const QString& resultId)
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_GetResult"), {resultId.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    TemplateResult r;
    r.staffId = rs.text(0, QStringLiteral("VerifiedBy"));
    r.staffName = rs.text(0, QStringLiteral("StaffName"));
    r.readerId = rs.text(0, QStringLiteral("ReadersID"));
    r.readerName = rs.text(0, QStringLiteral("ReaderName"));
    r.verified = rs.date(0, QStringLiteral("VerifiedDate"));
    r.rtf = rs.text(0, QStringLiteral("Interpretation"));
    r.formatId = rs.text(0, QStringLiteral("FormatId")).trimmed();
    return r;
}

Recordset LoadMedTechs()
{
    const Recordset rs = CurrentConnection().Open(QStringLiteral(
        "SELECT A.Userid, B.LastName, B.FirstName, B.MiddleName FROM Clinical_Area..tbGenericMedTech A "
        "LEFT OUTER JOIN Password..tbPasswordMain B ON A.Userid = B.EmployeeID WHERE A.isActive = '1' ORDER BY A.Userid"));
    // The name as the staff list shows it: last, first and middle name, each but the
    // last followed by a comma and a blank.
    QVector<QVector<QVariant>> rows;
    rows.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i)
        rows.push_back({rs.text(i, QStringLiteral("Userid")),
                        rs.text(i, QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(i, QStringLiteral("FirstName"))
                            + QStringLiteral(", ") + rs.text(i, QStringLiteral("MiddleName"))});
    // The answer is a new two-column recordset, not the query's own: name parts A, B and C give
    // "A, B, C", and an empty middle name gives "A, B, ".
    return Recordset({QStringLiteral("Userid"), QStringLiteral("StaffName")}, rows);
}

QString SaveTemplateResult(const ResultHeader& header, const TemplateResult& r)
{
    Connection& c = CurrentConnection();
    // Opened before the lookup, so the lock taken there lasts through the bookkeeping's writes
    // until commit.
    Transaction saving(c);
    // A copy, so the caller's header stays as passed while this save may take an existing number.
    ResultHeader h = header;
    if (h.isNew()) {
        // The exam's result on this template is saved already (by another window, or
        // before this one was opened): the save changes it, and books nothing again.
        if (const std::optional<SavedTemplateResult> saved =
                savedResult({h.hospNum, h.idNum, h.itemId, h.refNum, r.formatId}, true))
            h.resultId = saved->resultId;
    }
    const ResultBookkeeping bookkeeping(ResultWindowKind::Template);
    // The bookkeeping hands the callback the connection and the result number; the callback writes
    // the result through the save procedure with the trimmed ids.
    const QString id = bookkeeping.save(h, [&](Connection& conn, const QString& resultId) {
        conn.CallProc(QStringLiteral("Clinical_Area..spGeneric_SaveResult"),
                      {resultId, h.refNum.trimmed(), h.hospNum, h.idNum, h.department.trimmed(), h.itemId,
                       r.readerId.trimmed(), r.staffId.trimmed(), r.rtf, r.formatId.trimmed(), r.caseNum});
    });
    saving.commit();
    return id;
}

std::optional<int> pageOfLine(int line, int linesPerPage)
{
    if (linesPerPage <= 0)
        return std::nullopt;
    if (line <= linesPerPage)
        return 1;
    // Line N is the last of page 1; each page after it holds N lines.
    return (line - 1) / linesPerPage + 1;
}

} // namespace results
