// 64-bit sums, products and counts that stop at the limits instead of overflowing.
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

/// The largest count of values, each storageBits wide, that fit in bits; count when
/// each takes no room.
inline int64_t ValuesThatFit(int64_t bits, int64_t storageBits, int64_t count)
{
    if (storageBits <= 0)
        return count;
    const int64_t fit = (bits > 0 ? bits : 0) / storageBits;
    return fit < count ? fit : count;
}

} // namespace vembra
