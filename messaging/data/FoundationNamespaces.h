#pragma once
// The foundation's and the calendar's names, used unqualified throughout the library.

namespace calendar {
}
namespace foundation {
}

namespace messaging {
using namespace ::foundation;
using namespace ::calendar;
} // namespace messaging
