// The file and folder pickers in the right-to-left program: Qt's dialog comes up left to right,
// so paths read as written, and answers with what the user picked.

#include "foundation/ui/lib/FileChooser.h"
#include "foundation/ui/widgets/AppStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TstFileChooser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        AppStyle::install();
    }

    void pickerReadsLeftToRight_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("picked"); // relative to the folder shown; empty: cancelled
        QTest::newRow("open") << int(TLib::ChooserKind::OpenFile) << QStringLiteral("photo.jpg");
        QTest::newRow("open cancelled") << int(TLib::ChooserKind::OpenFile) << QString();
        QTest::newRow("save") << int(TLib::ChooserKind::SaveFile) << QStringLiteral("list.xlsx");
        QTest::newRow("folder") << int(TLib::ChooserKind::Folder) << QStringLiteral("backups");
    }

    void pickerReadsLeftToRight()
    {
        QFETCH(int, kind);
        QFETCH(QString, picked);
        QTemporaryDir dir;
        QFile photo(dir.filePath(QStringLiteral("photo.jpg")));
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("backups")));

        QWidget window;
        window.show();
        Qt::LayoutDirection shown = Qt::RightToLeft;
        QTimer timer;
        timer.setInterval(20);
        connect(&timer, &QTimer::timeout, &window, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Tried again on each tick: a dialog still reading its folder may not take the pick yet.
            shown = dialog->layoutDirection();
            if (picked.isEmpty()) {
                dialog->reject();
                return;
            }
            if (TLib::ChooserKind(kind) == TLib::ChooserKind::Folder)
                dialog->setDirectory(dir.filePath(picked)); // the user goes into the folder
            else                                            // and types a file's name
                dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(picked);
            static_cast<QDialog *>(dialog)->accept(); // as the accept button does
        });
        timer.start();
        QString answer;
        switch (TLib::ChooserKind(kind)) {
        case TLib::ChooserKind::OpenFile:
            answer = TLib::chooseOpenFile(&window, dir.path(), QStringLiteral("JPEG Image File (*.jpg)"));
            break;
        case TLib::ChooserKind::SaveFile:
            answer = TLib::chooseSaveFile(&window, dir.path(), QStringLiteral("Excel file (*.xlsx)"));
            break;
        case TLib::ChooserKind::Folder:
            answer = TLib::chooseFolder(&window, dir.path());
            break;
        }
        QCOMPARE(shown, Qt::LeftToRight);
        QCOMPARE(answer, picked.isEmpty() ? QString() : dir.filePath(picked));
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

QTEST_MAIN(TstFileChooser)
#include "tst_filechooser.moc"
