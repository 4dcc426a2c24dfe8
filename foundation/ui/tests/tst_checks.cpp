// Field checks by kind with the frame and error counter, the national code and date checks,
// and the formatters while typing.

#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/lib/TLibCheck.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace foundation;

namespace {

// Types each character as a key press carrying it (QTest::keyClicks drops non-Latin letters).
void typeText(QLineEdit *edit, const QString &text)
{
    // Each character goes out as its own event, so a formatter attached to the field runs after
    // every character, as it would for a real user. sendEvent delivers at once and does not take
    // the event over, which is why it can live on the stack.
    for (QChar c : text) {
        // A blank carries its real key code. The other characters go as an unknown key, and only
        // the event's text says what was typed.
        QKeyEvent press(QEvent::KeyPress, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown, Qt::NoModifier,
                        QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

// The messages are compared whole, so the script of each digit is part of the expectation: here
// the 1 is Persian and the 29 Latin, and kDay30 joins a Persian 3 to a Latin 0. Retyping them in
// one script would make the date rows fail.
const QString kDay29 = QStringLiteral("روز باید بین ۱ تا 29 باشد.");
const QString kDay30 = QStringLiteral("روز باید بین ۱ تا ۳0 باشد.");
const QString kDay31 = QStringLiteral("روز باید بین ۱ تا ۳۱ باشد.");
const QString kMonth = QStringLiteral("ماه باید بین 1 و 12 باشد.");
// Also the answer for a date whose year cannot be read, such as an empty text or "14a3/01/01".
const QString kYear = QStringLiteral("سال باید بین 1250 تا 1500 باشد.");

} // namespace

// Runs the checks and formatters of TLib over tables of inputs. Qt Test pairs slots by name: the
// slot ending in _data fills a table, then its partner runs once per row and fetches the columns
// by name. The widgets are local to each test and never shown, so rows do not affect each other.
// The one thing shared is today's date, set before the first test.
class TstChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void checkEdit_data();
    void checkEdit();
    void counterCountsRedFramesOnce();
    void comboAndMemo();
    void checkDate_data();
    void checkDate();
    void checkCodemeli_data();
    void checkCodemeli();
    void textChecks_data();
    void textChecks();
    void formatWhileTyping_data();
    void formatWhileTyping();
    void priceCaretStaysAmongDigits();
    void priceTexts_data();
    void priceTexts();
};

void TstChecks::initTestCase()
{
    // The date rows for the year 1500 take their limits from this day: month 5 and day 10. Another
    // date here means other expected texts there.
    todayDate().setToday(QStringLiteral("1403/05/10"), QString());
}

void TstChecks::checkEdit_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<bool>("valid");
    // The widest 64-bit range, so that a row added without bounds of its own is never refused for
    // its size.
    const qint64 lo = TLib::MinInt64, hi = TLib::MaxInt64;
    // The arguments are not in column order: valid comes before the two bounds here but after them
    // in the table. What is streamed must follow the addColumn calls in order and type, hence the
    // cast of the kind to int.
    auto row = [&](const char *name, IMEditType k, bool req, const QString &t, bool valid, qint64 mn, qint64 mx) {
        QTest::newRow(name) << int(k) << req << t << mn << mx << valid;
    };
    auto add = [&](const char *name, IMEditType k, bool req, const QString &t, bool valid) {
        row(name, k, req, t, valid, lo, hi);
    };
    // Blanks alone count as empty, so a required field refuses them.
    add("text required blank", IMEditType::AllText, true, QStringLiteral("   "), false);
    add("text required", IMEditType::AllText, true, QStringLiteral("x"), true);
    add("text optional blank", IMEditType::AllText, false, QString(), true);
    add("farsi with latin", IMEditType::TextFarsi, true, QStringLiteral("علیA"), false);
    add("farsi", IMEditType::TextFarsi, true, QStringLiteral("علی رضا"), true);
    add("farsi optional empty", IMEditType::TextFarsi, false, QString(), true);
    // a one-line field holds no line break, control character or bidi override, whatever its rule
    add("farsi with CR LF", IMEditType::TextFarsi, true, QStringLiteral("علی\r\n900,IR1,,x"), false);
    // Optional excuses an empty field only: a text that is there is still checked, and this one is
    // refused although required is false.
    add("farsi with NUL", IMEditType::TextFarsi, false, QStringLiteral("علی") + QChar(0), false);
    add("farsi with an override", IMEditType::TextFarsi, true, QStringLiteral("علی") + QChar(0x202E), false);
    add("text with a tab", IMEditType::AllText, false, QStringLiteral("a\tb"), false);
    add("text with an isolate", IMEditType::AllText, true, QChar(0x2066) + QStringLiteral("x"), false);
    // U+200C is an invisible character too, but Persian spelling needs it inside words, so it
    // passes where the override U+202E above is refused.
    add("farsi with a joiner", IMEditType::TextFarsi, true,
        QStringLiteral("می") + QChar(0x200C) + QStringLiteral("رود"), true);
    add("english", IMEditType::TextEnglish, true, QStringLiteral("Ali_1.a-b"), true);
    add("english with farsi", IMEditType::TextEnglish, false, QStringLiteral("Aliعلی"), false);
    add("number required empty", IMEditType::Number, true, QString(), false);
    add("number required lone minus", IMEditType::Number, true, QStringLiteral("-"), false);
    add("number required letters", IMEditType::Number, true, QStringLiteral("12a"), false);
    add("number required", IMEditType::Number, true, QStringLiteral("-15"), true);
    add("number persian digits", IMEditType::Number, true, QStringLiteral("۱۲۳"), true);
    // Unlike the required "12a" above, letters in an optional number field leave the frame green.
    add("number optional letters", IMEditType::Number, false, QStringLiteral("abc"), true);
    // The upper bound is inclusive: with 5 to 10 the value 10 passes, while 4 and 11 are refused.
    row("number below min", IMEditType::Number, true, QStringLiteral("4"), false, 5, 10);
    row("number at max", IMEditType::Number, true, QStringLiteral("10"), true, 5, 10);
    row("number above max", IMEditType::Number, true, QStringLiteral("11"), false, 5, 10);
    // Twenty nines exceed the largest signed 64-bit value, which has 19 digits, so the text is
    // refused even with the widest bounds.
    add("number too large", IMEditType::Number, true, QStringLiteral("99999999999999999999"), false);
    add("price required empty", IMEditType::Price, true, QString(), false);
    // The thousands separators the price formatter inserts must not make the field invalid.
    add("price", IMEditType::Price, true, QStringLiteral("12,000"), true);
    add("tel 8", IMEditType::Tel, true, QStringLiteral("33445566"), true);
    add("tel 9", IMEditType::Tel, false, QStringLiteral("334455667"), false);
    add("tel optional empty", IMEditType::Tel, false, QString(), true);
    add("mobile 11", IMEditType::Mobile, true, QStringLiteral("09121234567"), true);
    add("mobile 10", IMEditType::Mobile, true, QStringLiteral("0912123456"), false);
    add("date valid", IMEditType::Date, true, QStringLiteral("1403/01/31"), true);
    // The seventh month has 30 days, so the 31st is refused here, while the same day passes in the
    // first month above.
    add("date bad day", IMEditType::Date, false, QStringLiteral("1403/07/31"), false);
    add("date optional empty", IMEditType::Date, false, QString(), true);
    add("date required empty", IMEditType::Date, true, QString(), false);
    add("codemeli", IMEditType::Codemeli, true, QStringLiteral("1234567891"), true);
    add("codemeli wrong digit", IMEditType::Codemeli, false, QStringLiteral("1234567890"), false);
    add("codemeli required empty", IMEditType::Codemeli, true, QString(), false);
    add("codemeli optional empty", IMEditType::Codemeli, false, QString(), true);
    add("decimal required", IMEditType::Decimal, true, QStringLiteral("1.5"), true);
    add("email", IMEditType::email, true, QStringLiteral("ali.reza_1@mail.com"), true);
    add("email upper case", IMEditType::email, true, QStringLiteral("Ali@mail.com"), false);
    add("email no ending", IMEditType::email, false, QStringLiteral("ali@mail"), false);
    // The hour may have one digit. The next rows set the upper ends: hour 24 and minute 60 are
    // both refused.
    add("time 4 chars", IMEditType::TimeType, true, QStringLiteral("9:30"), true);
    add("time 24h", IMEditType::TimeType, true, QStringLiteral("24:00"), false);
    add("time minutes", IMEditType::TimeType, false, QStringLiteral("12:60"), false);
    add("time Persian digits", IMEditType::TimeType, true, QStringLiteral("۰۹:۴۵"), true);
    add("time2 optional filled", IMEditType::TimeType2, false, QStringLiteral("12:00"), false);
    add("time2 required filled", IMEditType::TimeType2, true, QStringLiteral("x"), true);
}

void TstChecks::checkEdit()
{
    QFETCH(int, kind);
    QFETCH(bool, required);
    QFETCH(QString, text);
    QFETCH(qint64, min);
    QFETCH(qint64, max);
    QFETCH(bool, valid);
    QLineEdit edit;
    edit.setText(text);
    // The count starts at 3 rather than 0 to show that CheckEdit adds to the caller's count. The
    // new field has no frame yet, so a valid text leaves 3 and a refused one gives 4.
    const int counter = TLib::CheckEdit(&edit, IMEditType(kind), required, 3, min, max);
    QCOMPARE(counter, valid ? 3 : 4);
    QCOMPARE(TLib::frameOf(&edit), valid ? TLib::FieldFrame::Green : TLib::FieldFrame::Red);
    // The frame is checked twice: as the state TLib reports, and as the colour that really reaches
    // the style sheet.
    QVERIFY(edit.styleSheet().contains(valid ? QStringLiteral("rgb(0,128,0)") : QStringLiteral("rgb(255,0,0)")));
}

// The counter follows changes of the frame, not calls. Going from none to red adds 1, red to red
// adds nothing, red to green takes 1 off and green to green nothing, so the values here run 1, 1,
// 0, 0. Without this, leaving the same blank field twice would count as two errors.
void TstChecks::counterCountsRedFramesOnce()
{
    QLineEdit edit;
    int counter = 0;
    counter = TLib::CheckEdit(&edit, IMEditType::AllText, true, counter);
    QCOMPARE(counter, 1);
    counter = TLib::CheckEdit(&edit, IMEditType::AllText, true, counter); // left blank again
    QCOMPARE(counter, 1);
    edit.setText(QStringLiteral("متن"));
    counter = TLib::CheckEdit(&edit, IMEditType::AllText, true, counter);
    QCOMPARE(counter, 0);
    counter = TLib::CheckEdit(&edit, IMEditType::AllText, true, counter); // green stays green
    QCOMPARE(counter, 0);
    // Sheba checks nothing: frame and counter stay.
    QLineEdit sheba;
    // The field is empty and required, which would turn another kind red, yet the 2 passed in
    // comes back unchanged.
    QCOMPARE(TLib::CheckEdit(&sheba, IMEditType::Sheba, true, 2), 2);
    QCOMPARE(TLib::frameOf(&sheba), TLib::FieldFrame::None);
}

void TstChecks::comboAndMemo()
{
    QComboBox combo;
    combo.addItem(QStringLiteral("انتخاب نشده"));
    combo.addItem(QStringLiteral("تهران"), QStringLiteral("7"));
    // The first entry stands for no choice, so a required list showing it is red. Choosing the
    // second entry takes the error off again, and an optional list may stay on the first.
    int counter = TLib::CheckCombo(&combo, true, 0);
    QCOMPARE(counter, 1);
    combo.setCurrentIndex(1);
    counter = TLib::CheckCombo(&combo, true, counter);
    QCOMPARE(counter, 0);
    combo.setCurrentIndex(0);
    QCOMPARE(TLib::CheckCombo(&combo, false, counter), 0);

    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("note"));
    // Latin text breaks the Persian rule, so the count goes from 0 to 1. The same text fits the
    // English rule in the next call, which turns the red frame green and brings the count back to
    // 0.
    QCOMPARE(TLib::CheckMemo(&memo, IMEditType::TextFarsi, false, 0), 1);
    QCOMPARE(TLib::CheckMemo(&memo, IMEditType::TextEnglish, true, 1), 0);
    QCOMPARE(TLib::CheckMemo(&memo, IMEditType::Number, true, 5), 5); // other kinds do nothing
}

