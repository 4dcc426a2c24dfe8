#pragma once
// The foundation's and the calendar's names, used unqualified throughout the library.

namespace calendar {
}
namespace foundation {
}

namespace casefiles {
using namespace ::foundation;
using namespace ::calendar;
} // namespace casefiles
