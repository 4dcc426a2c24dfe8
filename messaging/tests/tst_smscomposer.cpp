// The message composer: its placeholder labels, insertion by double-click, the counter, and the
// two modes' buttons.

#include "foundation/ui/tests/UiTestSupport.h"
#include "messaging/ui/SMSMessageForm.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace messaging;

namespace {

// Gives each label as "objectName=text", for example "SMSField11=«نام مددجو»", so one comparison
// covers both the field's number and its caption.
QStringList labelNames(const TSMSMessageForm &f)
{
    QStringList out;
    for (const QLabel *l : f.FieldPanel()->findChildren<QLabel *>())
        out << l->objectName() + QLatin1Char('=') + l->text();
    return out;
}

// Asks isHidden() and not isVisible(): the tests never show the form, so isVisible() would be
// false for every button, while isHidden() is true only for those hidden explicitly. Sorting frees
// the expected lists from the order of creation.
QStringList visibleButtons(const TSMSMessageForm &f)
{
    QStringList out;
    for (const QPushButton *b : f.findChildren<QPushButton *>())
        if (!b->isHidden())
            out << b->text();
    out.sort();
    return out;
}

} // namespace

class TestSmsComposer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void counter_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("text");
        // Takes parts, length and characters left, in the order of the markers in the text.
        const auto t = [](int n, int l, int left) {
            return QStringLiteral("تعداد پیامک :%1   تعداد کاراکتر: %2   کاراکتر باقی مانده: %3")
                .arg(n)
                .arg(l)
                .arg(left);
        };
        // An empty text still counts as one part with all 70 characters left.
        QTest::newRow("0") << 0 << t(1, 0, 70);
        QTest::newRow("1") << 1 << t(1, 1, 69);
        QTest::newRow("70") << 70 << t(1, 70, 0);
        // One part holds 70 characters, but from the second on each part holds 67. So 71 gives 2 x
        // 67 - 71 = 63 left, 134 fills two parts exactly, and 135 opens a third with 201 - 135 =
        // 66.
        QTest::newRow("71") << 71 << t(2, 71, 63);
        QTest::newRow("134") << 134 << t(2, 134, 0);
        QTest::newRow("135") << 135 << t(3, 135, 66);
    }
    void counter()
    {
        QFETCH(int, length);
        QFETCH(QString, text);
        QCOMPARE(TSMSMessageForm::counterText(length), text);
        TSMSMessageForm f;
        // A new form shows its own opening text, not a computed count. That is why the label is
        // compared with the row's text only after something has been typed in, for lengths above
        // 0.
        QCOMPARE(f.CounterLabel()->text(), TSMSMessageForm::kCounterAtOpen);
        f.MessageEdit()->setPlainText(QString(length, QChar(u'پ')));
        if (length > 0)
            QCOMPARE(f.CounterLabel()->text(), text);
    }

    // "|" marks the caret.
    void insertion_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // The rule behind these rows: a space is added on a side only where the neighbour is
        // neither a space nor a line break nor the end of the text. Mid-word both sides need one.
        QTest::newRow("mid-word") << "سل|ام"
                                  << "سل «نام» ام";
        QTest::newRow("after a space") << "سلام |دوست"
                                       << "سلام «نام» دوست";
        QTest::newRow("before a space") << "سلام| دوست"
                                        << "سلام «نام» دوست";
        QTest::newRow("empty line") << "اول\n|\nسوم"
                                    << "اول\n«نام»\nسوم";
        QTest::newRow("line end") << "سلام|\nدوم"
                                  << "سلام «نام»\nدوم";
        QTest::newRow("line start") << "اول\n|دوم"
                                    << "اول\n«نام» دوم";
        QTest::newRow("empty memo") << "|"
                                    << "«نام»";
    }
    void insertion()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QPlainTextEdit edit;
        // The bar's index is also the caret position once the bar is removed: in "سل|ام" it is 2,
        // between the second and third letters.
        const int at = int(before.indexOf(QLatin1Char('|')));
        edit.setPlainText(QString(before).remove(at, 1));
        QTextCursor c = edit.textCursor();
        c.setPosition(at);
        // textCursor() returns a copy, so the moved cursor has to be set back or the caret would
        // stay where it was.
        edit.setTextCursor(c);
        TSMSMessageForm::insertPlaceholder(&edit, QStringLiteral("«نام»"));
        QCOMPARE(edit.toPlainText(), after);
    }

    // The labels of the case file's and the part's own placeholders; double-click inserts one.
    void labels_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void labels()
    {
        QFETCH(QString, engine);
        // Declared before the forms, so it is destroyed after them.
        TestDatabase tdb(engine);
        SMSMessageInput in;
        in.SMSPartName = QStringLiteral("Folder");
        in.SMSObjectName = QStringLiteral("Person");
        TSMSMessageForm f(in);
        const QStringList names = labelNames(f);
        QVERIFY(names.contains(QStringLiteral("SMSField2=«نام سرپرست»")));
        QVERIFY(names.contains(QStringLiteral("SMSField11=«نام مددجو»")));
        // The joined string is searched because contains() on the list would match only a whole
        // entry, not a word inside one.
        QVERIFY(!names.join(QLatin1Char(' ')).contains(QStringLiteral("کالابرگ")));
        auto *label = f.FieldPanel()->findChild<QLabel *>(QStringLiteral("SMSField11"));
        QTest::mouseDClick(label, Qt::LeftButton);
        // The memo was empty, so the placeholder goes in without spaces, as in the "empty memo"
        // row.
        QCOMPARE(f.MessageEdit()->toPlainText(), QStringLiteral("«نام مددجو»"));

        // Without a part name the form offers no placeholders at all, even though the object name
        // is still set.
        in.SMSPartName.clear();
        TSMSMessageForm empty(in);
        QVERIFY(labelNames(empty).isEmpty());
    }

    void modes()
    {
        SMSMessageInput in;
        in.SMSMessageText = QStringLiteral("متن قبلی");
        TSMSMessageForm send(in);
        QCOMPARE(visibleButtons(send), QStringList({QStringLiteral("ارسال منتظر تایید"), QStringLiteral("بازگشت")}));
        QCOMPARE(send.MessageEdit()->toPlainText(), QStringLiteral("متن قبلی"));
        // Switches from sending to only approving a text: the "ارسال منتظر تایید" button gives way
        // to "تایید", and aAccept is disabled as well.
        in.SMSAcceptOnly = true;
        TSMSMessageForm templ(in);
        QCOMPARE(visibleButtons(templ), QStringList({QStringLiteral("بازگشت"), QStringLiteral("تایید")}));
        QVERIFY(!templ.findChild<QAction *>(QStringLiteral("aAccept"))->isEnabled());
        // Accepting without an edit hands back the text the form was opened with, and does not ask
        // for direct sending.
        templ.findChild<QAction *>(QStringLiteral("aOk"))->trigger();
        QCOMPARE(templ.formResult()->SMSMessageText, QStringLiteral("متن قبلی"));
        QCOMPARE(templ.formResult()->SMSDirectSend, false);
    }

    // "بازگشت" after typing hands back nothing.
    void back()
    {
        TSMSMessageForm f;
        // Text is typed first so that an empty result proves the input was discarded, not that
        // there was none.
        QTest::keyClicks(f.MessageEdit(), QStringLiteral("Hello"));
        f.findChild<QAction *>(QStringLiteral("aReturn"))->trigger();
        QVERIFY(!f.formResult());
    }
};

// VELNORA_LOOK_COMPOSER=1: shows the beneficiary report's composer with a text of two parts on a
// fresh test database, to be looked at by eye.
int main(int argc, char **argv)
{
    // Widgets need a QApplication before them, in the tests as well as in the look mode. This
    // main() replaces QTEST_MAIN to make room for that mode.
    QApplication app(argc, argv);
    // Only the variable's presence counts, so setting it to 0 also opens the window and skips the
    // tests.
    if (qEnvironmentVariableIsSet("VELNORA_LOOK_COMPOSER")) {
        TestDatabase tdb;
        SMSMessageInput in;
        in.SMSPartName = QStringLiteral("Folder");
        in.SMSObjectName = QStringLiteral("Person");
        in.SMSMessageText = QStringLiteral("«نام مددجو» گرامی، کمک ماهانه پرونده «شماره پرونده» به حساب شما واریز شد. "
                                           "لطفا برای دریافت کالابرگ به دفتر خیریه مراجعه فرمایید.");
        TSMSMessageForm f(in);
        f.show();
        return app.exec();
    }
    TestSmsComposer test;
    // qExec returns the number of failed tests, so the process exits with 0 only when all pass.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_smscomposer.moc"
