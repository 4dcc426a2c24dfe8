#include "calendar/widgets/InvalidDateMessage.h"

#include <QApplication>
#include <QMessageBox>

namespace calendar {

namespace InvalidDateMessage {

namespace {

Handler &handler()
{
    static Handler h;
    return h;
}

} // namespace

void setHandler(Handler h)
{
    handler() = std::move(h);
}

void resetHandler()
{
    handler() = nullptr;
}

void Show(const QString &message)
{
    if (handler()) {
        handler()(message);
        return;
    }
    // No parent: the box stands centred on the screen, like the platform's plain message box.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), message, QMessageBox::Ok);
    box.exec();
}

} // namespace InvalidDateMessage

} // namespace calendar
