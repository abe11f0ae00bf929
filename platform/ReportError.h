#pragma once

#include <QString>
#include <stdexcept>

/// What goes wrong with a report: a file that is missing or not a valid report, a
/// parameter value its field refuses, a query that fails. The message names the file
/// and says what is wrong, in words the hospital's staff can act on.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// The user stopped a long piece of work on a report (its preparation, a PDF, a print)
/// with Cancel: nothing is shown, written or printed, and nothing needs telling.
class ReportCancelled : public ReportError {
public:
    ReportCancelled() : ReportError(QStringLiteral("The report was cancelled.")) {}
};
