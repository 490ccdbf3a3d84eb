// How one parameter's stored values are decoded, decided once per data set.
#include "fcs/ValueLayout.h"

#include "fcs/TText.h"

#include <algorithm>

namespace vembra {

int64_t ValueLayout::StorageBits() const
{
    switch (kind) {
    case ValueKind::Delimited:
        return 8; // at least its one character
    case ValueKind::Packed:
        return std::max<int64_t>(bits, 0);
    case ValueKind::Ascii:
        return bits > INT64_MAX / 8 ? INT64_MAX : std::max<int64_t>(bits, 0) * 8;
    default:
        return int64_t{bytes} * 8;
    }
}

namespace {

/// Target value byte of each stored byte for values of n bytes, from the "$BYTEORD" entries.
/// A descending order means most significant byte first and an ascending one least
/// significant first, whatever the value's width. Other orders apply entry by entry when
/// they list n entries or fewer (extended to 8 as read), or, for values narrower than the
/// list, by those entries that fit the value, kept in order. A stored byte that the order
/// sends beyond the value's width goes nowhere and so keeps its position: a value never
/// grows past the bytes it is stored in (six-byte values under a four-entry order).
void ByteTargets(const TText& text, int n, int8_t target[8])
{
    const int given = text.ByteOrderGiven();
    bool ascending = true;
    bool descending = true;
    for (int k = 0; k < given; ++k) {
        ascending = ascending && text.ByteOrder()[k] == k + 1;
        descending = descending && text.ByteOrder()[k] == given - k;
    }
    for (int k = 0; k < 8; ++k)
        target[k] = static_cast<int8_t>(k);
    if (given == 0 || n < 2 || ascending)
        return;
    if (descending) {
        for (int k = 0; k < n; ++k)
            target[k] = static_cast<int8_t>(n - 1 - k);
        return;
    }
    int placed = 0;
    for (int k = 0; k < 8 && placed < n; ++k) {
        const int entry = text.ByteOrder()[k];
        if (n < given && (k >= given || entry > n))
            continue;
        target[placed++] = static_cast<int8_t>(entry >= 1 && entry <= n ? entry - 1 : -1);
    }
}

ByteShuffle Classify(const int8_t target[8], int n)
{
    bool identity = true;
    bool reverse = true;
    for (int k = 0; k < n; ++k) {
        identity = identity && target[k] == k;
        reverse = reverse && target[k] == n - 1 - k;
    }
    return identity ? ByteShuffle::Identity : reverse ? ByteShuffle::Reverse : ByteShuffle::Permute;
}

FastPath FastPathOf(const ValueLayout& layout)
{
    const bool little = layout.shuffle == ByteShuffle::Identity;
    const bool big = layout.shuffle == ByteShuffle::Reverse;
    if (!little && !big)
        return FastPath::None;
    switch (layout.kind) {
    case ValueKind::Float32:
        return layout.bytes == 4 ? (little ? FastPath::Float32Little : FastPath::Float32Big) : FastPath::None;
    case ValueKind::Float64:
        return layout.bytes == 8 ? (little ? FastPath::Float64Little : FastPath::Float64Big) : FastPath::None;
    case ValueKind::Unsigned:
        if (layout.bytes == 1)
            return FastPath::Unsigned8;
        if (layout.bytes == 2)
            return little ? FastPath::Unsigned16Little : FastPath::Unsigned16Big;
        if (layout.bytes == 4)
            return little ? FastPath::Unsigned32Little : FastPath::Unsigned32Big;
        return FastPath::None;
    default:
        return FastPath::None;
    }
}

} // namespace

ValueLayout MakeValueLayout(const TText& text, const TPar& par, bool varLength, bool bitPacked)
{
    ValueLayout layout;
    if (varLength) {
        layout.kind = ValueKind::Delimited;
        return layout;
    }
    const char type = par.DataType;
    if (type != 'D' && type != 'F' && type != 'I') {
        layout.kind = ValueKind::Ascii;
        layout.bits = par.Bits;
        return layout;
    }
    layout.mask = (type == 'I' && text.Mode() == 'L') ? par.Mask : ~0ull;
    if (type == 'I' && bitPacked) {
        // Packed values are whole numbers read least significant bit first: no byte order.
        layout.kind = ValueKind::Packed;
        layout.bits = par.Bits;
        return layout;
    }
    layout.kind = type == 'D' ? ValueKind::Float64 : type == 'F' ? ValueKind::Float32 : ValueKind::Unsigned;
    layout.bytes = static_cast<int>(std::clamp<int64_t>(par.Bytes, 0, 8));
    ByteTargets(text, layout.bytes, layout.target);
    layout.shuffle = Classify(layout.target, layout.bytes);
    layout.fast = FastPathOf(layout);
    return layout;
}

} // namespace vembra
