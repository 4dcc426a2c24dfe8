// The message box, the numeric input box, the status texts, the please-wait window and the
// Arabic-letter switch, driven as a screen drives them.

#include "UiTestSupport.h"

#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/MessageDialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace foundation;

// Drives TLib's message, input, label and wait functions through real widgets and reads back what
// a user would see. The box calls block in a modal loop, so each test that opens one arms
// uitest::whenModal first; the callback finds widgets by object name, copies their state into
// locals and closes the box, and the checks run once the call has returned. The message hook and
// the letter switch are global, so cleanup resets them after each test and data row. The
// wrapped-line test compares painted pixels, because a lost letter would not show in the label's
// text.
class TstMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void messageAnswers_data();
    void messageAnswers();
    void messageShowsKindAndCaptions_data();
    void messageShowsKindAndCaptions();
    void pathInMessageKeepsItsDirection();
    void wrappedLineAfterNumberKeepsItsFirstLetter();
    void carriageReturnBreaksTheLine();
    void messageHookAnswersWithoutBox();
    void errorRecorderShowsMessageBox();
    void inputBox_data();
    void inputBox();
    void timedLabelHidesAfterOwnTime();
    void blinkingLabelStaysVisible();
    void pleaseWaitShowsAndHides();
    void arabicLetters_data();
    void arabicLetters();
};

void TstMessages::cleanup()
{
    TLib::setMessageHook({});
    // Back to on, because the "switch off" row would otherwise change what later tests type.
    programSettings().KafoYeFlag = true;
}

void TstMessages::messageAnswers_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("act");
    QTest::addColumn<bool>("expected");
    // True comes back for Yes alone; No, Escape and everything in an Ok box give false.
    QTest::newRow("yes clicked") << int(IMsgButton::YesNo) << "yes" << true;
    QTest::newRow("no clicked") << int(IMsgButton::YesNo) << "no" << false;
    QTest::newRow("escape in yes/no") << int(IMsgButton::YesNo) << "escape" << false;
    QTest::newRow("enter on default yes") << int(IMsgButton::YesNo) << "enter" << true;
    // "no" clicks bitbtn1, which in an Ok box is the confirming button; the answer is still false,
    // as confirming is not a Yes.
    QTest::newRow("ok confirmed") << int(IMsgButton::Ok) << "no" << false;
    QTest::newRow("enter in ok box") << int(IMsgButton::Ok) << "enter" << false;
    QTest::newRow("escape in ok box") << int(IMsgButton::Ok) << "escape" << false;
}

