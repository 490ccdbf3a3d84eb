// The parsed TEXT segment of a data set and its parameter table.
#pragma once

#include "fcs/KeywordIndex.h"
#include "fcs/THeader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vembra {

/// One parameter's description, taken from its $Pn keywords.
struct TPar {
    std::string Name;          ///< trimmed $PnN, or "nn" and the zero-based index
    int64_t Bits = 0;          ///< $PnB: bits per value (characters for ASCII data)
    int64_t Bytes = 0;         ///< bytes a byte-aligned value occupies
    int64_t Resolution = 0;    ///< $PnR, the number of channels
    uint64_t Mask = ~0ull;     ///< low ceil(log2 Resolution) bits, for list-mode integers
    double Decades = 0.0;      ///< first number of $PnE
    double Intersection = 1.0; ///< second number of $PnE
    double Gain = 1.0;         ///< $PnG
    /// The data type its values are stored in: $PnDATATYPE (I, F or D) where the data set's
    /// own type is binary, otherwise the data set's "$DATATYPE".
    char DataType = '\0';
};

/// What a TEXT parse needs beyond the segment's bytes: the names its messages give.
struct TextSource {
    const std::string& FileName; ///< the data file, for messages
    int DataSetNumber = 1;       ///< the data set's number in its chain, from 1
};

/// The keywords and values of a TEXT segment in file order, and what the value decoder
/// and the report derive from them. Keywords and values are views into the one copy of
/// the segment the object keeps, so it is neither copied nor moved.
class TText {
public:
    /// Parses the segment's bytes and derives the fields, the DATA segment as settled
    /// against "$BEGINDATA"/"$ENDDATA" and the VarLength and BitPacked flags from them and
    /// the data set's header. A segment of more than MaxKeywords keywords is refused with
    /// a FormatError.
    TText(std::string segment, const THeader& header, const TextSource& source);
    TText(const TText&) = delete;
    TText& operator=(const TText&) = delete;

    /// More keywords than any real file approaches: such a segment is a hostile file.
    static constexpr std::size_t MaxKeywords = 1000000;
    /// More parameters than any real file approaches (they have a few thousand at most):
    /// the parameter table of such a data set would outgrow the file many times over.
    static constexpr int64_t MaxParameters = 100000;

    /// Number of keywords.
    int KeywordCount() const { return static_cast<int>(m_keywords.size()); }
    /// The value of the first keyword equal to key regardless of letter case, blanks
    /// around the stored keyword ignored; empty when there is none. A view that lives as
    /// long as this object.
    std::string_view GetValue(std::string_view key) const;
    /// The position of the keyword whose value GetValue(key) returns, or -1.
    int64_t FindKeyword(std::string_view key) const { return m_index.Find(key); }
    /// GetValue(key) as an integer with blanks ignored; 0 when blank. Throws ConversionError.
    int64_t GetInt(std::string_view key) const;

    /// The DATA segment as the header and the keywords settle it.
    const TSegment& DataSegment() const { return m_dataSegment; }
    /// Whether a parameter's values are variable-width ASCII ("$PnB" "*").
    bool VarLength() const { return m_varLength; }
    /// Whether values are read bit by bit: some width is not whole bytes and the DATA
    /// segment is too short for byte-aligned values.
    bool BitPacked() const { return m_bitPacked; }

    /// The keywords in file order, views into the kept segment.
    const std::vector<std::string_view>& Keywords() const { return m_keywords; }
    /// The values in file order, views into the kept segment; one more than the
    /// keywords when the segment ends on a value without its keyword.
    const std::vector<std::string_view>& Values() const { return m_values; }
    /// First letter of "$DATATYPE" in upper case, NUL when absent.
    char DataType() const { return m_dataType; }
    /// First letter of "$MODE" in upper case, NUL when absent or without a data type.
    char Mode() const { return m_mode; }
    /// "$TOT", 0 when blank.
    int64_t TotalEvents() const { return m_totalEvents; }
    /// "$PAR" when the data type and mode are given, else 0.
    int32_t ParCount() const { return m_parCount; }
    /// The parameter table, ParCount() entries.
    const std::vector<TPar>& Pars() const { return m_pars; }
    /// "$BYTEORD" as 1-based byte positions, extended to 8 entries.
    const int32_t (&ByteOrder() const)[8] { return m_byteOrder; }
    /// Entries of ByteOrder() in use: 0 when "$BYTEORD" is empty, else 8.
    int32_t ByteOrderCount() const { return m_byteOrderCount; }
    /// How many entries "$BYTEORD" itself listed (at most 8), before the extension to 8.
    int32_t ByteOrderGiven() const { return m_byteOrderGiven; }

private:
    std::vector<std::string_view> m_keywords; ///< views into the kept segment
    std::vector<std::string_view> m_values;   ///< views into the kept segment
    char m_dataType = '\0';
    char m_mode = '\0';
    int64_t m_totalEvents = 0;
    int32_t m_parCount = 0;
    std::vector<TPar> m_pars;
    int32_t m_byteOrder[8] = {};
    int32_t m_byteOrderCount = 0;
    int32_t m_byteOrderGiven = 0;

    void Parse();
    void ReserveTokens(char delimiter);
    [[noreturn]] void ThrowTooManyKeywords() const;
    void DeriveTypeModeAndCount();
    void DeriveByteOrder();
    void DeriveParameters();
    void DeriveBitPacking(int64_t dataLength);
    std::string_view ParameterValue(int n, char letter) const;

    /// The segment as read; the parse stores each token unescaped over the bytes it came from.
    std::string m_segment;
    KeywordIndex m_index;
    std::string m_fileName;
    int m_dataSetNumber = 1;
    TSegment m_dataSegment;
    bool m_varLength = false;
    bool m_bitPacked = false;
};

} // namespace vembra
