/*
 * Tests membership and position in an arithmetic sequence of integers, and computes a remainder.
 * The index lookup goes through the membership test, which rejects a zero interval and guarantees
 * that the later division is exact.
 */
#include "app/services/geometry/IntExtensions.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "app/services/geometry/Int32Arithmetic.h"

namespace tessera {

namespace {

void RequireNonZero(std::int32_t value, const char* name) {
    if (value == 0) {
        throw std::invalid_argument(std::string(name) + " must not be 0");
    }
}

}  // namespace

// The difference n - start is taken in 64 bits, where it cannot overflow.
bool IntExtensions::IsInIntervalSequence(std::int32_t n, std::int32_t start, std::int32_t interval) {
    RequireNonZero(interval, "interval");
    return n >= start && (static_cast<std::int64_t>(n) - start) % interval == 0;
}

std::int32_t IntExtensions::GetIndexInIntervalSequence(std::int32_t n, std::int32_t start,
                                                       std::int32_t interval) {
    if (!IsInIntervalSequence(n, start, interval)) {
        return -1;
    }
    // For n 17, start 5 and interval 4, the difference 12 gives index 3.
    const std::int64_t index = (static_cast<std::int64_t>(n) - start) / interval;
    // With interval 1, going from the smallest integer to the largest gives 2^32 - 1, hence the
    // check before narrowing.
    if (index > std::numeric_limits<std::int32_t>::max() ||
        index < std::numeric_limits<std::int32_t>::min()) {
        throw std::out_of_range("index in the interval sequence exceeds 32 bits");
    }
    return static_cast<std::int32_t>(index);
}

std::int32_t IntExtensions::Mod(std::int32_t x, std::int32_t m) {
    RequireNonZero(m, "m");
    // The remainder takes the sign of x: -7 with m 3 gives -1, then 2 once m is added. In 64 bits,
    // the smallest integer with m -1 cannot overflow.
    const auto r = static_cast<std::int32_t>(static_cast<std::int64_t>(x) % m);
    return r < 0 ? int32::WrappingAdd(r, m) : r;
}

}  // namespace tessera
