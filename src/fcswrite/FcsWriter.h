// Writes FCS files: fixtures for the tests, benchmarks, fuzz seeds and the bundled samples.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vembra::fcswrite {

/// One data set as it goes into a file. Keywords are written in order; the writer adds
/// "$BEGINDATA", "$ENDDATA", "$BEGINANALYSIS", "$ENDANALYSIS", "$BEGINSTEXT", "$ENDSTEXT"
/// and "$NEXTDATA" unless told not to.
struct DataSetPlan {
    std::vector<std::pair<std::string, std::string>> keywords;
    std::string data;
    std::string version = "FCS3.0";
    char delimiter = '/';
    bool escapeDelimiters = true;       ///< double a delimiter inside keywords and values
    bool closingDelimiter = true;       ///< end the TEXT segment with the delimiter
    bool offsetKeywords = true;         ///< write the segment keywords
    bool zeroHeaderDataOffsets = false; ///< write 0/0 as the header's DATA offsets
    std::string textPadding;            ///< bytes between the TEXT segment and the DATA segment
};

/// A header's 8-character number field: value right-aligned in blanks (longer when it needs more).
std::string Field8(int64_t value);

/// The bytes of a file holding the data sets in order, chained through "$NEXTDATA".
std::string BuildFile(const std::vector<DataSetPlan>& dataSets);

/// Writes bytes to path; throws std::runtime_error when it cannot.
void WriteFile(const std::string& path, const std::string& bytes);

/// A parameter of a generated data set.
struct Parameter {
    std::string name;
    int bits = 16;
    std::string range = "1024";
    std::string amplification = "0,0";
    std::string gain;     ///< empty: no $PnG keyword
    std::string dataType; ///< "I", "F" or "D" as $PnDATATYPE; empty: none
};

/// Keywords and DATA of a list-mode data set: dataType "I", "F", "D" or "A", byteOrder
/// "1,2,3,4" or "4,3,2,1", one row of values per event. A parameter's own dataType is
/// written as its $PnDATATYPE and stores its values in that type.
DataSetPlan ListModeDataSet(const std::string& dataType, const std::string& byteOrder,
                            const std::vector<Parameter>& parameters, const std::vector<std::vector<double>>& events);

/// Keywords of a list-mode data set of variable-width ASCII values ($PnB "*") for events
/// events, with data as its DATA segment byte for byte (the parameters' bits are unused).
DataSetPlan VariableAsciiDataSet(const std::vector<Parameter>& parameters, int64_t events, std::string data);

/// Appends value as an n-byte integer, least significant byte first unless bigEndian.
void AppendInteger(std::string& out, uint64_t value, int n, bool bigEndian);
/// Appends a 32-bit float.
void AppendFloat(std::string& out, float value, bool bigEndian);
/// Appends a 64-bit float.
void AppendDouble(std::string& out, double value, bool bigEndian);

} // namespace vembra::fcswrite