void TstChecks::checkDate_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("expected");
    // CheckDate answers with a text in both cases: this word for a good date, otherwise the
    // message for the user.
    const QString ok = QStringLiteral("ACCEPTED");
    QTest::newRow("plain") << "1403/01/31" << ok;
    QTest::newRow("esfand 30 of leap 1399") << "1399/12/30" << ok;
    QTest::newRow("esfand 30 of 1400") << "1400/12/30" << kDay29;
    // Where the 33-year rule and a four-year rule part: the calendar's rule decides.
    QTest::newRow("esfand 30 of 1407") << "1407/12/30" << kDay29;
    // In the 33-year rule a year is leap when division by 33 leaves 1, 5, 9, 13, 17, 22, 26 or 30.
    // 1399 leaves 13 and 1403 leaves 17, but 1407 leaves 21 and 1408 leaves 22, so here five years
    // lie between two leap years instead of four.
    QTest::newRow("esfand 30 of 1408") << "1408/12/30" << ok;
    QTest::newRow("esfand 31 of leap year") << "1399/12/31" << kDay30;
    QTest::newRow("mehr 31") << "1403/07/31" << kDay30;
    QTest::newRow("day 32") << "1403/02/32" << kDay31;
    // A day below the range gets the same message as one above it, since the text names both ends.
    QTest::newRow("day 0") << "1403/02/00" << kDay31;
    QTest::newRow("month 13") << "1403/13/01" << kMonth;
    QTest::newRow("year 1249") << "1249/01/01" << kYear;
    QTest::newRow("year 1501") << "1501/01/01" << kYear;
    // With nothing to read, the answer is the year's message, not one for the month or day.
    QTest::newRow("empty") << "" << kYear;
    QTest::newRow("letters") << "14a3/01/01" << kYear;
    QTest::newRow("persian digits") << "۱۴۰۳/۰۵/۱۰" << ok;
    // 1500 is the last year allowed, and in it the date may not pass today's month and day. Today
    // itself is still accepted.
    QTest::newRow("1500 today") << "1500/05/10" << ok;
    QTest::newRow("1500 after today") << "1500/05/11" << QStringLiteral("روز باید بین ۱ تا 10 باشد.");
    QTest::newRow("1500 later month") << "1500/06/01" << QStringLiteral("ماه باید بین ۱ تا 5 باشد.");
    // A month before today's has its full length again. The limit is written in Latin digits here,
    // so kDay31, with its Persian digits, would not match.
    QTest::newRow("1500 earlier month") << "1500/04/32" << QStringLiteral("روز باید بین ۱ تا 31 باشد.");
}

