/*
 * Parses report expressions into trees, evaluates them, and expands texts with [expression]
 * placeholders. TextTemplate::compile cuts a text into literal and bracketed parts and hands each
 * bracketed one to Expression::parse, where a recursive-descent Parser builds Node trees.
 * Rendering evaluates the trees against an ExprContext, which supplies fields, variables and
 * aggregates, and valueToText turns the results into text. Trees are constant once built, so a
 * template can be rendered repeatedly with different contexts. Evaluation errors travel as false
 * plus a message; render puts a visible mark in place of the failed part and carries on.
 */
#include "platform/report/core/Expression.h"

#include "platform/grid/GridTypes.h"
#include "platform/grid/NumberFormat.h"
#include "platform/report/core/ReportFunctions.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace rpt {

// The evaluator indexes kids without checking, so the parser must keep the shape: two for Binary,
// one for Negate, any number for Call, none for the other kinds. Nodes are const and shared, which
// lets an Expression be made from a subtree without copying it.
struct Expression::Node
{
    enum Kind { Literal, Field, Variable, Call, Binary, Negate } kind = Literal;
    QVariant value;
    QString a, b; // field: dataset, field; variable and call: name
    QChar op;
    std::vector<std::shared_ptr<const Node>> kids;
};

namespace {

using NodePtr = std::shared_ptr<const Expression::Node>;
using Node = Expression::Node;

// Checked before the report functions and ignoring case, so a report function with one of these
// names would not be reached.
bool isAggregate(const QString &name)
{
    static const QStringList names = {QStringLiteral("sum"), QStringLiteral("count"), QStringLiteral("avg"),
                                      QStringLiteral("min"), QStringLiteral("max")};
    return names.contains(name.toLower());
}

// Grammar, loosest binding first: expr takes + and -, term takes * and /, unary a leading minus,
// primary everything else. A null result means failure and is passed straight up.
class Parser
{
public:
    explicit Parser(const QString &s) : m_s(s) {}

    NodePtr parseAll(QString *error)
    {
        NodePtr n = expr();
        skipSpace();
        // Leftover input is an error: "1 2" parses the 1 and then reports unexpected '2'.
        if (m_error.isEmpty() && m_pos < m_s.size())
            m_error = QStringLiteral("unexpected '%1'").arg(m_s.mid(m_pos, 10));
        // The test is on m_error and not on n, because an unterminated quoted field name sets the
        // error yet still yields a node.
        if (!m_error.isEmpty()) {
            *error = m_error;
            return nullptr;
        }
        return n;
    }

private:
    void skipSpace()
    {
        while (m_pos < m_s.size() && m_s[m_pos].isSpace())
            ++m_pos;
    }
    // Skips white space first, so after a true result m_pos is exactly on c. expr and term rely on
    // that when they read the operator with m_s[m_pos++].
    bool peek(QChar c)
    {
        skipSpace();
        return m_pos < m_s.size() && m_s[m_pos] == c;
    }
    bool take(QChar c)
    {
        if (!peek(c))
            return false;
        ++m_pos;
        return true;
    }
    NodePtr failed(const QString &why)
    {
        if (m_error.isEmpty())
            m_error = why;
        return nullptr;
    }

    NodePtr binary(QChar op, NodePtr l, NodePtr r)
    {
        auto n = std::make_shared<Node>();
        n->kind = Node::Binary;
        n->op = op;
        n->kids = {std::move(l), std::move(r)};
        return n;
    }

    // Looping makes the operators left-associative: 10-2-3 becomes (10-2)-3 = 5. Since term takes
    // * and / first, 2+3*4 gives 14.
    NodePtr expr()
    {
        NodePtr l = term();
        while (l && (peek(QLatin1Char('+')) || peek(QLatin1Char('-')))) {
            const QChar op = m_s[m_pos++];
            NodePtr r = term();
            if (!r)
                return nullptr;
            l = binary(op, l, r);
        }
        return l;
    }

    NodePtr term()
    {
        NodePtr l = unary();
        while (l && (peek(QLatin1Char('*')) || peek(QLatin1Char('/')))) {
            const QChar op = m_s[m_pos++];
            NodePtr r = unary();
            if (!r)
                return nullptr;
            l = binary(op, l, r);
        }
        return l;
    }

    // Recursion allows repeated signs, so --5 is 5. The minus binds tighter than *, making -2*3
    // the product of -2 and 3.
    NodePtr unary()
    {
        if (take(QLatin1Char('-'))) {
            NodePtr inner = unary();
            if (!inner)
                return nullptr;
            auto n = std::make_shared<Node>();
            n->kind = Node::Negate;
            n->kids = {inner};
            return n;
        }
        return primary();
    }

