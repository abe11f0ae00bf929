#pragma once

#include "data/Recordset.h"
#include "data/RowStream.h"
#include "results/rules/ResultBookkeeping.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

/// The result work list's reads and routing, without widgets.
namespace results {

/// "Entry": exams awaiting a result; "Inquiry": exams holding one.
enum class WorkListMode { Entry, Inquiry };
QString modeName(WorkListMode mode);

/// What the search text is matched against; the codes are the search-by list's.
enum class SearchBy { None, LastName, AdmissionNo, HospitalNo };
/// "2" last name, "3" admission number, "4" hospital number.
QString searchCode(SearchBy by);

/// The list's 15 columns, in order (a width of 0 hides FirstName, MiddleName, Type,
/// UserID and ResultID).
namespace WorkListColumn {
enum : int {
    PatientName = 0,
    FirstName = 1,
    MiddleName = 2,
    Revenue = 3,
    Description = 4,
    TransDate = 5,
    ItemID = 6,
    Quantity = 7,
    Type = 8,
    HospNum = 9,
    IdNum = 10,
    UserID = 11,
    RefNum = 12,
    ResultID = 13,
    Amount = 14,
};
}
constexpr int kWorkListColumns = 15;

struct WorkListFilter {
    WorkListMode mode = WorkListMode::Entry;
    SearchBy searchBy = SearchBy::AdmissionNo;
    QString searchText;
    QString department; ///< empty: every department of the user's
    QString employeeCode;
};

/// A department of the user's access rows (status not looked at: a department the user
/// may no longer work for is offered but lists nothing).
struct ResultDepartmentEntry {
    QString id;
    QString name;
};
std::vector<ResultDepartmentEntry> LoadRevenueList(const QString& employeeCode);

/// The exams of the filter, by patient name: in Entry the department's charged exams
/// without a result and the paid cash assessments not linked to a result yet (type
/// "C", no result number); in Inquiry the exams holding a result. Only departments the
/// user may access (status 1). The 15 columns of WorkListColumn, as text.
Recordset LoadWorkList(const WorkListFilter& filter);

/// The same list for the window, read a page at a time as the list shows it: each page
/// is read after the last patient shown (a patient's exams stay on one page), so ten
/// years of results show their first rows as soon as a day's, and only the rows read
/// are held. Patients are in name order, then hospital number; a patient's exams by
/// date and reference number. A few exams (an admission's or a patient's, or a
/// department's few) are read sorted at once and handed out a page at a time. Read
/// patient by patient, exams whose patient record is missing come after the patients;
/// sorted, first, as their name is empty. Read to its end, no page walks the rest of
/// the patients' names: the exams awaiting a result are read up to their last patient's
/// name, a page of about a screen at a time (each page costs the patients its names
/// pass), and only the hospital numbers the walk did not show are looked for among the
/// patients missing a record.
class WorkListRows {
public:
    /// Up to `fewExams` exams of the mode (of the filter's departments) are read by exam
    /// and sorted; more, patient by patient in name order. By default kFewExams exams
    /// holding a result, kFewAwaiting awaiting one.
    explicit WorkListRows(const WorkListFilter& filter, std::optional<int> fewExams = std::nullopt);
    ~WorkListRows();
    WorkListRows(const WorkListRows&) = delete;
    WorkListRows& operator=(const WorkListRows&) = delete;
    static constexpr int kFewExams = 2000;
    static constexpr int kFewAwaiting = 500;
    /// The walk's result left unread for this long is let go (milliseconds).
    static constexpr int kIdleRelease = 30000;
    /// The fields' names, the list's captions.
    static const QStringList& columns();
    /// Appends up to n more rows to `out` (fewer, about a screen, while the exams
    /// awaiting a result are read patient by patient); false once the last row was given.
    bool read(int n, QVector<QVector<QVariant>>& out);

private:
    WorkListFilter m_filter;
    int m_source;
    QVariantList m_after; // the last patient read: name parts and hospital number
    bool m_done = false;
    // A handful read sorted at once, and the next of them to hand out.
    bool readSorted(int n, QVector<QVector<QVariant>>& out);
    QVector<QVector<QVariant>> m_sorted;
    qsizetype m_next = 0;
    bool m_sortedRead = false;
    // Entry, read patient by patient: where the walk of the names stops, the patients
    // it showed, the hospital numbers whose patient record may be missing.
    int m_pagesRead = 0;
    bool m_boundRead = false;
    QVariant m_lastName;
    QSet<QString> m_shown;
    QStringList m_among;
    std::unique_ptr<RowStream> m_walk;        // the walk's result, open between pages
    std::optional<QVector<QVariant>> m_held;  // the next page's first row, read already
    std::unique_ptr<QTimer> m_idle;
};

/// Which window enters an exam's result: ear care for items "846" and "847" of "HC"
/// and every exam of "EG", EMG for "MG", the dental chart for every other exam. The
/// codes are compared exactly.
ResultWindowKind routeFor(const QString& department, const QString& itemId);

/// What the work list hands a result window for one exam.
struct ResultExam {
    QString hospNum;
    QString idNum;
    QString patientName;
    QString patientType;
    QString refNum;
    QString resultId;   ///< "NEW" for an exam without a result (Entry), else its number
    QString itemId;
    QString amount;
    QString department;
    bool editMode = false; ///< the exam holds a result to show (Inquiry)
};

/// The exam of a list row (the row's 15 cells, trimmed), in the list's mode.
ResultExam examOfRow(const QStringList& cells, WorkListMode mode);

} // namespace results
