// Writes FCS files: fixtures for the tests, benchmarks, fuzz seeds and the bundled samples.
#include "fcswrite/FcsWriter.h"

#include "platform/FileSystemPath.h"

#include <bit>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace vembra::fcswrite {

// Turns plans of data sets into the bytes of an FCS file and writes such bytes to disk.
// ListModeDataSet and VariableAsciiDataSet fill a plan with keywords and DATA; BuildFile lays each
// plan out as header, TEXT, padding and DATA and joins the results. Offsets count from the start
// of their own data set, so a finished one can be appended unchanged. TEXT names numbers that
// depend on its own length, which is why DataSetBytes and BuildFile both rebuild until those
// numbers settle.
std::string Field8(int64_t value)
{
    char field[32];
    std::snprintf(field, sizeof field, "%8lld", static_cast<long long>(value));
    return field;
}

namespace {

// The version field's 10 characters and six offset fields of 8: 10 + 6 * 8 = 58. The sum holds
// while each offset has at most 8 digits.
constexpr int64_t HeaderSize = 58;

// With delimiter '/', "a/b" becomes "a//b"; without escape the text passes unchanged.
std::string Escaped(const std::string& text, char delimiter, bool escape)
{
    std::string out;
    for (char c : text) {
        out += c;
        if (escape && c == delimiter)
            out += c;
    }
    return out;
}

/// TEXT of a data set whose segments start at the given offsets (relative to its start).
std::string TextSegment(const DataSetPlan& plan, int64_t dataFirst, int64_t dataLast, int64_t next)
{
    const char d = plan.delimiter;
    std::string text(1, d);
    // Each call leaves text ending in a delimiter, so the next key follows directly: "$PAR" and
    // "2" after the opening '/' give "/$PAR/2/".
    auto add = [&](const std::string& key, const std::string& value) {
        text += Escaped(key, d, plan.escapeDelimiters) + d + Escaped(value, d, plan.escapeDelimiters) + d;
    };
    if (plan.offsetKeywords) {
        add("$BEGINANALYSIS", "0");
        add("$ENDANALYSIS", "0");
        add("$BEGINSTEXT", "0");
        add("$ENDSTEXT", "0");
        add("$BEGINDATA", std::to_string(dataFirst));
        add("$ENDDATA", std::to_string(dataLast));
        add("$NEXTDATA", std::to_string(next));
    }
    for (const auto& [key, value] : plan.keywords)
        add(key, value);
    if (!plan.closingDelimiter)
        text.pop_back();
    return text;
}

// Cuts to 6 characters, then pads to the field's 10: "FCS3.0" is followed by four blanks.
std::string Version(const std::string& version)
{
    std::string field = version.substr(0, 6);
    field.resize(10, ' ');
    return field;
}

/// The bytes of one data set; next is the distance to the following one, or 0.
std::string DataSetBytes(const DataSetPlan& plan, int64_t next)
{
    // The TEXT length depends on the offsets it names: iterate until they settle.
    std::string text;
    int64_t dataFirst = 0;
    for (int round = 0; round < 8; ++round) {
        // Last offsets are inclusive, hence the - 1: a TEXT of 100 bytes spans 58 to 157, and
        // without padding 20 bytes of DATA span 158 to 177. Empty DATA ends one below its first
        // offset.
        const int64_t textLast = HeaderSize + static_cast<int64_t>(text.size()) - 1;
        dataFirst = textLast + 1 + static_cast<int64_t>(plan.textPadding.size());
        const int64_t dataLast = dataFirst + static_cast<int64_t>(plan.data.size()) - 1;
        const std::string again = TextSegment(plan, dataFirst, dataLast, next);
        // An unchanged text means dataFirst was computed from this very length, so the header and
        // the keywords name the same offsets.
        if (again == text)
            break;
        text = again;
    }
    const int64_t textLast = HeaderSize + static_cast<int64_t>(text.size()) - 1;
    const int64_t dataLast = dataFirst + static_cast<int64_t>(plan.data.size()) - 1;
    std::string header = Version(plan.version) + Field8(HeaderSize) + Field8(textLast);
    // Zeros here leave $BEGINDATA and $ENDDATA, when written, as the only record of where DATA
    // lies. The last two fields are the ANALYSIS offsets, 0 as no such segment is written.
    header += plan.zeroHeaderDataOffsets ? Field8(0) + Field8(0) : Field8(dataFirst) + Field8(dataLast);
    header += Field8(0) + Field8(0);
    return header + text + plan.textPadding + plan.data;
}

} // namespace

