#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setApplicationName(QStringLiteral("Velnora"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velnora"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
