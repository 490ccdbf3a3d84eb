// Large generated FCS files for the benchmarks.
#include "BenchFiles.h"

#include "fcswrite/FcsWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace vembra::bench {

namespace {

/// Cytometry-like values: float32 channel values with fractional parts, or 10-bit integers.
class ValueSource {
public:
    double Next(bool integral)
    {
        // The multiplication wraps modulo 2^64, which unsigned arithmetic defines, so the sequence
        // is the same on every platform.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits divided by 2^53 give u in [0, 1), exactly representable in a double and
        // never 1.
        const double u = static_cast<double>(m_state >> 11) / 9007199254740992.0;
        // u below 1 keeps the integer in 0 to 1023, inside the "$PnR" of 1024 that ListModePlan
        // declares.
        if (integral)
            return std::floor(u * 1024);
        // The exponential crowds values near 0 with a long tail up to about 162,754, below the
        // declared range of 262,144. Rounding to float here means the later cast to float loses
        // nothing.
        return static_cast<double>(static_cast<float>(std::exp(u * 12.0) - 1.0));
    }

private:
    // The fixed seed gives each new source the same sequence, so a file built twice from the same
    // arguments holds the same values.
    uint64_t m_state = 42;
};

/// The plan of ListModeFile.
fcswrite::DataSetPlan ListModePlan(const std::string& dataType, int64_t events, int parameters, bool zeroHeaderOffsets)
{
    // Anything but "I" gets the float layout, while $DATATYPE carries the text as given; callers
    // pass "F" or "I".
    const bool integral = dataType == "I";
    fcswrite::DataSetPlan plan;
    // $BYTEORD must agree with the last argument of the Append calls below: integers go high byte
    // first, floats low byte first.
    plan.keywords = {{"$BYTEORD", integral ? "4,3,2,1" : "1,2,3,4"},
                     {"$DATATYPE", dataType},
                     {"$MODE", "L"},
                     {"$PAR", std::to_string(parameters)},
                     {"$TOT", std::to_string(events)}};
    for (int p = 1; p <= parameters; ++p) {
        const std::string n = "$P" + std::to_string(p);
        plan.keywords.push_back({n + "N", "P" + std::to_string(p)});
        plan.keywords.push_back({n + "B", integral ? "16" : "32"});
        plan.keywords.push_back({n + "R", integral ? "1024" : "262144"});
        plan.keywords.push_back({n + "E", "0,0"});
    }
    plan.zeroHeaderDataOffsets = zeroHeaderOffsets;
    ValueSource source;
    // The product is 64-bit because events is. For 2,500,000 events of 12 floats it is 120,000,000
    // bytes, more than the header's offsets can name.
    plan.data.reserve(static_cast<size_t>(events * parameters * (integral ? 2 : 4)));
    // One running counter over all values stores event after event, each with its parameters in
    // order.
    for (int64_t v = 0; v < events * parameters; ++v) {
        if (integral)
            fcswrite::AppendInteger(plan.data, static_cast<uint64_t>(source.Next(true)), 2, true);
        else
            fcswrite::AppendFloat(plan.data, static_cast<float>(source.Next(false)), false);
    }
    return plan;
}

/// Writes build() to path unless a file holding dataBytes of DATA and less than 64 KiB
/// besides is already there.
template <typename Build>
void EnsureFile(const std::string& path, int64_t dataBytes, Build build)
{
    // With an error_code, file_size reports a missing file instead of throwing, and the file is
    // then written.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // For 48,000,000 bytes of DATA, sizes from 48,000,001 to 48,065,535 are accepted. Only the
    // size is compared: after a change to the generated values or keywords, delete the old files
    // to get new ones.
    if (!error && static_cast<int64_t>(size) > dataBytes && static_cast<int64_t>(size) < dataBytes + 65536)
        return;
    // build runs only here, so a file that is kept costs no generation time.
    fcswrite::WriteFile(path, build());
}

} // namespace

std::string ListModeFile(const std::string& dataType, int64_t events, int parameters, bool zeroHeaderOffsets)
{
    return fcswrite::BuildFile({ListModePlan(dataType, events, parameters, zeroHeaderOffsets)});
}

