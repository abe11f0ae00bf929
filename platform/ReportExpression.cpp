/*
 * Parses and evaluates the report's expressions and the templates that hold them. A Lexer turns
 * expression text into tokens, a recursive-descent Parser builds a tree of const ReportExprNode
 * shared through shared_ptr, and eval walks that tree against a ReportScope, which supplies named
 * values, the current row and the row range for summaries. ReportValues holds the loose typing
 * rules everything here shares: what counts as null, a number or a date, and how a value reads as
 * truth, as plain text or formatted. ReportTemplate splits a line into literal runs and braced
 * expressions, parses each with ReportExpression::parse, and joins their results when evaluated.
 * Mistakes in the text throw ReportError quoting the expression.
 */
#include "platform/ReportExpression.h"

#include "data/Formats.h"
#include "data/Recordset.h"
#include "platform/ReportError.h"

#include <cmath>

// ---------------------------------------------------------------------------------
// Values

namespace ReportValues {

// Both an invalid QVariant (what the parser makes for null) and a typed null count as null.
bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Only the listed integer and floating types count; a Bool, text holding digits and dates do not,
// so callers that want those as numbers go through toNumber.
bool isNumber(const QVariant& v)
{
    if (isNull(v))
        return false;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant& v)
{
    if (isNull(v))
        return false;
    const int t = v.metaType().id();
    return t == QMetaType::QDateTime || t == QMetaType::QDate;
}

// Null gives 0, so arithmetic on a missing field still yields a number; true gives 1; any other
// value is read through leadingNumber on its text.
double toNumber(const QVariant& v)
{
    if (isNull(v))
        return 0.0;
    if (isNumber(v))
        return v.toDouble();
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? 1.0 : 0.0;
    return leadingNumber(v.toString());
}

// Null is false, a Bool is itself, a number is true when non-zero, and any date is true. Text is
// false only when, trimmed, it is empty, "0" or "false" in any case, so "no" and "0.0" are true.
bool truth(const QVariant& v)
{
    if (isNull(v))
        return false;
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return v.toDouble() != 0.0;
    if (isDate(v))
        return true;
    const QString s = v.toString().trimmed();
    return !(s.isEmpty() || s == QLatin1String("0") || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

namespace {

// Whole numbers print with no decimals (3.0 gives "3"); others print with ten decimals and then
// lose trailing zeros and a bare point, so 2.5 goes "2.5000000000" to "2.5". NaN and infinities
// print as empty text. The 1e15 bound keeps the cast to qlonglong in range.
QString generalNumber(double d)
{
    if (std::isnan(d) || std::isinf(d))
        return QString();
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(static_cast<qlonglong>(d));
    QString s = QString::number(d, 'f', 10);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

} // namespace

bool isDatePattern(const QString& pattern) { return data::isDatePattern(pattern); }

// Plain printing, used wherever no format applies; null prints as empty text.
QString toText(const QVariant& v)
{
    if (isNull(v))
        return QString();
    if (isNumber(v))
        return generalNumber(v.toDouble());
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isDate(v)) {
        const QDateTime d = toDateTime(v);
        // A value with no time of day (a midnight time) prints as the date alone; any other time
        // adds hours, minutes and AM/PM.
        if (d.time() == QTime(0, 0))
            return d.toString(QStringLiteral("MM/dd/yyyy"));
        return d.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    }
    return v.toString();
}

// A date pattern is tried first whatever the value's type; a value toDateTime cannot make valid
// then prints plainly. A number pattern applies to numbers, to booleans (as 1 or 0) and to text
// that trims to a number; other text prints unchanged.
QString format(const QVariant& v, const QString& pattern)
{
    if (isNull(v))
        return QString();
    if (pattern.isEmpty())
        return toText(v);
    if (isDatePattern(pattern)) {
        const QDateTime d = toDateTime(v);
        if (!d.isValid())
            return toText(v);
        return data::formatDate(d, pattern);
    }
    if (isNumber(v) || v.metaType().id() == QMetaType::Bool)
        return data::formatNumber(toNumber(v), pattern);
    // Text that holds a number (a value typed by a user, a number kept as text).
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok)
        return data::formatNumber(d, pattern);
    return v.toString();
}

} // namespace ReportValues

// The name as a report file writes it: a parameter Ward gives {?Ward}, a formula Total {@Total}, a
// field Visits.Date of a query {Visits.Date}.
QString ReportName::written() const
{
    switch (kind) {
    case Parameter: return QStringLiteral("{?%1}").arg(name);
    case Formula: return QStringLiteral("{@%1}").arg(name);
    case QueryField: return QStringLiteral("{%1.%2}").arg(query, name);
    case Field: break;
    }
    return QStringLiteral("{%1}").arg(name);
}

// ---------------------------------------------------------------------------------
// Syntax tree

struct ReportExprNode {
    // Literal keeps its value in literal (invalid for null), Name its name, Unary one argument,
    // Binary two, Call its function's arguments; op holds the operator or upper-case function
    // name.
    enum Kind { Literal, Name, Unary, Binary, Call };
    Kind kind = Literal;
    QVariant literal;
    ReportName name;
    QString op;   // operator or function name (upper case)
    // Children are const and shared, so copies of an expression share one tree.
    std::vector<std::shared_ptr<const ReportExprNode>> args;
};

namespace {

using NodePtr = std::shared_ptr<const ReportExprNode>;

// The message quotes the whole trimmed expression, not just the bad part.
[[noreturn]] void syntaxError(const QString& text, const QString& what)
{
    throw ReportError(QStringLiteral("%1 in the expression \"%2\"").arg(what, text.trimmed()));
}

// number is set only for Number tokens; text holds the token as written, or the unquoted content
// of a String.
struct Token {
    enum Type { End, Number, String, Ident, Op, LBrace, RBrace, LParen, RParen, Comma };
    Type type = End;
    QString text;
    double number = 0;
};

class Lexer {
public:
    explicit Lexer(const QString& s) : m_s(s) {}

