// How one parameter's stored values are decoded, decided once per data set.
#pragma once

#include <cstdint>

namespace vembra {

class TText;
struct TPar;

/// The kind of read and interpretation a stored value needs.
enum class ValueKind : uint8_t {
    Delimited, ///< variable-width ASCII: a number up to the next run of separators
    Float32,   ///< IEEE single in the first 4 bytes of the reordered value
    Float64,   ///< IEEE double
    Unsigned,  ///< byte-aligned unsigned integer of Bytes bytes (1 to 8)
    Packed,    ///< Bits bits read least significant first, no byte order
    Ascii,     ///< Bits characters holding a decimal integer
};

/// Where the stored bytes of a value go.
enum class ByteShuffle : uint8_t {
    Identity, ///< first stored byte least significant
    Reverse,  ///< first stored byte most significant
    Permute,  ///< any other order, through Target
};

/// The common byte-aligned layouts, decoded without any per-value branching on width.
enum class FastPath : uint8_t {
    None,
    Float32Little,
    Float32Big,
    Float64Little,
    Float64Big,
    Unsigned8,
    Unsigned16Little,
    Unsigned16Big,
    Unsigned32Little,
    Unsigned32Big,
};

/// Everything ReadValue needs about one parameter.
struct ValueLayout {
    ValueKind kind = ValueKind::Delimited;
    FastPath fast = FastPath::None;
    ByteShuffle shuffle = ByteShuffle::Identity;
    int bytes = 0;         ///< bytes read for a byte-aligned value (0 to 8)
    int64_t bits = 0;      ///< bits (Packed) or characters (Ascii) per value
    uint64_t mask = ~0ull; ///< list-mode integer mask; all ones when none applies
    int8_t target[8] = {}; ///< Permute: value byte that stored byte k goes to, −1 nowhere

    /// Bits that one stored value occupies in the DATA segment; for variable-width values,
    /// which have no fixed width, the 8 bits of the one character each holds at least, so
    /// that a data set never declares more of them than its bytes can hold.
    int64_t StorageBits() const;
};

/// The layout of parameter par of a data set whose TEXT is text and whose flags are given.
ValueLayout MakeValueLayout(const TText& text, const TPar& par, bool varLength, bool bitPacked);

} // namespace vembra