void EnsureListModeFile(const std::string& path, const std::string& dataType, int64_t events, int parameters,
                        bool zeroHeaderOffsets)
{
    // The 2 and 4 bytes per value must match the widths ListModePlan writes, or the size test
    // would not recognise the file.
    EnsureFile(path, events * parameters * (dataType == "I" ? 2 : 4),
               [&] { return ListModeFile(dataType, events, parameters, zeroHeaderOffsets); });
}

std::string SpilledListModeFile(int64_t events, int parameters)
{
    fcswrite::DataSetPlan plan = ListModePlan("F", events, parameters, false);
    // With 12 parameters the matrix covers P5 to P12, so n is 8. With 4 or fewer, first is the
    // last parameter and the matrix is 1 by 1.
    const int first = std::min(parameters, kUnspilledParameters + 1);
    const int n = parameters - first + 1;
    // The value is the count, then the names, then n × n coefficients row by row. The names must
    // equal the "$PnN" values from ListModePlan.
    std::string matrix = std::to_string(n);
    for (int p = first; p <= parameters; ++p) {
        matrix += ",P" + std::to_string(p);
        plan.keywords.push_back({"$P" + std::to_string(p) + "G", "2"});
    }
    // Each detector takes a share of its neighbours' light that falls off with distance.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            matrix += i == j ? ",1" : "," + std::to_string(0.08 / (1 + std::abs(i - j)));
    // The diagonal is 1, direct neighbours get 0.08 / 2 = 0.04 and the next ones 0.08 / 3, written
    // as 0.026667.
    plan.keywords.push_back({"$SPILLOVER", matrix});
    return fcswrite::BuildFile({plan});
}

void EnsureSpilledListModeFile(const std::string& path, int64_t events, int parameters)
{
    // The matrix counts towards the 64 KiB EnsureFile allows besides DATA, and it grows with the
    // square of the parameters it names.
    EnsureFile(path, events * parameters * 4, [&] { return SpilledListModeFile(events, parameters); });
}

std::string NarrowParametersFile(int parameters, int64_t bytes)
{
    fcswrite::DataSetPlan plan;
    // An event is one byte per parameter, so 10,000,000 bytes at 1,000 parameters make 10,000
    // events; TEXT comes on top. The inner max prevents division by zero, the outer one keeps at
    // least one event.
    const int64_t events = std::max<int64_t>(1, bytes / std::max(parameters, 1));
    plan.keywords = {{"$BYTEORD", "1,2,3,4"},
                     {"$DATATYPE", "I"},
                     {"$MODE", "L"},
                     {"$PAR", std::to_string(parameters)},
                     {"$TOT", std::to_string(events)}};
    for (int p = 1; p <= parameters; ++p) {
        const std::string n = "$P" + std::to_string(p);
        plan.keywords.push_back({n + "N", "P" + std::to_string(p)});
        plan.keywords.push_back({n + "B", "8"});
        plan.keywords.push_back({n + "R", "256"});
    }
    // Past 99,999,999 bytes the header cannot hold the DATA offsets: the keywords do.
    plan.zeroHeaderDataOffsets = true;
    ValueSource source;
    plan.data.reserve(static_cast<size_t>(events * parameters));
    // The mask keeps the low byte of a value from 0 to 1023, so 1000 is stored as 232.
    for (int64_t v = 0; v < events * parameters; ++v)
        plan.data.push_back(static_cast<char>(static_cast<int>(source.Next(true)) & 0xFF));
    return fcswrite::BuildFile({plan});
}

