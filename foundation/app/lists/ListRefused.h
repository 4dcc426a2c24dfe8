#pragma once
// A write the list screens refuse by themselves, before the database is asked: a key the program
// relies on, a group moved under itself, a group with sub-groups. Nothing is written or logged.

#include "foundation/text/FoundationNamespace.h"

#include <stdexcept>

namespace foundation {

class ListRefused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A row the list showed that another workstation deleted meanwhile: nothing was deleted or logged.
class ListRowGone : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace foundation