void TstMessages::messageAnswers()
{
    QFETCH(int, buttons);
    QFETCH(QString, act);
    QFETCH(bool, expected);
    // The name filter makes the callback wait for the message box itself and not act on some other
    // modal window.
    uitest::whenModal(
        [act](QWidget *box) {
            if (act == QLatin1String("yes"))
                box->findChild<QPushButton *>(QStringLiteral("bitbtn2"))->click();
            else if (act == QLatin1String("no"))
                box->findChild<QPushButton *>(QStringLiteral("bitbtn1"))->click();
            else if (act == QLatin1String("escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::keyClick(box, Qt::Key_Return);
        },
        uitest::named(QStringLiteral("AMessageDlgForm")));
    // The button set travelled as an int through the data table and is cast back here.
    QCOMPARE(TLib::Message(QStringLiteral("آیا از حذف مطمئن هستید؟"), IMsgType::Warning, IMsgButton(buttons)),
             expected);
}

void TstMessages::messageShowsKindAndCaptions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("image");
    // The caption of bitbtn1, which serves as No in a yes/no box and as the confirming button in
    // an Ok box.
    QTest::addColumn<QString>("noCaption");
    QTest::addColumn<bool>("yesShown");
    // Captions are compared exactly, and they mix letter forms: "تاييد" has the Arabic yeh, "خیر"
    // the Persian one.
    QTest::newRow("error ok") << int(IMsgType::Error) << int(IMsgButton::Ok) << "ErrorImage"
                              << "تاييد" << false;
    QTest::newRow("warning yes/no") << int(IMsgType::Warning) << int(IMsgButton::YesNo) << "WarningImage"
                                    << "خیر" << true;
    QTest::newRow("information ok") << int(IMsgType::Information) << int(IMsgButton::Ok) << "InformationImage"
                                    << "تاييد" << false;
    // The image name is spelt as the dialog's object name is; correcting it here alone would make
    // the lookup fail.
    QTest::newRow("confirmation yes/no") << int(IMsgType::Confirmation) << int(IMsgButton::YesNo) << "ConfrimationImage"
                                         << "خیر" << true;
}

void TstMessages::messageShowsKindAndCaptions()
{
    QFETCH(int, type);
    QFETCH(int, buttons);
    QFETCH(QString, image);
    QFETCH(QString, noCaption);
    QFETCH(bool, yesShown);
    QString text, caption, yesCaption;
    bool imageFound = false, yesVisible = false, rtl = false;
    uitest::whenModal([&](QWidget *box) {
        text = box->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        imageFound = box->findChild<QLabel *>(image) != nullptr;
        caption = box->findChild<QPushButton *>(QStringLiteral("bitbtn1"))->text();
        auto *yes = box->findChild<QPushButton *>(QStringLiteral("bitbtn2"));
        // The Yes button exists in an Ok box too, but hidden. Its visibility has to be read while
        // the box is open, since after closing it would be false in every case.
        yesVisible = yes->isVisible();
        yesCaption = yes->text();
        rtl = box->layoutDirection() == Qt::RightToLeft;
        // Escape closes the box with either button set, so all rows can share it.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    TLib::Message(QStringLiteral("متن پیام"), IMsgType(type), IMsgButton(buttons));
    QCOMPARE(text, QStringLiteral("متن پیام"));
    QVERIFY(imageFound);
    QCOMPARE(caption, noCaption);
    QCOMPARE(yesVisible, yesShown);
    if (yesShown)
        QCOMPARE(yesCaption, QStringLiteral("بلي"));
    QVERIFY(rtl);
}

void TstMessages::pathInMessageKeepsItsDirection()
{
    QString text;
    uitest::whenModal([&](QWidget *box) {
        text = box->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    TLib::Message(QStringLiteral("برنامه پیدا نشد :\n/opt/velnora/Tools/AnyDesk"), IMsgType::Error, IMsgButton::Ok);
    // An isolated left-to-right island: the leading "/" stays at the path's start.
    QCOMPARE(text, QStringLiteral("برنامه پیدا نشد :\n\u2066/opt/velnora/Tools/AnyDesk\u2069"));
}

void TstMessages::carriageReturnBreaksTheLine()
{
    // A carriage return alone between two lines (the queued-message counts use one) breaks the line.
    QString text;
    uitest::whenModal([&](QWidget *box) {
        text = box->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // Covers both forms: the lone carriage return becomes one line break, and the "\r\n" pair also
    // becomes one, not two.
    TLib::Message(QStringLiteral("یک : 1") + QChar(13) + QStringLiteral("دو : 2\r\nسه"), IMsgType::Information,
                  IMsgButton::Ok);
    QCOMPARE(text, QStringLiteral("یک : 1\nدو : 2\nسه"));
}

void TstMessages::messageHookAnswersWithoutBox()
{
    QStringList asked;
    TLib::setMessageHook([&asked](const QString &m, IMsgType, IMsgButton) {
        asked << m;
        // Says yes to both questions, so the false for the Ok message must come from Message
        // itself and not from the hook.
        return true;
    });
    QVERIFY(TLib::Message(QStringLiteral("a"), IMsgType::Confirmation, IMsgButton::YesNo));
    QVERIFY(!TLib::Message(QStringLiteral("b"), IMsgType::Information, IMsgButton::Ok)); // Ok is never Yes
    QCOMPARE(asked, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

void TstMessages::errorRecorderShowsMessageBox()
{
    // Keeps the error log out of the real folder; QTemporaryDir deletes this one when the test
    // ends.
    QTemporaryDir dir;
    TLib::setErrorLogFolder(dir.path());
    TLib::installUiHooks();
    QString shown, buttonCaption;
    bool errorImage = false;
    // Armed before ErrorRecorder is called, because the box it opens blocks until Return is
    // pressed here.
    uitest::whenModal(
        [&](QWidget *box) {
            shown = box->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            errorImage = box->findChild<QLabel *>(QStringLiteral("ErrorImage")) != nullptr;
            buttonCaption = box->findChild<QPushButton *>(QStringLiteral("bitbtn1"))->text();
            QTest::keyClick(box, Qt::Key_Return);
        },
        uitest::named(QStringLiteral("AMessageDlgForm")));
    TLib::ErrorRecorder(std::runtime_error("disk full"));
    // Looks for the exception's text within the message, leaving room for other words around it.
    QVERIFY(shown.contains(QStringLiteral("disk full")));
    QVERIFY(errorImage);
    QCOMPARE(buttonCaption, QStringLiteral("تاييد"));
    // The display hook is global; clearing it keeps later errors in this run from opening a box.
    TLib::setErrorDisplayHook({});
}

void TstMessages::inputBox_data()
{
    QTest::addColumn<QString>("deflt");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("expected");
    // The result is 345 and not 12345, so the first key typed replaces the default shown.
    QTest::newRow("typed number confirmed") << "12"
                                            << "345" << true << "345";
    QTest::newRow("cancel keeps default") << "12"
                                          << "345" << false << "12";
    // The letter is dropped and the digits around it are kept: "4a5" ends as 45.
    QTest::newRow("letters are not typed") << ""
                                           << "4a5" << true << "45";
    QTest::newRow("non-numeric default, cancel") << "abc"
                                                 << "" << false << "abc";
    // The filter on typed keys does not apply to the default: "abc" is shown and handed back
    // unchanged.
    QTest::newRow("non-numeric default shown, confirmed") << "abc"
                                                          << "" << true << "abc";
    // Eleven nines are typed and nine remain: digits that would take the number above the range
    // are refused as they are typed.
    QTest::newRow("above range refused") << ""
                                         << "99999999999" << true << "999999999";
}

void TstMessages::inputBox()
{
    QFETCH(QString, deflt);
    QFETCH(QString, typed);
    QFETCH(bool, confirm);
    QFETCH(QString, expected);
    QString shown, caption;
    uitest::whenModal(
        [&](QWidget *box) {
            auto *edit = box->findChild<QLineEdit *>(QStringLiteral("RzNumericEdit1"));
            // Read before typing starts, so it holds the default as the box first showed it.
            shown = edit->text();
            caption = box->windowTitle();
            // An empty entry presses no key, which leaves the default in the field for the two
            // "abc" rows.
            if (!typed.isEmpty())
                QTest::keyClicks(edit, typed);
            if (confirm)
                box->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        },
        uitest::named(QStringLiteral("AInputBoxForm")));
    QCOMPARE(TLib::MyInputBox(QStringLiteral("عنوان"), QStringLiteral("تعداد"), deflt), expected);
    // The default must reach the field as given, also when it is not a number.
    QCOMPARE(shown, deflt);
    QCOMPARE(caption, QStringLiteral("عنوان"));
}

void TstMessages::timedLabelHidesAfterOwnTime()
{
    QWidget form;
    auto *row = new QHBoxLayout(&form);
    auto *label = new QLabel(&form);
    auto *button = new QPushButton(QStringLiteral("بازگشت"), &form);
    // The stretch gives the label all spare width, so the button would move if the hidden label
    // gave up its space.
    row->addWidget(label, 1);
    row->addWidget(button);
    form.resize(600, 60);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Taken once the window is exposed, when the layout has placed the button.
    const QRect place = button->geometry();
    // Starts the 150 ms period that later also ends the second text.
    TLib::InformationLabel(label, QStringLiteral("اطلاعات ذخیره شد."), TLib::clGreen, 150);
    QVERIFY(label->isVisible());
    QCOMPARE(label->palette().color(QPalette::WindowText), TLib::clGreen);
    QTest::qWait(50);
    // A second text within the first one's time: hidden when the first time runs out.
    TLib::InformationLabel(label, QStringLiteral("موارد قرمز شده را اصلاح کنید."), TLib::clRed, 3000);
    QCOMPARE(label->text(), QStringLiteral("موارد قرمز شده را اصلاح کنید."));
    QCOMPARE(label->palette().color(QPalette::WindowText), TLib::clRed);
    // The second text asked for 3000 ms, so vanishing within 1000 ms shows that the first text's
    // time ended it.
    QTRY_VERIFY_WITH_TIMEOUT(!label->isVisible(), 1000);
    // The button beside the hidden text stays where the user saw it.
    QCoreApplication::processEvents();
    QCOMPARE(button->geometry(), place);
}

void TstMessages::blinkingLabelStaysVisible()
{
    QWidget form;
    auto *label = new QLabel(&form);
    form.show();
    // The last argument's type picks the behaviour: a bool switches blinking, an int is a time in
    // milliseconds.
    TLib::InformationLabel(label, QStringLiteral("هشدار"), TLib::clRed, true);
    QVERIFY(label->isVisible());
    // The blink makes the text colour transparent and does not hide the label, so the label keeps
    // its place and stays visible throughout.
    QTRY_COMPARE_WITH_TIMEOUT(label->palette().color(QPalette::WindowText).alpha(), 0, 1500);
    QTRY_COMPARE_WITH_TIMEOUT(label->palette().color(QPalette::WindowText), TLib::clRed, 1500);
    // The steady form stops the blinking.
    TLib::InformationLabel(label, QString(), TLib::clBlack, false);
    // Gives a blink timer that was still running 700 ms to change the colour again before the
    // check.
    QTest::qWait(700);
    QCOMPARE(label->palette().color(QPalette::WindowText), TLib::clBlack);
    QVERIFY(label->isVisible());
}

void TstMessages::pleaseWaitShowsAndHides()
{
    QWidget main;
    main.setGeometry(0, 0, 900, 700);
    main.show();
    // Set before ShowPleaseWait, since the wait window is created under the main window and is
    // looked up there as its child.
    TLib::setMainWindow(&main);
    TLib::ShowPleaseWait();
    auto *wait = main.findChild<QWidget *>(QStringLiteral("PleasewaitForm"));
    QVERIFY(wait);
    QVERIFY(wait->isVisible());
    // The centre is that of the whole frame, title bar included.
    QCOMPARE(wait->geometry().center(), main.frameGeometry().center());
    QVERIFY(wait->findChildren<QLabel *>().size() == 2);
    TLib::HidePleaseWait();
    QVERIFY(!wait->isVisible());
    // The main window is a local here and cleanup does not reset this pointer, so it is cleared
    // before the window goes out of scope.
    TLib::setMainWindow(nullptr);
}

void TstMessages::arabicLetters_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("expected");
    // Persian yeh and keheh with an alef; the Arabic string below has yeh U+064A and kaf U+0643.
    // The alef is the same in both, so it shows that other letters pass unchanged.
    const QString persian = QString(QChar(0x06CC)) + QChar(0x06A9) + QChar(0x0627);
    const QString arabic = QString(QChar(0x064A)) + QChar(0x0643) + QChar(0x0627);
    QTest::newRow("switch on") << true << true << "form" << arabic;
    QTest::newRow("switch off") << false << true << "form" << persian;
    QTest::newRow("form without the switch") << true << false << "form" << persian;
    // A page is a child inside the form's window and gets the switch from it; a dialog is a window
    // of its own and must install it itself, as the last two rows show.
    QTest::newRow("page hosted in a window with it") << true << true << "page" << arabic;
    QTest::newRow("dialog of a window with it") << true << true << "dialog" << persian;
    QTest::newRow("dialog installing it") << true << false << "own dialog" << arabic;
}

void TstMessages::arabicLetters()
{
    QFETCH(bool, flag);
    QFETCH(bool, installed);
    QFETCH(QString, where);
    QFETCH(QString, expected);
    // Set before any key is sent; the switch works on letters as they are typed.
    programSettings().KafoYeFlag = flag;
    QWidget form;
    if (installed)
        TLib::installKafoYe(&form);
    else
        TLib::installKafoYe(nullptr); // filter present, but this form does not ask for it
    QWidget *holder = &form;
    if (where == QLatin1String("page"))
        holder = new QWidget(&form);
    else if (where != QLatin1String("form"))
        holder = new QDialog(&form); // its own window: the walk stops there
    if (where == QLatin1String("own dialog"))
        TLib::installKafoYe(holder);
    auto *edit = new QLineEdit(holder);
    form.show();
    for (QChar c : {QChar(0x06CC), QChar(0x06A9), QChar(0x0627)}) {
        // Key_unknown leaves the text as the only sign of which letter is typed, so the test does
        // not depend on a keyboard layout.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // Delivered at once and through the event filters, as a real key press would be.
        QCoreApplication::sendEvent(edit, &press);
    }
    QCOMPARE(edit->text(), expected);
}

// Needs only the class declaration, so the slot defined further down still runs with the others,
// in the order they are declared.
QTEST_MAIN(TstMessages)
// The ink's horizontal extent in rows [top, bottom) of image.
static std::pair<int, int> inkColumns(const QImage &image, int top, int bottom)
{
    // The top left pixel is taken as the background, so the image needs one plain colour behind
    // its letters.
    const QRgb paper = image.pixel(0, 0);
    // Starts out inverted: a band without ink returns {width, -1}, which the caller's right > left
    // check rejects.
    int left = image.width(), right = -1;
    // Rows outside the image are cut off, so a band that reaches past the edge is not read out of
    // bounds.
    for (int y = qMax(0, top); y < qMin(image.height(), bottom); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != paper) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    return {left, right};
}

// A line wrapped after a number, in a message of two lines, starts with its own first letter:
// "ارسال می شود" on the second line is as wide as the same words shown alone.
void TstMessages::wrappedLineAfterNumberKeepsItsFirstLetter()
{
    TAMessageDlgForm box(QStringLiteral("تمامی پیامک های انتخابی با خط  3000123456 ارسال می شود \nارسال شود؟"),
                         IMsgType::Information, IMsgButton::YesNo);
    QLabel *text = box.label();
    text->setParent(nullptr); // out of the box's layout, sized here
    // Without a parent the label is no longer deleted by the box, so this pointer takes over
    // ownership.
    const std::unique_ptr<QLabel> ownText(text);
    QPalette pal = text->palette();
    // A solid white background gives inkColumns the single paper colour it compares against.
    pal.setColor(QPalette::Window, Qt::white);
    text->setPalette(pal);
    text->setAutoFillBackground(true);
    const QFontMetrics fm(text->font());
    // Wide enough for the first line up to the number, too narrow for the next word.
    const int width = fm.horizontalAdvance(QStringLiteral("تمامی پیامک های انتخابی با خط  3000123456 ")) + 4;
    // The label wraps, so its height follows from the width; a smaller height would cut off the
    // second line.
    text->resize(width, text->heightForWidth(width));
    const QImage shot = text->grab().toImage();

    TAMessageDlgForm aloneBox(QStringLiteral("ارسال می شود"), IMsgType::Information, IMsgButton::Ok);
    QLabel *alone = aloneBox.label();
    alone->setParent(nullptr);
    const std::unique_ptr<QLabel> ownAlone(alone);
    // Same colours and same width as the wrapped label, so the two pictures differ only in their
    // text.
    alone->setPalette(pal);
    alone->setAutoFillBackground(true);
    alone->resize(width, alone->heightForWidth(width));
    const QImage reference = alone->grab().toImage();

    // The letters' middle band, clear of the lines' dots and tails.
    const int h = fm.height();
    // Middle third of the second text line, which starts at row h. With h = 30 this reads rows 40
    // to 49, and the reference below reads rows 10 to 19 of its single line.
    const auto [left, right] = inkColumns(shot, h + h / 3, 2 * h - h / 3);
    const auto [refLeft, refRight] = inkColumns(reference, h / 3, h - h / 3);
    // Fails when the band holds no ink, where two empty widths would otherwise match.
    QVERIFY(right > left);
    // Compares widths and not positions, so it does not matter where each line starts; a missing
    // first letter would make the wrapped line narrower than the reference.
    QVERIFY2(qAbs((right - left) - (refRight - refLeft)) <= 1,
             qPrintable(QStringLiteral("%1 vs %2").arg(right - left).arg(refRight - refLeft)));
}

#include "tst_messages.moc"