void TstChecks::checkDate()
{
    QFETCH(QString, date);
    QFETCH(QString, expected);
    QCOMPARE(TLib::CheckDate(date), expected);
}

void TstChecks::checkCodemeli_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    // The first nine digits are weighted 10 down to 2 and summed: 10+18+24+28+30+30+28+24+18 =
    // 210, which leaves 1 when divided by 11. A remainder below 2 is itself the check digit, so
    // the code must end in 1.
    QTest::newRow("valid") << "1234567891" << true;
    // Here the sum is 251, which leaves 9. From 2 upwards the check digit is 11 less the
    // remainder, so 2.
    QTest::newRow("valid 2") << "4521879632" << true;
    QTest::newRow("check digit wrong") << "1234567890" << false;
    QTest::newRow("leading zeros typed") << "0012345679" << true;
    // A shorter text is padded with zeros on the left to ten digits before the sum, so this is the
    // same code as in the row above.
    QTest::newRow("leading zeros left out") << "12345679" << true;
    QTest::newRow("short, wrong after padding") << "12345670" << false;
    QTest::newRow("ten zeros: the no-code value") << "0000000000" << true;
    // Ten zeros count as the no-code value only when all ten are typed. Padding must not turn a
    // shorter run of zeros into it.
    QTest::newRow("zeros padded from a shorter text") << "000000" << false;
    QTest::newRow("one zero") << "0" << false;
    QTest::newRow("empty") << "" << false;
    // Codes of one repeated digit satisfy the sum: for ones it is 54, which leaves 10 and gives
    // the check digit 1. They have to be refused by a rule of their own.
    QTest::newRow("all ones") << "1111111111" << false;
    QTest::newRow("all nines") << "9999999999" << false;
    QTest::newRow("all fives") << "5555555555" << false;
    QTest::newRow("eleven digits") << "12345678912" << false;
    QTest::newRow("letters") << "12345a7891" << false;
    QTest::newRow("persian digits") << "۱۲۳۴۵۶۷۸۹۱" << true;
    QTest::newRow("blanks around") << " 1234567891 " << true;
}

