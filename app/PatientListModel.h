#pragma once

#include "data/RowStream.h"
#include "data/SideConnection.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QPointer>
#include <functional>
#include <memory>
#include <deque>
#include <vector>

class Connection;
class QTimer;

/// The rows of the patient search list: read from the search's result as the list
/// shows them (a screen's worth at a time), formatted only when drawn. Columns:
/// hospital number, admission number, patient name, admission date, billing date.
///
/// On the embedded database the list reads through a connection of its own to the same
/// file: the program's polls and windows run their statements on theirs meanwhile, and
/// the list reads on from where it stopped, however long it is. A result left unread
/// for a while is let go (an open result holds the file's log from being folded back);
/// a later page, or a server connection's page after another statement ran, runs the
/// search again and passes over the rows already shown.
class PatientListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColHospNum, ColIdNum, ColName, ColAdmitted, ColBilling, ColumnCount };
    /// Runs the search (again) on the connection given; the list reads on from it as the
    /// user scrolls.
    using Search = std::function<std::unique_ptr<RowStream>(Connection&)>;

    explicit PatientListModel(QObject* parent = nullptr);
    ~PatientListModel() override;

    /// Runs a new search and shows its first rows. When the search fails the list
    /// keeps the rows it had (the error goes to the caller).
    void load(Search search);
    /// Empties the list.
    void clear();

    /// Rows read so far; more may follow (canFetchMore).
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    /// Sorts the whole result (reading what is not read yet): text without regard to
    /// case, dates as dates, empty dates first when ascending.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    /// A cell's text as the list shows it.
    QString text(int row, int column) const;
    /// Reads the whole result (tests, sorting).
    void fetchAll();
    bool atEnd() const { return m_atEnd; }

    void setIcon(const QIcon& icon) { m_icon = icon; }
    /// Rows read at once: the first screen, and each further one as the list scrolls.
    static constexpr int kBatch = 100;
    /// A result not read from for this long is let go (milliseconds).
    static constexpr int kIdleRelease = 30000;
    /// How many times the search ran since the last load (tests).
    int searchesRun() const { return m_searchesRun; }
    /// Lets go of the result and of the list's own connection (the next page runs the
    /// search again).
    void release();

private:
    struct Row {
        QString hospNum;
        QString idNum;
        QString name;
        qint64 admitted = 0;   // yyyyMMddhhmmss; 0 when there is no date
        qint64 billed = 0;
    };
    // Reads up to n more rows from the search into `out`; false when it has no more.
    bool read(int n, std::vector<Row>& out, std::unique_ptr<RowStream>& stream, qsizetype alreadyRead);
    Search m_search;
    // The connection the list reads through: its own on the embedded file, else the
    // program's.
    SideConnection m_reader;
    QTimer* m_idle;
    int m_searchesRun = 0;
    std::unique_ptr<RowStream> m_stream;
    // Kept in blocks: a list of a hundred thousand rows grows by a page without moving
    // the rows it holds.
    std::deque<Row> m_rows;
    bool m_atEnd = true;
    QIcon m_icon;
};

/// "MM/dd/yyyy hh:mm:ss AM" of a packed date (yyyyMMddhhmmss), "" for 0.
QString listDateText(qint64 packed);
/// Packs a database date value (a date-time, or text as the embedded database stores
/// it); 0 for null or a value that is no date.
qint64 packListDate(const QVariant& v);
