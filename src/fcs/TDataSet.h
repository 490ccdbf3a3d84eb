// One data set of a data file: its header, TEXT and the decoding of its values.
#pragma once

#include "fcs/THeader.h"
#include "fcs/TText.h"
#include "fcs/ValueLayout.h"
#include "fcs/WindowedFile.h"
#include "tools/Saturating.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace vembra {

/// A data set read at the file's position: the 58-byte header, the TEXT segment and
/// one value layout per parameter. Header and Text are absent when the signature failed
/// or the file ends before them.
class TDataSet {
public:
    /// Reads a data set header at stream.Position(); number is the data set's place in its
    /// chain, from 1. Without the "FCS"/"ACS" signature Header and Text stay absent.
    TDataSet(WindowedFile& stream, int number);

    /// Bytes of a data set's header: signature, blanks and three segments' offsets.
    static constexpr int64_t HeaderLength = 58;

    /// Why the data set cannot be read: its header or TEXT segment ends beyond the file's
    /// end (then Header and Text are absent); empty otherwise.
    const std::string& CutShort() const { return m_cutShort; }
    /// "$NEXTDATA" with blanks ignored; 0 when absent or blank.
    int64_t NextData() const;
    /// Positions the reader at the first byte of the DATA segment, where the values begin
    /// again (variable-width ones counted from the first).
    void SeekData()
    {
        m_stream->SeekTo(DataStart());
        m_delimitedRead = 0;
        m_valuesRanOut = false;
    }
    /// Absolute file offset of the DATA segment's first byte (saturating).
    int64_t DataStart() const;
    /// Bytes the data set holds from the DATA segment's first byte on, up to where the next
    /// data set begins or the file ends (never negative).
    int64_t BytesAvailable() const;
    /// Bytes from the data set's first byte up to where the next data set begins or the
    /// file ends (never negative).
    int64_t Extent() const;
    /// Ends the data set at offset when that lies before its end: where the next data set begins.
    void EndAt(int64_t offset) { m_end = std::min(m_end, offset); }
    /// Bits the file holds from the DATA segment on, as the reader now knows it (saturating).
    int64_t AvailableBits() const { return SaturatingMultiply(BytesAvailable(), 8); }
    /// Bits one list-mode event occupies (saturating).
    int64_t EventBits() const { return m_eventBits; }
    /// The number of parameters whose values take no room in the file (variable-length
    /// ASCII, or widths of zero bits).
    int WidthlessParameters() const { return m_widthless; }
    /// The events of the first count that the file, as the reader now knows it, holds in
    /// full: for variable-width values, all of them until a read finds the values ended.
    int64_t EventsWithinFile(int64_t count) const
    {
        if (m_valuesRanOut)
            return std::min(count, m_delimitedRead / std::max(ParCount(), 1));
        return ValuesThatFit(AvailableBits(), m_eventBits, count);
    }
    /// Whether a variable-width value was read after the DATA segment's last one: that
    /// value and those after it (read as 0) are none of the file's.
    bool ValuesRanOut() const { return m_valuesRanOut; }
    /// How many items that take no room in the file (values, or lines without values) the
    /// data set may declare: one per byte it holds. Such items cost a file nothing to
    /// declare, so without this bound a tiny file could demand gigabytes; a real file
    /// stores at least a byte for every value it declares.
    int64_t UnbackedAllowance() const { return Extent(); }
    /// The items that take no room in the file among those its declared events would
    /// write: the lines themselves when there are no parameters, else the values of the
    /// widthless parameters in the events the file holds.
    int64_t ListUnbacked() const;
    /// The next stored value, decoded with parameter i's layout (0 <= i < ParCount()).
    double ReadValue(int i);
    /// Decodes the next events list-mode events into values (events × ParCount()), exactly
    /// as ReadValue for every value in storage order would; whole runs of the window are
    /// decoded at once when every parameter shares one of the common layouts.
    void ReadEvents(double* values, int64_t events);
    /// The decoding layout of parameter i.
    const ValueLayout& Layout(int i) const { return m_layouts[static_cast<size_t>(i)]; }
    /// Number of parameters ("$PAR").
    int32_t ParCount() const { return m_text ? m_text->ParCount() : 0; }
    /// Number of events ("$TOT").
    int64_t TotalEvents() const
    {
        return m_eventsFromData >= 0 ? m_eventsFromData : m_text ? m_text->TotalEvents() : 0;
    }
    /// Whether a list-mode data set without "$TOT" took its event count from its DATA
    /// segment's length (TotalEvents): one event's fixed size into the segment's bytes.
    bool EventsFromDataLength() const { return m_eventsFromData >= 0; }
    /// Refuses with FormatError a data set that cannot be converted: one without "$PAR",
    /// which every version of the standard requires.
    void CheckConvertible() const;

    /// The reader the data set was read from (a back reference).
    WindowedFile* Stream() const { return m_stream; }
    /// The data set's place in its chain, from 1.
    int Number() const { return m_number; }
    /// The version digit of the signature ("FCS3" gives 3).
    int32_t Version() const { return m_version; }
    /// Absolute file offset of the data set's first byte.
    int64_t Offset() const { return m_offset; }
    /// The segment table; absent when the signature failed.
    const THeader* Header() const { return m_header.get(); }
    /// The parsed TEXT segment; absent when the signature failed.
    const TText* Text() const { return m_text.get(); }
    /// Whether some parameter's values are variable-width ASCII.
    bool VarLength() const { return m_varLength; }
    /// Whether values are read bit by bit.
    bool BitPacked() const { return m_bitPacked; }
    /// Offset just behind the data set: where the next data set begins, or the file's size.
    int64_t End() const { return m_end; }

private:
    WindowedFile* m_stream;
    int m_number = 1;
    int32_t m_version = 0;
    int64_t m_offset = 0;
    std::unique_ptr<THeader> m_header;
    std::unique_ptr<TText> m_text;
    std::string m_cutShort;
    bool m_varLength = false;
    bool m_bitPacked = false;
    int64_t m_end = 0;
    std::string EndsBeyondTheFile(const char* part, int64_t lastByte) const;
    double DecodeBytes(const ValueLayout& layout, const unsigned char* stored) const;
    double ReadValueSlow(const ValueLayout& layout);
    double ReadAscii(const ValueLayout& layout);
    double ReadDelimited();
    /// The next byte of the DATA segment, or −1 at its end.
    int NextDataByte();
    [[noreturn]] void ThrowDelimited(const std::string& what) const;

