/*
 * Tests the Ttext helpers slot by slot, with no state carried from one slot to another. Number
 * recognition, line breaks and wrapping are driven by tables whose _data slot fills the rows for
 * the slot of the same name; the rest are direct calls. Many cases sit on an edge, such as a
 * position outside the text, an empty argument or a character outside A-Z, because there the
 * helpers promise a quiet result instead of an error.
 */
#include "foundation/text/Ttext.h"

#include <QTest>

using namespace foundation;

// The small text helpers.
class TestTtext : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isNumeric_data();
    void isNumeric();
    void searching();
    void replacing();
    void deleteAndInsert();
    void repeatingAndReversing();
    void caseChanges();
    void lineBreaks_data();
    void lineBreaks();
    void wrapping_data();
    void wrapping();
    void strToArray();
};

void TestTtext::isNumeric_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("digits") << "12345" << true;
    QTest::newRow("negative") << "-42" << true;
    // 9223372036854775807 is 2^63 - 1, the largest signed 64-bit value; the next row is one more
    // and must be refused rather than wrapped round.
    QTest::newRow("largest") << "9223372036854775807" << true;
    QTest::newRow("too large") << "9223372036854775808" << false;
    QTest::newRow("decimal") << "1.5" << false;
    QTest::newRow("letters") << "12a" << false;
    QTest::newRow("persian digits") << QString(QChar(0x06F1)) + QChar(0x06F2) << false;
}

void TestTtext::isNumeric()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QCOMPARE(Ttext::isNumeric(text), numeric);
}

void TestTtext::searching()
{
    QVERIFY(Ttext::CheckTextInStr(QStringLiteral("lo"), QStringLiteral("hello")));
    QVERIFY(!Ttext::CheckTextInStr(QStringLiteral("LO"), QStringLiteral("hello")));
    QVERIFY(!Ttext::CheckTextInStr(QString(), QStringLiteral("hello")));
    QCOMPARE(Ttext::LengthStr(QString()), 0);
    QCOMPARE(Ttext::LengthStr(QStringLiteral("abc")), 3);
    QCOMPARE(Ttext::PosStr(QStringLiteral("l"), QStringLiteral("hello")), 3);
    QCOMPARE(Ttext::PosStr(QStringLiteral("x"), QStringLiteral("hello")), 0);
    // The start position is itself searched: from 4 the second "l" at 4 is found, from 5 nothing
    // is left.
    QCOMPARE(Ttext::PosStrStartFrom(QStringLiteral("l"), QStringLiteral("hello"), 4), 4);
    QCOMPARE(Ttext::PosStrStartFrom(QStringLiteral("l"), QStringLiteral("hello"), 5), 0);
    // A start of 0 is refused although "h" stands at position 1; it isn't moved up to the first
    // character.
    QCOMPARE(Ttext::PosStrStartFrom(QStringLiteral("h"), QStringLiteral("hello"), 0), 0);
    QVERIFY(Ttext::CheckCharInStr(QStringLiteral(",;"), QStringLiteral("a;b"), 2));
    QVERIFY(!Ttext::CheckCharInStr(QStringLiteral(",;"), QStringLiteral("a;b"), 3));
    // Position 9 lies past the three characters and must answer false without reading there.
    QVERIFY(!Ttext::CheckCharInStr(QStringLiteral(",;"), QStringLiteral("a;b"), 9));
    // The C++ literal holds a/b\c, five characters, so the backslash is the fourth.
    QCOMPARE(Ttext::LastCharPosInStr(QStringLiteral("/\\"), QStringLiteral("a/b\\c")), 4);
    QCOMPARE(Ttext::LastCharPosInStr(QStringLiteral("/"), QStringLiteral("abc")), 0);
    QVERIFY(Ttext::CompareStr(QStringLiteral("a"), QStringLiteral("a")));
    QVERIFY(!Ttext::CompareStr(QStringLiteral("a"), QStringLiteral("A")));
}

