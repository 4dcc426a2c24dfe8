// The program's style in the right-to-left program.

#include "foundation/ui/widgets/AppStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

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
};

QTEST_MAIN(TstAppStyle)
#include "tst_appstyle.moc"
