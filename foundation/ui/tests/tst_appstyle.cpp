// The program's style in the right-to-left program.

#include "foundation/ui/widgets/AppStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

using namespace foundation;

class TstAppStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        AppStyle::install();
    }

    // The dialog's folder box shows its path as written, as it would in a left-to-right program.
    void leftToRightComboShowsItsTextAsWritten()
    {
        const auto shot = [](Qt::LayoutDirection program) {
            QApplication::setLayoutDirection(program);
            QComboBox box;
            box.setLayoutDirection(Qt::LeftToRight);
            box.addItem(QStringLiteral("/tmp/vd/Files"));
            box.resize(200, 30);
            return box.grab().toImage();
        };
        const QImage asWritten = shot(Qt::LeftToRight);
        QCOMPARE(shot(Qt::RightToLeft), asWritten);
    }

    // A memo the user may not change looks it, also when a screen switches it after showing it;
    // switched back it is white again, and typing into it still changes nothing.
    void readOnlyMemoLooksReadOnly()
    {
        QPlainTextEdit memo(QStringLiteral("متن"));
        memo.setReadOnly(true);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        const QColor window = memo.palette().color(QPalette::Window);
        QCOMPARE(memo.palette().color(QPalette::Base), window);
        QTest::keyClicks(memo.viewport(), QStringLiteral("abc"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("متن"));

        memo.setReadOnly(false);
        QCOMPARE(memo.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
        QVERIFY(memo.palette().color(QPalette::Base) != window);
        memo.setReadOnly(true);
        QCOMPARE(memo.palette().color(QPalette::Base), window);
    }
};

QTEST_MAIN(TstAppStyle)
#include "tst_appstyle.moc"