    // Expects m_pos on the opening quote. A doubled quote stands for one, so 'it''s' gives it's;
    // backslashes have no special meaning. If the input ends first, m_error is set but the text so
    // far is still returned.
    QString quoted(QChar q)
    {
        QString out;
        ++m_pos; // opening quote
        while (m_pos < m_s.size()) {
            const QChar c = m_s[m_pos++];
            if (c == q) {
                if (m_pos < m_s.size() && m_s[m_pos] == q) {
                    out += q;
                    ++m_pos;
                    continue;
                }
                return out;
            }
            out += c;
        }
        m_error = QStringLiteral("unterminated string");
        return out;
    }

    // Accepts letters, digits and underscores, then at most one trailing #, so Page# is a single
    // name. Returns an empty string when no name starts here.
    QString identifier()
    {
        skipSpace();
        const int start = m_pos;
        while (m_pos < m_s.size() && (m_s[m_pos].isLetterOrNumber() || m_s[m_pos] == QLatin1Char('_')))
            ++m_pos;
        if (m_pos > start && m_pos < m_s.size() && m_s[m_pos] == QLatin1Char('#'))
            ++m_pos;
        return m_s.mid(start, m_pos - start);
    }

    // Called once the dot is taken. Quoting the name allows characters at which identifier() would
    // stop, as in Orders."Unit price".
    NodePtr fieldAfterDot(const QString &dataset)
    {
        skipSpace();
        QString field;
        if (m_pos < m_s.size() && (m_s[m_pos] == QLatin1Char('"') || m_s[m_pos] == QLatin1Char('\'')))
            field = quoted(m_s[m_pos]);
        else
            field = identifier();
        if (field.isEmpty())
            return failed(QStringLiteral("field name expected after '%1.'").arg(dataset));
        auto n = std::make_shared<Node>();
        n->kind = Node::Field;
        n->a = dataset;
        n->b = field;
        return n;
    }

    NodePtr primary()
    {
        skipSpace();
        if (m_pos >= m_s.size())
            return failed(QStringLiteral("expression expected"));
        const QChar c = m_s[m_pos];
        // Parentheses leave no node of their own, so (a.b) is still a plain Field to fieldDataset.
        if (c == QLatin1Char('(')) {
            ++m_pos;
            NodePtr inner = expr();
            if (inner && !take(QLatin1Char(')')))
                return failed(QStringLiteral("')' expected"));
            return inner;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            auto n = std::make_shared<Node>();
            n->value = quoted(c);
            return m_error.isEmpty() ? n : nullptr;
        }
        if (c.isDigit()) {
            const int start = m_pos;
            while (m_pos < m_s.size() && (m_s[m_pos].isDigit() || m_s[m_pos] == QLatin1Char('.')))
                ++m_pos;
            const QString text = m_s.mid(start, m_pos - start);
            auto n = std::make_shared<Node>();
            bool ok = false;
            if (text.contains(QLatin1Char('.')))
                n->value = text.toDouble(&ok);
            else
                n->value = text.toLongLong(&ok);
            if (!ok)
                return failed(QStringLiteral("bad number '%1'").arg(text));
            return n;
        }
        // Angle brackets are optional wrapping: <a.b> gives the same Field node as a.b, and <x>
        // the same Variable as x.
        if (c == QLatin1Char('<')) {
            ++m_pos;
            const QString name = identifier();
            NodePtr n;
            if (name.isEmpty())
                return failed(QStringLiteral("name expected after '<'"));
            if (take(QLatin1Char('.'))) {
                n = fieldAfterDot(name);
            } else {
                auto v = std::make_shared<Node>();
                v->kind = Node::Variable;
                v->a = name;
                n = v;
            }
            if (n && !take(QLatin1Char('>')))
                return failed(QStringLiteral("'>' expected"));
            return n;
        }
        const QString name = identifier();
        if (name.isEmpty())
            return failed(QStringLiteral("unexpected '%1'").arg(c));
        if (take(QLatin1Char('.')))
            return fieldAfterDot(name);
        if (take(QLatin1Char('('))) {
            auto n = std::make_shared<Node>();
            n->kind = Node::Call;
            n->a = name;
            // An empty argument list is handled first, because expr() would report an error on the
            // closing parenthesis.
            if (!take(QLatin1Char(')'))) {
                do {
                    NodePtr arg = expr();
                    if (!arg)
                        return nullptr;
                    n->kids.push_back(arg);
                } while (take(QLatin1Char(',')));
                if (!take(QLatin1Char(')')))
                    return failed(QStringLiteral("')' expected after the arguments of %1").arg(name));
            }
            return n;
        }
        auto n = std::make_shared<Node>();
        n->kind = Node::Variable;
        n->a = name;
        return n;
    }

