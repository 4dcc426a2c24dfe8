// Every small screen and box at the size it opens with: no button caption is wider than the room
// its button leaves for it, and no button of a right-to-left screen puts an icon beside its
// caption (the pair is drawn off-centre and the caption's last letter lands on the border).

#include "foundation/app/tests/ShellFixture.h"

#include "foundation/app/shared/MaximizeForm.h"
#include "foundation/app/shared/ReportOptionForm.h"
#include "foundation/app/shared/SamanehForm.h"
#include "foundation/app/startup/CheckUpdateForm.h"
#include "foundation/app/startup/FirstPasswordForm.h"
#include "foundation/ui/widgets/AppStyle.h"
#include "foundation/ui/widgets/InputBoxDialog.h"
#include "foundation/ui/widgets/MessageDialog.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

using namespace foundation;

using ScreenMaker = std::function<QWidget *()>;
// Test data travels through QVariant, so addColumn and QFETCH need this std::function type known
// to the meta-type system. The macro has to stay at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ScreenMaker)

namespace {

QString withoutMnemonic(QString caption)
{
    // A doubled ampersand is parked as \x01 before the single ones are removed, otherwise a
    // literal "&" would vanish too. "&Save" becomes "Save", and "A && B" becomes "A & B".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

// The width the button's style leaves for the caption.
int captionRoom(QAbstractButton *b)
{
    // Used by the last return only. With a button 90 px wide, a size hint of 80 and a text of 60,
    // the margins are 20 and the room is 70.
    const int textWidth = b->fontMetrics().horizontalAdvance(withoutMnemonic(b->text()));
    // Push buttons can ask the style for their contents rectangle. The option is filled by hand
    // because QPushButton's own initStyleOption is protected. Text, icon and the default flag are
    // copied since a style may take them into account.
    if (auto *push = qobject_cast<QPushButton *>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(push);
        opt.text = push->text();
        opt.icon = push->icon();
        opt.iconSize = push->iconSize();
        if (push->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
        int room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, push).width();
        // The contents rectangle covers icon and caption together, so the icon's width and a 4 px
        // gap come off: 100 px of contents with a 16 px icon leave 80.
        if (!push->icon().isNull())
            room -= push->iconSize().width() + 4;
        return room;
    }
    // Other buttons: the margins their style asks for around the caption at the preferred size.
    return b->width() - (b->sizeHint().width() - textWidth);
}

} // namespace

class TestCaptions : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<ShellFixture> m_shell;

private Q_SLOTS:
    // Direction, font and style are set before any widget exists, so each screen is laid out and
    // measured under the same settings. The fixture is built last for the same reason.
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        QApplication::setFont(QFont(QStringLiteral("Tahoma"), 9));
        AppStyle::install();
        m_shell = std::make_unique<ShellFixture>();
    }
    void cleanupTestCase() { m_shell.reset(); }

    // The rows hold functions that make the screens, not the screens themselves. Each widget is
    // thus created inside its own test run, and a failure in one row leaves no window behind for
    // the next.
    void captionsFitTheirButtons_data()
    {
        QTest::addColumn<ScreenMaker>("make");
        const QString longMessage = QStringLiteral("برنامه پشتیبانی از راه دور پیدا نشد :\n/opt/velnora/Tools/AnyDesk");
        // The text is captured by value because the function runs after this data method has
        // returned and its local string is gone.
        QTest::newRow("message, one button")
            << ScreenMaker([=] { return new TAMessageDlgForm(longMessage, IMsgType::Error, IMsgButton::Ok); });
        QTest::newRow("message, yes and no") << ScreenMaker([] {
            return new TAMessageDlgForm(QStringLiteral("آيا از اين كار اطمينان داريد"), IMsgType::Confirmation,
                                        IMsgButton::YesNo);
        });
        QTest::newRow("input box") << ScreenMaker([] {
            return new TAInputBoxForm(QStringLiteral("تعداد"), QStringLiteral("تعداد را وارد کنید :"),
                                      QStringLiteral("1"));
        });
        QTest::newRow("close question") << ScreenMaker([] { return TMainForm::closeQuestion(nullptr); });
        QTest::newRow("first password") << ScreenMaker([] { return new TFirstPasswordForm; });
        QTest::newRow("update") << ScreenMaker([] { return new TCheckUpdateForm; });
        QTest::newRow("SMS portals") << ScreenMaker([] { return new TSamanehForm; });
        QTest::newRow("report title") << ScreenMaker([] { return new TReportOptionForm(QString(), QString()); });
        QTest::newRow("picture viewer") << ScreenMaker([] {
            return new TMaximizeForm(
                MaximizeInput{QStringLiteral("Users"), QStringLiteral("Pic"), {{QStringLiteral("UserId"), 1}}, true});
        });
        // The login form is given its size hint explicitly, so its buttons are measured at the
        // form's preferred size.
        QTest::newRow("login") << ScreenMaker([] {
            auto *w = new TLoginForm;
            w->resize(w->sizeHint());
            return w;
        });
        QTest::newRow("main window") << ScreenMaker([] { return new TMainForm; });
    }
    void captionsFitTheirButtons()
    {
        QFETCH(ScreenMaker, make);
        std::unique_ptr<QWidget> screen(make());
        screen->show();
        // Button widths are read only after the window is exposed, when the layouts have given the
        // children their real geometry.
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        int checked = 0;
        for (QAbstractButton *b : screen->findChildren<QAbstractButton *>()) {
            // Hidden buttons may never have been laid out, and a button without text has no
            // caption to cut off, so both are skipped.
            if (!b->isVisible() || withoutMnemonic(b->text()).isEmpty())
                continue;
            ++checked;
            const QString caption = withoutMnemonic(b->text());
            const int width = b->fontMetrics().horizontalAdvance(caption);
            QVERIFY2(width <= captionRoom(b), qPrintable(QStringLiteral("\"%1\": %2 px of text, %3 px of room")
                                                             .arg(caption)
                                                             .arg(width)
                                                             .arg(captionRoom(b))));
            // The direction is asked of the button, not of the screen, so a button explicitly set
            // left-to-right may keep its icon.
            QVERIFY2(b->icon().isNull() || !b->isRightToLeft(), qPrintable(caption + QStringLiteral(": icon beside")));
        }
        // Without this count a screen whose captioned buttons were all hidden or missing would
        // pass with nothing measured.
        QVERIFY(checked > 0);
    }
};

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
