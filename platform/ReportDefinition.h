#pragma once

#include "platform/ReportExpression.h"

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

/// One report file as written: its page, parameter fields, tables, queries, formulas,
/// columns, groups and bands. Reports/README.md describes the format for the
/// hospital's staff; ReportDefinition::parse is its one reader.
struct ReportDefinition {
    enum class ParamType { Text, Number, Date };
    struct Parameter {
        QString name;
        ParamType type = ParamType::Text;
        QString value; // the value the file holds until the program gives one
        int line = 0;
    };
    struct Table {
        QString name;
        QString location; // database.owner.table
    };
    /// A query's text with its parameters ({?Name}) and tables ({Name}) still in it.
    struct Query {
        QString name; // empty for the main query, whose rows are the details
        QString sql;
        int line = 0;
    };
    struct Formula {
        QString name;
        ReportExpression expr;
        int line = 0;
    };
    struct Column {
        QString name;
        double widthMm = 0;
        Qt::Alignment align = Qt::AlignLeft;
        QString format;
    };
    struct Line {
        std::vector<ReportTemplate> cells;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        double size = 0; // points; 0 = the report's size
        Qt::Alignment align = {}; // none: each cell by its column (one cell: left)
        bool ruleAbove = false;
        bool ruleBelow = false;
        double gapMm = 0;
        std::optional<ReportExpression> when;
        int line = 0;
    };
    struct Band {
        std::vector<Line> lines;
        bool isEmpty() const { return lines.empty(); }
    };
    enum class GroupSort { Original, Ascending, Descending };
    struct Group {
        QString name;
        ReportExpression by;
        std::optional<ReportExpression> tree;
        bool newPage = false;
        bool repeatHeader = false;
        GroupSort sort = GroupSort::Original;
        Band header;
        Band footer;
        int line = 0;
    };

    QString filePath;
    QString title;
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double margins[4] = {12.7, 12.7, 12.7, 12.7}; // mm: left, top, right, bottom
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;

    std::vector<Parameter> parameters;
    std::vector<Table> tables;
    std::vector<Query> queries;
    std::vector<Formula> formulas;
    std::vector<Column> columns;
    std::vector<Group> groups;
    Band reportHeader, pageHeader, detail, reportFooter, pageFooter;

    /// Reads a report file. A missing or unreadable file, or a mistake in it, throws
    /// ReportError naming the file, the line and what is wrong.
    static ReportDefinition load(const QString& path);
    /// Reads report text; `path` names it in messages.
    static ReportDefinition parse(const QString& text, const QString& path);

    const Query* mainQuery() const;
    const Query* query(const QString& name) const;
    const Formula* formula(const QString& name) const;
    const Parameter* parameter(const QString& name) const;
    const Table* table(const QString& name) const;
    int groupIndex(const QString& name) const;
    /// The file's name as messages give it.
    QString fileName() const;
};