    // Once the input runs out this returns an End token, and keeps doing so on every later call.
    Token next()
    {
        while (m_pos < m_s.size() && m_s[m_pos].isSpace())
            ++m_pos;
        Token t;
        if (m_pos >= m_s.size())
            return t;
        const QChar c = m_s[m_pos];
        if (c.isDigit() || (c == QLatin1Char('.') && m_pos + 1 < m_s.size() && m_s[m_pos + 1].isDigit())) {
            const int start = m_pos;
            while (m_pos < m_s.size() && (m_s[m_pos].isDigit() || m_s[m_pos] == QLatin1Char('.')))
                ++m_pos;
            t.type = Token::Number;
            t.text = m_s.mid(start, m_pos - start);
            bool ok = false;
            t.number = t.text.toDouble(&ok);
            if (!ok)
                syntaxError(m_s, QStringLiteral("\"%1\" is not a number").arg(t.text));
            return t;
        }
        // Either quote may open a text; the same quote doubled inside stands for one, so 'it''s'
        // gives it's, while the other quote needs no doubling.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const QChar q = c;
            ++m_pos;
            QString out;
            for (;;) {
                if (m_pos >= m_s.size())
                    syntaxError(m_s, QStringLiteral("A text is not closed with %1").arg(q));
                if (m_s[m_pos] == q) {
                    if (m_pos + 1 < m_s.size() && m_s[m_pos + 1] == q) {
                        out += q;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                out += m_s[m_pos++];
            }
            t.type = Token::String;
            t.text = out;
            return t;
        }
        // Identifiers may start with ? or @ and take in dots, so ?Ward or Visits.Date arrives as
        // one token for parseName to sort out.
        if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('?') || c == QLatin1Char('@')) {
            const int start = m_pos;
            ++m_pos;
            while (m_pos < m_s.size() &&
                   (m_s[m_pos].isLetterOrNumber() || m_s[m_pos] == QLatin1Char('_') || m_s[m_pos] == QLatin1Char('.')))
                ++m_pos;
            t.type = Token::Ident;
            t.text = m_s.mid(start, m_pos - start);
            return t;
        }
        // Every other character is a token of its own, except that < and > may join with a
        // following character into one operator.
        ++m_pos;
        t.text = QString(c);
        switch (c.unicode()) {
        case '{': t.type = Token::LBrace; return t;
        case '}': t.type = Token::RBrace; return t;
        case '(': t.type = Token::LParen; return t;
        case ')': t.type = Token::RParen; return t;
        case ',': t.type = Token::Comma; return t;
        case '+': case '-': case '*': case '/': case '&': case '=':
            t.type = Token::Op;
            t.text = QString(c);
            return t;
        case '<':
            t.type = Token::Op;
            // "<>" and "<=" become one operator; a "<" followed by anything else stays alone.
            if (m_pos < m_s.size() && (m_s[m_pos] == QLatin1Char('>') || m_s[m_pos] == QLatin1Char('='))) {
                t.text = QString(c) + m_s[m_pos++];
            } else {
                t.text = QStringLiteral("<");
            }
            return t;
        case '>':
            t.type = Token::Op;
            if (m_pos < m_s.size() && m_s[m_pos] == QLatin1Char('=')) {
                t.text = QStringLiteral(">=");
                ++m_pos;
            } else {
                t.text = QStringLiteral(">");
            }
            return t;
        default:
            syntaxError(m_s, QStringLiteral("The character \"%1\" is not understood").arg(c));
        }
    }

private:
    QString m_s;
    int m_pos = 0;
};

// The functions a call may name; parseName upper-cases the name before looking it up, so calls are
// matched without regard to case.
const QStringList& functionNames()
{
    static const QStringList names = {
        QStringLiteral("IIF"),   QStringLiteral("ISNULL"), QStringLiteral("FORMAT"), QStringLiteral("TRIM"),
        QStringLiteral("UCASE"), QStringLiteral("LCASE"),  QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),
        QStringLiteral("LEN"),   QStringLiteral("VAL"),    QStringLiteral("ROUND"),  QStringLiteral("SUM"),
        QStringLiteral("COUNT"), QStringLiteral("AVG"),    QStringLiteral("MIN"),    QStringLiteral("MAX"),
    };
    return names;
}

// Summary functions run their argument over a range of rows instead of once.
bool isSummary(const QString& fn)
{
    return fn == QLatin1String("SUM") || fn == QLatin1String("COUNT") || fn == QLatin1String("AVG") ||
           fn == QLatin1String("MIN") || fn == QLatin1String("MAX");
}

// Precedence from loosest to tightest: OR, AND, NOT, comparisons, &, + and -, * and /, unary
// signs, then primaries. Each binary level loops, so operators of one level group left to right:
// 10 - 3 - 2 gives 5.
class Parser {
public:
    // Reading the first token here keeps m_tok always the token not yet consumed.
    explicit Parser(const QString& s) : m_text(s), m_lex(s) { advance(); }

