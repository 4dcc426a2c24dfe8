#pragma once

namespace TLib {
} // namespace TLib
