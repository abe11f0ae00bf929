#pragma once

#include "data/Money.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QVector>

/// A client-side copy of a result: every row is read at once, so the row count is
/// known and the connection is free again when the recordset is handed out.
/// Columns are found by name without regard to letter case.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columns, QVector<QVector<QVariant>> rows);

    int RecordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int columnCount() const { return int(m_columns.size()); }
    const QStringList& columnNames() const { return m_columns; }
    /// -1 when the result has no such column.
    int columnIndex(const QString& name) const;
    /// Whether the result has the column (a read the program can do without).
    bool hasColumn(const QString& name) const { return findColumn(name) >= 0; }

    /// The procedure whose answer this is ("Db..Name"); empty for a statement's rows.
    const QString& procedure() const { return m_procedure; }
    void setProcedure(const QString& name) { m_procedure = name; }
    /// Sees every column found by name in a procedure's answer (tests: the list of
    /// what each procedure must answer). Null: nothing is told.
    using ProcedureColumnObserver = void (*)(const QString& procedure, const QString& column);
    static void setProcedureColumnObserver(ProcedureColumnObserver observer);

    // Cursor, as the windows walk their lists.
    bool atEnd() const { return m_pos >= m_rows.size(); }
    void MoveNext() { ++m_pos; }
    void move(int row) { m_pos = row; }
    int position() const { return int(m_pos); }

    // Reads of the current row. Reading past the end or an unknown column throws DbError.
    QVariant value(const QString& column) const { return value(int(m_pos), column); }
    QVariant value(int column) const { return value(int(m_pos), column); }
    bool isNull(const QString& column) const { return isNull(int(m_pos), column); }
    /// Null reads as "".
    QString text(const QString& column) const { return text(int(m_pos), column); }
    /// Null or non-numeric text reads as 0.
    double number(const QString& column) const { return number(int(m_pos), column); }
    int integer(const QString& column) const { return int(number(column)); }
    /// A price or amount column, exactly (Money::fromDb); null reads as 0.00.
    data::Money money(const QString& column) const { return money(int(m_pos), column); }
    /// Any value other than 0 (or "0", "", null) is true.
    bool flag(const QString& column) const { return flag(int(m_pos), column); }
    QDateTime date(const QString& column) const { return date(int(m_pos), column); }

    // Reads of any row.
    QVariant value(int row, const QString& column) const;
    QVariant value(int row, int column) const;
    bool isNull(int row, const QString& column) const;
    QString text(int row, const QString& column) const;
    /// `text` of a column found once by `columnIndex`, for long reads.
    QString text(int row, int column) const;
    double number(int row, const QString& column) const;
    data::Money money(int row, const QString& column) const;
    bool flag(int row, const QString& column) const;
    QDateTime date(int row, const QString& column) const;

    const QVector<QVariant>& rowAt(int row) const;
    const QVector<QVector<QVariant>>& rows() const { return m_rows; }

    /// A value read as `text` reads it (null is "", a whole number "12"), for rows read
    /// from a stream.
    static QString textOf(const QVariant& v);
    /// The error of a read that names a column the result has not got.
    [[noreturn]] static void noSuchColumn(const QString& name);

private:
    int findColumn(const QString& name) const;
    int requireColumn(const QString& name) const;
    const QVariant& cell(int row, int column) const;

    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    qsizetype m_pos = 0;
    QString m_procedure;
};

/// Reads a database date value (a date-time, or text as SQLite stores it).
QDateTime toDateTime(const QVariant& v);

/// The embedded database's stored form ("yyyy-MM-dd", optionally with " HH:mm", ":ss"
/// and ".zzz", or a "T" in place of the space) read by hand, without a format parser or
/// a time zone, for long lists of dates: false when the text is not in that form.
bool readStoredDateTime(QStringView text, QDate& date, QTime& time);
/// Numbers as the entry grids read them: the leading numeric part, 0 when none.
double leadingNumber(const QString& text);
