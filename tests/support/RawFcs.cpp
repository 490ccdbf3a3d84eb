// Hand-made data sets: headers naming exactly the TEXT and DATA bytes given.
#include "support/RawFcs.h"

namespace vembra::test {

// Builds FCS bytes by plain concatenation, so tests can give offsets that disagree with the
// content. The header is 10 characters of version and blanks plus six 8-character fields, 58
// bytes, and the other builders count on that length.
std::string SegmentHeader(int64_t textFirst, int64_t textLast, int64_t dataFirst, int64_t dataLast,
                          int64_t analysisFirst, int64_t analysisLast)
{
    return "FCS3.0    " + Field8(textFirst) + Field8(textLast) + Field8(dataFirst) + Field8(dataLast) +
           Field8(analysisFirst) + Field8(analysisLast);
}

std::string RawDataSet(const std::string& text, const std::string& data, int64_t dataFirst, int64_t dataLast)
{
    // Last offsets are inclusive: 100 bytes of TEXT end at 157, and DATA then starts at 158.
    const int64_t textLast = 58 + static_cast<int64_t>(text.size()) - 1;
    const int64_t first = dataFirst >= 0 ? dataFirst : textLast + 1;
    const int64_t last = dataLast >= 0 ? dataLast : first + static_cast<int64_t>(data.size()) - 1;
    return SegmentHeader(58, textLast, first, last) + text + data;
}

std::string RawHeader(const std::string& signature, const std::string& fields)
{
    return signature + "3.0    " + fields;
}

std::string HeadersSharingOneText(int count, const std::string& text)
{
    std::string file;
    for (int k = 0; k < count; ++k) {
        // Offsets count from each header's own start. With three headers they are 174, 116 and 58,
        // all reaching file position 174.
        const int64_t first = int64_t{58} * (count - k);
        file += SegmentHeader(first, first + static_cast<int64_t>(text.size()) - 1, 0, 0);
    }
    return file + text;
}

} // namespace vembra::test