    // The text must be exactly one expression: in "1 2" the second 2 is left over, and the error
    // names the last token consumed.
    NodePtr parseAll()
    {
        NodePtr n = parseOr();
        if (m_tok.type != Token::End)
            syntaxError(m_text, QStringLiteral("Something is left over after \"%1\"").arg(describe(m_prevText)));
        return n;
    }

private:
    static QString describe(const QString& s) { return s; }

    // The previous token's text is kept only for the left-over message in parseAll.
    void advance()
    {
        m_prevText = m_tok.text;
        m_tok = m_lex.next();
    }
    // Keywords (or, and, not, true, false, null) are identifiers compared without regard to case.
    bool isWord(const char* w) const
    {
        return m_tok.type == Token::Ident && m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isOp(const char* o) const { return m_tok.type == Token::Op && m_tok.text == QLatin1String(o); }

    static NodePtr binary(const QString& op, NodePtr a, NodePtr b)
    {
        auto n = std::make_shared<ReportExprNode>();
        n->kind = ReportExprNode::Binary;
        n->op = op;
        n->args = {std::move(a), std::move(b)};
        return n;
    }

    NodePtr parseOr()
    {
        NodePtr left = parseAnd();
        while (isWord("or")) {
            advance();
            left = binary(QStringLiteral("OR"), left, parseAnd());
        }
        return left;
    }
    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (isWord("and")) {
            advance();
            left = binary(QStringLiteral("AND"), left, parseNot());
        }
        return left;
    }
    // NOT sits above comparisons, so not a = b means not (a = b); it may repeat.
    NodePtr parseNot()
    {
        if (isWord("not")) {
            advance();
            auto n = std::make_shared<ReportExprNode>();
            n->kind = ReportExprNode::Unary;
            n->op = QStringLiteral("NOT");
            n->args = {parseNot()};
            return n;
        }
        return parseCompare();
    }
    // Comparisons loop too, so a < b < c compares the Bool from a < b with c.
    NodePtr parseCompare()
    {
        NodePtr left = parseConcat();
        while (isOp("=") || isOp("<>") || isOp("<") || isOp(">") || isOp("<=") || isOp(">=")) {
            const QString op = m_tok.text;
            advance();
            left = binary(op, left, parseConcat());
        }
        return left;
    }
    NodePtr parseConcat()
    {
        NodePtr left = parseAdd();
        while (isOp("&")) {
            advance();
            left = binary(QStringLiteral("&"), left, parseAdd());
        }
        return left;
    }
    NodePtr parseAdd()
    {
        NodePtr left = parseMul();
        while (isOp("+") || isOp("-")) {
            const QString op = m_tok.text;
            advance();
            left = binary(op, left, parseMul());
        }
        return left;
    }
    NodePtr parseMul()
    {
        NodePtr left = parseUnary();
        while (isOp("*") || isOp("/")) {
            const QString op = m_tok.text;
            advance();
            left = binary(op, left, parseUnary());
        }
        return left;
    }
    // Signs bind tighter than * and /, and may stack: - - 3 gives 3.
    NodePtr parseUnary()
    {
        if (isOp("-") || isOp("+")) {
            const QString op = m_tok.text;
            advance();
            auto n = std::make_shared<ReportExprNode>();
            n->kind = ReportExprNode::Unary;
            n->op = op;
            n->args = {parseUnary()};
            return n;
        }
        return parsePrimary();
    }

