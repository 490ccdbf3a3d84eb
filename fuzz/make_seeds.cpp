// Writes the seed corpus of the fuzz targets, made by the project's own FCS writer.
#include "fcswrite/FcsWriter.h"
#include "fcswrite/SampleFiles.h"

#include <cstdio>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace vembra::fcswrite;

using Keywords = std::vector<std::pair<std::string, std::string>>;

// Builds small FCS files of differing data layouts and writes them, with other inputs, into the
// folders stream, text, convert and settings under the given root. Plans from WithKeywords or
// ListModeDataSet go through BuildFile into a map from name to bytes; main adds the bundled
// samples, then writes each file whole and its first TEXT segment alone. WithKeywords takes
// keywords and data as they come, so its callers must keep the two consistent.
DataSetPlan WithKeywords(const Keywords& keywords, std::string data)
{
    DataSetPlan plan;
    plan.keywords = keywords;
    plan.data = std::move(data);
    return plan;
}

// The width counts bytes while $PnB counts bits: 4 goes with "32" and 2 with "16".
std::string Bytes(std::initializer_list<int> values, int width, bool bigEndian)
{
    std::string out;
    for (int v : values)
        AppendInteger(out, static_cast<uint64_t>(v), width, bigEndian);
    return out;
}

DataSetPlan PackedTenBits()
{
    // Two 10-bit parameters, two events, packed without padding: 40 bits in 5 bytes.
    return WithKeywords({{"$DATATYPE", "I"},
                         {"$MODE", "L"},
                         {"$PAR", "2"},
                         {"$TOT", "2"},
                         {"$P1B", "10"},
                         {"$P1R", "1024"},
                         {"$P2B", "10"},
                         {"$P2R", "1024"}},
                        std::string("\xAA\x95\x50\x12\x34", 5));
}

DataSetPlan Histograms()
{
    // The ranges 4 and 2 call for 4 + 2 = 6 counts of 32 bits, 24 bytes in all, written high byte
    // first to match $BYTEORD 4,3,2,1.
    return WithKeywords({{"$DATATYPE", "I"},
                         {"$MODE", "U"},
                         {"$PAR", "2"},
                         {"$BYTEORD", "4,3,2,1"},
                         {"$P1B", "32"},
                         {"$P1R", "4"},
                         {"$P1N", "FS"},
                         {"$P2B", "32"},
                         {"$P2R", "2"},
                         {"$P2E", "4,1"}},
                        Bytes({1, 2, 3, 4, 5, 6}, 4, true));
}

DataSetPlan Correlation()
{
    // One matrix of 3 by 2 cells: six 16-bit counts, 12 bytes, low byte first.
    return WithKeywords({{"$DATATYPE", "I"},
                         {"$MODE", "C"},
                         {"$PAR", "2"},
                         {"$P1B", "16"},
                         {"$P1R", "3"},
                         {"$P2B", "16"},
                         {"$P2R", "2"}},
                        Bytes({1, 2, 3, 4, 5, 6}, 2, false));
}

DataSetPlan VariableAscii()
{
    // With "*" as the width a value ends at its comma, so the four values read as the events (12,
    // 7) and (300, 4).
    return WithKeywords(
        {{"$DATATYPE", "A"}, {"$MODE", "L"}, {"$PAR", "2"}, {"$TOT", "2"}, {"$P1B", "*"}, {"$P2B", "*"}},
        "12,7,300,4,");
}

DataSetPlan OldStyleText()
{
    // The value 300 needs the 16-bit parameter and lies above its range of 256; the second
    // parameter has only 8 bits.
    DataSetPlan plan =
        ListModeDataSet("I", "2,1", {{"FSC", 16, "256", "0,0", ""}, {"SSC", 8, "256", "0,0", ""}}, {{1, 2}, {300, 4}});
    plan.version = "FCS2.0";
    plan.delimiter = '\\';
    plan.closingDelimiter = false;
    plan.keywords.push_back({"$SMNO", ""}); // written as a doubled delimiter, as FCS 2.0 writers do
    plan.escapeDelimiters = false;
    return plan;
}

DataSetPlan OffsetsInKeywordsOnly()
{
    // With the header offsets zeroed below, the place of the data has to come from the keywords.
    // The value 1e30 lies far above the declared range.
    DataSetPlan plan = ListModeDataSet("F", "1,2,3,4", {{"A", 32, "262144", "0,0", ""}}, {{1.5}, {-2.25}, {1e30}});
    plan.zeroHeaderDataOffsets = true;
    return plan;
}