    /// The layout all parameters share, or FastPath::None.
    FastPath m_uniform = FastPath::None;
    int64_t m_eventBits = 0;
    int m_widthless = 0;
    int64_t m_eventsFromData = -1; ///< events counted from the DATA length, or −1
    std::vector<ValueLayout> m_layouts;
    std::string m_asciiField;
    /// Where variable-width values end: the DATA segment's end within the data set.
    int64_t m_delimitedEnd = 0;
    /// Variable-width values read so far, which place the next one in its event.
    int64_t m_delimitedRead = 0;
    /// Set when a variable-width value was read behind the last one the segment holds.
    bool m_valuesRanOut = false;
};

/// "File <name>: data set <n>", the start of every message about one data set.
std::string DataSetInMessage(const TDataSet& dataSet);

namespace detail {

inline uint64_t LoadLittle(const unsigned char* p, int n)
{
    uint64_t v = 0;
    std::memcpy(&v, p, static_cast<size_t>(n));
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap64(v) >> (64 - 8 * n);
    return v;
}

/// The stored bytes as an unsigned value of n bytes after the layout's byte order.
inline uint64_t Assemble(const ValueLayout& layout, const unsigned char* stored)
{
    const int n = layout.bytes;
    if (n == 0)
        return 0;
    const uint64_t v = LoadLittle(stored, n);
    switch (layout.shuffle) {
    case ByteShuffle::Identity:
        return v;
    case ByteShuffle::Reverse:
        return __builtin_bswap64(v) >> (64 - 8 * n);
    case ByteShuffle::Permute:
        break;
    }
    unsigned char value[8] = {};
    std::memcpy(value, stored, static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
        if (layout.target[k] >= 0)
            value[layout.target[k]] = stored[k];
    return LoadLittle(value, 8);
}

/// Decodes one of the common layouts from its stored bytes.
template <typename T, bool Big>
inline T LoadAs(const unsigned char* p)
{
    using Bits = std::conditional_t<
        sizeof(T) == 1, uint8_t,
        std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    Bits bits;
    std::memcpy(&bits, p, sizeof bits);
    if constexpr (Big == (std::endian::native == std::endian::little)) {
        if constexpr (sizeof(T) == 2)
            bits = __builtin_bswap16(bits);
        else if constexpr (sizeof(T) == 4)
            bits = __builtin_bswap32(bits);
        else if constexpr (sizeof(T) == 8)
            bits = __builtin_bswap64(bits);
    }
    return std::bit_cast<T>(bits);
}

} // namespace detail

inline double TDataSet::DecodeBytes(const ValueLayout& layout, const unsigned char* stored) const
{
    const uint64_t v = detail::Assemble(layout, stored);
    switch (layout.kind) {
    case ValueKind::Float32:
        return static_cast<double>(std::bit_cast<float>(static_cast<uint32_t>(v)));
    case ValueKind::Float64:
        return std::bit_cast<double>(v);
    default:
        return static_cast<double>(v & layout.mask);
    }
}

inline double TDataSet::ReadValue(int i)
{
    const ValueLayout& layout = m_layouts[static_cast<size_t>(i)];
    if (layout.fast != FastPath::None) {
        const unsigned char* p = m_stream->TakeBytes(layout.bytes);
        if (p) {
            using detail::LoadAs;
            switch (layout.fast) {
            case FastPath::Float32Little:
                return LoadAs<float, false>(p);
            case FastPath::Float32Big:
                return LoadAs<float, true>(p);
            case FastPath::Float64Little:
                return LoadAs<double, false>(p);
            case FastPath::Float64Big:
                return LoadAs<double, true>(p);
            case FastPath::Unsigned8:
                return static_cast<double>(*p & layout.mask);
            case FastPath::Unsigned16Little:
                return static_cast<double>(LoadAs<uint16_t, false>(p) & layout.mask);
            case FastPath::Unsigned16Big:
                return static_cast<double>(LoadAs<uint16_t, true>(p) & layout.mask);
            case FastPath::Unsigned32Little:
                return static_cast<double>(LoadAs<uint32_t, false>(p) & layout.mask);
            case FastPath::Unsigned32Big:
                return static_cast<double>(LoadAs<uint32_t, true>(p) & layout.mask);
            case FastPath::None:
                break;
            }
        }
        return ReadValueSlow(layout);
    }
    switch (layout.kind) {
    case ValueKind::Float32:
    case ValueKind::Float64:
    case ValueKind::Unsigned:
        if (const unsigned char* stored = m_stream->TakeBytes(layout.bytes))
            return DecodeBytes(layout, stored);
        return ReadValueSlow(layout);
    case ValueKind::Packed:
        return static_cast<double>(m_stream->ReadBits(layout.bits) & layout.mask);
    case ValueKind::Ascii:
        return ReadAscii(layout);
    case ValueKind::Delimited:
        break;
    }
    return ReadDelimited();
}

} // namespace vembra