std::string OneBitParametersFile(int parameters, int64_t bytes)
{
    fcswrite::DataSetPlan plan;
    plan.keywords = {{"$BYTEORD", "1,2,3,4"}, {"$DATATYPE", "I"}, {"$MODE", "L"}, {"$PAR", std::to_string(parameters)}};
    // $TOT must wait until the loop has measured the parameter keywords, because the event count
    // depends on the room they leave.
    int64_t textBytes = 0;
    for (int p = 1; p <= parameters; ++p) {
        plan.keywords.push_back({"$P" + std::to_string(p) + "B", "1"});
        // The 3 stands for the one-character value and two delimiters, so "$P10B" counts as 8
        // bytes.
        textBytes += static_cast<int64_t>(plan.keywords.back().first.size()) + 3;
    }
    // An event's bits are rounded up to whole bytes: 12 parameters take 2 bytes, the last 4 bits
    // being padding.
    const int64_t eventBytes = (int64_t{parameters} + 7) / 8;
    // For 12 parameters and 1,000 bytes, TEXT counts 87 and (1000 - 87) / 2 gives 456 events. When
    // TEXT alone exceeds bytes the quotient is not positive and one event remains.
    const int64_t events = std::max<int64_t>(1, (bytes - textBytes) / std::max<int64_t>(eventBytes, 1));
    plan.keywords.push_back({"$TOT", std::to_string(events)});
    plan.zeroHeaderDataOffsets = true;
    ValueSource source;
    plan.data.reserve(static_cast<size_t>(events * eventBytes));
    for (int64_t b = 0; b < events * eventBytes; ++b)
        plan.data.push_back(static_cast<char>(static_cast<int>(source.Next(true)) & 0xFF));
    return fcswrite::BuildFile({plan});
}

std::string LargeTextFile(int64_t textBytes)
{
    fcswrite::DataSetPlan plan;
    const int64_t events = 1000;
    plan.keywords = {{"$BYTEORD", "1,2,3,4"},          {"$DATATYPE", "I"}, {"$MODE", "L"}, {"$PAR", "1"},
                     {"$TOT", std::to_string(events)}, {"$P1N", "FSC"},    {"$P1B", "16"}, {"$P1R", "1024"}};
    // Pairs of about 100 bytes, as an instrument's long audit or spill records would be.
    const std::string filler(80, 'v');
    // The loop ends with the first pair that reaches textBytes: for 1,000 it writes 11 pairs,
    // 1,003 bytes. Zero adds none.
    for (int64_t k = 0, written = 0; written < textBytes; ++k) {
        plan.keywords.push_back({"#RECORD" + std::to_string(k), filler + std::to_string(k)});
        written += static_cast<int64_t>(plan.keywords.back().first.size() + plan.keywords.back().second.size() + 2);
    }
    for (int64_t e = 0; e < events; ++e)
        fcswrite::AppendInteger(plan.data, static_cast<uint64_t>(e % 1024), 2, false);
    return fcswrite::BuildFile({plan});
}

namespace {

/// Writes bytes to path unless a file of that size is there already.
void EnsureFileOf(const std::string& path, const std::string& bytes)
{
    std::error_code error;
    // The size is read first because that call sets error, which the right-hand side then tests.
    if (std::filesystem::file_size(path, error) != bytes.size() || error)
        fcswrite::WriteFile(path, bytes);
}

} // namespace

void EnsureSmallFiles(const std::string& folder, int count)
{
    std::filesystem::create_directories(folder);
    // The bytes are built once and shared by all the files; only the names differ.
    const std::string bytes = ListModeFile("I", kSmallFileEvents, kSmallFileParameters);
    for (int i = 1; i <= count; ++i) {
        char name[32];
        // The width is a minimum, so file 10000 becomes run_10000.fcs.
        std::snprintf(name, sizeof name, "/run_%04d.fcs", i);
        EnsureFileOf(folder + name, bytes);
    }
}

void EnsureSmallTree(const std::string& folder, int folders, int filesEach)
{
    const std::string bytes = ListModeFile("I", kSmallFileEvents, kSmallFileParameters);
    for (int f = 0; f < folders; ++f) {
        char sub[32];
        std::snprintf(sub, sizeof sub, "/plate_%03d", f);
        std::filesystem::create_directories(folder + sub);
        for (int i = 0; i < filesEach; ++i) {
            char name[48];
            // sub starts with a slash and is repeated in name, giving
            // "/plate_002/well_002_005.fcs" below folder.
            std::snprintf(name, sizeof name, "%s/well_%03d_%03d.fcs", sub, f, i);
            EnsureFileOf(folder + name, bytes);
        }
    }
}

} // namespace vembra::bench
