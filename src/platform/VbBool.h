#pragma once
#include <cstdint>

// Booleans that cross the system's interfaces are 16-bit with true = -1;
// a test for true compares with -1, so 1 counts as false.
using VbBool = std::int16_t;
inline constexpr VbBool vbTrue = -1;
inline constexpr VbBool vbFalse = 0;
inline constexpr bool isVbTrue(VbBool v) { return v == vbTrue; }