void TstChecks::checkCodemeli()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(TLib::CheckCodemeli(code), valid);
}

// One table serves four checks; the first column names the one a row is for.
void TstChecks::textChecks_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");
    QTest::newRow("farsi digits ok") << "farsi"
                                     << "علی 12" << true;
    QTest::newRow("farsi latin") << "farsi"
                                 << "abc" << false;
    QTest::newRow("english blank inside") << "english"
                                          << "a b" << false;
    // Blanks at the ends are dropped before the check, while the blank between letters in the row
    // above is refused.
    QTest::newRow("english trimmed") << "english"
                                     << " ab;c, " << true;
    QTest::newRow("time 5") << "time"
                            << "23:59" << true;
    QTest::newRow("time first digit") << "time"
                                      << "30:00" << false;
    QTest::newRow("time 3 chars") << "time"
                                  << "930" << false;
    QTest::newRow("mail dot at end of name") << "mail"
                                             << "ali.@x.com" << false;
    QTest::newRow("mail hyphen domain") << "mail"
                                        << "a@my-site.ir" << true;
    QTest::newRow("mail hyphen at end") << "mail"
                                        << "a@site-.ir" << false;
}

void TstChecks::textChecks()
{
    QFETCH(QString, check);
    QFETCH(QString, text);
    QFETCH(bool, result);
    // The last branch takes every name not matched before it, so a misspelt name in the table
    // would run the mail check.
    if (check == QLatin1String("farsi"))
        QCOMPARE(TLib::CheckFarsi(text), result);
    else if (check == QLatin1String("english"))
        QCOMPARE(TLib::CheckEnglish(text), result);
    else if (check == QLatin1String("time"))
        QCOMPARE(TLib::CheckTime(text), result);
    else
        QCOMPARE(TLib::checkEmail(text), result);
}

