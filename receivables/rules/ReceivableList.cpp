/*
 * Loads the receivables list's patients from the list procedure, either all at once or a page at a
 * time, and hands the picked patient over to the charge window. Both loaders pass every row
 * through shownRow, which turns the admission and discharge dates into shown text. ReceivableLines
 * keeps one stream open between pages. When that stream is missing or interrupted, it runs the
 * procedure again and skips the rows already read, and a single-shot timer drops a stream left
 * unread.
 */
#include "receivables/rules/ReceivableList.h"

#include "data/Formats.h"
#include "data/Connection.h"
#include "data/SideConnection.h"

#include <QTimer>

namespace receivables {

namespace {

QString shownDateTime(const QVariant& v)
{
    // A value that gives no valid date and time comes out empty, so a missing discharge date shows
    // blank.
    const QDateTime d = toDateTime(v);
    if (!d.isValid())
        return QString();
    return data::formatDate(d, data::fmt::ShownDate) + QLatin1Char(' ') + data::formatDate(d, data::fmt::ShortTime12);
}

// The row as the list shows it: the dates by position (the procedure's column names
// are its own).
QVector<QVariant> shownRow(QVector<QVariant> row)
{
    // Columns 3 and 4 of the procedure's rows are the admission and discharge dates; a row too
    // short to have them is returned unchanged.
    for (int c : {3, 4})
        if (c < row.size())
            row[c] = shownDateTime(row[c]);
    return row;
}

} // namespace

QString searchModeOf(bool byLastName) { return byLastName ? QStringLiteral("A") : QStringLiteral("B"); }

Recordset LoadReceivablePatients(const QString& searchText, const QString& searchMode)
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_LoadReceivable_Patient"),
                                                      {searchText, searchMode});
    // The rows are rebuilt under the same column names, so only the date cells differ from the
    // procedure's answer.
    QVector<QVector<QVariant>> rows;
    rows.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i)
        rows.push_back(shownRow(rs.rowAt(i)));
    return Recordset(rs.columnNames(), std::move(rows));
}

ReceivableLines::ReceivableLines(QString searchText, QString searchMode, std::shared_ptr<SideConnection> reader)
    : m_text(std::move(searchText)), m_mode(std::move(searchMode)), m_reader(std::move(reader)),
      m_idle(std::make_unique<QTimer>())
{
    // Every read that leaves rows restarts the timer, so it fires only after kIdleRelease ms
    // without a page; its timeout drops the stream and the next read searches again.
    m_idle->setSingleShot(true);
    m_idle->setInterval(kIdleRelease);
    QObject::connect(m_idle.get(), &QTimer::timeout, [this] { m_stream.reset(); });
}

ReceivableLines::~ReceivableLines() = default;

const QStringList& ReceivableLines::columns()
{
    static const QStringList names{QStringLiteral("HospNum"), QStringLiteral("IDNum"), QStringLiteral("PatientName"),
                                   QStringLiteral("AdmDate"), QStringLiteral("DcrDate"), QStringLiteral("PatientType")};
    return names;
}

bool ReceivableLines::read(int n, QVector<QVector<QVariant>>& out)
{
    // After the end was reached, every later call answers false without running the search again.
    if (m_done)
        return false;
    QVector<QVariant> row;
    int got = 0;
    while (got < n) {
        // For example, after two pages of 50 (m_read 100) and a release, the search runs again and
        // 100 rows are read and dropped before the next page starts.
        if (!m_stream || m_stream->interrupted()) {
            // No result yet, or it was let go: search again and pass over the rows
            // already read.
            m_stream = m_reader->get().CallProcStream(QStringLiteral("Clinical_Area..spGeneric_LoadReceivable_Patient"),
                                                      {m_text, m_mode});
            ++m_searchesRun;
            for (qsizetype i = 0; i < m_read; ++i) {
                // The new result has fewer rows than were already read, so the list ends here.
                if (!m_stream->next(row)) {
                    if (m_stream->interrupted())
                        break;
                    m_stream.reset();
                    m_done = true;
                    return false;
                }
            }
            // An interruption while skipping sends the loop back to run the search again.
            if (m_stream->interrupted())
                continue;
        }
        if (!m_stream->next(row)) {
            // An interruption mid-page retries; rows already appended in this call are counted in
            // m_read, so the retry skips them too.
            if (m_stream->interrupted())
                continue;
            m_stream.reset();
            m_done = true;
            m_idle->stop();
            return false;
        }
        out.push_back(shownRow(std::move(row)));
        // The row was moved out, so a fresh vector is given to the next call.
        row = QVector<QVariant>();
        ++m_read;
        ++got;
    }
    m_idle->start();
    return true;
}

SelectedPatient handOver(const HandOver& patient)
{
    // The three values are written to G and returned in the same fields of the charge window's
    // patient.
    G.ReceivablePatientHospNum = patient.hospNum;
    G.ReceivablePatientIdNum = patient.idNum;
    G.ReceivablePatientType = patient.patientType;
    SelectedPatient p;
    p.HospNum = patient.hospNum;
    p.IDNum = patient.idNum;
    p.PatType = patient.patientType;
    return p;
}

}