void TestTtext::replacing()
{
    // Matches don't overlap: the first two letters become "b" and the single "a" left over stays.
    QCOMPARE(Ttext::ReplaceStr(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")), QStringLiteral("ba"));
    // The replacement contains the searched text, so this would grow without end if inserted text
    // were searched again.
    QCOMPARE(Ttext::ReplaceStr(QStringLiteral("aAa"), QStringLiteral("a"), QStringLiteral("aa")),
             QStringLiteral("aaAaa"));
    QCOMPARE(Ttext::ReplaceStr(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    QCOMPARE(Ttext::ConcatStr(QStringLiteral("ab"), QStringLiteral("cd")), QStringLiteral("abcd"));
}

void TestTtext::deleteAndInsert()
{
    // The calls below build on one another through s, so their order matters.
    QString s = QStringLiteral("abcdef");
    Ttext::DeleteStr(s, 2, 3);
    QCOMPARE(s, QStringLiteral("aef"));
    // Asks for 10 characters from position 3 of "aef", where only "f" is left.
    Ttext::DeleteStr(s, 3, 10);
    QCOMPARE(s, QStringLiteral("ae"));
    // Positions 0 and 5 are both outside the two-character text, so nothing is removed.
    Ttext::DeleteStr(s, 0, 1);
    Ttext::DeleteStr(s, 5, 1);
    QCOMPARE(s, QStringLiteral("ae"));
    Ttext::InsertStr(QStringLiteral("XY"), s, 2);
    QCOMPARE(s, QStringLiteral("aXYe"));
    // Insertion clamps where deletion ignores: -3 lands at the front and 99 at the end.
    Ttext::InsertStr(QStringLiteral("<"), s, -3);
    Ttext::InsertStr(QStringLiteral(">"), s, 99);
    QCOMPARE(s, QStringLiteral("<aXYe>"));
}

void TestTtext::repeatingAndReversing()
{
    QCOMPARE(Ttext::RepeatString(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    QCOMPARE(Ttext::RepeatString(QStringLiteral("ab"), -1), QString());
    QCOMPARE(Ttext::RepeatChar(u'-', 4), QStringLiteral("----"));
    QCOMPARE(Ttext::RepeatChar(u'-', 0), QString());
    QCOMPARE(Ttext::ReverseStr(QStringLiteral("abc")), QStringLiteral("cba"));
    // U+1F600 takes two UTF-16 units; reversing unit by unit would swap them and leave an invalid
    // pair.
    const QString wide = QString::fromUcs4(U"a\U0001F600b");
    QCOMPARE(Ttext::ReverseStr(wide), QString::fromUcs4(U"b\U0001F600a"));
}

void TestTtext::caseChanges()
{
    // The accented capital and the Arabic letter must come through unchanged, as only A-Z is
    // mapped.
    const QString mixed = QStringLiteral("AbC") + QChar(0x00C9) + QChar(0x0627);
    QCOMPARE(Ttext::LowerCaseStr(mixed), QStringLiteral("abc") + QChar(0x00C9) + QChar(0x0627));
    QCOMPARE(Ttext::UpperCaseStr(QStringLiteral("aBc") + QChar(0x00E9)), QStringLiteral("ABC") + QChar(0x00E9));
}

void TestTtext::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("standard");
    QTest::newRow("lf") << "a\nb"
                        << "a\r\nb";
    QTest::newRow("cr") << "a\rb"
                        << "a\r\nb";
    QTest::newRow("crlf") << "a\r\nb"
                          << "a\r\nb";
    // LF then CR is two breaks, unlike CR LF, so an empty line appears between the letters.
    QTest::newRow("lf cr") << "a\n\rb"
                           << "a\r\n\r\nb";
    QTest::newRow("trailing") << "a\n"
                              << "a\r\n";
    QTest::newRow("none") << "ab"
                          << "ab";
}

void TestTtext::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, standard);
    QCOMPARE(Ttext::SetLineBreaksStandard(text), standard);
}

void TestTtext::wrapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxCol");
    QTest::addColumn<QString>("wrapped");
    QTest::newRow("fits") << "one two" << 10 << "one two";
    // "one two three" has 13 characters, over the limit of 9, so the cut falls back to the blank
    // after "two".
    QTest::newRow("at blanks") << "one two three four" << 9 << "one two\r\nthree\r\nfour";
    QTest::newRow("at hyphen") << "well-known words" << 6 << "well-\r\nknown\r\nwords";
    QTest::newRow("tab") << "alpha\tbeta" << 6 << "alpha\r\nbeta";
    // No break lies within the first 4 columns, so the ten-letter word stays whole and the cut
    // comes at the blank behind it.
    QTest::newRow("long word") << "abcdefghij kl" << 4 << "abcdefghij\r\nkl";
    // Existing lines are wrapped separately and their LF comes out as CR LF.
    QTest::newRow("existing break") << "aa bb\ncc dd" << 3 << "aa\r\nbb\r\ncc\r\ndd";
    QTest::newRow("no columns") << "aa bb" << 0 << "aa bb";
}

void TestTtext::wrapping()
{
    QFETCH(QString, text);
    QFETCH(int, maxCol);
    QFETCH(QString, wrapped);
    QCOMPARE(Ttext::StringBrackToLines(text, maxCol), wrapped);
}

void TestTtext::strToArray()
{
    QStringList list{QStringLiteral("kept")};
    // The list already holds one entry: pieces are appended after it, and the result counts the 3
    // new ones, not the 4 in the list. The double semicolon and the comma at the end add no empty
    // pieces.
    QCOMPARE(Ttext::StrToArray(QStringLiteral(",;"), QStringLiteral("a, b;;  c,"), list), 3);
    QCOMPARE(list, QStringList({"kept", "a", "b", "c"}));
    QStringList empty;
    QCOMPARE(Ttext::StrToArray(QStringLiteral(","), QString(), empty), 0);
    QVERIFY(empty.isEmpty());
}

QTEST_GUILESS_MAIN(TestTtext)
#include "tst_ttext.moc"
