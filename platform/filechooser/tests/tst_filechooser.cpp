// The file and folder pickers in the right-to-left program: Qt's dialog comes up left to right,
// so paths read as written, under the caption given, and answers with what the user picked.

#include "platform/filechooser/FileChooser.h"

#include <QApplication>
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
    void initTestCase() { QApplication::setLayoutDirection(Qt::RightToLeft); }

    void pickerReadsLeftToRight_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("picked"); // relative to the folder shown; empty: cancelled
        QTest::newRow("open") << int(filechooser::ChooserKind::OpenFile) << QStringLiteral("photo.jpg");
        QTest::newRow("open cancelled") << int(filechooser::ChooserKind::OpenFile) << QString();
        QTest::newRow("save") << int(filechooser::ChooserKind::SaveFile) << QStringLiteral("list.xlsx");
        QTest::newRow("folder") << int(filechooser::ChooserKind::Folder) << QStringLiteral("backups");
    }

    void pickerReadsLeftToRight()
    {
        QFETCH(int, kind);
        QFETCH(QString, picked);
        const QString title = QStringLiteral("تصویر");
        QTemporaryDir dir;
        QFile photo(dir.filePath(QStringLiteral("photo.jpg")));
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("backups")));

        QWidget window;
        window.show();
        Qt::LayoutDirection shown = Qt::RightToLeft;
        QString caption;
        QTimer timer;
        timer.setInterval(20);
        connect(&timer, &QTimer::timeout, &window, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Tried again on each tick: a dialog still reading its folder may not take the pick yet.
            shown = dialog->layoutDirection();
            caption = dialog->windowTitle();
            if (picked.isEmpty()) {
                dialog->reject();
                return;
            }
            if (filechooser::ChooserKind(kind) == filechooser::ChooserKind::Folder)
                dialog->setDirectory(dir.filePath(picked)); // the user goes into the folder
            else                                            // and types a file's name
                dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(picked);
            static_cast<QDialog *>(dialog)->accept(); // as the accept button does
        });
        timer.start();
        QString answer;
        switch (filechooser::ChooserKind(kind)) {
        case filechooser::ChooserKind::OpenFile:
            answer = filechooser::chooseOpenFile(&window, dir.path(), QStringLiteral("JPEG Image File (*.jpg)"), title);
            break;
        case filechooser::ChooserKind::SaveFile:
            answer = filechooser::chooseSaveFile(&window, dir.path(), QStringLiteral("Excel file (*.xlsx)"), title);
            break;
        case filechooser::ChooserKind::Folder:
            answer = filechooser::chooseFolder(&window, dir.path());
            break;
        }
        QCOMPARE(shown, Qt::LeftToRight);
        if (filechooser::ChooserKind(kind) != filechooser::ChooserKind::Folder)
            QCOMPARE(caption, title);
        QCOMPARE(answer, picked.isEmpty() ? QString() : dir.filePath(picked));
    }
};

QTEST_MAIN(TstFileChooser)
#include "tst_filechooser.moc"
