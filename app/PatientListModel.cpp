/*
 * Backs the patient search list with a table model that reads rows from a search's row stream in
 * batches of kBatch. Each date is packed into a yyyyMMddhhmmss integer and turned into text only
 * when a cell asks. load swaps in a new search and reads the first batch, and fetchMore reads the
 * later ones through read. read reruns the search and skips the rows already held whenever the
 * stream is gone or interrupted. A single-shot idle timer drops an unread stream after
 * kIdleRelease, and sort reads everything before reordering rows and remapping persistent indexes.
 */
#include "app/PatientListModel.h"

#include "data/Connection.h"
#include "data/Recordset.h"
#include "data/TextCollation.h"

#include <QDateTime>
#include <QTimer>
#include <algorithm>

namespace {

qint64 pack(int y, int mo, int d, int h, int mi, int s)
{
    // Each field gets two decimal digits, so y=1, mo=2, d=3, h=4, mi=5, s=6 packs to 10203040506,
    // and larger packed values are always later.
    return ((((qint64(y) * 100 + mo) * 100 + d) * 100 + h) * 100 + mi) * 100 + s;
}

} // namespace

qint64 packListDate(const QVariant& v)
{
    // Null, invalid or non-date values give 0, which listDateText shows as empty text and sorting
    // places first when ascending.
    if (!v.isValid() || v.isNull())
        return 0;
    QDate date;
    QTime time(0, 0);
    if (v.metaType().id() == QMetaType::QDateTime) {
        date = v.toDateTime().date();
        time = v.toDateTime().time();
    } else if (v.metaType().id() == QMetaType::QDate) {
        date = v.toDate();
    } else {
        // The embedded database's own form is taken apart by hand: a list of thousands
        // of dates must not pay for a format parser (or a time zone).
        const QString s = v.toString().trimmed();
        // readStoredDateTime is the quick path for the stored text form. Only when it fails does
        // the general toDateTime conversion run.
        if (!readStoredDateTime(s, date, time)) {
            const QDateTime d = toDateTime(v);
            date = d.date();
            time = d.time();
        }
    }
    if (!date.isValid())
        return 0;
    // A valid date with an unusable time still packs, as midnight.
    if (!time.isValid())
        time = QTime(0, 0);
    return pack(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

QString listDateText(qint64 p)
{
    if (p <= 0)
        return QString();
    // Unpacks by peeling two digits per field from the right. The year is everything above the
    // lowest ten digits.
    const int sec = int(p % 100);
    const int min = int(p / 100 % 100);
    const int hour = int(p / 10000 % 100);
    const int day = int(p / 1000000 % 100);
    const int month = int(p / 100000000 % 100);
    const int year = int(p / 10000000000LL);
    // Hour 0 shows as 12 AM, hour 12 as 12 PM and hour 13 as 1 PM.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d %s", month, day, year, hour12, min, sec,
                  hour < 12 ? "AM" : "PM");
    return QString::fromLatin1(buf);
}

PatientListModel::PatientListModel(QObject* parent) : QAbstractTableModel(parent), m_idle(new QTimer(this))
{
    // Single-shot and restarted after each full batch, the timer drops the stream only when no
    // page has been read for kIdleRelease milliseconds. The next read then reruns the search.
    m_idle->setSingleShot(true);
    m_idle->setInterval(kIdleRelease);
    connect(m_idle, &QTimer::timeout, this, [this] { m_stream.reset(); });
}

PatientListModel::~PatientListModel() { release(); }

void PatientListModel::release()
{
    // Stopping the timer first keeps a pending timeout from firing after the stream is already
    // gone. The next read finds no stream and searches again.
    m_idle->stop();
    m_stream.reset();
    m_reader.release();
}

// Appends up to n rows to out. Returns true only when all n arrived, so more may follow. Returns
// false when the stream ran dry (the stream is then reset) or when a rerun search had fewer rows
// than it must skip.
bool PatientListModel::read(int n, std::vector<Row>& out, std::unique_ptr<RowStream>& stream, qsizetype alreadyRead)
{
    QVector<QVariant> v;
    int got = 0;
    while (got < n) {
        if (!stream || stream->interrupted()) {
            // No result yet, or it was let go (unread for a while, or the server
            // connection ran another statement meanwhile): search again and pass over
            // the rows already shown.
            stream = m_search(m_reader.get());
            ++m_searchesRun;
            // Skips both the rows the list holds and those already read in this batch. With 100
            // rows shown and 40 read so far, a rerun discards its first 140 rows.
            for (qsizetype i = 0; i < alreadyRead + qsizetype(out.size()); ++i)
                if (!stream->next(v))
                    return false;
        }
        if (!stream->next(v)) {
            // A stream that ends because it was interrupted is not the end of the result: the loop
            // goes round and reruns the search.
            if (stream->interrupted())
                continue;
            stream.reset();
            return false;
        }
        // Columns are taken by position: 0 hospital number, 1 admission number, 2 name, 3
        // admission date, 4 billing date.
        Row r;
        r.hospNum = v.value(0).toString();
        r.idNum = v.value(1).toString();
        r.name = v.value(2).toString();
        r.admitted = packListDate(v.value(3));
        r.billed = packListDate(v.value(4));
        out.push_back(std::move(r));
        ++got;
    }
    m_idle->start();
    return true;
}

void PatientListModel::load(Search search)
{
    // Everything is read into new places first: a failure leaves the list as it was.
    Search s = std::move(search);
    // The new search must be in m_search before reading, because read calls it. On any exception
    // the old search and its count are swapped back and the error is rethrown, leaving the rows
    // and stream untouched.
    std::swap(s, m_search);
    std::unique_ptr<RowStream> stream;
    std::vector<Row> rows;
    bool more = false;
    const int searchesBefore = m_searchesRun;
    // searchesRun counts only the searches made since this load.
    m_searchesRun = 0;
    try {
        rows.reserve(kBatch);
        more = read(kBatch, rows, stream, 0);
    } catch (...) {
        std::swap(s, m_search);
        m_searchesRun = searchesBefore;
        throw;
    }
    // Rows and stream are replaced together, and only after a successful read. m_atEnd is set when
    // the first batch came back short.
    beginResetModel();
    m_stream = std::move(stream);
    m_rows.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    m_atEnd = !more;
    endResetModel();
}

void PatientListModel::clear()
{
    beginResetModel();
    release();
    m_rows.clear();
    // shrink_to_fit frees the deque's blocks. With no search and m_atEnd true, fetchMore does
    // nothing until the next load.
    m_rows.shrink_to_fit();
    m_atEnd = true;
    m_search = nullptr;
    endResetModel();
}

int PatientListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int PatientListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString PatientListModel::text(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return QString();
    const Row& r = m_rows[size_t(row)];
    switch (column) {
    case ColHospNum: return r.hospNum;
    case ColIdNum: return r.idNum;
    case ColName: return r.name;
    case ColAdmitted: return listDateText(r.admitted);
    case ColBilling: return listDateText(r.billed);
    default: return QString();
    }
}

QVariant PatientListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // Display text for every column. The name column also returns its text as the tooltip, since
    // && binds before ||.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole && index.column() == ColName)
        return text(index.row(), index.column());
    if (role == Qt::DecorationRole && index.column() == ColHospNum)
        return m_icon;
    return QVariant();
}

