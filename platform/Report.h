#pragma once

#include "platform/ReportDefinition.h"
#include "platform/ReportDocument.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class Connection;

/// An open report: a report file with the values it is printed with. It is our own
/// report runtime: the file is read when the report is opened, its data when it is
/// rendered, always through the program's own connection (a report holds no log-on
/// of its own). Rendering gives the pages that the viewer shows, the printer prints
/// and a PDF holds.
class Report {
public:
    /// One parameter field of the report, in the file's order.
    class ParameterField {
    public:
        const QString& name() const { return m_name; }
        ReportDefinition::ParamType type() const { return m_type; }
        /// The current value: the file's until the program gives one; invalid once cleared.
        const QVariant& value() const { return m_value; }
        bool hasValue() const { return m_value.isValid(); }
        /// Forgets the current value (the field then prints nothing).
        void clear() { m_value = QVariant(); }
        /// Takes a value as the field's current value. A value the field cannot take
        /// (text that is not a number for a number field, not a date for a date field)
        /// throws ReportError naming the report, the field and the value.
        void setValue(const QVariant& value);

    private:
        friend class Report;
        QString m_name;
        ReportDefinition::ParamType m_type = ReportDefinition::ParamType::Text;
        QVariant m_value;
        QString m_report; // file name, for messages
    };

    /// A database table of the report, named in its queries as {Name}.
    struct Table {
        QString name;
        QString location;         // database.owner.table
        bool connected = false;   // pointed at the program's connection
    };

    /// Opens a report file; ReportError when it is missing or not a valid report.
    static std::shared_ptr<Report> open(const QString& path);
    /// A report from report text (tests, reports built by the program).
    static std::shared_ptr<Report> fromText(const QString& text, const QString& name);
    explicit Report(ReportDefinition definition);

    const ReportDefinition& definition() const { return m_def; }
    QString filePath() const { return m_def.filePath; }
    QString fileName() const { return m_def.fileName(); }

    /// The hospital's name and address, which every report can show as {HospitalName}
    /// and {HospitalAddress}.
    QString HospitalName;
    QString HospitalAddress;

    std::vector<ParameterField>& parameterFields() { return m_params; }
    const std::vector<ParameterField>& parameterFields() const { return m_params; }
    /// The field of that name (any letter case), or nullptr.
    ParameterField* parameterField(const QString& name);

    std::vector<Table>& tables() { return m_tables; }
    const std::vector<Table>& tables() const { return m_tables; }
    /// Points the report and its tables at a connection (nullptr: none).
    void setConnection(Connection* connection);
    Connection* connection() const { return m_connection; }

    /// Reads the data and lays the report out. Throws ReportError when the report
    /// cannot be printed (no connection, a failing query, a name that is neither a
    /// field, a parameter nor a formula), ReportCancelled when `progress` says stop.
    ReportDocument render(const ReportProgress& progress = {}) const;

private:
    ReportDefinition m_def;
    std::vector<ParameterField> m_params;
    std::vector<Table> m_tables;
    Connection* m_connection = nullptr;
};

/// A report laid out a part at a time, for the viewer: its first page is shown as soon
/// as it is laid out while the pages after it are laid out behind it. When the report's
/// groups follow its query's order (each group by a field the query orders by, in the
/// query's order) the rows are read as the layout needs them: the first page is laid
/// out from the first rows, and a band that sums up a group or the whole report waits
/// for their last row. Otherwise every row is read when it is made. It keeps the report
/// for as long as it lives. Laid out to its end, its document is
/// the one Report::render() gives. Until then the pages laid out so far are there, and
/// a page about to be shown is given its page header and footer as they read before the
/// number of pages is known: {TotalPages} prints "..." there, until the end lays every
/// page's header and footer again with the count.
///
/// A report error met while laying out (ReportError) is thrown by that call and by
/// every call after it.
class ReportLayout {
public:
    explicit ReportLayout(std::shared_ptr<const Report> report);
    ~ReportLayout();
    ReportLayout(const ReportLayout&) = delete;
    ReportLayout& operator=(const ReportLayout&) = delete;

    /// Lays out until page `page` (0-based) is complete and at least `blocks` of the
    /// report's blocks (its bands, a row's detail, a group's header or footer) are laid
    /// out, or to the end; false when `progress` said stop (asked every 512 blocks). A
    /// later call goes on from there.
    bool layOutTo(int page, const ReportProgress& progress = {}, int blocks = 0);
    /// Lays out to the end; false when `progress` said stop.
    bool layOutAll(const ReportProgress& progress = {});
    /// Lays out for about that long (or to the end).
    void layOutFor(std::chrono::microseconds budget);

    bool finished() const;
    /// Pages that are complete: no row will be added to them.
    int pagesReady() const;
    /// The pages (see above). Before the end, only the pages ready to be shown are
    /// complete, with the page header and footer of those shown.
    const ReportDocument& document() const;
    /// Gives a complete page its page header and footer before the end (see above).
    void readyToShow(int page);
    /// The finished document, moved out.
    ReportDocument take();
    /// How many times the layout started again from the top. The rows are read as the
    /// layout needs them when the report's groups follow its query's order; should the
    /// rows come in an order the groups cannot follow after all (two keys the database
    /// sorts alike), every row is read and the layout starts again, as far as it had
    /// come: the pages laid out before may read differently now.
    int startedAgain() const;

private:
    template <class Work>
    auto guarded(Work work);
    class Impl;
    std::unique_ptr<Impl> m_impl;
    std::optional<QString> m_failed; // the error met, told again to every later call
};