std::map<std::string, std::string> StreamSeeds()
{
    const std::vector<Parameter> two = {{"FS", 16, "1024", "0,0", "1"}, {"FL1", 16, "1024", "4,1", "2.5"}};
    const std::vector<std::vector<double>> events = {{123, 45}, {1023, 0}, {7, 9}};
    return {
        {"list_int16.fcs", BuildFile({ListModeDataSet("I", "1,2,3,4", two, events)})},
        {"list_int32_big.fcs",
         BuildFile({ListModeDataSet("I", "4,3,2,1", {{"X", 32, "0", "0,0", ""}}, {{70000}, {1}})})},
        {"list_int24.fcs", BuildFile({ListModeDataSet("I", "1,2,3", {{"X", 24, "16777216", "0,0", ""}}, {{5}})})},
        {"list_float.fcs", BuildFile({ListModeDataSet("F", "4,3,2,1", two, events)})},
        {"list_double.fcs", BuildFile({ListModeDataSet("D", "1,2,3,4,5,6,7,8", two, events)})},
        {"list_ascii.fcs", BuildFile({ListModeDataSet(
                               "A", "1,2,3,4", {{"A", 5, "1024", "0,0", ""}, {"B", 3, "1024", "0,0", ""}}, events)})},
        {"packed.fcs", BuildFile({PackedTenBits()})},
        {"histograms.fcs", BuildFile({Histograms()})},
        {"correlation.fcs", BuildFile({Correlation()})},
        {"variable_ascii.fcs", BuildFile({VariableAscii()})},
        {"fcs2_text.fcs", BuildFile({OldStyleText()})},
        {"keyword_offsets.fcs", BuildFile({OffsetsInKeywordsOnly()})},
        {"chain.lmd", BuildFile({ListModeDataSet("I", "1,2,3,4", two, events), Histograms(), Correlation()})},
    };
}

/// The TEXT segment of the first data set of a file: what the TEXT target starts from.
std::string FirstText(const std::string& file)
{
    // The header holds ten characters of version and blanks, then offsets in fields of eight
    // characters: TEXT starts at the first and ends at the second. The end is inclusive, hence the
    // + 1 below: 58 and 157 give 100 bytes.
    const long first = std::stol(file.substr(10, 8));
    const long last = std::stol(file.substr(18, 8));
    return file.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
}

// Several entries sit at limits: -2147483648 is the lowest 32-bit integer, 9223372036854775808 is
// one above the highest signed 64-bit one, and 1e400 and 1e-400 fall outside the range of a
// double.
const char* const ConvertSeeds[] = {
    "42",
    "  -7",
    "$FF",
    "0x7fffffff",
    "-2147483648",
    "4294967295",
    "9223372036854775808",
    "1 ",
    "",
    "1.5E-7",
    "2,5",
    "-0",
    "1e400",
    "1e-400",
    "0.0001",
    "123456789012345",
    "999999999999999.9",
    "+.5e+3",
};

// The two texts differ in line endings, letter case, blanks around "=", quoting and the use of a
// comment.
const char* const SettingsSeeds[] = {
    "[Extensions]\r\nfcs=1\r\nlmd=1\r\n[Path]\r\nInput=C:\\data\r\nOutput=/tmp/out\r\n[Checked]\r\nfcs=1\r\nlmd=0\r\n",
    "; comment\n[extensions]\nFCS = 0x1\n[PATH]\ninput = \"quoted value\"\n",
};

void Write(const fs::path& folder, const std::string& name, const std::string& bytes)
{
    fs::create_directories(folder);
    WriteFile((folder / name).string(), bytes);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path root(argv[1]);
    std::map<std::string, std::string> files = StreamSeeds();
    // The prefix keeps bundled names apart from the seeds above; emplace would silently drop a
    // sample whose name was already taken.
    for (const auto& [name, bytes] : vembra::fcswrite::SampleFiles())
        files.emplace("bundled_" + name, bytes);
    for (const auto& [name, bytes] : files) {
        Write(root / "stream", name, bytes);
        Write(root / "text", name + ".text", FirstText(bytes));
    }
    // The counter runs on through both loops: the 18 convert seeds become seed0 to seed17 and the
    // settings start at seed18.ini, so a new convert seed renames the settings files.
    int n = 0;
    for (const char* text : ConvertSeeds)
        Write(root / "convert", "seed" + std::to_string(n++), text);
    for (const char* text : SettingsSeeds)
        Write(root / "settings", "seed" + std::to_string(n++) + ".ini", text);
    return 0;
}
