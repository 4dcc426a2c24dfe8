#pragma once
// The foundation uses the calendar's names unqualified; its TLib functions sit inside it
// (foundation::TLib) and so see both without a directive of their own.

namespace calendar {
}

namespace foundation {
using namespace ::calendar;
} // namespace foundation
