// The parsed TEXT segment of a data set and its parameter table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vembra {

class TDataSet;

/// One parameter's description, taken from its $Pn keywords.
struct TPar {
    std::string Name;       ///< trimmed $PnN, or "nn" and the zero-based index
    int64_t Bits = 0;       ///< $PnB: bits per value (characters for ASCII data)
    int64_t Bytes = 0;      ///< bytes a byte-aligned value occupies
    int64_t Resolution = 0; ///< $PnR, the number of channels
    uint64_t Mask = ~0ull;  ///< low ceil(log2 Resolution) bits, for list-mode integers
    double Decades = 0.0;   ///< first number of $PnE
    double Intersection = 1.0; ///< second number of $PnE
    double Gain = 1.0;      ///< $PnG
};

/// The keywords and values of a TEXT segment in file order, and what the value decoder
/// and the report derive from them.
class TText {
public:
    /// Reads length bytes of TEXT from the data set's stream at its current position,
    /// derives the fields and sets the data set's VarLength and BitPacked flags.
    TText(TDataSet& dataSet, int64_t length);

    /// Number of keywords.
    int KeywordCount() const { return static_cast<int>(Keywords.size()); }
    /// The value of the first keyword equal to key regardless of letter case, blanks
    /// around the stored keyword ignored; empty when there is none.
    const std::string& GetValue(std::string_view key) const;
    /// GetValue(key) as an integer with blanks ignored; 0 when blank. Throws ConversionError.
    int64_t GetInt(std::string_view key) const;

    TDataSet* DataSet;
    std::vector<std::string> Keywords;
    std::vector<std::string> Values;
    char DataType = '\0';
    char Mode = '\0';
    int64_t TotalEvents = 0;
    int32_t ParCount = 0;
    std::vector<TPar> Pars;
    int32_t ByteOrder[8] = {};
    int32_t ByteOrderCount = 0;
    /// How many entries "$BYTEORD" itself listed (at most 8), before the extension to 8.
    int32_t ByteOrderGiven = 0;

private:
    void Parse(std::string_view segment);
    void IndexKeywords();
    void DeriveTypeModeAndCount();
    void DeriveByteOrder();
    void DeriveParameters();
    void DeriveBitPacking();
    std::string ParameterValue(int n, char letter) const;

    std::unordered_map<std::string, std::size_t> m_index;
};

} // namespace vembra