    // Braces work like parentheses, so {Amount} inside an expression is simply the name; templates
    // hand each braced part over with its braces on.
    NodePtr parsePrimary()
    {
        auto n = std::make_shared<ReportExprNode>();
        switch (m_tok.type) {
        case Token::Number:
            n->literal = m_tok.number;
            advance();
            return n;
        case Token::String:
            n->literal = m_tok.text;
            advance();
            return n;
        case Token::LBrace: {
            advance();
            NodePtr inner = parseOr();
            if (m_tok.type != Token::RBrace)
                syntaxError(m_text, QStringLiteral("A \"{\" is not closed with \"}\""));
            advance();
            return inner;
        }
        case Token::LParen: {
            advance();
            NodePtr inner = parseOr();
            if (m_tok.type != Token::RParen)
                syntaxError(m_text, QStringLiteral("A \"(\" is not closed with \")\""));
            advance();
            return inner;
        }
        case Token::Ident:
            return parseName();
        case Token::End:
            syntaxError(m_text, QStringLiteral("A value is missing"));
        default:
            syntaxError(m_text, QStringLiteral("\"%1\" is not expected here").arg(m_tok.text));
        }
    }

    // true, false and null become literals; a word followed by "(" must be a known function;
    // otherwise a leading ? marks a parameter, a leading @ a formula, a dot a query field, and
    // anything else a field.
    NodePtr parseName()
    {
        const QString word = m_tok.text;
        advance();
        auto n = std::make_shared<ReportExprNode>();
        if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            n->literal = true;
            return n;
        }
        if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            n->literal = false;
            return n;
        }
        if (word.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
            return n; // an invalid QVariant is null
        // Arguments are full expressions separated by commas; an empty list is accepted here and
        // left to checkArity.
        if (m_tok.type == Token::LParen) {
            const QString fn = word.toUpper();
            if (!functionNames().contains(fn))
                syntaxError(m_text, QStringLiteral("There is no function called %1").arg(word));
            advance();
            n->kind = ReportExprNode::Call;
            n->op = fn;
            if (m_tok.type != Token::RParen) {
                for (;;) {
                    n->args.push_back(parseOr());
                    if (m_tok.type == Token::Comma) {
                        advance();
                        continue;
                    }
                    break;
                }
            }
            if (m_tok.type != Token::RParen)
                syntaxError(m_text, QStringLiteral("The call of %1 is not closed with \")\"").arg(word));
            advance();
            checkArity(fn, int(n->args.size()));
            return n;
        }
        n->kind = ReportExprNode::Name;
        if (word.startsWith(QLatin1Char('?'))) {
            n->name.kind = ReportName::Parameter;
            n->name.name = word.mid(1);
        } else if (word.startsWith(QLatin1Char('@'))) {
            n->name.kind = ReportName::Formula;
            n->name.name = word.mid(1);
        } else if (word.contains(QLatin1Char('.'))) {
            // The word is split at its first dot; a dot at either end or a second dot, as in
            // a.b.c, is refused.
            const int dot = int(word.indexOf(QLatin1Char('.')));
            n->name.kind = ReportName::QueryField;
            n->name.query = word.left(dot);
            n->name.name = word.mid(dot + 1);
            if (n->name.query.isEmpty() || n->name.name.isEmpty() || n->name.name.contains(QLatin1Char('.')))
                syntaxError(m_text, QStringLiteral("\"%1\" is not a field name").arg(word));
        } else {
            n->name.kind = ReportName::Field;
            n->name.name = word;
        }
        // A lone ? or @ leaves an empty name.
        if (n->name.name.isEmpty())
            syntaxError(m_text, QStringLiteral("A name is missing after \"%1\"").arg(word));
        return n;
    }

