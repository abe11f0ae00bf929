#pragma once

#include <QString>
#include <stdexcept>

/// A failure that is not the database's: a window or component that is not available,
/// a file that cannot be read. Shown to the user with its text at the handler boundary,
/// like a database error.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
