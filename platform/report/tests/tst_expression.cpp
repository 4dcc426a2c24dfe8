/*
 * Tests number patterns and the bracketed expressions in memo texts without building a report. A
 * small in-memory context answers the lookups for fields, variables and aggregates, and each row
 * compiles a text, renders it against that context and compares the outcome. Rendering also sets a
 * failure flag, which must be raised exactly when an error mark is expected. One last test checks
 * that a text made of a single expression keeps its value's type.
 */
#include "ReportTestKit.h"
#include "platform/grid/NumberFormat.h"
#include "platform/report/core/Expression.h"

#include <QHash>

// A context over a small table, enough to evaluate memo texts without a report.
class TableContext : public rpt::ExprContext
{
public:
    // Keys are in lower case because the lookups lower the requested name first; a key with
    // capitals would never be found.
    QHash<QString, QVariant> row{{"amount", 1250000}, {"name", QStringLiteral("مریم")}, {"price", 2.5}};
    QHash<QString, QVariant> vars{{"companyname", QStringLiteral("خیریه نمونه")}};

    // Dataset and field names match in any case. When there is no match it returns false and
    // leaves *out alone, which is how the unknown field and unknown dataset rows get their error.
    bool fieldValue(const QString &ds, const QString &f, QVariant *out) override
    {
        if (ds.compare("frxDBDataset1", Qt::CaseInsensitive) != 0 || !row.contains(f.toLower()))
            return false;
        *out = row.value(f.toLower());
        return true;
    }
    bool variableValue(const QString &n, QVariant *out) override
    {
        if (!vars.contains(n.toLower()))
            return false;
        *out = vars.value(n.toLower());
        return true;
    }
    // The same 42 for every expression shows that an aggregate is left to the context: the Sum row
    // expects 42, not the amount of the only row.
    bool aggregate(const QString &, const rpt::Expression &, QVariant *out, QString *) override
    {
        *out = 42;
        return true;
    }
};

class TestExpression : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first test and its data table.
    void initTestCase() { testkit::installHooks(); }
    void numberFormat_data();
    void numberFormat();
    void render_data();
    void render();
    void errorsAreMarked_data();
    void errorsAreMarked();
    void singleValueKeepsType();
};

// Each row pairs a value with a pattern: # stands for an optional digit and 0 for one that is
// always written.
void TestExpression::numberFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouping") << 1250000.0 << "#,##0"
                              << "1,250,000";
    QTest::newRow("small") << 12.0 << "#,##0"
                           << "12";
    QTest::newRow("zero") << 0.0 << "#,##0"
                          << "0";
    // Rounding comes before grouping, so 999.6 turns into 1000 and gains a separator.
    QTest::newRow("rounded") << 999.6 << "#,##0"
                             << "1,000";
    QTest::newRow("negative") << -1234.0 << "#,##0"
                              << "-1,234";
    // The sign is judged after rounding, so no "-0" appears.
    QTest::newRow("negative rounds to zero") << -0.4 << "#,##0"
                                             << "0";
    QTest::newRow("decimals") << 1234.5 << "#,##0.00"
                              << "1,234.50";
    QTest::newRow("optional decimals") << 2.5 << "0.##"
                                       << "2.5";
    QTest::newRow("padding") << 7.0 << "000"
                             << "007";
    QTest::newRow("literal text") << 1500.0 << "#,##0 ریال"
                                  << "1,500 ریال";
    // The part after the semicolon is for negative values and brings its own sign, so -5 gives (5)
    // and not (-5).
    QTest::newRow("sections") << -5.0 << "#,##0;(#,##0)"
                              << "(5)";
    // A third part is used for zero and here holds nothing but a dash.
    QTest::newRow("zero section") << 0.0 << "#,##0;-#,##0;-"
                                  << "-";
    // Too large for a 32-bit integer, so this catches a conversion to int on the way.
    QTest::newRow("large") << 123456789012.0 << "#,##0"
                           << "123,456,789,012";
}

void TestExpression::numberFormat()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QCOMPARE(formatNumber(value, pattern), text);
}