    // Every function takes one value unless listed: IIF three, FORMAT, LEFT and RIGHT two, ROUND
    // one or two, COUNT none or one. ROUND with three gives "ROUND takes 1 to 2 values".
    void checkArity(const QString& fn, int n)
    {
        int lo = 1, hi = 1;
        if (fn == QLatin1String("IIF"))
            lo = hi = 3;
        else if (fn == QLatin1String("FORMAT") || fn == QLatin1String("LEFT") || fn == QLatin1String("RIGHT"))
            lo = hi = 2;
        else if (fn == QLatin1String("ROUND"))
            lo = 1, hi = 2;
        else if (fn == QLatin1String("COUNT"))
            lo = 0, hi = 1;
        if (n < lo || n > hi)
            syntaxError(m_text, QStringLiteral("%1 takes %2").arg(fn, lo == hi ? QStringLiteral("%1 value(s)").arg(lo)
                                                                              : QStringLiteral("%1 to %2 values").arg(lo).arg(hi)));
    }

    QString m_text;
    Lexer m_lex;
    Token m_tok;
    QString m_prevText;
};

// ---------------------------------------------------------------------------------
// Evaluation

int compareValues(const QVariant& a, const QVariant& b)
{
    using namespace ReportValues;
    // Two numbers compare as doubles.
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // When either side is a date and both become valid date-times, they compare by time; otherwise
    // the next rules apply.
    if (isDate(a) || isDate(b)) {
        const QDateTime x = toDateTime(a), y = toDateTime(b);
        if (x.isValid() && y.isValid())
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A number against non-null text compares numerically when the text trims to a number, so "12"
    // equals 12 and " 7 " is less than 10.
    if ((isNumber(a) && !isNull(b)) || (isNumber(b) && !isNull(a))) {
        // A number against text that holds one (a code kept as text, "12" = 12).
        bool okA = true, okB = true;
        const double x = isNumber(a) ? a.toDouble() : a.toString().trimmed().toDouble(&okA);
        const double y = isNumber(b) ? b.toDouble() : b.toString().trimmed().toDouble(&okB);
        if (okA && okB)
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Everything else compares the printed texts case-sensitively; null prints as empty text and
    // so sorts before any other text.
    const QString x = toText(a), y = toText(b);
    return QString::compare(x, y, Qt::CaseSensitive) < 0 ? -1 : (x == y ? 0 : 1);
}

QVariant eval(const ReportExprNode& n, ReportScope& scope);

// Evaluates the argument once per row from begin up to but not including end by moving the scope's
// current row, then puts the saved row back. With no argument (COUNT()) every row counts;
// otherwise null and empty-text values are left out of the count, the sum and MIN/MAX.
QVariant summary(const ReportExprNode& n, ReportScope& scope)
{
    using namespace ReportValues;
    const auto [begin, end] = scope.summaryRows();
    const int saved = scope.currentRow();
    QVariant result;
    int count = 0;
    double sum = 0;
    QVariant best;
    for (int r = begin; r < end; ++r) {
        scope.setCurrentRow(r);
        if (n.args.empty()) {
            ++count;
            continue;
        }
        const QVariant v = eval(*n.args[0], scope);
        // Rows holding 3, null and 5 give COUNT 2, SUM 8 and AVG 4.
        if (isNull(v) || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty()))
            continue;
        ++count;
        sum += toNumber(v);
        // MIN and MAX keep the first value met until one compares strictly lower or higher, by the
        // same mixed rules as the comparison operators.
        if (!best.isValid() || (n.op == QLatin1String("MIN") ? compareValues(v, best) < 0 : compareValues(v, best) > 0))
            best = v;
    }
    scope.setCurrentRow(saved);
    // SUM of no values is 0, AVG and MIN/MAX of none are null, and COUNT comes back as a double.
    if (n.op == QLatin1String("COUNT"))
        result = double(count);
    else if (n.op == QLatin1String("SUM"))
        result = sum;
    else if (n.op == QLatin1String("AVG"))
        result = count ? QVariant(sum / count) : QVariant();
    else
        result = best;
    return result;
}

// IIF evaluates only the chosen branch, so a missing field or a division in the other one is never
// reached. Every other function evaluates its first argument before anything else.
QVariant call(const ReportExprNode& n, ReportScope& scope)
{
    using namespace ReportValues;
    const QString& fn = n.op;
    if (isSummary(fn))
        return summary(n, scope);
    if (fn == QLatin1String("IIF"))
        return truth(eval(*n.args[0], scope)) ? eval(*n.args[1], scope) : eval(*n.args[2], scope);
    const QVariant a = eval(*n.args[0], scope);
    if (fn == QLatin1String("ISNULL"))
        return isNull(a);
    if (fn == QLatin1String("FORMAT"))
        return format(a, toText(eval(*n.args[1], scope)));
    if (fn == QLatin1String("TRIM"))
        return toText(a).trimmed();
    if (fn == QLatin1String("UCASE"))
        return toText(a).toUpper();
    if (fn == QLatin1String("LCASE"))
        return toText(a).toLower();
    // LEN counts the printed text, so a number 12.50 prints as "12.5" and gives 4.
    if (fn == QLatin1String("LEN"))
        return double(toText(a).size());
    if (fn == QLatin1String("VAL"))
        return toNumber(a);
    if (fn == QLatin1String("LEFT") || fn == QLatin1String("RIGHT")) {
        // A negative count becomes 0 and a fraction is cut toward zero.
        const int k = std::max(0, int(toNumber(eval(*n.args[1], scope))));
        const QString s = toText(a);
        return fn == QLatin1String("LEFT") ? s.left(k) : s.right(k);
    }
    // Scales by 10^d and nudges 1e-7 away from zero before rounding, so ROUND(2.675, 2) goes
    // 267.4999… to 267.5000001, 268, then 2.68. A negative d rounds to tens or more: ROUND(1234,
    // -2) gives 1200.
    if (fn == QLatin1String("ROUND")) {
        const int d = n.args.size() > 1 ? int(toNumber(eval(*n.args[1], scope))) : 0;
        const double p = std::pow(10.0, d);
        const double scaled = toNumber(a) * p;
        return std::round(scaled + (scaled >= 0 ? 1e-7 : -1e-7)) / p;
    }
    // Reached only by a name in functionNames that none of the branches above handle.
    throw ReportError(QStringLiteral("There is no function called %1").arg(fn));
}

// NOT always yields a Bool; a sign on null stays null; any other sign yields a number.
QVariant eval(const ReportExprNode& n, ReportScope& scope)
{
    using namespace ReportValues;
    switch (n.kind) {
    case ReportExprNode::Literal:
        return n.literal;
    case ReportExprNode::Name:
        return scope.value(n.name);
    case ReportExprNode::Call:
        return call(n, scope);
    case ReportExprNode::Unary: {
        const QVariant v = eval(*n.args[0], scope);
        if (n.op == QLatin1String("NOT"))
            return !truth(v);
        if (isNull(v))
            return QVariant();
        return n.op == QLatin1String("-") ? -toNumber(v) : toNumber(v);
    }
    case ReportExprNode::Binary:
        break;
    }
    const QString& op = n.op;
    // The C++ operators stop early, so the right side is not evaluated once the left decides.
    if (op == QLatin1String("AND"))
        return truth(eval(*n.args[0], scope)) && truth(eval(*n.args[1], scope));
    if (op == QLatin1String("OR"))
        return truth(eval(*n.args[0], scope)) || truth(eval(*n.args[1], scope));
    const QVariant a = eval(*n.args[0], scope);
    const QVariant b = eval(*n.args[1], scope);
    // & always joins printed texts: 1 & 2 gives "12".
    if (op == QLatin1String("&"))
        return toText(a) + toText(b);
    // With a number on either side, both go through toNumber and add; only when neither is a
    // number and one is text do they join, so "a" + null gives "a".
    if (op == QLatin1String("+")) {
        // Text joined to text reads as joining; everything else adds up.
        if (!isNumber(a) && !isNumber(b) && (a.metaType().id() == QMetaType::QString || b.metaType().id() == QMetaType::QString))
            return toText(a) + toText(b);
        return toNumber(a) + toNumber(b);
    }
    if (op == QLatin1String("-"))
        return toNumber(a) - toNumber(b);
    if (op == QLatin1String("*"))
        return toNumber(a) * toNumber(b);
    // A zero or null divisor gives null.
    if (op == QLatin1String("/")) {
        const double d = toNumber(b);
        if (d == 0.0)
            return QVariant(); // nothing rather than a report that cannot print
        return toNumber(a) / d;
    }
    // What remains is a comparison, each a Bool from compareValues; the final return is >=.
    const int c = compareValues(a, b);
    if (op == QLatin1String("="))
        return c == 0;
    if (op == QLatin1String("<>"))
        return c != 0;
    if (op == QLatin1String("<"))
        return c < 0;
    if (op == QLatin1String(">"))
        return c > 0;
    if (op == QLatin1String("<="))
        return c <= 0;
    return c >= 0;
}

// Collects depth first, in the order the names are written, keeping duplicates.
void collectNames(const ReportExprNode& n, std::vector<ReportName>& out)
{
    if (n.kind == ReportExprNode::Name)
        out.push_back(n.name);
    for (const auto& a : n.args)
        collectNames(*a, out);
}

// True for a summary call anywhere in the tree, even inside an IIF branch that may never be taken.
bool hasSummary(const ReportExprNode& n)
{
    if (n.kind == ReportExprNode::Call && isSummary(n.op))
        return true;
    for (const auto& a : n.args)
        if (hasSummary(*a))
            return true;
    return false;
}


} // namespace

