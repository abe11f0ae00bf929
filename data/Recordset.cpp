/*
 * Reads values out of a fully loaded result. Columns are found by name regardless of case. Every
 * read checks its row and column and throws DbError with a fixed message when either is missing.
 * Typed reads (text, number, money, flag, date) turn null into an empty or zero value. Named
 * lookups in a procedure's answer are reported to an optional process-wide observer. The free
 * functions read dates and leading numbers, with a hand-written path for the embedded database's
 * stored date form before Qt's format parser.
 */
#include "data/Recordset.h"

#include "data/DbError.h"
#include "data/Formats.h"

#include <QRegularExpression>

Recordset::Recordset(QStringList columns, QVector<QVector<QVariant>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

namespace {
// A plain global shared by every recordset, set by setProcedureColumnObserver and read on each
// named lookup.
Recordset::ProcedureColumnObserver g_procedureColumnObserver = nullptr;
}

void Recordset::setProcedureColumnObserver(ProcedureColumnObserver observer) { g_procedureColumnObserver = observer; }

int Recordset::findColumn(const QString& name) const
{
    // Linear scan where the first match wins, so names equal except for case resolve to the
    // earliest column.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Recordset::columnIndex(const QString& name) const
{
    const int i = findColumn(name);
    // Only columns that are found, in a result tagged with a procedure, are reported; hasColumn
    // uses findColumn directly, so optional probes are never reported.
    if (i >= 0 && g_procedureColumnObserver && !m_procedure.isEmpty())
        g_procedureColumnObserver(m_procedure, name);
    return i;
}

int Recordset::requireColumn(const QString& name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        noSuchColumn(name);
    return i;
}

void Recordset::noSuchColumn(const QString& name)
{
    throw DbError(QStringLiteral("read"),
                  QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal. (%1)").arg(name));
}

const QVector<QVariant>& Recordset::rowAt(int row) const
{
    // A cursor moved past the last row (atEnd true) makes every current-row read throw here.
    if (row < 0 || row >= m_rows.size())
        throw DbError(QStringLiteral("read"), NoCurrentRecordMessage());
    return m_rows[row];
}

QVariant Recordset::value(int row, const QString& column) const
{
    const int c = requireColumn(column);
    return rowAt(row)[c];
}

const QVariant& Recordset::cell(int row, int column) const
{
    const auto& r = rowAt(row);
    // The column is checked against this row's own size, not the column list.
    if (column < 0 || column >= r.size())
        throw DbError(QStringLiteral("read"), QStringLiteral("Column %1 is out of range.").arg(column));
    return r[column];
}

QVariant Recordset::value(int row, int column) const { return cell(row, column); }

bool Recordset::isNull(int row, const QString& column) const
{
    const QVariant v = value(row, column);
    return !v.isValid() || v.isNull();
}

QString Recordset::text(int row, const QString& column) const { return text(row, requireColumn(column)); }

QString Recordset::text(int row, int column) const { return textOf(cell(row, column)); }

QString Recordset::textOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    // Only Double is written through plainNumber; Float and every other type use QVariant's own
    // text.
    if (v.metaType().id() == QMetaType::Double) {
        // Whole amounts read as "12", not "12.0", as the server's text conversion does.
        return data::plainNumber(v.toDouble());
    }
    return v.toString();
}

double Recordset::number(int row, const QString& column) const
{
    const QVariant v = value(row, column);
    if (!v.isValid() || v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A value that does not convert as a whole falls back to its leading number: "12kg" reads 12,
    // "kg" reads 0.
    return ok ? d : leadingNumber(v.toString());
}

data::Money Recordset::money(int row, const QString& column) const
{
    return data::Money::fromDb(value(row, column));
}

bool Recordset::flag(int row, const QString& column) const
{
    const QVariant v = value(row, column);
    if (!v.isValid() || v.isNull())
        return false;
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return false;
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double d = s.toDouble(&ok);
    // After "true" and "false" (any case), a number is true when nonzero; any other text counts as
    // true, so "Y" is true and " 0 " false.
    return ok ? d != 0.0 : true;
}

QDateTime Recordset::date(int row, const QString& column) const
{
    return toDateTime(value(row, column));
}

namespace {

// Digits at [from, from + n) as a number, or -1 when any is not a digit.
int digits(QStringView s, int from, int n)
{
    int value = 0;
    for (int i = from; i < from + n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

QDateTime stored(QStringView s)
{
    QDate date;
    QTime time;
    return readStoredDateTime(s, date, time) ? QDateTime(date, time) : QDateTime();
}

} // namespace

bool readStoredDateTime(QStringView s, QDate& date, QTime& time)
{
    const qsizetype n = s.size();
    // Lengths 10, 16, 19 and 23 are the date alone, then with " HH:mm", ":ss" and ".zzz"; any
    // other length goes to the format parser.
    if (n != 10 && n != 16 && n != 19 && n != 23)
        return false;
    if (s[4] != u'-' || s[7] != u'-')
        return false;
    date = QDate(digits(s, 0, 4), digits(s, 5, 2), digits(s, 8, 2));
    if (!date.isValid())
        return false;
    if (n == 10) {
        time = QTime(0, 0);
        return true;
    }
    // Position 10 may be a space or a "T"; the other separators are checked one by one.
    if ((s[10] != u' ' && s[10] != u'T') || s[13] != u':')
        return false;
    int sec = 0, msec = 0;
    if (n >= 19) {
        if (s[16] != u':')
            return false;
        sec = digits(s, 17, 2);
    }
    if (n == 23) {
        if (s[19] != u'.')
            return false;
        msec = digits(s, 20, 3);
    }
    // Seconds and milliseconds stay 0 when the text stops before them; a non-digit hour or minute
    // gives -1 and so an invalid time.
    time = QTime(digits(s, 11, 2), digits(s, 14, 2), sec, msec);
    return time.isValid();
}

QDateTime toDateTime(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QDateTime();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString().trimmed();
    // The form the embedded database stores ("yyyy-MM-dd", optionally with " HH:mm",
    // ":ss" and ".zzz") is read by hand: parsing a format costs tens of microseconds a
    // value, which long lists of dates feel.
    if (const QDateTime d = stored(s); d.isValid())
        return d;
    // Tried in order and the first valid read wins; the month-first forms come last, one with a
    // 12-hour clock and AM/PM.
    for (const char* fmt : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                            "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "MM/dd/yyyy hh:mm:ss AP",
                            "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy"}) {
        const QDateTime d = QDateTime::fromString(s, QLatin1String(fmt));
        if (d.isValid())
            return d;
    }
    return QDateTime();
}

double leadingNumber(const QString& text)
{
    // Anchored at the start: optional blanks, a sign, digits with an optional point or a point and
    // digits, and an optional exponent, so "$5" gives 0 and "1,250" gives 1.
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}