void TestExpression::render_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain text") << "مبلغ کل"
                                << ""
                                << "مبلغ کل";
    QTest::newRow("field") << "[frxDBDataset1.\"Name\"]"
                           << ""
                           << "مریم";
    QTest::newRow("field in angle brackets") << "[<frxDBDataset1.\"Name\">]"
                                             << ""
                                             << "مریم";
    QTest::newRow("field names ignore case") << "[FRXDBDATASET1.\"NAME\"]"
                                             << ""
                                             << "مریم";
    // The format applies to the value of the expression; the words around it stay as they are.
    QTest::newRow("field with format") << "مبلغ: [frxDBDataset1.\"Amount\"] ریال"
                                       << "#,##0"
                                       << "مبلغ: 1,250,000 ریال";
    QTest::newRow("variable") << "[CompanyName]"
                              << ""
                              << "خیریه نمونه";
    QTest::newRow("arithmetic") << "[frxDBDataset1.\"Amount\" * 2 + 1]"
                                << ""
                                << "2500001";
    QTest::newRow("decimal arithmetic") << "[frxDBDataset1.\"Price\" * 3]"
                                        << ""
                                        << "7.5";
    // With text on either side, + joins instead of adding.
    QTest::newRow("concatenation") << "['کد ' + frxDBDataset1.\"Name\"]"
                                   << ""
                                   << "کد مریم";
    // Two quotes in a row inside a quoted string stand for one.
    QTest::newRow("quoted quote") << "['it''s']"
                                  << ""
                                  << "it's";
    // The pattern is passed to the function here, so the row's own format column stays empty.
    QTest::newRow("FormatFloat") << "[FormatFloat('#,##0', frxDBDataset1.\"Amount\")]"
                                 << ""
                                 << "1,250,000";
    // The words come from the test kit, so this row checks that the function is called with the
    // field's value, not the wording.
    QTest::newRow("amount in words") << "[NumberToWords(frxDBDataset1.\"Amount\")] ریال"
                                     << "" << testkit::numberWords(1250000) + " ریال";
    // U+202A and U+202C wrap the number as left-to-right text; in a right-to-left line the minus
    // could otherwise end up on the other side.
    QTest::newRow("negative number keeps its sign on the left")
        << "[0 - frxDBDataset1.\"Amount\"]"
        << "#,##0" << QString(QChar(0x202A)) + "-1,250,000" + QChar(0x202C);
    QTest::newRow("aggregate") << "[Sum(frxDBDataset1.\"Amount\")]"
                               << ""
                               << "42";
    QTest::newRow("unclosed bracket stays text") << "a [b"
                                                 << ""
                                                 << "a [b";
    // Brackets inside quotes are plain text and do not end the expression.
    QTest::newRow("bracket in quotes") << "['[x]']"
                                       << ""
                                       << "[x]";
}

void TestExpression::render()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    TableContext ctx;
    bool failed = false;
    QCOMPARE(rpt::TextTemplate::compile(text).render(ctx, format, &failed), expected);
    QVERIFY(!failed);
}

// A failed expression is replaced by #ERR and its own source in brackets, while the text around it
// still renders, as in the first row.
void TestExpression::errorsAreMarked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unknown field") << "x [frxDBDataset1.\"Nope\"] y"
                                   << "x #ERR[frxDBDataset1.\"Nope\"] y";
    QTest::newRow("unknown dataset") << "[Other.\"Name\"]"
                                     << "#ERR[Other.\"Name\"]";
    QTest::newRow("unknown variable") << "[Nobody]"
                                      << "#ERR[Nobody]";
    QTest::newRow("unknown function") << "[Frobnicate(1)]"
                                      << "#ERR[Frobnicate(1)]";
    QTest::newRow("syntax") << "[1 +]"
                            << "#ERR[1 +]";
    QTest::newRow("division by zero") << "[1 / 0]"
                                      << "#ERR[1 / 0]";
    // The open quote swallows the closing bracket, so no expression is ever completed. The text
    // stays as typed and does not count as an error.
    QTest::newRow("unterminated string") << "['abc]"
                                         << "['abc]";
}

void TestExpression::errorsAreMarked()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    TableContext ctx;
    bool failed = false;
    QCOMPARE(testkit::plainText(rpt::TextTemplate::compile(text).render(ctx, {}, &failed)), expected);
    // The flag and the mark must agree in both directions, so the unterminated string row requires
    // it to stay false.
    QCOMPARE(failed, expected.contains("#ERR"));
}

// evaluateSingle() hands out the value itself only when the text is one expression and nothing
// else. With "Sum: " in front the result can only be text, so it must return false.
void TestExpression::singleValueKeepsType()
{
    TableContext ctx;
    QVariant v;
    QVERIFY(rpt::TextTemplate::compile("[frxDBDataset1.\"Amount\"]").evaluateSingle(ctx, &v));
    QCOMPARE(v.toInt(), 1250000);
    QVERIFY(!rpt::TextTemplate::compile("Sum: [frxDBDataset1.\"Amount\"]").evaluateSingle(ctx, &v));
}

// Only text and numbers are handled here, so no application object is created.
QTEST_APPLESS_MAIN(TestExpression)
#include "tst_expression.moc"
