// Fuzz target: arbitrary bytes as the TEXT segment of a data set, with its lookups.
#include "FuzzSupport.h"

#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"
#include "tools/Convert.h"
#include "tools/Errors.h"

#include <unordered_map>

namespace {

using namespace vembra;
using fcswrite::Field8;

/// A data set header naming the whole input as its TEXT segment and no DATA.
std::string FileAround(std::string_view text)
{
    return "FCS3.0    " + Field8(58) + Field8(57 + static_cast<int64_t>(text.size())) + Field8(0) + Field8(0) +
           Field8(0) + Field8(0) + std::string(text);
}

std::string Normalized(std::string_view keyword)
{
    return UpperAscii(TrimBlanks(keyword));
}

/// GetValue finds the first keyword of each spelling; GetInt agrees with the integer grammar.
void CheckLookups(const TText& text)
{
    fuzz::Require(text.Values().size() == text.Keywords().size() || text.Values().size() == text.Keywords().size() + 1,
                  "one value per keyword, at most one more");
    std::unordered_map<std::string, std::size_t> firstOf;
    for (std::size_t i = 0; i < text.Keywords().size(); ++i) {
        const std::string key = Normalized(text.Keywords()[i]);
        const std::size_t first = firstOf.try_emplace(key, i).first->second;
        const std::string_view value = text.GetValue(key);
        fuzz::Require(value.data() == text.Values()[first].data() && value.size() == text.Values()[first].size(),
                      "GetValue returns the first keyword's value");
        try {
            const int64_t number = text.GetInt(key);
            const std::string_view trimmed = TrimBlanks(value);
            fuzz::Require(trimmed.empty() ? number == 0 : ParseInteger(trimmed) == number,
                          "GetInt follows the grammar");
        } catch (const ConversionError&) {
            fuzz::Require(!ParseInteger(TrimBlanks(value)), "GetInt refuses only what does not convert");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1000000)
        return 0; // longer TEXT adds time, not paths
    const std::string& path = fuzz::InputFile(FileAround(fuzz::AsText(data, size)));
    SilentSink messages;
    try {
        TFCStream stream(path, messages);
        const TText& text = *stream.DataSets().at(0)->Text();
        fuzz::Require(text.ParCount() >= 0 && text.Pars().size() == static_cast<std::size_t>(text.ParCount()),
                      "one parameter description per parameter");
        CheckLookups(text);
    } catch (const VembraError&) {
        // A keyword that does not convert ends the construction: expected.
    }
    return 0;
}
