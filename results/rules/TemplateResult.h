#pragma once

#include "data/Recordset.h"
#include "results/rules/ResultBookkeeping.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

/// Rich-text result templates and the results written on them, without widgets: the
/// template editor's reads and writes, the exams' assignment to templates, and the
/// template result's reads and save. Rich texts travel as the RTF the database keeps.
namespace results {

/// A department's template.
struct ResultTemplate {
    QString formatId;
    QString description;
    QString rtf;
};

/// The templates of a department, by number.
std::vector<ResultTemplate> LoadTemplates(const QString& department);
/// The template a new result starts on: the department's first (lowest number), or
/// nothing when it has none.
std::optional<ResultTemplate> LoadDefaultTemplate(const QString& department);

/// Stores a new template under the next number, taken inside the insertion's
/// transaction (the highest of every department's plus one, 2 for the first: the
/// hospital's numbering), and answers the number. The rich text may be empty (none).
QString InsertTemplate(const QString& department, const QString& description, const QString& rtf);
/// Stores the description and the rich text of a template.
void UpdateTemplate(const QString& formatId, const QString& description, const QString& rtf);
/// Deletes a department's template. Its assignments and the results written on it stay.
void DeleteTemplate(const QString& department, const QString& formatId);

/// A department's exam with its assignment as the editor's exam list shows it.
struct ExamAssignment {
    QString itemId;
    QString description;
    QString formatId; ///< the template the exam is assigned to, or "None"
    bool assigned = false; ///< assigned to the template the list was read for
};
/// Every exam of the department, with the template each is assigned to; `assigned` tells
/// the exams of `formatId`.
std::vector<ExamAssignment> LoadExamAssignments(const QString& department, const QString& formatId);
/// Sends one assignment per exam (true: the exam is now the template's; false: taken off
/// it), all in one transaction.
void AssignExams(const QString& department, const QString& formatId, const QString& employeeCode,
                 const std::vector<std::pair<QString, bool>>& exams);

/// The exam's description of the department's exam listing; empty when not listed.
QString ExamDescription(const QString& department, const QString& itemId);

/// What identifies an exam's result on a template: the patient, the slip, the exam and
/// the template. Marking the list, loading a saved result and saving use the same key.
struct TemplateResultKey {
    QString hospNum;
    QString idNum;
    QString itemId;
    QString refNum;
    QString formatId;
};
/// The result number and rich text stored for the key; nothing when none is.
struct SavedTemplateResult {
    QString resultId;
    QString rtf;
};
std::optional<SavedTemplateResult> FindSavedResult(const TemplateResultKey& key);

/// A result written on a template, as the window holds it.
struct TemplateResult {
    QString readerId;
    QString readerName;
    QString staffId;
    QString staffName;
    QString rtf;
    QString formatId; ///< the template it was written on; may be empty
    QString caseNum;
    QDateTime verified; ///< the stored verified date; invalid for a result not saved yet
};
/// The stored result of a number; nothing when none is stored under it.
std::optional<TemplateResult> LoadTemplateResult(const QString& resultId);

/// The department's staff who prepare results (active ones): Userid, StaffName.
Recordset LoadMedTechs();

/// Saves the result with the template bookkeeping (number, master row of a cash patient,
/// the cash link, the master update, the audit line) as one transaction and answers its
/// number. A new result ("NEW") written on a template that already holds this exam's
/// result takes that result's number, so one exam keeps one result per template.
QString SaveTemplateResult(const ResultHeader& header, const TemplateResult& result);

/// The caret's page for its line (from 0), with `linesPerPage` lines a page: lines 0 to
/// N are page 1, then N more lines a page. Nothing when the line count is not above 0.
std::optional<int> pageOfLine(int line, int linesPerPage);

} // namespace results