std::string BuildFile(const std::vector<DataSetPlan>& dataSets)
{
    std::string file;
    for (std::size_t i = 0; i < dataSets.size(); ++i) {
        const bool last = i + 1 == dataSets.size();
        // The distance to the next data set is this one's size, which depends on the
        // digits of that distance: settle it by iteration as well.
        int64_t next = 0;
        std::string bytes = DataSetBytes(dataSets[i], 0);
        // If 998 bytes result with "0" and only this number's digits matter, naming 998 gives 1000
        // bytes, naming 1000 gives 1001, and naming 1001 leaves the size alone. The last data set
        // skips the loop and keeps 0, which ends the chain.
        while (!last && next != static_cast<int64_t>(bytes.size())) {
            next = static_cast<int64_t>(bytes.size());
            bytes = DataSetBytes(dataSets[i], next);
        }
        file += bytes;
    }
    return file;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(FileSystemPath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state that the write keeps, so this one test
    // covers both.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void AppendInteger(std::string& out, uint64_t value, int n, bool bigEndian)
{
    for (int k = 0; k < n; ++k) {
        // For 0x0102 in 2 bytes, big-endian order shifts by 8 then 0 and gives 01 02;
        // little-endian gives 02 01. Shifting a 64-bit value by 64 or more is undefined, so bytes
        // beyond the eighth are written as zeros.
        const int shift = 8 * (bigEndian ? n - 1 - k : k);
        out += static_cast<char>(shift < 64 ? (value >> shift) & 0xFF : 0);
    }
}

void AppendFloat(std::string& out, float value, bool bigEndian)
{
    AppendInteger(out, std::bit_cast<uint32_t>(value), 4, bigEndian);
}

void AppendDouble(std::string& out, double value, bool bigEndian)
{
    AppendInteger(out, std::bit_cast<uint64_t>(value), 8, bigEndian);
}

namespace {

/// The list-mode keywords of the parameters; width gives each one's $PnB.
DataSetPlan ListModeKeywords(const std::string& dataType, const std::string& byteOrder,
                             const std::vector<Parameter>& parameters, int64_t events,
                             std::string (*width)(const Parameter&))
{
    DataSetPlan plan;
    plan.keywords = {{"$BYTEORD", byteOrder},
                     {"$DATATYPE", dataType},
                     {"$MODE", "L"},
                     {"$PAR", std::to_string(parameters.size())},
                     {"$TOT", std::to_string(events)}};
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Parameter& p = parameters[i];
        const std::string n = "$P" + std::to_string(i + 1);
        plan.keywords.push_back({n + "N", p.name});
        plan.keywords.push_back({n + "B", width(p)});
        plan.keywords.push_back({n + "R", p.range});
        plan.keywords.push_back({n + "E", p.amplification});
        if (!p.gain.empty())
            plan.keywords.push_back({n + "G", p.gain});
        if (!p.dataType.empty())
            plan.keywords.push_back({n + "DATATYPE", p.dataType});
    }
    return plan;
}

// The meaning of bits depends on the type: ignored for "F" and "D", a character count for "A" (42
// in 5 gives three blanks and "42"), and otherwise a bit count divided down to whole bytes.
void AppendValue(std::string& out, double v, const std::string& dataType, int bits, bool big)
{
    if (dataType == "F")
        AppendFloat(out, static_cast<float>(v), big);
    else if (dataType == "D")
        AppendDouble(out, v, big);
    else if (dataType == "A") {
        char field[64];
        std::snprintf(field, sizeof field, "%*lld", bits, static_cast<long long>(v));
        out += field;
    } else
        AppendInteger(out, static_cast<uint64_t>(v), bits / 8, big);
}

} // namespace

DataSetPlan ListModeDataSet(const std::string& dataType, const std::string& byteOrder,
                            const std::vector<Parameter>& parameters, const std::vector<std::vector<double>>& events)
{
    DataSetPlan plan = ListModeKeywords(dataType, byteOrder, parameters, static_cast<int64_t>(events.size()),
                                        [](const Parameter& p) { return std::to_string(p.bits); });
    // Only the first character decides, for integers and floats alike; byteOrder must not be
    // empty.
    const bool big = byteOrder.front() != '1';
    for (const auto& event : events)
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const Parameter& p = parameters[i];
            // A row shorter than parameters makes at() throw std::out_of_range; values beyond the
            // last parameter are ignored.
            AppendValue(plan.data, event.at(i), p.dataType.empty() ? dataType : p.dataType, p.bits, big);
        }
    return plan;
}

// The event count goes into $TOT as given and is not compared with data.
DataSetPlan VariableAsciiDataSet(const std::vector<Parameter>& parameters, int64_t events, std::string data)
{
    DataSetPlan plan =
        ListModeKeywords("A", "1,2,3,4", parameters, events, [](const Parameter&) { return std::string("*"); });
    plan.data = std::move(data);
    return plan;
}

} // namespace vembra::fcswrite
