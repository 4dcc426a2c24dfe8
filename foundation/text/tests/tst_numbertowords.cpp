/*
 * Table-driven test of NumberToWords: words_data lists pairs of input and expected text, and words
 * runs once per row and compares them exactly. The comparison includes the blank at the end, so
 * trimming either side would hide a change that callers would notice. The rows cover zero, empty
 * input, refusals, joining of the parts and the largest accepted length.
 */
#include "foundation/text/NumberToString.h"

#include <QTest>

using namespace foundation;

// Amounts in Persian words as printed on receipts.
class TestNumberToWords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void words_data();
    void words();
};

// The expected texts are spelled with the Arabic yeh (U+064A). A row retyped with the Persian yeh
// looks almost the same but fails, since code units are compared.
void TestNumberToWords::words_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("words");
    // Anything longer than 15 digits or not made of 0-9 is refused with this text.
    const QString refused = QStringLiteral(u"عدد مورد نظر بسيار بزرگ است و يا معتبر نيست");
    QTest::newRow("zero") << QStringLiteral(u"0") << QStringLiteral(u"صفر");
    QTest::newRow("double zero") << QStringLiteral(u"00") << QStringLiteral(u"صفر");
    QTest::newRow("many zeros") << QStringLiteral(u"000000") << QStringLiteral(u"صفر");
    QTest::newRow("empty") << QStringLiteral(u"") << QStringLiteral(u"");
    // Blanks alone count as an empty text, not as a refused one.
    QTest::newRow("blanks") << QStringLiteral(u"   ") << QStringLiteral(u"");
    QTest::newRow("sixteen digits") << QStringLiteral(u"1234567890123456") << refused;
    QTest::newRow("thousands separator") << QStringLiteral(u"1,000") << refused;
    QTest::newRow("minus") << QStringLiteral(u"-5") << refused;
    QTest::newRow("decimal point") << QStringLiteral(u"1.5") << refused;
    // U+06F1 is the Persian digit one: only Latin digits are accepted, so callers have to convert
    // first.
    QTest::newRow("persian digit") << QString(QChar(0x06F1)) << refused;
    // The blanks around the input are ignored; the one at the end of the result belongs to the
    // words, as the row for 12 shows without blanks in its input.
    QTest::newRow("blanks around") << QStringLiteral(u" 25 ") << QStringLiteral(u"بيست و پنج ");
    QTest::newRow("twelve") << QStringLiteral(u"12") << QStringLiteral(u"دوازده ");
    QTest::newRow("twenty") << QStringLiteral(u"20") << QStringLiteral(u"بيست ");
    // A zero digit adds neither a word nor a joining "و": 105 goes straight from the hundred to
    // the five.
    QTest::newRow("105") << QStringLiteral(u"105") << QStringLiteral(u"يکصد و پنج ");
    QTest::newRow("110") << QStringLiteral(u"110") << QStringLiteral(u"يکصد و ده ");
    QTest::newRow("200") << QStringLiteral(u"200") << QStringLiteral(u"دويست ");
    // The last three digits are zero, so no blank follows the scale word, while 1500 below ends
    // with one.
    QTest::newRow("one thousand") << QStringLiteral(u"1000") << QStringLiteral(u"يک هزار");
    QTest::newRow("two thousand") << QStringLiteral(u"2000") << QStringLiteral(u"دو هزار");
    QTest::newRow("1500") << QStringLiteral(u"1500") << QStringLiteral(u"يک هزار و پانصد ");
    QTest::newRow("1001") << QStringLiteral(u"1001") << QStringLiteral(u"يک هزار و يک ");
    QTest::newRow("one million") << QStringLiteral(u"1000000") << QStringLiteral(u"يک ميليون");
    QTest::newRow("leading zeros") << QStringLiteral(u"001") << QStringLiteral(u"يک ");
    // 15 digits is the longest accepted input; the sixteen-digit row is one past it. The five
    // groups of 999 use each scale word once.
    QTest::newRow("fifteen nines") << QStringLiteral(u"999999999999999")
                                   << QStringLiteral(
                                          u"نهصد و نود و نه تريليون و نهصد و نود و نه ميليارد و نهصد و نود و "
                                          u"نه ميليون و نهصد و نود و نه هزار و نهصد و نود و نه ");
    QTest::newRow("one trillion") << QStringLiteral(u"1000000000000") << QStringLiteral(u"يک تريليون");
}

void TestNumberToWords::words()
{
    QFETCH(QString, number);
    QFETCH(QString, words);
    QCOMPARE(NumberToWords(number), words);
}

QTEST_GUILESS_MAIN(TestNumberToWords)
#include "tst_numbertowords.moc"