    // Held by reference, so the source must outlive the parser; in Expression::parse the parser is
    // a temporary and it does.
    const QString &m_s;
    int m_pos = 0;
    QString m_error;
};

// Decides by type and not by value: a double holding 2.0 does not count as an integer.
bool isInteger(const QVariant &v)
{
    return isNumericVariant(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

} // namespace

struct ExprEvaluator
{
    static bool eval(const Node &n, ExprContext &ctx, QVariant *out, QString *error);
};

// After a syntax error the expression has no root, and evaluate() on it returns false.
Expression Expression::parse(const QString &source, QString *error)
{
    return Expression(Parser(source).parseAll(error));
}

// Non-empty only when the whole expression is one field; a.b + 1 and sum(a.b) both give an empty
// string.
QString Expression::fieldDataset() const
{
    return m_root && m_root->kind == Node::Field ? m_root->a : QString();
}

// Descends into call arguments too, so fields inside aggregates are found. A field used twice is
// listed twice.
static void collectNodeFields(const Expression::Node &n, std::vector<std::pair<QString, QString>> *fields)
{
    if (n.kind == Expression::Node::Field)
        fields->emplace_back(n.a, n.b);
    for (const auto &kid : n.kids)
        collectNodeFields(*kid, fields);
}

void Expression::collectFields(std::vector<std::pair<QString, QString>> *fields) const
{
    if (m_root)
        collectNodeFields(*m_root, fields);
}

bool Expression::evaluate(ExprContext &ctx, QVariant *out, QString *error) const
{
    if (!m_root) {
        *error = QStringLiteral("invalid expression");
        return false;
    }
    return ExprEvaluator::eval(*m_root, ctx, out, error);
}

// Use *out only when the result is true. The first failing operand or argument ends the
// evaluation, and its message stays in *error.
bool ExprEvaluator::eval(const Node &n, ExprContext &ctx, QVariant *out, QString *error)
{
    switch (n.kind) {
    case Node::Literal:
        *out = n.value;
        return true;
    case Node::Field:
        if (!ctx.fieldValue(n.a, n.b, out)) {
            *error = QStringLiteral("unknown field %1.\"%2\"").arg(n.a, n.b);
            return false;
        }
        return true;
    case Node::Variable:
        if (!ctx.variableValue(n.a, out)) {
            *error = QStringLiteral("unknown variable %1").arg(n.a);
            return false;
        }
        return true;
    case Node::Negate: {
        QVariant v;
        if (!eval(*n.kids[0], ctx, &v, error))
            return false;
        *out = isInteger(v) ? QVariant(-v.toLongLong()) : QVariant(-v.toDouble());
        return true;
    }
    case Node::Binary: {
        QVariant l, r;
        if (!eval(*n.kids[0], ctx, &l, error) || !eval(*n.kids[1], ctx, &r, error))
            return false;
        const char op = n.op.toLatin1();
        // One non-numeric side is enough to make + join texts: 'No ' + 5 gives No 5. This has to
        // precede the arithmetic below, which would convert the text to a number.
        if (op == '+' && (!isNumericVariant(l) || !isNumericVariant(r))) {
            *out = QString(l.toString() + r.toString());
            return true;
        }
        // Division goes through double even for integers, so 7/2 is 3.5. Zero is caught
        // beforehand, since floating-point division would yield infinity or NaN instead of
        // failing.
        if (op == '/') {
            if (r.toDouble() == 0) {
                *error = QStringLiteral("division by zero");
                return false;
            }
            *out = l.toDouble() / r.toDouble();
            return true;
        }
        // Two integers stay in 64-bit arithmetic; a double on either side makes the result a
        // double. Only +, - and * get this far, so the last alternative means *.
        if (isInteger(l) && isInteger(r)) {
            const qlonglong a = l.toLongLong(), b = r.toLongLong();
            *out = op == '+' ? a + b : op == '-' ? a - b : a * b;
        } else {
            const double a = l.toDouble(), b = r.toDouble();
            *out = op == '+' ? a + b : op == '-' ? a - b : a * b;
        }
        return true;
    }
    case Node::Call: {
        // The argument goes to the context unevaluated, so aggregate() can evaluate it as often as
        // it needs. Only the first argument is passed; count() without one passes an expression
        // with no root.
        if (isAggregate(n.a)) {
            const Expression arg = n.kids.empty() ? Expression() : Expression(n.kids[0]);
            return ctx.aggregate(n.a.toLower(), arg, out, error);
        }
        const ReportFunction *fn = findFunction(n.a);
        if (!fn) {
            *error = QStringLiteral("unknown function %1").arg(n.a);
            return false;
        }
        QVariantList args;
        for (const auto &k : n.kids) {
            QVariant v;
            if (!eval(*k, ctx, &v, error))
                return false;
            args.append(v);
        }
        *out = (*fn)(args);
        return true;
    }
    }
    return false;
}

QString errorMark(const QString &source)
{
    // Kept left to right as one run so that it reads the same inside Persian text.
    return QChar(0x202A) + QStringLiteral("#ERR[") + source + QLatin1Char(']') + QChar(0x202C);
}

// open must be the index of a '['. Nested brackets are counted and quoted ones ignored: in [a ']'
// b] with open 0 the result is 8. A doubled quote closes and reopens the string, so it needs no
// case of its own. Returns -1 if the bracket is never closed.
qsizetype closingBracket(const QString &text, qsizetype open)
{
    int depth = 0;
    QChar quote;
    for (qsizetype j = open; j < text.size(); ++j) {
        const QChar c = text[j];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(']') && --depth == 0) {
            return j;
        }
    }
    return -1;
}

// "Total: [x] pcs" gives three parts: literal, expression, literal. A part that does not parse is
// kept with its source, so render can mark it without losing the rest.
TextTemplate TextTemplate::compile(const QString &text)
{
    TextTemplate t;
    QString literal;
    int i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('[')) {
            literal += text[i++];
            continue;
        }
        const int j = int(closingBracket(text, i));
        if (j < 0) { // no closing bracket: plain text
            literal += text.mid(i);
            break;
        }
        if (!literal.isEmpty())
            t.m_parts.push_back(Part{false, literal, {}, {}});
        literal.clear();
        Part p;
        p.isExpr = true;
        p.text = text.mid(i + 1, j - i - 1);
        p.expr = Expression::parse(p.text, &p.parseError);
        t.m_parts.push_back(std::move(p));
        i = j + 1;
    }
    if (!literal.isEmpty())
        t.m_parts.push_back(Part{false, literal, {}, {}});
    return t;
}