// A default expression has no tree: evaluate returns null and names is empty. Templates use such
// ones for their literal parts.
ReportExpression::ReportExpression() = default;

// Blank text is refused before parsing; the source kept is trimmed, while the parser gets the text
// as given.
ReportExpression ReportExpression::parse(const QString& text)
{
    ReportExpression e;
    e.m_source = text.trimmed();
    if (e.m_source.isEmpty())
        throw ReportError(QStringLiteral("An expression is missing"));
    Parser p(text);
    e.m_root = p.parseAll();
    return e;
}

QVariant ReportExpression::evaluate(ReportScope& scope) const
{
    if (!m_root)
        return QVariant();
    return eval(*m_root, scope);
}

bool ReportExpression::summarizes() const { return m_root && hasSummary(*m_root); }

std::vector<ReportName> ReportExpression::names() const
{
    std::vector<ReportName> out;
    if (m_root)
        collectNames(*m_root, out);
    return out;
}


// ---------------------------------------------------------------------------------
// Templates

ReportTemplate ReportTemplate::parse(const QString& text)
{
    // Text outside braces builds up in literal; a "}" met there is an error.
    ReportTemplate t;
    t.m_source = text;
    QString literal;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char('}'))
            throw ReportError(QStringLiteral("A \"}\" has no \"{\" before it in \"%1\"").arg(text));
        if (c != QLatin1Char('{')) {
            literal += c;
            ++i;
            continue;
        }
        // Find the closing brace, stepping over texts and inner braces.
        int depth = 0;
        int j = i;
        QChar quote;
        for (; j < text.size(); ++j) {
            const QChar d = text[j];
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
                continue;
            }
            if (d == QLatin1Char('"') || d == QLatin1Char('\''))
                quote = d;
            else if (d == QLatin1Char('{'))
                ++depth;
            else if (d == QLatin1Char('}') && --depth == 0)
                break;
        }
        if (j >= text.size())
            throw ReportError(QStringLiteral("A \"{\" is not closed with \"}\" in \"%1\"").arg(text));
        // The literal run before the brace is stored first so the parts keep their order.
        if (!literal.isEmpty()) {
            t.m_parts.push_back({literal, ReportExpression()});
            literal.clear();
        }
        // The part goes to the parser with its braces, which parsePrimary unwraps.
        t.m_parts.push_back({QString(), ReportExpression::parse(text.mid(i, j - i + 1))});
        i = j + 1;
    }
    if (!literal.isEmpty())
        t.m_parts.push_back({literal, ReportExpression()});
    return t;
}