QVariant PatientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case ColHospNum: return QStringLiteral("Hospital #");
    case ColIdNum: return QStringLiteral("Admission #");
    case ColName: return QStringLiteral("Patient Name");
    case ColAdmitted: return QStringLiteral("Admission Date");
    case ColBilling: return QStringLiteral("Billing Date");
    default: return QVariant();
    }
}

bool PatientListModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !m_atEnd; }

void PatientListModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    std::vector<Row> more;
    more.reserve(kBatch);
    // Passing the row count as alreadyRead lets a rerun search skip what the list holds. Rows are
    // inserted only when some arrived, and m_atEnd follows read's result even when none did.
    const bool hasMore = read(kBatch, more, m_stream, qsizetype(m_rows.size()));
    if (!more.empty()) {
        beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + more.size()) - 1);
        m_rows.insert(m_rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        endInsertRows();
    }
    m_atEnd = !hasMore;
}

void PatientListModel::fetchAll()
{
    while (!m_atEnd)
        fetchMore(QModelIndex());
}

void PatientListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    // Reads the whole result first, so the order covers every row and not only the loaded pages.
    fetchAll();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> rowsBefore;
    rowsBefore.reserve(size_t(before.size()));
    for (const QModelIndex& i : before)
        rowsBefore.push_back(i.row());

    // Sorts a permutation of row numbers rather than the rows, which keeps the old positions for
    // remapping persistent indexes. stable_sort keeps equal keys in their current order.
    std::vector<int> perm(m_rows.size());
    for (size_t i = 0; i < perm.size(); ++i)
        perm[i] = int(i);
    auto less = [&](int a, int b) {
        const Row& x = m_rows[size_t(a)];
        const Row& y = m_rows[size_t(b)];
        switch (column) {
        // Dates compare as packed integers, so 0 (no date) comes first when ascending. Text
        // columns, and any other column value, go through TextCollation::compare.
        case ColAdmitted: return x.admitted < y.admitted;
        case ColBilling: return x.billed < y.billed;
        case ColHospNum: return TextCollation::compare(x.hospNum, y.hospNum) < 0;
        case ColIdNum: return TextCollation::compare(x.idNum, y.idNum) < 0;
        default: return TextCollation::compare(x.name, y.name) < 0;
        }
    };
    if (order == Qt::AscendingOrder)
        std::stable_sort(perm.begin(), perm.end(), less);
    else
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) { return less(b, a); });

    std::deque<Row> sorted;
    // newRowOf maps old rows to new ones. If perm is {2,0,1}, old row 2 becomes row 0, so
    // newRowOf[2] is 0.
    std::vector<int> newRowOf(m_rows.size());
    for (size_t i = 0; i < perm.size(); ++i) {
        newRowOf[size_t(perm[i])] = int(i);
        sorted.push_back(std::move(m_rows[size_t(perm[i])]));
    }
    m_rows = std::move(sorted);

    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(newRowOf[size_t(rowsBefore[size_t(i)])], before[i].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
