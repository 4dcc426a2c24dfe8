/*
 * Holds one replaceable copy function in a local static: setCopy stores it, available tells
 * whether one is set, and run calls it on the caller's thread.
 */
#include "foundation/core/prj/CatalogueCopy.h"
#include "foundation/text/FoundationNamespace.h"

#include <stdexcept>

namespace foundation {

namespace CatalogueCopy {

namespace {

Copy &registered()
{
    static Copy copy;
    return copy;
}

} // namespace

void setCopy(Copy copy)
{
    registered() = std::move(copy);
}

bool available()
{
    return bool(registered());
}

void run()
{
    if (!registered())
        throw std::logic_error("no catalogue copy is registered");
    registered()();
}

} // namespace CatalogueCopy

} // namespace foundation