void TstChecks::formatWhileTyping_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The formats are kept as int because the column is declared so; the test casts them back.
    const int price = int(TLib::LiveFormat::Price), number = int(TLib::LiveFormat::Number),
              digits = int(TLib::LiveFormat::NumberDigitsOnly), date = int(TLib::LiveFormat::Date);
    QTest::newRow("price grouped") << price << "1234567"
                                   << "1,234,567";
    // A typed blank is a shortcut for three zeros. Two blanks after 5 give 5,000 and then
    // 5,000,000.
    QTest::newRow("price blank is 000") << price << "12 "
                                        << "12,000";
    QTest::newRow("price two blanks") << price << "5  "
                                      << "5,000,000";
    QTest::newRow("price persian digits") << price << "۱۲۳۴"
                                          << "1,234";
    QTest::newRow("price arabic-indic digits") << price << "٤٥٠٠"
                                               << "4,500";
    QTest::newRow("price letters only") << price << "ab"
                                        << "";
    QTest::newRow("price minus dropped") << price << "-12"
                                         << "12";
    QTest::newRow("price leading zeros") << price << "0012"
                                         << "12";
    // 22 digits are typed and the first 18 kept. Any number of 18 digits fits a signed 64-bit
    // integer, whereas one of 19 may not.
    QTest::newRow("price beyond 64 bits") << price << "1234567890123456789012"
                                          << "123,456,789,012,345,678";
    QTest::newRow("number keeps minus") << number << "-12a3"
                                        << "-123";
    // A number keeps its leading zero, as a phone number needs; a price drops it.
    QTest::newRow("number persian") << number << "۰۹۱۲"
                                    << "0912";
    QTest::newRow("digits only drops minus") << digits << "-12"
                                             << "12";
    QTest::newRow("date grouped") << date << "14030510"
                                  << "1403/05/10";
    // The slash appears once a digit follows the year, and slashes the user types are not doubled.
    // Digits after the eighth are dropped.
    QTest::newRow("date partial") << date << "14030"
                                  << "1403/0";
    QTest::newRow("date typed slashes") << date << "1403/05/10"
                                        << "1403/05/10";
    QTest::newRow("date too long") << date << "1403051099"
                                   << "1403/05/10";
    QTest::newRow("date persian") << date << "۱۴۰۳۰۵۱۰"
                                  << "1403/05/10";
}

