#pragma once

#include <QString>
#include <functional>

class Connection;
class Transaction;

/// What a result window does around saving its own result, so that the exam, the
/// department's master table and the cash assessment know of it: the result's number,
/// the master row of a cash patient's exam, the cash assessment's link to the result,
/// the exam's master row marked as holding the result, and the audit line. Every result
/// window configures one `ResultBookkeeping` (its row of the table below); none writes
/// these steps itself.
namespace results {

/// The result windows, each with its own bookkeeping.
enum class ResultWindowKind { EarCare, Emg, Eeg, Standard, Template, Dental };

/// How a first save numbers its result.
enum class NextResultId {
    MasterFromZero, ///< the master table's highest ResultID plus one, 0 for the first
    MasterFromOne,  ///< the same, 1 for the first
    OwnTable,       ///< the window's own numbering (`ownNextId`), e.g. the dental chart's
};

/// When a first save marks the exam's master row with the result.
enum class MasterUpdate { NotForCash, EveryFirstSave };

/// Where the master insertion takes its department code from.
enum class InsertionDepartment { Fixed, Exam };

/// One window's row of the bookkeeping table.
struct BookkeepingConfig {
    NextResultId nextId = NextResultId::MasterFromOne;
    /// The next number of a window that numbers its results on its own table (OwnTable),
    /// taken inside the save's transaction.
    std::function<qlonglong(Transaction&)> ownNextId;
    /// The code the master insertion and update carry: the window's fixed code, or the
    /// exam's own department.
    InsertionDepartment department = InsertionDepartment::Exam;
    QString fixedDepartment;
    /// The dental chart has no reader: its insertion sends an empty doctor.
    bool insertionWithReader = true;
    bool cashLink = true;
    MasterUpdate masterUpdate = MasterUpdate::EveryFirstSave;
    bool audit = false;
};

/// The table, one row per window. The ear-care, EMG and EEG rows number from 0 and
/// link a cash result and mark its master row like the others do, so that every saved
/// exam leaves the Entry list and shows under Inquiry; each books an exam under the
/// exam's own department.
BookkeepingConfig bookkeepingFor(ResultWindowKind kind);

/// The values the steps read from the result window.
struct ResultHeader {
    QString resultId;     ///< "NEW" for a result not saved yet, else its number
    QString hospNum;
    QString idNum;
    QString patientType;  ///< "C" is a cash patient
    QString room;
    QString itemId;
    QString amount;       ///< as the work list handed it ("660", "660.00")
    QString refNum;       ///< charge slip or assessment number
    QString department;   ///< the exam's department (ResultDepartment)
    QString readerId;
    QString lastName;
    QString firstName;
    QString employeeCode;

    bool isNew() const { return resultId.trimmed() == QLatin1String("NEW"); }
    bool isCash() const { return patientType.trimmed() == QLatin1String("C"); }
};

/// The window's own result statement, given the result's number, run inside the save's
/// transaction.
using WriteResult = std::function<void(Connection& c, const QString& resultId)>;

/// Saves a result with its bookkeeping as one transaction: the number (taken under the
/// write lock for a new result), the window's statement, the master insertion of a cash
/// patient's first save, the cash link, the master update and the audit line, in that
/// order, then the commit. Answers the result's number. A refusal (an amount that is no
/// number) is thrown as AppError before anything is written; a database failure at any
/// step rolls everything back and reaches the caller as DbError.
class ResultBookkeeping {
public:
    explicit ResultBookkeeping(BookkeepingConfig config) : m_config(std::move(config)) {}
    explicit ResultBookkeeping(ResultWindowKind kind) : m_config(bookkeepingFor(kind)) {}

    const BookkeepingConfig& config() const { return m_config; }

    QString save(const ResultHeader& header, const WriteResult& writeResult) const;

    /// The department code the insertion and update carry for an exam.
    QString departmentFor(const ResultHeader& header) const;

private:
    QString nextResultId(Transaction& saving) const;

    BookkeepingConfig m_config;
};

/// True when a work-list row's amount reads as a number ("660.00" and "660" alike).
bool isAmount(const QString& text);

} // namespace results