// The column format is used only when the whole template is one expression and its value is a
// number, a date, or, under a date pattern, something toDateTime makes valid: "{Amount}" is
// formatted, "Total {Amount}" prints plainly. Text is never passed to format here, so numeric text
// under a number pattern prints as written.
QString ReportTemplate::evaluate(ReportScope& scope, const QString& format) const
{
    // A column's format is for a cell that is one value; text around values ("Page
    // {PageNumber}") prints them plainly.
    const bool single = m_parts.size() == 1 && !m_parts[0].expr.isEmpty();
    QString out;
    for (const Part& p : m_parts) {
        if (p.expr.isEmpty()) {
            out += p.text;
            continue;
        }
        const QVariant v = p.expr.evaluate(scope);
        if (single && !format.isEmpty() &&
            (ReportValues::isNumber(v) || ReportValues::isDate(v) ||
             (ReportValues::isDatePattern(format) && toDateTime(v).isValid())))
            out += ReportValues::format(v, format);
        else
            out += ReportValues::toText(v);
    }
    return out;
}

// True when any part holds a summary function.
bool ReportTemplate::summarizes() const
{
    for (const Part& p : m_parts)
        if (p.expr.summarizes())
            return true;
    return false;
}

// The names of every part, in the order the parts are written.
std::vector<ReportName> ReportTemplate::names() const
{
    std::vector<ReportName> out;
    for (const Part& p : m_parts) {
        const auto n = p.expr.names();
        out.insert(out.end(), n.begin(), n.end());
    }
    return out;
}

