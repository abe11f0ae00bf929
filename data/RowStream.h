#pragma once

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

/// Rows of a result read one at a time, as they are needed, instead of copied at once
/// (a long list shows its first rows before the last are read).
class RowStream {
public:
    virtual ~RowStream() = default;
    virtual const QStringList& columns() const = 0;
    /// Reads the next row into `row`; false after the last one, or once the stream was
    /// interrupted.
    virtual bool next(QVector<QVariant>& row) = 0;
    /// True when the stream ended before its last row: the connection ran another
    /// statement meanwhile (a result held open would keep the database's other readers
    /// and writers at an old state). Run the query again to read on.
    virtual bool interrupted() const { return false; }
};

/// A stream whose rows are made from another stream's rows.
class MappedRowStream : public RowStream {
public:
    using Map = std::function<void(const QVector<QVariant>& in, QVector<QVariant>& out)>;
    MappedRowStream(std::unique_ptr<RowStream> source, QStringList columns, Map map)
        : m_source(std::move(source)), m_columns(std::move(columns)), m_map(std::move(map))
    {
    }
    const QStringList& columns() const override { return m_columns; }
    bool next(QVector<QVariant>& row) override
    {
        if (!m_source->next(m_in))
            return false;
        m_map(m_in, row);
        return true;
    }
    bool interrupted() const override { return m_source->interrupted(); }

private:
    std::unique_ptr<RowStream> m_source;
    QStringList m_columns;
    Map m_map;
    QVector<QVariant> m_in;
};