void TstChecks::formatWhileTyping()
{
    QFETCH(int, format);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLineEdit edit;
    // The formatter has to be attached before the typing, since it works on the keys as they
    // arrive.
    TLib::attachFormatter(&edit, TLib::LiveFormat(format));
    typeText(&edit, typed);
    QCOMPARE(edit.text(), shown);
    // Inserted separators lengthen the text, so the caret must move with them to stay at the end.
    QCOMPARE(edit.cursorPosition(), int(shown.size()));
}

void TstChecks::priceCaretStaysAmongDigits()
{
    QLineEdit edit;
    TLib::attachFormatter(&edit, TLib::LiveFormat::Price);
    typeText(&edit, QStringLiteral("1234"));
    QCOMPARE(edit.text(), QStringLiteral("1,234"));
    // The caret is kept by the digits before it, not by its index. Typing 5 after the 1 gives
    // 15,234 with two digits to the left, so position 2; Backspace removes the 5, and the caret
    // returns to 1 although the separator has moved.
    edit.setCursorPosition(1); // after "1"
    typeText(&edit, QStringLiteral("5"));
    QCOMPARE(edit.text(), QStringLiteral("15,234"));
    QCOMPARE(edit.cursorPosition(), 2);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("1,234"));
    QCOMPARE(edit.cursorPosition(), 1);
}

// Each input goes through both directions: StringToPrice gives the shown text and the ok flag,
// PriceToString the stored digits.
void TstChecks::priceTexts_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << ""
                           << "" << true << "";
    QTest::newRow("amount") << "1234567"
                            << "1,234,567" << true << "1234567";
    QTest::newRow("already shown") << "1,234,567"
                                   << "1,234,567" << true << "1234567";
    QTest::newRow("negative") << "-1234"
                              << "-1,234" << true << "1234";
    QTest::newRow("lone minus") << "-"
                                << "" << false << "";
    // StringToPrice refuses the whole text and shows nothing, while PriceToString still returns
    // the digits it finds. The stored text alone does not tell that the input was bad.
    QTest::newRow("letters") << "12a"
                             << "" << false << "12";
    QTest::newRow("persian with separator") << "۱٬۲۳۴"
                                            << "1,234" << true << "1234";
}

void TstChecks::priceTexts()
{
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(bool, ok);
    QFETCH(QString, stored);
    // Starts as the opposite of what is expected, so the comparison passes only if StringToPrice
    // really writes the flag.
    bool valid = !ok;
    QCOMPARE(TLib::StringToPrice(input, &valid), shown);
    QCOMPARE(valid, ok);
    QCOMPARE(TLib::PriceToString(input), stored);
}

// Supplies main with the application object that widgets need. The .moc include below is required
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstChecks)
#include "tst_checks.moc"
