// The Rostavel program body: the engine file beside the database, then the one window.
#include "platform/fonts/PersianFonts.h"
#include "scripteditor/data/ProgramFiles.h"
#include "scripteditor/ui/Unit1.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

using namespace rostavel;

// Sets up the application first, with layout direction, Persian texts for Qt's own dialogs and
// fonts, so that the window is built under these settings. The engine file is written before
// TForm1 receives the same folder.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rostavel"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // installTranslator does not take ownership, so the translator lives in main until exec
    // returns.
    QTranslator qtPersian;
    if (qtPersian.load(QStringLiteral("qtbase_fa"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtPersian);
    fonts::installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("Tahoma"), 9));

    const QString folder = ProgramFiles::folder();
    ProgramFiles::writeEngineFile(folder);
    TForm1 form(folder);
    form.show();
    return app.exec();
}
