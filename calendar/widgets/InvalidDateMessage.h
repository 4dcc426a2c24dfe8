#pragma once

#include <QString>

#include <functional>

namespace calendar {

// How the date controls tell the user that a date is not valid. By default a plain message box
// with only an OK button; the program or a test may put its own handler in its place.
namespace InvalidDateMessage {

using Handler = std::function<void(const QString &message)>;

void setHandler(Handler handler);
void resetHandler();
void Show(const QString &message);

} // namespace InvalidDateMessage

} // namespace calendar
