#pragma once

#include "data/Globals.h"
#include "data/Recordset.h"
#include "data/RowStream.h"

#include <QString>
#include <memory>

class QTimer;
class SideConnection;

/// The receivables list: the patients on the hospital's receivables list found by last
/// name or ID number, and the hand-over of the patient picked there to the receivable
/// charge window.
namespace receivables {

/// The list's columns, from grid column 1 on (column 0 is the blank fixed column).
namespace ListColumn {
enum : int { HospNum = 1, IdNum = 2, PatientName = 3, AdmDate = 4, DcrDate = 5, PatientType = 6 };
constexpr int Count = 10;
}

/// What the search is by: "A" the beginning of the last name, "B" the beginning of the
/// ID number (`ReceivableSearchMode`).
QString searchModeOf(bool byLastName);

/// The receivable patients the list procedure answers for the text and mode, one row per
/// admission or visit: hospital number, ID number, name, admission and discharge dates
/// (shown as "mm/dd/yyyy hh:mmAM/PM", empty when missing) and the patient type. The
/// text goes to the procedure as typed, as a bound value.
Recordset LoadReceivablePatients(const QString& searchText, const QString& searchMode);

/// The same rows read as the list shows them, a page at a time: the first page comes at
/// once however many patients the search finds. On the embedded file the rows are read
/// through a connection of its own beside the program's (`reader`), so the program's
/// other statements (the polls, the charge window) leave the result open; a result left
/// unread for a while is let go (an open result holds the file's log from being folded
/// back), and a later page, or a server connection's page after another statement ran,
/// runs the search again and passes over the rows already read.
class ReceivableLines {
public:
    ReceivableLines(QString searchText, QString searchMode, std::shared_ptr<SideConnection> reader);
    ~ReceivableLines();
    ReceivableLines(const ReceivableLines&) = delete;
    ReceivableLines& operator=(const ReceivableLines&) = delete;

    /// The fields' names.
    static const QStringList& columns();
    /// Appends up to n more rows to `out` (as LoadReceivablePatients shows them); false
    /// once the last row was read.
    bool read(int n, QVector<QVector<QVariant>>& out);
    /// How many times the search ran (tests).
    int searchesRun() const { return m_searchesRun; }
    /// Lets go of the result (the next page runs the search again).
    void release() { m_stream.reset(); }
    /// A result not read from for this long is let go (milliseconds).
    static constexpr int kIdleRelease = 30000;

private:
    QString m_text;
    QString m_mode;
    std::shared_ptr<SideConnection> m_reader;
    std::unique_ptr<RowStream> m_stream;
    std::unique_ptr<QTimer> m_idle;
    qsizetype m_read = 0;
    int m_searchesRun = 0;
    bool m_done = false;
};

/// The patient a double-click on the list hands to the charge window.
struct HandOver {
    QString hospNum;
    QString idNum;
    QString patientType;
    /// A row that holds a patient: a double-click on anything else opens nothing.
    bool isPatient() const { return !idNum.trimmed().isEmpty() && !hospNum.trimmed().isEmpty(); }
};

/// Writes the hand-over values (`ReceivablePatientHospNum`, `ReceivablePatientIdNum`,
/// `ReceivablePatientType`): the one place they are written. Answers the patient as the
/// charge window takes it (the name is the header's to read).
SelectedPatient handOver(const HandOver& patient);

}