// *failed is set to true but never cleared, so the caller must initialise it and may share one
// flag between several renders. The format applies to the expressions, not to the literal text.
QString TextTemplate::render(ExprContext &ctx, const QString &format, bool *failed) const
{
    QString out;
    for (const Part &p : m_parts) {
        if (!p.isExpr) {
            out += p.text;
            continue;
        }
        QVariant v;
        QString error;
        if (!p.expr.isValid() || !p.expr.evaluate(ctx, &v, &error)) {
            out += errorMark(p.text);
            *failed = true;
            continue;
        }
        out += valueToText(v, format);
    }
    return out;
}

// Gives the raw value instead of text. isSingleExpression has to be tested before m_parts[0] is
// touched. The error message is dropped, so the caller learns only that it failed.
bool TextTemplate::evaluateSingle(ExprContext &ctx, QVariant *out) const
{
    QString error;
    return isSingleExpression() && m_parts[0].expr.isValid() && m_parts[0].expr.evaluate(ctx, out, &error);
}

// Literal parts carry an expression without a root, which adds nothing, so they need no test.
void TextTemplate::collectFields(std::vector<std::pair<QString, QString>> *fields) const
{
    for (const Part &p : m_parts)
        p.expr.collectFields(fields);
}

// A negative number stays one left-to-right run inside right-to-left text, so its minus sign
// prints on the left of the digits.
static QString keepNumberTogether(const QString &text)
{
    return text.startsWith(QLatin1Char('-')) ? QChar(0x202A) + text + QChar(0x202C) : text;
}

static QString plainValueText(const QVariant &value, const QString &format);

QString valueToText(const QVariant &value, const QString &format)
{
    const QString text = plainValueText(value, format);
    return isNumericVariant(value) || !format.isEmpty() ? keepNumberTogether(text) : text;
}

static QString plainValueText(const QVariant &value, const QString &format)
{
    if (value.isNull())
        return {};
    // A format takes effect only when readNumber gets a number out of the value; otherwise the
    // type decides below.
    double number = 0;
    if (!format.isEmpty() && readNumber(value, &number))
        return formatNumber(number, format);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // A double within 1e-9 of a whole number prints without decimals, so 2.9999999999 gives 3.
        // The 1e15 bound keeps the conversion well inside the range of qlonglong.
        if (std::fabs(d - std::round(d)) < 1e-9 && std::fabs(d) < 1e15)
            return QString::number(qlonglong(std::llround(d)));
        // Six decimals at most, with trailing zeros and a bare point removed: 1.250000 becomes
        // 1.25.
        return QString::number(d, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

} // namespace rpt
