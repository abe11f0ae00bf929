/*
 * Decides, for each result window kind, how a save numbers its result and which bookkeeping steps
 * follow, and runs those steps around the window's own write. bookkeepingFor builds the
 * BookkeepingConfig that a ResultBookkeeping keeps. save checks the header, opens one transaction
 * on the current connection and takes the number through nextResultId. It then calls the window's
 * WriteResult with that number, runs the cash insertion, cash link, master update and audit line,
 * and commits last. departmentFor supplies the department code shared by the checks and the steps.
 */
#include "results/rules/ResultBookkeeping.h"

#include "results/rules/DentalResult.h"

#include "data/AppError.h"
#include "data/Connection.h"
#include "data/Formats.h"
#include "data/Money.h"
#include "data/ServerDate.h"
#include "patients/SharedChecks.h"
#include "rights/rules/clsGlobal.h"

namespace results {

BookkeepingConfig bookkeepingFor(ResultWindowKind kind)
{
    BookkeepingConfig c;
    // Every kind books under the exam's department, links cash results and marks the master row on
    // a first save. The kinds differ only in the first number, whether the insertion sends a
    // reader, and the audit line.
    switch (kind) {
    case ResultWindowKind::EarCare:
    case ResultWindowKind::Emg:
    case ResultWindowKind::Eeg:
        c.nextId = NextResultId::MasterFromZero;
        c.department = InsertionDepartment::Exam;
        c.cashLink = true;
        c.masterUpdate = MasterUpdate::EveryFirstSave;
        c.audit = false;
        break;
    case ResultWindowKind::Standard:
        c.nextId = NextResultId::MasterFromOne;
        c.department = InsertionDepartment::Exam;
        c.cashLink = true;
        c.masterUpdate = MasterUpdate::EveryFirstSave;
        c.audit = false;
        break;
    case ResultWindowKind::Template:
        c.nextId = NextResultId::MasterFromOne;
        c.department = InsertionDepartment::Exam;
        c.cashLink = true;
        c.masterUpdate = MasterUpdate::EveryFirstSave;
        c.audit = true;
        break;
    case ResultWindowKind::Dental:
        c.nextId = NextResultId::OwnTable;
        // Dental numbering reads the highest all-digit number of its own table instead of the
        // master table.
        c.ownNextId = GetNextDentalResultID;
        c.department = InsertionDepartment::Exam;
        c.insertionWithReader = false;
        c.cashLink = true;
        c.masterUpdate = MasterUpdate::EveryFirstSave;
        c.audit = true;
        break;
    }
    return c;
}

bool isAmount(const QString& text) { return data::Money::parse(text.trimmed()).has_value(); }

QString ResultBookkeeping::departmentFor(const ResultHeader& header) const
{
    // Every row of bookkeepingFor uses Exam, so a fixed code applies only to a config built
    // directly.
    if (m_config.department == InsertionDepartment::Fixed)
        return m_config.fixedDepartment;
    return header.department.trimmed();
}

QString ResultBookkeeping::nextResultId(Transaction& saving) const
{
    // The second argument is the number the first result gets, as NextResultId describes.
    switch (m_config.nextId) {
    case NextResultId::MasterFromZero: return GetNextGenericResultID(saving, 0);
    case NextResultId::MasterFromOne: return GetNextGenericResultID(saving, 1);
    case NextResultId::OwnTable:
        // An OwnTable config built without ownNextId is refused here rather than calling an empty
        // function.
        if (!m_config.ownNextId)
            throw AppError(QStringLiteral("This result window has no numbering of its own."));
        return QString::number(m_config.ownNextId(saving));
    }
    return {};
}

QString ResultBookkeeping::save(const ResultHeader& h, const WriteResult& writeResult) const
{
    // Example: a header with resultId " NEW " and patientType "C" is a first cash save. Any other
    // result number is a resave, which reuses the trimmed number and skips the insertion, link and
    // update.
    const bool first = h.isNew();
    const bool cash = h.isCash();
    const QString refNum = h.refNum.trimmed();
    const QString department = departmentFor(h);
    // Checked before anything is written: the insertion sends the amount as a number.
    const std::optional<data::Money> amount = data::Money::parse(h.amount.trimmed());
    // Only a first cash save needs the amount. "660.00" passes, while a text Money::parse does not
    // read is refused before any transaction opens.
    if (first && cash && !amount)
        throw AppError(QStringLiteral("The exam's amount \"%1\" is not a number. Nothing was saved.").arg(h.amount.trimmed()));
    if (first && department.isEmpty())
        throw AppError(QStringLiteral("The exam has no department. Nothing was saved."));

    Connection& c = CurrentConnection();
    Transaction saving(c);
    // The number is taken after the transaction opens, so a lock taken while numbering is held
    // through the window's write.
    const QString id = first ? nextResultId(saving) : h.resultId.trimmed();
    writeResult(c, id);

    if (first && cash) {
        // Thirteen arguments in all: hospital and ID numbers, item, amount, "1", the server's
        // date-time, department, "W", employee, patient type and room, then the reader slot and
        // the slip.
        QVariantList values{h.hospNum, h.idNum, h.itemId, amount->toDb(), QStringLiteral("1"),
                            data::formatDate(GetServerDate(), data::fmt::StoredDateTime), department, QStringLiteral("W"),
                            h.employeeCode, h.patientType, h.room};
        // A window without a reader sends no doctor: the call keeps its thirteen places,
        // so the slip lands where every other caller puts it.
        values << (m_config.insertionWithReader ? h.readerId : QString(QLatin1String("")));
        values << refNum;
        c.CallProc(QStringLiteral("Clinical_Area..spGeneric_MasterInsertion"), values);
        if (m_config.cashLink)
            c.Execute(QStringLiteral("UPDATE Billing..tbCashAssessment SET GCResultID = ? "
                                     "WHERE RefNum = ? AND IdNum = ? AND RevenueID = ? AND ItemID = ?"),
                      {id, refNum, h.idNum, department, h.itemId});
    }
    // Every row of bookkeepingFor sets EveryFirstSave, so each first save marks the master row.
    // NotForCash would skip this step for cash patients only.
    if (first && (m_config.masterUpdate == MasterUpdate::EveryFirstSave || !cash))
        c.CallProc(QStringLiteral("Clinical_Area..spGeneric_UpdateMaster"), {refNum, h.idNum, department, h.itemId, id});
    // The audit line is written on every save of an audited window, resaves included, and before
    // the commit.
    if (m_config.audit)
        AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), h.employeeCode,
                                                QStringLiteral("Result Entry for Patient : ") + h.lastName + QStringLiteral(", ")
                                                    + h.firstName + QStringLiteral("( ") + h.refNum + QStringLiteral(" ); "));
    // The commit comes last, so an exception from any earlier step leaves it unreached.
    saving.commit();
    return id;
}

} // namespace results
