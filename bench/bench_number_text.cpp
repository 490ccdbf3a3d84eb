// Number text speed: WriteRealText and WriteIntegerText beside std::to_chars on the same values.
#include "report/output/EventLines.h"
#include "report/output/NumberText.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int ValueCount = 1'000'000;

enum ValueSet { Float32Scale, Float32Compensated, Integers16 };

// Float32 values with fractional parts, uniform over [low, high), widened to double.
std::vector<double> float32Uniform(uint64_t seed, float low, float high)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<float> value(low, high);
    std::vector<double> values(ValueCount);
    for (double& v : values)
        v = value(random);
    return values;
}

// 16-bit integer channel values (0 ... 65535) widened to double, as the reader returns them.
std::vector<double> integers16()
{
    std::mt19937_64 random(3);
    std::uniform_int_distribution<int> value(0, 65535);
    std::vector<double> values(ValueCount);
    for (double& v : values)
        v = value(random);
    return values;
}

const std::vector<double>& valuesOf(ValueSet set)
{
    // The 18-bit scale of list-mode float data, and compensated fluorescence with a quarter
    // of its values negative.
    static const std::vector<double> sets[] = {float32Uniform(1, 0.0f, 262144.0f), float32Uniform(2, -2000.0f, 6000.0f),
                                               integers16()};
    return sets[set];
}

// Each writer is its own type, so that formatAll calls it directly.
struct RealText {
    char* operator()(char* out, double v) const { return vembra::WriteRealText(out, v, '.'); }
};

struct ToCharsGeneral15 {
    char* operator()(char* out, double v) const
    {
        return std::to_chars(out, out + vembra::MaxRealTextLength, v, std::chars_format::general, 15).ptr;
    }
};

struct IntegerText {
    char* operator()(char* out, double v) const { return vembra::WriteIntegerText(out, static_cast<int64_t>(v)); }
};

struct ToCharsInteger {
    char* operator()(char* out, double v) const
    {
        return std::to_chars(out, out + vembra::MaxIntegerTextLength, static_cast<int64_t>(v)).ptr;
    }
};

// Writes every value followed by a space into a buffer that is reused like a report's.
template <typename Writer>
void formatAll(benchmark::State& state, ValueSet set, Writer writer)
{
    const std::vector<double>& values = valuesOf(set);
    std::vector<char> buffer(1 << 16);
    char* const limit = buffer.data() + buffer.size() - 64;
    int64_t bytes = 0;
    for (auto _ : state) {
        char* out = buffer.data();
        for (double v : values) {
            out = writer(out, v);
            *out++ = ' ';
            if (out > limit) {
                bytes += out - buffer.data();
                benchmark::DoNotOptimize(buffer.data());
                out = buffer.data();
            }
        }
        bytes += out - buffer.data();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
    state.SetBytesProcessed(bytes);
}

// The event lines of a report of 8 16-bit parameters, 6,000,000 events a pass (the pool of
// 125,000 events 48 times), written in blocks of 250 lines into a reused buffer as into a
// report's output: what the report writes (FormatEventLines), the same bytes from a
// std::to_chars loop, and a copy of the bytes alone, so that one run gives both ratios.
constexpr int LineParameters = 8;
constexpr int64_t BlockLines = 250;
constexpr int64_t LineBlocks = ValueCount / LineParameters / BlockLines;
constexpr int64_t PassEvents = 6'000'000;
constexpr int64_t PoolRounds = PassEvents / (LineBlocks * BlockLines);
static_assert(PoolRounds * LineBlocks * BlockLines == PassEvents);

char* toCharsLines(char* out, const double* values, int64_t events)
{
    for (int64_t e = 0; e < events; ++e) {
        for (int i = 0; i < LineParameters; ++i) {
            if (i > 0)
                *out++ = ' ';
            out = std::to_chars(out, out + vembra::MaxIntegerTextLength, static_cast<int64_t>(*values++)).ptr;
        }
        *out++ = '\r';
        *out++ = '\n';
    }
    return out;
}

enum LineWriter { ReportLines, ToCharsLines, CopyLines };

// The text of each block of lines, for the copy that only writes the bytes.
std::vector<std::vector<char>> blockTexts(const double* values)
{
    std::vector<std::vector<char>> texts(LineBlocks);
    std::vector<char> buffer(static_cast<std::size_t>(BlockLines * vembra::EventLineBound(LineParameters)));
    for (auto& text : texts) {
        char* end = toCharsLines(buffer.data(), values, BlockLines);
        text.assign(buffer.data(), end);
        values += BlockLines * LineParameters;
    }
    return texts;
}

char* writeBlock(LineWriter writer, char* out, const double* block, const std::vector<char>& text)
{
    if (writer == ReportLines)
        return vembra::FormatEventLines(out, block, BlockLines, LineParameters, vembra::EventLineStyle{});
    if (writer == ToCharsLines)
        return toCharsLines(out, block, BlockLines);
    return std::copy(text.begin(), text.end(), out);
}

void integerLines(benchmark::State& state, LineWriter writer)
{
    const std::vector<double>& values = valuesOf(Integers16);
    const std::vector<std::vector<char>> texts = blockTexts(values.data());
    std::vector<char> buffer(static_cast<std::size_t>(BlockLines * vembra::EventLineBound(LineParameters)));
    int64_t bytes = 0;
    for (auto _ : state) {
        for (int64_t round = 0; round < PoolRounds; ++round) {
            const double* block = values.data();
            for (const std::vector<char>& text : texts) {
                benchmark::DoNotOptimize(writeBlock(writer, buffer.data(), block, text));
                benchmark::ClobberMemory();
                block += BlockLines * LineParameters;
                bytes += static_cast<int64_t>(text.size());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * PassEvents * LineParameters);
    state.SetBytesProcessed(bytes);
}

} // namespace

BENCHMARK_CAPTURE(integerLines, Report_Integers16x8, ReportLines);
BENCHMARK_CAPTURE(integerLines, ToCharsLoop_Integers16x8, ToCharsLines);
BENCHMARK_CAPTURE(integerLines, CopyOnly_Integers16x8, CopyLines);
BENCHMARK_CAPTURE(formatAll, WriteRealText_Float32Scale, Float32Scale, RealText{});
BENCHMARK_CAPTURE(formatAll, ToChars15_Float32Scale, Float32Scale, ToCharsGeneral15{});
BENCHMARK_CAPTURE(formatAll, WriteRealText_Float32Compensated, Float32Compensated, RealText{});
BENCHMARK_CAPTURE(formatAll, ToChars15_Float32Compensated, Float32Compensated, ToCharsGeneral15{});
BENCHMARK_CAPTURE(formatAll, WriteRealText_Integers16, Integers16, RealText{});
BENCHMARK_CAPTURE(formatAll, ToChars15_Integers16, Integers16, ToCharsGeneral15{});
BENCHMARK_CAPTURE(formatAll, WriteIntegerText_Integers16, Integers16, IntegerText{});
BENCHMARK_CAPTURE(formatAll, ToCharsInteger_Integers16, Integers16, ToCharsInteger{});

BENCHMARK_MAIN();
