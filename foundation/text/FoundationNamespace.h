#pragma once
// The foundation uses the calendar's names unqualified. TLib stays a global namespace, shared with
// the platform's file chooser (wrapped, every TLib:: would be ambiguous); the foundation's part of
// it uses the foundation's names unqualified.

namespace calendar {
}

namespace foundation {
using namespace ::calendar;
} // namespace foundation

namespace TLib {
using namespace ::foundation;
} // namespace TLib
