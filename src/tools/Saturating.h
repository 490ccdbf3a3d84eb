// 64-bit sums and products that stop at the limits instead of overflowing.
#pragma once

#include <cstdint>

namespace vembra {

/// a + b, or INT64_MAX / INT64_MIN when the sum leaves the 64-bit range.
inline int64_t SaturatingAdd(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b < 0 ? INT64_MIN : INT64_MAX;
    return sum;
}

/// a × b, or INT64_MAX / INT64_MIN when the product leaves the 64-bit range.
inline int64_t SaturatingMultiply(int64_t a, int64_t b)
{
    int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
    return product;
}

} // namespace vembra
