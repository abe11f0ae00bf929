#pragma once

#include <QString>
#include <stdexcept>

/// The one exception a database call throws. It carries what was being done and
/// the database's own message, which is what the user gets to see.
class DbError : public std::runtime_error {
public:
    /// Whether the same save may succeed when tried again (a busy file, a lost
    /// connection) or not (a damaged file that takes no more saves).
    enum class Retry { Maybe, No };
    DbError(const QString& operation, const QString& message, Retry retry = Retry::Maybe)
        : std::runtime_error(message.toStdString()), m_operation(operation), m_message(message), m_retry(retry) {}

    const QString& operation() const { return m_operation; }
    /// The database's own text, shown to the user as it stands.
    const QString& message() const { return m_message; }
    Retry retry() const { return m_retry; }

private:
    QString m_operation;
    QString m_message;
    Retry m_retry = Retry::Maybe;
};

/// The recordset's answer to a read of a row that is not there ("no current record").
inline const QString& NoCurrentRecordMessage()
{
    static const QString text = QStringLiteral("Either BOF or EOF is True, or the current record has been deleted.");
    return text;
}
/// The error is a read of a row that is not there.
inline bool IsNoCurrentRecord(const DbError& e) { return e.message() == NoCurrentRecordMessage(); }

/// A save's database error as the user reads it: first that nothing was saved and the
/// entries are kept (the save's transaction rolled back, the window keeps what was typed),
/// then the database's own words. The operation stays, so a caller still tells a busy
/// file from other failures.
/// A save the database refuses for good (a damaged file) is not offered to be tried again.
inline DbError NothingSaved(const DbError& e)
{
    const QString kept = e.retry() == DbError::Retry::No
                             ? QStringLiteral("Nothing was saved.\n\n")
                             : QStringLiteral("Nothing was saved; the entries are kept as typed, so the save can be "
                                              "tried again.\n\n");
    return DbError(e.operation(), kept + e.message(), e.retry());
}

/// The same, first naming what could not be saved ("The supply request", "The result").
inline DbError NothingSaved(const DbError& e, const QString& what)
{
    return DbError(e.operation(), what + QStringLiteral(" could not be saved. ") + NothingSaved(e).message(), e.retry());
}

/// A change other than a save (a revoke, a clearing) that failed: the program's sentence
/// of what failed and that nothing changed, then the database's own words.
inline DbError NothingChanged(const DbError& e, const QString& sentence)
{
    return DbError(e.operation(), sentence + QStringLiteral("\n\n") + e.message(), e.retry());
}
