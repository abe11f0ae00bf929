#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

/// Values as reports print and compare them.
namespace ReportValues {
/// A number (a numeric database value; text is not taken for a number).
bool isNumber(const QVariant& v);
bool isDate(const QVariant& v);
bool isNull(const QVariant& v);
/// The value as a number: numeric text by its leading number, anything else 0.
double toNumber(const QVariant& v);
/// True for true, a number other than 0 and text other than "", "0" and "false".
bool truth(const QVariant& v);
/// The value as printed when no format is given: whole numbers without decimals,
/// others with up to 10 significant decimals, dates as "mm/dd/yyyy" (with the time
/// when it is not midnight).
QString toText(const QVariant& v);
/// Formats a value with a pattern: number patterns of 0, #, "," and "." ("#,##0.00")
/// with any text before or after, and date patterns ("mm/dd/yyyy", "yyyy/mm/dd",
/// "mmmm d, yyyy", "hh:nn AM/PM"). Text that is neither number nor date is returned as
/// it is.
QString format(const QVariant& v, const QString& pattern);
/// True when the pattern is a date pattern rather than a number pattern.
bool isDatePattern(const QString& pattern);
}

/// What a name in an expression refers to.
struct ReportName {
    enum Kind { Field, Parameter, Formula, QueryField };
    Kind kind = Field;
    QString name;   // the field, parameter or formula; for QueryField the field
    QString query;  // QueryField only
    /// How the name is written in the file ({?Name}, {@Name}, {Query.Field}, {Name}).
    QString written() const;
};

/// Where an expression takes its names from while it is evaluated.
class ReportScope {
public:
    virtual ~ReportScope() = default;
    virtual QVariant value(const ReportName& name) = 0;
    /// The rows a summary (Sum, Count...) runs over, as [begin, end).
    virtual std::pair<int, int> summaryRows() const = 0;
    virtual int currentRow() const = 0;
    virtual void setCurrentRow(int row) = 0;
};

struct ReportExprNode;

/// One expression of a report file: fields and parameters in braces ({Amount},
/// {?HospitalName}, {@Formula}, {Query.Field}), numbers, "text", the operators
/// + - * / & = <> < > <= >= and or not, and the functions IIf, IsNull, Format, Trim,
/// UCase, LCase, Left, Right, Len, Val, Round and the summaries Sum, Count, Avg, Min,
/// Max. Names may also be written without braces.
class ReportExpression {
public:
    ReportExpression();
    /// Parses; a mistake throws ReportError with a message that says where.
    static ReportExpression parse(const QString& text);

    QVariant evaluate(ReportScope& scope) const;
    bool isEmpty() const { return !m_root; }
    const QString& source() const { return m_source; }
    /// Every name the expression uses.
    std::vector<ReportName> names() const;
    /// Whether it runs a summary (Sum, Count, Avg, Min, Max) over rows itself; formulas
    /// it names are not looked into.
    bool summarizes() const;

private:
    std::shared_ptr<const ReportExprNode> m_root;
    QString m_source;
};

/// A text with expressions in braces, as the cells of a report line are written:
/// "Page {PageNumber} of {TotalPages}".
class ReportTemplate {
public:
    static ReportTemplate parse(const QString& text);
    /// The text with every expression replaced by its value. A template that is one
    /// expression prints a number or date with `format` when one is given.
    QString evaluate(ReportScope& scope, const QString& format = QString()) const;
    std::vector<ReportName> names() const;
    bool summarizes() const;
    const QString& source() const { return m_source; }

private:
    struct Part {
        QString text;
        ReportExpression expr; // empty for literal text
    };
    std::vector<Part> m_parts;
    QString m_source;
};
