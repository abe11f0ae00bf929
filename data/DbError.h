#pragma once

#include <QString>
#include <stdexcept>

/// The one exception a database call throws. It carries what was being done and
/// the database's own message, which is what the user gets to see.
class DbError : public std::runtime_error {
public:
    DbError(const QString& operation, const QString& message)
        : std::runtime_error(message.toStdString()), m_operation(operation), m_message(message) {}

    const QString& operation() const { return m_operation; }
    /// The database's own text, shown to the user as it stands.
    const QString& message() const { return m_message; }

private:
    QString m_operation;
    QString m_message;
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
inline DbError NothingSaved(const DbError& e)
{
    return DbError(e.operation(), QStringLiteral("Nothing was saved; the entries are kept as typed, so the save can be "
                                                 "tried again.\n\n")
                                      + e.message());
}

/// The same, first naming what could not be saved ("The supply request", "The result").
inline DbError NothingSaved(const DbError& e, const QString& what)
{
    return DbError(e.operation(), what + QStringLiteral(" could not be saved. ") + NothingSaved(e).message());
}

/// A change other than a save (a revoke, a clearing) that failed: the program's sentence
/// of what failed and that nothing changed, then the database's own words.
inline DbError NothingChanged(const DbError& e, const QString& sentence)
{
    return DbError(e.operation(), sentence + QStringLiteral("\n\n") + e.message());
}
