#pragma once
// Expressions of report memos. A memo's text is literal text with [expression] parts; an
// expression may use dataset fields (frxDBDataset1."Amount" or <frxDBDataset1."Amount">),
// variables (CompanyName, Page, TotalPages, Date), 'string' and number literals, + - * /,
// function calls from the registry, and the aggregates Sum, Count, Avg, Min, Max.
// A part that cannot be evaluated renders as a visible error mark, never a crash.

#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace rpt {

class Expression;

class ExprContext
{
public:
    virtual ~ExprContext() = default;
    // False when the dataset or the field does not exist.
    virtual bool fieldValue(const QString &dataset, const QString &field, QVariant *out) = 0;
    virtual bool variableValue(const QString &name, QVariant *out) = 0;
    // Sum, Count, Avg, Min or Max of arg over the rows in the current scope.
    virtual bool aggregate(const QString &fn, const Expression &arg, QVariant *out, QString *error) = 0;
};

class Expression
{
public:
    struct Node;
    Expression() = default;
    // Compiles an expression; on a syntax error the result is invalid and error says why.
    static Expression parse(const QString &source, QString *error);
    bool isValid() const { return m_root != nullptr; }
    bool evaluate(ExprContext &ctx, QVariant *out, QString *error) const;
    // The dataset a plain field reference points at (empty otherwise).
    QString fieldDataset() const;
    // Every dataset field the expression reads, as (dataset, field).
    void collectFields(std::vector<std::pair<QString, QString>> *fields) const;

private:
    friend struct ExprEvaluator;
    explicit Expression(std::shared_ptr<const Node> root) : m_root(std::move(root)) {}
    std::shared_ptr<const Node> m_root;
};

// Compiled memo text.
// The index of the "]" that closes the "[" at open, past quoted names and nested brackets;
// -1 when the text never closes it.
qsizetype closingBracket(const QString &text, qsizetype open);

class TextTemplate
{
public:
    static TextTemplate compile(const QString &text);
    // Renders the text; failed parts become "#ERR[...]" and set *failed.
    QString render(ExprContext &ctx, const QString &format, bool *failed) const;
    // True when the text is exactly one [expression].
    bool isSingleExpression() const { return m_parts.size() == 1 && m_parts[0].isExpr; }
    // The raw value of a single-expression text.
    bool evaluateSingle(ExprContext &ctx, QVariant *out) const;
    void collectFields(std::vector<std::pair<QString, QString>> *fields) const;

private:
    struct Part
    {
        bool isExpr = false;
        QString text; // literal text, or the expression source
        Expression expr;
        QString parseError;
    };
    std::vector<Part> m_parts;
};

// The mark printed in place of a part that failed: "#ERR[source]".
QString errorMark(const QString &source);

// The printed form of a value; numbers follow the format when one is given.
QString valueToText(const QVariant &value, const QString &format);

} // namespace rpt
